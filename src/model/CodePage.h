#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Every file this program writes or reads stores text in the Windows-1252
// code page, one byte per character. A character the code page cannot hold is
// never written as a stand-in: the conversion reports it instead.
namespace CodePage {

// The bytes of the text, or nothing when some character has no byte.
std::optional<QByteArray> codificar(const QString& texto);

// The first character (a whole code point) of the text that has no byte in the
// code page, or an empty string when every character has one.
QString primerCaracterInvalido(const QString& texto);

// Whether the text holds a line end or another control character, which no
// one-line field of the window can hold and which would break the lines of
// the listings. The five characters of the bytes the code page leaves
// undefined (U+0081, U+008D, U+008F, U+0090, U+009D) are not counted: a file
// may hold those bytes, and they go back to the file as they came.
bool tieneControles(const QString& texto);

// Whether the character is one that tieneControles() counts.
bool esControl(QChar c);

// The text with every control character that tieneControles() counts (a
// tab, a line end...) made a blank, as a field shows what it cannot hold.
QString controlesABlancos(const QString& texto);

// The first of the five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D), or nothing when the bytes hold none.
std::optional<unsigned char> primerByteIndefinido(QByteArrayView bytes);

// The text of the bytes, or nothing when some byte has no character.
std::optional<QString> decodificar(QByteArrayView bytes);

} // namespace CodePage
