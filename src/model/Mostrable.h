#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// A text from outside the program (a file's name, bytes read from a file) as
// it can be shown safely on one line: control characters and the marks that
// reorder text are written as escapes ("\n", "\t", "\x1b", "\u202e"), so a
// name can neither forge another line nor drive a terminal.
QString mostrable(const QString& texto);

// A name given as bytes that are not all UTF-8 (which no text can name), as
// mostrable() shows it: what is UTF-8 as text, each other byte "\xNN".
// Nothing when the bytes are all UTF-8.
std::optional<QString> mostrableSiNoEsUtf8(QByteArrayView bytes);

// A path as every message shows it: the platform's separators, and any
// control character of the name escaped, so that it stays on one line.
QString nombreParaMostrar(const QString& ruta);
