/*
 * Builds the rows of situations and keeps each row's look in step with its switch. Loading a
 * configuration and clicking a switch both end in pintarFila(), which enables the numbers and
 * shows the flags of a ticked row. Hiding a row does not untick its flags, so leer() can return
 * ticks for a row that is off. To show stored flags exactly, ponerAreas() has to run after
 * poner(), which unticks those of unticked rows.
 */
#include "ui/editor/PaginaSituaciones.h"

#include "model/DatosECI.h"
#include "model/Validacion.h"
#include "ui/desktop/Accesibilidad.h"
#include "ui/desktop/Colores.h"
#include "ui/desktop/Controles.h"
#include "ui/editor/Rejilla.h"
#include "ui/editor/TextosVentana.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace Controles;
using namespace Rejilla;

namespace {

// What the flags of area position k mean, for their tooltips and a reader.
QString ayudaDeArea(int k)
{
    const Area& area = areas()[std::size_t(k)];
    QString letras = QString::fromUtf16(area.encabezado);
    // Puts a dash between the letters, so that "ABC" becomes "A-B-C". Going from the end keeps the
    // positions still to be visited valid, and stopping before 0 avoids a leading dash; a heading
    // of one letter or none stays as it is.
    for (qsizetype n = letras.size() - 1; n > 0; --n)
        letras.insert(n, u'-');
    // The label is reused without its outer spaces and square brackets, which would only clutter
    // the sentence.
    return TextosVentana::kAyudaArea.arg(
        QString::fromUtf16(area.etiqueta).trimmed().remove(u'[').remove(u']'), letras);
}

} // namespace

PaginaSituaciones::PaginaSituaciones(QWidget* padre) : Pagina(padre)
{
    crearCabeceras();
    for (int i = 0; i < DatosECI::kFilas; ++i) {
        const int y = arribaDeFila(i);
        chkSituaciones[i] = crear<QCheckBox>(this, nombreIndexado("chkSituaciones", i),
                                             tw(kIzquierdaCasilla, y, kAnchoCasilla, kAltoCasilla));
        chkSituaciones[i]->setText(TextosVentana::kRotuloFila.arg(i + 1));
        ajustarCaptionACaja(chkSituaciones[i]);
        // clicked is emitted when the user works the switch, but not by setChecked(). With
        // toggled, poner() would run the click handler as well while it loads a row.
        connect(chkSituaciones[i], &QCheckBox::clicked, this,
                [this, i] { chkSituaciones_Click(i); });

        txtPreg[i] = crear<QLineEdit>(this, nombreIndexado("txtPreg", i),
                                      tw(kIzquierdaPreg, y, kAnchoNumero, kAltoNumero));
        txtCons[i] = crear<QLineEdit>(this, nombreIndexado("txtCons", i),
                                      tw(kIzquierdaCons, y, kAnchoNumero, kAltoNumero));
        txtPreg[i]->setAccessibleName(TextosVentana::kAccesiblePreg.arg(i + 1));
        txtCons[i]->setAccessibleName(TextosVentana::kAccesibleCons.arg(i + 1));
        txtPreg[i]->setAccessibleDescription(TextosVentana::kAccesibleColumnaPreg);
        txtCons[i]->setAccessibleDescription(TextosVentana::kAccesibleColumnaCons);

        for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
            // Flags live in one flat array. Creation, loading and painting all take the position
            // from indiceArea(), so that chkEIBAC[j] and datos.EIBAC[j] mean the same flag when
            // leer() and ponerAreas() walk the array directly.
            const int j = DatosECI::indiceArea(i, k);
            chkEIBAC[j] = crear<QCheckBox>(this, nombreIndexado("chkEIBAC", j),
                                           tw(izquierdaDeArea(k), y, kLadoArea, kLadoArea));
            chkEIBAC[j]->setProperty("Tag", QString(areas()[k].tag));
            chkEIBAC[j]->setAccessibleName(TextosVentana::kAccesibleArea.arg(
                QString::fromUtf16(areas()[k].etiqueta), QString::number(i + 1)));
            // The meaning of a column is said once, on the first row's flag
            // (and by each heading letter's tooltip): a reader going down the
            // rows hears each flag by its short name and state.
            if (i == 0) {
                chkEIBAC[j]->setAccessibleDescription(ayudaDeArea(k));
                chkEIBAC[j]->setToolTip(ayudaDeArea(k));
            }
        }
    }
    // Registered for the length limit and for campoDe(). Their text is moved by poner() and leer()
    // here, because an unticked row has to show empty numbers whatever the data holds.
    mostrarValor(Campo::Preg, {txtPreg.cbegin(), txtPreg.cend()});
    mostrarValor(Campo::Cons, {txtCons.cbegin(), txtCons.cend()});
}

