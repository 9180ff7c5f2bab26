/*
 * Drives the ECI configuration window through its named child widgets and checks what it shows,
 * what datos() returns and which message boxes the fake platform recorded. Each test builds its
 * own VentanaDePrueba and finds controls by object name, so renaming a control breaks the lookups
 * here. Tests that depend on focus or shortcuts wait for the window to become active before they
 * move focus or send keys. Data-driven tests take their rows from the slot of the same name ending
 * in _data, which Qt Test runs first.
 */
#include "Colores.h"
#include "Ejemplos.h"
#include "PlataformaFalsa.h"
#include "TabStrip.h"
#include "model/Textos.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <functional>

using Cambio = std::function<void(DatosECI&)>;
// Lets a column of the validar_data table hold a callable that QFETCH can read back. The macro has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Cambio)

namespace {

// Builds the object name of one member of a control array; indices count from 0, so
// nombre("txtPreg", 4) gives "txtPreg_4".
QString nombre(const char* control, int indice)
{
    return QString::fromLatin1(control) + u'_' + QString::number(indice);
}

// The frames that are visible, by index.
QList<int> framesVisibles(const VentanaDePrueba& v)
{
    QList<int> visibles;
    for (int i = 0; i < 4; ++i) {
        // isVisibleTo asks whether the frame would show if the window did, so the answer does not
        // depend on the window itself being on screen.
        if (v.control<QFrame>(nombre("fraTabsFrames", i))->isVisibleTo(&v.ventana))
            visibles.append(i);
    }
    return visibles;
}

// Tabs count from 1 and frames from 0, so tab 3 goes with intFrameActual 2 and the list {2}. A
// failing QCOMPARE returns from this helper only: the test is marked as failed, but its caller
// carries on.
void verificarTab(const VentanaDePrueba& v, int tab)
{
    QCOMPARE(v.ventana.intFrameActual, tab - 1);
    // Comparing the whole list also proves that the other three frames are hidden.
    QCOMPARE(framesVisibles(v), QList<int>{tab - 1});
    QCOMPARE(v.control<TabStrip>(u"tbstrpECITabs"_s)->SelectedItem(), tab);
}

// A configuration that passes every check, with a valid date either way round.
DatosECI valido()
{
    DatosECI d = ejemploListados();
    d.FechaECI = u"05/05/2007"_s;
    return d;
}

} // namespace

class TstVentana : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arranque();
    void tabs_data();
    void tabs();
    void teclasDeAcceso();
    void ordenDelFoco_data();
    void ordenDelFoco();
    void reset();
    void resetDespuesDeFilasSinMarcar();
    void focoMascaras_data();
    void focoMascaras();
    void focoEstudiantes_data();
    void focoEstudiantes();
    void focoEntreEstudiantesDelMismoBloque();
    void interruptorDeFila_data();
    void interruptorDeFila();
    void validar_data();
    void validar();
    void limitesDeLosCampos();
    void claveOculta();
    void finaliza();
};

