#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;

// Files dragged over the window or any of its fields: a single local file is
// loaded as "recupera" would; text dropped on a field is the field's own.
// The drag source is told at once that the file was copied, never moved (a
// source that moves would delete its original), or that the drop was
// ignored when the file cannot be taken; what the file then does, its
// questions and messages included, comes once the drop is over, so that
// the source is never kept waiting for the user. Whatever else is dropped
// (a folder, several files, what is not on this computer, a file offered
// only to be moved) is ignored, and the user told why and what to drop.
class ArchivoSoltado : public QObject
{
public:
    // `puede` answers, without a word to the user, whether the file can be
    // taken; `abrir` takes it, or says why not; `rechazar` tells the user
    // why a drop was refused.
    ArchivoSoltado(std::function<bool(const QString&)> puede,
                   std::function<void(const QString&)> abrir,
                   std::function<void(const QString&)> rechazar, QObject* padre);

    // What a drag brings: the single local file (not a folder) to take, or
    // why nothing can be taken (both empty: it brings no files).
    struct Arrastre
    {
        QString archivo;
        QString rechazo;
    };
    static Arrastre leer(const QMimeData* datos, Qt::DropActions posibles);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::function<bool(const QString&)> m_puede;
    std::function<void(const QString&)> m_abrir;
    std::function<void(const QString&)> m_rechazar;
    Arrastre m_arrastrado; // what was dragged over the window
};
