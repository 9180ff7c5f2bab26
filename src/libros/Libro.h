#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// A spreadsheet's book, an .xlsx (Office Open XML) or an .ods (OpenDocument),
// read from its bytes in memory into the rows of each sheet, each row its
// cells' shown text, as the sheet's CSV would hold them. The book is a zip
// archive from anywhere: it is read with hard limits on what it may inflate
// to, how many parts, rows and cells it has and how deep its XML nests; an
// XML part with a DTD (and so an entity) is refused, not followed; a part's
// name is only ever looked up in the archive, never used as a path, and
// nothing is written anywhere.
namespace Libro {

// The limits of what a book holds; its own bytes are read, as any roster
// file's, up to kMaxLista (ListaPegada.h) by whoever gives them here.
constexpr qsizetype kMaxPorParte = 8 * 1024 * 1024; // inflated, one part
constexpr qsizetype kMaxEnTotal = 32 * 1024 * 1024; // inflated, every part read
constexpr qsizetype kMaxPartes = 500;               // members of the archive
constexpr qsizetype kMaxFilas = 10000;              // rows of a sheet, blank ones too
constexpr qsizetype kMaxCeldas = 100000;            // filled cells and strings, all sheets
constexpr qsizetype kMaxHojas = 256;                // sheets of the book
constexpr int kMaxProfundidad = 64;                 // nesting of an XML part's elements

enum class Fallo
{
    NoEsLibro,     // no zip archive, or one that holds no spreadsheet
    Danado,        // a zip or XML that ends early or does not hold together
    Cifrado,       // a password protects the book or a part
    EsXls,         // the older binary format (an OLE compound file)
    Inflado,       // a part, or all, inflates past the limits above
    MuchasPartes,  // more members than kMaxPartes
    Profundo,      // elements nested deeper than kMaxProfundidad
    ConDtd,        // an XML part declares a DTD or names an entity
    NombreDeParte, // a member whose name would climb or start at a root
    MuchasFilas,   // more rows or cells than the limits above
    MuchasHojas,   // more sheets than kMaxHojas
    MuchoTexto,    // more text than any roster (kMaxLista characters)
};

struct Rechazo
{
    Fallo fallo;
    QString parte; // the member's name, for NombreDeParte
};

// A sheet: its name and its rows, from the first to the last with anything
// in it; a blank row is an empty list, and each row holds its filled cells'
// text in order (a number or a date as the sheet shows it where the book
// holds that text, else as the book's format makes it of the value; a
// formula's last value).
struct Hoja
{
    QString nombre;
    QList<QStringList> filas;
};

// Every sheet of the book, in its order; or why the book is refused.
std::variant<QList<Hoja>, Rechazo> leer(QByteArrayView bytes);

} // namespace Libro
