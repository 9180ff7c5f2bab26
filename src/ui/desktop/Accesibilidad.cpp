#include "ui/desktop/Accesibilidad.h"

#include "ui/desktop/TabStrip.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTabBar>
#include <QTextBoundaryFinder>
#include <QWindow>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr char kDecoracion[] = "ecizep_decoracion";
constexpr char kPapel[] = "ecizep_papel";
constexpr char kDescripcion[] = "ecizep_descripcion";
constexpr char kDescripcionVacia[] = "ecizep_descripcion_vacia";
constexpr char kLeido[] = "ecizep_leido"; // a date's text as a reader last had it

enum Papel
{
    // Starts at 1 because an unmarked widget has no such property and reads as 0, which must not
    // match a role.
    kVentana = 1,
    kPagina,
    kFecha,
    kGrupo,
    kAviso,
};

// The widgets a container shows to a screen reader: its own children but the
// decorations; a tab strip stands for its tab list alone.
QList<QWidget*> hijosVisibles(const QWidget* w)
{
    QList<QWidget*> hijos;
    for (QObject* o : w->children()) {
        auto* hijo = qobject_cast<QWidget*>(o);
        // A dialog parented to the container is a window of its own, so it is not listed among the
        // children.
        if (!hijo || hijo->isWindow() || hijo->property(kDecoracion).toBool())
            continue;
        if (hijo->property(kPapel).toInt() == kAviso && !hijo->isVisible())
            continue; // nothing announced yet

        if (const auto* tira = qobject_cast<TabStrip*>(hijo))
            hijos.append(tira->barra());
        else
            hijos.append(hijo);
    }
    return hijos;
}

// The window (a frame) and its pages (panels named by their tabs).
class Contenedor : public QAccessibleWidget
{
public:
    Contenedor(QWidget* w, QAccessible::Role rol) : QAccessibleWidget(w, rol) {}

    // The count, child() and indexOfChild() all rebuild the same filtered list, so their indexes
    // agree as long as no child is added, removed, shown or hidden between calls.
    int childCount() const override { return int(hijosVisibles(widget()).size()); }
    QAccessibleInterface* child(int i) const override
    {
        const QList<QWidget*> hijos = hijosVisibles(widget());
        return i >= 0 && i < hijos.size() ? QAccessible::queryAccessibleInterface(hijos.at(i))
                                          : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* hijo) const override
    {
        if (!hijo)
            return -1;
        // An interface that has no widget behind it casts to null, which the list never holds, so
        // the answer is -1.
        return int(hijosVisibles(widget()).indexOf(qobject_cast<QWidget*>(hijo->object())));
    }
};

// Drops the ampersand that marks an access key and keeps the character after it: "&Uno" gives
// "Uno" and "A && B" gives "A & B". An ampersand at the very end has nothing to mark and stays.
QString sinTeclaDeAcceso(const QString& caption)
{
    QString r;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        r.append(caption.at(i));
    }
    return r;
}

// One tab of the tab list: a page tab named by its caption, selected while
// its page shows; its action selects it.
class Pestana : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    Pestana(QTabBar* barra, int indice) : m_barra(barra), m_indice(indice) {}

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        // The result is an untyped pointer, so the cast to the exact base matters: the action part
        // lies at a different address from the start of the object, and a plain `this` would be
        // misread by the caller.
        return tipo == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // The bar may be destroyed, which clears the QPointer, or lose tabs while a reader still holds
    // this interface. Methods that use the index check this first. The index is a position, so the
    // interface speaks for whichever tab now stands there.
    bool isValid() const override { return m_barra && m_indice < m_barra->count(); }
    // A tab is not a QObject, so Qt cannot find its interface through an object; Pestanas
    // registers it by id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_barra ? m_barra->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_barra.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return QString();
        // A name given expressly for accessibility wins over the visible caption.
        const QString nombre = m_barra->accessibleTabName(m_indice);
        return nombre.isEmpty() ? sinTeclaDeAcceso(m_barra->tabText(m_indice)) : nombre;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.focusable = true;
        s.selectable = true;
        s.selected = m_barra->currentIndex() == m_indice;
        // The keyboard focus belongs to the bar, so only its selected tab can report it;
        // Pestanas::focusChild() follows the same rule.
        s.focused = s.selected && m_barra->hasFocus();
        s.invisible = !m_barra->isVisible();
        s.disabled = !m_barra->isTabEnabled(m_indice);
        return s;
    }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = m_barra->tabRect(m_indice);
        // tabRect() is relative to the bar, while accessible rectangles are in screen coordinates.
        return QRect(m_barra->mapToGlobal(r.topLeft()), r.size());
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& accion) override
    {
        if (isValid() && accion == pressAction())
            m_barra->setCurrentIndex(m_indice);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_barra;
    int m_indice;
};

