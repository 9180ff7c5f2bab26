#pragma once

#include "model/DatosECI.h"
#include "model/Falla.h"

#include <QLocale>
#include <QStringList>

#include <optional>

// Whether a typed date reads day first ("dd/mm/yyyy") or month first.
enum class OrdenFecha
{
    DiaPrimero,
    MesPrimero
};

// The order the locale's short date format uses; day first where it does not tell.
OrdenFecha ordenFechaDe(const QLocale& locale);
OrdenFecha ordenFechaDelSistema();

// True for a complete, real calendar date typed into the "##/##/####" mask.
bool esFechaValida(const QString& texto, OrdenFecha orden);

// The checks every output passes first, in their fixed order; the first that
// fails is returned, and nothing when the configuration may be written.
std::optional<Falla> revisarDatos(const DatosECI& datos, OrdenFecha orden);
inline std::optional<Falla> revisarDatos(const DatosECI& datos)
{
    return revisarDatos(datos, ordenFechaDelSistema());
}

// Where values are about to be written, which decides what must fit.
enum class Destino
{
    Registro, // the configuration file: every value, password included, at most 255 bytes each
    Listados, // the sheets and the summary: every value but the password, any length
};

// The first value, in the order of the window's fields, that cannot be written
// to the destination as it stands.
std::optional<Falla> revisarCodificacion(const DatosECI& datos, Destino destino);

// The checks, all of them: the values' own, in their fixed order, then
// whether each value can be written where it goes. The one entry point a
// save, a listing and --revisar each call before anything is written.
std::optional<Falla> revisar(const DatosECI& datos, Destino destino);

// A configuration read from a file holds what its fields cannot show (a tab,
// a line end, another control character): each such character becomes a
// blank, as the field shows it and a save would then write it. The names of
// the values that changed, in the order of the window's fields.
QStringList controlesABlancos(DatosECI& datos);
