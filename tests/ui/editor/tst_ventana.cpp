#include "Caracteres.h"
#include "Comun.h"
#include "Ejemplos.h"
#include "VentanaDePrueba.h"
#include "model/ListaPegada.h"
#include "model/TextosPegado.h"
#include "model/TextosRevision.h"
#include "model/Validacion.h"
#include "model/Valores.h"
#include "storage/CopiaDeRecuperacion.h"
#include "storage/Registro.h"
#include "ui/desktop/Colores.h"
#include "ui/desktop/Plataforma.h"
#include "ui/desktop/TabStrip.h"
#include "ui/desktop/Validadores.h"
#include "ui/editor/Rejilla.h"
#include "ui/editor/TextosVentana.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <QAccessible>
#include <QScopeGuard>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

// The process's peak resident memory in bytes, -1 where it is not known.
qint64 memoriaMaxima()
{
#ifdef Q_OS_UNIX
    rusage uso{};
    if (getrusage(RUSAGE_SELF, &uso) == 0)
        return qint64(uso.ru_maxrss) * 1024;
#endif
    return -1;
}

// Only a real desktop hands the activation back to the window once a box
// closes; the offscreen platform leaves the window inactive.
bool devuelveLaActivacion()
{
    // The tests that open real message boxes ask this first and skip themselves when it is false,
    // since their focus checks could not succeed there.
    return QGuiApplication::platformName() != u"offscreen";
}

// Types text as a keyboard of any script would, one character per key.
void teclear(QWidget* w, const QString& texto)
{
    // The character travels as the event's text under an unknown key code, so the field decides by
    // the text alone. QTest::keyClicks takes its characters through Latin-1, which would lose
    // digits of other scripts.
    for (QChar c : texto) {
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &suelta);
    }
}

// Opens the field's context menu and chooses the entry of that shortcut,
// which must be enabled.
void usarMenu(QLineEdit* campo, QKeySequence::StandardKey tecla)
{
    // The choice is queued before the menu opens, so that it can run from the event loop the menu
    // spins. The callers check the window's values as soon as this function returns.
    QTimer::singleShot(0, [tecla] {
        QMenu* menu = nullptr;
        // The popup may not be up at the first look, so the lookup is repeated until it finds one.
        // A failure here leaves only the lambda; the caller's own comparison then fails as well.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        const QString atajo = QKeySequence(tecla).toString(QKeySequence::NativeText);
        // A line edit's menu entry carries its shortcut after a tab character, as in "Paste", tab,
        // "Ctrl+V". Matching that second part in native text finds the entry whatever language its
        // caption is in. With no match nothing is triggered, and the caller's check shows it.
        for (QAction* accion : menu->actions()) {
            if (accion->text().section(u'\t', 1) == atajo) {
                QVERIFY(accion->isEnabled());
                accion->trigger();
            }
        }
        // Triggering an action from code does not close the menu, so it is closed here in either
        // case; left open it would hold up the test and take its next keys.
        menu->close();
    });
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(3, 3),
                             campo->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(campo, &evento);
}

// The frames that are visible, by index.
QList<int> framesVisibles(const VentanaDePrueba& v)
{
    // isVisibleTo asks whether the frame would show if the window did, so the result does not
    // depend on the window being on screen.
    QList<int> visibles;
    for (int i = 0; i < 4; ++i) {
        if (v.control<QFrame>(nombre("fraTabsFrames", i))->isVisibleTo(&v.ventana))
            visibles.append(i);
    }
    return visibles;
}

// Checks that the window's index, the visible frame and the tab strip agree: for tab 3 they must
// be 2, {2} and 3. Being a helper, a failed comparison here marks the test as failed but returns
// only to the caller, which goes on.
void verificarTab(const VentanaDePrueba& v, int tab)
{
    QCOMPARE(v.ventana.intFrameActual, tab - 1);
    QCOMPARE(framesVisibles(v), QList<int>{tab - 1});
    QCOMPARE(v.control<TabStrip>(u"tbstrpECITabs"_s)->SelectedItem(), tab);
}

// The contrast of what is drawn inside the rectangle of a control against
// its background: the commonest colour there is the background, the colour
// farthest from it the text or the picture.
double contrasteEn(QWidget* control, const QRect& rectangulo)
{
    // The control is drawn into an image and measured there, so the result covers what the style
    // and the palette really paint, not just the colours that were set.
    const QImage imagen = control->grab().toImage();
    QHash<QRgb, int> cuenta;
    for (int y = rectangulo.top(); y <= rectangulo.bottom(); ++y) {
        for (int x = rectangulo.left(); x <= rectangulo.right(); ++x)
            ++cuenta[imagen.pixel(x, y)];
    }
    // The colour with the highest count wins. This holds as long as text or picture covers less of
    // the rectangle than the plain surface around it, which is why callers pass a rectangle
    // without borders.
    QRgb fondo = 0;
    int veces = 0;
    for (auto c = cuenta.cbegin(); c != cuenta.cend(); ++c) {
        if (c.value() > veces) {
            fondo = c.key();
            veces = c.value();
        }
    }
    // Starts at 1, the ratio of a colour with itself, so a rectangle of one colour gives 1 and
    // fails any readability limit. Taking the largest ratio keeps the paler edge pixels of
    // smoothed letters from lowering the result.
    double mayor = 1;
    for (auto c = cuenta.cbegin(); c != cuenta.cend(); ++c)
        mayor = std::max(mayor, Colores::contraste(QColor(fondo), QColor(c.key())));
    return mayor;
}

// The contrast of the text a field draws against its own background, inside
// its frame.
double contrasteDelTexto(QWidget* campo)
{
    // Three pixels are cut from each side. A frame line left inside could be the colour farthest
    // from the background and would pass for readable text.
    return contrasteEn(campo, campo->rect().adjusted(3, 3, -3, -3));
}

// Every control of the window as a user, a screen reader or a test meets it,
// in the order of the window's children: its class, name, place in the
// window, whether it shows, its accessible role, name and description, and
// how it takes the focus; then the window's own controls, in the order a
// screen reader lists them, and the order Tab goes round them from the
// window.
QStringList descripcion(const frmECIZep& ventana)
{
    QStringList lineas;
    const auto nombreDe = [](const QObject* o) {
        QString nombre = QString::fromLatin1(o->metaObject()->className());
        nombre += u' ';
        nombre += o->objectName();
        return nombre;
    };
    for (const QWidget* w : ventana.findChildren<QWidget*>()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
        const QPoint lugar = w->mapTo(&ventana, QPoint(0, 0));
        QString linea = nombreDe(w);
        linea += u" %1,%2 %3x%4"_s.arg(lugar.x()).arg(lugar.y()).arg(w->width()).arg(w->height());
        linea += w->isVisibleTo(&ventana) ? u" visible"_s : u" oculto"_s;
        linea += w->isEnabled() ? u" activo"_s : u" inactivo"_s;
        linea += u" foco %1"_s.arg(int(w->focusPolicy()));
        if (a) {
            linea += u" rol %1 "_s.arg(int(a->role()));
            linea +=
                u"«%1» «%2»"_s.arg(a->text(QAccessible::Name), a->text(QAccessible::Description));
        }
        lineas.append(linea);
    }
    lineas.append(u"-- hijos"_s);
    for (const QWidget* hijo : ventana.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        lineas.append(nombreDe(hijo));
    lineas.append(u"-- foco"_s);
    for (const QWidget* w = ventana.nextInFocusChain(); w && w != &ventana;
         w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue; // Tab passes it by
        QString linea = nombreDe(w);
        linea += u" en "_s;
        if (w->parent())
            linea += nombreDe(w->parent());
        lineas.append(linea);
    }
    return lineas;
}

// A configuration that passes every check, with a valid date either way round.
DatosECI valido()
{
    // The validation tests start from this and break one value, so the message they get can come
    // only from that value.
    DatosECI d = ejemploListados();
    d.FechaECI = u"05/05/2007"_s;
    return d;
}

} // namespace

class TstVentana : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: nothing else in this process has read a picture yet.
    void sinComplementosDeImagen();
    void arranque();
    void arranqueDeLoQueSeVe();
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
    void focoTrasMensajeReal_data();
    void focoTrasMensajeReal();
    void mensajeNoRepintaElCampo();
    void primerTamano();
    void limitesDeLosCampos();
    void cadaValorSuCampo();
    void cadaCaminoGuardaOAvisa_data();
    void cadaCaminoGuardaOAvisa();
    void listaConCadaClaseDeTexto_data();
    void pegarEnCadaCampo_data();
    void pegarEnCadaCampo();
    void listaConCadaClaseDeTexto();
    void fechaSoloCifrasAscii();
    void sinFinesDeLinea_data();
    void sinFinesDeLinea();
    void escritoNoGuardable_data();
    void escritoNoGuardable();
    void captionsDeFilasEnteros();
    void pegarLista_data();
    void pegarLista();
    void pegadoEnormeNoSeLee();
    void pegarListaPorCadaCamino_data();
    void pegarListaPorCadaCamino();
    void pegarListaSobreNombres_data();
    void pegarListaSobreNombres();
    void claveOculta();
    void focoTrasElegirUnTab_data();
    void focoTrasElegirUnTab();
    void cambiarDeTabConElTeclado_data();
    void cambiarDeTabConElTeclado();
    void todoAlAlcance_data();
    void todoAlAlcance();
    void acentosSinRecortar();
    void legibleConPaletaOscura();
    void contrasteDeTextos_data();
    void contrasteDeTextos();
    void imagenesLegibles_data();
    void imagenesLegibles();
    void textoLargoDesdeElPrincipio();
    void finaliza();
};

// The window's pictures are the program's own PNGs: shown and drawn, it
// loads no image plugin (GIF, ICO, JPEG and their libraries), and every
// picture is there, the window's icon pixel for pixel as QIcon reads it.
void TstVentana::sinComplementosDeImagen()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowExposed(&v.ventana));
    v.ventana.grab();
#ifdef Q_OS_LINUX
    QFile mapas(u"/proc/self/maps"_s);
    QVERIFY(mapas.open(QIODevice::ReadOnly));
    const QByteArray mapeado = mapas.readAll();
    QVERIFY(mapeado.contains("libQt6Gui"));
    for (const char* complemento : {"/imageformats/", "libjpeg"}) {
        const qsizetype en = mapeado.indexOf(complemento);
        QVERIFY2(en < 0, mapeado.mid(std::max<qsizetype>(0, en - 80), 160).constData());
    }
#endif
    for (const char* boton :
         {"cmdGrabar", "cmdRecuperar", "cmdReset", "cmdImprimir", "cmdExportar", "cmdFin"}) {
        const QIcon icono = v.control<QToolButton>(QString::fromLatin1(boton))->icon();
        QVERIFY2(!icono.isNull() && !icono.pixmap(QSize(24, 24)).isNull(), boton);
    }
    // The same pictures as QIcon's own reading of the files gives.
    QIcon leido;
    for (int lado : {16, 24, 32, 48, 64})
        leido.addFile(u":/iconos/ecizep-%1.png"_s.arg(lado), QSize(lado, lado));
    for (int lado : {16, 22, 24, 32, 48, 64, 128}) {
        const QImage esperada = leido.pixmap(QSize(lado, lado)).toImage();
        QVERIFY(!esperada.isNull());
        QCOMPARE(v.ventana.windowIcon().pixmap(QSize(lado, lado)).toImage(), esperada);
    }
}

// As the program starts it, the window builds its hidden pages only once its
// first frame is on the screen, and then it is the window built at once:
// every control with its name, place, accessible name and description, the
// same children in the same order, the same focus order, the same values
// and the same field with the focus.
void TstVentana::arranqueDeLoQueSeVe()
{
    VentanaDePrueba completa;
    QVERIFY(QTest::qWaitForWindowExposed(&completa.ventana));
    QVERIFY(QTest::qWaitForWindowActive(&completa.ventana));
    const QStringList esperada = descripcion(completa.ventana);
    const QString conFoco = QApplication::focusWidget()->objectName();
    completa.ventana.close();

    VentanaDePrueba v(frmECIZep::Arranque::LoQueSeVe);
    for (int i = 1; i < 4; ++i)
        QVERIFY(!v.control<QFrame>(nombre("fraTabsFrames", i)));
    QVERIFY(v.control<QLineEdit>(u"mskIdECI"_s));
    QVERIFY(QTest::qWaitForWindowExposed(&v.ventana));
    QTRY_VERIFY(v.control<QFrame>(nombre("fraTabsFrames", 3)));
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    QCOMPARE(descripcion(v.ventana), esperada);
    QCOMPARE(v.ventana.datos(), DatosECI());
    QCOMPARE(QApplication::focusWidget()->objectName(), conFoco);
    QVERIFY(!conFoco.isEmpty());
}

