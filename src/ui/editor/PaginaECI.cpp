#include "ui/editor/PaginaECI.h"

#include "model/Validacion.h"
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
    mskIdECI->setMaxLength(largoEnCampo(Campo::IdECI));
    mskFechaECI = crear<QLineEdit>(this, u"mskFechaECI"_s, Rejilla::ECI::kFecha);
    Accesibilidad::esFecha(mskFechaECI, TextosVentana::kAccesibleFecha,
                           TextosVentana::kAccesibleFechaVacia);
    mskFechaECI->setInputMask(u"99/99/9999;_"_s);
    mskFechaECI->setValidator(new ValidadorDeFecha(mskFechaECI));
    etiqueta(this, u"Label1"_s, Rejilla::ECI::kEtiquetaId, TextosVentana::kLabelIdECI, mskIdECI);
    etiqueta(this, u"Label2"_s, Rejilla::ECI::kEtiquetaFecha, TextosVentana::kLabelFecha,
             mskFechaECI);
    for (QLineEdit* campo : {mskIdECI, mskFechaECI})
        foco.seguirMascara(campo);
}

void PaginaECI::poner(const DatosECI& datos)
{
    ponerTextoMascara(mskIdECI, datos.IdECI);
    ponerTextoMascara(mskFechaECI, datos.FechaECI);
    mostrarCamposDesdeElPrincipio();
}

void PaginaECI::leer(DatosECI& datos) const
{
    datos.IdECI = textoDe(mskIdECI);
    datos.FechaECI = textoDe(mskFechaECI);
}

QWidget* PaginaECI::primerCampo() const
{
    return mskIdECI;
}

QWidget* PaginaECI::campoDe(const Falla& falla) const
{
    // Every field named, so that the compiler names one added and forgotten.
    switch (falla.campo) {
    case Campo::FechaECI:
        return mskFechaECI;
    case Campo::IdECI:
    case Campo::Corrector: // the other pages' fields: this page's first
    case Campo::IdCorrector:
    case Campo::PwdCorrector:
    case Campo::Estudiante:
    case Campo::Preg:
    case Campo::Cons:
        break;
    }
    return mskIdECI;
}

QList<QWidget*> PaginaECI::ordenDelFoco() const
{
    return {mskIdECI, mskFechaECI};
}
