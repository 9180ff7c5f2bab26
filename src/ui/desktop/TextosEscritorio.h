#pragma once

#include <QString>

// The texts of the desktop services themselves: the message boxes' buttons,
// the file chooser's type column and its own warning. Every other text comes from the caller.
namespace TextosEscritorio {

using namespace Qt::StringLiterals;

inline const QString kBotonAceptar = u"Aceptar"_s;
inline const QString kBotonCancelar = u"Cancelar"_s;
inline const QString kBotonSi = u"&Sí"_s;
inline const QString kBotonNo = u"&No"_s;

// The file chooser's type column, which Qt's Spanish translation leaves in
// English: a folder, a drive, a file by its extension or without one.
inline const QString kTipoCarpeta = u"Carpeta"_s;
inline const QString kTipoUnidad = u"Unidad"_s;
inline const QString kTipoArchivo = u"Archivo %1"_s;
inline const QString kTipoArchivoSinExtension = u"Archivo"_s;

inline const QString kCarpetaNoExiste =
    u"La carpeta «%1» no existe. Elija una carpeta que exista."_s;

} // namespace TextosEscritorio
