/*
 * Event filters that see a widget's events before the widget does. Returning false lets the widget
 * handle the event as usual; returning true ends it here. Focus events are always passed on, after
 * the handlers have run; an entry's context menu, a paste of several lines and the drag of one
 * local file are consumed. The focus filter depends on its callers reporting painted fields
 * through pintadoConFoco() and pintadoSinFoco(), since m_conFoco changes nowhere else.
 */
#include "ui/Campos.h"

#include "model/DatosECI.h"
#include "model/ListaPegada.h"
#include "ui/TextosVentana.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <memory>

// --- FocoDeCampos ------------------------------------------------------------

void FocoDeCampos::seguir(QLineEdit* campo, Manejador gana, Manejador pierde)
{
    m_manejadores.insert(campo, {std::move(gana), std::move(pierde)});
    campo->installEventFilter(this);
}

void FocoDeCampos::pintadoSinFoco(QLineEdit* campo)
{
    // A loss reported late, after another field was painted, must not erase the newer field's
    // record.
    if (m_conFoco == campo)
        m_conFoco = nullptr;
}

void FocoDeCampos::cambio(QLineEdit* campo, bool gana)
{
    const auto m = m_manejadores.constFind(campo);
    if (m != m_manejadores.cend())
        (gana ? m->gana : m->pierde)();
}

void FocoDeCampos::darFoco(QWidget* campo)
{
    // While the window is not yet active again after the message, the focus
    // only arrives with the window's activation; the field is remembered so
    // that this one arrival runs its feedback, unlike a field that merely
    // keeps the focus while another window comes and goes.
    m_focoPedido = campo;
    campo->setFocus(Qt::OtherFocusReason);
    // A field that already had the focus gets no event from setFocus(), so the request is dropped
    // here; left pending, a later window activation would pass for its arrival.
    if (campo->hasFocus())
        m_focoPedido = nullptr;
    else if (m_conFoco && m_conFoco != campo)
        cambio(m_conFoco, false); // the old field's loss comes first
}

bool FocoDeCampos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        return false;
    auto* campo = static_cast<QLineEdit*>(objeto); // only fields are followed
    const bool gana = evento->type() == QEvent::FocusIn;
    const bool pedido = gana && campo == m_focoPedido;
    if (pedido)
        m_focoPedido = nullptr;
    const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
    if (!pedido && (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason))
        return false;
    // The old field's FocusOut may have been skipped as a window change, so its loss runs now. If
    // darFoco() already ran it and it called pintadoSinFoco(), m_conFoco is null and it does not
    // run twice.
    if (pedido && m_conFoco && m_conFoco != campo)
        cambio(m_conFoco, false);
    cambio(campo, gana);
    return false;
}

// --- PegadoDeLista -----------------------------------------------------------

namespace {

// The "paste" entry of a field's standard context menu, found by the shortcut
// its text shows, whatever language the menu speaks.
QAction* accionDePegar(const QMenu* menu)
{
    const QString atajo = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* accion : menu->actions()) {
        // Qt writes such entries as "&Paste\tCtrl+V", and the part after the tab is compared.
        // Entries without a tab give "", so an empty atajo would match one of them.
        if (!atajo.isEmpty() && accion->text().section(u'\t', 1) == atajo)
            return accion;
    }
    return nullptr;
}

} // namespace

// The span only views the caller's array, which must outlive this object.
PegadoDeLista::PegadoDeLista(std::span<QLineEdit* const> entradas, Acciones acciones,
                             QObject* padre)
    : QObject(padre), m_entradas(entradas), m_acciones(std::move(acciones))
{
    for (QLineEdit* entrada : m_entradas)
        entrada->installEventFilter(this);
}

int PegadoDeLista::indiceDe(const QObject* objeto) const
{
    const auto e = std::find(m_entradas.begin(), m_entradas.end(), objeto);
    return e == m_entradas.end() ? -1 : int(e - m_entradas.begin());
}

bool PegadoDeLista::eventFilter(QObject* objeto, QEvent* evento)
{
    const int i = indiceDe(objeto);
    if (i < 0)
        return false;
    if (evento->type() == QEvent::ContextMenu) {
        menu(i, static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
    }
    if (evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste))
        return pegar(i);
    return false;
}

void PegadoDeLista::menu(int indice, const QPoint& donde)
{
    QLineEdit* entrada = m_entradas[indice];
    std::unique_ptr<QMenu> menu(entrada->createStandardContextMenu());
    if (QAction* pegar = accionDePegar(menu.get())) {
        // Drops the entry's own paste from the action, which would otherwise insert the clipboard
        // a second time.
        pegar->disconnect();
        connect(pegar, &QAction::triggered, entrada, [this, indice, entrada] {
            if (!this->pegar(indice))
                entrada->paste();
        });
    }
    menu->exec(donde);
}

bool PegadoDeLista::pegar(int desde)
{
    const QStringList lineas = lineasDeLista(QGuiApplication::clipboard()->text());
    if (lineas.size() <= 1)
        return false;
    // With 60 entries and desde = 57, caben is 3: a list of four lines is refused.
    const int caben = int(m_entradas.size()) - desde;
    QString problema;
    for (qsizetype n = 0; n < lineas.size() && problema.isEmpty(); ++n) {
        if (lineas[n].size() > DatosECI::kMaxTexto)
            problema = TextosVentana::kLineaLarga.arg(lineas.size())
                           .arg(n + 1)
                           .arg(lineas[n].size())
                           .arg(DatosECI::kMaxTexto);
    }
    if (problema.isEmpty() && lineas.size() > caben)
        problema = TextosVentana::kListaNoCabe.arg(lineas.size()).arg(desde + 1).arg(caben);
    if (!problema.isEmpty()) {
        m_acciones.avisar(problema);
        // True although nothing was pasted: false would let the entry paste the whole text itself.
        return true;
    }
    for (qsizetype n = 0; n < lineas.size(); ++n) {
        m_entradas[desde + n]->setText(lineas[n]);
        m_acciones.llenada(int(desde + n));
    }
    return true;
}

// --- ArchivoSoltado ----------------------------------------------------------

QString ArchivoSoltado::archivoDe(const QMimeData* datos)
{
    if (!datos || !datos->hasUrls() || datos->urls().size() != 1)
        return {};
    const QUrl url = datos->urls().constFirst();
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir())
        return {};
    return url.toLocalFile();
}

bool ArchivoSoltado::eventFilter(QObject*, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo != QEvent::DragEnter && tipo != QEvent::DragMove && tipo != QEvent::Drop)
        return false;
    // Drag enter and move events derive from QDropEvent, so one cast serves all three.
    auto* soltar = static_cast<QDropEvent*>(evento);
    const QString archivo = archivoDe(soltar->mimeData());
    if (archivo.isEmpty())
        return false;
    // Enter and move must be accepted too, or Qt sends no drop.
    soltar->acceptProposedAction();
    if (tipo == QEvent::Drop)
        m_abrir(archivo);
    return true;
}