// Pins the state of a window that has had no input: geometry, texts, colours and enabled controls.
void TstVentana::arranque()
{
    VentanaDePrueba v;
    QCOMPARE(v.ventana.windowTitle(), u"Configuración del ECI - v0608"_s);
    QVERIFY(!(v.ventana.windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum widths mean that the user cannot change the width.
    QCOMPARE(v.ventana.minimumWidth(), v.ventana.maximumWidth());
    QCOMPARE(v.ventana.width(), 428);
    // At 15 twips a pixel, 750 twips are 50 pixels, which gives an expected height of 539.
    QCOMPARE(v.ventana.frameGeometry().height(), 489 + 50); // the tab strip and 750 twips
    verificarTab(v, 1);
    // The untouched widgets have to read back as a default-constructed DatosECI, so a new default
    // must be changed in both places.
    QCOMPARE(v.ventana.datos(), DatosECI());

    for (int i = 0; i < 15; ++i) {
        auto* fila = v.control<QCheckBox>(nombre("chkSituaciones", i));
        QCOMPARE(fila->text(), u"preg/situac "_s + QString::number(i + 1));
        QVERIFY(fila->isChecked());
        QCOMPARE(v.control<QLineEdit>(nombre("txtPreg", i))->maxLength(), 2);
        QVERIFY(v.control<QLineEdit>(nombre("txtCons", i))->isEnabled());
    }
    // There are 15 rows of 5 areas, and area k of row i has index 5 * i + k.
    for (int j = 0; j < 75; ++j) {
        auto* area = v.control<QCheckBox>(nombre("chkEIBAC", j));
        QVERIFY(!area->isChecked());
        // Uses isHidden instead of isVisible because these boxes sit in the frame of tab 4, which
        // is not showing yet; isVisible would be false for all of them.
        QVERIFY(area->isEnabled() && !area->isHidden());
        // The position within the row picks the letter: box 7 is in row 1 at position 7 % 5 = 2,
        // so its Tag is "B".
        QCOMPARE(area->property("Tag").toString(), QString(u"CABIE"[j % 5]));
    }
    for (int i = 0; i < 60; ++i) {
        auto* e = v.control<QLineEdit>(nombre("txtEstudiantes", i));
        QVERIFY(e->text().isEmpty());
        QCOMPARE(Colores::fondoDe(e), Colores::kFondoVacio);
        QVERIFY(!e->accessibleName().isEmpty());
    }
    // One number label serves each block of ten students, hence 6 for 60 fields.
    for (int b = 0; b < 6; ++b)
        QVERIFY(v.control<QLabel>(nombre("lblEstudNo", b))->isHidden());
    // The literals are the colours before a field has ever had focus. Once focus has come and
    // gone, focoMascaras expects the named constants of Colores instead.
    for (const char* m :
         {"mskIdECI", "mskFechaECI", "mskCorrector", "mskIdCorrector", "mskPwdCorrector"}) {
        auto* campo = v.control<QLineEdit>(QString::fromLatin1(m));
        QCOMPARE(Colores::fondoDe(campo), 0x808080u);
        QCOMPARE(Colores::textoDe(campo), 0x80000008u);
        QVERIFY(!campo->accessibleName().isEmpty());
    }
    QCOMPARE(v.control<QLineEdit>(u"mskFechaECI"_s)->displayText(), u"__/__/____"_s);
    QVERIFY(v.control<QRadioButton>(u"optCorrNo_0"_s)->isChecked());
    for (const char* b :
         {"cmdGrabar", "cmdRecuperar", "cmdReset", "cmdImprimir", "cmdExportar", "cmdFin"})
        QVERIFY(v.control<QToolButton>(QString::fromLatin1(b)));
    QVERIFY(v.plataforma->mensajes.isEmpty());
}

// Makes 4 * 4 * 2 = 32 rows, among them moves from a tab to itself, with names such as "2->3
// clic".
void TstVentana::tabs_data()
{
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<bool>("porCodigo");
    for (int desde = 1; desde <= 4; ++desde) {
        for (int hasta = 1; hasta <= 4; ++hasta) {
            for (bool codigo : {false, true}) {
                const QByteArray fila = QByteArray::number(desde) + "->" +
                                        QByteArray::number(hasta) +
                                        (codigo ? " MostrarTab" : " clic");
                // The name lives in a local QByteArray that ends with the iteration; newRow keeps
                // its own copy.
                QTest::newRow(fila.constData()) << desde << hasta << codigo;
            }
        }
    }
}

void TstVentana::tabs()
{
    QFETCH(int, desde);
    QFETCH(int, hasta);
    QFETCH(bool, porCodigo);
    VentanaDePrueba v;
    v.ventana.MostrarTab(desde);
    verificarTab(v, desde);
    // Snapshot taken after the first switch, to show that changing tabs leaves the data alone.
    const DatosECI antes = v.ventana.datos();
    if (porCodigo) {
        v.ventana.MostrarTab(hasta);
    } else {
        QTabBar* barra = v.control<TabStrip>(u"tbstrpECITabs"_s)->barra();
        // QTabBar counts from 0, so a click on tab 3 goes to the centre of tabRect(2).
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(hasta - 1).center());
    }
    verificarTab(v, hasta);
    QCOMPARE(v.ventana.datos(), antes);
}

void TstVentana::teclasDeAcceso()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    // Starting from tab 1, the order 3, 4, 2, 1 makes each key lead to a tab other than the
    // current one, so a key that does nothing is noticed.
    const std::pair<char, int> teclas[] = {{'S', 3}, {'I', 4}, {'O', 2}, {'E', 1}};
    for (auto [tecla, tab] : teclas) {
        QTest::keyClick(&v.ventana, Qt::Key(tecla), Qt::AltModifier);
        verificarTab(v, tab);
    }
}

