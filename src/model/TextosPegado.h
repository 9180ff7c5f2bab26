#pragma once

#include <QString>

// A roster pasted into the student entries.
namespace Textos {

using namespace Qt::StringLiterals;

// A roster pasted into the student entries that does not fit.
inline const QString kListaNoCabe =
    u"El texto pegado tiene %1 líneas y desde el estudiante nro. %2 caben %3. No se pegó nada."_s;
inline const QString kLineaLarga =
    u"El texto pegado tiene %1 líneas y la línea %2 tiene %3 caracteres; un estudiante admite como máximo %4. No se pegó nada."_s;
inline const QString kPegadoReemplaza =
    u"El texto pegado reemplazará estudiantes ya escritos (%1, desde el nro. %2). ¿Continúa?"_s;
inline const QString kPegadoReemplazaEnBlanco =
    u"El texto pegado reemplazará estudiantes ya escritos (%1, desde el nro. %2); se omitirán las líneas en blanco (%3). ¿Continúa?"_s;
inline const QString kPegadoEnBlanco =
    u"Se pegaron los estudiantes desde el nro. %1; se omitieron las líneas en blanco (%2)."_s;
inline const QString kPegadoLargo =
    u"El texto quedaría con %1 caracteres y un estudiante admite como máximo %2. No se pegó nada."_s;

} // namespace Textos
