/*
 * Builds the page from the Rejilla::Corrector tables and joins two ways of moving values. The text
 * fields are registered with Pagina, whose poner and leer helpers carry their text, while the slot
 * number goes through a pair of radio buttons handled here. The button that reveals the password
 * only changes how its field is drawn and takes no part in loading or reading.
 */
#include "ui/editor/PaginaCorrector.h"

#include "model/Valores.h"
#include "ui/desktop/Accesibilidad.h"
#include "ui/desktop/Controles.h"
#include "ui/editor/Foco.h"
#include "ui/editor/Rejilla.h"
#include "ui/editor/TextosVentana.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace Controles;
namespace Lugar = Rejilla::Corrector;

PaginaCorrector::PaginaCorrector(FocoDeCampos& foco, QWidget* padre) : Pagina(padre)
{
    QList<QLineEdit*> campos;
    for (const Lugar::CampoDeTexto& c : Lugar::kCampos) {
        campos.append(crear<QLineEdit>(this, QString::fromUtf16(c.nombre), c.lugar));
        mostrarValor(c.campo, {campos.last()});
    }
    for (QLineEdit* campo : campos)
        foco.seguirMascara(campo);
    // campos was filled in the order of kCampos, so one index picks both a field and the row that
    // describes its label.
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const Lugar::CampoDeTexto& c = Lugar::kCampos[i];
        etiqueta(this, QString::fromUtf16(c.nombreEtiqueta), c.lugarEtiqueta,
                 *valorDe(c.campo).etiqueta, campos[i]);
    }
    // Works only after the loop above has registered the fields. kCampos must hold a row for both
    // values: campoDe() gives null for a missing one, and the password field is used right below.
    mskCorrector = campoDe(Falla{QString(), Campo::Corrector});
    mskPwdCorrector = campoDe(Falla{QString(), Campo::PwdCorrector});

    // The password shows masked; the toggle beside it reveals it while the
    // user checks what was typed.
    mskPwdCorrector->setEchoMode(QLineEdit::Password);
    cmdVerClave = crear<QToolButton>(this, u"cmdVerClave"_s, Lugar::kVerClave);
    cmdVerClave->setCheckable(true);
    cmdVerClave->setText(TextosVentana::kVer);
    cmdVerClave->setToolTip(TextosVentana::kVerClave);
    cmdVerClave->setAccessibleName(TextosVentana::kVerClave);
    connect(cmdVerClave, &QToolButton::toggled, this, [this](bool ver) {
        mskPwdCorrector->setEchoMode(ver ? QLineEdit::Normal : QLineEdit::Password);
        if (!ver)
            mskPwdCorrector->setToolTip(QString()); // a hidden password is never shown
    });

    // The two slots in one group, which a screen reader names with each.
    const QRect grupo = Lugar::kNumero[0].united(Lugar::kNumero[1]);
    fraCorrNo = crear<QWidget>(this, u"fraCorrNo"_s, grupo);
    Accesibilidad::esGrupo(fraCorrNo); // before anything asks for its interface
    fraCorrNo->setAccessibleName(TextosVentana::kCorrectorComo);
    // The buttons are children of the group, so their places are shifted from page to group
    // coordinates: one at the group's top left corner lands at (0, 0). Sharing that parent also
    // makes them exclude each other.
    for (int i = 0; i < 2; ++i) {
        optCorrNo[i] = crear<QRadioButton>(fraCorrNo, nombreIndexado("optCorrNo", i),
                                           Lugar::kNumero[i].translated(-grupo.topLeft()));
        optCorrNo[i]->setText(TextosVentana::kCorrectorNro[i]);
        optCorrNo[i]->setLayoutDirection(Qt::RightToLeft); // caption left of the button
    }
}

void PaginaCorrector::poner(const DatosECI& datos)
{
    ponerValores(datos);
    // A CorrNo other than 0 selects the second button, so a stored 5 is read back by leer() as 1.
    // Checking one button unchecks the other.
    optCorrNo[datos.CorrNo == 0 ? 0 : 1]->setChecked(true);
    mostrarCamposDesdeElPrincipio();
}

void PaginaCorrector::leer(DatosECI& datos) const
{
    leerValores(datos);
    // Only the first button is asked; with neither checked the result is 1.
    datos.CorrNo = optCorrNo[0]->isChecked() ? 0 : 1;
}

QWidget* PaginaCorrector::primerCampo() const
{
    return mskCorrector;
}

QList<QWidget*> PaginaCorrector::ordenDelFoco() const
{
    // The text fields come in the order of kCampos, followed by the reveal button and the two
    // slots.
    return camposDeValores() + QList<QWidget*>{cmdVerClave, optCorrNo[0], optCorrNo[1]};
}
