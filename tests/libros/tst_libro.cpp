// The book reader: the books the spreadsheet saves, read as their CSV; the
// cells of each kind as the sheet shows them; and books built to hurt,
// each refused for what it is, soon, in bounded memory, with nothing written.

#include "libros/Libro.h"
#include "libros/Libros.h"
#include "model/ListaPegada.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using Filas = QList<QStringList>;
using Hojas = QList<std::pair<QString, Filas>>;

// A test table's columns need a type the metatype system knows. The alias Hojas also keeps the
// comma inside its std::pair from splitting the macro's argument in two.
Q_DECLARE_METATYPE(Libro::Fallo)
Q_DECLARE_METATYPE(Hojas)

namespace {

// AddressSanitizer keeps what is freed aside for a while: the peak then
// says nothing of the reader's memory.
#if defined(Q_OS_LINUX) && !defined(__SANITIZE_ADDRESS__)
#define MIDE_MEMORIA
#endif

#ifdef MIDE_MEMORIA
// The process's peak resident memory since the last reset, in bytes.
qint64 pico()
{
    // Gives -1 when the file cannot be opened or has no such line.
    QFile estado(u"/proc/self/status"_s);
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linea : estado.readAll().split('\n')) {
        // The line reads like "VmHWM:   5120 kB": what follows the six characters of the label is
        // trimmed, its first word is 5120, and times 1024 it makes 5242880 bytes.
        if (linea.startsWith("VmHWM:"))
            return linea.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}
// The peak made the memory the process holds now.
bool reiniciarPico()
{
    // Writing 5 here is how Linux resets the peak. The byte leaves QFile's buffer at the latest
    // when borrar is destroyed on return, so the caller's next pico() sees the new peak.
    QFile borrar(u"/proc/self/clear_refs"_s);
    return borrar.open(QIODevice::WriteOnly) && borrar.write("5") == 1;
}
#endif

// These three helpers nest, cells in a row and rows in a table, and escape nothing: what they are
// given goes in as markup, so it has to be well-formed XML unless a case wants otherwise.
QString fila(const QString& celdas)
{
    return u"<table:table-row>"_s + celdas + u"</table:table-row>"_s;
}
// As the text is pasted raw, a case can put elements such as text:s inside the paragraph; the
// attributes go into the cell's tag, as with a repeat count or a value type.
QString celda(const QString& texto, const QString& atributos = {})
{
    return u"<table:table-cell "_s + atributos + u"><text:p>"_s + texto +
           u"</text:p></table:table-cell>"_s;
}
QString tabla(const QString& nombre, const QString& filas)
{
    return u"<table:table table:name=\""_s + nombre + u"\">"_s + filas + u"</table:table>"_s;
}

} // namespace

// Qt Test runs each slot once per row of the _data slot of the same name. Rows share no member
// state, but rechazados changes the process's folder and TMPDIR, and has to put both back before
// the next row.
class TstLibro : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void guardados_data();
    void guardados();
    void hojas_data();
    void hojas();
    void rechazados_data();
    void rechazados();
};

// The books the spreadsheet saved give the entries its CSV of the same
// sheet gives.
void TstLibro::guardados_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::newRow(".ods") << u"lista.ods"_s;
    QTest::newRow(".xlsx") << u"lista.xlsx"_s;
}

void TstLibro::guardados()
{
    QFETCH(QString, nombre);
    const QByteArray bytes = libros::guardado(nombre);
    // A resource that is absent comes back as empty bytes; caught here, it is not mistaken for a
    // book the reader refuses.
    QVERIFY(!bytes.isEmpty());
    const auto leido = Libro::leer(bytes);
    const auto* hojas = std::get_if<QList<Libro::Hoja>>(&leido);
    QVERIFY(hojas);
    QCOMPARE(hojas->size(), 1);
    QCOMPARE(hojas->at(0).nombre, u"lista"_s);
    // The book's rows and the CSV's text take different roads to the same kind of list. Agreement
    // alone would also hold if both were wrong alike, so the lines are compared below with their
    // literal text too.
    const ListaPegada deLibro = lineasDeFilas(hojas->at(0).filas);
    const ListaPegada deCsv = lineasDeCsv(QString::fromUtf8(libros::guardado(u"lista.csv"_s)));
    QCOMPARE(deLibro.lineas, deCsv.lineas);
    QCOMPARE(deLibro.enBlanco, deCsv.enBlanco);
    // A row's cells are joined by one blank, the heading row is a line like the others, and the
    // comma inside "Pérez, María Inés" splits nothing.
    QCOMPARE(deLibro.lineas, (QStringList{u"Apellido y nombre Legajo Ingreso"_s,
                                          u"Álvarez Núñez José 1021 2026-03-02"_s,
                                          u"Pérez, María Inés 1022 2026-03-02"_s,
                                          u"Zúñiga Güemes Ñandú 1023 2026-03-15"_s}));
    // The blank row is counted apart and gives no line.
    QCOMPARE(deLibro.enBlanco, 1);
}

