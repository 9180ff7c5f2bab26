#include "Archivos.h"
#include "Comun.h"
#include "Ejemplos.h"
#include "VentanaDePrueba.h"
#include "ui/desktop/Colores.h"
#include "ui/desktop/Controles.h"
#include "ui/desktop/TabStrip.h"
#include "ui/editor/TextosVentana.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// What a screen reader and a keyboard user meet: the accessible tree as the
// window looks, Return on the command buttons, the focus in sight.
class TstAccesibilidad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void arbol();
    void controles_data();
    void controles();
    void fecha();
    void textoPorTrozos_data();
    void textoPorTrozos();
    void claveSinCaracteres();
    void cursorSoloConElFoco();
    void enterPulsaLosBotones_data();
    void enterPulsaLosBotones();
    void focoVisible_data();
    void focoVisible();
    void pestanaEnFrente();
    void grupoDelCorrector();
    void anuncios_data();
    void anuncios();
};

namespace {

// Every text event the program sends toward a screen reader, as the bridge
// to it would get them: the object and the text it carries.
struct EventoDeTexto
{
    QObject* objeto;
    QString texto;
};
QList<EventoDeTexto> g_eventos;
// The fields whose caret moves were sent, one entry a move.
QList<QObject*> g_cursores;

void anotar(QAccessibleEvent* e)
{
    QString texto;
    switch (e->type()) {
    case QAccessible::TextCaretMoved:
        g_cursores.append(e->object());
        return;
    case QAccessible::TextInserted:
        texto = static_cast<QAccessibleTextInsertEvent*>(e)->textInserted();
        break;
    case QAccessible::TextRemoved:
        texto = static_cast<QAccessibleTextRemoveEvent*>(e)->textRemoved();
        break;
    case QAccessible::TextUpdated:
        texto = static_cast<QAccessibleTextUpdateEvent*>(e)->textRemoved() + u'|' +
                static_cast<QAccessibleTextUpdateEvent*>(e)->textInserted();
        break;
    case QAccessible::ValueChanged:
        texto = static_cast<QAccessibleValueChangeEvent*>(e)->value().toString();
        break;
    default:
        return;
    }
    g_eventos.append({e->object(), texto});
}

QAccessibleInterface* interfaz(QObject* o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// Every node under `nodo`, depth first, each checked to name its parent as
// the node it was reached from.
void recorrer(QAccessibleInterface* nodo, QList<QAccessibleInterface*>& todos)
{
    for (int i = 0; i < nodo->childCount(); ++i) {
        QAccessibleInterface* hijo = nodo->child(i);
        QVERIFY2(hijo, qPrintable(nodo->text(QAccessible::Name)));
        QCOMPARE(hijo->parent(), nodo);
        QCOMPARE(nodo->indexOfChild(hijo), i);
        todos.append(hijo);
        recorrer(hijo, todos);
    }
}

} // namespace

void TstAccesibilidad::initTestCase()
{
    // Before the first window: the program's own handler passes on to this.
    QAccessible::installUpdateHandler(anotar);
    QAccessible::setActive(true);
}

// The window a frame with its title; the tab list named as a whole with one
// page tab per tab; the pages named by their tabs; nothing unnamed anywhere
// (the lines, the stacked letters and the labels never shown are left out),
// and every node's parent the node above it.
void TstAccesibilidad::arbol()
{
    VentanaDePrueba v;
    QAccessibleInterface* ventana = interfaz(&v.ventana);
    QCOMPARE(ventana->role(), QAccessible::Window);
    QCOMPARE(ventana->text(QAccessible::Name), u"Configuración del ECI - v0608"_s);

    QList<QAccessibleInterface*> todos;
    recorrer(ventana, todos);
    if (QTest::currentTestFailed())
        return;
    for (QAccessibleInterface* nodo : todos) {
        QVERIFY2(!nodo->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(u"sin nombre: rol %1"_s.arg(int(nodo->role()))));
        QVERIFY2(nodo->text(QAccessible::Name).size() > 1,
                 qPrintable(nodo->text(QAccessible::Name)));
    }

    QAccessibleInterface* lista = interfaz(v.control<TabStrip>(u"tbstrpECITabs"_s)->barra());
    QCOMPARE(lista->role(), QAccessible::PageTabList);
    QCOMPARE(lista->text(QAccessible::Name), TextosVentana::kPestanas);
    QCOMPARE(lista->parent(), ventana);
    const QStringList nombres{u"ECI"_s, u"Corrector"_s, u"Estudiantes"_s, u"Situaciones"_s};
    QCOMPARE(lista->childCount(), 4);
    v.ventana.MostrarTab(3);
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* pestana = lista->child(i);
        QCOMPARE(pestana->role(), QAccessible::PageTab);
        QCOMPARE(pestana->text(QAccessible::Name), nombres[i]);
        QCOMPARE(bool(pestana->state().selected), i == 2);
        auto* pagina = interfaz(v.control<QFrame>(nombre("fraTabsFrames", i)));
        QCOMPARE(pagina->role(), QAccessible::Pane);
        QCOMPARE(pagina->text(QAccessible::Name), nombres[i]);
        QCOMPARE(pagina->parent(), ventana);
    }
    // A page tab's action shows its page.
    lista->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(v.ventana.intFrameActual, 3);
}

