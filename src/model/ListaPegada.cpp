#include "model/ListaPegada.h"

#include "model/DatosECI.h"
#include "model/Textos.h"

#include <QRegularExpression>

namespace {
const QRegularExpression kFinDeLinea(QStringLiteral("\r\n|\n|\r"));
const QRegularExpression kCelda(QStringLiteral("[\t;]"));
} // namespace

ListaPegada lineasDeLista(const QString& texto)
{
    ListaPegada lista;
    QStringList lineas = texto.split(kFinDeLinea);
    if (lineas.size() > 1 && lineas.constLast().isEmpty())
        lineas.removeLast(); // the end of the last line
    for (const QString& linea : lineas) {
        QStringList celdas;
        for (const QString& celda : linea.split(kCelda)) {
            const QString valor = celda.trimmed();
            if (!valor.isEmpty())
                celdas.append(valor);
        }
        if (celdas.isEmpty())
            ++lista.enBlanco;
        else
            lista.lineas.append(celdas.join(u' '));
    }
    return lista;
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

QString preguntaDeReemplazo(int reemplazadas, int primera, int enBlanco)
{
    if (enBlanco > 0)
        return Textos::kPegadoReemplazaEnBlanco.arg(reemplazadas).arg(primera + 1).arg(enBlanco);
    return Textos::kPegadoReemplaza.arg(reemplazadas).arg(primera + 1);
}

QString avisoDeEnBlanco(int desde, int enBlanco)
{
    return Textos::kPegadoEnBlanco.arg(desde + 1).arg(enBlanco);
}
