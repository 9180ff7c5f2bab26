// Any bytes at all go through the book reader without a crash, a hang or
// undefined behaviour, as a dropped file's bytes (at most a roster's), and
// also as each XML part a book is read from (an .ods's content, an .xlsx's
// sheet, shared strings or cell formats, stored in an archive made here),
// so that the fuzzer reaches the XML behind the archive's checks. What it
// gives stays within its limits: no more rows than a sheet may have, no
// cell with nothing in it; and the rows make a roster whose every line an
// entry can hold as typed, as the CSV reader's.

#include "libros/Libro.h"
#include "libros/Libros.h"
#include "model/CodePage.h"
#include "model/ListaPegada.h"

#include <cstdint>
#include <cstdlib>

namespace {

void revisar(const QByteArray& bytes)
{
    const auto leido = Libro::leer(bytes);
    const auto* hojas = std::get_if<QList<Libro::Hoja>>(&leido);
    if (!hojas)
        return;
    qsizetype celdas = 0;
    for (const Libro::Hoja& hoja : *hojas) {
        if (hoja.filas.size() > Libro::kMaxFilas ||
            (!hoja.filas.isEmpty() && hoja.filas.constLast().isEmpty()))
            std::abort();
        for (const QStringList& fila : hoja.filas) {
            for (const QString& celda : fila) {
                if (celda.trimmed().isEmpty())
                    std::abort();
            }
            celdas += fila.size();
        }
        const ListaPegada lista = lineasDeFilas(hoja.filas);
        if (lista.lineas.size() + lista.enBlanco != hoja.filas.size())
            std::abort();
        for (const QString& linea : lista.lineas) {
            if (linea.isEmpty() || linea != linea.trimmed() || CodePage::tieneControles(linea))
                std::abort();
        }
    }
    if (celdas > Libro::kMaxCeldas)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo)
{
    if (largo > size_t(kMaxLista))
        return 0; // refused whole before it is read, as any roster file
    const QByteArray bytes(reinterpret_cast<const char*>(datos), qsizetype(largo));
    revisar(bytes);
    const QByteArray tipo = "application/vnd.oasis.opendocument.spreadsheet";
    revisar(libros::zip({{"mimetype", tipo, false}, {"content.xml", bytes, false}}));
    const QByteArray libro =
        "<workbook><sheets><sheet name=\"H\" r:id=\"r1\"/></sheets></workbook>";
    const QByteArray relaciones =
        "<Relationships><Relationship Id=\"r1\" Target=\"h.xml\"/></Relationships>";
    revisar(libros::zip({{"xl/workbook.xml", libro, false},
                         {"xl/_rels/workbook.xml.rels", relaciones, false},
                         {"xl/h.xml", bytes, false}}));
    const QByteArray hoja = "<worksheet><sheetData><row><c t=\"s\"><v>0</v></c><c s=\"1\"><v>"
                            "46083.5</v></c></row></sheetData></worksheet>";
    revisar(libros::zip({{"xl/workbook.xml", libro, false},
                         {"xl/_rels/workbook.xml.rels", relaciones, false},
                         {"xl/h.xml", hoja, false},
                         {"xl/sharedStrings.xml", bytes, false},
                         {"xl/styles.xml", bytes, false}}));
    return 0;
}