void TstAccesibilidad::controles_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("rol");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("descripcion"); // its start
    QTest::newRow("estudiante") << u"txtEstudiantes_0"_s << int(QAccessible::EditableText)
                                << u"estudiante nro. 1"_s << QString();
    QTest::newRow("fila") << u"chkSituaciones_1"_s << int(QAccessible::CheckBox)
                          << u"preg/situac 2"_s << QString();
    QTest::newRow("primer número")
        << u"txtPreg_1"_s << int(QAccessible::EditableText) << u"pregunta de preg/situac 2"_s
        << TextosVentana::kAccesibleColumnaPreg;
    QTest::newRow("segundo número")
        << u"txtCons_1"_s << int(QAccessible::EditableText) << u"situación de preg/situac 2"_s
        << TextosVentana::kAccesibleColumnaCons;
    // A column's meaning is said once, on the first row's flag.
    QTest::newRow("área C, fila 1")
        << u"chkEIBAC_0"_s << int(QAccessible::CheckBox) << u"área [CC] de preg/situac 1"_s
        << u"Área CC (columna C-C)"_s;
    QTest::newRow("área E, fila 1")
        << u"chkEIBAC_4"_s << int(QAccessible::CheckBox) << u"área [AEDS] de preg/situac 1"_s
        << u"Área AEDS (columna A-E-D)"_s;
    QTest::newRow("área C, fila 2") << u"chkEIBAC_5"_s << int(QAccessible::CheckBox)
                                    << u"área [CC] de preg/situac 2"_s << QString();
    QTest::newRow("área E, fila 15") << u"chkEIBAC_74"_s << int(QAccessible::CheckBox)
                                     << u"área [AEDS] de preg/situac 15"_s << QString();
}

// A student entry, a row's fields and a flag: role, name, and what the
// heading over them says; a flag of the first row explains its area, as a
// tooltip too, and the others say only their short name.
void TstAccesibilidad::controles()
{
    QFETCH(QString, control);
    QFETCH(int, rol);
    QFETCH(QString, nombre);
    QFETCH(QString, descripcion);
    VentanaDePrueba v;
    auto* w = v.control<QWidget>(control);
    QAccessibleInterface* i = interfaz(w);
    QCOMPARE(int(i->role()), rol);
    QCOMPARE(i->text(QAccessible::Name), nombre);
    if (descripcion.isEmpty())
        QCOMPARE(i->text(QAccessible::Description), QString());
    else
        QVERIFY2(i->text(QAccessible::Description).startsWith(descripcion),
                 qPrintable(i->text(QAccessible::Description)));
    if (qobject_cast<QCheckBox*>(w) && control.startsWith(u"chkEIBAC"))
        QCOMPARE(w->toolTip(), i->text(QAccessible::Description));
}

