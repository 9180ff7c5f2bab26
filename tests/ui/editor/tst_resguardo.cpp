#include "Archivos.h"
#include "Comun.h"
#include "Ejemplos.h"
#include "VentanaDePrueba.h"
#include "model/TextosCopia.h"
#include "model/TextosRevision.h"
#include "ui/editor/Resguardo.h"
#include "ui/editor/TextosVentana.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

// Values left unsaved: kept in the user's data folder while they differ from
// a known state, offered back at the next start, gone once saved, loaded or
// reset.
class TstResguardo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void finalizaYVuelve_data();
    void finalizaYVuelve();
    void sinCopia_data();
    void sinCopia();
    void resetSeDeshace_data();
    void resetSeDeshace();
    void dosVentanas();
    void tecleoSinSalir();
    void carpetaQueNoSirve();
    void cerrarSinCopiaPosible();
    void sinHomeSeDiceUnaVez();
    void copiaFueraDeSusCamposSeDice();
    void copiaDanada_data();
    void copiaDanada();

private:
    QTemporaryDir m_dir;
};

namespace {

QString carpeta()
{
    return CopiaDeRecuperacion().carpeta();
}

// What the data folder holds once every open window's copy is on disk.
QStringList copias()
{
    VentanaDePrueba::copiasAlDia();
    return QDir(carpeta()).entryList({u"recuperacion-*"_s}, QDir::Files | QDir::System);
}

QStringList jsons()
{
    VentanaDePrueba::copiasAlDia();
    return QDir(carpeta()).entryList({u"*.json"_s}, QDir::Files);
}

// What a user may leave half done: an entry longer than the file holds, one
// the file cannot hold at all, a half-typed date, a row unticked after its
// flags were ticked, a password, the second corrector. Typed into the
// window, with the focus moving on as a user's does.
DatosECI escribirAMedias(VentanaDePrueba& v)
{
    [&] { QVERIFY(QTest::qWaitForWindowActive(&v.ventana)); }();
    v.ventana.MostrarTab(2);
    auto* fecha = v.control<QLineEdit>(u"mskFechaECI"_s);
    fecha->setFocus();
    fecha->home(false);
    QTest::keyClicks(fecha, u"120"_s);
    v.control<QLineEdit>(u"mskIdECI"_s)->setFocus();
    QTest::keyClicks(v.control<QLineEdit>(u"mskIdECI"_s), u"T-07"_s);
    v.control<QLineEdit>(u"mskPwdCorrector"_s)->setFocus();
    QTest::keyClicks(v.control<QLineEdit>(u"mskPwdCorrector"_s), u"secreta"_s);
    v.control<QAbstractButton>(u"optCorrNo_1"_s)->click();
    v.ventana.MostrarTab(3);
    auto* largo = v.control<QLineEdit>(u"txtEstudiantes_0"_s);
    largo->setFocus();
    largo->setText(QString(300, u'x') + u"ñ"_s);
    auto* marca = v.control<QLineEdit>(u"txtEstudiantes_59"_s);
    marca->setFocus();
    QTest::keyClicks(marca, u"ÿ"_s);
    v.ventana.MostrarTab(4);
    v.control<QCheckBox>(u"chkEIBAC_16"_s)->click();
    v.control<QCheckBox>(u"chkSituaciones_3"_s)->click();
    const DatosECI d = v.ventana.datos();
    // The values are the ones meant, and the file could not hold them.
    [&] {
        QCOMPARE(d.Estudiantes[0].size(), 301);
        QCOMPARE(d.Estudiantes[59], u"ÿ"_s);
        QCOMPARE(d.FechaECI.left(3), u"12/"_s);
        QVERIFY(!d.Situaciones[3] && d.EIBAC[16]);
        QCOMPARE(d.CorrNo, 1);
        QCOMPARE(d.PwdCorrector, u"secreta"_s);
    }();
    return d;
}

} // namespace

void TstResguardo::init()
{
    CarpetaDeDatosPropia();
    QDir(carpeta()).removeRecursively();
}

void TstResguardo::finalizaYVuelve_data()
{
    QTest::addColumn<int>("respuesta");
    QTest::newRow("sí") << int(Plataforma::kSi);
    QTest::newRow("no") << int(Plataforma::kNo);
}

