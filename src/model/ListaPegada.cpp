#include "model/ListaPegada.h"

#include "model/DatosECI.h"
#include "model/Textos.h"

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

std::optional<QString> revisarLista(const QStringList& lineas, int desde)
{
    for (qsizetype n = 0; n < lineas.size(); ++n) {
        if (lineas[n].size() > DatosECI::kMaxGuardable)
            return Textos::kLineaLarga.arg(lineas.size())
                .arg(n + 1)
                .arg(lineas[n].size())
                .arg(DatosECI::kMaxGuardable);
    }
    const int caben = DatosECI::kEstudiantes - desde;
    if (lineas.size() > caben)
        return Textos::kListaNoCabe.arg(lineas.size()).arg(desde + 1).arg(caben);
    return std::nullopt;
}

std::optional<QString> revisarLinea(qsizetype largo)
{
    if (largo > DatosECI::kMaxGuardable)
        return Textos::kPegadoLargo.arg(largo).arg(DatosECI::kMaxGuardable);
    return std::nullopt;
}
