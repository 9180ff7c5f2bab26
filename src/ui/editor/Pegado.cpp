#include "ui/editor/Pegado.h"

#include "model/ListaPegada.h"
#include "ui/desktop/Plataforma.h"
#include "ui/desktop/Validadores.h"
#include "ui/editor/Foco.h"
#include "ui/editor/Formulario.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace {

// An entry of a field's standard context menu ("paste", "undo"), found by the
// shortcut its text shows, whatever language the menu speaks.
QAction* accionDe(const QMenu* menu, QKeySequence::StandardKey tecla)
{
    const QString atajo = QKeySequence(tecla).toString(QKeySequence::NativeText);
    for (QAction* accion : menu->actions()) {
        // Qt puts the shortcut after a tab in the entry's text, so "Paste\tCtrl+V" yields
        // "Ctrl+V". An entry without a tab yields an empty string, which an empty `atajo` would
        // wrongly match.
        if (!atajo.isEmpty() && accion->text().section(u'\t', 1) == atajo)
            return accion;
    }
    return nullptr;
}

} // namespace

// The span does not own the entries: the array behind it must outlive this object, and its order
// gives the entry numbers used throughout.
Pegado::Pegado(std::span<QLineEdit* const> estudiantes, FocoDeCampos& foco, Formulario& formulario,
               QObject* padre)
    : QObject(padre), m_estudiantes(estudiantes), m_foco(foco), m_formulario(formulario)
{
}

void Pegado::seguir(QLineEdit* campo)
{
    campo->installEventFilter(this);
    // The password's field is the one made to show its text masked.
    if (campo->echoMode() != QLineEdit::Normal)
        m_claves.append(campo);
    connect(campo, &QLineEdit::textEdited, this, [this, campo] { escrito(campo); });
}

bool Pegado::esClave(const QLineEdit* campo) const
{
    return m_claves.contains(campo);
}

void Pegado::escrito(QLineEdit* campo)
{
    // The character just typed is the one before the cursor (two UTF-16
    // units outside the basic plane).
    const QString antes = campo->text().left(campo->cursorPosition());
    if (antes.isEmpty())
        return;
    const qsizetype n = antes.size() >= 2 && antes.back().isLowSurrogate() ? 2 : 1;
    const auto aviso = avisoDeEscrito(antes.right(n), esClave(campo));
    if (!aviso)
        return;
    QToolTip::showText(campo->mapToGlobal(QPoint(0, campo->height())), *aviso, campo);
    m_formulario.anunciar(*aviso);
}

int Pegado::estudianteDe(const QObject* objeto) const
{
    // Compares pointers only; the result is a zero-based position, or -1 for a field that is not a
    // student entry.
    const auto e = std::find(m_estudiantes.begin(), m_estudiantes.end(), objeto);
    return e == m_estudiantes.end() ? -1 : int(e - m_estudiantes.begin());
}