// Each kind of cell as the sheet shows it, the rows from the first to the
// last with something, every sheet in order.
void TstLibro::hojas_data()
{
    QTest::addColumn<QByteArray>("libro");
    QTest::addColumn<Hojas>("hojas");
    // clang-format off
    QTest::newRow("ods: text:s, text:tab, text:span, dos párrafos")
        << libros::ods(tabla(u"H"_s, fila(
               u"<table:table-cell><text:p>Ruiz<text:s text:c=\"3\"/>Paz<text:tab/>Eva</text:p>"
               "<text:p><text:span>De</text:span> la <text:span>Cruz</text:span></text:p></table:table-cell>"_s)))
        << Hojas{{u"H"_s, {{u"Ruiz   Paz\tEva\nDe la Cruz"_s}}}};
    // Repeats are expanded only where something follows: Ana twice makes two cells and the 16380
    // empty ones after her go. The two empty rows stay because Luz comes after them, while the
    // 1048570 at the end are dropped and do not count as too many rows.
    QTest::newRow("ods: filas y columnas repetidas, las vacías del final no")
        << libros::ods(tabla(u"H"_s,
               fila(celda(u"Ana"_s, u"table:number-columns-repeated=\"2\""_s) +
                    u"<table:table-cell table:number-columns-repeated=\"16380\"/>"_s) +
               u"<table:table-row table:number-rows-repeated=\"2\"><table:table-cell/></table:table-row>"_s +
               u"<table:table-row table:number-rows-repeated=\"2\">"_s + celda(u"Luz"_s) + u"</table:table-row>"_s +
               u"<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"_s))
        << Hojas{{u"H"_s, {{u"Ana"_s, u"Ana"_s}, {}, {}, {u"Luz"_s}, {u"Luz"_s}}}};
    // The paragraph wins over the stored value: 1021.5 is read as "1.021,50". The cell with no
    // paragraph falls back to its value, 7, and the paragraph inside the annotation is not taken
    // for the cell's.
    QTest::newRow("ods: número y fecha como se ven; sin párrafo, su valor; la nota no")
        << libros::ods(tabla(u"H"_s, fila(
               celda(u"1.021,50"_s, u"office:value-type=\"float\" office:value=\"1021.5\""_s) +
               celda(u"02/03/2026"_s, u"office:value-type=\"date\" office:date-value=\"2026-03-02\""_s) +
               u"<table:table-cell office:value-type=\"float\" office:value=\"7\"/>"_s +
               u"<table:table-cell><office:annotation><text:p>nota</text:p></office:annotation><text:p>Sosa</text:p></table:table-cell>"_s)))
        << Hojas{{u"H"_s, {{u"1.021,50"_s, u"02/03/2026"_s, u"7"_s, u"Sosa"_s}}}};
    // A sheet with no rows keeps its place and its name in the result.
    QTest::newRow("ods: dos hojas, una vacía")
        << libros::ods(tabla(u"Primera"_s, QString()) + tabla(u"Segunda"_s, fila(celda(u"Eva"_s))))
        << Hojas{{u"Primera"_s, {}}, {u"Segunda"_s, {{u"Eva"_s}}}};
    // Shared strings are counted from 0, so index 1 is the second si: its runs "Ru" and "iz" are
    // joined and the phonetic text left out. Formulas give their stored result, the boolean 1 is
    // shown as VERDADERO, and row 2, absent from the XML, comes back as an empty row.
    QTest::newRow("xlsx: cadenas compartidas con partes y fonética, en línea, fórmula")
        << libros::xlsx({{u"Hoja1"_s,
               u"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>Paz</t></is></c>"
               "<c r=\"C1\" t=\"str\"><f>A1&amp;\"x\"</f><v>Ruizx</v></c><c r=\"D1\"><f>1+1</f><v>2</v></c>"
               "<c r=\"E1\" t=\"b\"><v>1</v></c></row>"
               "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>0</v></c></row>"_s}},
               u"<si><t>Eva</t></si><si><r><t>Ru</t></r><r><rPr><b/></rPr><t>iz</t></r><rPh><t>ルイス</t></rPh></si>"_s)
        << Hojas{{u"Hoja1"_s, {{u"Ruiz"_s, u"Paz"_s, u"Ruizx"_s, u"2"_s, u"VERDADERO"_s}, {}, {u"Eva"_s}}}};
    // A cell's s counts the xf entries from 0, and the xf names the format: s=1 leads to 165, so
    // 46083 is 2026-03-02. The fraction .75 is 18:00. Format 14 is built in and has no numFmt of
    // its own; s=0 leaves 1021 a plain number.
    QTest::newRow("xlsx: fechas con su formato, un número sin él")
        << libros::xlsx({{u"Hoja1"_s,
               u"<row><c s=\"1\"><v>46083</v></c><c s=\"2\"><v>46083.75</v></c><c s=\"3\"><v>46083</v></c><c s=\"0\"><v>1021</v></c></row>"_s}},
               QString(),
               u"<numFmts><numFmt numFmtId=\"165\" formatCode=\"yyyy\\-mm\\-dd\"/><numFmt numFmtId=\"166\" formatCode=\"dd/mm/yy hh:mm\"/></numFmts>"
               "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"14\"/></cellXfs>"_s)
        << Hojas{{u"Hoja1"_s, {{u"2026-03-02"_s, u"02/03/26 18:00"_s, u"02/03/2026"_s, u"1021"_s}}}};
    QTest::newRow("xlsx: dos hojas")
        << libros::xlsx({{u"Uno"_s, u"<row><c t=\"inlineStr\"><is><t>Ana</t></is></c></row>"_s},
                         {u"Dos"_s, u"<row><c t=\"inlineStr\"><is><t>Luz</t></is></c></row>"_s}})
        << Hojas{{u"Uno"_s, {{u"Ana"_s}}}, {u"Dos"_s, {{u"Luz"_s}}}};
    // clang-format on
}

