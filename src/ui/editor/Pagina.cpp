#include "ui/editor/Pagina.h"

#include "ui/desktop/Accesibilidad.h"
#include "ui/desktop/Controles.h"

#include <QLineEdit>

Pagina::Pagina(QWidget* padre) : QFrame(padre)
{
    // Marked before any control of the page is made: a screen reader may
    // ask for the page as soon as it has one.
    Accesibilidad::esPagina(this);
}

void Pagina::mostrarCamposDesdeElPrincipio()
{
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        if (!campo->hasFocus())
            Controles::mostrarDesdeElPrincipio(campo);
    }
}