// Pins down the state before any input, which is also the state a reset has to bring back.
void TstVentana::arranque()
{
    VentanaDePrueba v;
    QCOMPARE(v.ventana.windowTitle(), u"Configuración del ECI - v0608"_s);
    QVERIFY(!(v.ventana.windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum make the width fixed, whatever the user or the window manager
    // tries.
    QCOMPARE(v.ventana.minimumWidth(), v.ventana.maximumWidth());
    QCOMPARE(v.ventana.width(), 428);
    QVERIFY(QTest::qWaitForWindowExposed(&v.ventana));
    // The tab strip and 750 twips, once the window manager's frame is known.
    QTRY_COMPARE(v.ventana.frameGeometry().height(), 489 + 50);
    verificarTab(v, 1);
    QCOMPARE(v.ventana.datos(), DatosECI());

    for (int i = 0; i < 15; ++i) {
        auto* fila = v.control<QCheckBox>(nombre("chkSituaciones", i));
        QCOMPARE(fila->text(), u"preg/situac "_s + QString::number(i + 1));
        QVERIFY(fila->isChecked());
        QCOMPARE(v.control<QLineEdit>(nombre("txtPreg", i))->maxLength(), 2);
        QVERIFY(v.control<QLineEdit>(nombre("txtCons", i))->isEnabled());
    }
    // The 75 flags are 15 rows of 5, and j % 5 picks the letter. Flag 7 belongs to the second row,
    // and 7 % 5 = 2 gives it the tag "B".
    for (int j = 0; j < 75; ++j) {
        auto* area = v.control<QCheckBox>(nombre("chkEIBAC", j));
        QVERIFY(!area->isChecked());
        QVERIFY(area->isEnabled() && !area->isHidden());
        QCOMPARE(area->property("Tag").toString(), QString(u"CABIE"[j % 5]));
    }
    // An entry has no caption of its own beside it, so its accessible name is what a screen reader
    // has to go by.
    for (int i = 0; i < 60; ++i) {
        auto* e = v.control<QLineEdit>(nombre("txtEstudiantes", i));
        QVERIFY(e->text().isEmpty());
        QCOMPARE(Colores::fondoDe(e), Colores::kFondoVacio);
        QVERIFY(!e->accessibleName().isEmpty());
    }
    // There is one number label for each block of ten entries; it stays hidden until an entry of
    // its block has the focus.
    for (int b = 0; b < 6; ++b)
        QVERIFY(v.control<QLabel>(nombre("lblEstudNo", b))->isHidden());
    // These five fields start in colours of their own, not in the empty colour the student entries
    // start with. They take the empty or filled colour only once the focus has come and gone, as
    // focoMascaras checks.
    for (const char* m :
         {"mskIdECI", "mskFechaECI", "mskCorrector", "mskIdCorrector", "mskPwdCorrector"}) {
        auto* campo = v.control<QLineEdit>(QString::fromLatin1(m));
        QCOMPARE(Colores::fondoDe(campo), 0x808080u);
        QCOMPARE(Colores::colorDeTextoDe(campo), 0x80000008u);
        QVERIFY(!campo->accessibleName().isEmpty());
    }
    QCOMPARE(v.control<QLineEdit>(u"mskFechaECI"_s)->displayText(), u"__/__/____"_s);
    QVERIFY(v.control<QRadioButton>(u"optCorrNo_0"_s)->isChecked());
    for (const char* b :
         {"cmdGrabar", "cmdRecuperar", "cmdReset", "cmdImprimir", "cmdExportar", "cmdFin"})
        QVERIFY(v.control<QToolButton>(QString::fromLatin1(b)));
    QVERIFY(v.plataforma->mensajes.isEmpty());
}

void TstVentana::tabs_data()
{
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<bool>("porCodigo");
    // Every pair of tabs is tried by click and by call, 4 x 4 x 2 = 32 rows. Pairs such as 2->2
    // are included: choosing the tab already in front must leave it in front.
    for (int desde = 1; desde <= 4; ++desde) {
        for (int hasta = 1; hasta <= 4; ++hasta) {
            for (bool codigo : {false, true}) {
                const QByteArray fila = QByteArray::number(desde) + "->" +
                                        QByteArray::number(hasta) +
                                        (codigo ? " MostrarTab" : " clic");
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
    // Values are read before and after, because changing tabs must never alter them, not even the
    // fields that get hidden.
    const DatosECI antes = v.ventana.datos();
    if (porCodigo) {
        v.ventana.MostrarTab(hasta);
    } else {
        QTabBar* barra = v.control<TabStrip>(u"tbstrpECITabs"_s)->barra();
        // The bar counts its tabs from 0, hence the minus one; the click goes to the middle of the
        // tab's own rectangle.
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(hasta - 1).center());
    }
    verificarTab(v, hasta);
    QCOMPARE(v.ventana.datos(), antes);
}

void TstVentana::teclasDeAcceso()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    // The order makes each key a real change of tab: from 1 to 3, 4, 2 and back to 1. A key that
    // did nothing would be noticed at once.
    const std::pair<char, int> teclas[] = {{'S', 3}, {'I', 4}, {'O', 2}, {'E', 1}};
    for (auto [tecla, tab] : teclas) {
        QTest::keyClick(&v.ventana, Qt::Key(tecla), Qt::AltModifier);
        verificarTab(v, tab);
    }
}

void TstVentana::ordenDelFoco_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("orden");

    // The walk starts on cmdGrabar and ends when it comes round to it, so that button is not in
    // the expected lists. These three follow it on every page tried here.
    const QStringList botones{u"cmdRecuperar"_s, u"cmdReset"_s, u"cmdFin"_s};
    const QStringList final{u"cmdImprimir"_s, u"cmdExportar"_s};
    QTest::newRow("ECI") << 1
                         << botones +
                                QStringList{u"mskIdECI"_s, u"mskFechaECI"_s,
                                            u"tbstrpECITabs_barra"_s} +
                                final;

    // The tab strip comes after the tenth entry, not at either end of the page, so the entries are
    // added in two runs around it.
    QStringList estudiantes = botones;
    for (int i = 0; i < 10; ++i)
        estudiantes.append(nombre("txtEstudiantes", i));
    estudiantes.append(u"tbstrpECITabs_barra"_s);
    for (int i = 10; i < 60; ++i)
        estudiantes.append(nombre("txtEstudiantes", i));
    QTest::newRow("Estudiantes") << 3 << estudiantes + final;

    // On this page the strip comes before the rows. Then come the 15 row check boxes, the number
    // fields in pairs row by row (txtPreg_0, txtCons_0, txtPreg_1 and so on), the two last
    // commands, and after them the 75 flags.
    QStringList situaciones = botones;
    situaciones.append(u"tbstrpECITabs_barra"_s);
    for (int i = 0; i < 15; ++i)
        situaciones.append(nombre("chkSituaciones", i));
    for (int i = 0; i < 15; ++i)
        situaciones << nombre("txtPreg", i) << nombre("txtCons", i);
    situaciones += final;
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
    v.ventana.MostrarTab(tab);
    // The page is brought forward first, because the fields of hidden frames take no part in the
    // tab order.
    v.control<QToolButton>(u"cmdGrabar"_s)->setFocus();
    QStringList visto;
    // The limit ends the walk if the focus never returns to cmdGrabar. The longest expected list
    // has 3 + 1 + 15 + 30 + 2 + 75 = 126 names, so 200 leaves room to spare. The key goes to
    // whichever widget has the focus at that moment.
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
    // A title different from the one at start shows that the reset clears values only and leaves
    // the title alone.
    v.ventana.setWindowTitle(u"otro"_s);

    // The answer has to be queued before the click, because the question is asked and answered
    // inside it. Cancel comes first, while there are still values that could be lost.
    v.plataforma->respuestas.enqueue(Plataforma::kCancelar);
    v.control<QToolButton>(u"cmdReset"_s)->click();
    QCOMPARE(v.plataforma->mensajes.size(), 1);
    QCOMPARE(v.plataforma->mensajes[0].prompt, TextosVentana::kResetPregunta);
    QCOMPARE(v.plataforma->mensajes[0].estilo, Estilo::kConfirmarReset);
    QCOMPARE(v.plataforma->mensajes[0].titulo, TextosVentana::kTituloMensaje);
    QCOMPARE(v.ventana.datos(), cargado);

    v.plataforma->respuestas.enqueue(Plataforma::kAceptar);
    v.control<QToolButton>(u"cmdReset"_s)->click();
    QCOMPARE(v.ventana.datos(), DatosECI());
    QCOMPARE(v.control<QLineEdit>(u"mskFechaECI"_s)->displayText(), u"__/__/____"_s);
    // Accepting the reset does not go back to the first tab.
    verificarTab(v, 3);
    QCOMPARE(v.ventana.windowTitle(), u"otro"_s);
}

// Loading unticked rows disables their number fields and hides their flags. Clearing has to undo
// that as well as empty the values, or the rows would come back ticked but unusable.
void TstVentana::resetDespuesDeFilasSinMarcar()
{
    VentanaDePrueba v;
    v.ventana.mostrarDatos(ejemploRegistro()); // rows 2 to 15 unticked
    // Called directly, this clears without the question that cmdReset asks first.
    v.ventana.LimpiarDatos();
    for (int i = 0; i < 15; ++i) {
        QVERIFY(v.control<QCheckBox>(nombre("chkSituaciones", i))->isChecked());
        for (const char* n : {"txtPreg", "txtCons"}) {
            auto* campo = v.control<QLineEdit>(nombre(n, i));
            QVERIFY(campo->isEnabled());
            QVERIFY(campo->text().isEmpty());
            QCOMPARE(Colores::fondoDe(campo), Colores::kFondoLleno);
        }
        // Row i owns the flags 5 * i to 5 * i + 4; the third row, i = 2, owns 10 to 14.
        for (int j = 5 * i; j < 5 * i + 5; ++j) {
            auto* area = v.control<QCheckBox>(nombre("chkEIBAC", j));
            QVERIFY(area->isEnabled() && !area->isHidden() && !area->isChecked());
        }
    }
    // Cleared student entries go back to the empty colour, while the number fields of a ticked row
    // keep the filled colour even with nothing in them.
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
    // Blanks count as content: two spaces leave the field in the filled colour, although it looks
    // empty.
    QTest::newRow("id de blancos") << u"mskIdECI"_s << 1 << u"  "_s << Colores::kFondoLleno;
    // A cleared date is still drawn as filled, unlike a cleared id, because the text of the masked
    // field keeps its prompt characters.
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
    v.ventana.MostrarTab(tab);
    auto* c = v.control<QLineEdit>(campo);
    // The text is set before the focus arrives, so the colour found after it leaves is decided by
    // this text on the way out.
    c->setText(texto);
    c->setFocus();
    QCOMPARE(Colores::fondoDe(c), Colores::kFondoConFoco);
    QCOMPARE(Colores::colorDeTextoDe(c), Colores::kTextoConFoco);
    // The colour helpers report the values the window assigned; these palette checks make sure
    // that they reach the colours Qt paints with.
    QCOMPARE(c->palette().color(QPalette::Base), QColor(0, 0, 255));
    v.control<QToolButton>(u"cmdGrabar"_s)->setFocus();
    QCOMPARE(Colores::fondoDe(c), fondo);
    QCOMPARE(Colores::colorDeTextoDe(c), Colores::kTextoSinFoco);
    QCOMPARE(c->palette().color(QPalette::Text), QColor(Qt::black));
}

void TstVentana::focoEstudiantes_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("numero");
    QTest::newRow("1 vacio") << 0 << QString() << u"Nro. 1"_s;
    // Entry index 12 shows as "Nro. 13", since users count from 1. A single blank counts as
    // content here too, so this entry ends up in the filled colour.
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
    // Dividing by ten finds the block's label: index 59 belongs to lblEstudNo_5 and reads "Nro.
    // 60".
    auto* etiqueta = v.control<QLabel>(nombre("lblEstudNo", indice / 10));
    e->setText(texto);

    e->setFocus();
    QCOMPARE(etiqueta->text(), numero);
    QVERIFY(!etiqueta->isHidden());
    QCOMPARE(Colores::fondoDe(e), Colores::kFondoConFoco);
    QCOMPARE(Colores::colorDeTextoDe(e), Colores::kTextoConFoco);
    QVERIFY(e->font().bold());

    v.control<QToolButton>(u"cmdGrabar"_s)->setFocus();
    QVERIFY(etiqueta->isHidden());
    // Losing the focus hides the label but does not clear it; the next entry to gain the focus
    // writes its own number.
    QCOMPARE(etiqueta->text(), numero);
    QCOMPARE(Colores::fondoDe(e), texto.isEmpty() ? Colores::kFondoVacio : Colores::kFondoLleno);
    QCOMPARE(Colores::colorDeTextoDe(e), Colores::kTextoSinFoco);
    QVERIFY(!e->font().bold());
}

void TstVentana::focoEntreEstudiantesDelMismoBloque()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.MostrarTab(3);
    // Both entries belong to block 0 and share one label. The loss of the first must be handled
    // before the gain of the second: hiding the label after the new number was written would leave
    // it out of sight.
    v.control<QLineEdit>(nombre("txtEstudiantes", 3))->setFocus();
    v.control<QLineEdit>(nombre("txtEstudiantes", 4))->setFocus();
    QCOMPARE(v.control<QLabel>(u"lblEstudNo_0"_s)->text(), u"Nro. 5"_s);
    QVERIFY(!v.control<QLabel>(u"lblEstudNo_0"_s)->isHidden());
    // Index 24 lies in block 2, so this time the old block's label has to go and another one
    // appear.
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

// Unticking a row empties its two numbers for good but only hides its flags, so ticking it again
// brings back the flags as they were and leaves the numbers blank.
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
    v.control<QCheckBox>(nombre("chkEIBAC", 5 * fila + 0))->setChecked(true); // C
    v.control<QCheckBox>(nombre("chkEIBAC", 5 * fila + 4))->setChecked(true); // E

    interruptor->click();
    QVERIFY(!interruptor->isChecked());
    for (QLineEdit* c : {preg, cons}) {
        QVERIFY(c->text().isEmpty());
        QVERIFY(!c->isEnabled());
        QCOMPARE(Colores::fondoDe(c), Colores::kFondoVacio);
    }
    // The flags have to be disabled as well as hidden, so that neither a click nor a key can reach
    // them.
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
        // A ticked row's number fields get the filled colour even while empty; the empty colour
        // marks them as switched off.
        QCOMPARE(Colores::fondoDe(c), Colores::kFondoLleno);
    }
    for (int k = 0; k < 5; ++k) {
        auto* area = v.control<QCheckBox>(nombre("chkEIBAC", 5 * fila + k));
        QVERIFY(!area->isHidden() && area->isEnabled());
        // Only the first and last flags were ticked at the start, so they alone may come back
        // ticked.
        QCOMPARE(area->isChecked(), k == 0 || k == 4);
    }
}