void TstLibro::hojas()
{
    QFETCH(QByteArray, libro);
    QFETCH(Hojas, hojas);
    const auto leido = Libro::leer(libro);
    // Says which refusal came, by its enumerator's number, where std::get would only throw.
    if (const auto* rechazo = std::get_if<Libro::Rechazo>(&leido))
        QFAIL(qPrintable(u"refused: "_s + QString::number(int(rechazo->fallo))));
    const auto& leidas = std::get<QList<Libro::Hoja>>(leido);
    // QCOMPARE leaves the function when it fails, so the loop below never indexes past the sheets
    // that were read.
    QCOMPARE(leidas.size(), hojas.size());
    for (qsizetype i = 0; i < hojas.size(); ++i) {
        QCOMPARE(leidas[i].nombre, hojas[i].first);
        QCOMPARE(leidas[i].filas, hojas[i].second);
    }
}

// Books no spreadsheet writes, each refused for what it is.
void TstLibro::rechazados_data()
{
    QTest::addColumn<QByteArray>("libro");
    QTest::addColumn<Libro::Fallo>("fallo");
    // The name of the member at fault, filled in for the refusals over a name; the other rows
    // expect it empty.
    QTest::addColumn<QString>("parte");
    using F = Libro::Fallo;
    const QByteArray ods = libros::guardado(u"lista.ods"_s);
    const QByteArray tipo = "application/vnd.oasis.opendocument.spreadsheet";
    // Makes an .ods of two members with any content.xml, well formed or not; the part is deflated,
    // so a large one stays small in the archive.
    const auto contenido = [&](const QByteArray& xml) {
        return libros::zip({{"mimetype", tipo, false}, {"content.xml", xml}});
    };
    // A part of 256 MiB of zeros, a quarter of a megabyte once deflated.
    QTest::newRow("bomba: una parte")
        << contenido(QByteArray(256 * 1024 * 1024, '\0')) << F::Inflado << QString();
    {
        // Six sheets of 7 MiB of blanks make some 42 MiB once inflated: this row is about the sum
        // of the parts, the one before about a single part.
        QList<std::pair<QString, QString>> hojas;
        const QString blancos(7 * 1024 * 1024, u' ');
        for (int i = 0; i < 6; ++i)
            hojas.append({u"H"_s + QString::number(i), blancos});
        QTest::newRow("bomba: entre todas") << libros::xlsx(hojas) << F::Inflado << QString();
    }
    {
        // There is no content.xml either, so the expected answer shows that the number of members
        // is judged before what they are.
        QList<libros::Parte> partes{{"mimetype", tipo, false}};
        for (int i = 0; i < 5000; ++i)
            partes.append({"p/" + QByteArray::number(i), QByteArray(), false});
        QTest::newRow("miles de partes") << libros::zip(partes) << F::MuchasPartes << QString();
    }
    // None of these elements is closed, yet the answer is the depth and not damage: reading has to
    // stop on the way down, before the end of the text.
    QTest::newRow("anidado muy hondo")
        << contenido(QByteArray("<a>").repeated(200000)) << F::Profundo << QString();
    // Each entity repeats the one before several times, so a few hundred bytes would grow to many
    // times their size if expanded.
    const QByteArray risas =
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY r \"jajaja\">"
        "<!ENTITY r2 \"&r;&r;&r;&r;&r;&r;&r;&r;&r;&r;\"><!ENTITY r3 "
        "\"&r2;&r2;&r2;&r2;&r2;&r2;&r2;&r2;\">"
        "<!ENTITY r4 \"&r3;&r3;&r3;&r3;&r3;&r3;&r3;&r3;&r3;&r3;\">]><a>&r4;&r4;&r4;&r4;</a>";
    QTest::newRow("entidades que se multiplican") << contenido(risas) << F::ConDtd << QString();
    // The same text in another part and another kind of book: the rule against a DTD is not for
    // content.xml alone.
    QTest::newRow("entidades en las cadenas de un .xlsx")
        << libros::zip({{"xl/workbook.xml", "<workbook/>"}, {"xl/sharedStrings.xml", risas}})
        << F::ConDtd << QString();
    QTest::newRow("entidad externa") << contenido("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x "
                                                  "SYSTEM \"file:///etc/passwd\">]><a>&x;</a>")
                                     << F::ConDtd << QString();
    QTest::newRow("parte ../../x")
        << libros::zip({{"mimetype", tipo, false}, {"content.xml", "<a/>"}, {"../../x", "x"}})
        << F::NombreDeParte << u"../../x"_s;
    QTest::newRow("parte desde la raíz")
        << libros::zip({{"mimetype", tipo, false}, {"/tmp/x", "x"}}) << F::NombreDeParte
        << u"/tmp/x"_s;
    // This archive is no book at all, but the bad name is what it is refused for.
    QTest::newRow("parte con unidad")
        << libros::zip({{"C:x", "x"}}) << F::NombreDeParte << u"C:x"_s;
    QTest::newRow("cortado a la mitad") << ods.left(ods.size() / 2) << F::Danado << QString();
    // A zip ends with a record of 22 bytes that says where the index is; 30 bytes less takes it
    // away, and the index's last 8 bytes with it.
    QTest::newRow("cortado sin su índice") << ods.left(ods.size() - 30) << F::Danado << QString();
    QTest::newRow("solo la firma") << QByteArray("PK\x03\x04") << F::Danado << QString();
    {
        QByteArray mal = ods;
        // One byte of content.xml's deflated data changed: its check fails.
        const qsizetype i = mal.indexOf("content.xml") + 11 + 40;
        // XOR with a value other than zero always changes the byte and leaves the length alone, so
        // the headers still agree on sizes. The position is 40 bytes past the first "content.xml",
        // eleven letters long.
        mal[i] = char(mal[i] ^ 0x55);
        QTest::newRow("un byte cambiado") << mal << F::Danado << QString();
    }
    QTest::newRow("XML mal formado") << contenido("<a><b></a>") << F::Danado << QString();
    // The data is stored plain and only bit 0 of the flags says encrypted, so the flag alone
    // decides.
    QTest::newRow("cifrado en el zip")
        << libros::zip({{"mimetype", tipo, false}, {"content.xml", "<a/>", false, 1}}) << F::Cifrado
        << QString();
    // Here the zip's flags are clear and content.xml can be read; the encryption-data element in
    // the manifest is what tells.
    QTest::newRow("cifrado con contraseña (.ods)")
        << libros::ods(QString(),
                       {{"META-INF/manifest.xml",
                         "<manifest:manifest "
                         "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                         "<manifest:file-entry "
                         "manifest:full-path=\"content.xml\"><manifest:encryption-data/>"
                         "</manifest:file-entry></manifest:manifest>"}})
        << F::Cifrado << QString();
    {
        const QByteArray compuesto("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        // The name as UTF-16 little endian, each letter followed by a zero byte, as a compound
        // file's directory holds it.
        QByteArray nombre;
        for (const char c : QByteArrayView("EncryptedPackage"))
            nombre.append(c).append('\0');
        QTest::newRow("cifrado con contraseña (.xlsx)")
            << compuesto + QByteArray(1000, '\0') + nombre + QByteArray(500, '\0') << F::Cifrado
            << QString();
        // The same signature without that name: the name is what tells an encrypted .xlsx from an
        // .xls.
        QTest::newRow(".xls con otro nombre")
            << compuesto + QByteArray(4000, '\0') << F::EsXls << QString();
    }
    QTest::newRow("un PDF") << QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n") << F::NoEsLibro
                            << QString();
    QTest::newRow("un zip de otra cosa")
        << libros::zip({{"hola.txt", "hola"}}) << F::NoEsLibro << QString();
    // It has a content.xml like a spreadsheet's, so the mimetype has to be what rules it out.
    QTest::newRow("un texto de oficina")
        << libros::zip({{"mimetype", "application/vnd.oasis.opendocument.text", false},
                        {"content.xml", "<a/>"}})
        << F::NoEsLibro << QString();
    QTest::newRow("demasiadas filas repetidas")
        << libros::ods(tabla(u"H"_s, u"<table:table-row table:number-rows-repeated=\"1000000\">"_s +
                                         celda(u"Ana"_s) + u"</table:table-row>"_s))
        << F::MuchasFilas << QString();
    // Too many columns share the failure of too many rows.
    QTest::newRow("demasiadas columnas repetidas")
        << libros::ods(
               tabla(u"H"_s, fila(celda(u"Ana"_s, u"table:number-columns-repeated=\"1000000\""_s))))
        << F::MuchasFilas << QString();
    // Counts as large as a number can be add up to no overflow.
    const QString maximo = QString::number(std::numeric_limits<qint64>::max());
    // One row is already counted when the largest qint64 is to be added: a plain sum would
    // overflow to a negative number and pass under the limit.
    QTest::newRow("una fila repetida sin fin")
        << libros::ods(tabla(
               u"H"_s, fila(celda(u"Luz"_s)) + u"<table:table-row table:number-rows-repeated=\""_s +
                           maximo + u"\">"_s + celda(u"Ana"_s) + u"</table:table-row>"_s))
        << F::MuchasFilas << QString();
    // Blank rows at the end would be dropped, but the row with Ana makes the earlier ones count,
    // and two of the largest counts are pending by then.
    QTest::newRow("filas en blanco sin fin y una con algo")
        << libros::ods(tabla(u"H"_s, u"<table:table-row table:number-rows-repeated=\""_s + maximo +
                                         u"\"/><table:table-row table:number-rows-repeated=\""_s +
                                         maximo + u"\"/>"_s + fila(celda(u"Ana"_s))))
        << F::MuchasFilas << QString();
    QTest::newRow("blancos sin fin")
        << libros::ods(tabla(u"H"_s, fila(celda(u"Ana<text:s text:c=\""_s + maximo + u"\"/>"_s))))
        << F::MuchoTexto << QString();
    // The row's number comes straight from its attribute, so even adding one to it would overflow.
    QTest::newRow("la última fila posible")
        << libros::xlsx({{u"H"_s, u"<row r=\""_s + maximo +
                                      u"\"><c t=\"inlineStr\"><is><t>Ana</t></is></c></row>"_s}})
        << F::MuchasFilas << QString();
    // One cell, but 999999 blank rows would have to be made before it.
    QTest::newRow("una fila muy lejos")
        << libros::xlsx(
               {{u"H"_s, u"<row r=\"1000000\"><c t=\"inlineStr\"><is><t>Ana</t></is></c></row>"_s}})
        << F::MuchasFilas << QString();
    {
        QString tablas;
        // The <= makes one sheet more than the limit, the smallest number to be refused.
        for (qsizetype i = 0; i <= Libro::kMaxHojas; ++i)
            tablas += tabla(QString::number(i), fila(celda(u"Ana"_s)));
        QTest::newRow("demasiadas hojas (.ods)")
            << libros::ods(tablas) << F::MuchasHojas << QString();
        QList<std::pair<QString, QString>> hojas;
        // These sheets are empty, and they count all the same.
        for (qsizetype i = 0; i <= Libro::kMaxHojas; ++i)
            hojas.append({QString::number(i), QString()});
        QTest::newRow("demasiadas hojas (.xlsx)")
            << libros::xlsx(hojas) << F::MuchasHojas << QString();
    }
    // No cell uses this string: the shared strings are held to the limit on their own.
    QTest::newRow("demasiado texto")
        << libros::xlsx({{u"H"_s, QString()}},
                        u"<si><t>"_s + QString(2 * kMaxLista, u'a') + u"</t></si>"_s)
        << F::MuchoTexto << QString();
}

void TstLibro::rechazados()
{
    QFETCH(QByteArray, libro);
    QFETCH(Libro::Fallo, fallo);
    QFETCH(QString, parte);
    // Run in an empty folder that is also the temporary one: nothing may
    // appear in it.
    QTemporaryDir vacia;
    QVERIFY(vacia.isValid());
    // Both this folder and TMPDIR are the whole process's, so they are kept to be put back.
    const QString antes = QDir::currentPath();
    QVERIFY(QDir::setCurrent(vacia.path()));
    const QByteArray tmp = qgetenv("TMPDIR");
    // On Unix, Qt takes its temporary folder from this variable, so a temporary file made through
    // it would land in the watched folder.
    qputenv("TMPDIR", vacia.path().toLocal8Bit());
#ifdef MIDE_MEMORIA
    // Reset as late as possible: the row's book is already in memory and so part of the starting
    // figure, and the difference is what the reading adds.
    QVERIFY(reiniciarPico());
    const qint64 inicial = pico();
#endif
    QElapsedTimer reloj;
    reloj.start();
    const auto leido = Libro::leer(libro);
    const qint64 ms = reloj.elapsed();
#ifdef MIDE_MEMORIA
    const qint64 crecio = pico() - inicial;
#endif
    // Put back before the verdict is checked: a failed check returns at once, and the next rows
    // would run in a folder already removed.
    qputenv("TMPDIR", tmp);
    QVERIFY(QDir::setCurrent(antes));
    const auto* rechazo = std::get_if<Libro::Rechazo>(&leido);
    QVERIFY(rechazo);
    QCOMPARE(rechazo->fallo, fallo);
    QCOMPARE(rechazo->parte, parte);
    // Hidden entries are asked for too, or a file whose name starts with a dot would go unnoticed.
    QCOMPARE(QDir(vacia.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    // What a part may inflate to bounds the memory: a part of at most
    // kMaxPorParte and what the XML reader makes of it.
#ifdef MIDE_MEMORIA
    qInfo("%lld ms, %lld MiB more at the peak", ms, crecio / (1024 * 1024));
    QVERIFY2(crecio < 6 * Libro::kMaxPorParte, qPrintable(QString::number(crecio)));
#else
    qInfo("%lld ms", ms);
#endif
    // A hang guard, ten times the second a refusal should take: the time
    // is measured above, not checked.
    QVERIFY2(ms < 10000, qPrintable(QString::number(ms)));
}

// No window is needed, so the tests run with a QCoreApplication and no display. The class is
// declared in a .cpp, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TstLibro)
#include "tst_libro.moc"
