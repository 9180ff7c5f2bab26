#include "model/ListaPegada.h"

#include "model/DatosECI.h"
#include "model/TextosPegado.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {
const QRegularExpression kFinDeLinea(QStringLiteral("\r\n|\n|\r"));
const QRegularExpression kCelda(QStringLiteral("[\t;]"));

// A cell as an entry can hold it: no blanks around it, and no control
// character (a field never holds one); a line end or a tab inside it is a
// blank.
QString limpia(const QString& celda)
{
    QString r;
    r.reserve(celda.size());
    for (const QChar c : celda) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            r += u' ';
        else if (c.category() != QChar::Other_Control)
            r += c;
    }
    return r.trimmed();
}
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
            const QString valor = limpia(celda);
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

namespace {

// The separator of a CSV file: of a tab, a semicolon and a comma, the one its
// first row holds most of outside quotes (on a tie, the one a name is least
// likely to hold, in that order); a comma when it holds none.
QChar separadorDeCsv(const QString& texto)
{
    int cuantos[3] = {0, 0, 0};
    const QChar candidatos[3] = {u'\t', u';', u','};
    bool entreComillas = false;
    for (const QChar c : texto) {
        if (c == u'"')
            entreComillas = !entreComillas;
        else if (!entreComillas && (c == u'\n' || c == u'\r'))
            break;
        else if (!entreComillas)
            for (int i = 0; i < 3; ++i)
                cuantos[i] += c == candidatos[i];
    }
    const int mayor = int(std::max_element(std::begin(cuantos), std::end(cuantos)) - cuantos);
    return cuantos[mayor] > 0 ? candidatos[mayor] : QChar(u',');
}

// One row's cells, trimmed, the empty ones left out, joined with one blank.
void agregarFila(ListaPegada& lista, QStringList& celdas)
{
    QStringList llenas;
    for (const QString& celda : celdas) {
        const QString valor = limpia(celda);
        if (!valor.isEmpty())
            llenas.append(valor);
    }
    if (llenas.isEmpty())
        ++lista.enBlanco;
    else
        lista.lineas.append(llenas.join(u' '));
    celdas.clear();
}

} // namespace

ListaPegada lineasDeCsv(const QString& texto)
{
    const QChar separador = separadorDeCsv(texto);
    ListaPegada lista;
    QStringList celdas;
    QString celda;
    bool entreComillas = false;
    bool filaEmpezada = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (entreComillas) {
            if (c == u'"' && i + 1 < texto.size() && texto.at(i + 1) == u'"') {
                celda += u'"';
                ++i;
            } else if (c == u'"') {
                entreComillas = false;
            } else {
                celda += c; // a line end in a cell is a blank once the cell is clean
            }
            continue;
        }
        if (c == u'"') {
            entreComillas = true;
            filaEmpezada = true;
        } else if (c == separador) {
            celdas.append(celda);
            celda.clear();
            filaEmpezada = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')
                ++i;
            celdas.append(celda);
            celda.clear();
            agregarFila(lista, celdas);
            filaEmpezada = false;
        } else {
            celda += c;
            filaEmpezada = true;
        }
    }
    if (filaEmpezada || !celda.isEmpty()) { // the last row, without its line end
        celdas.append(celda);
        agregarFila(lista, celdas);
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
