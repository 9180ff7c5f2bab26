/*
 * Paints a field's background and text from 32-bit colour values and keeps those values on the
 * widget as dynamic properties. ponerFondo() derives the text colour from the background, so one
 * call sets both; fondoDe() and textoDe() read the properties, not the palette.
 */
#include "ui/Colores.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace Colores {

namespace {
constexpr const char* kPropFondo = "BackColor";
constexpr const char* kPropTexto = "ForeColor";

void pintar(QWidget* campo, QPalette::ColorRole rol, const char* propiedad, quint32 valor)
{
    QPalette paleta = campo->palette();
    paleta.setColor(rol, aQColor(valor, QApplication::palette()));
    campo->setPalette(paleta);
    campo->setProperty(propiedad, valor);
}
} // namespace

QColor aQColor(quint32 valor, const QPalette& paleta)
{
    if (valor & kSistema) {
        switch (valor & ~kSistema) {
        case kSistemaTextoGris:
            return paleta.color(QPalette::Disabled, QPalette::WindowText);
        case kSistemaTextoVentana:
            return paleta.color(QPalette::Active, QPalette::WindowText);
        default:
            return paleta.color(QPalette::Active, QPalette::Window);
        }
    }
    // Red is the lowest byte: 0x0080FF gives red 255, green 128, blue 0.
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

quint32 textoSobre(quint32 fondo)
{
    switch (fondo) {
    case kFondoConFoco:
        return kTextoConFoco;
    case kFondoMascaraInicial:
        return kTextoMascaraInicial;
    default:
        return kTextoSinFoco;
    }
}

void ponerFondo(QWidget* campo, quint32 valor)
{
    pintar(campo, QPalette::Base, kPropFondo, valor);
    pintar(campo, QPalette::Text, kPropTexto, textoSobre(valor));
}

quint32 fondoDe(const QWidget* campo)
{
    // A field not yet painted has no such property and reads as 0, the same as black.
    return campo->property(kPropFondo).toUInt();
}

quint32 textoDe(const QWidget* campo)
{
    return campo->property(kPropTexto).toUInt();
}

} // namespace Colores