void TstVentana::validar_data()
{
    QTest::addColumn<Cambio>("cambio");
    QTest::addColumn<int>("tabPrevio");
    QTest::addColumn<QString>("mensaje"); // empty: passes
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("foco");

    // Gives each case in the order the test reads it: the change made to a good configuration, the
    // tab in front before the check, the message expected, and the tab and field where the user
    // must end up.
    const auto fila = [](const char* n, Cambio c, int previo, const QString& m, int tab,
                         const QString& foco) {
        QTest::newRow(n) << c << previo << m << tab << foco;
    };
    // With nothing wrong, the tab in front beforehand stays in front, and no field name is
    // expected.
    fila(
        "pasa", [](DatosECI&) {}, 2, QString(), 2, QString());
    fila(
        "id", [](DatosECI& d) { d.IdECI.clear(); }, 4, Textos::kIdECIInvalido, 1, u"mskIdECI"_s);
    // The tab is already the right one here, so only the focus has to move.
    fila(
        "id, mismo tab", [](DatosECI& d) { d.IdECI.clear(); }, 1, Textos::kIdECIInvalido, 1,
        u"mskIdECI"_s);
    fila(
        "fecha borrada", [](DatosECI& d) { d.FechaECI = DatosECI::kFechaVacia; }, 3,
        Textos::kFechaInvalida, 1, u"mskFechaECI"_s);
    // No month has a number 31, so this date fails whether the day or the month comes first.
    fila(
        "fecha imposible", [](DatosECI& d) { d.FechaECI = u"31/31/2007"_s; }, 3,
        Textos::kFechaInvalida, 1, u"mskFechaECI"_s);
    fila(
        "corrector", [](DatosECI& d) { d.Corrector.clear(); }, 1, Textos::kCorrectorInvalido, 2,
        u"mskCorrector"_s);
    fila(
        "id corrector", [](DatosECI& d) { d.IdCorrector.clear(); }, 1, Textos::kIdCorrectorInvalido,
        2, u"mskIdCorrector"_s);
    fila(
        "clave", [](DatosECI& d) { d.PwdCorrector.clear(); }, 1, Textos::kClaveInvalida, 2,
        u"mskPwdCorrector"_s);
    fila(
        "sin estudiantes", [](DatosECI& d) { d.Estudiantes = {}; }, 1, Textos::kSinEstudiantes, 3,
        u"txtEstudiantes_0"_s);
    // Ticking the fifth row without a question number stops at that number. The message counts
    // from 1 and the controls from 0, so index 4 gives "5" in the message and txtPreg_4 for the
    // focus.
    fila(
        "fila 5", [](DatosECI& d) { d.Situaciones[4] = true; }, 1, Textos::kFaltaPregunta.arg(5), 4,
        u"txtPreg_4"_s);
    // The question number is filled in so that its check passes and the missing second number is
    // the one reported, with the focus on txtCons_14.
    fila(
        "fila 15",
        [](DatosECI& d) {
            d.Situaciones[14] = true;
            d.Preg[14] = u"12"_s;
        },
        2, Textos::kFaltaSituacion.arg(15), 4, u"txtCons_14"_s);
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
    // Read back from the window, not taken from d, so the comparison below concerns only what the
    // check itself might change.
    const DatosECI antes = v.ventana.datos();

    const bool resultado = v.ventana.ValidarDatos();
    QCOMPARE(v.ventana.datos(), antes);
    if (mensaje.isEmpty()) {
        QVERIFY(resultado);
        QVERIFY(v.plataforma->mensajes.isEmpty());
        verificarTab(v, tabPrevio);
        return;
    }
    QVERIFY(!resultado);
    QCOMPARE(v.plataforma->mensajes.size(), 1);
    const auto& m = v.plataforma->mensajes.first();
    QCOMPARE(m.prompt, mensaje);
    QCOMPARE(m.estilo, Estilo::kAviso);
    QCOMPARE(m.titulo, TextosVentana::kTituloMensaje);
    QCOMPARE(m.frameAlMostrar, tabPrevio - 1); // the switch comes after the box
    verificarTab(v, tab);
    // Asking for the focus widget first gives a clear failure, not a null pointer, when nothing
    // has the focus.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    // Number fields of the rows are left out, because these focus colours are checked for the
    // masked fields and the student entries only.
    if (foco.startsWith(u"msk") || foco.startsWith(u"txtEstudiantes"))
        QCOMPARE(Colores::fondoDe(QApplication::focusWidget()), Colores::kFondoConFoco);
}

void TstVentana::focoTrasMensajeReal_data()
{
    QTest::addColumn<Cambio>("cambio");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("numero"); // the student label shown, if any
    // The lambda is wrapped explicitly, because the value streamed into a row must have exactly
    // the type its column was declared with.
    QTest::newRow("id") << Cambio([](DatosECI& d) { d.IdECI.clear(); }) << u"mskIdECI"_s
                        << QString();
    QTest::newRow("clave") << Cambio([](DatosECI& d) { d.PwdCorrector.clear(); })
                           << u"mskPwdCorrector"_s << QString();
    QTest::newRow("sin estudiantes")
        << Cambio([](DatosECI& d) { d.Estudiantes = {}; }) << u"txtEstudiantes_0"_s << u"Nro. 1"_s;
    // A value the listing cannot hold is refused the same way.
    QTest::newRow("caracter sin byte")
        << Cambio([](DatosECI& d) { d.Estudiantes[12] = u"\u2713"_s; }) << u"txtEstudiantes_12"_s
        << u"Nro. 13"_s;
}

// The message box takes the window's activation; the field the check sends
// the focus to must still show the focus colours once the window is back.
void TstVentana::focoTrasMensajeReal()
{
    QFETCH(Cambio, cambio);
    QFETCH(QString, foco);
    QFETCH(QString, numero);
    if (!devuelveLaActivacion())
        QSKIP("the offscreen platform does not hand the activation back");

    VentanaDePrueba v;
    v.plataforma->cajasReales = true;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    DatosECI d = valido();
    cambio(d);
    v.ventana.mostrarDatos(d);
    // Tab 4 holds none of the fields that fail, so the window has to change pages as well as move
    // the focus. The focus starts on the print button, which must not get it back afterwards.
    v.ventana.MostrarTab(4);
    auto* imprime = v.control<QToolButton>(u"cmdImprimir"_s);
    imprime->setFocus();
    imprime->click();

    QCOMPARE(v.plataforma->mensajes.size(), 1);
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    auto* campo = v.control<QLineEdit>(foco);
    // The activation and the focus come back through window system events some time after the box
    // closes, so these checks are repeated until they hold or time runs out.
    QTRY_COMPARE(QApplication::focusWidget(), campo);
    QTRY_COMPARE(Colores::fondoDe(campo), Colores::kFondoConFoco);
    QCOMPARE(Colores::colorDeTextoDe(campo), Colores::kTextoConFoco);
    if (!numero.isEmpty()) {
        QVERIFY(campo->font().bold());
        // The index is taken from the field's name: "txtEstudiantes_12" gives 12, and 12 / 10 = 1
        // leads to lblEstudNo_1.
        const int bloque = foco.section(u'_', 1).toInt() / 10;
        auto* etiqueta = v.control<QLabel>(nombre("lblEstudNo", bloque));
        QVERIFY(etiqueta->isVisible());
        QCOMPARE(etiqueta->text(), numero);
    }
    // The refused command must stop at the message and leave nothing in visor.
    QVERIFY(v.plataforma->visor.isEmpty());
}

// A field that keeps the focus while a box comes and goes keeps its look.
void TstVentana::mensajeNoRepintaElCampo()
{
    if (!devuelveLaActivacion())
        QSKIP("the offscreen platform does not hand the activation back");
    VentanaDePrueba v;
    v.plataforma->cajasReales = true;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    auto* id = v.control<QLineEdit>(u"mskIdECI"_s);
    id->setFocus();
    QTRY_COMPARE(Colores::fondoDe(id), Colores::kFondoConFoco);
    // Cancelling leaves the values alone, so a change in the field's colours could come only from
    // the box taking the activation and giving it back.
    v.plataforma->respuestas.enqueue(Plataforma::kCancelar);
    v.ventana.cmdReset_Click();
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    QTRY_COMPARE(QApplication::focusWidget(), id);
    QCOMPARE(Colores::fondoDe(id), Colores::kFondoConFoco);
}

// On a desktop the window has its outer height from the first frame it
// draws, and keeps it.
void TstVentana::primerTamano()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("only a window manager draws a frame");
    callarAvisosDelOffscreen();
    // The window is made here, not through VentanaDePrueba, so that the event filter is in place
    // before show() and sees the very first paint.
    frmECIZep ventana;
    struct Registro : QObject
    {
        // Minus one means that nothing has been painted yet. The first paint stores the height;
        // resizes are counted only after it, as those before it are never seen by the user.
        int alturaAlPintar = -1;
        int cambiosDespues = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && alturaAlPintar < 0)
                alturaAlPintar = static_cast<QWidget*>(parent())->height();
            else if (e->type() == QEvent::Resize && alturaAlPintar >= 0)
                ++cambiosDespues;
            // False lets each event go on to the window, which has to paint and resize as usual.
            return false;
        }
    } registro;
    // The filter reads the window through parent(), so this has to come before the first event. As
    // registro is declared after the window it is destroyed first and leaves its parent then; in
    // the opposite order the window would try to delete an object that lives on the stack.
    registro.setParent(&ventana);
    ventana.installEventFilter(&registro);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    // The outer geometry equals the inner one until the window manager reports its frame, so the
    // heights mean nothing before this.
    QTRY_VERIFY(ventana.frameGeometry().height() > ventana.height());
    QTRY_VERIFY(registro.alturaAlPintar > 0);
    // The sizes are in twips, 15 to a pixel: 7335 / 15 = 489 and 750 / 15 = 50, so the outer
    // height is 539 pixels, title bar included.
    const int exterior = 7335 / 15 + 750 / 15;
    QCOMPARE(ventana.frameGeometry().height(), exterior);
    QCOMPARE(registro.alturaAlPintar, ventana.height());
    // Minimising and restoring may bring new frame reports; the height must come back the same,
    // with no resize counted since the first paint.
    ventana.showMinimized();
    QTRY_VERIFY(ventana.isMinimized());
    ventana.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QCOMPARE(ventana.frameGeometry().height(), exterior);
    QCOMPARE(registro.cambiosDespues, 0);
}

// Every text value of the table has a field of its own, one per entry or
// row, on the page of its tab: the one a failed check puts the cursor in,
// holding the value's most characters, showing what the value holds and
// giving it back. A value added to the table without its field fails here.
void TstVentana::cadaValorSuCampo()
{
    VentanaDePrueba v;
    DatosECI d;
    QHash<QLineEdit*, QString> vistos;
    int n = 0; // entries walked, each value's own mark
    recorrerTextos([&](const Valor& valor, int i) {
        const int k = n++;
        valor.texto(d, i) = valor.clase == Valor::Clase::Fecha ? u"05/06/2007"_s
                            : valor.largoEnCampo <= 2          ? QString::number(k)
                                                               : u"v%1"_s.arg(k);
        return false;
    });
    v.ventana.mostrarDatos(d);
    QCOMPARE(v.ventana.datos(), d);
    recorrerTextos([&](const Valor& valor, int i) {
        const QString nombre = valor.nombreDe(i);
        QLineEdit* campo = v.ventana.campoDe(Falla{QString(), valor.campo, i});
        [&] {
            QVERIFY2(campo, qPrintable(nombre));
            QVERIFY2(!vistos.contains(campo), qPrintable(nombre + u" / "_s + vistos.value(campo)));
            vistos.insert(campo, nombre);
            // A mask holds no more than its positions.
            if (campo->inputMask().isEmpty())
                QCOMPARE(campo->maxLength(), valor.largoEnCampo);
            else
                QVERIFY(campo->maxLength() <= valor.largoEnCampo);
            QCOMPARE(campo->inputMask().isEmpty() ? campo->text() : campo->displayText(),
                     valor.textoDe(d, i));
            v.ventana.MostrarTab(tabDeCampo(valor.campo));
            QVERIFY2(campo->isVisibleTo(&v.ventana), qPrintable(nombre));
            // A single value's label is the table's, beside its field.
            if (valor.etiqueta) {
                const auto etiquetas = campo->parentWidget()->findChildren<QLabel*>();
                const auto suya = std::find_if(etiquetas.cbegin(), etiquetas.cend(),
                                               [campo](QLabel* l) { return l->buddy() == campo; });
                QVERIFY2(suya != etiquetas.cend(), qPrintable(nombre));
                QCOMPARE((*suya)->text(), *valor.etiqueta);
                QCOMPARE(campo->accessibleName(), *valor.etiqueta);
            }
        }();
        return QTest::currentTestFailed();
    });
    QCOMPARE(vistos.size(), n);
}

