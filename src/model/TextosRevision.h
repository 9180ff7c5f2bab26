#pragma once

#include <QString>

// The checks every output runs first, in their order, and the values a
// configuration file or a listing cannot hold. Several keep their historical
// wording (typos included) because users and printed forms know them so.
namespace Textos {

using namespace Qt::StringLiterals;

// The checks, in their order.
inline const QString kIdECIInvalido = u"Id del ECI, inválido!"_s;
inline const QString kFechaInvalida = u"Fecha del ECI, inválida!"_s;
inline const QString kCorrectorInvalido = u"Nombre del corrector, inválido!"_s;
inline const QString kIdCorrectorInvalido = u"Id del corrector, inválido!"_s;
inline const QString kClaveInvalida = u"Clave del corrector, inválida!"_s;
inline const QString kSinEstudiantes = u"No se han consignado estudiantes!"_s;
inline const QString kFaltaPregunta = u"preg/situac %1: falta pregunta."_s;
inline const QString kFaltaSituacion = u"preg/situac %1: falta situación."_s;

// Values that cannot be written: a value longer than the configuration file
// takes for it, or a character the 8-bit code page has no byte for.
inline const QString kNombreIdECI = u"Id del ECI"_s;
inline const QString kNombreFecha = u"Fecha del ECI"_s;
inline const QString kNombreCorrector = u"Nombre del corrector"_s;
inline const QString kNombreIdCorrector = u"Id del corrector"_s;
inline const QString kNombreClave = u"Clave del corrector"_s;
inline const QString kNombreEstudiante = u"Estudiante nro. %1"_s;
inline const QString kNombrePreg = u"preg/situac %1, pregunta"_s;
inline const QString kNombreCons = u"preg/situac %1, situación"_s;
// The window's label beside a single value's field.
inline const QString kLabelIdECI = u"id del ECI"_s;
inline const QString kLabelFecha = u"fecha ECI"_s;
inline const QString kLabelCorrector = u"corrector"_s;
inline const QString kLabelIdCorrector = u"id corrector"_s;
inline const QString kLabelClave = u"pwd corrector"_s;
inline const QString kDemasiadoLargo =
    u"%1: tiene %2 caracteres y el archivo de configuración admite como máximo %3."_s;
inline const QString kCaracterNoGuardable =
    u"%1: el carácter «%2» no se puede guardar en el archivo."_s;
inline const QString kCaracterInvisibleNoGuardable =
    u"%1: el carácter invisible %2 (%3) no se puede guardar en el archivo."_s;
inline const QString kCaracterInvisibleNoListable =
    u"%1: el carácter invisible %2 (%3) no se puede escribir en el listado."_s;
inline const QString kCaracterDeControl =
    u"%1: contiene un salto de línea u otro carácter de control, que no se puede guardar."_s;
inline const QString kMarcaDeVacia =
    u"%1: el texto «ÿ» solo no se puede guardar, porque el archivo lo usa para marcar una entrada vacía."_s;
inline const QString kClaveNoGuardable =
    u"%1: contiene un carácter que no se puede guardar en el archivo."_s;
inline const QString kCaracterNoListable =
    u"%1: el carácter «%2» no se puede escribir en el listado."_s;
// The names of characters that show nothing of their own, as the messages
// above give them after their code point: some by themselves, the rest by
// their kind.
inline const QString kInvisibleEspacioCero = u"espacio de ancho cero"_s;
inline const QString kInvisibleNoUnion = u"no unión de ancho cero"_s;
inline const QString kInvisibleUnion = u"unión de ancho cero"_s;
inline const QString kInvisibleIzquierdaADerecha = u"marca de izquierda a derecha"_s;
inline const QString kInvisibleDerechaAIzquierda = u"marca de derecha a izquierda"_s;
inline const QString kInvisibleMarcaArabe = u"marca de letra árabe"_s;
inline const QString kInvisibleUnionDePalabras = u"unión de palabras"_s;
inline const QString kInvisibleOrdenDeBytes = u"marca de orden de bytes"_s;
inline const QString kInvisibleDireccion = u"control de la dirección del texto"_s;
inline const QString kInvisibleCombinante = u"marca que se combina con la letra anterior"_s;
inline const QString kInvisibleFormato = u"carácter de formato"_s;
inline const QString kInvisibleEspacio = u"espacio de otro ancho"_s;
inline const QString kInvisibleSeparador = u"separador de líneas o de párrafos"_s;
inline const QString kInvisibleControl = u"carácter de control"_s;
inline const QString kInvisiblePrivado = u"carácter de uso privado"_s;
inline const QString kInvisibleSinAsignar = u"carácter sin asignar"_s;
inline const QString kInvisibleSuplente = u"mitad suelta de un par suplente"_s;
inline const QString kNoSeArma = u"Un valor no se puede guardar en el archivo de configuración."_s;

} // namespace Textos
