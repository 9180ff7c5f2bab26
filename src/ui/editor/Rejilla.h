#pragma once

#include "model/DatosECI.h"
#include "model/Falla.h"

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
constexpr QRect kTabs = tw(120, 120, 5055, 7335);

// The command buttons, one above the other right of the tab strip.
struct LugarDeBoton
{
    int arriba;
    int alto;
};
constexpr int kIzquierdaBotones = 5400;
constexpr int kAnchoBotones = 855;
constexpr LugarDeBoton kGraba{120, 855}, kRecupera{1080, 855}, kReset{2040, 855},
    kImprime{3000, 855}, kExportar{3960, 1095}, kFinaliza{5160, 855};

// The "ECI" page.
namespace ECI {
constexpr QRect kId = tw(960, 240, 1695, 375);
constexpr QRect kFecha = tw(960, 720, 1215, 375);
constexpr QRect kEtiquetaId = tw(120, 360, 735, 255);
constexpr QRect kEtiquetaFecha = tw(120, 720, 735, 255);
} // namespace ECI

// The "Corrector" page.
namespace Corrector {
constexpr QRect kNombre = tw(1200, 240, 1695, 375);
constexpr QRect kId = tw(1200, 720, 1695, 375);
constexpr QRect kClave = tw(1200, 1200, 1695, 375);
constexpr QRect kVerClave = tw(2940, 1200, 375, 375);
constexpr QRect kEtiquetaNombre = tw(240, 360, 855, 255);
constexpr QRect kEtiquetaId = tw(240, 840, 855, 255);
constexpr QRect kEtiquetaClave = tw(120, 1320, 975, 255);
constexpr QRect kNumero[2] = {tw(120, 1680, 1095, 375), tw(1440, 1680, 1095, 375)};
// The page's text fields in the order they are made and Tab goes, before
// the password's toggle: the value each shows (its label is the table's),
// its name and place, and its label's.
struct CampoDeTexto
{
    Campo campo;
    const char16_t* nombre;
    QRect lugar;
    const char16_t* nombreEtiqueta;
    QRect lugarEtiqueta;
};
constexpr CampoDeTexto kCampos[] = {
    {Campo::Corrector, u"mskCorrector", kNombre, u"Label5", kEtiquetaNombre},
    {Campo::IdCorrector, u"mskIdCorrector", kId, u"Label3", kEtiquetaId},
    {Campo::PwdCorrector, u"mskPwdCorrector", kClave, u"Label4", kEtiquetaClave},
};
} // namespace Corrector

// The "Estudiantes" page. Six blocks of ten entries, three across, two down; a label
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

constexpr int kAnchoEntrada = 1335;
constexpr int kAltoEntrada = 285;
constexpr int kAltoEtiquetaDeBloque = 255;

// The "Situaciones" page. Rows: one every 360 twips; the area columns run right to
// left by position (position 0, "C", is the rightmost), separated by lines.
constexpr int arribaDeFila(int fila)
{
    return 1080 + 360 * fila;
}
constexpr int izquierdaDeArea(int posicion)
{
    return 2400 + 480 * (DatosECI::kAreasPorFila - 1 - posicion);
}
constexpr int kIzquierdaCasilla = 120;
constexpr int kAnchoCasilla = 1335;
constexpr int kAltoCasilla = 375;
constexpr int kIzquierdaPreg = 1440;
constexpr int kIzquierdaCons = 1920;
constexpr int kAnchoNumero = 375;
constexpr int kAltoNumero = 285;
constexpr int kLadoArea = 255;
constexpr QRect kCabeceraSituac = tw(1440, 720, 495, 255);
constexpr QRect kCabeceraPreg = tw(1920, 720, 375, 255);
constexpr int kArribaCabecera = 720; // the bottom line of the stacked header letters
constexpr int kAltoLetra = 240;
constexpr int kSeparadores[] = {2760, 3240, 3720, 4200};
constexpr int kSeparadorDesde = 240;
constexpr int kSeparadorHasta = 6600;

} // namespace Rejilla
