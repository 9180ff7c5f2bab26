#include "ui/desktop/Colores.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Colores {

namespace {
constexpr const char* kPropFondo = "BackColor";
constexpr const char* kPropTexto = "ForeColor";

} // namespace

QColor aQColor(quint32 valor, const QPalette& paleta)
{
    if (valor & kSistema) {
        switch (valor & ~kSistema) {
        case kSistemaTextoGris:
            return paleta.color(QPalette::Disabled, QPalette::WindowText);
        case kSistemaTextoVentana:
            return paleta.color(QPalette::Active, QPalette::WindowText);
        // Any other system index falls back to the window background.
        default:
            return paleta.color(QPalette::Active, QPalette::Window);
        }
    }
    // Red is the lowest byte: 0x804020 gives red 32, green 64, blue 128.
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

quint32 textoLegibleSobre(quint32 fondo, const QPalette& paleta)
{
    const quint32 texto = textoSobre(fondo);
    const QColor detras = aQColor(fondo, paleta);
    if (contraste(aQColor(texto, paleta), detras) >= kContrasteDeTexto)
        return texto;
    // A dark desktop's light window text on the masked fields' first grey,
    // or black on a grey of its own too dark for it: of black and white,
    // the one that stands out more.
    return contraste(Qt::black, detras) >= contraste(Qt::white, detras) ? kNegro : kBlanco;
}

void ponerFondo(QWidget* campo, quint32 valor)
{
    // One palette for both colours: each palette set is propagated and
    // repolished, at every field of the window's start.
    const quint32 texto = textoLegibleSobre(valor, QApplication::palette());
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Base, aQColor(valor, QApplication::palette()));
    paleta.setColor(QPalette::Text, aQColor(texto, QApplication::palette()));
    campo->setPalette(paleta);
    campo->setProperty(kPropFondo, valor);
    campo->setProperty(kPropTexto, texto);
}

quint32 fondoDe(const QWidget* campo)
{
    // A field never painted reads as 0, the same as black.
    return campo->property(kPropFondo).toUInt();
}

quint32 colorDeTextoDe(const QWidget* campo)
{
    return campo->property(kPropTexto).toUInt();
}

double contraste(const QColor& a, const QColor& b)
{
    // The relative luminance of a colour.
    const auto luminancia = [](const QColor& c) {
        const auto canal = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminancia(a);
    const double lb = luminancia(b);
    // The lighter goes on top, so argument order is irrelevant: black and white give 1.05 / 0.05 =
    // 21, equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace Colores
