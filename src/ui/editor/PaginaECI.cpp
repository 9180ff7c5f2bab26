/*
 * Shows the exam's id and date in two line edits and leaves their transfer to Pagina. The
 * constructor registers both fields, after which poner() and leer() only call the shared helpers.
 * The date is additionally held to its form by an input mask and a validator.
 */
#include "ui/editor/PaginaECI.h"

#include "model/Valores.h"
#include "ui/desktop/Accesibilidad.h"
#include "ui/desktop/Controles.h"
#include "ui/desktop/Validadores.h"
#include "ui/editor/Foco.h"
#include "ui/editor/Rejilla.h"
#include "ui/editor/TextosVentana.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace Controles;

PaginaECI::PaginaECI(FocoDeCampos& foco, QWidget* padre) : Pagina(padre)
{
    mskIdECI = crear<QLineEdit>(this, u"mskIdECI"_s, Rejilla::ECI::kId);
    mostrarValor(Campo::IdECI, {mskIdECI});
    mskFechaECI = crear<QLineEdit>(this, u"mskFechaECI"_s, Rejilla::ECI::kFecha);
    Accesibilidad::esFecha(mskFechaECI, TextosVentana::kAccesibleFecha,
                           TextosVentana::kAccesibleFechaVacia);
    // Each 9 is a place for a digit and the slashes are fixed, ten characters in all; places not
    // yet filled show as underscores.
    mskFechaECI->setInputMask(u"99/99/9999;_"_s);
    // The field is the validator's parent and deletes it; setValidator() alone would not take
    // ownership.
    mskFechaECI->setValidator(new ValidadorDeFecha(mskFechaECI));
    mostrarValor(Campo::FechaECI, {mskFechaECI}); // the mask holds fewer
    etiqueta(this, u"Label1"_s, Rejilla::ECI::kEtiquetaId, *valorDe(Campo::IdECI).etiqueta,
             mskIdECI);
    etiqueta(this, u"Label2"_s, Rejilla::ECI::kEtiquetaFecha, *valorDe(Campo::FechaECI).etiqueta,
             mskFechaECI);
    for (QLineEdit* campo : {mskIdECI, mskFechaECI})
        foco.seguirMascara(campo);
}

void PaginaECI::poner(const DatosECI& datos)
{
    ponerValores(datos);
    mostrarCamposDesdeElPrincipio();
}

void PaginaECI::leer(DatosECI& datos) const
{
    leerValores(datos);
}

QWidget* PaginaECI::primerCampo() const
{
    return mskIdECI;
}

QList<QWidget*> PaginaECI::ordenDelFoco() const
{
    return {mskIdECI, mskFechaECI};
}