// The tab list: named as a whole (not by the tab now selected), one page tab
// per tab, and a child of the window, as the strip around it draws nothing a
// reader needs.
class Pestanas : public QAccessibleWidget
{
public:
    explicit Pestanas(QTabBar* barra) : QAccessibleWidget(barra, QAccessible::PageTabList) {}
    ~Pestanas() override
    {
        // The page tabs have no QObject whose destruction would release them, so the list that
        // registered them deletes them by id.
        for (const QAccessible::Id id : std::as_const(m_pestanas))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar* barra() const { return static_cast<QTabBar*>(widget()); }

    QAccessibleInterface* parent() const override
    {
        QWidget* padre = barra()->parentWidget();
        // hijosVisibles() puts the bar in the place of its strip, so the way up must skip the
        // strip too. Otherwise the window would list a child that names another parent.
        if (qobject_cast<TabStrip*>(padre))
            padre = padre->parentWidget();
        return QAccessible::queryAccessibleInterface(padre);
    }
    int childCount() const override { return barra()->count(); }
    QAccessibleInterface* child(int i) const override
    {
        if (i < 0 || i >= barra()->count())
            return nullptr;
        // Asking twice for the same tab must yield the same interface, since a reader compares and
        // remembers them. The first request creates and registers it; later ones find it by its
        // id.
        if (const auto id = m_pestanas.constFind(i); id != m_pestanas.cend())
            return QAccessible::accessibleInterface(*id);
        auto* pestana = new Pestana(barra(), i);
        m_pestanas.insert(i, QAccessible::registerAccessibleInterface(pestana));
        return pestana;
    }
    int indexOfChild(const QAccessibleInterface* hijo) const override
    {
        // Only tabs already handed out by child() are searched, as a caller can hold no others
        // from this list. An unknown interface gives -1.
        for (auto it = m_pestanas.cbegin(); it != m_pestanas.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == hijo)
                return it.key();
        }
        return -1;
    }
    // The tab in front, as the list's value.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            // With no tabs the current index is -1, child() returns null and the value is empty.
            const QAccessibleInterface* enFrente = child(barra()->currentIndex());
            return enFrente ? enFrente->text(QAccessible::Name) : QString();
        }
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface* focusChild() const override
    {
        return barra()->hasFocus() ? child(barra()->currentIndex()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int i = barra()->tabAt(barra()->mapFromGlobal(QPoint(x, y)));
        return i >= 0 ? child(i) : nullptr;
    }

private:
    // Page tab index to registered id; mutable because child() is const yet fills it on demand.
    mutable QHash<int, QAccessible::Id> m_pestanas;
};

