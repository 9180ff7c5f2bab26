/*
 * Lays out the student entries in blocks and follows the focus through them. FocoDeCampos calls
 * back when an entry gains or loses the focus; the page then shows or hides the number label of
 * that block, repaints the entry and switches its bold type. Text is loaded and read by loops of
 * its own, because each entry's background also depends on whether it is empty.
 */
#include "ui/editor/PaginaEstudiantes.h"

#include "model/Validacion.h"
#include "ui/desktop/Accesibilidad.h"
#include "ui/desktop/Colores.h"
#include "ui/desktop/Controles.h"
#include "ui/editor/Foco.h"
#include "ui/editor/Rejilla.h"
#include "ui/editor/TextosVentana.h"

#include <QLabel>
#include <QLineEdit>

using namespace Controles;
using namespace Rejilla;

namespace {
// What the next entry of a block covers of an entry.
constexpr int kTapado = px(kAltoEntrada) - px(arribaDeEntrada(1) - arribaDeEntrada(0));
} // namespace

PaginaEstudiantes::PaginaEstudiantes(FocoDeCampos& foco, QWidget* padre)
    : Pagina(padre), m_foco(foco)
{
    for (int b = 0; b < kBloques; ++b) {
        // One label serves a whole block. It stays hidden until an entry of that block gets the
        // focus.
        lblEstudNo[b] = crear<QLabel>(
            this, nombreIndexado("lblEstudNo", b),
            tw(izquierdaDeBloque(b), arribaDeEtiqueta(b), kAnchoEntrada, kAltoEtiquetaDeBloque));
        lblEstudNo[b]->setText(TextosVentana::kNro);
        lblEstudNo[b]->setFont(fuente(12, true));
        lblEstudNo[b]->hide();
        Accesibilidad::esDecoracion(lblEstudNo[b]);
    }
    for (int i = 0; i < DatosECI::kEstudiantes; ++i) {
        txtEstudiantes[i] = crear<QLineEdit>(
            this, nombreIndexado("txtEstudiantes", i),
            tw(izquierdaDeBloque(bloqueDe(i)), arribaDeEntrada(i), kAnchoEntrada, kAltoEntrada));
        // The entry below covers the last 45 twips of this one: the text
        // stands in what shows of it, accents and descenders whole.
        txtEstudiantes[i]->setTextMargins(0, 0, 0, kTapado);
        txtEstudiantes[i]->setAccessibleName(TextosVentana::kAccesibleEstudiante.arg(i + 1));
        m_foco.seguir(
            txtEstudiantes[i], [this, i] { txtEstudiantes_GotFocus(i); },
            [this, i] { txtEstudiantes_LostFocus(i); });
    }
    // The whole roster is registered as a single value, so a failure with index 6 leads campoDe()
    // to the seventh entry. Registering also sets the length limit, though this page does not use
    // ponerValores().
    mostrarValor(Campo::Estudiante, {txtEstudiantes.cbegin(), txtEstudiantes.cend()});
}

void PaginaEstudiantes::poner(const DatosECI& datos)
{
    for (int i = 0; i < DatosECI::kEstudiantes; ++i) {
        txtEstudiantes[i]->setText(datos.Estudiantes[i]);
        Colores::ponerFondo(txtEstudiantes[i], datos.Estudiantes[i].isEmpty()
                                                   ? Colores::kFondoVacio
                                                   : Colores::kFondoLleno);
    }
    mostrarCamposDesdeElPrincipio();
}

void PaginaEstudiantes::leer(DatosECI& datos) const
{
    for (int i = 0; i < DatosECI::kEstudiantes; ++i)
        datos.Estudiantes[i] = txtEstudiantes[i]->text();
}

QWidget* PaginaEstudiantes::primerCampo() const
{
    return txtEstudiantes[0];
}

void PaginaEstudiantes::ponerEstudiantes(const QStringList& estudiantes)
{
    for (int i = 0; i < DatosECI::kEstudiantes; ++i) {
        // value() gives an empty string past the end of the list, so a roster shorter than the
        // page clears the remaining entries.
        txtEstudiantes[i]->setText(estudiantes.value(i));
        // Must follow setText(), since the colours are chosen from the entry's current text. It
        // also hides the block's label and removes the bold type, whether or not the entry had the
        // focus.
        txtEstudiantes_LostFocus(i);
    }
}

void PaginaEstudiantes::txtEstudiantes_GotFocus(int Index)
{
    QLabel* numero = lblEstudNo[bloqueDe(Index)];
    // Indexes start at 0 and the numbers shown at 1: index 25 is announced as 26.
    numero->setText(TextosVentana::kNroN.arg(Index + 1));
    numero->show();
    QLineEdit* campo = txtEstudiantes[Index];
    m_foco.pintarConFoco(campo);
    QFont f = campo->font();
    f.setBold(true);
    campo->setFont(f);
}

void PaginaEstudiantes::txtEstudiantes_LostFocus(int Index)
{
    // Qt reports the loss of focus before the gain, so moving between two entries of a block hides
    // the label and then shows it again with the new number. In the opposite order it would end up
    // hidden.
    lblEstudNo[bloqueDe(Index)]->hide();
    QLineEdit* campo = txtEstudiantes[Index];
    m_foco.pintarSinFoco(campo, campo->text());
    QFont f = campo->font();
    f.setBold(false);
    campo->setFont(f);
}
