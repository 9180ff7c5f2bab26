#include "ui/editor/Foco.h"

#include "ui/desktop/Colores.h"
#include "ui/desktop/Controles.h"

#include <QFocusEvent>
#include <QLineEdit>

void FocoDeCampos::seguir(QLineEdit* campo, Manejador gana, Manejador pierde)
{
    m_manejadores.insert(campo, {std::move(gana), std::move(pierde)});
    campo->installEventFilter(this);
}

void FocoDeCampos::seguirMascara(QLineEdit* campo)
{
    campo->setFont(Controles::fuente(9.75));
    Colores::ponerFondo(campo, Colores::kFondoMascaraInicial);
    seguir(
        campo, [this, campo] { pintarConFoco(campo); },
        [this, campo] { pintarSinFoco(campo, Controles::textoDe(campo)); });
}

void FocoDeCampos::pintarConFoco(QLineEdit* campo)
{
    m_conFoco = campo;
    Colores::ponerFondo(campo, Colores::kFondoConFoco);
}

void FocoDeCampos::pintarSinFoco(QLineEdit* campo, const QString& texto)
{
    if (m_conFoco == campo)
        m_conFoco = nullptr;
    Colores::ponerFondo(campo, texto.isEmpty() ? Colores::kFondoVacio : Colores::kFondoLleno);
    Controles::mostrarDesdeElPrincipio(campo);
}

void FocoDeCampos::cambio(QLineEdit* campo, bool gana)
{
    const auto m = m_manejadores.constFind(campo);
    if (m != m_manejadores.cend())
        (gana ? m->gana : m->pierde)();
}

void FocoDeCampos::darFoco(QWidget* campo)
{
    // While the window is not yet active again after the message, the focus
    // only arrives with the window's activation; the field is remembered so
    // that this one arrival runs its feedback, unlike a field that merely
    // keeps the focus while another window comes and goes.
    m_focoPedido = campo;
    campo->setFocus(Qt::OtherFocusReason);
    if (campo->hasFocus())
        m_focoPedido = nullptr;
    else if (m_conFoco && m_conFoco != campo)
        cambio(m_conFoco, false); // the old field's loss comes first
}

bool FocoDeCampos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        return false;
    auto* campo = static_cast<QLineEdit*>(objeto); // only fields are followed
    const bool gana = evento->type() == QEvent::FocusIn;
    const bool pedido = gana && campo == m_focoPedido;
    if (pedido)
        m_focoPedido = nullptr;
    const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
    if (!pedido && (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason))
        return false;
    if (pedido && m_conFoco && m_conFoco != campo)
        cambio(m_conFoco, false);
    cambio(campo, gana);
    return false;
}
