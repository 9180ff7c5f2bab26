#pragma once

#include "Version.h"

#include <QString>

// Every text the user reads, in one place. Several keep their historical
// wording (typos included) because users and printed forms know them so.
namespace Textos {

using namespace Qt::StringLiterals;

inline const QString kVersion = QString::fromLatin1(kVersionFormato);

inline const QString kTituloMensaje = u"Atención!"_s;
inline const QString kCaptionVentana = u"Configuración del ECI - v"_s;

// The checks, in their order.
inline const QString kIdECIInvalido = u"Id del ECI, inválido!"_s;
inline const QString kFechaInvalida = u"Fecha del ECI, inválida!"_s;
inline const QString kCorrectorInvalido = u"Nombre del corrector, inválido!"_s;
inline const QString kIdCorrectorInvalido = u"Id del corrector, inválido!"_s;
inline const QString kClaveInvalida = u"Clave del corrector, inválida!"_s;
inline const QString kSinEstudiantes = u"No se han consignado estudiantes!"_s;
inline const QString kPrefijoFila = u"preg/situac "_s;
inline const QString kFaltaPregunta = u": falta pregunta."_s;
inline const QString kFaltaSituacion = u": falta situación."_s;

// Values that cannot be written: a value longer than the configuration file's
// 255-byte fields, or a character the 8-bit code page has no byte for.
inline const QString kNombreIdECI = u"Id del ECI"_s;
inline const QString kNombreFecha = u"Fecha del ECI"_s;
inline const QString kNombreCorrector = u"Nombre del corrector"_s;
inline const QString kNombreIdCorrector = u"Id del corrector"_s;
inline const QString kNombreClave = u"Clave del corrector"_s;
inline const QString kNombreEstudiante = u"Estudiante nro. %1"_s;
inline const QString kNombrePreg = u"preg/situac %1, pregunta"_s;
inline const QString kNombreCons = u"preg/situac %1, situación"_s;
inline const QString kDemasiadoLargo =
    u"%1: tiene %2 caracteres y el archivo de configuración admite como máximo %3."_s;
inline const QString kCaracterNoGuardable =
    u"%1: el carácter «%2» no se puede guardar en el archivo."_s;
inline const QString kCaracterDeControl =
    u"%1: contiene un salto de línea u otro carácter de control, que no se puede guardar."_s;
inline const QString kMarcaDeVacia =
    u"%1: el texto «ÿ» solo no se puede guardar, porque el archivo lo usa para marcar una entrada vacía."_s;
inline const QString kClaveNoGuardable =
    u"%1: contiene un carácter que no se puede guardar en el archivo."_s;
inline const QString kCaracterNoListable =
    u"%1: el carácter «%2» no se puede escribir en el listado."_s;

// Why a configuration file cannot be read: the reason completes a sentence
// of the load command ("... está dañado: <motivo>.").
inline const QString kDanoTermina = u"termina antes de tiempo, en %1"_s;
inline const QString kDanoCaracter = u"%1 contiene un byte sin carácter"_s;
inline const QString kDanoControl = u"%1 contiene un salto de línea u otro carácter de control"_s;
inline const QString kDanoIndiceNoNumero = u"el índice «%1» en %2 no es un número"_s;
inline const QString kDanoIndiceRango = u"el índice %1 en %2 no está entre 0 y %3"_s;
inline const QString kDanoAreas = u"las áreas en %1 tienen %2 caracteres en lugar de 5"_s;
inline const QString kDanoFecha = u"la fecha «%1» no tiene la forma ##/##/####"_s;
inline const QString kDanoLargo = u"%1 tiene %2 caracteres y el campo admite %3"_s;

inline const QString kEnVersion = u"la versión"_s;
inline const QString kEnClave = u"la clave del corrector"_s;
inline const QString kEnIdECI = u"el id del ECI"_s;
inline const QString kEnFecha = u"la fecha del ECI"_s;
inline const QString kEnCorrector = u"el nombre del corrector"_s;
inline const QString kEnIdCorrector = u"el id del corrector"_s;
inline const QString kEnNumeroCorrector = u"el número de corrector"_s;
inline const QString kEnEstudiante = u"el registro de estudiante %1"_s;
inline const QString kEnFila = u"el registro de preg/situac %1"_s;
inline const QString kEnPreg = u"la pregunta de preg/situac %1"_s;
inline const QString kEnCons = u"la situación de preg/situac %1"_s;

// The window.
inline const QString kTabs[4] = {u"&ECI"_s, u"C&orrector"_s, u"E&studiantes"_s, u"S&ituaciones"_s};
inline const QString kGraba = u"graba"_s;
inline const QString kRecupera = u"recupera"_s;
inline const QString kReset = u"reset"_s;
inline const QString kImprime = u"imprime"_s;
inline const QString kExportar = u"exportar"_s;
inline const QString kFinaliza = u"finaliza"_s;
inline const QString kLabelIdECI = u"id del ECI"_s;
inline const QString kLabelFecha = u"fecha ECI"_s;
inline const QString kLabelCorrector = u"corrector"_s;
inline const QString kLabelIdCorrector = u"id corrector"_s;
inline const QString kLabelClave = u"pwd corrector"_s;
inline const QString kVerClave = u"Mostrar la clave"_s;
inline const QString kVer = u"ver"_s;
inline const QString kCorrectorNro[2] = {u"corrector 1"_s, u"corrector 2"_s};
inline const QString kNro = u"Nro."_s;
inline const QString kNroN = u"Nro. "_s;
inline const QString kSituac = u"Situac"_s;
inline const QString kPreg = u"Preg"_s;
inline const QString kAccesibleEstudiante = u"estudiante nro. %1"_s;
inline const QString kAccesiblePreg = u"pregunta de preg/situac %1"_s;
inline const QString kAccesibleCons = u"situación de preg/situac %1"_s;
inline const QString kAccesibleArea = u"área%1 de preg/situac %2"_s;
inline const QString kResetPregunta = u"Perderá todos los valores establecidos!"_s;

// The commands.
inline const QString kTituloConfiguracion = u"Configuración del ECI"_s;
inline const QString kFiltroConfiguracion = u"Config. del ECI (*.zep) | *.zep"_s;
inline const QString kExtensionConfiguracion = u".ZEP"_s;
inline const QString kTituloExportarEstudiantes = u"Exportar ESTUDIANTES a planilla"_s;
inline const QString kTituloExportarCorrectores = u"Exportar CORRECTORES a planilla"_s;
inline const QString kFiltroPlanilla = u"Config. del DAT (*.dat) | *.dat"_s;
inline const QString kExtensionPlanilla = u".DAT"_s;

inline const QString kVersionIncompatible = u"Versión no-compatible. Imposible utlizar."_s;
inline const QString kArchivoDanado = u"El archivo «%1» está dañado: %2. Imposible utilizar."_s;
inline const QString kNoSePudoLeer = u"No se pudo leer el archivo «%1»: %2"_s;
inline const QString kNoSePudoGrabar = u"No se pudo grabar el archivo «%1»: %2"_s;
inline const QString kEsCarpeta = u"es una carpeta, no un archivo"_s;
inline const QString kNoEsArchivoComun =
    u"no es un archivo común (es una tubería, un dispositivo o un enlace roto)"_s;
inline const QString kSinMemoria = u"no hay memoria suficiente"_s;
inline const QString kAnteriorIntacto = u"\nEl archivo anterior quedó como estaba."_s;
inline const QString kCarpetaNoExiste = u"La carpeta «%1» no existe. Elija una carpeta que exista."_s;
inline const QString kReemplazarOtro =
    u"El archivo se grabará como «%1», que ya existe y será reemplazado. ¿Continúa?"_s;
inline const QString kNoSePudoAbrirVisor =
    u"El archivo «%1» está listo, pero no se pudo abrir el visor de texto."_s;

inline const QString kEstudiantesExiste = u"Reg. de ESTUDIANTES existe. Reemplaza ?"_s;
inline const QString kEstudiantesReemplazado = u"El listado de ESTUDIANTES ha sido REEMPLAZADO"_s;
inline const QString kEstudiantesAgregado = u"El listado de ESTUDIANTES ha sido AGREGADO"_s;
inline const QString kCorrectoresExiste = u"Reg. de CORRECTORTES existe. Reemplaza ?"_s;
inline const QString kCorrectoresReemplazado = u"El listado de CORRECTORES ha sido REEMPLAZADO"_s;
inline const QString kCorrectoresAgregado = u"El listado de CORRECTORES ha sido AGREGADO"_s;

} // namespace Textos
