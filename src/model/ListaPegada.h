#pragma once

#include <QString>
#include <QStringList>

// A roster pasted from a spreadsheet or another program: one student per
// line. CR LF, LF and CR all end a line; each line loses its surrounding
// blanks; a spreadsheet row (cells split by tabs or ";") gives its first
// non-empty cell; empty lines are skipped.
QStringList lineasDeLista(const QString& texto);
