#pragma once

#include <QProxyStyle>

// The desktop's own style, with the keyboard focus always in plain sight: on
// check boxes, radio buttons and tabs, as on fields, a solid frame two pixels
// wide in the palette's highlight colour, on a light or a dark desktop alike.
class EstiloConFoco : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* pintor,
                       const QWidget* widget = nullptr) const override;

    // Puts it over the style the application runs with (the desktop's, or
    // the one chosen with -style).
    static void instalar();

    static constexpr int kGrosor = 2;
};