// An empty date reads as empty, never its prompt spelled out, and its
// description says it is empty and the order it is written in; once a digit
// is typed it reads as it shows, prompt included. The events toward a
// reader agree: from nothing to the first digit, and back to nothing.
void TstAccesibilidad::fecha()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    auto* campo = v.control<QLineEdit>(u"mskFechaECI"_s);
    QAccessibleInterface* i = interfaz(campo);
    QAccessibleTextInterface* texto = i->textInterface();
    QVERIFY(texto);
    const auto vacia = [&] {
        QCOMPARE(campo->displayText(), u"__/__/____"_s);
        QCOMPARE(texto->characterCount(), 0);
        QCOMPARE(texto->text(0, 10), QString());
        QCOMPARE(i->text(QAccessible::Value), QString());
        QCOMPARE(texto->cursorPosition(), 0);
        int inicio = -1, fin = -1;
        QCOMPARE(texto->textAtOffset(0, QAccessible::LineBoundary, &inicio, &fin), QString());
        QCOMPARE(i->text(QAccessible::Description), TextosVentana::kAccesibleFechaVacia);
    };
    vacia();
    QVERIFY(TextosVentana::kAccesibleFechaVacia.contains(u"vacía"));
    QVERIFY(TextosVentana::kAccesibleFechaVacia.contains(u"día/mes/año"));

    campo->setFocus();
    QTRY_VERIFY(campo->hasFocus());
    campo->setCursorPosition(5);
    vacia(); // the caret moved within the prompt
    campo->home(false);
    g_eventos.clear();
    QTest::keyClicks(campo, u"1205"_s);
    QCOMPARE(texto->text(0, texto->characterCount()), u"12/05/____"_s);
    QCOMPARE(i->text(QAccessible::Value), u"12/05/____"_s);
    QCOMPARE(texto->cursorPosition(), campo->cursorPosition());
    QCOMPARE(texto->text(texto->cursorPosition(), texto->cursorPosition() + 1), u"_"_s);
    QCOMPARE(i->text(QAccessible::Description), TextosVentana::kAccesibleFecha);

    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    vacia();
    // One digit typed and taken back.
    QTest::keyClicks(campo, u"3"_s);
    QCOMPARE(texto->text(0, texto->characterCount()), u"3_/__/____"_s);
    QTest::keyClick(campo, Qt::Key_Backspace);
    vacia();
    QStringList enviados;
    for (const EventoDeTexto& e : std::as_const(g_eventos)) {
        if (e.objeto == campo)
            enviados.append(e.texto);
    }
    if (QAccessible::isActive()) {
        // From nothing, digit by digit where the prompt was, then back to
        // nothing: all of it removed, the same for one digit.
        const QStringList esperados = {u"1_/__/____"_s, u"_|2"_s,        u"_|0"_s,       u"_|5"_s,
                                       u"12/05/____"_s, u"3_/__/____"_s, u"3_/__/____"_s};
        QCOMPARE(enviados, esperados);
    }
}

void TstAccesibilidad::textoPorTrozos_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("palabraAlFinal"); // the word a reader says at the end
    QTest::newRow("id, al final") << u"mskIdECI"_s << u"S6"_s << u"S6"_s;
    QTest::newRow("id vacío") << u"mskIdECI"_s << QString() << QString();
    QTest::newRow("acentos") << u"txtEstudiantes_0"_s << u"Luis Núñez"_s << u"Núñez"_s;
    // Composed as it comes into the field.
    QTest::newRow("acento combinado")
        << u"txtEstudiantes_1"_s << u"Jose\u0301 Pe\u0301rez"_s << u"P\u00e9rez"_s;
    QTest::newRow("blancos en los extremos")
        << u"mskCorrector"_s << u"  Ana  Luz  "_s << u"Luz  "_s;
    QTest::newRow("solo blancos") << u"mskIdCorrector"_s << u"   "_s << u"   "_s;
    QTest::newRow("número") << u"txtPreg_0"_s << u"12"_s << u"12"_s;
    QTest::newRow("fecha") << u"mskFechaECI"_s << u"12/05/2006"_s << u"2006"_s;
    QTest::newRow("fecha vacía") << u"mskFechaECI"_s << QString() << QString();
    QTest::newRow("clave") << u"mskPwdCorrector"_s << u"Clave#9 x"_s << QString();
}

