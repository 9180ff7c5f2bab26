#include "model/ListaPegada.h"

#include "model/CodePage.h"
#include "model/DatosECI.h"
#include "model/TextosPegado.h"
#include "model/Validacion.h"

#include <algorithm>
#include <utility>

namespace {

using Filas = QList<QStringList>;

// What ends a line of a roster: CR LF, LF and CR, and the others some
// programs write for a line break (the line and paragraph separators, NEL,
// the vertical tab and the form feed).
bool esFinDeLinea(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A cell as an entry can hold it: in composed form (NFC), as a typed name
// is, no blanks around it, and no control character (a field never holds
// one; the five of the code page's undefined bytes are no controls); a line
// end or a tab inside it is a blank.
QString limpia(const QString& celda)
{
    QString r;
    r.reserve(celda.size());
    for (const QChar c : celda) {
        if (c == u'\t' || esFinDeLinea(c))
            r += u' ';
        else if (!CodePage::esControl(c))
            r += c;
    }
    return r.normalized(QString::NormalizationForm_C).trimmed();
}

// The rows of a text, each split into cells at any of `separadores`. CR LF,
// LF and CR end a row; the line end after the last row opens no row of its
// own. A cell that starts with a double quote, whose closing quote is followed
// by a separator, a line end or the end of the text, is a quoted cell, as a
// spreadsheet writes one: it may hold separators, line ends and doubled
// quotes ("" for one). Any other quote is a character like another, so that
// «Juan "Pepe" Pérez» and a lone «"» come in as typed.
Filas filas(QStringView texto, QStringView separadores)
{
    const auto terminaCelda = [&](qsizetype i) {
        return i >= texto.size() || esFinDeLinea(texto[i]) || separadores.contains(texto[i]);
    };
    Filas resultado;
    QStringList celdas;
    QString celda;
    bool alEmpezarLaCelda = true;
    bool filaEmpezada = false;
    qsizetype i = 0;
    while (i < texto.size()) {
        const QChar c = texto[i];
        if (c == u'"' && alEmpezarLaCelda) {
            QString entreComillas;
            qsizetype j = i + 1;
            for (; j < texto.size(); ++j) {
                if (texto[j] != u'"') {
                    entreComillas += texto[j];
                } else if (j + 1 < texto.size() && texto[j + 1] == u'"') {
                    entreComillas += u'"';
                    ++j;
                } else {
                    break;
                }
            }
            if (j < texto.size() && terminaCelda(j + 1)) {
                celda = entreComillas;
                alEmpezarLaCelda = false;
                filaEmpezada = true;
                i = j + 1;
                continue;
            }
        }
        if (separadores.contains(c)) {
            celdas.append(std::exchange(celda, QString()));
            alEmpezarLaCelda = true;
            filaEmpezada = true;
        } else if (esFinDeLinea(c)) {
            if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
                ++i;
            celdas.append(std::exchange(celda, QString()));
            resultado.append(std::exchange(celdas, QStringList()));
            alEmpezarLaCelda = true;
            filaEmpezada = false;
        } else {
            celda += c;
            alEmpezarLaCelda = false;
            filaEmpezada = true;
        }
        ++i;
    }
    if (filaEmpezada || resultado.isEmpty()) { // the last row, without its line end
        celdas.append(celda);
        resultado.append(celdas);
    }
    return resultado;
}

// Each row one student, its cells trimmed, the empty ones left out, joined
// with one blank; the rows with nothing are counted.
ListaPegada lista(const Filas& filas)
{
    ListaPegada lista;
    for (const QStringList& celdas : filas) {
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
    }
    return lista;
}

// Whether every row with something in it has the same number of cells, more
// than one: the mark of a separator a spreadsheet wrote, which writes every
// row's cells, the empty ones too.
bool esSeparadorDeTodas(const Filas& filas)
{
    qsizetype celdas = 0;
    for (const QStringList& fila : filas) {
        if (fila.size() == 1 && fila[0].trimmed().isEmpty())
            continue; // a blank line
        if (fila.size() < 2 || (celdas != 0 && fila.size() != celdas))
            return false;
        celdas = fila.size();
    }
    return celdas != 0;
}

// The text with what every quoted cell holds (a cell that starts with a
// double quote after a tab, a semicolon, a comma, a line end or the start,
// closed by one followed by any of them or the end) made "x": what is left
// is what stands outside quotes, in the same rows.
QString fueraDeComillas(const QString& texto)
{
    const auto esLimite = [](QChar c) {
        return c == u'\t' || c == u';' || c == u',' || esFinDeLinea(c);
    };
    QString r = texto;
    bool alEmpezarLaCelda = true;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (r[i] == u'"' && alEmpezarLaCelda) {
            qsizetype j = i + 1;
            while (j < r.size() && (r[j] != u'"' || (j + 1 < r.size() && r[j + 1] == u'"')))
                j += r[j] == u'"' ? 2 : 1;
            if (j < r.size() && (j + 1 == r.size() || esLimite(r[j + 1]))) {
                for (qsizetype k = i + 1; k < j; ++k)
                    r[k] = u'x';
                i = j;
                alEmpezarLaCelda = false;
                continue;
            }
        }
        alEmpezarLaCelda = esLimite(r[i]);
    }
    return r;
}

// Whether the text has commas and every one is followed by a blank.
bool cadaComaConBlanco(const QString& texto)
{
    bool alguna = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] != u',')
            continue;
        if (i + 1 >= texto.size() || texto[i + 1] != u' ')
            return false;
        alguna = true;
    }
    return alguna;
}

} // namespace