// Each list holds the object names in the order Tab should reach them, starting after cmdGrabar
// and leaving it out.
void TstVentana::ordenDelFoco_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("orden");

    const QStringList botones{u"cmdRecuperar"_s, u"cmdReset"_s, u"cmdFin"_s};
    const QStringList final{u"cmdImprimir"_s, u"cmdExportar"_s};
    QTest::newRow("ECI") << 1
                         << botones +
                                QStringList{u"mskIdECI"_s, u"mskFechaECI"_s,
                                            u"tbstrpECITabs_barra"_s} +
                                final;

    QStringList estudiantes = botones;
    for (int i = 0; i < 10; ++i)
        estudiantes.append(nombre("txtEstudiantes", i));
    // The tab bar comes between the first block of ten students and the other fifty.
    estudiantes.append(u"tbstrpECITabs_barra"_s);
    for (int i = 10; i < 60; ++i)
        estudiantes.append(nombre("txtEstudiantes", i));
    QTest::newRow("Estudiantes") << 3 << estudiantes + final;

    QStringList situaciones = botones;
    situaciones.append(u"tbstrpECITabs_barra"_s);
    for (int i = 0; i < 15; ++i)
        situaciones.append(nombre("chkSituaciones", i));
    // Row by row, the question box comes before its situation box, and all of them follow the 15
    // row switches.
    for (int i = 0; i < 15; ++i)
        situaciones << nombre("txtPreg", i) << nombre("txtCons", i);
    situaciones += final;
    // The area boxes come last, after the print and export buttons.
    for (int j = 0; j < 75; ++j)
        situaciones.append(nombre("chkEIBAC", j));
    QTest::newRow("Situaciones") << 4 << situaciones;
}

void TstVentana::ordenDelFoco()
{
    QFETCH(int, tab);
    QFETCH(QStringList, orden);
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    // Tab skips widgets in hidden frames, so the frame under test must be showing before the walk
    // begins.
    v.ventana.MostrarTab(tab);
    v.control<QToolButton>(u"cmdGrabar"_s)->setFocus();
    QStringList visto;
    // Walks until focus is back on cmdGrabar. The limit stops an endless loop if it never returns;
    // the longest expected list, for tab 4, has 3 + 1 + 15 + 30 + 2 + 75 = 126 names.
    for (int n = 0; n < 200; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString actual = QApplication::focusWidget()->objectName();
        if (actual == u"cmdGrabar")
            break;
        visto.append(actual);
    }
    QCOMPARE(visto, orden);
}

void TstVentana::reset()
{
    VentanaDePrueba v;
    v.ventana.MostrarTab(3);
    v.ventana.mostrarDatos(ejemploRegistro());
    const DatosECI cargado = v.ventana.datos();
    // A title unlike the initial one shows whether the reset touches it.
    v.ventana.setWindowTitle(u"otro"_s);

    // The answer must be queued before the click, because click() runs the handler, message box
    // included, before it returns.
    v.plataforma->respuestas.enqueue(Plataforma::kCancelar);
    v.control<QToolButton>(u"cmdReset"_s)->click();
    // On failure this leaves the test, so the reads of mensajes[0] below never meet an empty list.
    QCOMPARE(v.plataforma->mensajes.size(), 1);
    QCOMPARE(v.plataforma->mensajes[0].prompt, u"Perderá todos los valores establecidos!"_s);
    QCOMPARE(v.plataforma->mensajes[0].estilo, 49);
    QCOMPARE(v.plataforma->mensajes[0].titulo, u"Atención!"_s);
    QCOMPARE(v.ventana.datos(), cargado);

    // Once accepted, the reset clears the data but keeps the current tab and the window title.
    v.plataforma->respuestas.enqueue(Plataforma::kAceptar);
    v.control<QToolButton>(u"cmdReset"_s)->click();
    QCOMPARE(v.ventana.datos(), DatosECI());
    QCOMPARE(v.control<QLineEdit>(u"mskFechaECI"_s)->displayText(), u"__/__/____"_s);
    verificarTab(v, 3);
    QCOMPARE(v.ventana.windowTitle(), u"otro"_s);
}

