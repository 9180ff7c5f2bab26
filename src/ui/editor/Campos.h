#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <span>

class Formulario;
struct ListaPegada;
class QLineEdit;
class QMimeData;
class QWidget;

// How the window's fields behave beyond what a line edit does by itself:
// each behaviour a small event filter that calls the window's own handlers.

// The field feedback: every field that gains or loses the focus runs its
// handler, the old field's loss before the new field's gain. Focus that
// leaves and comes back with the whole window (a message box, a menu,
// another window) has not moved between fields and runs nothing, unless the
// program itself sent the focus to the field meanwhile.
class FocoDeCampos : public QObject
{
public:
    using Manejador = std::function<void()>;
    using QObject::QObject;

    void seguir(QLineEdit* campo, Manejador gana, Manejador pierde);
    // A masked field: its face, its first grey, and the feedback, which
    // compares its masked text whole (the cleared date "__/__/____" is filled).
    void seguirMascara(QLineEdit* campo);
    // The look of a field with the focus (blue), and once it leaves: white
    // when the text is filled, grey when empty, shown from its beginning.
    void pintarConFoco(QLineEdit* campo);
    void pintarSinFoco(QLineEdit* campo, const QString& texto);
    // Puts the focus into a field from code, its feedback included, also
    // while the window is not yet active again after a message box.
    void darFoco(QWidget* campo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cambio(QLineEdit* campo, bool gana);

    struct Manejadores
    {
        Manejador gana, pierde;
    };
    QHash<const QObject*, Manejadores> m_manejadores;
    QWidget* m_focoPedido = nullptr; // where the program last sent the focus, until it arrives
    QLineEdit* m_conFoco = nullptr;  // the field now painted as focused
};

// Text that arrives in a field from outside, pasted from the keys or the
// context menu, middle-clicked or dropped, goes in exactly as the field's
// own paste would put its first line: over the selection, or at the cursor.
// Of that line a tab becomes a blank and any other control character goes.
// A student entry takes a roster of several lines (a spreadsheet column),
// by any of those roads, into itself and the following entries, one line
// each, all or nothing; and no line longer than the file can hold. Entries already
// written are replaced only once the user says so, and undo (Ctrl+Z, or
// the entry's own "Deshacer") right after a roster puts every entry back as
// it was, in one step.
class Pegado : public QObject
{
public:
    // Why nothing was pasted is told through the window's message boxes; an
    // entry filled while the focus is elsewhere is painted by the feedback.
    Pegado(std::span<QLineEdit* const> estudiantes, FocoDeCampos& foco, Formulario& formulario,
           QObject* padre);

    // Every field whose incoming text this takes care of.
    void seguir(QLineEdit* campo);
    // A roster from outside (a text file dropped on the students' page),
    // from the first empty entry on, by the rules of a pasted one. True when
    // it went in.
    bool pegarListaEnLaPrimeraVacia(const ListaPegada& lista);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Puts the text into the field, or, when the field is a student entry, a
    // roster of several lines into the entries; or tells the user why
    // nothing was pasted. Every road in (the keys, the menu, the middle
    // button, a drop) comes here. True when something went in.
    bool pegar(QLineEdit* campo, const QString& texto);
    bool pegarLista(int desde, const ListaPegada& lista);
    int estudianteDe(const QObject* objeto) const;
    void menu(QLineEdit* campo, const QPoint& donde);
    QStringList estudiantes() const;
    void ponerEstudiantes(const QStringList& estudiantes);
    // Puts back the entries as they were before the last roster, when
    // nothing changed them since; false when there is nothing to put back.
    bool deshacerLista();

    std::span<QLineEdit* const> m_estudiantes;
    FocoDeCampos& m_foco;
    Formulario& m_formulario;
    // The entries before and after the last roster pasted.
    QStringList m_antesDeLaLista;
    QStringList m_despuesDeLaLista;
};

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