void PaginaSituaciones::crearCabeceras()
{
    // The headings and lines only show the page's layout: a screen reader
    // finds what they say in the names and descriptions of the fields.
    const auto cabecera = [this](const QString& texto, const QRect& lugar) {
        auto* l = crear<QLabel>(this, QString(), lugar);
        l->setText(texto);
        // A width of 0 in the given place asks for a label as wide as its text; the stacked
        // letters below pass it.
        if (lugar.width() == 0)
            l->adjustSize(); // the stacked letters are sized to their text
        Accesibilidad::esDecoracion(l);
        return l;
    };
    cabecera(TextosVentana::kSituac, kCabeceraSituac);
    cabecera(TextosVentana::kPreg, kCabeceraPreg);

    // Each area column is headed by its letters stacked from the bottom line
    // upwards; each letter explains its area when pointed at.
    for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
        const QString letras = QString::fromUtf16(areas()[k].encabezado);
        // The last letter sits at kArribaCabecera whatever the length of the heading. With three
        // letters the first starts two letter heights above it, and n = 2 brings the third back to
        // that line.
        const int primera = kArribaCabecera - kAltoLetra * int(letras.size() - 1);
        for (int n = 0; n < letras.size(); ++n) {
            cabecera(letras.mid(n, 1), tw(izquierdaDeArea(k), primera + kAltoLetra * n, 0, 255))
                ->setToolTip(ayudaDeArea(k));
        }
    }
    for (int x : kSeparadores) {
        // The line is 1 pixel wide on purpose of being thin: its position and height go through
        // px(), its width does not.
        auto* linea = crear<QFrame>(
            this, QString(),
            QRect(px(x), px(kSeparadorDesde), 1, px(kSeparadorHasta - kSeparadorDesde)));
        linea->setFrameShape(QFrame::VLine);
        linea->setFrameShadow(QFrame::Plain);
        linea->setForegroundRole(QPalette::Dark);
        Accesibilidad::esDecoracion(linea);
    }
}

void PaginaSituaciones::poner(const DatosECI& datos)
{
    for (int i = 0; i < DatosECI::kFilas; ++i) {
        // An unticked row is shown without numbers or flags even if the data has some, so reading
        // the page back after this drops them unless ponerAreas() restores the flags.
        const bool marcada = datos.Situaciones[i];
        chkSituaciones[i]->setChecked(marcada);
        txtPreg[i]->setText(marcada ? datos.Preg[i] : QString());
        txtCons[i]->setText(marcada ? datos.Cons[i] : QString());
        pintarFila(i, marcada);
        for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
            const int j = DatosECI::indiceArea(i, k);
            chkEIBAC[j]->setChecked(marcada && datos.EIBAC[j]);
        }
    }
    mostrarCamposDesdeElPrincipio();
}

void PaginaSituaciones::ponerAreas(const DatosECI& datos)
{
    // Changes ticks only, not visibility. A flag stored as set in an unticked row becomes ticked
    // but stays hidden, and leer() then returns it unchanged.
    for (int j = 0; j < DatosECI::kAreas; ++j)
        chkEIBAC[j]->setChecked(datos.EIBAC[j]);
}

void PaginaSituaciones::leer(DatosECI& datos) const
{
    for (int i = 0; i < DatosECI::kFilas; ++i) {
        datos.Situaciones[i] = chkSituaciones[i]->checkState() == Qt::Checked;
        datos.Preg[i] = txtPreg[i]->text();
        datos.Cons[i] = txtCons[i]->text();
    }
    // Hidden flags are read too. After a row is switched off its numbers come back empty, while
    // its flags keep the ticks they had.
    for (int j = 0; j < DatosECI::kAreas; ++j)
        datos.EIBAC[j] = chkEIBAC[j]->isChecked();
}

QWidget* PaginaSituaciones::primerCampo() const
{
    return chkSituaciones[0];
}

QList<QWidget*> PaginaSituaciones::ordenDelFoco() const
{
    // All the switches come first, so going through the rows does not pass over the numbers in
    // between; the area flags have their own list in ordenDeAreas().
    QList<QWidget*> orden(chkSituaciones.cbegin(), chkSituaciones.cend());
    for (int i = 0; i < DatosECI::kFilas; ++i)
        orden << txtPreg[i] << txtCons[i];
    return orden;
}

QList<QWidget*> PaginaSituaciones::ordenDeAreas() const
{
    return QList<QWidget*>(chkEIBAC.cbegin(), chkEIBAC.cend());
}

void PaginaSituaciones::pintarFila(int fila, bool marcada)
{
    for (QLineEdit* campo : {txtPreg[fila], txtCons[fila]}) {
        // A disabled field takes neither focus nor typing, so the numbers of an unticked row
        // cannot be filled in by hand.
        campo->setEnabled(marcada);
        Colores::ponerFondo(campo, marcada ? Colores::kFondoLleno : Colores::kFondoVacio);
    }
    // The flags keep their ticks while hidden.
    for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
        QCheckBox* area = chkEIBAC[DatosECI::indiceArea(fila, k)];
        area->setVisible(marcada);
        area->setEnabled(marcada);
    }
}

void PaginaSituaciones::chkSituaciones_Click(int Index)
{
    // The switch has already changed when clicked arrives, so this is the new state.
    const bool marcada = chkSituaciones[Index]->checkState() == Qt::Checked;
    // Switching a row off discards its numbers for good: ticking it again brings back empty
    // fields, but the area flags reappear as they were.
    if (!marcada) {
        txtPreg[Index]->clear();
        txtCons[Index]->clear();
    }
    pintarFila(Index, marcada);
}
