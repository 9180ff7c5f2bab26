#pragma once

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;

// How the window's controls are made and drawn: the designed face, named
// controls at their designed places, labels tied to their fields, and the
// masked fields' text as the user sees it.
namespace Controles {

// The designed face at the given size, or the nearest installed one with
// the same widths.
QFont fuente(qreal puntos, bool negrita = false);

// A control with its name and geometry.
template <typename W> W* crear(QWidget* padre, const QString& nombre, const QRect& geometria)
{
    auto* w = new W(padre);
    w->setObjectName(nombre);
    w->setGeometry(geometria);
    return w;
}

// The name of element `indice` of a control array ("txtEstudiantes_3").
QString nombreIndexado(const char* nombre, int indice);

// A right-aligned caption beside its field, which it names for the access
// key and for assistive technology.
QLabel* etiqueta(QWidget* padre, const QString& nombre, const QRect& geometria,
                 const QString& texto, QWidget* campo);

// Return and keypad Enter on the focused button press it, as Space does.
void pulsarConEnter(QAbstractButton* boton);

// The button's picture (a one-colour image of the program's resources), in
// its own colour where that stands out from the button's background, else
// in the button's text colour, as on a dark desktop palette; drawn again
// whenever the button's palette changes.
void ponerImagen(QAbstractButton* boton, const QString& recurso);

// Narrows the caption's letters until it fits its box, if it does not.
void ajustarCaptionACaja(QCheckBox* caja);

// The text of a masked field as it shows it, prompt characters included
// ("__/__/____" when the date is cleared); QLineEdit::text() would drop them.
QString textoDe(const QLineEdit* campo);
// Puts a text into a masked field, its prompt characters standing for
// positions not yet typed.
void ponerTextoMascara(QLineEdit* campo, const QString& texto);

// A field without the focus shows its text from the beginning, and the whole
// text as its tooltip when it does not fit (never a hidden password's).
void mostrarDesdeElPrincipio(QLineEdit* campo);

// The window's own icon, at every size it is drawn in.
QIcon iconoVentana();

} // namespace Controles
