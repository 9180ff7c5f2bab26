/*
 * Joins folder, name and the header's fixed suffixes into output names without touching the disk;
 * a relative folder gives a relative sheet path, while the summary's is made absolute.
 */
#include "operaciones/Salidas.h"

#include <QDir>

namespace Salidas {

QString rutaDePlanilla(const QString& carpeta, const QString& nombre, TipoPlanilla tipo)
{
    const QString& sufijo =
        tipo == TipoPlanilla::Estudiantes ? kSufijoEstudiantes : kSufijoCorrectores;
    return QDir(carpeta).filePath(nombre + sufijo + kExtensionPlanilla);
}

QString rutaDeResumen(const QString& carpeta)
{
    return QDir(carpeta).absoluteFilePath(kResumenArchivo);
}

QString nombreDelTurno(const QString& nombre)
{
    return u"."_s + nombre + kSufijoTurno;
}

} // namespace Salidas
