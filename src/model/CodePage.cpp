#include "model/CodePage.h"

#include <algorithm>
#include <array>

namespace CodePage {

namespace {

constexpr char16_t kSinCaracter = 0xFFFF;

// The code page's characters for the bytes 0x80 to 0x9F; every other byte is
// the Latin-1 character of the same number. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control of
// the same number, as the usual converters (ICU's, and Windows' own) read
// them. The table is the program's own, so that every build writes the same
// bytes, whatever converters its Qt carries.
constexpr std::array<char16_t, 32> kDe80a9F{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code page's 256 characters, and the way back from a character to its
// byte; each conversion only looks bytes and characters up.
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
            t.caracter[b] = (b >= 0x80 && b <= 0x9F) ? kDe80a9F[b - 0x80] : char16_t(b);
            if (t.caracter[b] != char16_t(b))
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
    const auto it =
        std::lower_bound(t.otros.begin(), fin, std::pair<char16_t, unsigned char>{c, 0});
    return (it != fin && it->first == c) ? it->second : -1;
}

// Whether every character is one of Latin-1's that the code page keeps at the
// same byte (below 0x80, or 0xA0 to 0xFF): then the text converts as Latin-1.
// Written without an early exit so the compiler can check many at a time.
bool todoLatin1Comun(const char16_t* c, qsizetype n)
{
    unsigned fuera = 0;
    for (qsizetype i = 0; i < n; ++i)
        fuera |= unsigned(c[i] >= 0x100) | unsigned(c[i] >= 0x80 && c[i] < 0xA0);
    return fuera == 0;
}

bool todoBytesComunes(const char* b, qsizetype n)
{
    unsigned fuera = 0;
    for (qsizetype i = 0; i < n; ++i)
        fuera |= unsigned((static_cast<unsigned char>(b[i]) & 0xE0) == 0x80);
    return fuera == 0;
}

} // namespace

std::optional<QByteArray> codificar(const QString& texto)
{
    if (todoLatin1Comun(reinterpret_cast<const char16_t*>(texto.utf16()), texto.size()))
        return texto.toLatin1();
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

namespace {

// The control characters (category Cc) are exactly U+0000 to U+001F and
// U+007F to U+009F, with the two separators of lines and paragraphs; those
// of the code page's undefined bytes are kept.
constexpr bool esUnControl(char16_t c)
{
    return c < 0x20 ||
           (c >= 0x7F && c <= 0x9F && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 &&
            c != 0x9D) ||
           c == 0x2028 || c == 0x2029;
}

} // namespace

bool tieneControles(const QString& texto)
{
    // Compared without an early exit, as this runs over every value.
    const auto* c = reinterpret_cast<const char16_t*>(texto.utf16());
    unsigned control = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        control |= unsigned(esUnControl(c[i]));
    return control != 0;
}

QString controlesABlancos(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        if (esUnControl(c.unicode()))
            c = u' ';
    }
    return r;
}

bool esControl(QChar c)
{
    return esUnControl(c.unicode());
}

std::optional<QString> decodificar(QByteArrayView bytes)
{
    if (todoBytesComunes(bytes.data(), bytes.size()))
        return QString::fromLatin1(bytes);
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

std::optional<unsigned char> primerByteIndefinido(QByteArrayView bytes)
{
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return b;
    }
    return std::nullopt;
}

} // namespace CodePage
