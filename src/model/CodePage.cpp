#include "CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace CodePage {

namespace {
constexpr const char* kNombre = "windows-1252";
}

std::optional<QByteArray> codificar(const QString& texto)
{
    QStringEncoder encoder(kNombre, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(texto);
    if (encoder.hasError() || !encoder.isValid())
        return std::nullopt;
    return bytes;
}

QString primerCaracterInvalido(const QString& texto)
{
    if (codificar(texto))
        return {};
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A character outside the basic plane is two UTF-16 units; test it whole.
        const qsizetype n = (texto.at(i).isHighSurrogate() && i + 1 < texto.size()) ? 2 : 1;
        const QString caracter = texto.mid(i, n);
        if (!codificar(caracter))
            return caracter;
        i += n - 1;
    }
    return {};
}

bool tieneControles(const QString& texto)
{
    return std::any_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

std::optional<QString> decodificar(QByteArrayView bytes)
{
    QStringDecoder decoder(kNombre, QStringConverter::Flag::Stateless);
    QString texto = decoder.decode(bytes);
    if (decoder.hasError() || !decoder.isValid())
        return std::nullopt;
    return texto;
}

} // namespace CodePage
