#pragma once

// The configurations the documented examples are made of, shared by the tests.

#include "model/DatosECI.h"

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
