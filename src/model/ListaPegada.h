#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A roster pasted from a spreadsheet or another program: one student per
// line. CR LF, LF and CR all end a line; each line loses its surrounding
// blanks; a spreadsheet row (cells split by tabs or ";") gives its first
// non-empty cell; empty lines are skipped.
QStringList lineasDeLista(const QString& texto);

// The rule of what fits in the student entries, each message whole. A roster
// of several lines pasted from entry `desde` (0 to 59): why it cannot go in
// as a whole (a line longer than an entry can be saved with, more lines than
// entries from there on); nothing when it fits.
std::optional<QString> revisarLista(const QStringList& lineas, int desde);
// One line pasted into an entry, which would then hold `largo` characters.
std::optional<QString> revisarLinea(qsizetype largo);
