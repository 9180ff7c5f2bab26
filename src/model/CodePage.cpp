#include "CodePage.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace CodePage {

namespace {

constexpr const char* kNombre = "windows-1252";
constexpr char16_t kSinCaracter = 0xFFFF;

// The code page's 256 characters, asked once of Qt's converter (ICU here),
// which stays the authority on the code page; each conversion then only
// looks bytes and characters up. A byte the code page leaves undefined has
// no character.
struct Tablas
{
    std::array<char16_t, 256> caracter{};
    // The bytes above 0x7F whose character is not the byte's own Latin-1
    // code: (character, byte), sorted by character.
    std::array<std::pair<char16_t, unsigned char>, 128> otros{};
    int cuantosOtros = 0;
};

const Tablas& tablas()
{
    static const Tablas t = [] {
        Tablas t;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            QStringDecoder decoder(kNombre, QStringConverter::Flag::Stateless);
            const QString c = decoder.decode(QByteArrayView(&byte, 1));
            t.caracter[b] = (decoder.hasError() || !decoder.isValid() || c.size() != 1)
                                ? kSinCaracter
                                : c.at(0).unicode();
            if (t.caracter[b] != kSinCaracter && t.caracter[b] != char16_t(b))
                t.otros[t.cuantosOtros++] = {t.caracter[b], static_cast<unsigned char>(b)};
        }
        std::sort(t.otros.begin(), t.otros.begin() + t.cuantosOtros);
        return t;
    }();
    return t;
}

// The byte of a character, or -1 when the code page has none.
int byteDe(const Tablas& t, char16_t c)
{
    if (c < 0x100 && t.caracter[c] == c)
        return c;
    const auto fin = t.otros.begin() + t.cuantosOtros;
    const auto it = std::lower_bound(t.otros.begin(), fin, std::pair<char16_t, unsigned char>{c, 0});
    return (it != fin && it->first == c) ? it->second : -1;
}

} // namespace

std::optional<QByteArray> codificar(const QString& texto)
{
    const Tablas& t = tablas();
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    char* destino = bytes.data();
    for (const QChar q : texto) {
        const char16_t c = q.unicode();
        if (c < 0x80) { // ASCII is its own byte
            *destino++ = char(c);
            continue;
        }
        const int b = byteDe(t, c);
        if (b < 0)
            return std::nullopt;
        *destino++ = char(b);
    }
    return bytes;
}

QString primerCaracterInvalido(const QString& texto)
{
    const Tablas& t = tablas();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (byteDe(t, texto.at(i).unicode()) >= 0)
            continue;
        // A character outside the basic plane is two UTF-16 units; quote it whole.
        const qsizetype n = (texto.at(i).isHighSurrogate() && i + 1 < texto.size()) ? 2 : 1;
        return texto.mid(i, n);
    }
    return {};
}

bool tieneControles(const QString& texto)
{
    // The control characters (category Cc) are exactly U+0000 to U+001F and
    // U+007F to U+009F; compared directly, as this runs over every value.
    return std::any_of(texto.cbegin(), texto.cend(), [](QChar q) {
        const char16_t c = q.unicode();
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

std::optional<QString> decodificar(QByteArrayView bytes)
{
    const Tablas& t = tablas();
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* destino = texto.data();
    for (const char b : bytes) {
        const char16_t c = t.caracter[static_cast<unsigned char>(b)];
        if (c == kSinCaracter)
            return std::nullopt;
        *destino++ = QChar(c);
    }
    return texto;
}

} // namespace CodePage
