#pragma once

#include "model/Version.h"

#include <QString>

// Every text the window and its commands show. Several keep their historical
// wording (typos included) because users and printed forms know them so.
namespace TextosVentana {

using namespace Qt::StringLiterals;

inline const QString kTituloMensaje = u"Atención!"_s;
// The window's caption: the program's name and the file format it writes.
inline const QString kCaptionVentana =
    u"Configuración del ECI - v"_s + QString::fromLatin1(kVersionFormato);
inline const QString kPestanas = u"Pestañas"_s;
inline const QString kTabs[4] = {u"&ECI"_s, u"C&orrector"_s, u"E&studiantes"_s, u"S&ituaciones"_s};
inline const QString kGraba = u"graba"_s;
inline const QString kRecupera = u"recupera"_s;
inline const QString kReset = u"reset"_s;
inline const QString kImprime = u"imprime"_s;
inline const QString kExportar = u"exportar"_s;
inline const QString kFinaliza = u"finaliza"_s;
// What a command button does and its key, as its tooltip and for a screen
// reader: %1 is the key («Ctrl+S»).
inline const QString kAyudaGraba = u"Graba la configuración en un archivo (%1)."_s;
inline const QString kAyudaRecupera = u"Abre una configuración grabada (%1)."_s;
inline const QString kAyudaImprime =
    u"Escribe el resumen ECI.TXT en la carpeta actual y lo abre en el visor (%1)."_s;
inline const QString kAyudaExportar =
    u"Exporta las planillas de estudiantes y de correctores (%1)."_s;
inline const QString kVerClave = u"Mostrar la clave"_s;
inline const QString kVer = u"ver"_s;
inline const QString kCorrectorNro[2] = {u"corrector 1"_s, u"corrector 2"_s};
inline const QString kNro = u"Nro."_s;
inline const QString kNroN = u"Nro. %1"_s;
inline const QString kRotuloFila = u"preg/situac %1"_s;
inline const QString kSituac = u"Situac"_s;
inline const QString kPreg = u"Preg"_s;
inline const QString kAccesibleEstudiante = u"estudiante nro. %1"_s;
inline const QString kAccesiblePreg = u"pregunta de preg/situac %1"_s;
inline const QString kAccesibleCons = u"situación de preg/situac %1"_s;
inline const QString kAccesibleArea = u"área%1 de preg/situac %2"_s;
inline const QString kAccesibleFecha = u"día/mes/año"_s;
inline const QString kAccesibleFechaVacia = u"fecha vacía; se escribe día/mes/año"_s;
inline const QString kAccesibleColumnaPreg = u"columna «Situac»"_s;
inline const QString kAccesibleColumnaCons = u"columna «Preg»"_s;
// What an area flag means, as its tooltip and for a screen reader: %1 is the
// area's label, %2 the letters over its column.
inline const QString kAyudaArea =
    u"Área %1 (columna %2): márquela si la pregunta o situación de esta fila evalúa esta área. La planilla de correctores y el resumen la muestran como [%1]."_s;
inline const QString kResetPregunta = u"Perderá todos los valores establecidos!"_s;
inline const QString kTituloConfiguracion = u"Configuración del ECI"_s;
inline const QString kFiltroConfiguracion = u"Config. del ECI (*.zep) | *.zep"_s;
inline const QString kTituloExportarEstudiantes = u"Exportar ESTUDIANTES a planilla"_s;
inline const QString kTituloExportarCorrectores = u"Exportar CORRECTORES a planilla"_s;
inline const QString kFiltroPlanilla = u"Config. del DAT (*.dat) | *.dat"_s;
inline const QString kReemplazarOtro =
    u"El archivo se grabará como «%1», que ya existe y será reemplazado. ¿Continúa?"_s;
inline const QString kPerderSinGrabar =
    u"Los valores no grabados se perderán si abre «%1». ¿Continúa?"_s;
inline const QString kNoSePudoAbrirVisor =
    u"El archivo «%1» está listo, pero no se pudo abrir el visor de texto."_s;
inline const QString kEstudiantesExiste = u"Reg. de ESTUDIANTES existe. Reemplaza ?"_s;
inline const QString kEstudiantesReemplazado = u"El listado de ESTUDIANTES ha sido REEMPLAZADO"_s;
inline const QString kEstudiantesAgregado = u"El listado de ESTUDIANTES ha sido AGREGADO"_s;
inline const QString kCorrectoresExiste = u"Reg. de CORRECTORTES existe. Reemplaza ?"_s;
inline const QString kCorrectoresReemplazado = u"El listado de CORRECTORES ha sido REEMPLAZADO"_s;
inline const QString kCorrectoresAgregado = u"El listado de CORRECTORES ha sido AGREGADO"_s;
// Under either question of a sheet that is there: what each answer does.
inline const QString kRespuestasPlanilla =
    u"«Sí» reemplaza el archivo, «No» agrega este listado al final y «Cancelar» lo deja como está."_s;

// What a screen reader says once a command has written, without a box to
// close: %1 is the file's name.
inline const QString kAnuncioGrabado = u"Se grabó «%1»."_s;
inline const QString kAnuncioGrabadoOrdenado =
    u"Se grabó «%1»; los estudiantes quedaron ordenados."_s;
inline const QString kAnuncioPlanilla = u"Se exportó la planilla «%1»."_s;
inline const QString kAnuncioResumen = u"Se escribió «%1» y se abrió en el visor."_s;
// The window's title for a moment after an outcome: %1 is the outcome (one
// of the above), %2 the title.
inline const QString kTituloConAnuncio = u"%1 — %2"_s;
// The values a reset cleared are back.
inline const QString kAnuncioResetDeshecho =
    u"Se deshizo el reset: volvieron los valores que había borrado."_s;
// Values left unsaved are back, and the tab they were on is in front.
inline const QString kAnuncioRecuperados =
    u"Se recuperaron los valores sin grabar; pestaña «%1»."_s;
// The group of the corrector's two slots.
// A drop that brings no single file of this computer to copy; the first
// three go on with what is dropped where (Textos::kQueSeSuelta).
inline const QString kSoltoVarios = u"Se soltaron %1 archivos juntos: suelte uno solo."_s;
inline const QString kSoltoCarpeta = u"«%1» es una carpeta: suelte un solo archivo."_s;
inline const QString kSoltoNoLocal =
    u"«%1» no es un archivo de este equipo: guárdelo primero en una carpeta y suelte ese archivo."_s;
inline const QString kSoltoNoEsUtf8 =
    u"El nombre del archivo soltado, «%1», tiene bytes que no son texto UTF-8, y ningún archivo se puede abrir con ese nombre: cámbiele el nombre."_s;
inline const QString kSoltoParaMover =
    u"«%1» se ofreció solo para moverlo, y el programa nunca quita un archivo de su lugar: suéltelo como copia (en muchos escritorios, arrastrándolo con Ctrl)."_s;
inline const QString kCorrectorComo = u"corrector como"_s;

} // namespace TextosVentana
