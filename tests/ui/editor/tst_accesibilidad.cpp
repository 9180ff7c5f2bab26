#include "Archivos.h"
#include "Comun.h"
#include "Ejemplos.h"
#include "VentanaDePrueba.h"
#include "ui/desktop/Colores.h"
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

// The date reads as it shows, prompt included, and says when it is empty.
void TstAccesibilidad::fecha()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    auto* campo = v.control<QLineEdit>(u"mskFechaECI"_s);
    QAccessibleInterface* i = interfaz(campo);
    QAccessibleTextInterface* texto = i->textInterface();
    QVERIFY(texto);
    QCOMPARE(texto->text(0, texto->characterCount()), u"__/__/____"_s);
    QCOMPARE(i->text(QAccessible::Description), TextosVentana::kAccesibleFechaVacia);

    campo->setFocus();
    campo->home(false);
    QTest::keyClicks(campo, u"1205"_s);
    QCOMPARE(texto->text(0, texto->characterCount()), u"12/05/____"_s);
    QCOMPARE(texto->cursorPosition(), campo->cursorPosition());
    QCOMPARE(texto->text(texto->cursorPosition(), texto->cursorPosition() + 1), u"_"_s);
    QCOMPARE(i->text(QAccessible::Description), TextosVentana::kAccesibleFecha);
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
