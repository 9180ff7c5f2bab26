/*
 * Holds the Spanish wording for file trouble as templates with numbered places, some of which fit
 * into others. A field phrase (kEn...) fills a damage reason (kDano...), and that reason fills %2
 * of the sentence the user reads; the system's reasons fill the same place in the read and write
 * sentences. An inner text with places of its own has to be filled before it goes into the outer
 * one, since both count from %1.
 */
#pragma once

#include <QString>

// A file that cannot be read, used or written, as the window and the
// command line tell it, with the reason that completes each sentence and the
// damage found in a configuration file.
namespace Textos {

using namespace Qt::StringLiterals;

// A file that could not be used, as the window and the command line tell it.
inline const QString kVersionIncompatible = u"Versión no-compatible. Imposible utlizar."_s;
// %2 is a damage reason without a final period, as the period here follows it. With kEnCorrector,
// 45 and 40 in kDanoLargo this reads «... está dañado: el nombre del corrector tiene 45 caracteres
// y el campo admite 40. Imposible utilizar.»
inline const QString kArchivoDanado = u"El archivo «%1» está dañado: %2. Imposible utilizar."_s;
inline const QString kNoSePudoLeer = u"No se pudo leer el archivo «%1»: %2"_s;
// A file name may hold a "%2" of its own. One arg(name, reason) call fills both places in a single
// pass, while arg(name).arg(reason) would put the reason inside the name as well.
inline const QString kNoSePudoGrabar = u"No se pudo grabar el archivo «%1»: %2"_s;
// This and the next two take the same four values, the file that failed, the reason and the pair
// of sheets, but promise different states on disk: both as they were, neither written, or both
// already new though perhaps not yet on the disk. The wrong choice misleads the user about which
// values survive.
inline const QString kParIntacto =
    u"No se pudo grabar el archivo «%1»: %2\nLas planillas «%3» y «%4» quedaron como estaban."_s;
inline const QString kParSinEscribir =
    u"No se pudo grabar el archivo «%1»: %2\nNo se escribió ninguna de las planillas «%3» y «%4»."_s;
inline const QString kParNuevo =
    u"No se pudo grabar el archivo «%1»: %2\nLas planillas «%3» y «%4» ya tienen los valores nuevos, pero puede que no hayan llegado al disco."_s;
inline const QString kControlesABlancos =
    u"En «%1», estos valores tenían caracteres que un campo no puede mostrar (un tabulador, un salto de línea u otro carácter de control): %2. Se muestran como espacios, y así se grabarán."_s;
inline const QString kNoEsConfiguracion =
    u"El archivo «%1» no es un archivo de configuración del ECI; no se cambió nada."_s;
// A file dropped where it cannot be taken: why, and what to drop where.
inline const QString kQueSeSuelta =
    u"Sobre la ventana se suelta un archivo de configuración (.zep); una lista de estudiantes (.txt o .csv) o un libro de una hoja de cálculo (.ods o .xlsx), sobre la pestaña Estudiantes."_s;
inline const QString kListaFueraDeEstudiantes =
    u"El archivo «%1» es una lista de estudiantes: suéltelo sobre la pestaña Estudiantes, donde llena los renglones vacíos."_s;
inline const QString kLibroDeCalculo =
    u"El archivo «%1» es un libro de una hoja de cálculo en un formato que este programa no lee: guárdelo como .ods o .xlsx, o la columna de estudiantes como CSV o como texto, y suelte ese archivo sobre la pestaña Estudiantes."_s;
// «no se cambió nada» is a promise, made here and by the book refusals below, so it holds only if
// the check runs before any entry is touched.
inline const QString kListaDemasiadoGrande =
    u"El archivo «%1» es demasiado grande para ser una lista de estudiantes; no se cambió nada."_s;
// A spreadsheet's book dropped on the students' page that cannot be read.
inline const QString kLibroNoEsLibro =
    u"El archivo «%1» no es un libro de una hoja de cálculo .ods ni .xlsx; no se cambió nada."_s;
inline const QString kLibroDanado =
    u"El libro «%1» está dañado o incompleto y no se puede leer; no se cambió nada."_s;
inline const QString kLibroCifrado =
    u"El libro «%1» está protegido con una contraseña: ábralo con su hoja de cálculo, guárdelo sin contraseña y suéltelo de nuevo; no se cambió nada."_s;
inline const QString kLibroXls =
    u"El archivo «%1» es un libro del formato antiguo .xls, que este programa no lee: guárdelo como .xlsx u .ods con su hoja de cálculo y suéltelo de nuevo; no se cambió nada."_s;
inline const QString kLibroInflado =
    u"El libro «%1» se descomprime en más de %2 MB, mucho más de lo que ocupa una lista de estudiantes, y no se leyó; no se cambió nada."_s;
inline const QString kLibroMuchasPartes =
    u"El libro «%1» guarda más de %2 archivos dentro, muchos más que un libro con una lista de estudiantes, y no se leyó; no se cambió nada."_s;
inline const QString kLibroProfundo =
    u"El libro «%1» anida sus datos a más de %2 niveles, lo que ninguna hoja de cálculo hace, y no se leyó; no se cambió nada."_s;
inline const QString kLibroConDtd =
    u"El libro «%1» declara entidades propias (un DTD), lo que ninguna hoja de cálculo hace, y no se leyó; no se cambió nada."_s;
inline const QString kLibroNombreDeParte =
    u"El libro «%1» guarda dentro un archivo llamado «%2», un nombre que sale de su carpeta, y no se leyó; no se cambió nada."_s;
// Two limits share this sentence, rows in %2 and cells in %3, so passing either one gives the same
// message and both numbers are needed.
inline const QString kLibroMuchasFilas =
    u"El libro «%1» tiene más de %2 filas o de %3 celdas, muchas más que una lista de estudiantes, y no se leyó; no se cambió nada."_s;
inline const QString kLibroMuchasHojas =
    u"El libro «%1» tiene más de %2 hojas, muchas más que un libro con una lista de estudiantes, y no se leyó; no se cambió nada."_s;
// The question when more than one sheet of a book has something: the
// sheets, and whether to take the one named last; of the last sheet, whether
// to take it or none.
inline const QString kLibroVariasHojas =
    u"El libro «%1» tiene %2 hojas con datos (%3): ¿llena los renglones vacíos con la hoja «%4»? «Sí» toma esa hoja, «No» pregunta por la siguiente y «Cancelar» no toma ninguna."_s;
// After the last sheet there is no next one to ask about, so «No» ends the questions and
// «Cancelar» is gone. The places match the question above: %2 the count, %3 the names, %4 the
// sheet offered.
inline const QString kLibroUltimaHoja =
    u"El libro «%1» tiene %2 hojas con datos (%3): ¿llena los renglones vacíos con la hoja «%4», la última? «Sí» toma esa hoja y «No» no toma ninguna."_s;
inline const QString kNoSePudoGrabarAnteriorIntacto =
    u"No se pudo grabar el archivo «%1»: %2\nEl archivo anterior quedó como estaba."_s;

// Why a file cannot be read or written: the reason completes one of the
// sentences above.
inline const QString kEsCarpeta = u"es una carpeta, no un archivo"_s;
inline const QString kNoEsArchivoComun =
    u"no es un archivo común (es una tubería, un dispositivo o un enlace roto)"_s;
inline const QString kSinMemoria = u"no hay memoria suficiente"_s;
inline const QString kNoSePudoCrearCarpeta = u"no se pudo crear la carpeta de datos del programa"_s;
inline const QString kYaExiste = u"ya hay un archivo con ese nombre"_s;
inline const QString kOcupado =
    u"otro programa está escribiendo las mismas planillas en esa carpeta desde hace más de un minuto"_s;
// Fill %1 and %2 here first: put unfilled into kNoSePudoGrabar, they would mix with the places of
// that sentence.
inline const QString kTurnoTomado =
    u"el archivo «%1», con el que ecizep ordena los turnos, lo tiene tomado un programa de «%2»; espere a que termine y vuelva a intentar"_s;
inline const QString kEsDeOtro =
    u"el archivo «%1» es de «%2»; pídale que lo borre o use otra carpeta"_s;
// %1 is the owner here and in kNoEsArchivoComunDe, not the file as in kEsDeOtro, where the owner
// is %2. The outer sentence already names the file.
inline const QString kEsCarpetaDe =
    u"es una carpeta de «%1», no un archivo; pídale que la quite o use otra carpeta"_s;
inline const QString kNoEsArchivoComunDe =
    u"no es un archivo común (es una tubería, un dispositivo o un enlace roto) y es de «%1»; pídale que lo quite o use otra carpeta"_s;
// A hard link is a second name for the same data, so lines added under this name would also show
// up under the other.
inline const QString kConOtroNombre =
    u"el archivo «%1», de «%2», tiene también otro nombre (un enlace duro), así que no se le agregan renglones; bórrelo o use otra carpeta"_s;
inline const QString kTomadoPor =
    u"el archivo «%1» lo tiene tomado un programa de «%2»; espere a que termine y vuelva a intentar"_s;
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
inline const QString kErrorDelSistema = u"el sistema informó el error número %1"_s;
inline const QString kCaracterSinByte =
    u"el texto tiene un carácter que no se puede escribir en el archivo"_s;

// Why a configuration file is damaged ("... está dañado: <motivo>."), and
// the names of its fields in those reasons.
inline const QString kDanoTermina = u"termina antes de tiempo, en %1"_s;
inline const QString kDanoCaracter = u"%1 contiene un byte sin carácter"_s;
inline const QString kDanoIndiceNoNumero = u"el índice «%1» en %2 no es un número"_s;
// %3 is the highest index allowed, not the count: for 60 places it is 59.
inline const QString kDanoIndiceRango = u"el índice %1 en %2 no está entre 0 y %3"_s;
// %2 and %3 are the two records that clash, as in «el índice 4 aparece en el registro de
// estudiante 3 y en el registro de estudiante 7».
inline const QString kDanoIndiceRepetido = u"el índice %1 aparece en %2 y en %3"_s;
inline const QString kDanoNumeroCorrector = u"el número de corrector «%1» no es 0 ni 1"_s;
// The 5 is written into the wording, so a change in the number of areas has to be made here too.
inline const QString kDanoAreas = u"las áreas en %1 tienen %2 caracteres en lugar de 5"_s;
inline const QString kDanoFecha = u"la fecha «%1» no tiene la forma ##/##/####"_s;
inline const QString kDanoLargo = u"%1 tiene %2 caracteres y el campo admite %3"_s;
// These phrases carry their article and no capital, so they serve both as subject («la versión
// contiene un byte sin carácter») and after «en» («termina antes de tiempo, en la versión»).
inline const QString kEnVersion = u"la versión"_s;
inline const QString kEnClave = u"la clave del corrector"_s;
inline const QString kEnIdECI = u"el id del ECI"_s;
inline const QString kEnFecha = u"la fecha del ECI"_s;
inline const QString kEnCorrector = u"el nombre del corrector"_s;
inline const QString kEnIdCorrector = u"el id del corrector"_s;
inline const QString kEnNumeroCorrector = u"el número de corrector"_s;
// This phrase and the three after it need the record's number before they go into a reason: with
// 3, kDanoTermina gives «termina antes de tiempo, en el registro de estudiante 3».
inline const QString kEnEstudiante = u"el registro de estudiante %1"_s;
inline const QString kEnFila = u"el registro de preg/situac %1"_s;
inline const QString kEnPreg = u"la pregunta de preg/situac %1"_s;
inline const QString kEnCons = u"la situación de preg/situac %1"_s;

} // namespace Textos
