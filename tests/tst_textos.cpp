// The exact wording of every text the program shows or writes, in one table:
// the other tests name a text by its constant, so a wording is written here
// and in its table only. Several keep their historical wording (typos
// included) because users and printed forms know them so.
#include "app/TextosConsola.h"
#include "model/TextosArchivos.h"
#include "model/TextosCopia.h"
#include "model/TextosPegado.h"
#include "model/TextosRevision.h"
#include "ui/desktop/TextosEscritorio.h"
#include "ui/editor/TextosVentana.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

class TstTextos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void redaccion_data();
    void redaccion();
    void todosEnLaTabla();
};

namespace {

// One constant with both sides of its comparison.
struct Fila
{
    QString nombre; // "Tabla::kNombre"
    // What the program holds, taken from the constant itself.
    QString texto;
    // What it should say, written out here by hand and not derived from the constant.
    QString redaccion;
};

// Built anew on each call, and used by both tests. The order of the rows means nothing to either
// of them; they can be grouped in whatever way reads best.
QList<Fila> tabla()
{
    QList<Fila> filas;
// The name and the value come from the same two arguments, so they cannot drift apart:
// FILA(Textos, kNombreIdECI, ...) gives the name "Textos::kNombreIdECI" and the value of that
// constant. The pieces join into one literal at compile time, with the u prefix and the _s suffix
// applying to the whole. A constant that is removed or renamed stops the build here.
#define FILA(tabla, nombre, redaccion)                                                             \
    filas.append({u"" #tabla "::" #nombre ""_s, tabla::nombre, QStringLiteral(redaccion)})
    // clang-format off
    FILA(Textos, kIdECIInvalido, u"Id del ECI, inválido!");
    // The adjective agrees with its noun: «inválida» for fecha and clave, «inválido» for the
    // others. That is why these are whole sentences and not one pattern with a mark for the name.
    FILA(Textos, kFechaInvalida, u"Fecha del ECI, inválida!");
    FILA(Textos, kCorrectorInvalido, u"Nombre del corrector, inválido!");
    FILA(Textos, kIdCorrectorInvalido, u"Id del corrector, inválido!");
    FILA(Textos, kClaveInvalida, u"Clave del corrector, inválida!");
    FILA(Textos, kSinEstudiantes, u"No se han consignado estudiantes!");
    FILA(Textos, kFaltaPregunta, u"preg/situac %1: falta pregunta.");
    FILA(Textos, kFaltaSituacion, u"preg/situac %1: falta situación.");
    FILA(Textos, kNombreIdECI, u"Id del ECI");
    FILA(Textos, kNombreFecha, u"Fecha del ECI");
    FILA(Textos, kNombreCorrector, u"Nombre del corrector");
    FILA(Textos, kNombreIdCorrector, u"Id del corrector");
    FILA(Textos, kNombreClave, u"Clave del corrector");
    FILA(Textos, kNombreEstudiante, u"Estudiante nro. %1");
    FILA(Textos, kNombrePreg, u"preg/situac %1, pregunta");
    FILA(Textos, kNombreCons, u"preg/situac %1, situación");
    // The same values are named in three forms: capitalised (kNombreIdECI), in lower case
    // (kLabelIdECI) and with an article (kEnIdECI). A new term has to be changed in each form it
    // appears in, and in the sentences that spell it out, such as kIdECIInvalido.
    FILA(Textos, kLabelIdECI, u"id del ECI");
    FILA(Textos, kLabelFecha, u"fecha ECI");
    FILA(Textos, kLabelCorrector, u"corrector");
    FILA(Textos, kLabelIdCorrector, u"id corrector");
    FILA(Textos, kLabelClave, u"pwd corrector");
    // Marks are compared as they stand, before anything is filled in. A mark dropped, added or
    // renumbered in the constant therefore fails just as a changed word does.
    FILA(Textos, kDemasiadoLargo, u"%1: tiene %2 caracteres y el archivo de configuración admite como máximo %3.");
    FILA(Textos, kCaracterNoGuardable, u"%1: el carácter «%2» no se puede guardar en el archivo.");
    FILA(Textos, kCaracterDeControl, u"%1: contiene un salto de línea u otro carácter de control, que no se puede guardar.");
    // «ÿ» is the byte 0xFF, which the record uses as the whole name of an empty student. The word
    // «solo» matters: the record's tests store «ÿÿ» and read it back.
    FILA(Textos, kMarcaDeVacia, u"%1: el texto «ÿ» solo no se puede guardar, porque el archivo lo usa para marcar una entrada vacía.");
    // Unlike kCaracterNoGuardable, this has no mark for the character, so the message shows no
    // part of the password. kPegadoClaveNoGuardable and kEscritoClaveNoGuardable keep to the same
    // rule.
    FILA(Textos, kClaveNoGuardable, u"%1: contiene un carácter que no se puede guardar en el archivo.");
    FILA(Textos, kCaracterNoListable, u"%1: el carácter «%2» no se puede escribir en el listado.");
    // A character that cannot be seen would leave the «%2» of the visible form looking empty, so
    // this form has two marks to describe it. The kInvisible names below are short phrases without
    // a capital or a final stop, so that they can stand inside a sentence.
    FILA(Textos, kCaracterInvisibleNoGuardable, u"%1: el carácter invisible %2 (%3) no se puede guardar en el archivo.");
    FILA(Textos, kCaracterInvisibleNoListable, u"%1: el carácter invisible %2 (%3) no se puede escribir en el listado.");
    FILA(Textos, kInvisibleEspacioCero, u"espacio de ancho cero");
    FILA(Textos, kInvisibleNoUnion, u"no unión de ancho cero");
    FILA(Textos, kInvisibleUnion, u"unión de ancho cero");
    FILA(Textos, kInvisibleIzquierdaADerecha, u"marca de izquierda a derecha");
    FILA(Textos, kInvisibleDerechaAIzquierda, u"marca de derecha a izquierda");
    FILA(Textos, kInvisibleMarcaArabe, u"marca de letra árabe");
    FILA(Textos, kInvisibleUnionDePalabras, u"unión de palabras");
    FILA(Textos, kInvisibleOrdenDeBytes, u"marca de orden de bytes");
    FILA(Textos, kInvisibleDireccion, u"control de la dirección del texto");
    FILA(Textos, kInvisibleCombinante, u"marca que se combina con la letra anterior");
    FILA(Textos, kInvisibleFormato, u"carácter de formato");
    FILA(Textos, kInvisibleEspacio, u"espacio de otro ancho");
    FILA(Textos, kInvisibleSeparador, u"separador de líneas o de párrafos");
    FILA(Textos, kInvisibleControl, u"carácter de control");
    FILA(Textos, kInvisiblePrivado, u"carácter de uso privado");
    FILA(Textos, kInvisibleSinAsignar, u"carácter sin asignar");
    FILA(Textos, kInvisibleSuplente, u"mitad suelta de un par suplente");
    FILA(Textos, kNoSeArma, u"Un valor no se puede guardar en el archivo de configuración.");
    // Compared letter by letter, so the kept spelling must be the same here and in the constant.
    FILA(Textos, kVersionIncompatible, u"Versión no-compatible. Imposible utlizar.");
    // The reason in %2 sits between a colon and a full stop, which is the shape of the kDano
    // texts: «está dañado: termina antes de tiempo, en la versión. Imposible utilizar.» A reason
    // with its own capital or stop would read badly here.
    FILA(Textos, kArchivoDanado, u"El archivo «%1» está dañado: %2. Imposible utilizar.");
    FILA(Textos, kNoSePudoLeer, u"No se pudo leer el archivo «%1»: %2");
    FILA(Textos, kNoSePudoGrabar, u"No se pudo grabar el archivo «%1»: %2");
    // This text and the next two share their first line and differ in what they say of the two
    // sheets: both as they were, none written, or both new but perhaps not yet on the disk. They
    // tell the user what is in the folder now, so they are not interchangeable.
    FILA(Textos, kParIntacto, u"No se pudo grabar el archivo «%1»: %2\nLas planillas «%3» y «%4» quedaron como estaban.");
    FILA(Textos, kParSinEscribir, u"No se pudo grabar el archivo «%1»: %2\nNo se escribió ninguna de las planillas «%3» y «%4».");
    FILA(Textos, kParNuevo, u"No se pudo grabar el archivo «%1»: %2\nLas planillas «%3» y «%4» ya tienen los valores nuevos, pero puede que no hayan llegado al disco.");
    // kControlesEnConsola covers the same case for the command line but ends differently: there
    // the file is said to stay unchanged, while here the blanks are what will be saved.
    FILA(Textos, kControlesABlancos, u"En «%1», estos valores tenían caracteres que un campo no puede mostrar (un tabulador, un salto de línea u otro carácter de control): %2. Se muestran como espacios, y así se grabarán.");
    FILA(Textos, kNoEsConfiguracion, u"El archivo «%1» no es un archivo de configuración del ECI; no se cambió nada.");
    // The accepted extensions are written into the wording. A format added or dropped touches this
    // text and also kLibroDeCalculo, kLibroNoEsLibro and kLibroXls.
    FILA(Textos, kQueSeSuelta, u"Sobre la ventana se suelta un archivo de configuración (.zep); una lista de estudiantes (.txt o .csv) o un libro de una hoja de cálculo (.ods o .xlsx), sobre la pestaña Estudiantes.");
    FILA(Textos, kListaFueraDeEstudiantes, u"El archivo «%1» es una lista de estudiantes: suéltelo sobre la pestaña Estudiantes, donde llena los renglones vacíos.");
    FILA(Textos, kLibroDeCalculo, u"El archivo «%1» es un libro de una hoja de cálculo en un formato que este programa no lee: guárdelo como .ods o .xlsx, o la columna de estudiantes como CSV o como texto, y suelte ese archivo sobre la pestaña Estudiantes.");
    FILA(Textos, kListaDemasiadoGrande, u"El archivo «%1» es demasiado grande para ser una lista de estudiantes; no se cambió nada.");
    FILA(Textos, kLibroNoEsLibro, u"El archivo «%1» no es un libro de una hoja de cálculo .ods ni .xlsx; no se cambió nada.");
    FILA(Textos, kLibroDanado, u"El libro «%1» está dañado o incompleto y no se puede leer; no se cambió nada.");
    FILA(Textos, kLibroCifrado, u"El libro «%1» está protegido con una contraseña: ábralo con su hoja de cálculo, guárdelo sin contraseña y suéltelo de nuevo; no se cambió nada.");
    FILA(Textos, kLibroXls, u"El archivo «%1» es un libro del formato antiguo .xls, que este programa no lee: guárdelo como .xlsx u .ods con su hoja de cálculo y suéltelo de nuevo; no se cambió nada.");
    // The limits here and in the texts that follow are marks, not digits, so a limit can change
    // without touching the wording. kLibroMuchasFilas needs two of them, %2 for rows and %3 for
    // cells.
    FILA(Textos, kLibroInflado, u"El libro «%1» se descomprime en más de %2 MB, mucho más de lo que ocupa una lista de estudiantes, y no se leyó; no se cambió nada.");
    FILA(Textos, kLibroMuchasPartes, u"El libro «%1» guarda más de %2 archivos dentro, muchos más que un libro con una lista de estudiantes, y no se leyó; no se cambió nada.");
    FILA(Textos, kLibroProfundo, u"El libro «%1» anida sus datos a más de %2 niveles, lo que ninguna hoja de cálculo hace, y no se leyó; no se cambió nada.");
    FILA(Textos, kLibroConDtd, u"El libro «%1» declara entidades propias (un DTD), lo que ninguna hoja de cálculo hace, y no se leyó; no se cambió nada.");
    FILA(Textos, kLibroNombreDeParte, u"El libro «%1» guarda dentro un archivo llamado «%2», un nombre que sale de su carpeta, y no se leyó; no se cambió nada.");
    FILA(Textos, kLibroMuchasFilas, u"El libro «%1» tiene más de %2 filas o de %3 celdas, muchas más que una lista de estudiantes, y no se leyó; no se cambió nada.");
    FILA(Textos, kLibroMuchasHojas, u"El libro «%1» tiene más de %2 hojas, muchas más que un libro con una lista de estudiantes, y no se leyó; no se cambió nada.");
    // Explains three answers, because «No» moves on to the next sheet. The answers are quoted by
    // their button labels, so a change to kBotonSi, kBotonNo or kBotonCancelar must be made here
    // too.
    FILA(Textos, kLibroVariasHojas, u"El libro «%1» tiene %2 hojas con datos (%3): ¿llena los renglones vacíos con la hoja «%4»? «Sí» toma esa hoja, «No» pregunta por la siguiente y «Cancelar» no toma ninguna.");
    // The last sheet has no next one to ask about, so this variant explains only «Sí» and «No».
    // The marks keep the numbers they have in kLibroVariasHojas.
    FILA(Textos, kLibroUltimaHoja, u"El libro «%1» tiene %2 hojas con datos (%3): ¿llena los renglones vacíos con la hoja «%4», la última? «Sí» toma esa hoja y «No» no toma ninguna.");
    FILA(Textos, kNoSePudoGrabarAnteriorIntacto, u"No se pudo grabar el archivo «%1»: %2\nEl archivo anterior quedó como estaba.");
    // From here to kCaracterSinByte come causes of a failure, not whole messages. They start in
    // lower case and have no final stop, so they can follow the colon of a text like
    // kNoSePudoLeer: «No se pudo leer el archivo «x.zep»: es una carpeta, no un archivo».
    FILA(Textos, kEsCarpeta, u"es una carpeta, no un archivo");
    FILA(Textos, kNoEsArchivoComun, u"no es un archivo común (es una tubería, un dispositivo o un enlace roto)");
    FILA(Textos, kSinMemoria, u"no hay memoria suficiente");
    FILA(Textos, kNoSePudoCrearCarpeta, u"no se pudo crear la carpeta de datos del programa");
    FILA(Textos, kYaExiste, u"ya hay un archivo con ese nombre");
    // The waiting time is part of the wording, not a mark, so a different wait means a different
    // text here.
    FILA(Textos, kOcupado, u"otro programa está escribiendo las mismas planillas en esa carpeta desde hace más de un minuto");
    FILA(Textos, kTurnoTomado, u"el archivo «%1», con el que ecizep ordena los turnos, lo tiene tomado un programa de «%2»; espere a que termine y vuelva a intentar");
    FILA(Textos, kEsDeOtro, u"el archivo «%1» es de «%2»; pídale que lo borre o use otra carpeta");
    FILA(Textos, kTurnoNoEsArchivo, u"el archivo «%1», con el que ecizep ordena los turnos, no es un archivo común de un solo nombre; bórrelo o use otra carpeta");
    // The same cause as kEsCarpeta with the owner's name added, as kNoEsArchivoComunDe is to
    // kNoEsArchivoComun. The longer form can tell the user whom to ask.
    FILA(Textos, kEsCarpetaDe, u"es una carpeta de «%1», no un archivo; pídale que la quite o use otra carpeta");
    FILA(Textos, kNoEsArchivoComunDe, u"no es un archivo común (es una tubería, un dispositivo o un enlace roto) y es de «%1»; pídale que lo quite o use otra carpeta");
    FILA(Textos, kConOtroNombre, u"el archivo «%1», de «%2», tiene también otro nombre (un enlace duro), así que no se le agregan renglones; bórrelo o use otra carpeta");
    FILA(Textos, kTomadoPor, u"el archivo «%1» lo tiene tomado un programa de «%2»; espere a que termine y vuelva a intentar");
    FILA(Textos, kCarpetaAjena, u"la carpeta «%1» no es solo suya (es de «%2» o otros pueden escribir en ella)");
    FILA(Textos, kNoExiste, u"el archivo o la carpeta no existe");
    FILA(Textos, kRutaSinCarpeta, u"una parte de la ruta no es una carpeta");
    FILA(Textos, kSinPermiso, u"no tiene permiso para usarlo");
    FILA(Textos, kEnUso, u"otro programa lo tiene abierto; ciérrelo y vuelva a intentar");
    FILA(Textos, kDiscoLleno, u"el disco está lleno");
    FILA(Textos, kSoloLectura, u"el disco o la carpeta es de solo lectura");
    FILA(Textos, kNombreLargo, u"el nombre es demasiado largo");
    FILA(Textos, kDemasiadoGrande, u"el archivo supera el tamaño que el sistema permite");
    FILA(Textos, kErrorDeEntradaSalida, u"el disco no pudo leer o escribir los datos");
    FILA(Textos, kCuotaAgotada, u"se agotó el espacio que el disco le asigna");
    FILA(Textos, kEnlacesEnCirculo, u"la ruta tiene demasiados enlaces seguidos, o un enlace que vuelve sobre sí mismo");
    FILA(Textos, kDemasiadosAbiertos, u"el sistema no puede abrir más archivos en este momento");
    FILA(Textos, kOcupadoPorElSistema, u"el archivo o el disco está ocupado");
    FILA(Textos, kProgramaEnUso, u"es un programa que está en uso");
    FILA(Textos, kOtroDisco, u"el archivo y su destino están en discos distintos");
    FILA(Textos, kInterrumpido, u"la operación fue interrumpida");
    FILA(Textos, kNoDisponible, u"el archivo o el disco no está disponible ahora");
    FILA(Textos, kNoAdmitido, u"el disco no admite esta operación");
    FILA(Textos, kRedPerdida, u"el archivo en la red ya no está disponible");
    // Gives a number where the causes above give a description.
    FILA(Textos, kErrorDelSistema, u"el sistema informó el error número %1");
    FILA(Textos, kCaracterSinByte, u"el texto tiene un carácter que no se puede escribir en el archivo");
    // The record's tests build their expected reasons from this constant and those that follow, so
    // a new wording needs no change there, but a different number or order of marks does.
    FILA(Textos, kDanoTermina, u"termina antes de tiempo, en %1");
    FILA(Textos, kDanoCaracter, u"%1 contiene un byte sin carácter");
    FILA(Textos, kDanoIndiceNoNumero, u"el índice «%1» en %2 no es un número");
    // The index is shown as stored, from 0, while the record is counted from 1. An index of 60 in
    // the first student reads «el índice 60 en el registro de estudiante 1 no está entre 0 y 59».
    FILA(Textos, kDanoIndiceRango, u"el índice %1 en %2 no está entre 0 y %3");
    // Takes the index and then both places: index 3 found in the fourth and the last row gives «el
    // índice 3 aparece en el registro de preg/situac 4 y en el registro de preg/situac 15».
    FILA(Textos, kDanoIndiceRepetido, u"el índice %1 aparece en %2 y en %3");
    FILA(Textos, kDanoNumeroCorrector, u"el número de corrector «%1» no es 0 ni 1");
    // The 5 is fixed in the text, unlike the limit in kDanoLargo, which is a mark. A different
    // number of areas per row would need a new wording.
    FILA(Textos, kDanoAreas, u"las áreas en %1 tienen %2 caracteres en lugar de 5");
    FILA(Textos, kDanoFecha, u"la fecha «%1» no tiene la forma ##/##/####");
    // A question of three characters in the first row reads «la pregunta de preg/situac 1 tiene 3
    // caracteres y el campo admite 2».
    FILA(Textos, kDanoLargo, u"%1 tiene %2 caracteres y el campo admite %3");
    // The kEn texts carry their article and no capital, which suits both the middle of a sentence,
    // as in «termina antes de tiempo, en la versión», and the start of a reason placed after a
    // colon.
    FILA(Textos, kEnVersion, u"la versión");
    FILA(Textos, kEnClave, u"la clave del corrector");
    FILA(Textos, kEnIdECI, u"el id del ECI");
    FILA(Textos, kEnFecha, u"la fecha del ECI");
    FILA(Textos, kEnCorrector, u"el nombre del corrector");
    FILA(Textos, kEnIdCorrector, u"el id del corrector");
    FILA(Textos, kEnNumeroCorrector, u"el número de corrector");
    // Has a mark of its own, which must be filled before this text goes into another one. Left
    // open, its %1 would be the lowest mark in the joined text and would take the next value meant
    // for the outer sentence.
    FILA(Textos, kEnEstudiante, u"el registro de estudiante %1");
    FILA(Textos, kEnFila, u"el registro de preg/situac %1");
    FILA(Textos, kEnPreg, u"la pregunta de preg/situac %1");
    FILA(Textos, kEnCons, u"la situación de preg/situac %1");
    // This and kLaLista are subjects for the messages below that begin with %1. Both have a
    // capital and are singular, so «%1 tiene %2 líneas» is correct with either.
    FILA(Textos, kElTextoPegado, u"El texto pegado");
    FILA(Textos, kLaLista, u"La lista «%1»");
    FILA(Textos, kListaNoCabe, u"%1 tiene %2 líneas y desde el estudiante nro. %3 caben %4. No se pegó nada.");
    FILA(Textos, kListaSinLugar, u"%1 tiene %2 líneas y no queda ningún estudiante vacío: los %3 están escritos. No se pegó nada.");
    FILA(Textos, kLineaLarga, u"%1 tiene %2 líneas y la línea %3 tiene %4 caracteres; un estudiante admite como máximo %5. No se pegó nada.");
    // The number of students stands in brackets, so the sentence needs no separate singular. The
    // next two texts treat their counts in the same way.
    FILA(Textos, kPegadoReemplaza, u"%1 reemplazará estudiantes ya escritos (%2, desde el nro. %3). ¿Continúa?");
    FILA(Textos, kPegadoReemplazaEnBlanco, u"%1 reemplazará estudiantes ya escritos (%2, desde el nro. %3); se omitirán las líneas en blanco (%4). ¿Continúa?");
    FILA(Textos, kPegadoEnBlanco, u"Se pegaron los estudiantes desde el nro. %1; se omitieron las líneas en blanco (%2).");
    FILA(Textos, kPegadoDemasiadoGrande, u"El texto pegado tiene %1 caracteres, más de los %2 que puede tener una lista de estudiantes. No se pegó nada.");
    FILA(Textos, kPegadoLargo, u"El texto quedaría con %1 caracteres y un estudiante admite como máximo %2. No se pegó nada.");
    FILA(Textos, kPegadoSoloPrimeraLinea, u"En «%1» se pegó solo la primera línea, porque el campo tiene una sola; quedaron fuera las otras %2.");
    FILA(Textos, kPegadoSinControles, u"En «%1» se quitaron %2 caracteres de control, que no se ven ni se pueden guardar.");
    FILA(Textos, kPegadoNoCabe, u"El campo «%1» quedaría con %2 caracteres y admite como máximo %3. No se pegó nada.");
    // Refusals of a paste come in a visible and an invisible form, and a list also names the line
    // at fault. They end with «No se pegó nada», so they suit only a paste that is refused as a
    // whole.
    FILA(Textos, kListaNoGuardable, u"%1 tiene %2 líneas y la línea %3 tiene el carácter «%4», que no se puede guardar en el archivo. No se pegó nada.");
    FILA(Textos, kListaInvisibleNoGuardable, u"%1 tiene %2 líneas y la línea %3 tiene el carácter invisible %4 (%5), que no se puede guardar en el archivo. No se pegó nada.");
    FILA(Textos, kPegadoNoGuardable, u"%1 tiene el carácter «%2», que no se puede guardar en el archivo. No se pegó nada.");
    FILA(Textos, kPegadoInvisibleNoGuardable, u"%1 tiene el carácter invisible %2 (%3), que no se puede guardar en el archivo. No se pegó nada.");
    FILA(Textos, kPegadoClaveNoGuardable, u"%1 tiene un carácter que no se puede guardar en el archivo. No se pegó nada.");
    // For text typed into a field the character is already there, so these three ask the user to
    // change it before saving and do not say that nothing was pasted.
    FILA(Textos, kEscritoNoGuardable, u"El carácter «%1» no se puede guardar en el archivo: cámbielo antes de grabar.");
    FILA(Textos, kEscritoInvisibleNoGuardable, u"El carácter invisible %1 (%2) no se puede guardar en el archivo: cámbielo antes de grabar.");
    FILA(Textos, kEscritoClaveNoGuardable, u"La clave tiene un carácter que no se puede guardar en el archivo: cámbiela antes de grabar.");
    // The four recovery questions differ in whether the values belong to a file and whether
    // another file was asked for. The marks shift with that: the date is %1 where no file is named
    // and %2 where the values' file comes first, as in the next text.
    FILA(Textos, kRecuperarPregunta, u"Quedaron valores sin grabar, cambiados por última vez el %1 a las %2. ¿Los recupera?");
    FILA(Textos, kRecuperarPreguntaDeArchivo, u"Quedaron valores sin grabar de «%1», cambiados por última vez el %2 a las %3. ¿Los recupera?");
    // The file asked for is %3 here and %4 in the next text. Filling one with the arguments of the
    // other would show a date in place of a file name.
    FILA(Textos, kRecuperarPreguntaYPedido, u"Quedaron valores sin grabar, que no son de ningún archivo, cambiados por última vez el %1 a las %2. Se pidió abrir «%3». ¿Recupera los valores sin grabar en su lugar? Si responde No, se descartan; ningún archivo se reemplaza sin pasar por «graba».");
    FILA(Textos, kRecuperarPreguntaDeArchivoYPedido, u"Quedaron valores sin grabar de «%1», cambiados por última vez el %2 a las %3. Se pidió abrir «%4». ¿Recupera los valores sin grabar en su lugar? Si responde No, se descartan; ningún archivo se reemplaza sin pasar por «graba».");
    FILA(Textos, kCopiaDanada, u"La copia de los valores sin grabar está dañada y no se pudo usar; quedó apartada como «%1».");
    FILA(Textos, kCopiaAjena, u"La copia de valores sin grabar «%1» no es solo suya (es de «%2», o otros pueden modificarla); no se usó y quedó apartada como «%3».");
    FILA(Textos, kCopiaNoSeGraba, u"No se puede guardar la copia de los valores sin grabar en «%1»: %2. Puede seguir trabajando; grabe la configuración para no perderlos.");
    FILA(Textos, kCopiaSinCarpetaPersonal, u"No se guarda una copia de los valores sin grabar: el sistema no indica cuál es su carpeta personal (no hay HOME). Puede seguir trabajando; grabe la configuración para no perderlos.");
    // The adjustments below (kAjusteRecortado and the two after it) have no final stop, so they
    // can be set in place of %1 and the sentence still ends correctly.
    FILA(Textos, kCopiaAjustada, u"Algunos valores sin grabar no cabían como estaban en sus campos: %1. Revíselos antes de grabar.");
    FILA(Textos, kAjusteRecortado, u"%1 tenía %2 caracteres y quedó con los primeros %3");
    FILA(Textos, kAjusteBlancos, u"%1 tenía un salto de línea u otro carácter de control, que quedó como espacio");
    FILA(Textos, kAjusteFecha, u"%1 no tenía la forma ##/##/#### y quedó vacía");
    FILA(TextosVentana, kTituloMensaje, u"Atención!");
    FILA(TextosVentana, kPestanas, u"Pestañas");
    FILA(TextosVentana, kGraba, u"graba");
    FILA(TextosVentana, kRecupera, u"recupera");
    FILA(TextosVentana, kReset, u"reset");
    FILA(TextosVentana, kImprime, u"imprime");
    FILA(TextosVentana, kExportar, u"exportar");
    FILA(TextosVentana, kFinaliza, u"finaliza");
    FILA(TextosVentana, kAyudaGraba, u"Graba la configuración en un archivo (%1).");
    FILA(TextosVentana, kAyudaRecupera, u"Abre una configuración grabada (%1).");
    FILA(TextosVentana, kAyudaImprime, u"Escribe el resumen ECI.TXT en la carpeta actual y lo abre en el visor (%1).");
    FILA(TextosVentana, kAyudaExportar, u"Exporta las planillas de estudiantes y de correctores (%1).");
    FILA(TextosVentana, kVerClave, u"Mostrar la clave");
    FILA(TextosVentana, kVer, u"ver");
    FILA(TextosVentana, kNro, u"Nro.");
    FILA(TextosVentana, kNroN, u"Nro. %1");
    FILA(TextosVentana, kRotuloFila, u"preg/situac %1");
    FILA(TextosVentana, kSituac, u"Situac");
    FILA(TextosVentana, kPreg, u"Preg");
    FILA(TextosVentana, kAccesibleEstudiante, u"estudiante nro. %1");
    FILA(TextosVentana, kAccesiblePreg, u"pregunta de preg/situac %1");
    FILA(TextosVentana, kAccesibleCons, u"situación de preg/situac %1");
    // No space stands between the word and the mark, so area 3 of row 2 reads «área3 de
    // preg/situac 2». The comparison is exact, and adding a space in one place only fails.
    FILA(TextosVentana, kAccesibleArea, u"área%1 de preg/situac %2");
    FILA(TextosVentana, kAccesibleFecha, u"día/mes/año");
    FILA(TextosVentana, kAccesibleFechaVacia, u"fecha vacía; se escribe día/mes/año");
    FILA(TextosVentana, kAccesibleColumnaPreg, u"columna «Situac»");
    FILA(TextosVentana, kAccesibleColumnaCons, u"columna «Preg»");
    // %1 appears twice and a single arg() fills both, as QString replaces each occurrence of the
    // lowest mark. With A and 2 it starts «Área A (columna 2)» and ends «[A]».
    FILA(TextosVentana, kAyudaArea, u"Área %1 (columna %2): márquela si la pregunta o situación de esta fila evalúa esta área. La planilla de correctores y el resumen la muestran como [%1].");
    FILA(TextosVentana, kResetPregunta, u"Perderá todos los valores establecidos!");
    FILA(TextosVentana, kTituloConfiguracion, u"Configuración del ECI");
    // The part before the bar is the label and the part after it the pattern, so the extension is
    // written twice and both must agree. kFiltroPlanilla has the same form.
    FILA(TextosVentana, kFiltroConfiguracion, u"Config. del ECI (*.zep) | *.zep");
    FILA(TextosVentana, kTituloExportarEstudiantes, u"Exportar ESTUDIANTES a planilla");
    FILA(TextosVentana, kTituloExportarCorrectores, u"Exportar CORRECTORES a planilla");
    FILA(TextosVentana, kFiltroPlanilla, u"Config. del DAT (*.dat) | *.dat");
    FILA(TextosVentana, kReemplazarOtro, u"El archivo se grabará como «%1», que ya existe y será reemplazado. ¿Continúa?");
    FILA(TextosVentana, kPerderSinGrabar, u"Los valores no grabados se perderán si abre «%1». ¿Continúa?");
    FILA(TextosVentana, kNoSePudoAbrirVisor, u"El archivo «%1» está listo, pero no se pudo abrir el visor de texto.");
    FILA(TextosVentana, kSoltoVarios, u"Se soltaron %1 archivos juntos: suelte uno solo.");
    FILA(TextosVentana, kSoltoCarpeta, u"«%1» es una carpeta: suelte un solo archivo.");
    FILA(TextosVentana, kSoltoNoLocal, u"«%1» no es un archivo de este equipo: guárdelo primero en una carpeta y suelte ese archivo.");
    FILA(TextosVentana, kSoltoNoEsUtf8, u"El nombre del archivo soltado, «%1», tiene bytes que no son texto UTF-8, y ningún archivo se puede abrir con ese nombre: cámbiele el nombre.");
    FILA(TextosVentana, kSoltoParaMover, u"«%1» se ofreció solo para moverlo, y el programa nunca quita un archivo de su lugar: suéltelo como copia (en muchos escritorios, arrastrándolo con Ctrl).");
    FILA(TextosVentana, kEstudiantesExiste, u"Reg. de ESTUDIANTES existe. Reemplaza ?");
    FILA(TextosVentana, kEstudiantesReemplazado, u"El listado de ESTUDIANTES ha sido REEMPLAZADO");
    FILA(TextosVentana, kEstudiantesAgregado, u"El listado de ESTUDIANTES ha sido AGREGADO");
    FILA(TextosVentana, kCorrectoresExiste, u"Reg. de CORRECTORTES existe. Reemplaza ?");
    // Spells out what the answers to the two «Reemplaza ?» questions do. The two outcomes that
    // write something have their own notices, REEMPLAZADO and AGREGADO, while «Cancelar» leaves
    // the file alone.
    FILA(TextosVentana, kRespuestasPlanilla, u"«Sí» reemplaza el archivo, «No» agrega este listado al final y «Cancelar» lo deja como está.");
    FILA(TextosVentana, kCorrectoresReemplazado, u"El listado de CORRECTORES ha sido REEMPLAZADO");
    FILA(TextosVentana, kCorrectoresAgregado, u"El listado de CORRECTORES ha sido AGREGADO");
#ifdef Q_OS_WIN // what the user types in a console there
    // The leading spaces align this line under the first usage line and are compared like any
    // other character. The preprocessor keeps one of the two branches, so each name enters the
    // table once.
    FILA(TextosConsola, kLineaDeUso, u"            o:  ecizep-cli --%1 %2\n");
    FILA(TextosConsola, kPrefijo, u"ecizep-cli: ");
    // Two lines, each starting with the program's name, and the final line break belongs to the
    // text. Whatever prints it must not add another.
    FILA(TextosConsola, kErrorDeUso, u"ecizep-cli: %1\necizep-cli: Pruebe «ecizep-cli --help» para ver el uso.\n");
#else
    FILA(TextosConsola, kLineaDeUso, u"            o:  ecizep --%1 %2\n");
    FILA(TextosConsola, kPrefijo, u"ecizep: ");
    FILA(TextosConsola, kErrorDeUso, u"ecizep: %1\necizep: Pruebe «ecizep --help» para ver el uso.\n");
#endif
    FILA(TextosConsola, kOpcionDesconocida, u"opción desconocida «%1»");
    FILA(TextosConsola, kFaltaValor, u"falta el valor de «%1»");
    FILA(TextosConsola, kValorDeMas, u"«%1» no lleva valor");
    FILA(TextosConsola, kLineaMalFormada, u"la línea de comandos está mal formada");
    FILA(TextosConsola, kMismasSalidas, u"«%1» y «%2» escribirían los mismos archivos (%3); no se escribió nada.");
    FILA(TextosConsola, kEntreComillas, u"«%1»");
    // The spaces on both sides belong to the text, since they are what separates the two items it
    // joins.
    FILA(TextosConsola, kY, u" y ");
    FILA(TextosConsola, kO, u" o ");
    FILA(TextosConsola, kVersionDelPrograma, u"ecizep %1 (formato de archivo %2)\n");
    FILA(TextosConsola, kNoSeCombinan, u"%1 no se combinan");
    FILA(TextosConsola, kFaltaArchivo, u"falta el archivo .zep");
    // The dashes are in the wording, so the option's name goes in without them. kVaCon has no
    // dashes and needs them in the value; mixing the two up would print four dashes or none.
    FILA(TextosConsola, kUnSoloArchivoPara, u"--%1 toma un solo archivo, y se indicaron %2");
    FILA(TextosConsola, kNoEscribe, u"--%1 no escribe nada: no lleva --salida ni --reemplazar");
    FILA(TextosConsola, kNoLleva, u"--%1 no lleva %2");
    FILA(TextosConsola, kVaCon, u"%1 va con %2");
    FILA(TextosConsola, kUnSoloArchivo, u"se puede abrir un solo archivo, y se indicaron %1");
    FILA(TextosConsola, kVaSola, u"--%1 va sola, y se indicó también «%2»");
    FILA(TextosConsola, kArgumentoNoEsUtf8, u"el argumento «%1» tiene bytes que no son texto UTF-8, y ningún archivo se puede abrir con ese nombre: cambie el nombre del archivo o de su carpeta");
    FILA(TextosConsola, kRepetida, u"«%1» se indicó más de una vez");
#ifdef Q_OS_WIN // what the user types in a console there
    // Three reasons why the window cannot open. Each first line gives its own cause, and the
    // second, the same in all three, points to the work that can be done without a window.
    FILA(TextosConsola, kSinEscritorio, u"ecizep-cli: la ventana necesita un escritorio gráfico, y aquí no hay ninguno (ni DISPLAY ni WAYLAND_DISPLAY).\necizep-cli: Los listados y la revisión de archivos no necesitan ventana: vea «ecizep-cli --help».\n");
    FILA(TextosConsola, kVentanasNoIniciaron, u"ecizep-cli: la ventana no pudo abrirse: el sistema de ventanas del escritorio no se pudo iniciar.\necizep-cli: Los listados y la revisión de archivos no necesitan ventana: vea «ecizep-cli --help».\n");
    FILA(TextosConsola, kSinLaVentana, u"ecizep-cli: la ventana no pudo abrirse: el programa de la ventana, ecizep, no está en la carpeta de este.\necizep-cli: Los listados y la revisión de archivos no necesitan ventana: vea «ecizep-cli --help».\n");
#else
    FILA(TextosConsola, kSinEscritorio, u"ecizep: la ventana necesita un escritorio gráfico, y aquí no hay ninguno (ni DISPLAY ni WAYLAND_DISPLAY).\necizep: Los listados y la revisión de archivos no necesitan ventana: vea «ecizep --help».\n");
    FILA(TextosConsola, kVentanasNoIniciaron, u"ecizep: la ventana no pudo abrirse: el sistema de ventanas del escritorio no se pudo iniciar.\necizep: Los listados y la revisión de archivos no necesitan ventana: vea «ecizep --help».\n");
    FILA(TextosConsola, kSinLaVentana, u"ecizep: la ventana no pudo abrirse: el programa de la ventana, ecizep, no está en la carpeta de este.\necizep: Los listados y la revisión de archivos no necesitan ventana: vea «ecizep --help».\n");
#endif
    FILA(TextosConsola, kControlesEnConsola, u"En «%1», estos valores tienen caracteres de control (un tabulador, un salto de línea u otro): %2. Se toman como espacios, como los muestra la ventana; el archivo no se cambia.");
    FILA(TextosConsola, kCorrecto, u"correcto");
    // Quotes the option by name, as kNoEscribe does. Renaming --reemplazar means changing these
    // texts along with the help.
    FILA(TextosConsola, kPlanillaExiste, u"La planilla «%1» ya existe; nada se escribió (--reemplazar la reemplaza).");
    FILA(TextosConsola, kSobreArchivo, u"%1: %2");
    FILA(TextosEscritorio, kBotonAceptar, u"Aceptar");
    FILA(TextosEscritorio, kBotonCancelar, u"Cancelar");
    // The & is part of the constant: Qt takes the letter after it as the keyboard shortcut and
    // does not draw the &. Texts that quote the button to the user therefore say «Sí» and not
    // «&Sí».
    FILA(TextosEscritorio, kBotonSi, u"&Sí");
    FILA(TextosEscritorio, kBotonNo, u"&No");
    FILA(TextosEscritorio, kTipoCarpeta, u"Carpeta");
    FILA(TextosEscritorio, kTipoUnidad, u"Unidad");
    // Needs an extension for its mark; the next text is for a file without one, which would
    // otherwise leave a trailing space.
    FILA(TextosEscritorio, kTipoArchivo, u"Archivo %1");
    FILA(TextosEscritorio, kTipoArchivoSinExtension, u"Archivo");
    FILA(TextosEscritorio, kCarpetaNoExiste, u"La carpeta «%1» no existe. Elija una carpeta que exista.");
    // The digits are the same as in the version field of the record, 0608, and they are written
    // into the title by hand. A new format version has to be changed here as well.
    FILA(TextosVentana, kCaptionVentana, u"Configuración del ECI - v0608");
    FILA(TextosVentana, kTituloConAnuncio, u"%1 — %2");
    FILA(TextosVentana, kAnuncioGrabado, u"Se grabó «%1».");
    FILA(TextosVentana, kAnuncioGrabadoOrdenado, u"Se grabó «%1»; los estudiantes quedaron ordenados.");
    FILA(TextosVentana, kAnuncioPlanilla, u"Se exportó la planilla «%1».");
    FILA(TextosVentana, kAnuncioResumen, u"Se escribió «%1» y se abrió en el visor.");
    FILA(TextosVentana, kAnuncioResetDeshecho, u"Se deshizo el reset: volvieron los valores que había borrado.");
    FILA(TextosVentana, kAnuncioRecuperados, u"Se recuperaron los valores sin grabar; pestaña «%1».");
    FILA(TextosVentana, kCorrectorComo, u"corrector como");
    FILA(TextosVentana, kTabs[0], u"&ECI");
    FILA(TextosVentana, kTabs[1], u"C&orrector");
    FILA(TextosVentana, kTabs[2], u"E&studiantes");
    FILA(TextosVentana, kTabs[3], u"S&ituaciones");
    FILA(TextosVentana, kCorrectorNro[0], u"corrector 1");
    FILA(TextosVentana, kCorrectorNro[1], u"corrector 2");
    FILA(TextosConsola, kAyudaSalida, u"con %1: la carpeta donde se escribe (si no, la del archivo)");
    FILA(TextosConsola, kAyudaReemplazar, u"con %1: reemplaza los archivos que ya existan (si no, no escribe nada)");
    // The whole help, with the program's name as the user types it there.
#ifdef Q_OS_WIN
    const QString orden = u"ecizep-cli"_s;
    const QString sinVentana = u"Sin ventana (no hace falta pantalla):"_s;
#else
    const QString orden = u"ecizep"_s;
    // Two lines here and one on Windows. The line break is part of the heading and must fall where
    // the help breaks it.
    const QString sinVentana = u"Sin ventana (no hace falta pantalla; ecizep-cli, la línea de comandos sola,\nhace lo mismo sin cargar la ventana):"_s;
#endif
    filas.append({u"TextosConsola::kAyuda"_s, TextosConsola::kAyuda, QStringLiteral(uR"(Modo de empleo: ORDEN [ARCHIVO.zep]
%1
Editor de la configuración de un ECI: el examen y su fecha, el corrector,
hasta 60 estudiantes y 15 filas de preguntas y situaciones. Graba y recupera
archivos de configuración (.zep), exporta las planillas de estudiantes y de
correctores y prepara el resumen ECI.TXT para imprimir.

Con ARCHIVO, la ventana se abre con ese archivo recuperado, como lo haría
el botón «recupera» (si no hay un archivo con ese nombre, se le agrega «.zep»).

SIN_VENTANA
%2
Para muchos archivos, una sola llamada con todos es mucho más rápida que una
por archivo: ecizep-cli --planillas --reemplazar *.zep

Opciones:
  -h, --help        muestra esta ayuda y termina
  -v, --version     muestra la versión del programa y del formato de archivo

Salida: 0 si todo se hizo y es correcto; 1 si un archivo no pasó la revisión o
no se pudo leer, usar o escribir, o si la ventana no pudo abrirse; 2 si la
línea de comandos está mal.
)").replace(u"ORDEN"_s, orden).replace(u"SIN_VENTANA"_s, sinVentana)});
    // clang-format on
#undef FILA
    return filas;
}

} // namespace

void TstTextos::redaccion_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("redaccion");
    // The list returned by tabla() lives until the loop ends, so fila may refer into it. The row
    // is named after the constant, and a failure therefore says which text differs.
    for (const Fila& fila : tabla())
        QTest::newRow(qPrintable(fila.nombre)) << fila.texto << fila.redaccion;
}

void TstTextos::redaccion()
{
    QFETCH(QString, texto);
    QFETCH(QString, redaccion);
    // An exact comparison: accents, quotation marks, spaces, line breaks, & and % marks all count.
    QCOMPARE(texto, redaccion);
}

// Every text the program has is in the table above: one added to a table of
// texts fails here until its wording is stated.
void TstTextos::todosEnLaTabla()
{
    QSet<QString> listados;
    for (const Fila& fila : tabla())
        listados.insert(fila.nombre.section(u'[', 0, 0)); // an array by its name
    // The multiline option lets ^ match at the start of any line and not just of the file. The
    // namespace must start its line and have its brace on the same one to be found.
    static const QRegularExpression kEspacio(u"^namespace (\\w+) \\{"_s,
                                             QRegularExpression::MultilineOption);
    // Recognises texts by the form of their declaration. A constant declared with another type, or
    // without «inline const», is not seen by this test, so new texts must keep this form.
    static const QRegularExpression kTexto(u"inline const QString (k\\w+)"_s);
    QStringList faltan;
    int vistos = 0;
    // The headers are listed by hand, the same seven that are included at the top. A new header of
    // texts has to be added in both places.
    for (const char* tabla :
         {"model/TextosArchivos.h", "model/TextosCopia.h", "model/TextosPegado.h",
          "model/TextosRevision.h", "app/TextosConsola.h", "ui/editor/TextosVentana.h",
          "ui/desktop/TextosEscritorio.h"}) {
        // ECIZEP_FUENTES is a string literal supplied by the build, the folder of the sources.
        // They are read when the test runs, not when it is compiled.
        QFile archivo(QStringLiteral(ECIZEP_FUENTES) + u'/' + QLatin1StringView(tabla));
        // QSKIP leaves the whole function, so the first header that does not open ends the check
        // as skipped, without a verdict on the headers already read.
        if (!archivo.open(QIODevice::ReadOnly))
            QSKIP("the sources are not where they were built (a Windows build under Wine)");
        const QString fuente = QString::fromUtf8(archivo.readAll());
        // Only the first named namespace of a header is taken, and all its constants are looked up
        // under that one.
        const QString espacio = kEspacio.match(fuente).captured(1);
        // With no namespace found, the keys would start with "::" and each constant would be
        // reported as missing, which would hide the real cause.
        QVERIFY(!espacio.isEmpty());
        // The matches refer to the text of the header, which is held in a local variable for as
        // long as they are in use.
        for (const QRegularExpressionMatch& m : kTexto.globalMatch(fuente)) {
            ++vistos;
            if (!listados.contains(espacio + u"::"_s + m.captured(1)))
                faltan.append(espacio + u"::"_s + m.captured(1));
        }
    }
    // Guards the check itself: if the pattern stopped matching the declarations, nothing would be
    // missing and the test would pass without having compared anything.
    QVERIFY(vistos > 100);
    // The names are gathered across all the headers first, so one run lists all that need a row.
    QVERIFY2(faltan.isEmpty(),
             qPrintable(u"sin su redacción en la tabla: "_s + faltan.join(u", ")));
}

// The texts are plain strings, so even those of the window are tested without a display.
QTEST_GUILESS_MAIN(TstTextos)
#include "tst_textos.moc"
