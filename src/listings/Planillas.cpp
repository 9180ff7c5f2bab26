/*
 * Builds each sheet as one string from a DatosECI, without checking the values. Both sheets start
 * from EncabezadoPlanilla() and append lines that carry their own line end, so a further bare line
 * end makes an empty line. EtiquetasAreas() also serves the printable summary, so a change there
 * alters both listings.
 */
#include "listings/Planillas.h"

#include "model/Version.h"

using namespace Qt::StringLiterals;

QString EncabezadoPlanilla(const QString& idECI, const QString& fechaECI, const QString& titulo)
{
    const QString& fin = Planilla::kFinDeLinea;
    const QString guiones = u"** "_s + QString(50, u'-') + u" **"_s;
    return guiones + fin                                              //
           + u"** ver: "_s + QLatin1StringView(kVersionFormato) + fin //
           + u"** ECI: "_s + idECI + fin                              //
           + u"** fecha: "_s + fechaECI + fin                         //
           + titulo + fin                                             //
           + guiones + fin                                            //
           + fin;
}

QString ArmarPlanillaEstudiantes(const DatosECI& datos)
{
    const QString& fin = Planilla::kFinDeLinea;
    QString texto = EncabezadoPlanilla(datos.IdECI, datos.FechaECI, Planilla::kTituloEstudiantes);
    for (const QString& estudiante : datos.Estudiantes) {
        // Skipping empty entries closes the gaps: with only entries 1 and 3 filled, entry 3 prints
        // as the second name, without its number.
        if (!estudiante.isEmpty())
            texto += estudiante + fin;
    }
    return texto + fin + fin;
}

QString ArmarPlanillaCorrectores(const DatosECI& datos)
{
    const QString& fin = Planilla::kFinDeLinea;
    QString texto = EncabezadoPlanilla(datos.IdECI, datos.FechaECI, Planilla::kTituloCorrectores);
    // CorrNo counts from 0; any value other than 0 prints as #2.
    texto += u"corrector: "_s + datos.Corrector + u"(id.: "_s + datos.IdCorrector + u") como "_s +
             (datos.CorrNo == 0 ? u"corrector #1"_s : u"corrector #2"_s) + fin + fin;
    for (int i = 0; i < DatosECI::kFilas; ++i) {
        if (!datos.Situaciones[i])
            continue;
        // The number is the row's own place, so unticked rows leave gaps in the numbering.
        texto += u"# "_s + QString::number(i + 1) + u" - "_s + datos.Preg[i] + u" / "_s +
                 datos.Cons[i] + EtiquetasAreas(datos, i) + fin;
    }
    return texto + fin + fin;
}

QString EtiquetasAreas(const DatosECI& datos, int fila)
{
    QString etiquetas;
    for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
        // Row 2, position 3 reads flag 2 * 5 + 3 = 13.
        if (datos.EIBAC[DatosECI::indiceArea(fila, k)])
            etiquetas += etiquetaDeTag(areas()[k].tag);
    }
    return etiquetas;
}