// Calls LimpiarDatos directly, without the confirmation box, to check that rows disabled by the
// loaded data come back enabled.
void TstVentana::resetDespuesDeFilasSinMarcar()
{
    VentanaDePrueba v;
    v.ventana.mostrarDatos(ejemploRegistro()); // rows 2 to 15 unticked
    v.ventana.LimpiarDatos();
    for (int i = 0; i < 15; ++i) {
        QVERIFY(v.control<QCheckBox>(nombre("chkSituaciones", i))->isChecked());
        for (const char* n : {"txtPreg", "txtCons"}) {
            auto* campo = v.control<QLineEdit>(nombre(n, i));
            QVERIFY(campo->isEnabled());
            QVERIFY(campo->text().isEmpty());
            // An enabled row box has the filled colour even when empty; the empty colour marks it
            // as disabled, as interruptorDeFila checks. Student fields differ: there the colour
            // follows the text.
            QCOMPARE(Colores::fondoDe(campo), Colores::kFondoLleno);
        }
        for (int j = 5 * i; j < 5 * i + 5; ++j) {
            auto* area = v.control<QCheckBox>(nombre("chkEIBAC", j));
            QVERIFY(area->isEnabled() && !area->isHidden() && !area->isChecked());
        }
    }
    for (int i = 0; i < 60; ++i)
        QCOMPARE(Colores::fondoDe(v.control<QLineEdit>(nombre("txtEstudiantes", i))),
                 Colores::kFondoVacio);
}

void TstVentana::focoMascaras_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<quint32>("fondo");
    QTest::newRow("id vacio") << u"mskIdECI"_s << 1 << QString() << Colores::kFondoVacio;
    // Blanks count as content: the colour depends on the text being empty, with no trimming.
    QTest::newRow("id de blancos") << u"mskIdECI"_s << 1 << u"  "_s << Colores::kFondoLleno;
    // A cleared date still shows its mask, and it is expected to take the filled colour, unlike an
    // empty id.
    QTest::newRow("fecha borrada") << u"mskFechaECI"_s << 1 << QString() << Colores::kFondoLleno;
    QTest::newRow("corrector") << u"mskCorrector"_s << 2 << u"Ana"_s << Colores::kFondoLleno;
    QTest::newRow("id corrector vacio")
        << u"mskIdCorrector"_s << 2 << QString() << Colores::kFondoVacio;
    QTest::newRow("clave") << u"mskPwdCorrector"_s << 2 << u"x"_s << Colores::kFondoLleno;
}

void TstVentana::focoMascaras()
{
    QFETCH(QString, campo);
    QFETCH(int, tab);
    QFETCH(QString, texto);
    QFETCH(quint32, fondo);
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    // A field in a hidden frame cannot take focus, so its tab is shown first.
    v.ventana.MostrarTab(tab);
    auto* c = v.control<QLineEdit>(campo);
    c->setText(texto);
    c->setFocus();
    QCOMPARE(Colores::fondoDe(c), Colores::kFondoConFoco);
    QCOMPARE(Colores::textoDe(c), Colores::kTextoConFoco);
    // Checks the palette as well as the value from fondoDe, so the colour actually used for
    // drawing is covered.
    QCOMPARE(c->palette().color(QPalette::Base), QColor(0, 0, 255));
    // Moving focus away makes the field choose its resting colour from its content.
    v.control<QToolButton>(u"cmdGrabar"_s)->setFocus();
    QCOMPARE(Colores::fondoDe(c), fondo);
    QCOMPARE(Colores::textoDe(c), Colores::kTextoSinFoco);
    QCOMPARE(c->palette().color(QPalette::Text), QColor(Qt::black));
}

void TstVentana::focoEstudiantes_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("numero");
    QTest::newRow("1 vacio") << 0 << QString() << u"Nro. 1"_s;
    QTest::newRow("13 blanco") << 12 << u" "_s << u"Nro. 13"_s;
    QTest::newRow("11") << 10 << u"Ana"_s << u"Nro. 11"_s;
    QTest::newRow("60") << 59 << u"Zoe"_s << u"Nro. 60"_s;
}