bool Pegado::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* campo = static_cast<QLineEdit*>(objeto); // only fields are followed
    if (campo->isReadOnly())
        return false;
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // The roster's undo is tried first, then the form's; when both return false the event goes
        // on to the field, whose own undo runs.
        if (tecla->matches(QKeySequence::Undo))
            return (estudianteDe(campo) >= 0 && deshacerLista()) || m_formulario.deshacer();
        if (!tecla->matches(QKeySequence::Paste)) // Ctrl+V, Shift+Insert
            return false;
        pegar(campo, QGuiApplication::clipboard()->text());
        // Consumed even when `pegar` refused the text, or the field would go on to paste it
        // itself.
        return true;
    }
    case QEvent::ContextMenu:
        menu(campo, static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
    case QEvent::MouseButtonRelease: {
        // The desktop's selection, pasted with the middle button where there is one.
        const auto* raton = static_cast<QMouseEvent*>(evento);
        QClipboard* portapapeles = QGuiApplication::clipboard();
        if (raton->button() != Qt::MiddleButton || !portapapeles->supportsSelection())
            return false;
        // `insert` replaces the selection, so it is dropped first and the text goes in at the
        // cursor.
        campo->deselect();
        pegar(campo, portapapeles->text(QClipboard::Selection));
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Text dragged from elsewhere is copied, never moved.
        // Files are the window's (ArchivoSoltado, which sees them first and
        // answers every drag that brings any).
        auto* arrastre = static_cast<QDragMoveEvent*>(evento);
        if (arrastre->source() == campo)
            return false;
        if (arrastre->mimeData()->hasText() && !arrastre->mimeData()->hasUrls() &&
            (arrastre->possibleActions() & Qt::CopyAction)) {
            arrastre->setDropAction(Qt::CopyAction);
            arrastre->accept();
        } else {
            arrastre->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        // Text dragged from elsewhere; a move inside the field is the field's own.
        auto* soltar = static_cast<QDropEvent*>(evento);
        if (soltar->source() == campo)
            return false;
        if (!soltar->mimeData()->hasText() || soltar->mimeData()->hasUrls()) {
            soltar->ignore();
            return true;
        }
        campo->deselect();
        // `insert` works at the cursor, so the cursor is moved to the drop point first.
        campo->setCursorPosition(campo->cursorPositionAt(soltar->position().toPoint()));
        if (pegar(campo, soltar->mimeData()->text())) {
            soltar->setDropAction(Qt::CopyAction);
            soltar->accept();
        } else {
            soltar->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

void Pegado::menu(QLineEdit* campo, const QPoint& donde)
{
    std::unique_ptr<QMenu> menu(campo->createStandardContextMenu());
    if (QAction* accion = accionDe(menu.get(), QKeySequence::Paste)) {
        // Without this the field's own paste would run as well as ours, and the text would go in
        // twice.
        accion->disconnect();
        connect(accion, &QAction::triggered, campo,
                [this, campo] { pegar(campo, QGuiApplication::clipboard()->text()); });
    }
    // Right after a roster, the entry's "undo" takes the whole roster back.
    QAction* deshacer = accionDe(menu.get(), QKeySequence::Undo);
    if (deshacer && estudianteDe(campo) >= 0 && !m_despuesDeLaLista.isEmpty() &&
        estudiantes() == m_despuesDeLaLista) {
        deshacer->disconnect();
        // `setText` clears a field's undo history, so the standard entry can be disabled although
        // the roster can still be taken back.
        deshacer->setEnabled(true);
        connect(deshacer, &QAction::triggered, this, [this] { deshacerLista(); });
    }
    menu->exec(donde);
}

bool Pegado::pegar(QLineEdit* campo, const QString& texto)
{
    // Stops before anything is read of it, as a dropped file that large.
    if (const auto problema = revisarTamanoPegado(texto.size())) {
        m_formulario.avisar(*problema, Plataforma::kIconoExclamacion);
        return false;
    }
    const int estudiante = estudianteDe(campo);
    if (estudiante >= 0) {
        const ListaPegada lineas = lineasDeLista(texto);
        if (lineas.lineas.size() > 1)
            return pegarLista(estudiante, lineas, origenDeLista());
    }
    const QString linea = lineaPegada(texto);
    // A masked field (the date) takes only what its mask lets in.
    if (campo->inputMask().isEmpty()) {
        if (const auto problema = revisarCaracteres(linea, origenDeLista(), esClave(campo))) {
            m_formulario.avisar(*problema, Plataforma::kIconoExclamacion);
            return false;
        }
    }
    const qsizetype largo = campo->text().size() - campo->selectedText().size() + linea.size();
    // A student entry holds more than the file takes, which stops first;
    // any other field would cut what does not fit.
    const auto problema =
        estudiante >= 0 ? revisarLinea(largo)
        : campo->inputMask().isEmpty()
            ? revisarLineaEnCampo(campo->accessibleName(), largo, campo->maxLength())
            : std::nullopt;
    if (problema) {
        m_formulario.avisar(*problema, Plataforma::kIconoExclamacion);
        return false;
    }
    campo->insert(linea);
    if (const auto aviso = avisoDeUnaLinea(campo->accessibleName(), texto)) {
        QToolTip::showText(campo->mapToGlobal(QPoint(0, campo->height())), *aviso, campo);
        m_formulario.anunciar(*aviso);
    }
    return true;
}

bool Pegado::pegarListaEnLaPrimeraVacia(const ListaPegada& lista, const QString& archivo)
{
    const auto vacia = std::find_if(m_estudiantes.begin(), m_estudiantes.end(),
                                    [](const QLineEdit* e) { return e->text().isEmpty(); });
    // With no empty entry this is one past the last, and `revisarLista` gets that position to
    // judge.
    const int desde = vacia == m_estudiantes.end() ? int(m_estudiantes.size())
                                                   : int(vacia - m_estudiantes.begin());
    return pegarLista(desde, lista, origenDeLista(archivo));
}

QStringList Pegado::estudiantes() const
{
    QStringList textos;
    for (const QLineEdit* e : m_estudiantes)
        textos.append(e->text());
    return textos;
}

void Pegado::ponerEstudiantes(const QStringList& textos)
{
    for (qsizetype n = 0; n < textos.size(); ++n) {
        QLineEdit* e = m_estudiantes[n];
        // Rewriting an equal text would needlessly lose that entry's undo history and cursor
        // position.
        if (e->text() == textos[n])
            continue;
        e->setText(textos[n]);
        // The entry the window's focus is on keeps its focus colours, also
        // while the window is not yet active again after a question.
        if (e->window()->focusWidget() == e)
            m_foco.pintarConFoco(e);
        else
            m_foco.pintarSinFoco(e, textos[n]);
    }
    m_formulario.valoresCambiados();
}

bool Pegado::pegarLista(int desde, const ListaPegada& lista, const QString& origen)
{
    const QStringList& lineas = lista.lineas;
    // The indexing below has no bounds check of its own: it relies on this check refusing a roster
    // that runs past the last entry.
    if (const auto problema = revisarLista(lineas, desde, origen)) {
        m_formulario.avisar(*problema, Plataforma::kIconoExclamacion);
        return false;
    }
    QStringList despues = estudiantes();
    const QStringList antes = despues;
    int reemplazadas = 0;
    int primera = -1;
    for (qsizetype n = 0; n < lineas.size(); ++n) {
        // Only a written entry that would change counts. From entry 3, with "A", "", "C" there and
        // "A", "B", "D" pasted, only entry 5 counts: `reemplazadas` is 1 and `primera` is 5.
        if (!antes[desde + n].isEmpty() && antes[desde + n] != lineas[n]) {
            ++reemplazadas;
            if (primera < 0)
                primera = int(desde + n);
        }
        despues[desde + n] = lineas[n];
    }
    if (reemplazadas > 0) {
        const int respuesta = m_formulario.avisar(
            preguntaDeReemplazo(reemplazadas, primera, lista.enBlanco, origen),
            Plataforma::kSiNo | Plataforma::kIconoPregunta | Plataforma::kBotonDefecto2);
        if (respuesta != Plataforma::kSi)
            return false;
    }
    ponerEstudiantes(despues);
    // Recorded only once the roster is in, so a refused or declined one leaves the previous undo
    // intact. Each new roster overwrites the last, giving a single step back.
    m_antesDeLaLista = antes;
    m_despuesDeLaLista = despues;
    // When something was replaced, the question above already carried the count of blank lines.
    if (reemplazadas == 0 && lista.enBlanco > 0)
        m_formulario.avisar(avisoDeEnBlanco(desde, lista.enBlanco), Plataforma::kIconoInformacion);
    return true;
}

bool Pegado::deshacerLista()
{
    // The texts are compared, not the edits: an entry changed and then typed back to the same text
    // still allows the undo.
    if (m_despuesDeLaLista.isEmpty() || estudiantes() != m_despuesDeLaLista)
        return false;
    ponerEstudiantes(m_antesDeLaLista);
    // Forgotten after use, so the next undo falls through to the form's or the field's own.
    m_antesDeLaLista.clear();
    m_despuesDeLaLista.clear();
    return true;
}
