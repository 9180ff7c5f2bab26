#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A roster pasted from a spreadsheet or another program, or a text file: one
// student per line. CR LF, LF and CR all end a line, and so do the line and
// paragraph separators (U+2028, U+2029), NEL, VT and FF, which some programs
// write for a line break; the cells of a
// spreadsheet row (split by tabs or ";") are joined with one blank, as a
// paste into one field turns a tab into a blank, so "Zapata⇥Juan" is "Zapata
// Juan"; each line loses its surrounding blanks. A cell in double quotes, as
// a spreadsheet writes one that holds a separator, a line end or a quote,
// comes in without its quotes ("" is one quote). A line that is wholly blank
// is skipped and counted; the line end that closes the last line is no line
// of its own.
// The largest roster taken, a file's bytes or a paste's characters: sixty
// names take a few kilobytes.
constexpr qsizetype kMaxLista = 1024 * 1024;

struct ListaPegada
{
    QStringList lineas;
    int enBlanco = 0; // the blank lines skipped
};
ListaPegada lineasDeLista(const QString& texto);

// A roster saved by a spreadsheet as CSV (RFC 4180): rows of cells split by
// the separator the file uses (a tab, a semicolon or a comma: the one that
// splits every row into the same number of cells, counted outside quoted
// cells; none when no one does, as in a roster of one column, whose commas
// stay, nor a comma every one of which is followed by a blank, as in a
// column of «Apellido, Nombre»), a cell in double quotes may
// hold the separator, a line end and doubled quotes ("" for one). Each row is one
// student, its cells joined with one blank as a pasted row's are; a line end
// inside a cell is a blank too; blank rows are skipped and counted. No
// header is guessed at: a first row of titles is a student like any other.
ListaPegada lineasDeCsv(const QString& texto);
// The rows of a spreadsheet's sheet, each its cells' text: each row one
// student as a CSV's row is, its cells cleaned and joined with one blank;
// blank rows skipped and counted.
ListaPegada lineasDeFilas(const QList<QStringList>& filas);

// How the messages below name where a roster comes from: a paste, or the
// file named `archivo` (as shown to the user) when one is given.
QString origenDeLista(const QString& archivo = {});

// The rule of what fits in the student entries, each message whole. A roster
// of several lines put from entry `desde` (0 to 60, 60 when none is empty)
// on: why it cannot go in as a whole (a line longer than an entry can be
// saved with, a character the file cannot hold, more lines than entries from
// there on); nothing when it fits.
std::optional<QString> revisarLista(const QStringList& lineas, int desde, const QString& origen);
// Text of `largo` characters pasted: why not, when it is more than any
// roster (kMaxLista), as a dropped file of that size is refused; nothing is
// read of it then.
std::optional<QString> revisarTamanoPegado(qsizetype largo);
// One line pasted into an entry, which would then hold `largo` characters.
std::optional<QString> revisarLinea(qsizetype largo);
// Why text pasted into another one-line field, which holds at most `maximo`
// characters, is not pasted: the field (`campo`, named as its label shows
// it) would be left with `largo`, and the field would cut it.
std::optional<QString> revisarLineaEnCampo(const QString& campo, qsizetype largo, int maximo);
// Text that goes into one field (`clave`: the password, whose characters
// are never quoted) from `origen`: why not, when it has a character the
// file cannot hold.
std::optional<QString> revisarCaracteres(const QString& texto, const QString& origen, bool clave);
// What ends a line of text pasted into a one-line field (CR, LF); and what
// such a field shows as a blank: a tab (cells of a spreadsheet row stay
// apart) and the other line breaks some programs write (the line and
// paragraph separators, NEL, VT and FF), which a roster takes as line ends.
bool esFinDeLineaPegada(QChar c);
bool esBlancoEnUnaLinea(QChar c);
// What a one-line field (`campo`, named as its label shows it) leaves out
// of a text pasted or dropped into it: the lines after the first and the
// control characters it cannot show; nothing when it keeps all of it.
std::optional<QString> avisoDeUnaLinea(const QString& campo, const QString& texto);
// What the user is told of a field's text as typed, when it has a
// character the file cannot hold; nothing when all can be saved.
std::optional<QString> avisoDeEscrito(const QString& texto, bool clave);

// What the user is asked before a roster replaces entries already written:
// how many, from which entry on (0 to 59), and the blank lines skipped.
QString preguntaDeReemplazo(int reemplazadas, int primera, int enBlanco, const QString& origen);
// What the user is told of blank lines skipped by a roster pasted from entry
// `desde` when nothing was asked.
QString avisoDeEnBlanco(int desde, int enBlanco);