// Every question a reader asks of a field's text, at every offset from one
// before the start to one past the end and for every boundary, is answered
// (Qt's own answer never comes back at the end of a text), and the answers
// agree with the text shown: each piece is the text between its ends, holds
// its offset, and the pieces before and after it are next to it.
void TstAccesibilidad::textoPorTrozos()
{
    QFETCH(QString, control);
    QFETCH(QString, valor);
    QFETCH(QString, palabraAlFinal);
    VentanaDePrueba v;
    auto* campo = v.control<QLineEdit>(control);
    QVERIFY(campo);
    campo->setText(valor);
    QAccessibleTextInterface* texto = interfaz(campo)->textInterface();
    QVERIFY(texto);
    // What shows, but an empty date, which a reader gets as empty.
    const QString visto =
        Controles::textoDe(campo) == u"__/__/____" ? QString() : campo->displayText();
    const int n = int(visto.size());
    QCOMPARE(texto->characterCount(), n);
    const bool clave = campo->echoMode() != QLineEdit::Normal;

    const QAccessible::TextBoundaryType tipos[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    for (const QAccessible::TextBoundaryType tipo : tipos) {
        for (int offset = -1; offset <= n + 1; ++offset) {
            const QString donde =
                u"«%1», límite %2, posición %3"_s.arg(control).arg(int(tipo)).arg(offset);
            int i = 0, f = 0, ai = 0, af = 0, di = 0, df = 0;
            const QString en = texto->textAtOffset(offset, tipo, &i, &f);
            const QString antes = texto->textBeforeOffset(offset, tipo, &ai, &af);
            const QString despues = texto->textAfterOffset(offset, tipo, &di, &df);
            if (offset < 0 || offset > n) {
                QVERIFY2(en.isEmpty() && i == -1 && f == -1, qPrintable(donde));
                QVERIFY2(antes.isEmpty() && despues.isEmpty(), qPrintable(donde));
                continue;
            }
            QVERIFY2(0 <= i && i <= f && f <= n, qPrintable(donde));
            QCOMPARE(en, visto.mid(i, f - i));
            QCOMPARE(antes, visto.mid(ai, af - ai));
            QCOMPARE(despues, visto.mid(di, df - di));
            if (tipo == QAccessible::NoBoundary) {
                QCOMPARE(antes + despues, visto);
                QCOMPARE(en, visto);
            } else if (tipo == QAccessible::LineBoundary ||
                       tipo == QAccessible::ParagraphBoundary) {
                QCOMPARE(en, visto); // a one-line field: its line is the whole value
            } else if (offset < n) {
                QVERIFY2(af <= i && f <= di, qPrintable(donde));
                QVERIFY2(i <= offset && offset < f, qPrintable(donde));
                QCOMPARE(antes.isEmpty() ? 0 : af, i);
                QCOMPARE(despues.isEmpty() ? n : di, f);
            }
            if (clave)
                QVERIFY2(!en.contains(u'C') && !en.contains(u'#'), qPrintable(en));
        }
        // Walking piece after piece from the start goes over the whole text.
        QString junto;
        int i = 0, f = 0;
        junto = texto->textAtOffset(0, tipo, &i, &f);
        for (int paso = 0; paso <= n && f < n; ++paso)
            junto += texto->textAfterOffset(i, tipo, &i, &f);
        if (tipo != QAccessible::NoBoundary)
            QCOMPARE(junto, visto);
    }
    int i = 0, f = 0;
    QCOMPARE(texto->textAtOffset(n, QAccessible::WordBoundary, &i, &f).trimmed(),
             clave ? visto.trimmed() : palabraAlFinal.trimmed());
}

// A password typed, corrected, pasted over and cleared never leaves the
// program as its characters: the events toward a reader carry dots, as many
// as the characters, and its text, word and line are dots too.
void TstAccesibilidad::claveSinCaracteres()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.MostrarTab(2);
    auto* campo = v.control<QLineEdit>(u"mskPwdCorrector"_s);
    campo->setFocus();
    QTRY_VERIFY(campo->hasFocus());
    g_eventos.clear();
    QTest::keyClicks(campo, u"Kiyu#9"_s);
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, u"8"_s);
    campo->setText(u"Hz.1"_s);
    campo->selectAll();
    campo->insert(u"zq"_s);
    QAccessibleInterface* i = interfaz(campo);
    QAccessibleTextInterface* texto = i->textInterface();
    int inicio = 0, fin = 0;
    const QString leido = texto->text(0, texto->characterCount()) + i->text(QAccessible::Value) +
                          i->text(QAccessible::Name) + i->text(QAccessible::Description) +
                          texto->textAtOffset(1, QAccessible::WordBoundary, &inicio, &fin) +
                          texto->textAtOffset(0, QAccessible::LineBoundary, &inicio, &fin) +
                          texto->textAtOffset(1, QAccessible::CharBoundary, &inicio, &fin);
    // Events reach the handler only while a reader's bridge is there: on the
    // desktop run, with the accessibility bus.
    if (qEnvironmentVariable("ECIZEP_BUS_ACCESIBLE") == u"1")
        QVERIFY(QAccessible::isActive());
    int insertados = 0;
    QString enviado;
    for (const EventoDeTexto& e : std::as_const(g_eventos)) {
        if (e.objeto != campo)
            continue;
        enviado += e.texto;
        insertados += int(e.texto.size());
    }
    if (QAccessible::isActive())
        QVERIFY2(insertados >= 6, qPrintable(enviado)); // the events still come, one a key
    for (const QChar c : u"Kiyu#98Hz.1zq"_s) {
        QVERIFY2(!enviado.contains(c), qPrintable(enviado));
        QVERIFY2(!leido.contains(c), qPrintable(leido));
    }
    QVERIFY(i->state().passwordEdit);
    QCOMPARE(campo->text(), u"zq"_s);
}

