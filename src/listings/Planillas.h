#pragma once

#include "model/DatosECI.h"

#include <QString>

// The two roster sheets (their names: operaciones/Salidas.h): plain text, every line (empty ones
// too) ended by a lone carriage return, written in the 8-bit code page. They never carry the
// corrector's password.
namespace Planilla {
inline const QString kFinDeLinea = QStringLiteral("\r");
inline const QString kTituloEstudiantes = QStringLiteral("** ESTUDIANTES **");
inline const QString kTituloCorrectores =
    QStringLiteral("** CORRECTORES y SITUACIONES/PREGUNTAS/ÁREAS");
} // namespace Planilla

// The seven header lines both sheets open with; `titulo` is line 5.
QString EncabezadoPlanilla(const QString& idECI, const QString& fechaECI, const QString& titulo);

// The header and one line per filled entry, in entry order, then two empty lines.
QString ArmarPlanillaEstudiantes(const DatosECI& datos);

// The header, the corrector line, an empty line, one line per ticked row with
// its numbers and area labels, then two empty lines.
QString ArmarPlanillaCorrectores(const DatosECI& datos);

// The labels of the row's ticked area flags in position order, each with its
// leading blank (" [CC] [AEDS]"); possibly empty.
QString EtiquetasAreas(const DatosECI& datos, int fila);
