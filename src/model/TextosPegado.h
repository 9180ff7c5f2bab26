#pragma once

#include <QString>

// A roster pasted into the student entries.
namespace Textos {

using namespace Qt::StringLiterals;

// Where a roster comes from, as the messages below begin: a paste (the
// keys, the menu, the middle button, dropped text), or a file dropped on the
// students' page (%1 its name).
inline const QString kElTextoPegado = u"El texto pegado"_s;
inline const QString kLaLista = u"La lista «%1»"_s;

// A roster that does not fit (%1 where it comes from).
inline const QString kListaNoCabe =
    u"%1 tiene %2 líneas y desde el estudiante nro. %3 caben %4. No se pegó nada."_s;
inline const QString kListaSinLugar =
    u"%1 tiene %2 líneas y no queda ningún estudiante vacío: los %3 están escritos. No se pegó nada."_s;
inline const QString kLineaLarga =
    u"%1 tiene %2 líneas y la línea %3 tiene %4 caracteres; un estudiante admite como máximo %5. No se pegó nada."_s;
inline const QString kListaNoGuardable =
    u"%1 tiene %2 líneas y la línea %3 tiene el carácter «%4», que no se puede guardar en el archivo. No se pegó nada."_s;
inline const QString kListaInvisibleNoGuardable =
    u"%1 tiene %2 líneas y la línea %3 tiene el carácter invisible %4 (%5), que no se puede guardar en el archivo. No se pegó nada."_s;
inline const QString kPegadoReemplaza =
    u"%1 reemplazará estudiantes ya escritos (%2, desde el nro. %3). ¿Continúa?"_s;
inline const QString kPegadoReemplazaEnBlanco =
    u"%1 reemplazará estudiantes ya escritos (%2, desde el nro. %3); se omitirán las líneas en blanco (%4). ¿Continúa?"_s;
inline const QString kPegadoEnBlanco =
    u"Se pegaron los estudiantes desde el nro. %1; se omitieron las líneas en blanco (%2)."_s;
inline const QString kPegadoDemasiadoGrande =
    u"El texto pegado tiene %1 caracteres, más de los %2 que puede tener una lista de estudiantes. No se pegó nada."_s;
inline const QString kPegadoLargo =
    u"El texto quedaría con %1 caracteres y un estudiante admite como máximo %2. No se pegó nada."_s;
inline const QString kPegadoNoCabe =
    u"El campo «%1» quedaría con %2 caracteres y admite como máximo %3. No se pegó nada."_s;
// Pasted or dropped into a one-line field, which keeps its first line
// (%2 other lines left out) and drops what it cannot show (%2 controls).
inline const QString kPegadoSoloPrimeraLinea =
    u"En «%1» se pegó solo la primera línea, porque el campo tiene una sola; quedaron fuera las otras %2."_s;
inline const QString kPegadoSinControles =
    u"En «%1» se quitaron %2 caracteres de control, que no se ven ni se pueden guardar."_s;
// Text pasted into one field, or typed, with a character the file cannot
// hold (%1 where it comes from); the password's is never quoted.
inline const QString kPegadoNoGuardable =
    u"%1 tiene el carácter «%2», que no se puede guardar en el archivo. No se pegó nada."_s;
inline const QString kPegadoInvisibleNoGuardable =
    u"%1 tiene el carácter invisible %2 (%3), que no se puede guardar en el archivo. No se pegó nada."_s;
inline const QString kPegadoClaveNoGuardable =
    u"%1 tiene un carácter que no se puede guardar en el archivo. No se pegó nada."_s;
inline const QString kEscritoNoGuardable =
    u"El carácter «%1» no se puede guardar en el archivo: cámbielo antes de grabar."_s;
inline const QString kEscritoInvisibleNoGuardable =
    u"El carácter invisible %1 (%2) no se puede guardar en el archivo: cámbielo antes de grabar."_s;
inline const QString kEscritoClaveNoGuardable =
    u"La clave tiene un carácter que no se puede guardar en el archivo: cámbiela antes de grabar."_s;

} // namespace Textos