// A caret moves for a reader only in the field that has the keyboard: the
// fields an exam fills while the focus is on a button, on the page in front
// and on those behind, send none (a reader that read one after the focus had
// come to its field took it for the focus and did not say the focus coming),
// and the field being typed in sends its own.
void TstAccesibilidad::cursorSoloConElFoco()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    if (qEnvironmentVariable("ECIZEP_BUS_ACCESIBLE") == u"1")
        QVERIFY(QAccessible::isActive());
    auto* boton = v.control<QToolButton>(u"cmdGrabar"_s);
    boton->setFocus();
    QTRY_VERIFY(boton->hasFocus());
    g_cursores.clear();
    v.ventana.mostrarDatos(ejemploRegistro());
    auto* id = v.control<QLineEdit>(u"mskIdECI"_s);
    auto* estudiante = v.control<QLineEdit>(u"txtEstudiantes_0"_s);
    QVERIFY(!id->text().isEmpty());
    QVERIFY(!estudiante->text().isEmpty());
    QCOMPARE(g_cursores, QList<QObject*>());

    v.ventana.MostrarTab(3);
    estudiante->setFocus();
    QTRY_VERIFY(estudiante->hasFocus());
    g_cursores.clear();
    QTest::keyClick(estudiante, Qt::Key_End);
    QTest::keyClick(estudiante, Qt::Key_Home);
    if (QAccessible::isActive())
        QCOMPARE(g_cursores, QList<QObject*>({estudiante, estudiante}));
}