void TstVentana::cadaCaminoGuardaOAvisa_data()
{
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QStringList>("textos");
    for (int f = 0; f < int(kValores.size()); ++f) {
        const Valor& v = kValores[f];
        if (!esTexto(v))
            continue;
        // The first and the last entry or row.
        for (const int i : v.cuantos > 1 ? QList<int>{0, v.cuantos - 1} : QList<int>{0}) {
            for (const ClaseDeTexto& clase : clasesDeTexto(v)) {
                QTest::addRow("%s", qPrintable(v.nombreDe(i) + u", "_s + clase.nombre))
                    << f << i << clase.textos;
            }
        }
    }
}

// Each value of the table, given each kind of text, down the roads it takes
// between the window and the disk: each road gives it back as it was given
// or tells, naming it; never a value cut or changed without a word.
// - window -> .zep -> window: the checks "graba" runs stop it with the
//   value's field named, or the record holds it, the reader gives it back
//   and the window shows it so;
// - window -> copy of unsaved values -> window: the copy holds it as it
//   is, and what the copy offered is fitted to the fields
//   (ajustarALosCampos, which the offer tells) changes it only with a
//   sentence naming it, and the window shows what was offered.
void TstVentana::cadaCaminoGuardaOAvisa()
{
    QFETCH(int, fila);
    QFETCH(int, indice);
    QFETCH(QStringList, textos);
    const Valor& v = kValores[fila];
    DatosECI base = ejemploRegistro();
    base.Situaciones[DatosECI::kFilas - 1] = true; // the last row's numbers are stored
    base.Preg[DatosECI::kFilas - 1] = u"5"_s;
    base.Cons[DatosECI::kFilas - 1] = u"6"_s;
    QVERIFY(!revisar(base, Destino::Registro));
    VentanaDePrueba ventana;
    frmECIZep& w = ventana.ventana;
    // What the fields hold of a text: its composed form (NFC), the same
    // text by Unicode's rules, which the fields put every text in.
    const auto compuestos = [](DatosECI d) {
        recorrerTextos([&d](const Valor& valor, int i) {
            QString& t = valor.texto(d, i);
            t = t.normalized(QString::NormalizationForm_C);
            return false;
        });
        return d;
    };
    const QString nombre = v.nombreDe(indice);
    for (const QString& texto : textos) {
        const QString caso = nombre + u" <- "_s + CodePage::controlesABlancos(texto.left(8)) +
                             u" U+"_s + QString::number(texto.back().unicode(), 16);
        DatosECI d = base;
        v.texto(d, indice) = texto;

        // window -> .zep -> window
        if (const auto falla = revisar(d, Destino::Registro)) {
            QCOMPARE(falla->campo, v.campo);
            QCOMPARE(falla->indice, v.cuantos > 1 ? indice : 0);
            QVERIFY2(!falla->mensaje.isEmpty(), qPrintable(caso));
        } else if (v.enZep) {
            const RegistroArmado armado = ArmarRegistro(d);
            const auto* bytes = std::get_if<QByteArray>(&armado);
            if (const auto* rechazo = std::get_if<Falla>(&armado))
                QFAIL(qPrintable(caso + u": "_s + rechazo->mensaje));
            const RegistroLeido leido = LeerRegistro(*bytes);
            const auto* vuelto = std::get_if<DatosECI>(&leido);
            QVERIFY2(vuelto, qPrintable(caso));
            QVERIFY2(*vuelto == d, qPrintable(caso));
            w.mostrarDatos(*vuelto);
            QVERIFY2(w.datos() == compuestos(d),
                     qPrintable(caso + u": "_s + v.textoDe(w.datos(), indice)));
        }

        // window -> copy of unsaved values -> window
        const ValoresSinGrabar escritos{d, tabDeCampo(v.campo), QDateTime::currentDateTimeUtc(),
                                        QString()};
        const auto leidos = desdeJson(aJson(escritos));
        QVERIFY2(leidos, qPrintable(caso));
        QVERIFY2(leidos->datos == d, qPrintable(caso));
        ValoresSinGrabar ofrecidos = *leidos;
        const QStringList cambios = ajustarALosCampos(ofrecidos.datos);
        const QString puesto = v.textoDe(ofrecidos.datos, indice);
        if (puesto != texto) {
            QVERIFY2(std::any_of(cambios.cbegin(), cambios.cend(),
                                 [&](const QString& c) { return c.contains(nombre); }),
                     qPrintable(caso));
        }
        DatosECI otros = ofrecidos.datos; // nothing else changed
        v.texto(otros, indice) = texto;
        QVERIFY2(otros == d, qPrintable(caso));
        w.restaurar(ofrecidos);
        QVERIFY2(w.datos() == compuestos(ofrecidos.datos),
                 qPrintable(caso + u": "_s + v.textoDe(w.datos(), indice)));
    }
}

void TstVentana::listaConCadaClaseDeTexto_data()
{
    QTest::addColumn<QString>("camino");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<int>("enLista");
    for (const QString& camino : {u"Ctrl+V"_s, u"soltar"_s}) {
        for (const ClaseDeTexto& clase : clasesDeTexto(valorDe(Campo::Estudiante))) {
            QTest::addRow("%s, %s", qPrintable(camino), qPrintable(clase.nombre))
                << camino << clase.textos << int(clase.enLista);
        }
    }
}

// A roster pasted or dropped into the students with a name of each kind of
// text between two others: every name lands in its entry as it was written
// (in composed form; a tab a blank, another control gone, as no field holds
// one), a line break breaks the line there, or the user is told; never a
// name cut or lost without a word.
void TstVentana::listaConCadaClaseDeTexto()
{
    QFETCH(QString, camino);
    QFETCH(QStringList, textos);
    QFETCH(int, enLista);
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.MostrarTab(3);
    auto* entrada = v.control<QLineEdit>(u"txtEstudiantes_0"_s);
    for (const QString& texto : textos) {
        const QString caso = CodePage::controlesABlancos(texto.left(8)) + u" U+"_s +
                             QString::number(texto.back().unicode(), 16);
        v.ventana.LimpiarDatos();
        v.plataforma->mensajes.clear();
        entrada->setFocus();
        QTRY_VERIFY(entrada->hasFocus());
        // A character is followed by a letter, so that a blank or a control
        // does not end the name.
        const QString nombre = texto.size() > 2 ? texto : texto + u"z"_s;
        const QString lista = u"Ana\r\n"_s + nombre + u"\r\nLuz\r\n"_s;
        if (camino == u"soltar") {
            QMimeData datos;
            datos.setText(lista);
            QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, &datos, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(entrada, &entra);
            QDropEvent suelta(QPointF(5, 5), Qt::CopyAction, &datos, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(entrada, &suelta);
        } else {
            QGuiApplication::clipboard()->setText(lista);
            QTest::keySequence(entrada, QKeySequence(camino));
        }
        if (!v.plataforma->prompts().isEmpty())
            continue; // told
        const DatosECI d = v.ventana.datos();
        const QStringList puestos{d.Estudiantes[0], d.Estudiantes[1], d.Estudiantes[2],
                                  d.Estudiantes[3], d.Estudiantes[4]};
        // Every line in its entry, in composed form.
        QStringList esperados{u"Ana"_s, nombre.normalized(QString::NormalizationForm_C), u"Luz"_s,
                              QString(), QString()};
        switch (ClaseDeTexto::EnLista(enLista)) {
        case ClaseDeTexto::EnLista::Queda:
            break;
        case ClaseDeTexto::EnLista::Blanco:
            esperados[1] = u"x z"_s;
            break;
        case ClaseDeTexto::EnLista::Borrado:
            esperados[1] = u"xz"_s;
            break;
        case ClaseDeTexto::EnLista::FinDeLinea:
            esperados = QStringList{u"Ana"_s, u"x"_s, u"z"_s, u"Luz"_s, QString()};
            break;
        }
        QVERIFY2(puestos == esperados,
                 qPrintable(caso + u": "_s + CodePage::controlesABlancos(puestos.join(u'|'))));
    }
}

void TstVentana::pegarEnCadaCampo_data()
{
    QTest::addColumn<QString>("camino");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QStringList>("textos");
    for (const QString& camino : {u"Ctrl+V"_s, u"soltar"_s}) {
        for (int f = 0; f < int(kValores.size()); ++f) {
            const Valor& v = kValores[f];
            // The date's mask takes only figures; a student entry takes a
            // roster (listaConCadaClaseDeTexto).
            if (!esTexto(v) || v.clase == Valor::Clase::Fecha || v.campo == Campo::Estudiante)
                continue;
            for (const ClaseDeTexto& clase : clasesDeTexto(v)) {
                QTest::addRow("%s, %s, %s", qPrintable(camino), qPrintable(v.nombreDe(0)),
                              qPrintable(clase.nombre))
                    << camino << f << clase.textos;
            }
        }
    }
}

// Text pasted or dropped into each one-line field of the table, with each
// kind of text: the field holds all of what a pasted line gives
// (lineaPegada), or nothing goes in and the user is told why; no text cut
// at the field's end and no character the file cannot hold let in without
// a word.
void TstVentana::pegarEnCadaCampo()
{
    QFETCH(QString, camino);
    QFETCH(int, fila);
    QFETCH(QStringList, textos);
    const Valor& v = kValores[fila];
    VentanaDePrueba ventana;
    QVERIFY(QTest::qWaitForWindowActive(&ventana.ventana));
    QLineEdit* campo = ventana.ventana.campoDe(Falla{QString(), v.campo, 0});
    QVERIFY(campo);
    ventana.ventana.MostrarTab(tabDeCampo(v.campo));
    for (const QString& texto : textos) {
        const QString caso = CodePage::controlesABlancos(texto.left(8)) + u" U+"_s +
                             QString::number(texto.back().unicode(), 16);
        ventana.plataforma->mensajes.clear();
        campo->clear();
        campo->setFocus();
        QTRY_VERIFY(campo->hasFocus());
        if (camino == u"soltar") {
            QMimeData datos;
            datos.setText(texto);
            QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, &datos, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(campo, &entra);
            QDropEvent suelta(QPointF(5, 5), Qt::CopyAction, &datos, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(campo, &suelta);
        } else {
            QGuiApplication::clipboard()->setText(texto);
            QTest::keySequence(campo, QKeySequence(camino));
        }
        const bool avisado = !ventana.plataforma->prompts().isEmpty();
        if (avisado) {
            QVERIFY2(campo->text().isEmpty(), qPrintable(caso)); // nothing pasted
            // Too long for the field, and every character one the file
            // holds: the message names the field.
            if (lineaPegada(texto).size() > campo->maxLength() &&
                CodePage::primerCaracterInvalido(texto).isEmpty())
                QCOMPARE(ventana.plataforma->prompts().constFirst(),
                         Textos::kPegadoNoCabe.arg(campo->accessibleName())
                             .arg(lineaPegada(texto).size())
                             .arg(campo->maxLength()));
            continue;
        }
        // What a one-line field makes of a text (sinFinesDeLinea), whole.
        const QString esperado = lineaPegada(texto);
        QVERIFY2(campo->text() == esperado,
                 qPrintable(caso + u": "_s + CodePage::controlesABlancos(campo->text())));
        QVERIFY2(CodePage::primerCaracterInvalido(esperado).isEmpty(), qPrintable(caso));
    }
}

void TstVentana::limitesDeLosCampos()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    auto* fecha = v.control<QLineEdit>(u"mskFechaECI"_s);
    fecha->setFocus();
    // The cursor goes to the first position of the mask, so that the digits fill it from the start
    // wherever the focus left the cursor.
    fecha->home(false);
    // The letters are refused without moving the cursor, and the mask's slashes are stepped over:
    // the digits 1, 2, 0, 5 and 2007 that remain give 12/05/2007.
    QTest::keyClicks(fecha, u"1a2b0c5x2007"_s);
    QCOMPARE(fecha->displayText(), u"12/05/2007"_s);
    QCOMPARE(v.ventana.datos().FechaECI, u"12/05/2007"_s);

    auto* id = v.control<QLineEdit>(u"mskIdECI"_s);
    id->setFocus();
    // Typing goes past the limit on purpose: of 70 characters the field keeps 64 and ignores the
    // rest.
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
    // The value goes in and comes out unchanged, underscores included, so an unfinished date is
    // not lost or tidied up on the way through the window.
    d.FechaECI = u"1_/0_/2006"_s;
    v.ventana.mostrarDatos(d);
    QCOMPARE(fecha->displayText(), u"1_/0_/2006"_s);
    QCOMPARE(v.ventana.datos().FechaECI, u"1_/0_/2006"_s);
}

// The "#" positions take the digits 0 to 9 only, not those of other scripts.
void TstVentana::fechaSoloCifrasAscii()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    auto* fecha = v.control<QLineEdit>(u"mskFechaECI"_s);
    fecha->setFocus();
    fecha->home(false);
    // None of the three may take a position, so the mask stays as empty as it was.
    teclear(fecha, u"\uFF11\u0662\u0967"_s); // fullwidth, Arabic-Indic, Devanagari
    QCOMPARE(fecha->displayText(), u"__/__/____"_s);
    // The text is 1, a fullwidth 2 and a plain 2. The refused middle character must not use up a
    // position, so the plain 2 lands right after the 1.
    teclear(fecha, u"1\uFF122"_s);
    QCOMPARE(fecha->displayText(), u"12/__/____"_s);
}

