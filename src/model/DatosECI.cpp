/*
 * Finds a tag's label by a linear search of areas().
 */
#include "model/DatosECI.h"

QString etiquetaDeTag(QChar tag)
{
    for (const Area& area : areas()) {
        if (area.tag == tag)
            return QString::fromUtf16(area.etiqueta);
    }
    return {};
}