void TstAccesibilidad::enterPulsaLosBotones_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    for (const char* b :
         {"cmdGrabar", "cmdRecuperar", "cmdReset", "cmdImprimir", "cmdExportar", "cmdFin"}) {
        QTest::addRow("%s Return", b) << QString::fromLatin1(b) << int(Qt::Key_Return) << 0;
        QTest::addRow("%s Enter", b)
            << QString::fromLatin1(b) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

// Return and the keypad's Enter on a focused command button run it, once,
// as Space does.
void TstAccesibilidad::enterPulsaLosBotones()
{
    QFETCH(QString, boton);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    auto* b = v.control<QToolButton>(boton);
    b->setFocus(Qt::TabFocusReason);
    QSignalSpy pulsado(b, &QToolButton::clicked);
    v.plataforma->respuestas.enqueue(Plataforma::kCancelar);
    QTest::keyClick(b, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    QCOMPARE(pulsado.size(), 1);
    // With Ctrl held, Return is not a press.
    if (boton != u"cmdFin") {
        QTest::keyClick(b, Qt::Key(tecla), Qt::ControlModifier);
        QCOMPARE(pulsado.size(), 1);
    }
}

void TstAccesibilidad::focoVisible_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("oscura");
    const QList<std::pair<int, QString>> controles{{4, u"chkSituaciones_0"_s},
                                                   {4, u"chkEIBAC_0"_s},
                                                   {2, u"optCorrNo_0"_s},
                                                   {2, u"tbstrpECITabs_barra"_s}};
    for (const auto& [tab, control] : controles) {
        QTest::addRow("%s clara", qPrintable(control)) << tab << control << false;
        QTest::addRow("%s oscura", qPrintable(control)) << tab << control << true;
    }
}

// A check box, an option and the tab strip show the keyboard focus as a
// solid frame at least two pixels wide, in a colour that stands out from the
// window on a light and on a dark palette.
void TstAccesibilidad::focoVisible()
{
    QFETCH(int, tab);
    QFETCH(QString, control);
    QFETCH(bool, oscura);
    VentanaDePrueba v;
    if (oscura)
        v.ventana.setPalette(paletaOscura());
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.MostrarTab(tab);
    auto* w = v.control<QWidget>(control);
    w->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->hasFocus());
    const QColor marco = w->palette().color(QPalette::Highlight);
    QVERIFY2(Colores::contraste(marco, w->palette().color(QPalette::Window)) >= 3.0,
             qPrintable(marco.name()));

    const QImage imagen = w->grab().toImage();
    const auto esMarco = [&](int x, int y) { return imagen.pixelColor(x, y) == marco; };
    // A horizontal band of the frame colour, two rows deep and at least
    // eight pixels long.
    int bandas = 0;
    for (int y = 0; y + 1 < imagen.height(); ++y) {
        int corrida = 0;
        for (int x = 0; x < imagen.width(); ++x) {
            corrida = esMarco(x, y) && esMarco(x, y + 1) ? corrida + 1 : 0;
            if (corrida >= 8) {
                ++bandas;
                break;
            }
        }
    }
    QVERIFY2(bandas >= 2, qPrintable(u"bandas: %1"_s.arg(bandas)));

    // Without the focus, no such frame.
    v.control<QWidget>(tab == 4 ? u"txtPreg_0"_s : u"mskCorrector"_s)->setFocus();
    QTRY_VERIFY(!w->hasFocus());
    const QImage sinFoco = w->grab().toImage();
    int deMarco = 0;
    for (int y = 0; y < sinFoco.height(); ++y)
        for (int x = 0; x < sinFoco.width(); ++x)
            deMarco += sinFoco.pixelColor(x, y) == marco;
    QVERIFY2(deMarco < 16, qPrintable(QString::number(deMarco)));
}

// The tab list's value is the tab in front, however it came there (that a
// reader says the tab's name when the strip takes the focus, tests/ui/editor/
// orca.sh hears).
void TstAccesibilidad::pestanaEnFrente()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    QTabBar* barra = v.control<TabStrip>(u"tbstrpECITabs"_s)->barra();
    QAccessibleInterface* lista = interfaz(barra);
    QCOMPARE(lista->text(QAccessible::Value), u"ECI"_s);
    v.ventana.MostrarTab(3);
    QCOMPARE(lista->text(QAccessible::Value), u"Estudiantes"_s);
    v.ventana.cambiarDeTab(1);
    QCOMPARE(lista->text(QAccessible::Value), u"Situaciones"_s);
}

