#pragma once

// Every kind of text a value of the table may be given on its way in, for
// the tables that send each value down each road (typed, pasted, dropped,
// loaded, restored, written): at its limits and one past them, every
// Windows-1252 byte, controls, line separators, combining marks and
// characters the code page has no byte for.

#include "model/CodePage.h"
#include "model/Valores.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ClaseDeTexto
{
    QString nombre;
    QStringList textos;
    // What a roster's line makes of the character: it stays, it is a blank
    // (a tab), it goes (another control, which no field holds) or it ends
    // the line.
    enum class EnLista
    {
        Queda,
        Blanco,
        Borrado,
        FinDeLinea,
    };
    EnLista enLista = EnLista::Queda;
};

// The kinds of text for `v`; a character comes after an "x", so that each
// text fits in every field (two characters) and none is a blank alone.
inline QList<ClaseDeTexto> clasesDeTexto(const Valor& v)
{
    using namespace Qt::StringLiterals;
    const auto conUno = [](const QList<char32_t>& caracteres) {
        QStringList textos;
        for (char32_t c : caracteres)
            textos.append(u"x"_s + QString::fromUcs4(&c, 1));
        return textos;
    };
    QList<ClaseDeTexto> clases;
    clases.append({u"al límite del archivo"_s, {QString(v.largoEnArchivo, u'7')}});
    clases.append({u"uno más que el archivo"_s, {QString(v.largoEnArchivo + 1, u'7')}});
    if (v.largoEnCampo != v.largoEnArchivo) {
        clases.append({u"al límite del campo"_s, {QString(v.largoEnCampo, u'7')}});
        clases.append({u"uno más que el campo"_s, {QString(v.largoEnCampo + 1, u'7')}});
    }
    // Every byte above ASCII as the code page reads it, the five it leaves
    // undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) as the characters of their
    // own number.
    QStringList cp1252;
    for (int b = 0x80; b <= 0xFF; ++b)
        cp1252.append(u"x"_s +
                      CodePage::decodificar(QByteArray(1, char(b))).value_or(QString(QChar(b))));
    clases.append({u"Windows-1252"_s, cp1252});
    QList<char32_t> controles;
    for (char32_t c = 0x01; c < 0x20; ++c) {
        if (c != u'\t' && c != u'\n' && c != u'\r' && c != u'\v' && c != u'\f')
            controles.append(c);
    }
    controles.append(0x7F);
    clases.append({u"controles"_s, conUno(controles), ClaseDeTexto::EnLista::Borrado});
    clases.append({u"tabulador"_s, conUno({u'\t'}), ClaseDeTexto::EnLista::Blanco});
    clases.append({u"fines de línea"_s, conUno({u'\n', u'\r', u'\v', u'\f', 0x85}),
                   ClaseDeTexto::EnLista::FinDeLinea});
    clases.append(
        {u"separadores de línea"_s, conUno({0x2028, 0x2029}), ClaseDeTexto::EnLista::FinDeLinea});
    clases.append({u"marcas combinantes"_s, {u"e\u0301"_s, u"x\u0301"_s, u"n\u0303"_s}});
    clases.append({u"fuera de la página de códigos"_s,
                   conUno({0x0416, 0x200F, 0xFEFF, 0x2603, 0x1F600, 0x0100})});
    return clases;
}