void TstVentana::sinFinesDeLinea_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<int>("cursor"); // -1: the whole text selected
    QTest::addColumn<QString>("llega");
    QTest::addColumn<QString>("como"); // "pegar", "soltar" or "texto"
    QTest::addColumn<QString>("queda");
    // What the user is told was left out: the lines after the first and
    // the control characters (-1: a roster's road, told there).
    QTest::addColumn<int>("lineasFuera");
    QTest::addColumn<int>("controlesFuera");

    // clang-format off
    QTest::newRow("columna de planilla") << u"txtEstudiantes_0"_s << QString() << 0 << u"Lopez\r\nPerez\r\n"_s << u"pegar"_s << u"Lopez"_s << -1 << -1;
    QTest::newRow("una linea con su fin") << u"txtEstudiantes_3"_s << QString() << 0 << u"Lopez\n"_s << u"pegar"_s << u"Lopez"_s << 0 << 0;
    QTest::newRow("en medio")             << u"mskCorrector"_s << u"Ana Ruiz"_s << 4 << u"M.\rX"_s << u"pegar"_s << u"Ana M.Ruiz"_s << 1 << 0;
    QTest::newRow("tabulador")            << u"mskIdECI"_s << QString() << 0 << u"E1\tmayo"_s << u"pegar"_s << u"E1 mayo"_s << 0 << 0;
    QTest::newRow("otros de control")     << u"mskIdCorrector"_s << QString() << 0 << u"7\u00078\u007F"_s << u"pegar"_s << u"78"_s << 0 << 2;
    QTest::newRow("numero de fila")       << u"txtPreg_0"_s << QString() << 0 << u"3\r\n"_s << u"pegar"_s << u"3"_s << 0 << 0;
    QTest::newRow("soltar")               << u"txtEstudiantes_9"_s << QString() << 0 << u"Ruiz\r\nSosa"_s << u"soltar"_s << u"Ruiz"_s << -1 << -1;
    // A selection is replaced by what arrives, whatever the two share.
    QTest::newRow("sobre la seleccion")   << u"mskCorrector"_s << u"Perez"_s << -1 << u"Gomez\nLopez"_s << u"pegar"_s << u"Gomez"_s << 1 << 0;
    QTest::newRow("comparten el final")   << u"mskIdECI"_s << u"T-07omega"_s << -1 << u"primera\nsegunda"_s << u"pegar"_s << u"primera"_s << 1 << 0;
    QTest::newRow("lo mismo otra vez")    << u"mskIdECI"_s << u"primera"_s << -1 << u"primera\nsegunda"_s << u"pegar"_s << u"primera"_s << 1 << 0;
    QTest::newRow("soltar en medio")      << u"mskCorrector"_s << u"Ana Ruiz"_s << 4 << u"M.\nX"_s << u"soltar"_s << u"Ana M.Ruiz"_s << 1 << 0;
    QTest::newRow("desde el codigo")      << u"mskPwdCorrector"_s << QString() << 0 << u"a\nb"_s << u"texto"_s << u"a"_s << 0 << 0;
    // The other line breaks some programs write are a blank in one field.
    QTest::newRow("separador de lineas")  << u"mskCorrector"_s << QString() << 0 << u"Ana\u2028Luz\u2029Paz"_s << u"pegar"_s << u"Ana Luz Paz"_s << 0 << 0;
    QTest::newRow("NEL VT y FF")          << u"mskIdECI"_s << QString() << 0 << u"a\u0085b\vc\fd"_s << u"pegar"_s << u"a b c d"_s << 0 << 0;
    QTest::newRow("separador desde el codigo") << u"txtEstudiantes_2"_s << QString() << 0 << u"Ana\u2028Luz"_s << u"texto"_s << u"Ana Luz"_s << 0 << 0;
    // The five characters of the code page's undefined bytes stay, as a file gave them.
    QTest::newRow("bytes indefinidos")    << u"mskCorrector"_s << QString() << 0 << u"A\u0081\u008D\u008F\u0090\u009DB"_s << u"texto"_s << u"A\u0081\u008D\u008F\u0090\u009DB"_s << 0 << 0;
    QTest::newRow("bytes indefinidos pegados") << u"txtEstudiantes_4"_s << QString() << 0 << u"Ana\u0081\u009D"_s << u"pegar"_s << u"Ana\u0081\u009D"_s << 0 << 0;
    QTest::newRow("bytes indefinidos y un control") << u"mskIdECI"_s << QString() << 0 << u"\u0081x\u0007\u009D"_s << u"texto"_s << u"\u0081x\u009D"_s << 0 << 0;
    // A letter and its accent apart are one character, as typed.
    QTest::newRow("acento combinante pegado") << u"mskCorrector"_s << QString() << 0 << u"Jose\u0301"_s << u"pegar"_s << u"Jos\u00E9"_s << 0 << 0;
    QTest::newRow("acento combinante soltado") << u"txtEstudiantes_8"_s << QString() << 0 << u"Zoe\u0308"_s << u"soltar"_s << u"Zo\u00EB"_s << 0 << 0;
    QTest::newRow("acento combinante desde el codigo") << u"mskIdCorrector"_s << QString() << 0 << u"n\u0303"_s << u"texto"_s << u"\u00F1"_s << 0 << 0;
    // clang-format on
}

// No field ever holds a line end or another control character.
void TstVentana::sinFinesDeLinea()
{
    QFETCH(QString, campo);
    QFETCH(QString, antes);
    QFETCH(int, cursor);
    QFETCH(QString, llega);
    QFETCH(QString, como);
    QFETCH(QString, queda);
    QFETCH(int, lineasFuera);
    QFETCH(int, controlesFuera);

    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    auto* c = v.control<QLineEdit>(campo);
    v.ventana.MostrarTab(c->parentWidget()->objectName().back().digitValue() + 1);
    auto* anuncio = v.control<QLabel>(u"lblAnuncio"_s);
    const QString anunciado = anuncio->accessibleName();
    c->setText(antes);
    c->setFocus();
    if (cursor < 0)
        c->selectAll();
    else
        c->setCursorPosition(cursor);
    if (como == u"pegar") {
        QGuiApplication::clipboard()->setText(llega);
        QTest::keySequence(c, QKeySequence::Paste);
    } else if (como == u"soltar") {
        QMimeData datos;
        datos.setText(llega);
        // Dropped where the cursor stands.
        QPoint donde(0, c->height() / 2);
        while (donde.x() < c->width() && c->cursorPositionAt(donde) < c->cursorPosition())
            donde.rx()++;
        QDragEnterEvent entra(donde, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &entra);
        QDropEvent suelta(donde, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &suelta);
    } else {
        c->setText(llega);
    }
    QCOMPARE(c->text(), queda);
    if (lineasFuera < 0)
        return;
    QStringList avisos;
    if (lineasFuera > 0)
        avisos.append(Textos::kPegadoSoloPrimeraLinea.arg(c->accessibleName()).arg(lineasFuera));
    if (controlesFuera > 0)
        avisos.append(Textos::kPegadoSinControles.arg(c->accessibleName()).arg(controlesFuera));
    QCOMPARE(anuncio->accessibleName(), avisos.isEmpty() ? anunciado : avisos.join(u' '));
}

void TstVentana::escritoNoGuardable_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("tecla"); // the text one key press brings
    QTest::addColumn<QString>("aviso"); // empty: none

    // clang-format off
    QTest::newRow("cirilico")       << u"mskCorrector"_s    << u"\u0416"_s     << Textos::kEscritoNoGuardable.arg(u"\u0416"_s);
    QTest::newRow("emoji")          << u"txtEstudiantes_5"_s << u"\U0001F600"_s << Textos::kEscritoNoGuardable.arg(u"\U0001F600"_s);
    QTest::newRow("marca invisible") << u"mskIdECI"_s        << u"\u200F"_s     << Textos::kEscritoInvisibleNoGuardable.arg(u"U+200F"_s, Textos::kInvisibleDerechaAIzquierda);
    QTest::newRow("espacio de cero") << u"txtCons_2"_s       << u"\u200B"_s     << Textos::kEscritoInvisibleNoGuardable.arg(u"U+200B"_s, Textos::kInvisibleEspacioCero);
    QTest::newRow("clave")          << u"mskPwdCorrector"_s << u"\u0416"_s     << Textos::kEscritoClaveNoGuardable;
    QTest::newRow("del codigo")     << u"mskIdCorrector"_s  << u"\u00F1"_s     << QString();
    QTest::newRow("euro")           << u"txtEstudiantes_0"_s << u"\u20AC"_s     << QString();
    // Composed with the letter before it (NFC), the accent is one the file holds.
    QTest::newRow("acento tras su letra") << u"mskCorrector"_s << u"\u0301"_s  << QString();
    // clang-format on
}

// A character typed that the file cannot hold is told at once, beside the
// field and to a screen reader, not only at "graba"; the password's never
// quoted.
void TstVentana::escritoNoGuardable()
{
    QFETCH(QString, campo);
    QFETCH(QString, tecla);
    QFETCH(QString, aviso);

    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    auto* c = v.control<QLineEdit>(campo);
    v.ventana.MostrarTab(c->parentWidget()->objectName().back().digitValue() + 1);
    c->setFocus();
    QTRY_VERIFY(c->hasFocus());
    auto* anuncio = v.control<QLabel>(u"lblAnuncio"_s);
    const QString antes = anuncio->accessibleName();
    QTest::keyClicks(c, u"e"_s);
    QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, tecla);
    QApplication::sendEvent(c, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, 0, Qt::NoModifier, tecla);
    QApplication::sendEvent(c, &soltada);
    if (tecla == u"\u0301")
        QCOMPARE(c->text(), u"\u00E9"_s);
    else
        QCOMPARE(c->text(), u"e"_s + tecla);
    if (aviso.isEmpty()) {
        QCOMPARE(anuncio->accessibleName(), antes);
    } else {
        QCOMPARE(anuncio->accessibleName(), aviso);
        QCOMPARE(QToolTip::text(), aviso);
    }
    QVERIFY(v.plataforma->prompts().isEmpty());
}

// Every row's caption fits beside its check box, "preg/situac 15" included.
void TstVentana::captionsDeFilasEnteros()
{
    VentanaDePrueba v;
    for (int i = 0; i < 15; ++i) {
        auto* caja = v.control<QCheckBox>(nombre("chkSituaciones", i));
        QCOMPARE(caja->text(), u"preg/situac "_s + QString::number(i + 1));
        // The positions are twips over 15: the first row is at 1080 / 15 = 72 and the last at
        // (1080 + 360 * 14) / 15 = 408, 24 pixels from one row to the next.
        QCOMPARE(caja->geometry(), QRect(8, (1080 + 360 * i) / 15, 89, 25));
        // The style decides how much of the 89 pixels the box and its gap take, so that part is
        // measured and added to the width of the text.
        const int indicador = caja->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                              caja->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        QVERIFY2(caja->fontMetrics().horizontalAdvance(caja->text()) + indicador <= caja->width(),
                 qPrintable(caja->text()));
    }
}

