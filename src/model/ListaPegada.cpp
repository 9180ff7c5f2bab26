#include "model/ListaPegada.h"

#include <QRegularExpression>

namespace {
const QRegularExpression kFinDeLinea(QStringLiteral("\r\n|\n|\r"));
const QRegularExpression kCelda(QStringLiteral("[\t;]"));
} // namespace

QStringList lineasDeLista(const QString& texto)
{
    QStringList lineas;
    for (const QString& linea : texto.split(kFinDeLinea)) {
        QString valor;
        for (const QString& celda : linea.split(kCelda)) {
            valor = celda.trimmed();
            if (!valor.isEmpty())
                break;
        }
        if (!valor.isEmpty())
            lineas.append(valor);
    }
    return lineas;
}
