#pragma once

#include "model/DatosECI.h"
#include "model/Falla.h"

#include <QFrame>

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
    // The field a failed check of this page's values points to.
    virtual QWidget* campoDe(const Falla& falla) const = 0;
    // The first field in the focus order, where the focus goes when the
    // page comes to the front by Ctrl+Tab.
    virtual QWidget* primerCampo() const = 0;

protected:
    // Every field of the page shows its value from the beginning, except
    // where the user is typing.
    void mostrarCamposDesdeElPrincipio();
};