void TstVentana::pegarLista_data()
{
    QTest::addColumn<QString>("portapapeles");
    QTest::addColumn<int>("desde");          // the entry with the focus
    QTest::addColumn<QStringList>("quedan"); // entries from `desde` on; the rest stay empty
    QTest::addColumn<QString>("mensaje");    // empty: none

    QString sesentaYUna;
    for (int i = 1; i <= 61; ++i)
        sesentaYUna += u"Estudiante %1\r\n"_s.arg(i);
    // clang-format off
    QTest::newRow("columna con CR LF")   << u"Lopez\r\nPerez\r\nRuiz\r\n"_s  << 0  << QStringList{u"Lopez"_s, u"Perez"_s, u"Ruiz"_s} << QString();
    QTest::newRow("LF")                  << u"Ana\nBeto"_s                     << 5  << QStringList{u"Ana"_s, u"Beto"_s}               << QString();
    QTest::newRow("CR y lineas vacias")  << u"Ana\r\rBeto\r\r\n\r\n"_s          << 12 << QStringList{u"Ana"_s, u"Beto"_s}
        << Textos::kPegadoEnBlanco.arg(13).arg(3);
    QTest::newRow("celdas: tab y ;")     << u"\tLopez\t8\r\n  Perez ;7\r\n"_s   << 0  << QStringList{u"Lopez 8"_s, u"Perez 7"_s}        << QString();
    QTest::newRow("celda de dos lineas") << u"\"Ruiz\nDe la Cruz\"\tEva\r\nSosa\tAna\r\n"_s << 0 << QStringList{u"Ruiz De la Cruz Eva"_s, u"Sosa Ana"_s} << QString();
    QTest::newRow("apellido y nombre")   << u"Zapata\tJuan\r\nÁlvarez\tMaría\r\n"_s << 0 << QStringList{u"Zapata Juan"_s, u"Álvarez María"_s} << QString();
    QTest::newRow("61 desde la 1")       << sesentaYUna                        << 0  << QStringList{}
        << Textos::kListaNoCabe.arg(Textos::kElTextoPegado, u"61"_s, u"1"_s, u"60"_s);
    QTest::newRow("5 desde la 58")       << u"a\nb\nc\nd\ne"_s                  << 57 << QStringList{}
        << Textos::kListaNoCabe.arg(Textos::kElTextoPegado, u"5"_s, u"58"_s, u"3"_s);
    QTest::newRow("3 desde la 58")       << u"a\nb\nc"_s                        << 57 << QStringList{u"a"_s, u"b"_s, u"c"_s}            << QString();
    QTest::newRow("lineas como tipeadas") << u"ok\n"_s + QString(65, u'y') + u"\nfin"_s << 0 << QStringList{u"ok"_s, QString(65, u'y'), u"fin"_s} << QString();
    QTest::newRow("linea de 255")        << u"Ana\n"_s + QString(255, u'x')     << 0  << QStringList{u"Ana"_s, QString(255, u'x')} << QString();
    QTest::newRow("linea de 256")        << u"Ana\n"_s + QString(256, u'x')     << 0  << QStringList{}
        << Textos::kLineaLarga.arg(Textos::kElTextoPegado, u"2"_s, u"2"_s, u"256"_s, u"255"_s);
    QTest::newRow("una linea de 256")    << QString(256, u'x')                  << 0  << QStringList{}
        << Textos::kPegadoLargo.arg(256).arg(255);
    QTest::newRow("una linea enorme")    << QString(40000, u'x')                << 7  << QStringList{}
        << Textos::kPegadoLargo.arg(40000).arg(255);
    // A paste stops where a dropped file does.
    QTest::newRow("un MiB")              << u"Ana\n"_s + QString(kMaxLista - 4, u'x') << 0 << QStringList{}
        << Textos::kLineaLarga.arg(Textos::kElTextoPegado, u"2"_s, u"2"_s, QString::number(kMaxLista - 4), u"255"_s);
    QTest::newRow("un MiB y uno")        << u"Ana\n"_s + QString(kMaxLista - 3, u'x') << 0 << QStringList{}
        << Textos::kPegadoDemasiadoGrande.arg(kMaxLista + 1).arg(kMaxLista);
    QTest::newRow("una sola linea")      << u"Lopez\r\n"_s                     << 3  << QStringList{u"Lopez"_s}                        << QString();
    // A character the file cannot hold is told as it comes, not at "graba".
    QTest::newRow("sin byte en el archivo") << u"Ana \u2713\nBeto"_s          << 0  << QStringList{}
        << Textos::kListaNoGuardable.arg(Textos::kElTextoPegado, u"2"_s, u"1"_s, u"\u2713"_s);
    QTest::newRow("cirilico en la linea 2") << u"Ana\nИван"_s                 << 0  << QStringList{}
        << Textos::kListaNoGuardable.arg(Textos::kElTextoPegado, u"2"_s, u"2"_s, u"И"_s);
    QTest::newRow("marca invisible")     << u"Ana\u200F\nBeto"_s               << 0  << QStringList{}
        << Textos::kListaInvisibleNoGuardable.arg(Textos::kElTextoPegado, u"2"_s, u"1"_s, u"U+200F"_s, Textos::kInvisibleDerechaAIzquierda);
    QTest::newRow("una linea sin byte")  << u"Ana \u0416"_s                    << 0  << QStringList{}
        << Textos::kPegadoNoGuardable.arg(Textos::kElTextoPegado, u"\u0416"_s);
    QTest::newRow("un emoji")            << u"Ana \U0001F600"_s                << 0  << QStringList{}
        << Textos::kPegadoNoGuardable.arg(Textos::kElTextoPegado, u"\U0001F600"_s);
    QTest::newRow("acento que no compone") << u"x\u0301"_s                     << 0  << QStringList{}
        << Textos::kPegadoInvisibleNoGuardable.arg(Textos::kElTextoPegado, u"U+0301"_s, Textos::kInvisibleCombinante);
    QTest::newRow("acentos combinantes") << u"Jose\u0301\nZoe\u0308"_s          << 0  << QStringList{u"Jos\u00E9"_s, u"Zo\u00EB"_s}     << QString();
    // The other line breaks some programs write end a line as CR LF does.
    QTest::newRow("U+2028")              << u"Ana\u2028Luz"_s                  << 0  << QStringList{u"Ana"_s, u"Luz"_s}               << QString();
    QTest::newRow("U+2029 NEL VT FF")    << u"A\u2029B\u0085C\vD\fE"_s           << 3  << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s} << QString();
    QStringList veinte;
    for (int i = 0; i < 20; ++i)
        veinte.append(u"N%1"_s.arg(i));
    QTest::newRow("20 con U+2028")       << veinte.join(QChar::LineSeparator)   << 0  << veinte                                       << QString();
    QTest::newRow("bytes indefinidos")   << u"Ana\u0081\nLuz\u009D"_s           << 0  << QStringList{u"Ana\u0081"_s, u"Luz\u009D"_s}     << QString();
    // clang-format on
}

// A column copied from a spreadsheet fills the entries from the focused one
// on in one step, all or nothing.
void TstVentana::pegarLista()
{
    QFETCH(QString, portapapeles);
    QFETCH(int, desde);
    QFETCH(QStringList, quedan);
    QFETCH(QString, mensaje);

    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.MostrarTab(3);
    auto* entrada = v.control<QLineEdit>(nombre("txtEstudiantes", desde));
    entrada->setFocus();
    QTRY_VERIFY(entrada->hasFocus());
    QGuiApplication::clipboard()->setText(portapapeles);
    QTest::keySequence(entrada, QKeySequence::Paste);

    for (int i = 0; i < 60; ++i) {
        // value() gives an empty string past the end of the list, so entries after the pasted ones
        // must be empty too. A refused paste has an empty list, and so all sixty entries are
        // checked for being untouched.
        const QString esperado = i >= desde ? quedan.value(i - desde) : QString();
        auto* e = v.control<QLineEdit>(nombre("txtEstudiantes", i));
        QCOMPARE(e->text(), esperado);
        if (e != entrada)
            QCOMPARE(Colores::fondoDe(e),
                     esperado.isEmpty() ? Colores::kFondoVacio : Colores::kFondoLleno);
    }
    QVERIFY(entrada->hasFocus());
    QCOMPARE(Colores::fondoDe(entrada), Colores::kFondoConFoco);
    QCOMPARE(v.plataforma->prompts(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
    // A message that begins with "Se pegaron" reports a paste that took place and is mere
    // information; the others refuse it and are warnings.
    if (!mensaje.isEmpty())
        QCOMPARE(v.plataforma->mensajes[0].estilo,
                 mensaje.startsWith(u"Se pegaron"_s) ? Estilo::kInformacion : Estilo::kAviso);
}

// Ten megabytes of lines in the clipboard, pasted into a student entry, are
// refused before they are read: the process's peak memory does not grow
// (it grew by about 106 MiB here, and by more than a gigabyte on a desktop's
// clipboard, when the lines were read first).
void TstVentana::pegadoEnormeNoSeLee()
{
    QString lineas;
    lineas.reserve(10'000'000);
    for (int i = 0; lineas.size() < 10'000'000; ++i)
        lineas += u"Estudiante número %1\r\n"_s.arg(i);
    const qsizetype largo = lineas.size();
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.MostrarTab(3);
    auto* entrada = v.control<QLineEdit>(u"txtEstudiantes_0"_s);
    entrada->setFocus();
    QTRY_VERIFY(entrada->hasFocus());
    QGuiApplication::clipboard()->setText(lineas);
    lineas.clear();
    lineas.squeeze();
    const qint64 antes = memoriaMaxima();
    QTest::keySequence(entrada, QKeySequence::Paste);
    const qint64 despues = memoriaMaxima();
    QCOMPARE(v.plataforma->prompts(),
             QStringList{Textos::kPegadoDemasiadoGrande.arg(largo).arg(kMaxLista)});
    QVERIFY(entrada->text().isEmpty());
    if (antes >= 0)
        QVERIFY2(despues - antes < 32 * 1024 * 1024,
                 qPrintable(u"the peak memory grew by %1 MiB"_s.arg((despues - antes) >> 20)));
}

void TstVentana::pegarListaPorCadaCamino_data()
{
    QTest::addColumn<QString>("camino");
    QTest::newRow("Ctrl+V") << u"Ctrl+V"_s;
    QTest::newRow("Mayús+Insert") << u"Shift+Insert"_s;
    QTest::newRow("menú") << u"menú"_s;
    QTest::newRow("botón del medio") << u"medio"_s;
    QTest::newRow("soltar texto") << u"soltar"_s;
}

// Every road a roster takes into a student entry (the keys, the context
// menu, the middle button with the desktop's selection, a drop of text)
// fills the entries alike, one line each, and undo takes it back.
void TstVentana::pegarListaPorCadaCamino()
{
    QFETCH(QString, camino);
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.MostrarTab(3);
    auto* entrada = v.control<QLineEdit>(u"txtEstudiantes_0"_s);
    entrada->setFocus();
    QTRY_VERIFY(entrada->hasFocus());
    const QString lista = u"Lopez\r\nPerez\r\n"_s;
    if (camino == u"medio") {
        // The middle button pastes the selection, a second clipboard that exists only on some
        // platforms.
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this platform has no selection to paste with the middle button");
        QGuiApplication::clipboard()->setText(lista, QClipboard::Selection);
        // Handing the selection over to the window system may take a moment, so the click waits
        // until the text can be read back.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), lista);
        QTest::mouseClick(entrada, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    } else if (camino == u"soltar") {
        QMimeData datos;
        datos.setText(lista);
        // The source offers both copy and move and proposes a move, as happens when text is
        // dragged out of an editor. The entry has to turn it into a copy, or the source would
        // delete its own text after the drop.
        const Qt::DropActions ofrecidas = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent entra(QPoint(5, 5), ofrecidas, &datos, Qt::LeftButton, Qt::NoModifier);
        entra.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(entrada, &entra);
        QCOMPARE(entra.dropAction(), Qt::CopyAction);
        QDropEvent suelta(QPointF(5, 5), ofrecidas, &datos, Qt::LeftButton, Qt::NoModifier);
        suelta.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(entrada, &suelta);
        QVERIFY(suelta.isAccepted());
        QCOMPARE(suelta.dropAction(), Qt::CopyAction); // never moved out of its source
    } else {
        QGuiApplication::clipboard()->setText(lista);
        if (camino == u"menú")
            usarMenu(entrada, QKeySequence::Paste);
        else
            QTest::keySequence(entrada, QKeySequence(camino));
    }
    QCOMPARE(v.ventana.datos().Estudiantes[0], u"Lopez"_s);
    QCOMPARE(v.ventana.datos().Estudiantes[1], u"Perez"_s);
    QCOMPARE(v.plataforma->prompts(), QStringList());
    // A single undo has to empty both entries, although only the first one has the focus.
    QTest::keySequence(entrada, QKeySequence::Undo);
    QCOMPARE(v.ventana.datos(), DatosECI());
}

// A roster pasted over entries already written asks first, how many and
// from which entry; No pastes nothing; after Sí, undo (the key or the
// entry's own menu) puts every entry back in one step.
void TstVentana::pegarListaSobreNombres_data()
{
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("deshacer"); // "tecla", "menú" or "" for none
    QTest::newRow("no") << int(Plataforma::kNo) << QString();
    QTest::newRow("sí y Ctrl+Z") << int(Plataforma::kSi) << u"tecla"_s;
    QTest::newRow("sí y Deshacer") << int(Plataforma::kSi) << u"menú"_s;
}

void TstVentana::pegarListaSobreNombres()
{
    QFETCH(int, respuesta);
    QFETCH(QString, deshacer);
    DatosECI d;
    d.Estudiantes[3] = u"Zapata"_s;
    d.Estudiantes[4] = u"Álvarez María"_s;
    d.Estudiantes[5] = u"beta"_s;
    d.Estudiantes[6] = u"gamma"_s;
    // The window starts with these entries already loaded. The paste begins at index 2, an empty
    // one, so it reaches written entries only from its second name on.
    VentanaDePrueba v(d);
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.MostrarTab(3);
    auto* entrada = v.control<QLineEdit>(u"txtEstudiantes_2"_s);
    entrada->setFocus();
    QTRY_VERIFY(entrada->hasFocus());
    v.plataforma->respuestas.enqueue(respuesta);
    // The question is a window of its own: the window is not active again
    // yet when the answer comes back, as after a real message box.
    QWidget caja;
    // Runs while the question is being shown. A small window takes the activation and hides again,
    // so the paste goes on with the editor inactive and must still get its focus colours right.
    v.plataforma->alMostrar = [&caja](const QString&) {
        caja.show();
        caja.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&caja));
        caja.hide();
    };
    // Three names and a blank line. The blank is skipped, so the names go to the indexes 2, 3 and
    // 4.
    QGuiApplication::clipboard()->setText(u"uno\r\ndos\r\n\r\ntres\r\n"_s);
    QTest::keySequence(entrada, QKeySequence::Paste);

    // The numbers in the question are 2 entries to be replaced (Zapata and Álvarez María), 4 as
    // the first of them (index 3) and 1 blank line.
    QCOMPARE(v.plataforma->prompts(), QStringList{Textos::kPegadoReemplazaEnBlanco.arg(
                                          Textos::kElTextoPegado, u"2"_s, u"4"_s, u"1"_s)});
    // No is the default button, so a Return pressed without reading replaces nothing.
    QCOMPARE(v.plataforma->mensajes[0].estilo, Estilo::kSiNoNoDefecto);
    if (respuesta == Plataforma::kNo) {
        QCOMPARE(v.ventana.datos(), d);
        return;
    }
    // Indexes 5 and 6 lie beyond the three names and must keep their values.
    DatosECI pegados = d;
    pegados.Estudiantes[2] = u"uno"_s;
    pegados.Estudiantes[3] = u"dos"_s;
    pegados.Estudiantes[4] = u"tres"_s;
    QCOMPARE(v.ventana.datos(), pegados);
    // The entry with the focus keeps the focus colours once the window is back.
    v.ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    QTRY_VERIFY(entrada->hasFocus());
    QCOMPARE(Colores::fondoDe(entrada), Colores::kFondoConFoco);
    QCOMPARE(Colores::fondoDe(v.control<QLineEdit>(u"txtEstudiantes_3"_s)), Colores::kFondoLleno);

    if (deshacer == u"tecla") {
        QTest::keySequence(entrada, QKeySequence::Undo);
    } else {
        usarMenu(entrada, QKeySequence::Undo);
    }
    QCOMPARE(v.ventana.datos(), d);
    // Undo has to repaint as well as restore: the entry that holds a name again must be in the
    // filled colour.
    QCOMPARE(Colores::fondoDe(v.control<QLineEdit>(u"txtEstudiantes_4"_s)), Colores::kFondoLleno);
    // Once taken back, undo is the entry's own again.
    QTest::keySequence(entrada, QKeySequence::Undo);
    // A further undo finds nothing left to take back and must not bring the pasted names in again.
    QCOMPARE(v.ventana.datos(), d);
}

void TstVentana::focoTrasElegirUnTab_data()
{
    QTest::addColumn<QString>("desde"); // the field with the focus
    QTest::addColumn<char>("tecla");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("foco"); // the page's first field
    QTest::newRow("ultimo estudiante, Alt+I")
        << u"txtEstudiantes_59"_s << 'I' << 4 << u"chkSituaciones_0"_s;
    QTest::newRow("id del ECI, Alt+S") << u"mskIdECI"_s << 'S' << 3 << u"txtEstudiantes_0"_s;
    QTest::newRow("fila, Alt+E") << u"txtCons_14"_s << 'E' << 1 << u"mskIdECI"_s;
    QTest::newRow("graba, Alt+O") << u"cmdGrabar"_s << 'O' << 2 << u"mskCorrector"_s;
    QTest::newRow("finaliza, Alt+S") << u"cmdFin"_s << 'S' << 3 << u"txtEstudiantes_0"_s;
    QTest::newRow("fecha, Alt+E, ya delante") << u"mskFechaECI"_s << 'E' << 1 << u"mskIdECI"_s;
    QTest::newRow("la tira, Alt+O") << u"tbstrpECITabs_barra"_s << 'O' << 2 << u"mskCorrector"_s;
}

// A tab chosen with its access key puts the cursor in its first field, as
// Ctrl+Tab does, also when the tab was already in front; never on a command
// button where the next blank or Return would run it, even when the focus
// was on one.
void TstVentana::focoTrasElegirUnTab()
{
    QFETCH(QString, desde);
    QFETCH(char, tecla);
    QFETCH(int, tab);
    QFETCH(QString, foco);
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    auto* campo = v.control<QWidget>(desde);
    auto* texto = qobject_cast<QLineEdit*>(campo);
    if (texto)
        v.ventana.MostrarTab(campo->parentWidget()->objectName().back().digitValue() + 1);
    campo->setFocus();
    QTRY_VERIFY(campo->hasFocus());
    QTest::keyClick(&v.ventana, Qt::Key(tecla), Qt::AltModifier);
    verificarTab(v, tab);
    QTRY_COMPARE(QApplication::focusWidget(), v.control<QWidget>(foco));
    if (auto* primero = v.control<QLineEdit>(foco))
        QCOMPARE(Colores::fondoDe(primero), Colores::kFondoConFoco); // its gain ran
    if (texto && texto->objectName() != foco)
        QVERIFY(Colores::fondoDe(texto) != Colores::kFondoConFoco); // the field's loss ran
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return})
        QTest::keyClick(QApplication::focusWidget(), k);
    verificarTab(v, tab);
    QVERIFY(v.ventana.isVisible());
    QVERIFY(v.plataforma->mensajes.isEmpty()); // no command ran
    QVERIFY(v.plataforma->pedidos.isEmpty());
}