void TstResguardo::finalizaYVuelve()
{
    QFETCH(int, respuesta);
    DatosECI escrito;
    {
        VentanaDePrueba v;
        escribirAMedias(v);
        QCOMPARE(copias().size(), 2); // the copy and its window's lock
        // The last field typed in still has the focus when "finaliza" is
        // clicked.
        v.ventana.MostrarTab(2);
        auto* corrector = v.control<QLineEdit>(u"mskCorrector"_s);
        corrector->setFocus();
        QTest::keyClicks(corrector, u"Ana"_s);
        escrito = v.ventana.datos();
        v.control<QToolButton>(u"cmdFin"_s)->click();
        QVERIFY(v.plataforma->mensajes.isEmpty());
    }
    // Readable by its owner alone: it holds the password. (On Windows the
    // user's data folder is theirs alone, and files have no Unix mode.)
    const QStringList dejadas = jsons();
    QCOMPARE(dejadas.size(), 1);
    const QString copia = QDir(carpeta()).filePath(dejadas.first());
#ifdef Q_OS_UNIX
    QCOMPARE(QFileInfo(copia).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
#endif
    QVERIFY(leer(copia).contains("secreta"));

    // The question comes while the window is still being shown, as at a
    // start, in Qt's own box.
    VentanaDePrueba v;
    v.plataforma->cajasReales = true;
    v.plataforma->respuestas.enqueue(respuesta);
    v.ofrecerRecuperacion();
    QCOMPARE(v.plataforma->mensajes.size(), 1);
    const auto& pregunta = v.plataforma->mensajes.first();
    QCOMPARE(pregunta.titulo, TextosVentana::kTituloMensaje);
    QCOMPARE(pregunta.estilo, Estilo::kSiNoSinEscape);
    const QDateTime ahora = QDateTime::currentDateTime();
    QVERIFY2(pregunta.prompt.contains(ahora.toString(u"dd/MM/yyyy"_s)),
             qPrintable(pregunta.prompt));
    VentanaDePrueba::copiasAlDia();
    QVERIFY(!QFile::exists(copia));

    if (respuesta == Plataforma::kSi) {
        QCOMPARE(v.ventana.datos(), escrito);
        QCOMPARE(v.ventana.intFrameActual, 1);
        // A screen reader hears that they are back and which tab is in front.
        QCOMPARE(v.control<QLabel>(u"lblAnuncio"_s)->accessibleName(),
                 TextosVentana::kAnuncioRecuperados.arg(u"Corrector"_s));
        QVERIFY(v.control<QCheckBox>(u"chkEIBAC_16"_s)->isHidden());
        QVERIFY(!v.control<QLineEdit>(u"txtPreg_3"_s)->isEnabled());
        QCOMPARE(v.control<QLineEdit>(u"txtEstudiantes_59"_s)->text(), u"ÿ"_s);
        // Still unsaved: kept by this window now, and offered at the next
        // start if it ends too.
        QCOMPARE(jsons().size(), 1);
    } else {
        QCOMPARE(v.ventana.datos(), DatosECI());
        QCOMPARE(v.ventana.intFrameActual, 0);
        QVERIFY(v.control<QLabel>(u"lblAnuncio"_s)->accessibleName().isEmpty());
        QVERIFY(copias().isEmpty());
    }
}

void TstResguardo::sinCopia_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("grabada") << u"graba"_s;
    QTest::newRow("recuperada") << u"recupera"_s;
    QTest::newRow("reiniciada") << u"reinicia"_s;
}

// Once the values equal a file or the defaults again, nothing is kept and
// the next start asks nothing.
void TstResguardo::sinCopia()
{
    QFETCH(QString, como);
    const QString ruta = m_dir.filePath(u"examen.zep"_s);
    QVERIFY(ponerEn(ruta, u"ejemplo"_s));
    {
        VentanaDePrueba v;
        if (como == u"graba") {
            QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
            v.ventana.mostrarDatos(ejemploRegistro());
            v.control<QWidget>(u"mskCorrector"_s)->setFocus();
            v.control<QWidget>(u"mskIdECI"_s)->setFocus();
            QCOMPARE(jsons().size(), 1);
            v.plataforma->archivos.enqueue(ruta);
            v.control<QToolButton>(u"cmdGrabar"_s)->click();
        } else {
            escribirAMedias(v);
            QCOMPARE(jsons().size(), 1);
            if (como == u"recupera") {
                v.plataforma->archivos.enqueue(ruta);
                v.plataforma->respuestas.enqueue(Plataforma::kSi); // the values typed go
                v.control<QToolButton>(u"cmdRecuperar"_s)->click();
                QCOMPARE(v.ventana.datos(), ejemploRegistro());
            } else {
                v.plataforma->respuestas.enqueue(Plataforma::kAceptar);
                v.control<QToolButton>(u"cmdReset"_s)->click();
                QCOMPARE(v.ventana.datos(), DatosECI());
            }
        }
        QCOMPARE(v.plataforma->mensajes.size(), como == u"graba" ? 0 : 1);
        QCOMPARE(jsons().size(), 0);
        v.control<QToolButton>(u"cmdFin"_s)->click();
    }
    QCOMPARE(jsons().size(), 0);
    VentanaDePrueba v;
    v.ofrecerRecuperacion();
    QVERIFY(v.plataforma->mensajes.isEmpty());
}

