#pragma once

#include <QString>

// The copy of the values left unsaved by an earlier run.
namespace Textos {

using namespace Qt::StringLiterals;

// The copy of the values left unsaved by an earlier run.
inline const QString kRecuperarPregunta =
    u"Quedaron valores sin grabar, cambiados por última vez el %1 a las %2. ¿Los recupera?"_s;
inline const QString kRecuperarPreguntaDeArchivo =
    u"Quedaron valores sin grabar de «%1», cambiados por última vez el %2 a las %3. ¿Los recupera?"_s;
inline const QString kRecuperarPreguntaYPedido =
    u"Quedaron valores sin grabar, que no son de ningún archivo, cambiados por última vez el %1 a las %2. Se pidió abrir «%3». ¿Recupera los valores sin grabar en su lugar? Si responde No, se descartan; ningún archivo se reemplaza sin pasar por «graba»."_s;
inline const QString kRecuperarPreguntaDeArchivoYPedido =
    u"Quedaron valores sin grabar de «%1», cambiados por última vez el %2 a las %3. Se pidió abrir «%4». ¿Recupera los valores sin grabar en su lugar? Si responde No, se descartan; ningún archivo se reemplaza sin pasar por «graba»."_s;
inline const QString kCopiaDanada =
    u"La copia de los valores sin grabar está dañada y no se pudo usar; quedó apartada como «%1»."_s;
inline const QString kCopiaAjena =
    u"La copia de valores sin grabar «%1» no es solo suya (es de «%2», o otros pueden modificarla); no se usó y quedó apartada como «%3»."_s;
inline const QString kCopiaNoSeGraba =
    u"No se puede guardar la copia de los valores sin grabar en «%1»: %2. Puede seguir trabajando; grabe la configuración para no perderlos."_s;
inline const QString kCopiaSinCarpetaPersonal =
    u"No se guarda una copia de los valores sin grabar: el sistema no indica cuál es su carpeta personal (no hay HOME). Puede seguir trabajando; grabe la configuración para no perderlos."_s;
// Values of a copy that its fields could not hold as they were (%1 the
// list of what changed, one of the reasons below each).
inline const QString kCopiaAjustada =
    u"Algunos valores sin grabar no cabían como estaban en sus campos: %1. Revíselos antes de grabar."_s;
inline const QString kAjusteRecortado = u"%1 tenía %2 caracteres y quedó con los primeros %3"_s;
inline const QString kAjusteBlancos =
    u"%1 tenía un salto de línea u otro carácter de control, que quedó como espacio"_s;
inline const QString kAjusteFecha = u"%1 no tenía la forma ##/##/#### y quedó vacía"_s;

} // namespace Textos
