/*
 * Draws the focus rectangle as a solid frame and leaves the other primitives to the wrapped style.
 */
#include "ui/desktop/Estilo.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

void EstiloConFoco::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion,
                                  QPainter* pintor, const QWidget* widget) const
{
    if (elemento != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(elemento, opcion, pintor, widget);
        return;
    }
    pintor->save();
    pintor->setRenderHint(QPainter::Antialiasing, false);
    pintor->setPen(Qt::NoPen);
    pintor->setBrush(opcion->palette.color(QPalette::Highlight));
    const QRect r = opcion->rect;
    // Four solid bands inside the rectangle the style gives for the focus.
    pintor->drawRect(r.left(), r.top(), r.width(), kGrosor);
    // QRect's bottom() is top + height - 1, hence the + 1: top 0 and height 20 put this band on
    // rows 18 and 19.
    pintor->drawRect(r.left(), r.bottom() - kGrosor + 1, r.width(), kGrosor);
    pintor->drawRect(r.left(), r.top(), kGrosor, r.height());
    pintor->drawRect(r.right() - kGrosor + 1, r.top(), kGrosor, r.height());
    pintor->restore();
}

void EstiloConFoco::instalar()
{
    if (dynamic_cast<EstiloConFoco*>(QApplication::style()))
        return;
    // Wraps a new instance made by name, because setStyle deletes the style it replaces, which the
    // proxy would otherwise still hold.
    QApplication::setStyle(new EstiloConFoco(QStyleFactory::create(QApplication::style()->name())));
}