void TstVentana::focoEstudiantes()
{
    QFETCH(int, indice);
    QFETCH(QString, texto);
    QFETCH(QString, numero);
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.MostrarTab(3);
    auto* e = v.control<QLineEdit>(nombre("txtEstudiantes", indice));
    // Integer division finds the block label: index 12 belongs to label 1 and index 59 to label 5.
    auto* etiqueta = v.control<QLabel>(nombre("lblEstudNo", indice / 10));
    e->setText(texto);

    e->setFocus();
    QCOMPARE(etiqueta->text(), numero);
    QVERIFY(!etiqueta->isHidden());
    QCOMPARE(Colores::fondoDe(e), Colores::kFondoConFoco);
    QCOMPARE(Colores::textoDe(e), Colores::kTextoConFoco);
    QVERIFY(e->font().bold());

    v.control<QToolButton>(u"cmdGrabar"_s)->setFocus();
    QVERIFY(etiqueta->isHidden());
    // Leaving the field hides the label but does not clear its text.
    QCOMPARE(etiqueta->text(), numero);
    QCOMPARE(Colores::fondoDe(e), texto.isEmpty() ? Colores::kFondoVacio : Colores::kFondoLleno);
    QCOMPARE(Colores::textoDe(e), Colores::kTextoSinFoco);
    QVERIFY(!e->font().bold());
}

// Both fields share label 0. Focus-out of the old field runs before focus-in of the new one, so
// the label is hidden and then shown again with the new number; in the opposite order it would end
// up hidden.
void TstVentana::focoEntreEstudiantesDelMismoBloque()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.MostrarTab(3);
    v.control<QLineEdit>(nombre("txtEstudiantes", 3))->setFocus();
    v.control<QLineEdit>(nombre("txtEstudiantes", 4))->setFocus();
    QCOMPARE(v.control<QLabel>(u"lblEstudNo_0"_s)->text(), u"Nro. 5"_s);
    QVERIFY(!v.control<QLabel>(u"lblEstudNo_0"_s)->isHidden());
    // Index 24 is in block 2, so this move must hide label 0 and show label 2.
    v.control<QLineEdit>(nombre("txtEstudiantes", 24))->setFocus();
    QVERIFY(v.control<QLabel>(u"lblEstudNo_0"_s)->isHidden());
    QCOMPARE(v.control<QLabel>(u"lblEstudNo_2"_s)->text(), u"Nro. 25"_s);
    QVERIFY(!v.control<QLineEdit>(nombre("txtEstudiantes", 4))->font().bold());
}

void TstVentana::interruptorDeFila_data()
{
    QTest::addColumn<int>("fila");
    QTest::newRow("primera") << 0;
    QTest::newRow("tercera") << 2;
    QTest::newRow("ultima") << 14;
}

void TstVentana::interruptorDeFila()
{
    QFETCH(int, fila);
    VentanaDePrueba v;
    v.ventana.MostrarTab(4);
    auto* interruptor = v.control<QCheckBox>(nombre("chkSituaciones", fila));
    auto* preg = v.control<QLineEdit>(nombre("txtPreg", fila));
    auto* cons = v.control<QLineEdit>(nombre("txtCons", fila));
    preg->setText(u"12"_s);
    cons->setText(u"4"_s);
    // Ticks the first and last areas of the row, boxes 10 and 14 for row index 2, to see later
    // whether the marks survive.
    v.control<QCheckBox>(nombre("chkEIBAC", 5 * fila + 0))->setChecked(true); // C
    v.control<QCheckBox>(nombre("chkEIBAC", 5 * fila + 4))->setChecked(true); // E

    // Unticking the row erases and disables its two text boxes and hides its areas.
    interruptor->click();
    QVERIFY(!interruptor->isChecked());
    for (QLineEdit* c : {preg, cons}) {
        QVERIFY(c->text().isEmpty());
        QVERIFY(!c->isEnabled());
        QCOMPARE(Colores::fondoDe(c), Colores::kFondoVacio);
    }
    for (int j = 5 * fila; j < 5 * fila + 5; ++j) {
        auto* area = v.control<QCheckBox>(nombre("chkEIBAC", j));
        QVERIFY(area->isHidden() && !area->isEnabled());
    }
    // Unticked, the row's flags are not part of what gets written.
    QVERIFY(!v.ventana.datos().Situaciones[fila]);

    interruptor->click();
    for (QLineEdit* c : {preg, cons}) {
        QVERIFY(c->text().isEmpty());
        QVERIFY(c->isEnabled());
        QCOMPARE(Colores::fondoDe(c), Colores::kFondoLleno);
    }
    // Ticking the row again does not bring the texts back, but the area ticks were kept while
    // hidden: only positions 0 and 4 are set.
    for (int k = 0; k < 5; ++k) {
        auto* area = v.control<QCheckBox>(nombre("chkEIBAC", 5 * fila + k));
        QVERIFY(!area->isHidden() && area->isEnabled());
        QCOMPARE(area->isChecked(), k == 0 || k == 4);
    }
}