void TstResguardo::resetSeDeshace_data()
{
    QTest::addColumn<QString>("donde"); // where the focus is at Ctrl+Z
    QTest::addColumn<bool>("tipeado");  // something typed after the reset
    QTest::newRow("en un campo") << u"mskCorrector"_s << false;
    QTest::newRow("en el botón reset") << u"cmdReset"_s << false;
    QTest::newRow("después de tipear") << u"mskCorrector"_s << true;
}

// Right after a reset, Ctrl+Z brings back every value it cleared, unsaved
// again with their copy on disk; once something was typed, Ctrl+Z is the
// field's own.
void TstResguardo::resetSeDeshace()
{
    QFETCH(QString, donde);
    QFETCH(bool, tipeado);
    DatosECI escrito;
    {
        VentanaDePrueba v;
        escrito = escribirAMedias(v);
        QCOMPARE(jsons().size(), 1);
        v.plataforma->respuestas.enqueue(Plataforma::kAceptar);
        auto* reset = v.control<QToolButton>(u"cmdReset"_s);
        reset->setFocus();
        reset->click();
        QCOMPARE(v.ventana.datos(), DatosECI());
        QCOMPARE(jsons().size(), 0);

        auto* foco = v.control<QWidget>(donde);
        foco->setFocus();
        QTRY_VERIFY(foco->hasFocus());
        if (tipeado)
            QTest::keyClicks(foco, u"x"_s);
        QTest::keySequence(foco, QKeySequence::Undo);
        if (tipeado) {
            QCOMPARE(v.ventana.datos(), DatosECI()); // the "x" went, nothing more
            QTest::keySequence(foco, QKeySequence::Undo);
            QCOMPARE(v.ventana.datos(), DatosECI());
            return;
        }
        QCOMPARE(v.ventana.datos(), escrito);
        QCOMPARE(jsons().size(), 1);
        // Once: a second Ctrl+Z changes nothing.
        QTest::keySequence(foco, QKeySequence::Undo);
        QCOMPARE(v.ventana.datos(), escrito);
        v.control<QToolButton>(u"cmdFin"_s)->click();
    }
    VentanaDePrueba despues;
    despues.plataforma->respuestas.enqueue(Plataforma::kSi);
    despues.ofrecerRecuperacion();
    QCOMPARE(despues.ventana.datos(), escrito);
    despues.plataforma->respuestas.enqueue(Plataforma::kAceptar);
    despues.control<QToolButton>(u"cmdReset"_s)->click();
}

// A window that is still open keeps its own copy: another window neither
// offers it nor writes over it.
void TstResguardo::dosVentanas()
{
    auto primera = std::make_unique<VentanaDePrueba>();
    const DatosECI escrito = escribirAMedias(*primera);
    {
        VentanaDePrueba segunda;
        QVERIFY(QTest::qWaitForWindowActive(&segunda.ventana));
        segunda.ofrecerRecuperacion();
        QVERIFY(segunda.plataforma->mensajes.isEmpty());
        segunda.ventana.mostrarDatos(ejemploRegistro());
        segunda.control<QWidget>(u"mskCorrector"_s)->setFocus();
        QCOMPARE(jsons().size(), 2);
        // The second ends too: both are left to offer, one at each start.
        segunda.control<QToolButton>(u"cmdFin"_s)->click();
    }
    primera->control<QWidget>(u"mskCorrector"_s)->setFocus();
    primera->control<QToolButton>(u"cmdFin"_s)->click();
    primera.reset();

    QList<DatosECI> vueltos;
    for (int vez = 0; vez < 2; ++vez) {
        VentanaDePrueba v;
        v.plataforma->respuestas.enqueue(Plataforma::kSi);
        v.ofrecerRecuperacion();
        QCOMPARE(v.plataforma->mensajes.size(), 1);
        vueltos.append(v.ventana.datos());
        v.plataforma->respuestas.enqueue(Plataforma::kAceptar);
        v.control<QToolButton>(u"cmdReset"_s)->click();
    }
    QVERIFY(vueltos.contains(escrito));
    QVERIFY(vueltos.contains(ejemploRegistro()));
    QVERIFY(copias().isEmpty());
}

