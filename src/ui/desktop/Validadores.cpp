/*
 * Checks field text character by character: one validator repairs it in place through lineaPegada
 * and accepts, the other refuses without changing it.
 */
#include "ui/desktop/Validadores.h"

#include <algorithm>

namespace {

bool esFinDeLinea(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool esControl(QChar c)
{
    // U+2028 and U+2029 are separators by category, not controls, hence the second test.
    return c.category() == QChar::Other_Control || esFinDeLinea(c);
}

} // namespace

QString lineaPegada(const QString& texto)
{
    // "\nAna\tPaz\nLuis" gives "Ana Paz"; line ends alone give an empty line.
    const auto inicio = std::find_if_not(texto.cbegin(), texto.cend(), esFinDeLinea);
    const auto fin = std::find_if(inicio, texto.cend(), esFinDeLinea);
    QString linea;
    linea.reserve(fin - inicio);
    for (auto c = inicio; c != fin; ++c) {
        if (*c == u'\t')
            linea.append(u' ');
        else if (!esControl(*c))
            linea.append(*c);
    }
    return linea;
}

QValidator::State ValidadorDeLinea::validate(QString& texto, int& posicion) const
{
    if (std::any_of(texto.cbegin(), texto.cend(), esControl)) {
        texto = lineaPegada(texto);
        // The cut may leave the cursor past the end.
        posicion = std::min(posicion, int(texto.size()));
    }
    return Acceptable;
}

QValidator::State ValidadorDeFecha::validate(QString& texto, int&) const
{
    // Blanks and separators of the mask pass, being no digits.
    const bool ajeno = std::any_of(texto.cbegin(), texto.cend(),
                                   [](QChar c) { return c.isDigit() && (c < u'0' || c > u'9'); });
    return ajeno ? Invalid : Acceptable;
}
