// Any text at all goes through the roster readers, a file's (CSV, text) and
// a paste's, without a crash, a hang or undefined behaviour, and every line
// they give is one a student entry can hold as typed: something in it, no
// blank around it, no control character (the five of the code page's
// undefined bytes are none), composed (NFC); the lines and the blank rows
// skipped never outnumber the text's line breaks. The rule of what fits
// answers for every line.

#include "model/CodePage.h"
#include "model/DatosECI.h"
#include "model/ListaPegada.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

namespace {

void revisar(const ListaPegada& lista, const QString& texto)
{
    qsizetype cortes = 1;
    for (const QChar c : texto) {
        if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            ++cortes;
    }
    if (lista.enBlanco < 0 || lista.lineas.size() + lista.enBlanco > cortes)
        std::abort();
    for (const QString& linea : lista.lineas) {
        if (linea.isEmpty() || linea != linea.trimmed() || CodePage::tieneControles(linea) ||
            linea != linea.normalized(QString::NormalizationForm_C))
            std::abort();
    }
    // Asked from every entry, the rule answers without a crash.
    for (const int desde : {0, 59, DatosECI::kEstudiantes})
        (void)revisarLista(lista.lineas, desde, origenDeLista());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo)
{
    const QByteArrayView bytes(datos, qsizetype(largo));
    // As a file is read: UTF-8 when the bytes are, else the code page.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        texto = CodePage::decodificar(bytes).value_or(QString::fromLatin1(bytes));
    if (texto.size() > kMaxLista)
        return 0; // refused whole, by the file's road and the paste's alike
    revisar(lineasDeCsv(texto), texto);
    revisar(lineasDeLista(texto), texto);
    return 0;
}
