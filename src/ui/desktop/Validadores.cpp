#include "ui/desktop/Validadores.h"

#include "model/CodePage.h"

#include <algorithm>

namespace {

bool esFinDeLinea(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// What a one-line field shows as a blank: a tab (cells of a spreadsheet
// row stay apart) and the other line breaks some programs write (the line
// and paragraph separators, NEL, VT and FF), which a roster takes as line
// ends.
bool esBlanco(QChar c)
{
    return c == u'\t' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

QString lineaPegada(const QString& texto)
{
    const auto inicio = std::find_if_not(texto.cbegin(), texto.cend(), esFinDeLinea);
    const auto fin = std::find_if(inicio, texto.cend(), esFinDeLinea);
    QString linea;
    linea.reserve(fin - inicio);
    for (auto c = inicio; c != fin; ++c) {
        if (esBlanco(*c))
            linea.append(u' ');
        else if (!CodePage::esControl(*c))
            linea.append(*c);
    }
    return linea.normalized(QString::NormalizationForm_C);
}

QValidator::State ValidadorDeLinea::validate(QString& texto, int& posicion) const
{
    if (std::any_of(texto.cbegin(), texto.cend(), CodePage::esControl)) {
        texto = lineaPegada(texto);
        posicion = std::min(posicion, int(texto.size()));
        return Acceptable;
    }
    QString compuesto = texto.normalized(QString::NormalizationForm_C);
    if (compuesto != texto) {
        // The cursor stays after what was before it, composed the same way.
        posicion = int(texto.left(posicion).normalized(QString::NormalizationForm_C).size());
        texto = std::move(compuesto);
        posicion = std::min(posicion, int(texto.size()));
    }
    return Acceptable;
}

QValidator::State ValidadorDeFecha::validate(QString& texto, int&) const
{
    const bool ajeno = std::any_of(texto.cbegin(), texto.cend(),
                                   [](QChar c) { return c.isDigit() && (c < u'0' || c > u'9'); });
    return ajeno ? Invalid : Acceptable;
}