// What is being typed reaches the disk a moment after the first key, the
// focus still in the field, and again as typing goes on: a kill or a window
// that stops answering loses at most the last second.
void TstResguardo::tecleoSinSalir()
{
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    auto* campo = v.control<QLineEdit>(u"mskIdECI"_s);
    campo->setFocus();
    QTRY_VERIFY(campo->hasFocus());
    const auto enDisco = [] {
        const QStringList hay = QDir(carpeta()).entryList({u"recuperacion-*.json"_s}, QDir::Files);
        return hay.size() == 1 ? leer(QDir(carpeta()).filePath(hay.first())) : QByteArray();
    };
    QTest::keyClicks(campo, u"T-0"_s);
    QTRY_VERIFY_WITH_TIMEOUT(enDisco().contains("T-0"), 5 * Resguardo::kPausaMs);
    QTest::keyClicks(campo, u"7x"_s);
    QTRY_VERIFY_WITH_TIMEOUT(enDisco().contains("T-07x"), 5 * Resguardo::kPausaMs);
    QVERIFY(campo->hasFocus());
}

// A copy that cannot be written is told once; the user goes on working and
// can save.
void TstResguardo::carpetaQueNoSirve()
{
    // A file where the folder should be: no copy can go there, whoever runs
    // the test (a read-only folder does not stop root).
    QDir().mkpath(QFileInfo(carpeta()).path());
    crear(carpeta(), "no es una carpeta");
    VentanaDePrueba v;
    escribirAMedias(v);
    v.control<QWidget>(u"mskCorrector"_s)->setFocus();
    QTest::keyClicks(v.control<QLineEdit>(u"mskCorrector"_s), u"Ana"_s);
    v.control<QWidget>(u"mskIdCorrector"_s)->setFocus();
    // Told once the writes tried have come back to the window.
    VentanaDePrueba::copiasAlDia();
    QTRY_COMPARE(v.plataforma->mensajes.size(), 1);
    const auto& aviso = v.plataforma->mensajes.first();
    QCOMPARE(aviso.estilo, Estilo::kAviso);
    QVERIFY2(aviso.prompt.contains(u"no se pudo crear la carpeta"_s), qPrintable(aviso.prompt));

    v.ventana.mostrarDatos(ejemploRegistro());
    const QString ruta = m_dir.filePath(u"sigue.zep"_s);
    v.plataforma->archivos.enqueue(ruta);
    v.control<QToolButton>(u"cmdGrabar"_s)->click();
    QCOMPARE(v.plataforma->mensajes.size(), 1);
    QCOMPARE(leer(ruta), esperado::registro());
    QFile::remove(carpeta());
}

// With no HOME (nor XDG_DATA_HOME) there is no folder of the user's own
// for the copy: none is kept, and the user is told once, not at every change.
void TstResguardo::sinHomeSeDiceUnaVez()
{
#ifdef Q_OS_WIN
    QSKIP("Windows gives the user's folders without HOME");
#else
    VentanaDePrueba v;
    const QByteArray home = qgetenv("HOME");
    const QByteArray datos = qgetenv("XDG_DATA_HOME");
    const auto devolver = qScopeGuard([&] {
        qputenv("HOME", home);
        qputenv("XDG_DATA_HOME", datos);
    });
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    const QString raiz = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const bool estaba = QFileInfo::exists(raiz);
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.MostrarTab(2);
    for (const char* campo : {"mskCorrector", "mskIdCorrector", "mskPwdCorrector"}) {
        auto* c = v.control<QLineEdit>(QString::fromLatin1(campo));
        c->setFocus();
        QTest::keyClicks(c, u"Ana"_s);
    }
    v.control<QWidget>(u"mskCorrector"_s)->setFocus();
    // Told once the writes tried have come back to the window.
    VentanaDePrueba::copiasAlDia();
    QTRY_COMPARE(v.plataforma->prompts(), QStringList{Textos::kCopiaSinCarpetaPersonal});
    QCOMPARE(QFileInfo::exists(raiz), estaba);
#endif
}