// Where the pieces a reader moves by begin in a one-line text, from 0, and
// its end last: characters as they show (a letter and its accent are one),
// words with the blanks after them (as a word start is for AT-SPI),
// sentences; a line, a paragraph or no boundary at all is the whole text.
// Each boundary is asked once, forward, so that no text can keep it going.
QList<int> cortes(const QString& texto, QAccessible::TextBoundaryType tipo)
{
    const int n = int(texto.size());
    QList<int> inicios{0};
    std::optional<QTextBoundaryFinder::BoundaryType> busca;
    if (tipo == QAccessible::CharBoundary)
        busca = QTextBoundaryFinder::Grapheme;
    else if (tipo == QAccessible::WordBoundary)
        busca = QTextBoundaryFinder::Word;
    else if (tipo == QAccessible::SentenceBoundary)
        busca = QTextBoundaryFinder::Sentence;
    if (busca && n > 0) {
        QTextBoundaryFinder buscador(*busca, texto);
        for (int vuelta = 0; vuelta <= n; ++vuelta) {
            const qsizetype p = buscador.toNextBoundary();
            if (p <= inicios.last() || p >= n)
                break;
            // A word starts where its first letter does; the blanks after
            // a word are its own.
            if (*busca != QTextBoundaryFinder::Word ||
                buscador.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem))
                inicios.append(int(p));
        }
    }
    inicios.append(n);
    return inicios;
}

// The piece at, before or after an offset of a one-line text, found in the
// list above. An offset outside the text gives nothing, with -1 for both
// ends; where there is no piece (before the first, after the last, a
// character at the very end) the empty text where it would be.
enum class Donde
{
    En,
    Antes,
    Despues,
};

QString trozo(const QString& texto, int offset, QAccessible::TextBoundaryType tipo, Donde donde,
              int* inicio, int* fin)
{
    const int n = int(texto.size());
    *inicio = *fin = -1;
    if (offset < 0 || offset > n)
        return QString();
    if (tipo == QAccessible::NoBoundary) {
        // No boundary at all: the whole text, or all of it on that side.
        *inicio = donde == Donde::Despues ? offset : 0;
        *fin = donde == Donde::Antes ? offset : n;
        return texto.mid(*inicio, *fin - *inicio);
    }
    const QList<int> inicios = cortes(texto, tipo);
    const int piezas = int(inicios.size()) - 1; // the last entry is the end
    // The piece the offset is in; at the very end, the last one, but for a
    // character (there is none after the last).
    int k = piezas - 1;
    while (k > 0 && inicios.at(k) > offset)
        --k;
    if (offset == n && (tipo == QAccessible::CharBoundary || n == 0))
        k = piezas;
    if (donde == Donde::Antes)
        --k;
    else if (donde == Donde::Despues)
        ++k;
    if (k < 0 || k >= piezas) {
        *inicio = *fin = k < 0 ? 0 : n;
        return QString();
    }
    *inicio = inicios.at(k);
    *fin = inicios.at(k + 1);
    return texto.mid(*inicio, *fin - *inicio);
}

// A date with no digit typed yet (its prompt alone, "__/__/____").
bool esFechaVacia(const QLineEdit* campo)
{
    return campo->property(kPapel).toInt() == kFecha &&
           campo->text().remove(u'/').trimmed().isEmpty();
}

// The value a screen reader gets: the text as the field shows it, but none
// for a date with no digit yet, whose prompt a reader would spell out
// ("__/__/ 4 caracteres subrayado"); its description then says that it is
// empty and the order it is written in.
QString textoLeido(const QLineEdit* campo)
{
    return esFechaVacia(campo) ? QString() : campo->displayText();
}

