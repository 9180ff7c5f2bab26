#pragma once

#include <QString>

// Every text the command line writes: its help, its errors of use and what
// it says of each file. What it tells of a file that cannot be used or
// written comes from the core, as the window shows it.
namespace TextosConsola {

using namespace Qt::StringLiterals;

// What the user types to run the command line. On Windows that is the
// console program ecizep-cli.exe: ecizep.exe is a window program, and a
// console neither waits for it nor shows what it writes.
#ifdef Q_OS_WIN
#define ECIZEP_ORDEN "ecizep-cli"
#else
#define ECIZEP_ORDEN "ecizep"
#endif
// Where ecizep is both, the help names the program that is the command line
// alone, which ecizep itself runs for these commands.
#ifdef Q_OS_WIN
#define ECIZEP_SIN_VENTANA "Sin ventana (no hace falta pantalla):"
#else
#define ECIZEP_SIN_VENTANA                                                                         \
    "Sin ventana (no hace falta pantalla; ecizep-cli, la línea de comandos sola,\n"               \
    "hace lo mismo sin cargar la ventana):"
#endif

// The help: %1 the usage lines of the commands, %2 their lines of
// explanation and those of the options they share (all made from the
// command table, Consola::comandos()).
inline const QString kAyuda = uR"(Modo de empleo: )" ECIZEP_ORDEN R"( [ARCHIVO.zep]
%1
Editor de la configuración de un ECI: el examen y su fecha, el corrector,
hasta 60 estudiantes y 15 filas de preguntas y situaciones. Graba y recupera
archivos de configuración (.zep), exporta las planillas de estudiantes y de
correctores y prepara el resumen ECI.TXT para imprimir.

Con ARCHIVO, la ventana se abre con ese archivo recuperado, como lo haría
el botón «recupera» (si no hay un archivo con ese nombre, se le agrega «.zep»).

)" ECIZEP_SIN_VENTANA R"(
%2
Para muchos archivos, una sola llamada con todos es mucho más rápida que una
por archivo: ecizep-cli --planillas --reemplazar *.zep

Opciones:
  -h, --help        muestra esta ayuda y termina
  -v, --version     muestra la versión del programa y del formato de archivo

Salida: 0 si todo se hizo y es correcto; 1 si un archivo no pasó la revisión o
no se pudo leer, usar o escribir, o si la ventana no pudo abrirse; 2 si la
línea de comandos está mal.
)"_s;
// The options the commands share, each with the commands that take it (%1,
// from the table: "--resumen o --planillas").
inline const QString kAyudaSalida =
    u"con %1: la carpeta donde se escribe (si no, la del archivo)"_s;
inline const QString kAyudaReemplazar =
    u"con %1: reemplaza los archivos que ya existan (si no, no escribe nada)"_s;
inline const QString kLineaDeUso = u"            o:  " ECIZEP_ORDEN " --%1 %2\n"_s;
// Where a command's explanation starts in its line, and the help's width.
constexpr qsizetype kColumnaDeAyuda = 20;
constexpr qsizetype kAnchoDeAyuda = 78;

// Every line the program writes of a file or of an error starts so.
inline const QString kPrefijo = u"" ECIZEP_ORDEN ": "_s;
inline const QString kErrorDeUso = u"" ECIZEP_ORDEN ": %1\n" ECIZEP_ORDEN ": Pruebe «" ECIZEP_ORDEN
                                   " --help» para ver el uso.\n"_s;
inline const QString kOpcionDesconocida = u"opción desconocida «%1»"_s;
inline const QString kFaltaValor = u"falta el valor de «%1»"_s;
inline const QString kValorDeMas = u"«%1» no lleva valor"_s;
inline const QString kLineaMalFormada = u"la línea de comandos está mal formada"_s;
inline const QString kMismasSalidas =
    u"«%1» y «%2» escribirían los mismos archivos (%3); no se escribió nada."_s;
inline const QString kEntreComillas = u"«%1»"_s;
inline const QString kY = u" y "_s;
inline const QString kO = u" o "_s;
inline const QString kVersionDelPrograma = u"ecizep %1 (formato de archivo %2)\n"_s;
// %1 every command, from the table ("--resumen, --planillas y --revisar").
inline const QString kNoSeCombinan = u"%1 no se combinan"_s;
inline const QString kFaltaArchivo = u"falta el archivo .zep"_s;
inline const QString kUnSoloArchivoPara = u"--%1 toma un solo archivo, y se indicaron %2"_s;
inline const QString kNoEscribe = u"--%1 no escribe nada: no lleva --salida ni --reemplazar"_s;
inline const QString kNoLleva = u"--%1 no lleva %2"_s;
// An option given without a command that takes it: %1 the option, %2 the
// commands that take it, from the table ("--resumen o --planillas").
inline const QString kVaCon = u"%1 va con %2"_s;
inline const QString kUnSoloArchivo = u"se puede abrir un solo archivo, y se indicaron %1"_s;
inline const QString kVaSola = u"--%1 va sola, y se indicó también «%2»"_s;
// An argument whose bytes are not UTF-8 (%1 with those bytes as \xNN).
inline const QString kArgumentoNoEsUtf8 =
    u"el argumento «%1» tiene bytes que no son texto UTF-8, y ningún archivo se puede abrir con ese nombre: cambie el nombre del archivo o de su carpeta"_s;
inline const QString kRepetida = u"«%1» se indicó más de una vez"_s;

inline const QString kSinEscritorio =
    u"" ECIZEP_ORDEN ": la ventana necesita un escritorio gráfico, y aquí no hay ninguno (ni "
    "DISPLAY ni WAYLAND_DISPLAY).\n" ECIZEP_ORDEN
    ": Los listados y la revisión de archivos no necesitan ventana: vea «" ECIZEP_ORDEN
    " --help».\n"_s;

inline const QString kVentanasNoIniciaron =
    u"" ECIZEP_ORDEN ": la ventana no pudo abrirse: el sistema de ventanas del escritorio no se "
    "pudo iniciar.\n" ECIZEP_ORDEN
    ": Los listados y la revisión de archivos no necesitan ventana: vea «" ECIZEP_ORDEN
    " --help».\n"_s;

// ecizep-cli asked for the window, which on Linux is the program ecizep
// beside it, and that program is not there (on Windows ecizep-cli is the
// window too, and never says it).
inline const QString kSinLaVentana =
    u"" ECIZEP_ORDEN ": la ventana no pudo abrirse: el programa de la ventana, ecizep, no está en "
    "la carpeta de este.\n" ECIZEP_ORDEN
    ": Los listados y la revisión de archivos no necesitan ventana: vea «" ECIZEP_ORDEN
    " --help».\n"_s;

// A file whose values held control characters (a tab, a line end), which the
// window shows and the listings write as blanks.
inline const QString kControlesEnConsola =
    u"En «%1», estos valores tienen caracteres de control (un tabulador, un salto de línea u otro): %2. Se toman como espacios, como los muestra la ventana; el archivo no se cambia."_s;

// What --revisar says of a file that passes every check.
inline const QString kCorrecto = u"correcto"_s;
inline const QString kPlanillaExiste =
    u"La planilla «%1» ya existe; nada se escribió (--reemplazar la reemplaza)."_s;
// A message that does not name its file is told after the file's name.
inline const QString kSobreArchivo = u"%1: %2"_s;

#undef ECIZEP_ORDEN
#undef ECIZEP_SIN_VENTANA

} // namespace TextosConsola
