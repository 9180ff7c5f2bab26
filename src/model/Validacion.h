#pragma once

#include "model/DatosECI.h"
#include "model/Falla.h"
#include "model/Valores.h"

#include <QStringList>

#include <optional>

// True for a complete, real calendar date typed into the "##/##/####" mask,
// read day/month/year on every machine whatever its regional settings: a
// file valid on one machine is valid on any other, and the field, the
// manual and the listings all mean the day first.
bool esFechaValida(const QString& texto);

// Whether the text is one the date field's mask "##/##/####" can show as
// it is: a digit or the prompt "_" in each "#" and the two fixed "/". The
// cleared field's text is one; the configuration file holds no other.
bool cabeEnMascaraFecha(const QString& texto);

// The most characters a value may have in the configuration file: what its
// field in the window holds, what the file's reader takes and so what its
// writer writes (a student entry, with no field limit, the file's 255).
constexpr int largoMaximo(Campo campo)
{
    return valorDe(campo).largoEnArchivo;
}

// The most characters a value's field in the window holds: largoMaximo(),
// but a student entry holds what is typed, to be told at "graba".
constexpr int largoEnCampo(Campo campo)
{
    return valorDe(campo).largoEnCampo;
}

// A character that shows nothing of its own where it stands: its code point
// ("U+200F") and its name ("marca de derecha a izquierda"), so that a
// message can name it. A mark that combines with the letter before it, a
// direction or format mark, a space of another width, a control, a private
// or unassigned character.
struct CaracterInvisible
{
    QString codigo;
    QString nombre;
};
// `caracter` is one code point (one or two UTF-16 units); nothing when it
// shows by itself and a message quotes it as it is.
std::optional<CaracterInvisible> caracterInvisible(const QString& caracter);

// Where values are about to be written, which decides what must fit.
enum class Destino
{
    Registro, // the configuration file: every value, password included, within largoMaximo()
    Listados, // the sheets and the summary: every value but the password, any length
};

// The first value, in the order of the window's fields, that cannot be written
// to the destination as it stands.
std::optional<Falla> revisarCodificacion(const DatosECI& datos, Destino destino);

// The checks, all of them: the values' own, in their fixed order (the first
// that fails is returned), then whether each value can be written where it
// goes; nothing when the configuration may be written there. The one entry
// point a save, a listing, --revisar and the window's ValidarDatos call
// before anything is written.
std::optional<Falla> revisar(const DatosECI& datos, Destino destino);

// A configuration read from a file holds what its fields cannot show (a tab,
// a line end, another control character): each such character becomes a
// blank, as the field shows it and a save would then write it. The names of
// the values that changed, in the order of the window's fields.
QStringList controlesABlancos(DatosECI& datos);

// Values that come from outside a configuration file (the copy of unsaved
// values) as the window's fields can hold them: a control character made a
// blank (as above), a value longer than largoEnCampo() cut to it, a date the
// mask cannot show cleared. What changed and how, one text per value, in the
// order of the window's fields; never a value changed without its text.
QStringList ajustarALosCampos(DatosECI& datos);