// Every text field, read as a screen reader reads a line: its value as it
// shows (a password masked, a date's digits with their prompt, an empty date
// as empty), and one run of no attributes over the whole value. Qt's own
// reading reports a run of no length at each offset, and Orca then speaks
// the value one character short ("Lui" for "Luis"); it also reads an empty
// date as "//". The date says when it is empty. Text at, before and after
// an offset is answered here: Qt's own answer never comes back at the end of
// a text.
class Campo : public QAccessibleWidget,
              public QAccessibleTextInterface,
              public QAccessibleEditableTextInterface
{
public:
    Campo(QLineEdit* campo, bool fecha)
        : QAccessibleWidget(campo, QAccessible::EditableText), m_fecha(fecha)
    {
    }

    QLineEdit* campo() const { return static_cast<QLineEdit*>(widget()); }
    bool vacia() const { return esFechaVacia(campo()); }
    QString leido() const { return textoLeido(campo()); }

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (tipo == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return leido();
        if (t == QAccessible::Description && m_fecha)
            return campo()->property(vacia() ? kDescripcionVacia : kDescripcion).toString();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& texto) override
    {
        if (t == QAccessible::Value && !campo()->isReadOnly())
            campo()->setText(texto);
        else
            QAccessibleWidget::setText(t, texto);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !campo()->isReadOnly();
        s.readOnly = campo()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = campo()->echoMode() != QLineEdit::Normal;
        return s;
    }

    void selection(int n, int* inicio, int* fin) const override
    {
        *inicio = *fin = 0;
        if (n == 0 && campo()->hasSelectedText()) {
            *inicio = campo()->selectionStart();
            *fin = campo()->selectionEnd();
        }
    }
    int selectionCount() const override { return campo()->hasSelectedText() ? 1 : 0; }
    void addSelection(int inicio, int fin) override { setSelection(0, inicio, fin); }
    void removeSelection(int) override { campo()->deselect(); }
    void setSelection(int, int inicio, int fin) override
    {
        campo()->setSelection(inicio, fin - inicio);
    }
    int cursorPosition() const override
    {
        return std::min(campo()->cursorPosition(), characterCount());
    }
    void setCursorPosition(int posicion) override { campo()->setCursorPosition(posicion); }
    QString text(int inicio, int fin) const override { return leido().mid(inicio, fin - inicio); }
    int characterCount() const override { return int(leido().size()); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType tipo, int* inicio,
                         int* fin) const override
    {
        return trozo(leido(), offset, tipo, Donde::En, inicio, fin);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType tipo, int* inicio,
                             int* fin) const override
    {
        return trozo(leido(), offset, tipo, Donde::Antes, inicio, fin);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType tipo, int* inicio,
                            int* fin) const override
    {
        return trozo(leido(), offset, tipo, Donde::Despues, inicio, fin);
    }
    QRect characterRect(int posicion) const override
    {
        const QString texto = leido();
        if (posicion < 0 || posicion >= texto.size())
            return QRect();
        const QFontMetrics medidas = campo()->fontMetrics();
        const QRect zona = campo()->contentsRect();
        const int x = zona.left() + medidas.horizontalAdvance(texto.left(posicion));
        const QRect r(x, zona.top(), medidas.horizontalAdvance(texto.at(posicion)), zona.height());
        return QRect(campo()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& punto) const override
    {
        return std::min(campo()->cursorPositionAt(campo()->mapFromGlobal(punto)), characterCount());
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* inicio, int* fin) const override
    {
        *inicio = 0;
        *fin = characterCount();
        return QString();
    }

    // Deleting and inserting are both replacements: a deletion puts empty text over a range, an
    // insertion puts text over an empty range.
    void deleteText(int inicio, int fin) override { replaceText(inicio, fin, QString()); }
    void insertText(int posicion, const QString& texto) override
    {
        replaceText(posicion, posicion, texto);
    }
    void replaceText(int inicio, int fin, const QString& texto) override
    {
        // Read-only stops the user's editing but not calls from code, so it has to be tested here.
        if (campo()->isReadOnly())
            return;
        // insert() replaces the selection and goes through the field's mask and validator, as
        // typed text does. An empty range selects nothing and only moves the cursor to where the
        // text goes in.
        campo()->setSelection(inicio, fin - inicio);
        campo()->insert(texto);
    }

private:
    // Fixed when the interface is made, so esFecha() must mark the field before a reader first
    // asks for it.
    bool m_fecha;
};

// A notification: named by the text it was last given, announced each time
// it shows again.
class Aviso : public QAccessibleWidget
{
public:
    explicit Aviso(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        return QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Matches the label, which esAviso() bars from taking the focus.
        s.focusable = false;
        return s;
    }
};

// A hidden password leaves the program as its dots alone: the text events
// of a field that shows it masked carry as many dots as characters came or
// went, never the characters (the bridge to the screen reader sends the
// text of each event as it is, and a reader then speaks it).
QAccessible::UpdateHandler g_siguiente = nullptr;

void pasar(QAccessibleEvent* evento)
{
    if (g_siguiente) {
        g_siguiente(evento);
        return;
    }
    // On to the platform's bridge, as if no handler were installed.
    const QAccessible::UpdateHandler propio = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(evento);
    QAccessible::installUpdateHandler(propio);
}

QString puntos(const QLineEdit* campo, qsizetype cuantos)
{
    if (campo->echoMode() == QLineEdit::NoEcho)
        return QString();
    const QChar punto(
        campo->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, campo));
    return QString(cuantos, punto);
}