// A window closed with a value typed and no copy possible, the focus still
// in the field: the copy is not tried while the window comes apart (its
// platform and controls are gone by then).
void TstResguardo::cerrarSinCopiaPosible()
{
    QDir().mkpath(QFileInfo(carpeta()).path());
    crear(carpeta(), "no es una carpeta");
    {
        auto v = std::make_unique<VentanaDePrueba>();
        QVERIFY(QTest::qWaitForWindowActive(&v->ventana));
        auto* campo = v->control<QLineEdit>(u"mskIdECI"_s);
        campo->setFocus();
        QTRY_VERIFY(campo->hasFocus());
        QTest::keyClicks(campo, u"T-07"_s);
        QVERIFY(v->plataforma->mensajes.isEmpty());
    }
    QFile::remove(carpeta());
}

// Values of a copy that their fields cannot hold as they are come back as
// the fields hold them, and the user is told which changed and how, once
// they are in the window.
void TstResguardo::copiaFueraDeSusCamposSeDice()
{
    ValoresSinGrabar valores{ejemploRegistro(), 2, QDateTime::currentDateTimeUtc(), {}};
    valores.datos.IdECI = QString(100, u'x');
    valores.datos.Estudiantes[0] = u"Ana\nLuz"_s;
    {
        // Written as a window writes it, off this thread: its file is on
        // disk once it goes.
        CopiaEnSegundoPlano copia(std::make_unique<CopiaDeRecuperacion>());
        copia.guardar(valores);
    } // its window is gone
    VentanaDePrueba v;
    v.plataforma->respuestas.enqueue(Plataforma::kSi);
    v.ofrecerRecuperacion();
    QCOMPARE(v.plataforma->mensajes.size(), 2);
    const auto& aviso = v.plataforma->mensajes[1];
    QCOMPARE(aviso.estilo, Estilo::kAviso);
    QCOMPARE(aviso.prompt,
             Textos::kCopiaAjustada.arg(
                 Textos::kAjusteRecortado.arg(Textos::kNombreIdECI).arg(100).arg(64) + u"; "_s +
                 Textos::kAjusteBlancos.arg(Textos::kNombreEstudiante.arg(1))));
    QCOMPARE(v.control<QLineEdit>(u"mskIdECI"_s)->text(), QString(64, u'x'));
    QCOMPARE(v.control<QLineEdit>(u"txtEstudiantes_0"_s)->text(), u"Ana Luz"_s);
    QCOMPARE(v.ventana.intFrameActual, 1);
}

void TstResguardo::copiaDanada_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::newRow("vacía") << QByteArray();
    QTest::newRow("cortada") << QByteArray(R"({"formato": 1, "tab": 2, "valo)");
    QTest::newRow("otro formato") << QByteArray(R"({"formato": 9})");
    QTest::newRow("binaria") << QByteArray("\x00\xff\xfe{", 4);
}

// A copy that cannot be read is set aside under another name with one
// message, and never asked about again.
void TstResguardo::copiaDanada()
{
    QFETCH(QByteArray, contenido);
    QDir().mkpath(carpeta());
    const QString copia = QDir(carpeta()).filePath(u"recuperacion-vieja.json"_s);
    crear(copia, contenido);
    {
        VentanaDePrueba v;
        v.ofrecerRecuperacion();
        QCOMPARE(v.plataforma->mensajes.size(), 1);
        QCOMPARE(v.plataforma->mensajes.first().estilo, Estilo::kAviso);
        QVERIFY(
            v.plataforma->mensajes.first().prompt.contains(u"recuperacion-vieja.json.danada"_s));
        VentanaDePrueba::copiasAlDia();
        QVERIFY(!QFile::exists(copia));
        QCOMPARE(leer(copia + u".danada"_s), contenido);
    }
    VentanaDePrueba v;
    v.ofrecerRecuperacion();
    QVERIFY(v.plataforma->mensajes.isEmpty());
}

QTEST_MAIN(TstResguardo)
#include "tst_resguardo.moc"
