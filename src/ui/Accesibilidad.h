#pragma once

class QWidget;

// What a screen reader finds in the window, made to read as the window looks:
// the window a frame named by its title; the tab list named as a whole with
// one page tab per tab; each page named by its tab; the date with its prompt;
// decorations (divider lines, stacked heading letters, labels that are never
// shown) left out, their meaning carried by the fields' names and
// descriptions.
namespace Accesibilidad {

// Installs the program's accessible interfaces once per process.
void instalar();

// A widget that only decorates: it stays out of the accessible tree.
void esDecoracion(QWidget* w);

} // namespace Accesibilidad
