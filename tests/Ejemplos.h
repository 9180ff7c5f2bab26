#pragma once

// The configurations the documented examples are made of, shared by the tests.

#include "model/DatosECI.h"

#include <QByteArray>

using namespace Qt::StringLiterals;

// The configuration file example: 406 bytes.
inline DatosECI ejemploRegistro()
{
    DatosECI d;
    d.IdECI = u"E1"_s;
    d.FechaECI = u"12/05/2006"_s;
    d.Corrector = u"Ana"_s;
    d.IdCorrector = u"7"_s;
    d.PwdCorrector = u"clav"_s;
    d.CorrNo = 1;
    d.Estudiantes[0] = u"Lopez"_s;
    d.Estudiantes[1] = u"Perez"_s;
    d.Situaciones.fill(false);
    d.Situaciones[0] = true;
    d.Preg[0] = u"3"_s;
    d.Cons[0] = u"12"_s;
    d.EIBAC[0] = true; // C
    d.EIBAC[3] = true; // I
    return d;
}

// The listings example: sheets of 205 and 297 bytes, summary of 2021.
inline DatosECI ejemploListados()
{
    DatosECI d;
    d.IdECI = u"T-07"_s;
    d.FechaECI = u"05/03/2007"_s;
    d.Corrector = u"Docente A"_s;
    d.IdCorrector = u"D15"_s;
    d.PwdCorrector = u"secreta"_s;
    d.CorrNo = 0;
    d.Estudiantes[0] = u"Alumno Uno"_s;
    d.Estudiantes[2] = u"Alumno Tres"_s;
    d.Situaciones.fill(false);
    d.Situaciones[0] = true;
    d.Preg[0] = u"12"_s;
    d.Cons[0] = u"3"_s;
    d.EIBAC[0] = true; // C
    d.EIBAC[4] = true; // E
    d.Situaciones[2] = true;
    d.Preg[2] = u"7"_s;
    d.Cons[2] = u"10"_s;
    return d;
}

// Every value at its limit: the largest record a configuration that passes
// the checks can make.
inline DatosECI datosAlLimite()
{
    DatosECI d;
    d.IdECI = QString(64, u'I');
    d.FechaECI = u"31/12/9999"_s;
    d.Corrector = QString(64, u'ñ');
    d.IdCorrector = QString(64, u'9');
    d.PwdCorrector = QString(64, u'*');
    d.CorrNo = 1;
    for (int i = 0; i < DatosECI::kEstudiantes; ++i)
        d.Estudiantes[i] = QString(255, QChar(u'A' + i % 26));
    for (int r = 0; r < DatosECI::kFilas; ++r) {
        d.Preg[r] = u"99"_s;
        d.Cons[r] = u"10"_s;
    }
    d.EIBAC.fill(true);
    return d;
}

// The bytes the examples must give, written out as documented.
namespace esperado {

inline QByteArray campo(const QByteArray& valor)
{
    return char(valor.size()) + valor;
}

// The configuration file of ejemploRegistro(): 406 bytes.
inline QByteArray registro()
{
    QByteArray b = campo("0608") + campo("clav") + campo("E1") + campo("12/05/2006") +
                   campo("Ana") + campo("7") + campo("1");
    b += campo("0") + campo("Lopez") + campo("1") + campo("Perez");
    for (int n = 2; n < 60; ++n)
        b += campo(QByteArray::number(n)) + campo("\xFF");
    b += campo("0") + campo("+") + campo("3") + campo("12") + campo("C--I-");
    for (int n = 1; n < 15; ++n)
        b += campo(QByteArray::number(n)) + campo("x");
    return b;
}

inline const QByteArray kGuiones = "** " + QByteArray(50, '-') + " **\r";

// The students sheet of ejemploListados(): 205 bytes.
inline QByteArray planillaEstudiantes()
{
    return kGuiones + "** ver: 0608\r** ECI: T-07\r** fecha: 05/03/2007\r** ESTUDIANTES **\r" +
           kGuiones + "\rAlumno Uno\rAlumno Tres\r\r\r";
}

// The correctors sheet of ejemploListados(): 297 bytes.
inline QByteArray planillaCorrectores()
{
    return kGuiones +
           "** ver: 0608\r** ECI: T-07\r** fecha: 05/03/2007\r"
           "** CORRECTORES y SITUACIONES/PREGUNTAS/\xC1REAS\r" +
           kGuiones +
           "\rcorrector: Docente A(id.: D15) como corrector #1\r\r"
           "# 1 - 12 / 3 [CC] [AEDS]\r# 3 - 7 / 10\r\r\r";
}

// The summary of ejemploListados(): 2021 bytes.
inline QByteArray resumen()
{
    QByteArray r = "Configuraci\xF3n del ECI\r\nId ECI: T-07\r\nFecha ECI: 05/03/2007\r\n"
                   "Corrector: Docente A\r\nId. Corrector: D15\r\nCorrector nro.: 0\r\n\r\n"
                   " ---------------- ESTUDIANTES:\r\n"
                   "estudiante nro. 1: Alumno Uno\r\nestudiante nro. 2: --\r\n"
                   "estudiante nro. 3: Alumno Tres\r\n";
    for (int n = 4; n <= 60; ++n)
        r += "estudiante nro. " + QByteArray::number(n) + ": --\r\n";
    r += "\r\n ---------------- PREG/SITUAC:\r\n"
         "preg/situac nro. 1: 12 / 3 [CC] [AEDS]\r\npreg/situac nro. 2: --\r\n"
         "preg/situac nro. 3: 7 / 10";
    for (int n = 4; n <= 15; ++n)
        r += "\r\npreg/situac nro. " + QByteArray::number(n) + ": --";
    return r;
}

} // namespace esperado
