/*
 * Cleans the text of one-line fields and limits the digits of date fields. The line validator
 * rewrites text in place and accepts it; the date validator changes nothing and can refuse.
 */
#include "ui/desktop/Validadores.h"

#include "model/CodePage.h"
#include "model/ListaPegada.h"

#include <algorithm>

QString lineaPegada(const QString& texto)
{
    // Text of nothing but line ends leaves both iterators at the end, giving an empty line.
    const auto inicio = std::find_if_not(texto.cbegin(), texto.cend(), esFinDeLineaPegada);
    const auto fin = std::find_if(inicio, texto.cend(), esFinDeLineaPegada);
    QString linea;
    linea.reserve(fin - inicio);
    for (auto c = inicio; c != fin; ++c) {
        // Tested before the control check, which would drop a tab: "Ana\tB" must give "Ana B".
        if (esBlancoEnUnaLinea(*c))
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
    // "e" plus U+0301 with the cursor at 2 becomes "é" with it at 1.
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
    // Mask blanks and separators pass, so a half-typed date stays editable; U+0663, a digit
    // elsewhere, does not.
    const bool ajeno = std::any_of(texto.cbegin(), texto.cend(),
                                   [](QChar c) { return c.isDigit() && (c < u'0' || c > u'9'); });
    return ajeno ? Invalid : Acceptable;
}