// Each failing row spoils one thing in the data from valido(), then gives the tab shown beforehand
// and the message, tab and focus expected afterwards.
void TstVentana::validar_data()
{
    QTest::addColumn<Cambio>("cambio");
    QTest::addColumn<int>("tabPrevio");
    QTest::addColumn<QString>("mensaje"); // empty: passes
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("foco");

    const auto fila = [](const char* n, Cambio c, int previo, const QString& m, int tab,
                         const QString& foco) {
        QTest::newRow(n) << c << previo << m << tab << foco;
    };
    fila(
        "pasa", [](DatosECI&) {}, 2, QString(), 2, QString());
    fila(
        "id", [](DatosECI& d) { d.IdECI.clear(); }, 4, u"Id del ECI, inválido!"_s, 1,
        u"mskIdECI"_s);
    // The faulty field is already on the current tab here, so focus has to move without a change
    // of tab.
    fila(
        "id, mismo tab", [](DatosECI& d) { d.IdECI.clear(); }, 1, u"Id del ECI, inválido!"_s, 1,
        u"mskIdECI"_s);
    fila(
        "fecha borrada", [](DatosECI& d) { d.FechaECI = DatosECI::kFechaVacia; }, 3,
        u"Fecha del ECI, inválida!"_s, 1, u"mskFechaECI"_s);
    // 31 cannot be a month, so this date fails whether it is read day first or month first.
    fila(
        "fecha imposible", [](DatosECI& d) { d.FechaECI = u"31/31/2007"_s; }, 3,
        u"Fecha del ECI, inválida!"_s, 1, u"mskFechaECI"_s);
    fila(
        "corrector", [](DatosECI& d) { d.Corrector.clear(); }, 1,
        u"Nombre del corrector, inválido!"_s, 2, u"mskCorrector"_s);
    fila(
        "id corrector", [](DatosECI& d) { d.IdCorrector.clear(); }, 1,
        u"Id del corrector, inválido!"_s, 2, u"mskIdCorrector"_s);
    fila(
        "clave", [](DatosECI& d) { d.PwdCorrector.clear(); }, 1,
        u"Clave del corrector, inválida!"_s, 2, u"mskPwdCorrector"_s);
    fila(
        "sin estudiantes", [](DatosECI& d) { d.Estudiantes = {}; }, 1,
        u"No se han consignado estudiantes!"_s, 3, u"txtEstudiantes_0"_s);
    // Index 4 is reported as row 5, since messages count rows from 1.
    fila(
        "fila 5", [](DatosECI& d) { d.Situaciones[4] = true; }, 1,
        u"preg/situac 5: falta pregunta."_s, 4, u"txtPreg_4"_s);
    // With the question filled in, the check gets as far as the missing situation, so focus lands
    // on the second box of the row.
    fila(
        "fila 15",
        [](DatosECI& d) {
            d.Situaciones[14] = true;
            d.Preg[14] = u"12"_s;
        },
        2, u"preg/situac 15: falta situación."_s, 4, u"txtCons_14"_s);
}

