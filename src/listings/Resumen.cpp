/*
 * Lists the configuration as lines gathered in a QStringList and joined once at the end, so
 * separators fall only between lines. Students and rows keep their fixed numbers, because an empty
 * place prints a marker instead of being skipped. The count is therefore 8 + 60 + 2 + 15 = 85
 * whatever the data.
 */
#include "listings/Resumen.h"

#include "listings/Planillas.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString ArmarResumen(const DatosECI& datos)
{
    const QString vacio = u"--"_s;
    QStringList lineas;
    // The corrector number goes out as stored, so 0 here is the sheet's "corrector #1".
    lineas << u"Configuración del ECI"_s                            //
           << u"Id ECI: "_s + datos.IdECI                           //
           << u"Fecha ECI: "_s + datos.FechaECI                     //
           << u"Corrector: "_s + datos.Corrector                    //
           << u"Id. Corrector: "_s + datos.IdCorrector              //
           << u"Corrector nro.: "_s + QString::number(datos.CorrNo) //
           << QString()                                             //
           << u" ---------------- ESTUDIANTES:"_s;
    for (int i = 0; i < DatosECI::kEstudiantes; ++i) {
        const QString& estudiante = datos.Estudiantes[i];
        lineas << u"estudiante nro. "_s + QString::number(i + 1) + u": "_s +
                      (estudiante.isEmpty() ? vacio : estudiante);
    }
    lineas << QString() << u" ---------------- PREG/SITUAC:"_s;
    for (int i = 0; i < DatosECI::kFilas; ++i) {
        // An unticked row prints the marker even if its Preg or Cons still hold text.
        const QString fila = datos.Situaciones[i] ? datos.Preg[i] + u" / "_s + datos.Cons[i] +
                                                        EtiquetasAreas(datos, i)
                                                  : vacio;
        lineas << u"preg/situac nro. "_s + QString::number(i + 1) + u": "_s + fila;
    }
    return lineas.join(Resumen::kSeparador);
}