void TstVentana::todoAlAlcance_data()
{
    QTest::addColumn<bool>("deAUna"); // built at once, or as the program starts it
    QTest::newRow("construida entera") << true;
    QTest::newRow("como arranca el programa") << false;
}

// Every control that Tab reaches, on every tab, is in view once it has the
// focus, and the window is within the screen's free area. On a usual screen
// at 1x the window is as it always was, with no scroll area; at 2x on a
// 1024x768 screen (ctest tst_ventana_2x) its controls scroll inside it.
void TstVentana::todoAlAlcance()
{
    QFETCH(bool, deAUna);
    VentanaDePrueba v(deAUna ? frmECIZep::Arranque::Completo : frmECIZep::Arranque::LoQueSeVe);
    QVERIFY(QTest::qWaitForWindowExposed(&v.ventana));
    QTRY_VERIFY(v.control<QFrame>(nombre("fraTabsFrames", 3)));
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    const bool escalada = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() >= 2;
    auto* desplazable = v.control<QScrollArea>(u"frmECIZep_desplazable"_s);
    QCOMPARE(desplazable != nullptr, escalada);
    if (!escalada)
        QCOMPARE(v.control<QWidget>(u"cmdGrabar"_s)->parentWidget(), &v.ventana);
    const QRect libre = v.ventana.screen()->availableGeometry();
    QVERIFY2(v.ventana.width() <= libre.width() && v.ventana.height() <= libre.height(),
             qPrintable(u"%1x%2 en %3x%4"_s.arg(v.ventana.width())
                            .arg(v.ventana.height())
                            .arg(libre.width())
                            .arg(libre.height())));
    const QWidget* vista = desplazable ? desplazable->viewport() : &v.ventana;
    const QRect aLaVista(vista->mapTo(&v.ventana, QPoint(0, 0)), vista->size());
    QStringList alcanzados;
    for (int tab = 1; tab <= 4; ++tab) {
        v.ventana.MostrarTab(tab);
        auto* primero = v.control<QWidget>(u"cmdGrabar"_s);
        primero->setFocus();
        QTRY_VERIFY(primero->hasFocus());
        for (int paso = 0; paso < 200; ++paso) {
            QWidget* foco = QApplication::focusWidget();
            QVERIFY(foco);
            QCoreApplication::processEvents();
            const QRect donde(foco->mapTo(&v.ventana, QPoint(0, 0)), foco->size());
            QVERIFY2(aLaVista.contains(donde), qPrintable(foco->objectName()));
            alcanzados.append(foco->objectName());
            QTest::keyClick(foco, Qt::Key_Tab);
            if (QApplication::focusWidget() == primero)
                break;
        }
    }
    // The last row's fields and the last button among them.
    for (const QString& control :
         {u"txtCons_14"_s, u"chkEIBAC_74"_s, u"txtEstudiantes_59"_s, u"cmdExportar"_s, u"cmdFin"_s})
        QVERIFY2(alcanzados.contains(control), qPrintable(control));
}

void TstVentana::cambiarDeTabConElTeclado_data()
{
    QTest::addColumn<QString>("desde"); // the widget with the focus
    QTest::addColumn<int>("tab");       // the tab in front before
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<int>("despues");
    QTest::addColumn<QString>("foco"); // the page's first field
    // The columns hold plain ints, so keys and modifiers are converted here and turned back into
    // Qt's types where the key is sent.
    const int ctrl = int(Qt::ControlModifier);
    const int ctrlMayus = int(Qt::ControlModifier | Qt::ShiftModifier);
    // clang-format off
    QTest::newRow("Ctrl+Tab")              << u"mskIdECI"_s          << 1 << int(Qt::Key_Tab)      << ctrl      << 2 << u"mskCorrector"_s;
    // After the fourth tab comes the first again.
    QTest::newRow("Ctrl+Tab, vuelta")      << u"txtPreg_3"_s         << 4 << int(Qt::Key_Tab)      << ctrl      << 1 << u"mskIdECI"_s;
    QTest::newRow("Ctrl+AvPág")            << u"mskCorrector"_s      << 2 << int(Qt::Key_PageDown) << ctrl      << 3 << u"txtEstudiantes_0"_s;
    // With Shift held, Qt reports the Tab key as Key_Backtab, so that is the code the window has
    // to recognise.
    QTest::newRow("Ctrl+Mayús+Tab")        << u"txtEstudiantes_42"_s << 3 << int(Qt::Key_Backtab)  << ctrlMayus << 2 << u"mskCorrector"_s;
    // Going back from the first tab leads to the fourth, whose first field is a check box and not
    // a text field.
    QTest::newRow("Ctrl+RePág, vuelta")    << u"mskFechaECI"_s       << 1 << int(Qt::Key_PageUp)   << ctrl      << 4 << u"chkSituaciones_0"_s;
    QTest::newRow("desde la tira")         << u"tbstrpECITabs_barra"_s << 3 << int(Qt::Key_Tab)    << ctrl      << 4 << u"chkSituaciones_0"_s;
    QTest::newRow("desde un botón")        << u"cmdGrabar"_s         << 2 << int(Qt::Key_PageUp)   << ctrl      << 1 << u"mskIdECI"_s;
    // clang-format on
}

// As in every tabbed window, Ctrl+Tab and Ctrl+PageDown bring the next tab
// and Ctrl+Shift+Tab and Ctrl+PageUp the one before, round the four, from
// any field, the strip or a button; the focus goes to the page's first field.
void TstVentana::cambiarDeTabConElTeclado()
{
    QFETCH(QString, desde);
    QFETCH(int, tab);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(int, despues);
    QFETCH(QString, foco);
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    // The starting page comes forward before the focus is set, because a field on a hidden page
    // cannot take it.
    v.ventana.MostrarTab(tab);
    auto* campo = v.control<QWidget>(desde);
    campo->setFocus();
    QTRY_VERIFY(campo->hasFocus());
    QTest::keyClick(campo, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    verificarTab(v, despues);
    QTRY_COMPARE(QApplication::focusWidget(), v.control<QWidget>(foco));
    QVERIFY(v.plataforma->mensajes.isEmpty()); // no command ran
}

// No letter of any field is cut: the field's text area (its contents less
// its text margins, which the line edit clips its text to), less what other
// controls cover of it, holds the font's
// ascent and descent, and the ink of capitals with accents and of letters
// with descenders, as the field centres its line, in the screen's own pixels:
// at 96 DPI, and under ctest's tst_ventana_ppp* at 120, 144 and 192 DPI
// (QT_FONT_DPI), where the window keeps its geometry of 1x in its own units.
// Plain and bold, as a student entry is with the focus.
void TstVentana::acentosSinRecortar()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowExposed(&v.ventana));
    if (const int ppp = qEnvironmentVariableIntValue("QT_FONT_DPI"))
        QCOMPARE(v.ventana.devicePixelRatioF(), ppp / 96.0); // the DPI asked is the one drawn at
    const QString muestra = u"ÁÑÜÉÍÓÚ gjçpqy"_s;
    QStringList cortados;
    int campos = 0;
    for (QLineEdit* campo : v.ventana.findChildren<QLineEdit*>()) {
        ++campos;
        // The field as designed, whatever the DPI: 375 twips high for the
        // masked fields, 285 for the entries and the rows' numbers.
        const bool mascara = campo->objectName().startsWith(u"msk");
        QCOMPARE(campo->height(),
                 mascara ? Rejilla::ECI::kId.height() : Rejilla::px(Rejilla::kAltoEntrada));
        QStyleOptionFrame opcion;
        opcion.initFrom(campo);
        opcion.lineWidth =
            campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, campo);
        const QRect r = campo->style()
                            ->subElementRect(QStyle::SE_LineEditContents, &opcion, campo)
                            .marginsRemoved(campo->textMargins());
        // What the controls drawn over it leave of that area: each student
        // entry lies 45 twips under the next one of its block.
        QRect visible = r;
        const QObjectList& hermanos = campo->parentWidget()->children();
        for (qsizetype k = hermanos.indexOf(campo) + 1; k < hermanos.size(); ++k) {
            auto* encima = qobject_cast<QWidget*>(hermanos.at(k));
            if (!encima || !encima->isVisibleTo(campo->parentWidget()))
                continue;
            const QRect tapa = encima->geometry().translated(-campo->pos());
            if (!tapa.intersects(visible))
                continue;
            if (tapa.top() > visible.top())
                visible.setBottom(tapa.top() - 1);
            else
                visible.setTop(tapa.bottom() + 1);
        }
        const qreal escala = campo->devicePixelRatioF();
        for (bool negrita : {false, true}) {
            QFont fuente = campo->font();
            fuente.setBold(negrita);
            const QFontMetrics logica(fuente);
            // The font as the screen draws it, at its pixels.
            QFont enPantalla = fuente;
            enPantalla.setPointSizeF(fuente.pointSizeF() * escala);
            const QFontMetricsF medidas(enPantalla);
            // The line edit centres a line of the font's height in the area.
            const qreal base =
                (r.top() + (r.height() - logica.height() + 1) / 2 + logica.ascent()) * escala;
            const QRectF tinta = medidas.tightBoundingRect(muestra).translated(0, base);
            const qreal arriba = visible.top() * escala;
            const qreal abajo = (visible.bottom() + 1) * escala;
            if (visible.height() * escala + 0.5 < medidas.ascent() + medidas.descent() ||
                tinta.top() < arriba - 0.5 || tinta.bottom() > abajo + 0.5)
                cortados.append(
                    u"%1%2: área %3-%4, letra %5+%6, tinta %7-%8"_s
                        .arg(campo->objectName(), negrita ? u" en negrita"_s : QString())
                        .arg(arriba)
                        .arg(abajo)
                        .arg(medidas.ascent())
                        .arg(medidas.descent())
                        .arg(tinta.top())
                        .arg(tinta.bottom()));
        }
    }
    QCOMPARE(campos, 5 + DatosECI::kEstudiantes + 2 * DatosECI::kFilas);
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(u"\n"_s)));
}

