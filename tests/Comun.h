#pragma once

// What several test programs share: a change to a configuration for table
// rows, the window's control names, and the message box styles by meaning.

#include "model/DatosECI.h"

#include <QMetaType>
#include <QString>

#include <functional>

using Cambio = std::function<void(DatosECI&)>;
Q_DECLARE_METATYPE(Cambio)

// The object name of element `indice` of a control array ("txtPreg_4").
inline QString nombre(const char* control, int indice)
{
    return QString::fromLatin1(control) + u'_' + QString::number(indice);
}

// Message box styles (buttons + icon + default button) as the commands use them.
namespace Estilo {
constexpr int kInforme = 0;             // OK, no icon: a sheet was replaced or appended
constexpr int kError = 16;              // OK, critical icon: a file could not be used
constexpr int kAviso = 48;              // OK, exclamation: a failed check
constexpr int kConfirmarReset = 49;     // OK and Cancel, exclamation, OK the default
constexpr int kSiNo = 36;               // Yes and No, question icon
constexpr int kSiNoSinEscape = 4132;    // the same, Escape deciding nothing: values offered back
constexpr int kSiNoNoDefecto = 292;     // Yes and No, question icon, No the default
constexpr int kInformacion = 64;        // OK, information icon
constexpr int kReemplazarAgregar = 547; // Yes, No and Cancel, question, Cancel the default
} // namespace Estilo