void TstVentana::validar()
{
    QFETCH(Cambio, cambio);
    QFETCH(int, tabPrevio);
    QFETCH(QString, mensaje);
    QFETCH(int, tab);
    QFETCH(QString, foco);

    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    DatosECI d = valido();
    cambio(d);
    v.ventana.mostrarDatos(d);
    v.ventana.MostrarTab(tabPrevio);
    const DatosECI antes = v.ventana.datos();

    const bool resultado = v.ventana.ValidarDatos();
    // Validation must not alter the data, whether it passes or fails.
    QCOMPARE(v.ventana.datos(), antes);
    if (mensaje.isEmpty()) {
        QVERIFY(resultado);
        QVERIFY(v.plataforma->mensajes.isEmpty());
        verificarTab(v, tabPrevio);
        return;
    }
    QVERIFY(!resultado);
    // Exactly one box is expected for each failure.
    QCOMPARE(v.plataforma->mensajes.size(), 1);
    const auto& m = v.plataforma->mensajes.first();
    QCOMPARE(m.prompt, mensaje);
    QCOMPARE(m.estilo, 48);
    QCOMPARE(m.titulo, u"Atención!"_s);
    QCOMPARE(m.frameAlMostrar, tabPrevio - 1); // the switch comes after the box
    verificarTab(v, tab);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    // The focus colour is checked only for these two groups; rows that end on txtPreg or txtCons
    // skip it.
    if (foco.startsWith(u"msk") || foco.startsWith(u"txtEstudiantes"))
        QCOMPARE(Colores::fondoDe(QApplication::focusWidget()), Colores::kFondoConFoco);
}

void TstVentana::limitesDeLosCampos()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    auto* fecha = v.control<QLineEdit>(u"mskFechaECI"_s);
    fecha->setFocus();
    // Typing starts at the cursor, so it has to be at the first position of the mask.
    fecha->home(false);
    // The mask drops the letters and steps over the separators, so the digits 1, 2, 0, 5, 2, 0, 0,
    // 7 fill the date in order.
    QTest::keyClicks(fecha, u"1a2b0c5x2007"_s);
    QCOMPARE(fecha->displayText(), u"12/05/2007"_s);
    QCOMPARE(v.ventana.datos().FechaECI, u"12/05/2007"_s);

    auto* id = v.control<QLineEdit>(u"mskIdECI"_s);
    id->setFocus();
    // Of the 70 characters typed, the last 6 are refused.
    QTest::keyClicks(id, QString(70, u'x'));
    QCOMPARE(id->text().size(), 64);

    v.ventana.MostrarTab(4);
    auto* preg = v.control<QLineEdit>(u"txtPreg_0"_s);
    preg->setFocus();
    QTest::keyClicks(preg, u"123"_s);
    QCOMPARE(preg->text(), u"12"_s);

    // A half-typed date keeps its prompt characters in its text.
    v.ventana.MostrarTab(1);
    DatosECI d;
    d.FechaECI = u"1_/0_/2006"_s;
    v.ventana.mostrarDatos(d);
    QCOMPARE(fecha->displayText(), u"1_/0_/2006"_s);
    QCOMPARE(v.ventana.datos().FechaECI, u"1_/0_/2006"_s);
}

void TstVentana::claveOculta()
{
    VentanaDePrueba v;
    auto* clave = v.control<QLineEdit>(u"mskPwdCorrector"_s);
    clave->setText(u"secreta"_s);
    QCOMPARE(clave->echoMode(), QLineEdit::Password);
    // In Password mode displayText holds the masking characters, whereas text() would still return
    // the real password.
    QVERIFY(!clave->displayText().contains(u"secreta"_s));
    auto* ver = v.control<QToolButton>(u"cmdVerClave"_s);
    ver->click();
    QCOMPARE(clave->echoMode(), QLineEdit::Normal);
    ver->click();
    QCOMPARE(clave->echoMode(), QLineEdit::Password);
    // The data carries the real password even while the field is masked.
    QCOMPARE(v.ventana.datos().PwdCorrector, u"secreta"_s);
}

// Closing with data loaded asks for no confirmation and leaves nothing in pedidos.
void TstVentana::finaliza()
{
    VentanaDePrueba v;
    v.ventana.mostrarDatos(ejemploRegistro());
    v.control<QToolButton>(u"cmdFin"_s)->click();
    QVERIFY(!v.ventana.isVisible());
    QVERIFY(v.plataforma->mensajes.isEmpty());
    QVERIFY(v.plataforma->pedidos.isEmpty());
}

// Supplies main with the QApplication that widgets need. The moc output is included below because
// a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TstVentana)
#include "tst_ventana.moc"
