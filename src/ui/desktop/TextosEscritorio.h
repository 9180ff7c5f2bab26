#pragma once

#include <QString>

// The texts of the desktop services themselves: the message boxes' buttons
// and the file chooser's own warning. Every other text comes from the caller.
namespace TextosEscritorio {

using namespace Qt::StringLiterals;

inline const QString kBotonAceptar = u"Aceptar"_s;
inline const QString kBotonCancelar = u"Cancelar"_s;
inline const QString kBotonSi = u"&Sí"_s;
inline const QString kBotonNo = u"&No"_s;

inline const QString kCarpetaNoExiste =
    u"La carpeta «%1» no existe. Elija una carpeta que exista."_s;

} // namespace TextosEscritorio
