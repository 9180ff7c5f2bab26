#include "ui/Validadores.h"

#include <algorithm>

namespace {

bool esControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool esFinDeLinea(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The text without control characters: a tab becomes a blank, the rest go.
QString sinControles(const QString& texto)
{
    QString limpio;
    limpio.reserve(texto.size());
    for (QChar c : texto) {
        if (c == u'\t')
            limpio.append(u' ');
        else if (!esControl(c) && !esFinDeLinea(c))
            limpio.append(c);
    }
    return limpio;
}

} // namespace

QString ValidadorDeLinea::limpiar(const QString& anterior, const QString& texto, int* posicion)
{
    // What arrived is what lies between the part the old and the new text
    // share at their start and the part they share at their end.
    const qsizetype tope = std::min(anterior.size(), texto.size());
    qsizetype inicio = 0;
    while (inicio < tope && anterior.at(inicio) == texto.at(inicio))
        ++inicio;
    qsizetype fin = 0;
    while (fin < tope - inicio &&
           anterior.at(anterior.size() - 1 - fin) == texto.at(texto.size() - 1 - fin))
        ++fin;

    QString llegado = texto.mid(inicio, texto.size() - inicio - fin);
    // The first line with something in it; line ends before it go too.
    const auto lleno = std::find_if_not(llegado.cbegin(), llegado.cend(), esFinDeLinea);
    llegado.remove(0, lleno - llegado.cbegin());
    const auto corte = std::find_if(llegado.cbegin(), llegado.cend(), esFinDeLinea);
    llegado.truncate(corte - llegado.cbegin());

    const QString antes = sinControles(texto.left(inicio));
    const QString medio = sinControles(llegado);
    if (posicion)
        *posicion = int(antes.size() + medio.size());
    return antes + medio + sinControles(texto.right(fin));
}

QValidator::State ValidadorDeLinea::validate(QString& texto, int& posicion) const
{
    if (std::any_of(texto.cbegin(), texto.cend(),
                    [](QChar c) { return esControl(c) || esFinDeLinea(c); }))
        texto = limpiar(m_anterior, texto, &posicion);
    m_anterior = texto;
    return Acceptable;
}

QValidator::State ValidadorDeFecha::validate(QString& texto, int&) const
{
    const bool ajeno = std::any_of(texto.cbegin(), texto.cend(),
                                   [](QChar c) { return c.isDigit() && (c < u'0' || c > u'9'); });
    return ajeno ? Invalid : Acceptable;
}