ListaPegada lineasDeLista(const QString& texto)
{
    return lista(filas(texto, u"\t;"));
}

ListaPegada lineasDeCsv(const QString& texto)
{
    // Of a tab, a semicolon and a comma, in that order (the one a name is
    // least likely to hold first), the one that splits every row alike,
    // counted outside the quoted cells; none for a roster of one column,
    // whose commas stay in the names. A comma that is always followed by a
    // blank is a name's («Apellido, Nombre»): a spreadsheet writes none
    // after its separator.
    const QString fuera = fueraDeComillas(texto);
    for (const QStringView separador : {u"\t", u";", u","}) {
        if (separador == u"," && cadaComaConBlanco(fuera))
            continue;
        if (esSeparadorDeTodas(filas(fuera, separador)))
            return lista(filas(texto, separador));
    }
    return lista(filas(texto, u""));
}

ListaPegada lineasDeFilas(const QList<QStringList>& filas)
{
    return lista(filas);
}

QString origenDeLista(const QString& archivo)
{
    return archivo.isEmpty() ? Textos::kElTextoPegado : Textos::kLaLista.arg(archivo);
}

std::optional<QString> revisarLista(const QStringList& lineas, int desde, const QString& origen)
{
    const QString cuantas = QString::number(lineas.size());
    for (qsizetype n = 0; n < lineas.size(); ++n) {
        if (lineas[n].size() > DatosECI::kMaxGuardable)
            return Textos::kLineaLarga.arg(origen, cuantas, QString::number(n + 1),
                                           QString::number(lineas[n].size()),
                                           QString::number(DatosECI::kMaxGuardable));
    }
    for (qsizetype n = 0; n < lineas.size(); ++n) {
        const QString malo = CodePage::primerCaracterInvalido(lineas[n]);
        if (malo.isEmpty())
            continue;
        const QString linea = QString::number(n + 1);
        if (const auto invisible = caracterInvisible(malo))
            return Textos::kListaInvisibleNoGuardable.arg(origen, cuantas, linea, invisible->codigo,
                                                          invisible->nombre);
        return Textos::kListaNoGuardable.arg(origen, cuantas, linea, malo);
    }
    const int caben = DatosECI::kEstudiantes - desde;
    if (caben == 0)
        return Textos::kListaSinLugar.arg(origen, cuantas, QString::number(DatosECI::kEstudiantes));
    if (lineas.size() > caben)
        return Textos::kListaNoCabe.arg(origen, cuantas, QString::number(desde + 1),
                                        QString::number(caben));
    return std::nullopt;
}

