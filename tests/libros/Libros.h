#pragma once

// Books the tests build in memory: a zip archive written here byte by byte
// (so that a test can make one no spreadsheet would: a lying flag, a name
// that climbs, thousands of members), and the parts of an .ods or an .xlsx
// around the rows a test gives. The books a spreadsheet saved are in
// tests/libros (libros.sh), and in each program's resources as :/libros/.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

#include <array>

namespace libros {

using namespace Qt::StringLiterals;

struct Parte
{
    QByteArray nombre;
    QByteArray datos;
    bool comprimida = true;
    quint16 banderas = 0; // bit 0: encrypted
};

inline quint32 crc32(const QByteArray& datos)
{
    static const std::array<quint32, 256> kTabla = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : datos)
        c = kTabla[(c ^ static_cast<quint8>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Raw deflate: qCompress's zlib stream without its length, header and
// checksum.
inline QByteArray desinflada(const QByteArray& datos)
{
    const QByteArray z = qCompress(datos, 9);
    return z.mid(4 + 2, z.size() - 4 - 2 - 4);
}

inline void poner16(QByteArray& b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
inline void poner32(QByteArray& b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

// A zip archive of these members, in this order.
inline QByteArray zip(const QList<Parte>& partes)
{
    QByteArray archivo;
    QByteArray central;
    for (const Parte& p : partes) {
        const QByteArray guardada = p.comprimida ? desinflada(p.datos) : p.datos;
        const quint16 metodo = p.comprimida ? 8 : 0;
        const quint32 crc = crc32(p.datos);
        const auto cabeza = [&](QByteArray& b, bool local) {
            poner32(b, local ? 0x04034b50 : 0x02014b50);
            if (!local)
                poner16(b, 20);
            poner16(b, 20);
            poner16(b, p.banderas);
            poner16(b, metodo);
            poner16(b, 0);    // time
            poner16(b, 0x21); // date: 1 January 1980
            poner32(b, crc);
            poner32(b, guardada.size());
            poner32(b, p.datos.size());
            poner16(b, p.nombre.size());
            poner16(b, 0); // extra
            if (!local) {
                poner16(b, 0); // comment
                poner16(b, 0); // disk
                poner16(b, 0); // internal attributes
                poner32(b, 0); // external attributes
                poner32(b, archivo.size());
            }
            b += p.nombre;
        };
        cabeza(central, false);
        cabeza(archivo, true);
        archivo += guardada;
    }
    const quint32 inicio = archivo.size();
    archivo += central;
    poner32(archivo, 0x06054b50);
    poner16(archivo, 0);
    poner16(archivo, 0);
    poner16(archivo, partes.size());
    poner16(archivo, partes.size());
    poner32(archivo, central.size());
    poner32(archivo, inicio);
    poner16(archivo, 0);
    return archivo;
}

// An .ods whose spreadsheet holds `tablas` (table:table elements), with
// these members added.
inline QByteArray ods(const QString& tablas, const QList<Parte>& otras = {})
{
    const QByteArray contenido =
        (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<office:document-content"
         " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
         " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
         " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
         " office:version=\"1.3\"><office:body><office:spreadsheet>"_s +
         tablas + u"</office:spreadsheet></office:body></office:document-content>"_s)
            .toUtf8();
    QList<Parte> partes{{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
                        {"content.xml", contenido}};
    partes += otras;
    return zip(partes);
}

// An .xlsx of these sheets (name, the sheet's sheetData content), with
// these shared strings' <si> elements and the cell formats' part.
inline QByteArray xlsx(const QList<std::pair<QString, QString>>& hojas, const QString& cadenas = {},
                       const QString& estilos = {})
{
    const QString ns = u"xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\""_s;
    const QString nsr =
        u"xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""_s;
    QString libro = u"<?xml version=\"1.0\"?><workbook "_s + ns + u' ' + nsr + u"><sheets>"_s;
    QString relaciones =
        u"<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"_s;
    QList<Parte> partes;
    for (qsizetype i = 0; i < hojas.size(); ++i) {
        const QString n = QString::number(i + 1);
        libro += u"<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>"_s.arg(hojas[i].first, n);
        relaciones +=
            u"<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet%1.xml\"/>"_s
                .arg(n);
        partes.append({"xl/worksheets/sheet" + n.toUtf8() + ".xml",
                       (u"<?xml version=\"1.0\"?><worksheet "_s + ns + u"><sheetData>"_s +
                        hojas[i].second + u"</sheetData></worksheet>"_s)
                           .toUtf8()});
    }
    libro += u"</sheets></workbook>"_s;
    relaciones += u"</Relationships>"_s;
    partes.prepend({"xl/_rels/workbook.xml.rels", relaciones.toUtf8()});
    partes.prepend({"xl/workbook.xml", libro.toUtf8()});
    if (!cadenas.isEmpty())
        partes.append(
            {"xl/sharedStrings.xml",
             (u"<?xml version=\"1.0\"?><sst "_s + ns + u'>' + cadenas + u"</sst>"_s).toUtf8()});
    if (!estilos.isEmpty())
        partes.append({"xl/styles.xml", (u"<?xml version=\"1.0\"?><styleSheet "_s + ns + u'>' +
                                         estilos + u"</styleSheet>"_s)
                                            .toUtf8()});
    return zip(partes);
}

// A book the spreadsheet saved (lista.ods, lista.xlsx, lista.csv).
inline QByteArray guardado(const QString& nombre)
{
    QFile archivo(u":/libros/"_s + nombre);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

} // namespace libros
