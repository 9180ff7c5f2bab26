#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The colours of the field feedback, kept as the colour values the program
// has always used: &HBBGGRR for a fixed colour (blue, green and red bytes), or
// a system colour index when the top bit is set.
namespace Colores {

constexpr quint32 kFondoConFoco = 0xFF0000; // blue: a field with the focus
constexpr quint32 kTextoConFoco = 0xFFFFFF; // white text on it
constexpr quint32 kFondoLleno = 0xFFFFFF;   // white: a filled field, a ticked row's numbers
constexpr quint32 kFondoVacio = 0x80000011; // system grey text: an empty field, an unticked row
constexpr quint32 kTextoSinFoco = 0x000000; // black text once the focus leaves
constexpr quint32 kFondoMascaraInicial = 0x808080;   // grey: masked fields before their first focus
constexpr quint32 kTextoMascaraInicial = 0x80000008; // system window text

constexpr quint32 kNegro = 0x000000;
constexpr quint32 kBlanco = 0xFFFFFF;
constexpr quint32 kSistema = 0x80000000;
constexpr quint32 kSistemaTextoGris = 0x11;
constexpr quint32 kSistemaTextoVentana = 0x08;

// The colour a value stands for, system colours taken from the palette.
QColor aQColor(quint32 valor, const QPalette& paleta);

// Paints a field's background (the palette's Base) in every state, and the
// text colour that goes with it (textoLegibleSobre). Whatever the desktop's
// palette, light or dark, a value stays readable.
void ponerFondo(QWidget* campo, quint32 valor);
// The text colour that goes with a background: white on blue, black on white
// and on grey, the window's text on the masked fields' first grey.
quint32 textoSobre(quint32 fondo);
// The least contrast the text of a field keeps against its background
// (WCAG's for text).
constexpr double kContrasteDeTexto = 4.5;
// textoSobre(), unless under this palette it stands out from the background
// less than kContrasteDeTexto (the light text of a dark desktop on the first
// grey): then black or white, whichever stands out more.
quint32 textoLegibleSobre(quint32 fondo, const QPalette& paleta);

// The contrast of two colours as WCAG defines it: 1 for the same colour,
// 21 for black on white.
double contraste(const QColor& a, const QColor& b);

// The value last given to a field, as ponerFondo/ponerTexto recorded it.
quint32 fondoDe(const QWidget* campo);
quint32 colorDeTextoDe(const QWidget* campo);

} // namespace Colores