// Under a dark desktop palette every value the window paints a background
// behind is drawn in the colour that goes with that background: filled and
// loaded entries, a ticked row's numbers, the field with the focus.
void TstVentana::legibleConPaletaOscura()
{
    const QPalette clara = QApplication::palette();
    // The guard puts the palette back even when a failed check leaves the test early. It is
    // declared before the window, so it runs after the window is gone.
    const auto restaurar = qScopeGuard([&] { QApplication::setPalette(clara); });
    QApplication::setPalette(paletaOscura());

    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.mostrarDatos(ejemploListados());
    QList<QLineEdit*> campos;
    v.ventana.MostrarTab(3);
    campos << v.control<QLineEdit>(u"txtEstudiantes_0"_s);
    v.ventana.MostrarTab(4);
    campos << v.control<QLineEdit>(u"txtPreg_0"_s);
    // A row unticked and ticked again, its number typed.
    auto* fila = v.control<QCheckBox>(u"chkSituaciones_1"_s);
    // Two clicks take the row through disabled and back, so its number field is painted twice; the
    // second time must set text colour and background together.
    fila->click();
    fila->click();
    auto* numero = v.control<QLineEdit>(u"txtCons_1"_s);
    numero->setText(u"12"_s);
    campos << numero;
    // A corrector field once the focus has left it, and one with the focus.
    v.ventana.MostrarTab(2);
    auto* corrector = v.control<QLineEdit>(u"mskCorrector"_s);
    corrector->setFocus();
    QTRY_VERIFY(corrector->hasFocus());
    auto* id = v.control<QLineEdit>(u"mskIdCorrector"_s);
    id->setFocus();
    QTRY_VERIFY(id->hasFocus());
    campos << corrector << id;
    for (QLineEdit* campo : campos) {
        // Each field's page is brought to the front again before the field is drawn, since the
        // fields were gathered from three different pages.
        v.ventana.MostrarTab(campo->parentWidget()->objectName().back().digitValue() + 1);
        const double c = contrasteDelTexto(campo);
        // The limit is a ratio, where 1 means text of the same colour as its background. The
        // message names the field and the ratio it reached.
        QVERIFY2(c >= 4.5, qPrintable(u"%1: %2"_s.arg(campo->objectName()).arg(c)));
    }
}

// Under a light, a dark and the GTK theme's dark palette, each text of the
// window stands out from what is behind it by WCAG's 4.5:1, as the
// palette's colours the controls are given make it: every field's text on
// its background in each state (the masked fields' first grey, an empty
// field's grey, white, blue, an unticked row's grey), every label's,
// check box's and option's caption on the window, every button's.
void TstVentana::contrasteDeTextos_data()
{
    QTest::addColumn<QPalette>("paleta");
    QTest::newRow("clara") << QApplication::palette();
    QTest::newRow("oscura") << paletaOscura();
    QTest::newRow("oscura gtk") << paletaOscuraGtk();
}

void TstVentana::contrasteDeTextos()
{
    QFETCH(QPalette, paleta);
    const QPalette antes = QApplication::palette();
    const auto restaurar = qScopeGuard([&] { QApplication::setPalette(antes); });
    QApplication::setPalette(paleta);
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));

    QStringList faltan;
    QSet<quint32> fondos;
    const auto mirar = [&] {
        // The tab in front first, as it is, while its field has the focus.
        const int enFrente = v.ventana.intFrameActual;
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                v.ventana.MostrarTab((enFrente + i) % 4 + 1);
            for (QWidget* w : v.ventana.findChildren<QWidget*>()) {
                if (!w->isVisibleTo(&v.ventana) || !w->isEnabled())
                    continue;
                const QPalette& p = w->palette();
                QPalette::ColorRole texto = QPalette::WindowText, fondo = QPalette::Window;
                if (qobject_cast<QLineEdit*>(w)) {
                    texto = QPalette::Text;
                    fondo = QPalette::Base;
                    fondos.insert(Colores::fondoDe(w));
                } else if (qobject_cast<QToolButton*>(w)) {
                    texto = QPalette::ButtonText;
                    fondo = QPalette::Button;
                } else if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) {
                    continue;
                }
                const double c = Colores::contraste(p.color(texto), p.color(fondo));
                if (c < Colores::kContrasteDeTexto)
                    faltan.append(
                        u"%1 %2 sobre %3: %4"_s
                            .arg(w->objectName(), p.color(texto).name(), p.color(fondo).name())
                            .arg(c, 0, 'f', 2));
            }
        }
    };
    // As it starts: the masked fields' first grey, the empty entries' grey,
    // the field with the focus in blue.
    mirar();
    // Every masked field left empty, an unticked row, a filled entry.
    for (const char* mascara :
         {"mskIdECI", "mskFechaECI", "mskCorrector", "mskIdCorrector", "mskPwdCorrector"}) {
        auto* campo = v.control<QLineEdit>(QString::fromLatin1(mascara));
        v.ventana.MostrarTab(campo->parentWidget()->objectName().back().digitValue() + 1);
        campo->setFocus();
        QTRY_VERIFY(campo->hasFocus());
    }
    v.ventana.MostrarTab(3);
    for (int i = 0; i < 2; ++i) {
        auto* entrada = v.control<QLineEdit>(nombre("txtEstudiantes", i));
        entrada->setFocus();
        QTRY_VERIFY(entrada->hasFocus());
        if (i == 0)
            teclear(entrada, u"Ñandú Güemes"_s);
    }
    v.control<QCheckBox>(u"chkSituaciones_2"_s)->click();
    mirar();
    QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(u"; "_s)));
    // Every background a field has was looked at.
    for (quint32 f : {Colores::kFondoMascaraInicial, Colores::kFondoVacio, Colores::kFondoLleno,
                      Colores::kFondoConFoco})
        QVERIFY2(fondos.contains(f), qPrintable(QString::number(f, 16)));
}

// The command buttons' pictures stand out from the buttons on a light and
// on a dark desktop palette, also one that comes while the window is open.
void TstVentana::imagenesLegibles_data()
{
    QTest::addColumn<bool>("oscura");
    QTest::addColumn<bool>("alEmpezar"); // the palette before the window is made, else after
    QTest::newRow("clara") << false << true;
    QTest::newRow("oscura") << true << true;
    QTest::newRow("oscura despues") << true << false;
}

void TstVentana::imagenesLegibles()
{
    QFETCH(bool, oscura);
    QFETCH(bool, alEmpezar);
    const QPalette clara = QApplication::palette();
    const auto restaurar = qScopeGuard([&] { QApplication::setPalette(clara); });
    // The palette is changed either before the window exists, which tests how it makes its
    // pictures, or after, which tests whether it makes them again.
    if (oscura && alEmpezar)
        QApplication::setPalette(paletaOscura());
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    // (The application's palette reaches open windows only from a running
    // event loop, which a test has not: the window takes it directly.)
    if (oscura && !alEmpezar)
        v.ventana.setPalette(paletaOscura());
    for (const char* nombre :
         {"cmdGrabar", "cmdRecuperar", "cmdReset", "cmdImprimir", "cmdExportar", "cmdFin"}) {
        auto* boton = v.control<QToolButton>(QString::fromLatin1(nombre));
        // The rectangle begins 4 pixels from the top, is as wide as the icon and 4 pixels taller:
        // a 32 pixel icon on a button 60 wide gives x = 14 and 32 by 36 pixels.
        const QSize lado = boton->iconSize();
        // The picture sits centred above the caption.
        const QRect imagen(QPoint((boton->width() - lado.width()) / 2, 4), lado + QSize(0, 4));
        // A picture has to reach 3, less than the 4.5 asked of text, as its shapes are larger than
        // the strokes of letters.
        const double c = contrasteEn(boton, imagen);
        QVERIFY2(c >= 3.0, qPrintable(u"%1: %2"_s.arg(QLatin1StringView(nombre)).arg(c)));
    }
}

// A long value shows its beginning once the field is not being edited, and
// its whole text in the tooltip; a short one has no tooltip.
void TstVentana::textoLargoDesdeElPrincipio()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    const QString largo = u"Gómez López, Sofía Inés de los Santos Aguirre"_s;
    DatosECI d = ejemploListados();
    d.Estudiantes[2] = largo;
    v.ventana.mostrarDatos(d);
    v.ventana.MostrarTab(3);
    auto* cargado = v.control<QLineEdit>(u"txtEstudiantes_2"_s);
    // Setting text leaves a line edit's cursor at the end, which scrolls a long value to its last
    // part. The cursor has to be brought back to 0 for the beginning to show.
    QCOMPARE(cargado->cursorPosition(), 0);
    QCOMPARE(cargado->toolTip(), largo);
    QVERIFY(v.control<QLineEdit>(u"txtEstudiantes_0"_s)->toolTip().isEmpty());

    // Pasted into entries, and typed into one the focus then leaves.
    auto* entrada = v.control<QLineEdit>(u"txtEstudiantes_10"_s);
    entrada->setFocus();
    QTRY_VERIFY(entrada->hasFocus());
    // Two lines make a list, so the value goes to the entries with indexes 10 and 11. The second
    // never has the focus and must show its beginning at once.
    QGuiApplication::clipboard()->setText(largo + u"\n"_s + largo);
    QTest::keySequence(entrada, QKeySequence::Paste);
    QCOMPARE(v.control<QLineEdit>(u"txtEstudiantes_11"_s)->cursorPosition(), 0);
    QTest::keyClicks(entrada, u" y otros"_s);
    // In the entry being edited the cursor must stay where the user types: after the paste it
    // stands at the end, and " y otros" moves it 8 characters on. Only leaving the entry sends it
    // to 0.
    QCOMPARE(entrada->cursorPosition(), largo.size() + 8);
    v.control<QLineEdit>(u"txtEstudiantes_20"_s)->setFocus();
    QTRY_COMPARE(entrada->cursorPosition(), 0);
    QCOMPARE(entrada->toolTip(), largo + u" y otros"_s);

    // The password never shows in a tooltip.
    v.ventana.MostrarTab(2);
    auto* clave = v.control<QLineEdit>(u"mskPwdCorrector"_s);
    // Sixty characters are long enough that another field would get a tooltip; here the tooltip
    // would give away what the field masks.
    clave->setText(QString(60, u'k'));
    clave->setFocus();
    QTRY_VERIFY(clave->hasFocus());
    v.control<QLineEdit>(u"mskCorrector"_s)->setFocus();
    QTRY_VERIFY(!clave->hasFocus());
    QVERIFY(clave->toolTip().isEmpty());
}

void TstVentana::claveOculta()
{
    VentanaDePrueba v;
    auto* clave = v.control<QLineEdit>(u"mskPwdCorrector"_s);
    clave->setText(u"secreta"_s);
    QCOMPARE(clave->echoMode(), QLineEdit::Password);
    QVERIFY(!clave->displayText().contains(u"secreta"_s));
    auto* ver = v.control<QToolButton>(u"cmdVerClave"_s);
    // The button switches between masked and readable and changes only how the text is drawn, so
    // the stored value must be the same after both clicks.
    ver->click();
    QCOMPARE(clave->echoMode(), QLineEdit::Normal);
    ver->click();
    QCOMPARE(clave->echoMode(), QLineEdit::Password);
    QCOMPARE(v.ventana.datos().PwdCorrector, u"secreta"_s);
}

void TstVentana::finaliza()
{
    // The values come from a loaded configuration and nothing is typed afterwards, so closing has
    // nothing to ask about.
    VentanaDePrueba v(ejemploRegistro());
    v.control<QToolButton>(u"cmdFin"_s)->click();
    QVERIFY(!v.ventana.isVisible());
    QVERIFY2(v.plataforma->mensajes.isEmpty(), qPrintable(v.plataforma->prompts().join(u'\n')));
    QVERIFY(v.plataforma->pedidos.isEmpty());
}

// Supplies a main() with a QApplication, which widgets need. The moc file is included after it
// because a class with Q_OBJECT declared in a source file needs its generated code compiled in
// that same file.
QTEST_MAIN(TstVentana)
#include "tst_ventana.moc"
