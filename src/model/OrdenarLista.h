#pragma once

#include <QString>
#include <QStringList>

// Sorts elements 0 to `ultimo` of the list ascending, in place, by the codes of
// their characters (so case counts and accented letters sort after all plain
// ones). A selection sort; with `ultimo` -1 or 0 nothing changes.
void OrdenarLista(QStringList& lista, qsizetype ultimo);

// The roster as the save leaves it: the filled entries (a text of blanks is
// filled) sorted to the front, followed by empty entries up to the same count.
QStringList compactarEstudiantes(const QStringList& estudiantes);
