#pragma once

// What every test of a widget needs from the desktop: quiet offscreen
// warnings, a dark palette, and the program's own style.

#include "ui/desktop/Estilo.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

// The offscreen platform warns about every fixed-size window; that says
// nothing about the program, so the tests' output leaves it out.
inline void callarAvisosDelOffscreen()
{
    static const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
            if (!texto.contains(u"propagateSizeHints"))
                anterior(tipo, contexto, texto);
        });
}

// A dark desktop palette, as a dark theme sets it.
inline QPalette paletaOscura()
{
    QPalette oscura;
    for (auto [rol, color] : {std::pair{QPalette::Window, QColor(53, 53, 53)},
                              {QPalette::WindowText, QColor(Qt::white)},
                              {QPalette::Base, QColor(42, 42, 42)},
                              {QPalette::Text, QColor(Qt::white)},
                              {QPalette::Button, QColor(53, 53, 53)},
                              {QPalette::ButtonText, QColor(Qt::white)},
                              {QPalette::Highlight, QColor(0x35, 0x84, 0xe4)}})
        oscura.setColor(rol, color);
    oscura.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    oscura.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    return oscura;
}

// The dark palette the desktop's GTK theme gives (Adwaita:dark through Qt's
// gtk3 platform theme): light text, and a lighter grey for disabled text.
inline QPalette paletaOscuraGtk()
{
    QPalette oscura;
    for (auto [rol, color] : {std::pair{QPalette::Window, QColor(0x32, 0x32, 0x32)},
                              {QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0)},
                              {QPalette::Base, QColor(0x24, 0x24, 0x24)},
                              {QPalette::Text, QColor(0xf0, 0xf0, 0xf0)},
                              {QPalette::Button, QColor(0x32, 0x32, 0x32)},
                              {QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0)},
                              {QPalette::Highlight, QColor(0x30, 0x8c, 0xc6)}})
        oscura.setColor(rol, color);
    for (auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        oscura.setColor(QPalette::Disabled, rol, QColor(0x82, 0x82, 0x82));
    return oscura;
}

// The style the program runs with, before any window of the test exists.
struct EstiloDelPrograma
{
    EstiloDelPrograma() { EstiloConFoco::instalar(); }
};
