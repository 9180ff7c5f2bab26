#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;

// A single local file dragged over the window or any of its fields is
// loaded as "recupera" would; text dropped on a field is the field's own.
// The drag source is told at once that the file was copied, never moved (a
// source that moves would delete its original), or that the drop was
// ignored when the file cannot be taken; what the file then does, its
// questions and messages included, comes once the drop is over, so that
// the source is never kept waiting for the user.
class ArchivoSoltado : public QObject
{
public:
    // `puede` answers, without a word to the user, whether the file can be
    // taken; `abrir` takes it, or says why not.
    ArchivoSoltado(std::function<bool(const QString&)> puede,
                   std::function<void(const QString&)> abrir, QObject* padre)
        : QObject(padre), m_puede(std::move(puede)), m_abrir(std::move(abrir))
    {
    }

    // The single local file (not a folder) being dragged, or "" for anything else.
    static QString archivoDe(const QMimeData* datos);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::function<bool(const QString&)> m_puede;
    std::function<void(const QString&)> m_abrir;
    QString m_arrastrado; // the file being dragged over the window
};
