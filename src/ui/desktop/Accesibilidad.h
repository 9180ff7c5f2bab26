#pragma once

class QLabel;
class QLineEdit;
class QString;
class QWidget;

// What a screen reader finds in the window, made to read as the window looks:
// the window a frame named by its title; the tab list named as a whole with
// one page tab per tab; each page named by its tab; the date as it shows, or
// as empty before its first digit;
// decorations (divider lines, stacked heading letters, labels that are never
// shown) left out, their meaning carried by the fields' names and
// descriptions.
namespace Accesibilidad {

// Installs the program's accessible interfaces once per process. They are
// made only for widgets marked below, each marked as soon as it is made:
// an interface, once asked for, stays.
void instalar();

// A top-level window: a frame named by its title, with its children but the
// decorations; a page of tabs: a panel named by its accessible name.
void esVentana(QWidget* w);
void esPagina(QWidget* w);
// A masked date that reads as it shows, prompt included, once a digit is
// typed, and as empty before (never its prompt spelled out), described by one
// text while it holds a date and another while it is empty.
void esFecha(QLineEdit* campo, const QString& descripcion, const QString& descripcionVacia);

// A widget that only decorates: it stays out of the accessible tree.
void esDecoracion(QWidget* w);

// A panel that groups controls under its accessible name (two options, say),
// which a screen reader says with each of them.
void esGrupo(QWidget* w);

// A notification a screen reader speaks each time anunciar() gives it a
// text; it takes no room in the window and no focus.
void esAviso(QLabel* aviso);
void anunciar(QLabel* aviso, const QString& texto);

} // namespace Accesibilidad
