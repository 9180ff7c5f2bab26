#pragma once

#include "model/DatosECI.h"
#include "model/Falla.h"

#include <QFrame>
#include <QList>

#include <utility>

class QLineEdit;

// One page of the window, shown under its tab: it makes its controls at
// their places in the grid (Rejilla.h) and moves its share of the values
// between them and a `DatosECI`.
class Pagina : public QFrame
{
public:
    explicit Pagina(QWidget* padre);

    // Puts the page's values into its controls, with their looks.
    virtual void poner(const DatosECI& datos) = 0;
    // Reads the page's values back.
    virtual void leer(DatosECI& datos) const = 0;
    // The first field in the focus order, where the focus goes when the
    // page comes to the front by Ctrl+Tab.
    virtual QWidget* primerCampo() const = 0;

    // The field a failed check points to: the one this page made for that
    // value's entry or row (mostrarValor), null where it made none. Every
    // text value of the table has its field on the page of its tab, which
    // the window's test checks value by value.
    QLineEdit* campoDe(const Falla& falla) const;
    // Those fields, in the order mostrarValor() was given them.
    QList<QWidget*> camposDeValores() const;

protected:
    // Makes `campos` the fields of the table's value shown at `campo`, one
    // per entry or row (Valores.h), each holding the value's most
    // characters (largoEnCampo()).
    void mostrarValor(Campo campo, QList<QLineEdit*> campos);
    // Every value the page shows in its fields as they are typed, mask and
    // all: put into them, and read back (Controles::ponerTextoMascara,
    // textoDe).
    void ponerValores(const DatosECI& datos);
    void leerValores(DatosECI& datos) const;

    // Every field of the page shows its value from the beginning, except
    // where the user is typing.
    void mostrarCamposDesdeElPrincipio();

private:
    QList<std::pair<Campo, QList<QLineEdit*>>> m_valores;
};