std::optional<QString> revisarTamanoPegado(qsizetype largo)
{
    if (largo > kMaxLista)
        return Textos::kPegadoDemasiadoGrande.arg(largo).arg(kMaxLista);
    return std::nullopt;
}

std::optional<QString> revisarLinea(qsizetype largo)
{
    if (largo > DatosECI::kMaxGuardable)
        return Textos::kPegadoLargo.arg(largo).arg(DatosECI::kMaxGuardable);
    return std::nullopt;
}

std::optional<QString> revisarLineaEnCampo(const QString& campo, qsizetype largo, int maximo)
{
    if (largo > maximo)
        return Textos::kPegadoNoCabe.arg(campo).arg(largo).arg(maximo);
    return std::nullopt;
}

std::optional<QString> revisarCaracteres(const QString& texto, const QString& origen, bool clave)
{
    const QString malo = CodePage::primerCaracterInvalido(texto);
    if (malo.isEmpty())
        return std::nullopt;
    if (clave)
        return Textos::kPegadoClaveNoGuardable.arg(origen);
    if (const auto invisible = caracterInvisible(malo))
        return Textos::kPegadoInvisibleNoGuardable.arg(origen, invisible->codigo,
                                                       invisible->nombre);
    return Textos::kPegadoNoGuardable.arg(origen, malo);
}

std::optional<QString> avisoDeEscrito(const QString& texto, bool clave)
{
    const QString malo = CodePage::primerCaracterInvalido(texto);
    if (malo.isEmpty())
        return std::nullopt;
    if (clave)
        return Textos::kEscritoClaveNoGuardable;
    if (const auto invisible = caracterInvisible(malo))
        return Textos::kEscritoInvisibleNoGuardable.arg(invisible->codigo, invisible->nombre);
    return Textos::kEscritoNoGuardable.arg(malo);
}

bool esFinDeLineaPegada(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool esBlancoEnUnaLinea(QChar c)
{
    return c == u'\t' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

std::optional<QString> avisoDeUnaLinea(const QString& campo, const QString& texto)
{
    const auto inicio = std::find_if_not(texto.cbegin(), texto.cend(), esFinDeLineaPegada);
    const auto fin = std::find_if(inicio, texto.cend(), esFinDeLineaPegada);
    const auto controles = std::count_if(
        inicio, fin, [](QChar c) { return !esBlancoEnUnaLinea(c) && CodePage::esControl(c); });
    qsizetype otras = 0;
    for (auto c = fin; c != texto.cend();) {
        const auto linea = std::find_if_not(c, texto.cend(), esFinDeLineaPegada);
        c = std::find_if(linea, texto.cend(), esFinDeLineaPegada);
        if (c != linea)
            ++otras;
    }
    QStringList avisos;
    if (otras > 0)
        avisos.append(Textos::kPegadoSoloPrimeraLinea.arg(campo).arg(otras));
    if (controles > 0)
        avisos.append(Textos::kPegadoSinControles.arg(campo).arg(controles));
    if (avisos.isEmpty())
        return std::nullopt;
    return avisos.join(u' ');
}

QString preguntaDeReemplazo(int reemplazadas, int primera, int enBlanco, const QString& origen)
{
    if (enBlanco > 0)
        return Textos::kPegadoReemplazaEnBlanco.arg(origen, QString::number(reemplazadas),
                                                    QString::number(primera + 1),
                                                    QString::number(enBlanco));
    return Textos::kPegadoReemplaza.arg(origen, QString::number(reemplazadas),
                                        QString::number(primera + 1));
}

QString avisoDeEnBlanco(int desde, int enBlanco)
{
    return Textos::kPegadoEnBlanco.arg(desde + 1).arg(enBlanco);
}