// A date's text events are the program's own, sent once its text has
// changed, as the change from the text the reader had to the one it has now
// (textoLeido): Qt's own, some sent before the change, would tell a reader
// of an empty date the prompt it shows. Its caret stays at the start while
// it is empty.
void cambioDeFecha(QLineEdit* campo, QAccessibleEvent* evento)
{
    switch (evento->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        return; // textoDeFechaCambiado() says it
    case QAccessible::TextCaretMoved:
        if (esFechaVacia(campo)) {
            QAccessibleTextCursorEvent cursor(campo, 0);
            pasar(&cursor);
            return;
        }
        break;
    case QAccessible::ValueChanged: {
        QAccessibleValueChangeEvent valor(campo, textoLeido(campo));
        pasar(&valor);
        return;
    }
    default:
        break;
    }
    pasar(evento);
}

void textoDeFechaCambiado(QLineEdit* campo)
{
    const QString antes = campo->property(kLeido).toString();
    const QString ahora = textoLeido(campo);
    campo->setProperty(kLeido, ahora);
    if (!QAccessible::isActive() || antes == ahora)
        return;
    // What changed between the same beginning and the same end.
    qsizetype inicio = 0;
    while (inicio < antes.size() && inicio < ahora.size() && antes[inicio] == ahora[inicio])
        ++inicio;
    qsizetype fin = 0;
    while (fin < antes.size() - inicio && fin < ahora.size() - inicio &&
           antes[antes.size() - 1 - fin] == ahora[ahora.size() - 1 - fin])
        ++fin;
    const QString sale = antes.mid(inicio, antes.size() - inicio - fin);
    const QString entra = ahora.mid(inicio, ahora.size() - inicio - fin);
    const int cursor = ahora.isEmpty() ? 0 : campo->cursorPosition();
    if (sale.isEmpty()) {
        QAccessibleTextInsertEvent e(campo, int(inicio), entra);
        e.setCursorPosition(cursor);
        pasar(&e);
    } else if (entra.isEmpty()) {
        QAccessibleTextRemoveEvent e(campo, int(inicio), sale);
        e.setCursorPosition(cursor);
        pasar(&e);
    } else {
        QAccessibleTextUpdateEvent e(campo, int(inicio), sale, entra);
        e.setCursorPosition(cursor);
        pasar(&e);
    }
}

void alCambiar(QAccessibleEvent* evento)
{
    QObject* objeto = evento->object();
    if (!objeto && evento->accessibleInterface())
        objeto = evento->accessibleInterface()->object();
    // A caret is told only where the keyboard is. A screen reader reads its
    // events in order, and a file opened fills every field of every page at
    // once; a field's caret from then, read after the focus had come to
    // that field, made the reader take it for the focus already and say
    // nothing when the focus itself came: a tab chosen by its key just
    // after the window opened went unspoken.
    if (evento->type() == QAccessible::TextCaretMoved) {
        if (const auto* w = qobject_cast<QWidget*>(objeto); w && !w->hasFocus())
            return;
    }
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    if (campo && campo->property(kPapel).toInt() == kFecha) {
        cambioDeFecha(campo, evento);
        return;
    }
    if (!campo || campo->echoMode() == QLineEdit::Normal) {
        pasar(evento);
        return;
    }
    switch (evento->type()) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(evento);
        QAccessibleTextInsertEvent oculto(objeto, e->changePosition(),
                                          puntos(campo, e->textInserted().size()));
        oculto.setCursorPosition(e->cursorPosition());
        pasar(&oculto);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(evento);
        QAccessibleTextRemoveEvent oculto(objeto, e->changePosition(),
                                          puntos(campo, e->textRemoved().size()));
        oculto.setCursorPosition(e->cursorPosition());
        pasar(&oculto);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(evento);
        QAccessibleTextUpdateEvent oculto(objeto, e->changePosition(),
                                          puntos(campo, e->textRemoved().size()),
                                          puntos(campo, e->textInserted().size()));
        oculto.setCursorPosition(e->cursorPosition());
        pasar(&oculto);
        return;
    }
    case QAccessible::ValueChanged: {
        QAccessibleValueChangeEvent oculto(objeto, campo->displayText());
        pasar(&oculto);
        return;
    }
    default:
        pasar(evento); // the caret, the selection, the focus: offsets alone
        return;
    }
}

