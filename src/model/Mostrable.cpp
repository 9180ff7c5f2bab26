/*
 * Turns outside text into something one line can show, replacing control and reordering characters
 * with backslash escapes and copying the rest. The byte version feeds the text version one decoded
 * character at a time and writes the bytes that do not decode as hex itself; the path version
 * changes the separators first. Nothing here keeps state between calls.
 */
#include "model/Mostrable.h"

#include <QDir>
#include <QList>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// These are format characters, not controls, so the category test in mostrable() lets them through
// and they need a list of their own.
bool reordena(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
           c == 0x200F || c == 0x061C;
}

} // namespace

QString mostrable(const QString& texto)
{
    QString visible;
    visible.reserve(texto.size());
    // Goes by code points, so a character made of a surrogate pair is copied whole.
    for (const char32_t c : texto.toUcs4()) {
        const bool control =
            QChar::category(c) == QChar::Other_Control || c == 0x2028 || c == 0x2029;
        if (!control && !reordena(c)) {
            visible.append(QString::fromUcs4(&c, 1));
        } else if (c == u'\n') {
            visible.append(u"\\n"_s);
        } else if (c == u'\r') {
            visible.append(u"\\r"_s);
        } else if (c == u'\t') {
            visible.append(u"\\t"_s);
        } else if (c < 0x100) {
            visible.append(u"\\x"_s + QString::number(uint(c), 16).rightJustified(2, u'0'));
        } else {
            visible.append(u"\\u"_s + QString::number(uint(c), 16).rightJustified(4, u'0'));
        }
    }
    // A backslash of the text itself stays as it is: names on Windows carry them.
    return visible;
}

std::optional<QString> mostrableSiNoEsUtf8(QByteArrayView bytes)
{
    QStringDecoder todo(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString entero = todo.decode(bytes); // decoded as it becomes a QString
    if (!todo.hasError())
        return std::nullopt;
    QString texto;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes.at(i));
        const qsizetype n = c < 0x80           ? 1
                            : (c >> 5) == 0x06 ? 2
                            : (c >> 4) == 0x0E ? 3
                            : (c >> 3) == 0x1E ? 4
                                               : 0;
        if (n > 0 && i + n <= bytes.size()) {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString caracter = utf8.decode(bytes.sliced(i, n));
            if (!utf8.hasError()) {
                texto += mostrable(caracter);
                i += n;
                continue;
            }
        }
        texto += u"\\x"_s + QString::number(c, 16).rightJustified(2, u'0');
        // Steps one byte, not n: for 61 C3 41 the pair C3 41 fails to decode, C3 becomes "\xc3"
        // and 41 is still read as "A".
        ++i;
    }
    return texto;
}

QString nombreParaMostrar(const QString& ruta)
{
    return mostrable(QDir::toNativeSeparators(ruta));
}
