#pragma once

// The largest configuration the file holds: every masked field at 64
// characters, 60 entries of 255, 15 ticked rows with two-character numbers
// and every flag ticked; 16,053 bytes in the file.

#include "model/DatosECI.h"

inline DatosECI datosGrandes()
{
    DatosECI d;
    d.IdECI = QString(64, u'I');
    d.FechaECI = QStringLiteral("12/05/2006");
    d.Corrector = QString(64, u'C');
    d.IdCorrector = QString(64, u'D');
    d.PwdCorrector = QString(64, u'P');
    d.CorrNo = 1;
    for (int i = 0; i < DatosECI::kEstudiantes; ++i)
        d.Estudiantes[i] = QString(255, QChar(u'a' + i % 26));
    d.Situaciones.fill(true);
    d.Preg.fill(QStringLiteral("12"));
    d.Cons.fill(QStringLiteral("34"));
    d.EIBAC.fill(true);
    return d;
}