// The corrector's two slots sit in one panel named for what they choose.
void TstAccesibilidad::grupoDelCorrector()
{
    VentanaDePrueba v;
    for (const char* opcion : {"optCorrNo_0", "optCorrNo_1"}) {
        QAccessibleInterface* grupo =
            interfaz(v.control<QRadioButton>(QString::fromLatin1(opcion)))->parent();
        QCOMPARE(grupo->role(), QAccessible::Pane);
        QCOMPARE(grupo->text(QAccessible::Name), TextosVentana::kCorrectorComo);
        QCOMPARE(grupo->childCount(), 2);
        QCOMPARE(grupo->parent(), interfaz(v.control<QFrame>(nombre("fraTabsFrames", 1))));
    }
}

void TstAccesibilidad::anuncios_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<DatosECI>("datos");
    QTest::addColumn<QStringList>("archivos"); // what the choosers return
    QTest::addColumn<bool>("visor");           // whether the viewer opens
    QTest::addColumn<QString>("dicho");        // the last outcome said
    DatosECI desordenados = ejemploRegistro();
    desordenados.Estudiantes[10] = u"Zapata"_s;
    desordenados.Estudiantes[0].clear();
    const QString imprime = TextosVentana::kAnuncioResumen.arg(u"ECI.TXT"_s);
    // clang-format off
    QTest::newRow("graba")          << u"cmdGrabar"_s << ejemploRegistro() << QStringList{u"examen.zep"_s} << true
                                    << TextosVentana::kAnuncioGrabado.arg(u"examen.zep"_s);
    QTest::newRow("graba y ordena") << u"cmdGrabar"_s << desordenados << QStringList{u"examen.zep"_s} << true
                                    << TextosVentana::kAnuncioGrabadoOrdenado.arg(u"examen.zep"_s);
    QTest::newRow("exportar")       << u"cmdExportar"_s << ejemploRegistro() << QStringList{u"e.dat"_s, u"c.dat"_s} << true
                                    << TextosVentana::kAnuncioPlanilla.arg(u"c.dat"_s);
    QTest::newRow("imprime")        << u"cmdImprimir"_s << ejemploRegistro() << QStringList{} << true << imprime;
    // A viewer that cannot start is told in a box, which a reader reads.
    QTest::newRow("imprime sin visor") << u"cmdImprimir"_s << ejemploRegistro() << QStringList{} << false
                                       << QString();
    // A failed check is told in a box too, and nothing was written.
    QTest::newRow("graba con falla") << u"cmdGrabar"_s << DatosECI() << QStringList{u"examen.zep"_s} << true
                                     << QString();
    // clang-format on
}

// After a command that wrote, its outcome is said through a notification
// that shows anew each time (what a reader announces: tests/ui/editor/orca.sh
// hears it), with no box and taking no room or focus.
void TstAccesibilidad::anuncios()
{
    QFETCH(QString, boton);
    QFETCH(DatosECI, datos);
    QFETCH(QStringList, archivos);
    QFETCH(bool, visor);
    QFETCH(QString, dicho);
    QTemporaryDir dir;
    const EnCarpeta carpeta(dir.path());
    VentanaDePrueba v(datos);
    QVERIFY(QTest::qWaitForWindowExposed(&v.ventana));
    v.plataforma->visorFunciona = visor;
    for (const QString& archivo : archivos)
        v.plataforma->archivos.enqueue(dir.filePath(archivo));
    v.control<QToolButton>(boton)->click();

    QCOMPARE(v.plataforma->mensajes.size(), dicho.isEmpty() ? 1 : 0);
    auto* aviso = v.control<QLabel>(u"lblAnuncio"_s);
    QCOMPARE(aviso->isVisible(), !dicho.isEmpty());
    QCOMPARE(interfaz(aviso)->role(), QAccessible::Notification);
    QCOMPARE(interfaz(aviso)->text(QAccessible::Name), dicho);
    QCOMPARE(aviso->size(), QSize(0, 0));
    QCOMPARE(aviso->focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(TstAccesibilidad)
#include "tst_accesibilidad.moc"
