/*
 * Holds texts shown to the user as shared constants, many of them patterns whose %1, %2 and so on
 * are places for QString::arg. The texts nest: a field's name or a reason is filled first and then
 * takes a place in a longer sentence. The number of a place, not its position, ties it to an
 * argument, so renumbering one changes what must be passed. TextosArchivos.h defines many of the
 * same names in this namespace, so one source file cannot include both.
 */
#pragma once

#include "model/Version.h"

#include <QString>

// Every text of the core that reaches the user: the checks, which every
// output runs first, values that cannot be written, files that cannot be
// read, used or written. Several keep their historical wording (typos
// included) because users and printed forms know them so. The window and the
// command line each keep their own table; the listings' fixed lines stay
// beside the code that lays them out, since they are file content.
namespace Textos {

using namespace Qt::StringLiterals;

// fromLatin1 turns each byte into one character, so kVersionFormato has to stay Latin-1: an
// accented letter in UTF-8 would come out as two characters.
inline const QString kVersion = QString::fromLatin1(kVersionFormato);

// The checks, in their order.
inline const QString kIdECIInvalido = u"Id del ECI, inválido!"_s;
// One text serves both a wrong form and a day that does not exist, since esFechaValida() does not
// tell them apart: "1/2/2024" and "31/02/2024" both end here.
inline const QString kFechaInvalida = u"Fecha del ECI, inválida!"_s;
inline const QString kCorrectorInvalido = u"Nombre del corrector, inválido!"_s;
inline const QString kIdCorrectorInvalido = u"Id del corrector, inválido!"_s;
inline const QString kClaveInvalida = u"Clave del corrector, inválida!"_s;
inline const QString kSinEstudiantes = u"No se han consignado estudiantes!"_s;
// %1 is the row counted from 1, so the row at index 0 reads "preg/situac 1: falta pregunta."
inline const QString kFaltaPregunta = u"preg/situac %1: falta pregunta."_s;
// The question is checked before the situation, so a row that lacks both is reported with the text
// above, and with this one once the question is filled.
inline const QString kFaltaSituacion = u"preg/situac %1: falta situación."_s;

// Values that cannot be written: a value longer than the configuration file's
// 255-byte fields, or a character the 8-bit code page has no byte for.
inline const QString kNombreIdECI = u"Id del ECI"_s;
// These names take the place %1 of the messages that follow, right before the colon, so they start
// with a capital and carry no final stop.
inline const QString kNombreFecha = u"Fecha del ECI"_s;
inline const QString kNombreCorrector = u"Nombre del corrector"_s;
inline const QString kNombreIdCorrector = u"Id del corrector"_s;
inline const QString kNombreClave = u"Clave del corrector"_s;
// The number goes in first and the result then fills a message: 7 gives "Estudiante nro. 7", and
// the message begins "Estudiante nro. 7: tiene".
inline const QString kNombreEstudiante = u"Estudiante nro. %1"_s;
inline const QString kNombrePreg = u"preg/situac %1, pregunta"_s;
inline const QString kNombreCons = u"preg/situac %1, situación"_s;
// %2 is the length found and %3 the limit. A length of 300 against a limit of 255 reads "tiene 300
// caracteres" and "como máximo 255".
inline const QString kDemasiadoLargo =
    u"%1: tiene %2 caracteres y el archivo de configuración admite como máximo %3."_s;
// %2 shows the offending character itself, so this text suits only values that may appear on the
// screen; kClaveNoGuardable is the form for the password.
inline const QString kCaracterNoGuardable =
    u"%1: el carácter «%2» no se puede guardar en el archivo."_s;
// The character is not quoted here, because a line end or another control character would break up
// the message that shows it.
inline const QString kCaracterDeControl =
    u"%1: contiene un salto de línea u otro carácter de control, que no se puede guardar."_s;
// This concerns an entry that is exactly this one character, code 0xFF; a longer name that
// contains it is not taken for the mark.
inline const QString kMarcaDeVacia =
    u"%1: el texto «ÿ» solo no se puede guardar, porque el archivo lo usa para marcar una entrada vacía."_s;
// It has no second place, so no character of the password can slip into the message.
inline const QString kClaveNoGuardable =
    u"%1: contiene un carácter que no se puede guardar en el archivo."_s;
// It has the same two places as kCaracterNoGuardable, so code can pick either text by destination
// and fill it with one and the same call.
inline const QString kCaracterNoListable =
    u"%1: el carácter «%2» no se puede escribir en el listado."_s;

// A file that could not be used, as the window and the command line tell it.
inline const QString kVersionIncompatible = u"Versión no-compatible. Imposible utlizar."_s;
// %2 takes one of the kDano reasons, already filled. kDanoTermina with kEnFecha gives "está
// dañado: termina antes de tiempo, en la fecha del ECI. Imposible utilizar."
inline const QString kArchivoDanado = u"El archivo «%1» está dañado: %2. Imposible utilizar."_s;
// The reason closes the message, and neither the pattern nor the reasons end in a full stop. A
// name that holds "%2" stays whole only if both values go into one arg call; chained calls would
// replace it.
inline const QString kNoSePudoLeer = u"No se pudo leer el archivo «%1»: %2"_s;
inline const QString kNoSePudoGrabar = u"No se pudo grabar el archivo «%1»: %2"_s;
// This and the next two texts take the same four values and differ in what they say is on the disk
// now: the old sheets, nothing written, or the new values. Picking one is a statement about the
// state of both files.
inline const QString kParIntacto =
    u"No se pudo grabar el archivo «%1»: %2\nLas planillas «%3» y «%4» quedaron como estaban."_s;
// Unlike kParIntacto, it does not say that earlier sheets exist, only that neither was written.
inline const QString kParSinEscribir =
    u"No se pudo grabar el archivo «%1»: %2\nNo se escribió ninguna de las planillas «%3» y «%4»."_s;
// Here the contents are already replaced and the doubt is only whether they reached the disk, so
// it must not promise that the old values remain.
inline const QString kParNuevo =
    u"No se pudo grabar el archivo «%1»: %2\nLas planillas «%3» y «%4» ya tienen los valores nuevos, pero puede que no hayan llegado al disco."_s;
// %2 is a list of field names, the kind controlesABlancos() returns. The user has to be told
// because the values in memory have changed and the next save writes them with the blanks.
inline const QString kControlesABlancos =
    u"En «%1», estos valores tenían caracteres que un campo no puede mostrar (un tabulador, un salto de línea u otro carácter de control): %2. Se muestran como espacios, y así se grabarán."_s;
// The ending promises that nothing changed, so the text holds only where the file is refused
// before any value is replaced.
inline const QString kNoEsConfiguracion =
    u"El archivo «%1» no es un archivo de configuración del ECI; no se cambió nada."_s;
inline const QString kListaDemasiadoGrande =
    u"El archivo «%1» es demasiado grande para ser una lista de estudiantes; no se cambió nada."_s;
// It may be used only when the earlier file is known to be whole, since the user will rely on it.
inline const QString kNoSePudoGrabarAnteriorIntacto =
    u"No se pudo grabar el archivo «%1»: %2\nEl archivo anterior quedó como estaba."_s;

// A roster pasted into the student entries that does not fit.
inline const QString kListaNoCabe =
    u"El texto pegado tiene %1 líneas y desde el estudiante nro. %2 caben %3. No se pegó nada."_s;
// One line that is too long refuses the whole paste. %2 says which line it is, %3 its length and
// %4 the limit.
inline const QString kLineaLarga =
    u"El texto pegado tiene %1 líneas y la línea %2 tiene %3 caracteres; un estudiante admite como máximo %4. No se pegó nada."_s;
// %1 counts the entries that would be overwritten, not the lines pasted, and %2 is the number of
// an entry.
inline const QString kPegadoReemplaza =
    u"El texto pegado reemplazará estudiantes ya escritos (%1, desde el nro. %2). ¿Continúa?"_s;
// A whole sentence of its own rather than an added piece, so that the question stays at the end;
// %3 is the count of blank lines.
inline const QString kPegadoReemplazaEnBlanco =
    u"El texto pegado reemplazará estudiantes ya escritos (%1, desde el nro. %2); se omitirán las líneas en blanco (%3). ¿Continúa?"_s;
// Worded in the past, so it fits only after the paste is done, while the two questions above come
// before it.
inline const QString kPegadoEnBlanco =
    u"Se pegaron los estudiantes desde el nro. %1; se omitieron las líneas en blanco (%2)."_s;
// %1 is the length the entry would reach with the paste in it, not the length of the pasted text
// alone.
inline const QString kPegadoLargo =
    u"El texto quedaría con %1 caracteres y un estudiante admite como máximo %2. No se pegó nada."_s;

// The copy of the values left unsaved by an earlier run.
inline const QString kRecuperarPregunta =
    u"Quedaron valores sin grabar, cambiados por última vez el %1 a las %2. ¿Los recupera?"_s;
// The file's name takes %1 here, which moves the date to %2 and the time to %3; in the question
// without a file they are %1 and %2.
inline const QString kRecuperarPreguntaDeArchivo =
    u"Quedaron valores sin grabar de «%1», cambiados por última vez el %2 a las %3. ¿Los recupera?"_s;
// Two facts choose among the four questions: whether the values belong to a file, and whether
// another file was asked for. With no file of their own, the one asked for is %3.
inline const QString kRecuperarPreguntaYPedido =
    u"Quedaron valores sin grabar, que no son de ningún archivo, cambiados por última vez el %1 a las %2. Se pidió abrir «%3». ¿Recupera los valores sin grabar en su lugar? Si responde No, se descartan; ningún archivo se reemplaza sin pasar por «graba»."_s;
// Four places: the values' own file, the date, the time and the file asked for. Swapping the first
// and the last would have the user decide about the wrong file.
inline const QString kRecuperarPreguntaDeArchivoYPedido =
    u"Quedaron valores sin grabar de «%1», cambiados por última vez el %2 a las %3. Se pidió abrir «%4». ¿Recupera los valores sin grabar en su lugar? Si responde No, se descartan; ningún archivo se reemplaza sin pasar por «graba»."_s;
inline const QString kCopiaDanada =
    u"La copia de los valores sin grabar está dañada y no se pudo usar; quedó apartada como «%1»."_s;
// %1 is the copy as it was found, %2 its owner and %3 the name it was set aside under.
inline const QString kCopiaAjena =
    u"La copia de valores sin grabar «%1» no es solo suya (es de «%2», o otros pueden modificarla); no se usó y quedó apartada como «%3»."_s;
inline const QString kCopiaNoSeGraba =
    u"No se puede guardar la copia de los valores sin grabar en «%1»: %2. Puede seguir trabajando; grabe la configuración para no perderlos."_s;

// Why a file cannot be read or written: the reason completes one of the
// sentences above.
inline const QString kEsCarpeta = u"es una carpeta, no un archivo"_s;
// The reasons start in lower case and have no full stop because they follow a colon inside another
// sentence.
inline const QString kNoEsArchivoComun =
    u"no es un archivo común (es una tubería, un dispositivo o un enlace roto)"_s;
inline const QString kSinMemoria = u"no hay memoria suficiente"_s;
inline const QString kNoSePudoCrearCarpeta = u"no se pudo crear la carpeta de datos del programa"_s;
inline const QString kYaExiste = u"ya hay un archivo con ese nombre"_s;
inline const QString kOcupado =
    u"otro programa está escribiendo las mismas planillas en esa carpeta desde hace más de un minuto"_s;
// This reason has its own %1 and %2, as the sentence around it does. It must be filled before it
// is put in, or the two sets of places would mix.
inline const QString kEsDeOtro = u"el archivo «%1» es de «%2»; pídale que lo borre o use otra carpeta"_s;
inline const QString kTurnoNoEsArchivo =
    u"el archivo «%1», con el que ecizep ordena los turnos, no es un archivo común de un solo nombre; bórrelo o use otra carpeta"_s;
inline const QString kCarpetaAjena =
    u"la carpeta «%1» no es solo suya (es de «%2» o otros pueden escribir en ella)"_s;
inline const QString kNoExiste = u"el archivo o la carpeta no existe"_s;
inline const QString kRutaSinCarpeta = u"una parte de la ruta no es una carpeta"_s;
inline const QString kSinPermiso = u"no tiene permiso para usarlo"_s;
inline const QString kEnUso = u"otro programa lo tiene abierto; ciérrelo y vuelva a intentar"_s;
inline const QString kDiscoLleno = u"el disco está lleno"_s;
inline const QString kSoloLectura = u"el disco o la carpeta es de solo lectura"_s;
inline const QString kNombreLargo = u"el nombre es demasiado largo"_s;
inline const QString kDemasiadoGrande = u"el archivo supera el tamaño que el sistema permite"_s;
inline const QString kErrorDeEntradaSalida = u"el disco no pudo leer o escribir los datos"_s;
inline const QString kCuotaAgotada = u"se agotó el espacio que el disco le asigna"_s;
inline const QString kEnlacesEnCirculo =
    u"la ruta tiene demasiados enlaces seguidos, o un enlace que vuelve sobre sí mismo"_s;
inline const QString kDemasiadosAbiertos =
    u"el sistema no puede abrir más archivos en este momento"_s;
inline const QString kOcupadoPorElSistema = u"el archivo o el disco está ocupado"_s;
inline const QString kProgramaEnUso = u"es un programa que está en uso"_s;
inline const QString kOtroDisco = u"el archivo y su destino están en discos distintos"_s;
inline const QString kInterrumpido = u"la operación fue interrumpida"_s;
inline const QString kNoDisponible = u"el archivo o el disco no está disponible ahora"_s;
inline const QString kNoAdmitido = u"el disco no admite esta operación"_s;
inline const QString kRedPerdida = u"el archivo en la red ya no está disponible"_s;
// It carries only the system's number, with no words on what the error means.
inline const QString kErrorDelSistema = u"el sistema informó el error número %1"_s;
inline const QString kCaracterSinByte =
    u"el texto tiene un carácter que no se puede escribir en el archivo"_s;

// Why a configuration file is damaged ("... está dañado: <motivo>."), and
// the names of its fields in those reasons.
inline const QString kDanoTermina = u"termina antes de tiempo, en %1"_s;
inline const QString kDanoCaracter = u"%1 contiene un byte sin carácter"_s;
// %1 is the text as read, in quotes because it is no number; the range message below shows a
// parsed number without them.
inline const QString kDanoIndiceNoNumero = u"el índice «%1» en %2 no es un número"_s;
// The lower bound 0 is part of the text and only the upper one is passed, as %3, the highest index
// allowed.
inline const QString kDanoIndiceRango = u"el índice %1 en %2 no está entre 0 y %3"_s;
inline const QString kDanoAreas = u"las áreas en %1 tienen %2 caracteres en lugar de 5"_s;
inline const QString kDanoFecha = u"la fecha «%1» no tiene la forma ##/##/####"_s;
inline const QString kDanoLargo = u"%1 tiene %2 caracteres y el campo admite %3"_s;
// These names carry their article and start in lower case because they stand inside a reason,
// unlike the kNombre names, which open a message.
inline const QString kEnVersion = u"la versión"_s;
inline const QString kEnClave = u"la clave del corrector"_s;
inline const QString kEnIdECI = u"el id del ECI"_s;
inline const QString kEnFecha = u"la fecha del ECI"_s;
inline const QString kEnCorrector = u"el nombre del corrector"_s;
inline const QString kEnIdCorrector = u"el id del corrector"_s;
inline const QString kEnNumeroCorrector = u"el número de corrector"_s;
// Fill the record's number first: with 4, kDanoCaracter then reads "el registro de estudiante 4
// contiene un byte sin carácter".
inline const QString kEnEstudiante = u"el registro de estudiante %1"_s;
inline const QString kEnFila = u"el registro de preg/situac %1"_s;
inline const QString kEnPreg = u"la pregunta de preg/situac %1"_s;
inline const QString kEnCons = u"la situación de preg/situac %1"_s;
inline const QString kNoSeArma = u"Un valor no se puede guardar en el archivo de configuración."_s;

} // namespace Textos
