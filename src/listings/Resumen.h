#pragma once

#include "model/DatosECI.h"

#include <QString>

// The printable summary ("ECI.TXT", operaciones/Salidas.h): always 85 lines separated by CR LF,
// with no line end after the last; every student place and every row is listed,
// "--" standing for an empty place or an unticked row. Never the password.
namespace Resumen {
inline const QString kSeparador = QStringLiteral("\r\n");
} // namespace Resumen

QString ArmarResumen(const DatosECI& datos);