QAccessibleInterface* fabrica(const QString& clase, QObject* objeto)
{
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w)
        return nullptr;
    Q_UNUSED(clase);
    // Tested before the roles, since this bar is recognised by its parent and carries no mark. A
    // tab bar outside a TabStrip goes on to the switch.
    if (auto* barra = qobject_cast<QTabBar*>(w); barra && qobject_cast<TabStrip*>(w->parent()))
        return new Pestanas(barra);
    switch (w->property(kPapel).toInt()) {
    case kVentana:
        return new Contenedor(w, QAccessible::Window);
    case kPagina:
        return new Contenedor(w, QAccessible::Pane);
    case kGrupo:
        // A panel, as a page is: screen readers say a panel's name when the
        // focus comes into it, and Orca takes it as the options' group.
        return new Contenedor(w, QAccessible::Pane);
    case kAviso:
        return new Aviso(w);
    default:
        // Line edits get Campo even when unmarked; the date role only adds the two descriptions.
        // For other widgets null leaves the choice to Qt's remaining factories.
        if (auto* campo = qobject_cast<QLineEdit*>(w))
            return new Campo(campo, w->property(kPapel).toInt() == kFecha);
        return nullptr;
    }
}

} // namespace

namespace Accesibilidad {

void instalar()
{
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        g_siguiente = QAccessible::installUpdateHandler(alCambiar);
        return true;
    }();
    Q_UNUSED(instalada);
}

void esDecoracion(QWidget* w)
{
    w->setProperty(kDecoracion, true);
}

void esGrupo(QWidget* w)
{
    w->setProperty(kPapel, kGrupo);
}

void esAviso(QLabel* aviso)
{
    aviso->setProperty(kPapel, kAviso);
    aviso->setFocusPolicy(Qt::NoFocus);
    aviso->setGeometry(0, 0, 0, 0);
    // While hidden, the label is left out by hijosVisibles(); anunciar() brings it into the tree.
    aviso->hide();
}

void anunciar(QLabel* aviso, const QString& texto)
{
    // A reader speaks a notification as it comes to show: shown again, with
    // its new text, it is spoken again, the same text too.
    aviso->hide();
    aviso->setText(texto);
    // Aviso reads this name, not the label's text, and it is set before show() so that the new
    // words are in place when the reader is told.
    aviso->setAccessibleName(texto);
    aviso->show();
}

void esVentana(QWidget* w)
{
    w->setProperty(kPapel, kVentana);
}

void esPagina(QWidget* w)
{
    w->setProperty(kPapel, kPagina);
}

void esFecha(QLineEdit* campo, const QString& descripcion, const QString& descripcionVacia)
{
    campo->setProperty(kPapel, kFecha);
    campo->setProperty(kDescripcion, descripcion);
    campo->setProperty(kDescripcionVacia, descripcionVacia);
    QObject::connect(campo, &QLineEdit::textChanged, campo,
                     [campo] { textoDeFechaCambiado(campo); });
}

} // namespace Accesibilidad
