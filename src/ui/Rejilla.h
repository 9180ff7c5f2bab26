#pragma once

#include "model/DatosECI.h"

#include <QRect>

// Where the window's controls stand. Positions and sizes are designed in
// twips (1/1440 inch); 15 twips make one logical pixel at 96 DPI, and Qt
// scales logical pixels on high-DPI screens.
namespace Rejilla {

constexpr int px(int twips)
{
    return twips / 15;
}

constexpr QRect tw(int izquierda, int arriba, int ancho, int alto)
{
    return QRect(px(izquierda), px(arriba), px(ancho), px(alto));
}

// The window: its client width, and the outer height beyond the tab strip's.
constexpr int kAnchoVentana = 6420;
constexpr int kAltoVentanaDisenado = 8100;
constexpr int kAltoSobreTabs = 250 + 500;

// Students: six blocks of ten entries, three across, two down; a label
// "Nro." above each block names the entry that has the focus.
constexpr int kPorBloque = 10;
constexpr int kBloques = DatosECI::kEstudiantes / kPorBloque;
constexpr int bloqueDe(int entrada)
{
    return entrada / kPorBloque;
}
constexpr int izquierdaDeBloque(int bloque)
{
    return 120 + 1440 * (bloque % 3);
}
constexpr int arribaDeEtiqueta(int bloque)
{
    return bloque < 3 ? 240 : 3240;
}
constexpr int arribaDeEntrada(int entrada)
{
    return (bloqueDe(entrada) < 3 ? 600 : 3600) + 240 * (entrada % kPorBloque);
}

// Rows of situations: one every 360 twips; the area columns run right to
// left by position (position 0, "C", is the rightmost), separated by lines.
constexpr int arribaDeFila(int fila)
{
    return 1080 + 360 * fila;
}
constexpr int izquierdaDeArea(int posicion)
{
    return 2400 + 480 * (DatosECI::kAreasPorFila - 1 - posicion);
}
constexpr int kArribaCabecera = 720; // the bottom line of the stacked header letters
constexpr int kAltoLetra = 240;
constexpr int kSeparadores[] = {2760, 3240, 3720, 4200};
constexpr int kSeparadorDesde = 240;
constexpr int kSeparadorHasta = 6600;

} // namespace Rejilla
