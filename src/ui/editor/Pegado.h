#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <span>

class FocoDeCampos;
class Formulario;
struct ListaPegada;
class QLineEdit;

// Text that arrives in a field from outside, pasted from the keys or the
// context menu, middle-clicked or dropped, goes in exactly as the field's
// own paste would put its first line: over the selection, or at the cursor.
// Of that line a tab becomes a blank and any other control character goes;
// text with a character the file cannot hold is refused, naming it, and one
// typed is told at once (beside the field, and to a screen reader).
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
    // A roster from outside (a text file dropped on the students' page, its
    // name as shown to the user in `archivo`), from the first empty entry
    // on, by the rules of a pasted one; the messages name the file. True
    // when it went in.
    bool pegarListaEnLaPrimeraVacia(const ListaPegada& lista, const QString& archivo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Puts the text into the field, or, when the field is a student entry, a
    // roster of several lines into the entries; or tells the user why
    // nothing was pasted. Every road in (the keys, the menu, the middle
    // button, a drop) comes here. True when something went in.
    bool pegar(QLineEdit* campo, const QString& texto);
    bool pegarLista(int desde, const ListaPegada& lista, const QString& origen);
    int estudianteDe(const QObject* objeto) const;
    void menu(QLineEdit* campo, const QPoint& donde);
    QStringList estudiantes() const;
    void ponerEstudiantes(const QStringList& estudiantes);
    // Puts back the entries as they were before the last roster, when
    // nothing changed them since; false when there is nothing to put back.
    bool deshacerLista();
    // Tells of a character just typed into the field that the file cannot hold.
    void escrito(QLineEdit* campo);
    bool esClave(const QLineEdit* campo) const;

    std::span<QLineEdit* const> m_estudiantes;
    FocoDeCampos& m_foco;
    Formulario& m_formulario;
    // The entries before and after the last roster pasted.
    QStringList m_antesDeLaLista;
    QStringList m_despuesDeLaLista;
    // The fields whose characters are never quoted.
    QList<const QLineEdit*> m_claves;
};
