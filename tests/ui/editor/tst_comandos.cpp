#include "Archivos.h"
#include "Comun.h"
#include "Ejemplos.h"
#include "VentanaDePrueba.h"
#include "libros/Libros.h"
#include "model/CodePage.h"
#include "model/TextosArchivos.h"
#include "model/TextosPegado.h"
#include "model/TextosRevision.h"
#include "storage/Registro.h"
#include "ui/desktop/Colores.h"
#include "ui/desktop/Plataforma.h"
#include "ui/editor/TextosVentana.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

void clic(const VentanaDePrueba& v, const char* boton)
{
    v.control<QToolButton>(QString::fromLatin1(boton))->click();
}

} // namespace

class TstComandos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void grabarYRecuperarElEjemplo();
    void nombresAlGrabar_data();
    void nombresAlGrabar();
    void compactaElRoster();
    void grabarConChequeoFallido();
    void grabarCancelado();
    void grabarRechazaLoQueNoCabe();
    void grabarQueFallaDejaElArchivoAnterior();
    void grabarNuevoQueFalla();
    void grabarSobreOtroArchivo_data();
    void grabarSobreOtroArchivo();
    void grabarMarcaDeVacia();
    void grabarSobreUnaCarpeta();
    void recuperarNombres_data();
    void recuperarNombres();
    void recuperarQueNoSirve_data();
    void recuperarQueNoSirve();
    void recuperarFilasCruzadas();
    void grabaCadaByteComoVino();
    void exportarElEjemplo();
    void exportarMismoArchivo_data();
    void exportarMismoArchivo();
    void exportarExtensiones_data();
    void exportarExtensiones();
    void exportarCancelaciones();
    void exportarConChequeoFallido();
    void imprimirElEjemplo();
    void imprimirConChequeoFallido();
    void imprimirSobreUnEnlace();
    void noSonArchivos_data();
    void noSonArchivos();
    void imprimirCaracterSinByte();
    void abrirDesdeLaLineaDeComandos_data();
    void abrirDesdeLaLineaDeComandos();
    void abrirSinExtension();
    void soltarUnArchivo_data();
    void soltarUnArchivo();
    void rechazoDevuelveLoTipeado_data();
    void rechazoDevuelveLoTipeado();
    void soltarOtroArchivo_data();
    void soltarOtroArchivo();
    void soltarLibroDeVariasHojas_data();
    void soltarLibroDeVariasHojas();
    void cargarSobreValoresSinGrabar_data();
    void cargarSobreValoresSinGrabar();
    void grabaSinSyncDejaElAnterior();
    void teclasDeLosComandos_data();
    void eligeDondeEstaElExamen_data();
    void elTituloDiceElResultado_data();
    void elTituloDiceElResultado();
    void eligeDondeEstaElExamen();
    void teclasDeLosComandos();
    void grabarEnLaCarpetaDada();

private:
    QTemporaryDir m_dir;
};

void TstComandos::grabarYRecuperarElEjemplo()
{
    const QString ruta = m_dir.filePath(u"ejemplo.zep"_s);
    {
        VentanaDePrueba v(ejemploRegistro());
        v.plataforma->archivos.enqueue(ruta);
        clic(v, "cmdGrabar");
        QVERIFY(v.plataforma->mensajes.isEmpty());
        const auto& pedido = v.plataforma->pedidos.value(0);
        QCOMPARE(pedido.titulo, TextosVentana::kTituloConfiguracion);
        QCOMPARE(pedido.filtro, TextosVentana::kFiltroConfiguracion);
        QCOMPARE(pedido.extension, u".ZEP"_s);
        QVERIFY(!pedido.abrir);
        QCOMPARE(v.ventana.cmdlgFile.Flags, 0x200800u);
    }
    // No line end follows the record; the file holds the password, so its
    // owner alone may read it (Windows has no Unix modes).
    QCOMPARE(leer(ruta).toHex(' '), esperado::registro().toHex(' '));
#ifdef Q_OS_UNIX
    QCOMPARE(QFileInfo(ruta).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
#endif

    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.MostrarTab(3);
    auto* foco = v.control<QLineEdit>(u"txtEstudiantes_7"_s);
    foco->setFocus();
    v.ventana.setWindowTitle(u"antes"_s);
    v.ventana.cmdlgFile.FileName = m_dir.filePath(u"ejemplo"_s); // offered; ".zep" is added
    v.plataforma->archivos.enqueue(v.ventana.cmdlgFile.FileName);
    clic(v, "cmdRecuperar");

    QVERIFY(v.plataforma->mensajes.isEmpty());
    QCOMPARE(v.plataforma->pedidos.value(0).nombre, m_dir.filePath(u"ejemplo"_s));
    QVERIFY(v.plataforma->pedidos.value(0).abrir);
    QVERIFY(v.plataforma->pedidos.value(0).debeExistir);
    QCOMPARE(v.ventana.cmdlgFile.Flags, 0x201804u);
    QCOMPARE(v.ventana.cmdlgFile.FileName, ruta);
    QCOMPARE(v.ventana.datos(), ejemploRegistro());
    QCOMPARE(v.ventana.windowTitle(), u"Configuración del ECI - v0608"_s);
    QVERIFY(v.control<QRadioButton>(u"optCorrNo_1"_s)->isChecked());
    for (int i = 0; i < 60; ++i)
        QCOMPARE(Colores::fondoDe(v.control<QLineEdit>(nombre("txtEstudiantes", i))),
                 i < 2 ? Colores::kFondoLleno : Colores::kFondoVacio);
    QCOMPARE(v.control<QLineEdit>(u"txtPreg_0"_s)->text(), u"3"_s);
    QCOMPARE(v.control<QLineEdit>(u"txtCons_0"_s)->text(), u"12"_s);
    for (int k = 0; k < 5; ++k)
        QCOMPARE(v.control<QCheckBox>(nombre("chkEIBAC", k))->isChecked(), k == 0 || k == 3);
    for (int i = 1; i < 15; ++i) {
        QVERIFY(!v.control<QCheckBox>(nombre("chkSituaciones", i))->isChecked());
        for (const char* n : {"txtPreg", "txtCons"}) {
            auto* c = v.control<QLineEdit>(nombre(n, i));
            QVERIFY(c->text().isEmpty() && !c->isEnabled());
            QCOMPARE(Colores::fondoDe(c), Colores::kFondoVacio);
        }
        for (int j = 5 * i; j < 5 * i + 5; ++j)
            QVERIFY(v.control<QCheckBox>(nombre("chkEIBAC", j))->isHidden());
    }
    // The tab and the focus stay where they were.
    QCOMPARE(v.ventana.intFrameActual, 2);
    QCOMPARE(QApplication::focusWidget(), foco);
}

void TstComandos::nombresAlGrabar_data()
{
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<QString>("grabado");
    // The rule itself has its table in the core's tests; here, that the save
    // writes under the name it gives.
    QTest::newRow("carpeta con punto") << u"curso.2026/final.v2.zep"_s << u"curso.2026/final.zep"_s;
}

void TstComandos::nombresAlGrabar()
{
    QFETCH(QString, elegido);
    QFETCH(QString, grabado);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"curso.2026"_s));
    VentanaDePrueba v(ejemploRegistro());
    v.plataforma->archivos.enqueue(dir.filePath(elegido));
    clic(v, "cmdGrabar");
    QCOMPARE(v.ventana.cmdlgFile.FileName, dir.filePath(grabado));
    QCOMPARE(leer(dir.filePath(grabado)), esperado::registro());
    QStringList todos = archivosEn(dir.path()) + archivosEn(dir.filePath(u"curso.2026"_s));
    QCOMPARE(todos.size(), 1);
}

void TstComandos::compactaElRoster()
{
    VentanaDePrueba v;
    DatosECI d = ejemploRegistro();
    d.Estudiantes = {};
    d.Estudiantes[0] = u"Perez"_s;
    d.Estudiantes[2] = u"lopez"_s;
    d.Estudiantes[3] = u"Lopez"_s;
    v.ventana.mostrarDatos(d);
    v.plataforma->archivos.enqueue(m_dir.filePath(u"roster.zep"_s));
    clic(v, "cmdGrabar");

    DatosECI esperadoEnVentana = d;
    esperadoEnVentana.Estudiantes = {};
    esperadoEnVentana.Estudiantes[0] = u"Lopez"_s;
    esperadoEnVentana.Estudiantes[1] = u"Perez"_s;
    esperadoEnVentana.Estudiantes[2] = u"lopez"_s;
    QCOMPARE(v.ventana.datos(), esperadoEnVentana);
    for (int i = 0; i < 60; ++i) {
        auto* e = v.control<QLineEdit>(nombre("txtEstudiantes", i));
        QCOMPARE(Colores::fondoDe(e), i < 3 ? Colores::kFondoLleno : Colores::kFondoVacio);
        QVERIFY(!e->font().bold());
    }
    for (int b = 0; b < 6; ++b)
        QVERIFY(v.control<QLabel>(nombre("lblEstudNo", b))->isHidden());
    const QByteArray archivo = leer(m_dir.filePath(u"roster.zep"_s));
    QVERIFY(
        archivo.contains("\x01\x30\x05Lopez\x01\x31\x05Perez\x01\x32\x05lopez\x01\x33\x01\xFF"));
}

void TstComandos::grabarConChequeoFallido()
{
    VentanaDePrueba v;
    DatosECI d = ejemploRegistro();
    d.Estudiantes[0].clear(); // a gap before Perez
    d.Corrector.clear();
    v.ventana.mostrarDatos(d);
    v.plataforma->archivos.enqueue(m_dir.filePath(u"fallido.txt"_s));
    clic(v, "cmdGrabar");
    QCOMPARE(v.plataforma->prompts(), QStringList{Textos::kCorrectorInvalido});
    QCOMPARE(v.ventana.datos(), d);
    QVERIFY(!QFile::exists(m_dir.filePath(u"fallido.zep"_s)));
    QCOMPARE(v.ventana.cmdlgFile.FileName, m_dir.filePath(u"fallido.zep"_s));
    QCOMPARE(v.ventana.intFrameActual, 1);
}

void TstComandos::grabarCancelado()
{
    VentanaDePrueba v;
    DatosECI d = ejemploRegistro();
    d.Estudiantes[0].clear();
    v.ventana.mostrarDatos(d);
    v.ventana.cmdlgFile.FileName = u"/ofrecido/antes.zep"_s;
    clic(v, "cmdGrabar"); // no answer queued: the chooser is cancelled
    QCOMPARE(v.plataforma->pedidos.value(0).nombre, u"/ofrecido/antes.zep"_s);
    QVERIFY(v.plataforma->mensajes.isEmpty());
    QCOMPARE(v.ventana.datos(), d);
    QCOMPARE(v.ventana.cmdlgFile.FileName, u"/ofrecido/antes.zep"_s);
}

void TstComandos::grabarRechazaLoQueNoCabe()
{
    QTemporaryDir dir;
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    DatosECI d = ejemploRegistro();
    d.Estudiantes[5] = QString(256, u'a');
    v.ventana.mostrarDatos(d);
    v.plataforma->archivos.enqueue(dir.filePath(u"largo.zep"_s));
    clic(v, "cmdGrabar");
    QCOMPARE(v.plataforma->prompts(),
             QStringList{
                 Textos::kDemasiadoLargo.arg(Textos::kNombreEstudiante.arg(6)).arg(256).arg(255)});
    QCOMPARE(v.plataforma->mensajes[0].estilo, Estilo::kAviso);
    QCOMPARE(v.ventana.intFrameActual, 2);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"txtEstudiantes_5"_s);
    QCOMPARE(v.ventana.datos(), d); // the roster did not move
    QVERIFY(archivosEn(dir.path()).isEmpty());
}

void TstComandos::grabarQueFallaDejaElArchivoAnterior()
{
    SOLO_EN_UNIX("file-size limit");
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"examen.zep"_s);
    const QByteArray anterior(300, 'v');
    crear(ruta, anterior);

    VentanaDePrueba v(ejemploRegistro());
    v.plataforma->archivos.enqueue(ruta);
    {
        const LimiteDeArchivo limite(100);
        clic(v, "cmdGrabar");
    }
    QCOMPARE(leer(ruta), anterior);
    QCOMPARE(archivosEn(dir.path()), QStringList{u"examen.zep"_s});
    QCOMPARE(v.plataforma->mensajes.size(), 1);
    QVERIFY(v.plataforma->mensajes[0].prompt.startsWith(
        Textos::kNoSePudoGrabar.arg(nativa(ruta), QString())));
    QCOMPARE(v.plataforma->mensajes[0].estilo, Estilo::kError);
    QCOMPARE(v.plataforma->mensajes[0].titulo, TextosVentana::kTituloMensaje);
}

// A file that was not there before is not said to have stayed as it was.
void TstComandos::grabarNuevoQueFalla()
{
    SOLO_EN_UNIX("file-size limit");
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"nuevo.zep"_s);
    VentanaDePrueba v(ejemploRegistro());
    v.plataforma->archivos.enqueue(ruta);
    {
        const LimiteDeArchivo limite(100);
        clic(v, "cmdGrabar");
    }
    QVERIFY(archivosEn(dir.path()).isEmpty());
    QCOMPARE(v.plataforma->mensajes.size(), 1);
    QVERIFY(v.plataforma->mensajes[0].prompt.startsWith(
        Textos::kNoSePudoGrabar.arg(nativa(ruta), QString())));
    QVERIFY(!v.plataforma->mensajes[0].prompt.contains(u"anterior"_s));
}

void TstComandos::grabarSobreOtroArchivo_data()
{
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<bool>("existe");   // whether "exam.zep" is there before
    QTest::addColumn<int>("respuesta"); // to the question, if one comes
    QTest::addColumn<bool>("pregunta");
    QTest::addColumn<bool>("graba");
    // clang-format off
    QTest::newRow("otro nombre, existe, no") << u"exam.v2.zep"_s << true  << int(Plataforma::kNo) << true  << false;
    QTest::newRow("otro nombre, existe, si") << u"exam.v2.zep"_s << true  << int(Plataforma::kSi) << true  << true;
    QTest::newRow("otro nombre, no existe")  << u"exam.v2.zep"_s << false << 0                    << false << true;
    QTest::newRow("el mismo archivo")        << u"exam.zep"_s    << true  << 0                    << false << true;
    QTest::newRow("extension del selector")  << u"exam.ZEP"_s    << true  << 0                    << false << true;
    QTest::newRow("extension en otra caja")  << u"exam.Zep"_s    << true  << 0                    << false << true;
    // clang-format on
}

// The name rule can point at a file the user never chose: it is replaced
// only after a question, and "No" leaves the window as it was.
void TstComandos::grabarSobreOtroArchivo()
{
    QFETCH(QString, elegido);
    QFETCH(bool, existe);
    QFETCH(int, respuesta);
    QFETCH(bool, pregunta);
    QFETCH(bool, graba);

    QTemporaryDir dir;
    const QString destino = dir.filePath(u"exam.zep"_s);
    const QByteArray viejo("otro examen");
    if (existe)
        crear(destino, viejo);
    VentanaDePrueba v;
    DatosECI d = ejemploRegistro();
    d.Estudiantes[0].clear();
    d.Estudiantes[7] = u"Lopez"_s; // a gap the save would close
    v.ventana.mostrarDatos(d);
    v.plataforma->archivos.enqueue(dir.filePath(elegido));
    if (respuesta)
        v.plataforma->respuestas.enqueue(respuesta);
    clic(v, "cmdGrabar");

    QCOMPARE(v.ventana.cmdlgFile.FileName, destino);
    if (pregunta) {
        QCOMPARE(v.plataforma->prompts(),
                 QStringList{TextosVentana::kReemplazarOtro.arg(nativa(destino))});
        QCOMPARE(v.plataforma->mensajes[0].estilo, Estilo::kSiNoNoDefecto);
    } else {
        QVERIFY(v.plataforma->mensajes.isEmpty());
    }
    if (graba) {
        QCOMPARE(leer(destino).left(5), QByteArray("\x04"
                                                   "0608"));
        QCOMPARE(v.ventana.datos().Estudiantes[0], u"Lopez"_s);
    } else {
        QCOMPARE(leer(destino), viejo);
        QCOMPARE(v.ventana.datos(), d); // the roster did not move
    }
}

// The name rule lands on a folder: refused at once with its reason, no
// question about replacing it, and the roster stays where it was.
void TstComandos::grabarSobreUnaCarpeta()
{
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(u"carpeta.zep"_s);
    QVERIFY(QDir().mkdir(carpeta));
    VentanaDePrueba v;
    DatosECI d = ejemploRegistro();
    d.Estudiantes[0].clear();
    d.Estudiantes[7] = u"Lopez"_s;
    v.ventana.mostrarDatos(d);
    v.plataforma->archivos.enqueue(dir.filePath(u"carpeta.txt"_s));
    clic(v, "cmdGrabar");
    QCOMPARE(
        v.plataforma->prompts(),
        QStringList{Textos::kNoSePudoGrabar.arg(u"%1"_s, Textos::kEsCarpeta).arg(nativa(carpeta))});
    QCOMPARE(v.plataforma->mensajes[0].estilo, Estilo::kError);
    QVERIFY(QFileInfo(carpeta).isDir());
    QCOMPARE(v.ventana.datos(), d);
}

// An entry that is exactly the file's empty marker would come back empty.
void TstComandos::grabarMarcaDeVacia()
{
    QTemporaryDir dir;
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    DatosECI d = ejemploRegistro();
    d.Estudiantes[3] = u"\u00FF"_s;
    v.ventana.mostrarDatos(d);
    v.plataforma->archivos.enqueue(dir.filePath(u"marca.zep"_s));
    clic(v, "cmdGrabar");
    QCOMPARE(v.plataforma->prompts(),
             QStringList{Textos::kMarcaDeVacia.arg(Textos::kNombreEstudiante.arg(4))});
    QCOMPARE(v.plataforma->mensajes[0].estilo, Estilo::kAviso);
    QCOMPARE(v.ventana.intFrameActual, 2);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"txtEstudiantes_3"_s);
    QCOMPARE(v.ventana.datos(), d);
    QVERIFY(archivosEn(dir.path()).isEmpty());
}

void TstComandos::recuperarNombres_data()
{
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<QString>("leido");
    // The rule has its table in the core's tests; here, that the load reads
    // the name it gives and never the name as chosen.
    QTest::newRow("exam.txt") << u"exam.txt"_s << u"exam.txt.zep"_s;
}

void TstComandos::recuperarNombres()
{
    QFETCH(QString, elegido);
    QFETCH(QString, leido);
    QTemporaryDir dir;
    crear(dir.filePath(leido), esperado::registro());
    crear(dir.filePath(u"exam.txt"_s), "no es una configuración");
    VentanaDePrueba v;
    v.plataforma->archivos.enqueue(dir.filePath(elegido));
    clic(v, "cmdRecuperar");
    QVERIFY(v.plataforma->mensajes.isEmpty());
    QCOMPARE(v.ventana.cmdlgFile.FileName, dir.filePath(leido));
    QCOMPARE(v.ventana.datos(), ejemploRegistro());
}

void TstComandos::recuperarQueNoSirve_data()
{
    QTest::addColumn<QString>("nombre");   // the file chosen
    QTest::addColumn<QByteArray>("bytes"); // its content; empty: not there
    QTest::addColumn<QString>(
        "mensaje"); // the whole message, or how it starts when it ends in ": "; %1: the path read
    QTest::addColumn<bool>("limpia"); // the window is left cleared, else unchanged
    // clang-format off
    QTest::newRow("no existe") << u"no-existe.txt"_s << QByteArray()
        << Textos::kNoSePudoLeer.arg(u"%1"_s, QString()) << false;
    QTest::newRow("otra version") << u"vieja.zep"_s << QByteArray("\x04" "0607") + esperado::registro().mid(5)
        << Textos::kVersionIncompatible << true;
    QTest::newRow("danado") << u"cortado.zep"_s << esperado::registro().left(100)
        << Textos::kArchivoDanado.arg(u"%1"_s, Textos::kDanoTermina.arg(Textos::kEnEstudiante.arg(15))) << true;
    // clang-format on
}

// A file that cannot be read changes nothing; one that was read but cannot
// be used leaves every value cleared. Either way one error message, and the
// caption stays.
void TstComandos::recuperarQueNoSirve()
{
    QFETCH(QString, nombre);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mensaje);
    QFETCH(bool, limpia);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(nombre);
    if (!bytes.isEmpty())
        crear(ruta, bytes);
    VentanaDePrueba v(ejemploListados());
    v.ventana.setWindowTitle(u"antes"_s);
    v.plataforma->archivos.enqueue(ruta);
    v.plataforma->respuestas.enqueue(Plataforma::kSi); // to losing the unsaved values
    clic(v, "cmdRecuperar");
    // The values the window held were never saved: a file that was read is
    // loaded only once the user says so; a refused one then offers them back
    // after its message (answered here with OK, not Sí). A file that cannot
    // be read asks nothing.
    const int primero = limpia ? 1 : 0;
    QCOMPARE(v.plataforma->mensajes.size(), limpia ? 3 : 1);
    const QString leido = bytes.isEmpty() ? ruta + u".zep"_s : ruta;
    if (limpia) {
        QCOMPARE(v.plataforma->mensajes[0].prompt,
                 TextosVentana::kPerderSinGrabar.arg(nativa(leido)));
        QVERIFY(v.plataforma->mensajes[2].prompt.startsWith(u"Quedaron valores sin grabar"_s));
    }
    const QString texto = mensaje.contains(u"%1"_s) ? mensaje.arg(nativa(leido)) : mensaje;
    const QString& prompt = v.plataforma->mensajes[primero].prompt;
    if (texto.endsWith(u": "_s))
        QVERIFY2(prompt.startsWith(texto), qPrintable(prompt));
    else
        QCOMPARE(prompt, texto);
    QCOMPARE(v.plataforma->mensajes[primero].estilo, Estilo::kError);
    QCOMPARE(v.ventana.datos(), limpia ? DatosECI() : ejemploListados());
    QCOMPARE(v.ventana.windowTitle(), u"antes"_s);
}

void TstComandos::recuperarFilasCruzadas()
{
    // Row 1 unticked in the window and ticked in the file; row 6 the reverse.
    VentanaDePrueba v;
    v.ventana.MostrarTab(4);
    v.control<QCheckBox>(u"chkSituaciones_0"_s)->click();
    v.control<QLineEdit>(u"txtPreg_5"_s)->setText(u"9"_s);
    v.control<QCheckBox>(u"chkEIBAC_27"_s)->setChecked(true);
    v.plataforma->archivos.enqueue(m_dir.filePath(u"cruzadas.zep"_s));
    v.plataforma->respuestas.enqueue(Plataforma::kSi); // the rows changed are not saved
    crear(m_dir.filePath(u"cruzadas.zep"_s), esperado::registro());
    clic(v, "cmdRecuperar");
    QCOMPARE(v.ventana.datos(), ejemploRegistro());
    QVERIFY(v.control<QLineEdit>(u"txtPreg_0"_s)->isEnabled());
    QVERIFY(!v.control<QLineEdit>(u"txtPreg_5"_s)->isEnabled());
    QVERIFY(!v.control<QCheckBox>(u"chkEIBAC_27"_s)->isChecked());
    QCOMPARE(v.ventana.intFrameActual, 3);
}

// Every byte a value may hold in a file, the five the code page leaves
// undefined included, comes into the window and goes back by "graba" as it
// came.
void TstComandos::grabaCadaByteComoVino()
{
    QByteArray bytes;
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b != 0x7F) // DEL, a control, is a blank in a field
            bytes.append(char(b));
    }
    DatosECI d = ejemploRegistro();
    d.Estudiantes[0] = CodePage::decodificar(bytes).value();
    d.Corrector = CodePage::decodificar(QByteArray("A\x81\x8D\x8F\x90\x9DZ")).value();
    const QByteArray archivo = std::get<QByteArray>(ArmarRegistro(d));
    const QString ruta = m_dir.filePath(u"bytes.zep"_s);
    crear(ruta, archivo);

    VentanaDePrueba v;
    v.plataforma->archivos.enqueue(ruta);
    clic(v, "cmdRecuperar");
    QVERIFY(v.plataforma->mensajes.isEmpty());
    QCOMPARE(v.control<QLineEdit>(u"txtEstudiantes_0"_s)->text(), d.Estudiantes[0]);
    QCOMPARE(v.control<QLineEdit>(u"mskCorrector"_s)->text(), d.Corrector);
    QCOMPARE(v.ventana.datos(), d);

    const QString otra = m_dir.filePath(u"bytes-otra.zep"_s);
    v.plataforma->archivos.enqueue(otra);
    clic(v, "cmdGrabar");
    QVERIFY(v.plataforma->mensajes.isEmpty());
    QCOMPARE(leer(otra).toHex(' '), archivo.toHex(' '));
}

void TstComandos::exportarElEjemplo()
{
    QTemporaryDir dir;
    VentanaDePrueba v(ejemploListados());
    v.ventana.cmdlgFile.FileName = u"/algo/anterior.zep"_s;
    v.plataforma->archivos.enqueue(dir.filePath(u"alumnos.DAT"_s));
    v.plataforma->archivos.enqueue(dir.filePath(u"docentes"_s));
    clic(v, "cmdExportar");

    QVERIFY(v.plataforma->mensajes.isEmpty());
    QCOMPARE(v.plataforma->pedidos.size(), 2);
    const QString titulos[] = {TextosVentana::kTituloExportarEstudiantes,
                               TextosVentana::kTituloExportarCorrectores};
    for (int i = 0; i < 2; ++i) {
        const auto& p = v.plataforma->pedidos[i];
        QCOMPARE(p.titulo, titulos[i]);
        QCOMPARE(p.filtro, TextosVentana::kFiltroPlanilla);
        QCOMPARE(p.extension, u".DAT"_s);
        QVERIFY(p.nombre.isEmpty());
        QVERIFY(!p.abrir);
    }
    QCOMPARE(leer(dir.filePath(u"alumnos.DAT"_s)), esperado::planillaEstudiantes());
    QCOMPARE(leer(dir.filePath(u"docentes.dat"_s)), esperado::planillaCorrectores());
    QCOMPARE(v.ventana.cmdlgFile.FileName, dir.filePath(u"docentes.dat"_s));
    QCOMPARE(v.ventana.datos(), ejemploListados());
}

void TstComandos::exportarMismoArchivo_data()
{
    QTest::addColumn<QList<int>>("respuestas");
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QStringList>("mensajes");

    const QString pregunta = TextosVentana::kCorrectoresExiste;
    const QByteArray viejo = "viejo\r";
    QTest::newRow("nuevo, luego Si")
        << QList<int>{Plataforma::kSi} << esperado::planillaCorrectores()
        << QStringList{pregunta, TextosVentana::kCorrectoresReemplazado};
    QTest::newRow("nuevo, luego No")
        << QList<int>{Plataforma::kNo}
        << QByteArray(esperado::planillaEstudiantes() + esperado::planillaCorrectores())
        << QStringList{pregunta, TextosVentana::kCorrectoresAgregado};
    QTest::newRow("nuevo, luego Cancelar")
        << QList<int>{Plataforma::kCancelar} << esperado::planillaEstudiantes()
        << QStringList{pregunta};
}

void TstComandos::exportarMismoArchivo()
{
    QFETCH(QList<int>, respuestas);
    QFETCH(QByteArray, contenido);
    QFETCH(QStringList, mensajes);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"lista.dat"_s);
    VentanaDePrueba v(ejemploListados());
    v.plataforma->archivos << ruta << ruta;
    for (int r : respuestas)
        v.plataforma->respuestas.enqueue(r);
    clic(v, "cmdExportar");
    QCOMPARE(leer(ruta), contenido);
    QCOMPARE(v.plataforma->prompts(), mensajes);
    QCOMPARE(v.plataforma->mensajes[0].estilo, Estilo::kReemplazarAgregar);
    // What each answer does, under the question.
    QCOMPARE(v.plataforma->mensajes[0].detalle, TextosVentana::kRespuestasPlanilla);
    if (mensajes.size() > 1)
        QCOMPARE(v.plataforma->mensajes[1].estilo, Estilo::kInforme);
    QCOMPARE(archivosEn(dir.path()), QStringList{u"lista.dat"_s});
}

void TstComandos::exportarExtensiones_data()
{
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<QString>("escrito");
    // The rule has its table in the core's tests; here, that the export
    // writes under the name it gives.
    QTest::newRow(".DAT") << u"a.DAT"_s << u"a.DAT"_s;
    QTest::newRow(".txt") << u"lista.txt"_s << u"lista.txt.dat"_s;
}

void TstComandos::exportarExtensiones()
{
    QFETCH(QString, elegido);
    QFETCH(QString, escrito);
    QTemporaryDir dir;
    VentanaDePrueba v(ejemploListados());
    v.plataforma->archivos.enqueue(dir.filePath(elegido)); // the second chooser is cancelled
    clic(v, "cmdExportar");
    QCOMPARE(archivosEn(dir.path()), QStringList{escrito});
    QCOMPARE(leer(dir.filePath(escrito)), esperado::planillaEstudiantes());
    QVERIFY(v.ventana.cmdlgFile.FileName.isEmpty());
}

void TstComandos::exportarCancelaciones()
{
    QTemporaryDir dir;
    const QString alumnos = dir.filePath(u"alumnos.dat"_s);
    crear(alumnos, "anterior\r");
    VentanaDePrueba v(ejemploListados());

    clic(v, "cmdExportar"); // first chooser cancelled: no second one
    QCOMPARE(v.plataforma->pedidos.size(), 1);

    // The question cancelled: that sheet is not written, the next one is.
    v.plataforma->pedidos.clear();
    v.plataforma->archivos << alumnos << dir.filePath(u"docentes.dat"_s);
    v.plataforma->respuestas.enqueue(Plataforma::kCancelar);
    clic(v, "cmdExportar");
    QCOMPARE(v.plataforma->prompts(), QStringList{TextosVentana::kEstudiantesExiste});
    QCOMPARE(leer(alumnos), QByteArray("anterior\r"));
    QCOMPARE(leer(dir.filePath(u"docentes.dat"_s)), esperado::planillaCorrectores());

    // Appending puts the new sheet right after the last old byte.
    v.plataforma->mensajes.clear();
    v.plataforma->archivos << alumnos;
    v.plataforma->respuestas.enqueue(Plataforma::kNo);
    clic(v, "cmdExportar");
    QCOMPARE(leer(alumnos), QByteArray("anterior\r" + esperado::planillaEstudiantes()));
    QCOMPARE(v.plataforma->prompts(),
             (QStringList{TextosVentana::kEstudiantesExiste, TextosVentana::kEstudiantesAgregado}));
}

void TstComandos::exportarConChequeoFallido()
{
    QTemporaryDir dir;
    VentanaDePrueba v;
    DatosECI d = ejemploListados();
    d.IdECI.clear();
    v.ventana.mostrarDatos(d);
    v.ventana.MostrarTab(3);
    v.plataforma->archivos << dir.filePath(u"a.dat"_s) << dir.filePath(u"b.dat"_s);
    clic(v, "cmdExportar");
    QCOMPARE(v.plataforma->pedidos.size(), 2);
    QCOMPARE(v.plataforma->prompts(),
             (QStringList{Textos::kIdECIInvalido, Textos::kIdECIInvalido}));
    QCOMPARE(v.plataforma->mensajes[0].frameAlMostrar, 2);
    QCOMPARE(v.ventana.intFrameActual, 0);
    QVERIFY(archivosEn(dir.path()).isEmpty());
}

void TstComandos::imprimirElEjemplo()
{
    QTemporaryDir dir;
    crear(dir.filePath(u"ECI.TXT"_s), QByteArray(5000, 'v'));
    VentanaDePrueba v(ejemploListados());
    {
        const EnCarpeta carpeta(dir.path());
        clic(v, "cmdImprimir");
    }

    QVERIFY(v.plataforma->mensajes.isEmpty());
    QCOMPARE(leer(dir.filePath(u"ECI.TXT"_s)), esperado::resumen());
    QCOMPARE(v.plataforma->visor.size(), 1);
    QCOMPARE(archivosEn(dir.path()), QStringList{u"ECI.TXT"_s});
#ifdef Q_OS_WIN
    // Notepad reads the code page: it opens the summary itself, complete.
    QCOMPARE(v.plataforma->visor, QStringList{QDir(dir.path()).absoluteFilePath(u"ECI.TXT"_s)});
    QCOMPARE(v.plataforma->enVisor.value(0), esperado::resumen());
#else
    // Elsewhere the viewer reads UTF-8: the same text, every character, in
    // a file of the same name in the user's own runtime folder.
    const QFileInfo enVisor(v.plataforma->visor.value(0));
    QCOMPARE(enVisor.fileName(), u"ECI.TXT"_s);
    QVERIFY(enVisor.absolutePath().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)));
    QCOMPARE(QString::fromUtf8(v.plataforma->enVisor.value(0)),
             CodePage::decodificar(esperado::resumen()).value());
    QVERIFY(v.plataforma->enVisor.value(0).startsWith("Configuraci\xc3\xb3n del ECI\r\n"));
    QCOMPARE(enVisor.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
#endif
}

// ECI.TXT is the program's own file: a link of that name is replaced, and
// the file it pointed to is left alone.
void TstComandos::imprimirSobreUnEnlace()
{
    SOLO_EN_UNIX("symbolic link");
    QTemporaryDir dir;
    const QString ajeno = dir.filePath(u"ajeno.txt"_s);
    crear(ajeno, "no tocar");
    QVERIFY(QFile::link(ajeno, dir.filePath(u"ECI.TXT"_s)));
    VentanaDePrueba v(ejemploListados());
    {
        const EnCarpeta carpeta(dir.path());
        clic(v, "cmdImprimir");
    }
    QVERIFY(v.plataforma->mensajes.isEmpty());
    QVERIFY(!QFileInfo(dir.filePath(u"ECI.TXT"_s)).isSymLink());
    QCOMPARE(leer(dir.filePath(u"ECI.TXT"_s)), esperado::resumen());
    QCOMPARE(leer(ajeno), QByteArray("no tocar"));
}

void TstComandos::noSonArchivos_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("objetivo");
    QTest::addColumn<QString>("mensaje"); // %1: the path
    const QString leer = Textos::kNoSePudoLeer.arg(u"%1"_s, QString());
    const QString grabar = Textos::kNoSePudoGrabar.arg(u"%1"_s, QString());
    const QString carpeta = Textos::kEsCarpeta;
    const QString otro = Textos::kNoEsArchivoComun;
    // clang-format off
    QTest::newRow("recupera, tuberia") << u"cmdRecuperar"_s << u"tuberia"_s << leer + otro;
    QTest::newRow("recupera, carpeta") << u"cmdRecuperar"_s << u"carpeta"_s << leer + carpeta;
    QTest::newRow("graba, tuberia")    << u"cmdGrabar"_s    << u"tuberia"_s << grabar + otro;
    QTest::newRow("exporta, tuberia")  << u"cmdExportar"_s  << u"tuberia"_s << grabar + otro;
    QTest::newRow("imprime, tuberia")  << u"cmdImprimir"_s  << u"tuberia"_s << grabar + otro;
    QTest::newRow("imprime, carpeta")  << u"cmdImprimir"_s  << u"carpeta"_s << grabar + carpeta;
    // clang-format on
}

// Only regular files are read and written: a pipe would keep the window
// waiting or turn into a file. The user is told at once, with no question
// first, and the window goes on working.
void TstComandos::noSonArchivos()
{
    QFETCH(QString, comando);
    QFETCH(QString, objetivo);
    QFETCH(QString, mensaje);

    QTemporaryDir dir;
    const bool imprime = comando == u"cmdImprimir";
    const QString ruta = dir.filePath(imprime                     ? u"ECI.TXT"_s
                                      : comando == u"cmdExportar" ? u"lista.dat"_s
                                                                  : u"examen.zep"_s);
    PONER_EN(ruta, objetivo);

    VentanaDePrueba v(ejemploListados());
    v.plataforma->archivos.enqueue(ruta);
    {
        const EnCarpeta carpeta(dir.path());
        clic(v, qPrintable(comando));
    }
    QVERIFY(!v.plataforma->mensajes.isEmpty());
    QCOMPARE(v.plataforma->mensajes[0].prompt, mensaje.arg(nativa(ruta)));
    QCOMPARE(v.plataforma->mensajes[0].estilo, Estilo::kError);
    QCOMPARE(QFileInfo(ruta).isDir(), objetivo == u"carpeta");
    QCOMPARE(QFileInfo(ruta).isFile(), false);
    if (comando == u"cmdRecuperar")
        QCOMPARE(v.ventana.datos(), ejemploListados()); // nothing read, nothing cleared
}

void TstComandos::imprimirConChequeoFallido()
{
    QTemporaryDir dir;
    VentanaDePrueba v;
    DatosECI d = ejemploListados();
    d.Preg[2].clear();
    v.ventana.mostrarDatos(d);
    {
        const EnCarpeta carpeta(dir.path());
        clic(v, "cmdImprimir");
    }
    QCOMPARE(v.plataforma->prompts(), QStringList{Textos::kFaltaPregunta.arg(3)});
    QVERIFY(v.plataforma->visor.isEmpty());
    QVERIFY(archivosEn(dir.path()).isEmpty());
}

void TstComandos::imprimirCaracterSinByte()
{
    QTemporaryDir dir;
    VentanaDePrueba v;
    DatosECI d = ejemploListados();
    d.Estudiantes[2] = u"Alumno \u2713"_s;
    v.ventana.mostrarDatos(d);
    {
        const EnCarpeta carpeta(dir.path());
        clic(v, "cmdImprimir");
    }
    QCOMPARE(v.plataforma->prompts(), QStringList{Textos::kCaracterNoListable.arg(
                                          Textos::kNombreEstudiante.arg(3), u"\u2713"_s)});
    QCOMPARE(v.ventana.intFrameActual, 2);
    QVERIFY(v.plataforma->visor.isEmpty());
    QVERIFY(archivosEn(dir.path()).isEmpty());
}

void TstComandos::abrirDesdeLaLineaDeComandos_data()
{
    QTest::addColumn<QString>("contenido"); // "ejemplo", "version", "danado", "nada", "carpeta"
    QTest::addColumn<QString>("mensaje");   // %1: the path read; empty: none
    QTest::addColumn<bool>("limpia");       // the window ends reset
    // clang-format off
    QTest::newRow("el ejemplo")   << u"ejemplo"_s << QString()                                          << false;
    QTest::newRow("otra version") << u"version"_s << Textos::kVersionIncompatible     << true;
    QTest::newRow("danado")       << u"danado"_s  << Textos::kArchivoDanado.arg(u"%1"_s, Textos::kDanoTermina.arg(Textos::kEnEstudiante.arg(15))) << true;
    QTest::newRow("no existe")    << u"nada"_s    << Textos::kNoSePudoLeer.arg(u"%1"_s, QString())             << false;
    QTest::newRow("carpeta")      << u"carpeta"_s << Textos::kNoSePudoLeer.arg(u"%1"_s, Textos::kEsCarpeta) << false;
    // clang-format on
}

// The file named on the command line loads as "recupera" would load it once
// its chooser had returned that path: same rule, messages and states.
void TstComandos::abrirDesdeLaLineaDeComandos()
{
    QFETCH(QString, contenido);
    QFETCH(QString, mensaje);
    QFETCH(bool, limpia);

    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"examen.zep"_s);
    QVERIFY(ponerEn(ruta, contenido));

    VentanaDePrueba v(ejemploListados());
    {
        const EnCarpeta carpeta(dir.path());
        v.ventana.abrirArchivo(u"examen"_s); // relative, without its extension
    }
    QVERIFY(v.plataforma->pedidos.isEmpty()); // no chooser
    QCOMPARE(v.ventana.cmdlgFile.FileName, nativa(ruta));
    if (mensaje.isEmpty()) {
        QVERIFY(v.plataforma->mensajes.isEmpty());
        QCOMPARE(v.ventana.datos(), ejemploRegistro());
    } else {
        QCOMPARE(v.plataforma->mensajes.size(), limpia ? 2 : 1);
        QVERIFY2(v.plataforma->mensajes[0].prompt.startsWith(
                     mensaje.contains(u"%1"_s) ? mensaje.arg(nativa(ruta)) : mensaje),
                 qPrintable(v.plataforma->mensajes[0].prompt));
        QCOMPARE(v.plataforma->mensajes[0].estilo, Estilo::kError);
        QCOMPARE(v.ventana.datos(), limpia ? DatosECI() : ejemploListados());
    }
}

// A file named without ".zep" that exists is read as named, not looked for
// under another name (the desktop opens a configuration by its content).
void TstComandos::abrirSinExtension()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"sin_extension"_s);
    crear(ruta, esperado::registro());
    crear(ruta + u".zep"_s, "\x04"
                            "0607");
    VentanaDePrueba v;
    v.ventana.abrirArchivo(ruta);
    QVERIFY(v.plataforma->mensajes.isEmpty());
    QCOMPARE(v.ventana.cmdlgFile.FileName, nativa(ruta));
    QCOMPARE(v.ventana.datos(), ejemploRegistro());
}

void TstComandos::soltarUnArchivo_data()
{
    QTest::addColumn<QString>("que");     // "zep", "dos", "carpeta", "mover", "remoto", "texto"
    QTest::addColumn<QString>("sobre");   // the window or a field
    QTest::addColumn<QString>("mensaje"); // why it was refused; %1 what was dropped
    const QString queSeSuelta = u' ' + Textos::kQueSeSuelta;
    // clang-format off
    QTest::newRow("un .zep en la ventana") << u"zep"_s     << u"frmECIZep"_s << QString();
    QTest::newRow("un .zep en un campo")   << u"zep"_s     << u"mskIdECI"_s  << QString();
    QTest::newRow("dos archivos")          << u"dos"_s     << u"frmECIZep"_s << TextosVentana::kSoltoVarios.arg(2) + queSeSuelta;
    QTest::newRow("dos archivos en un campo") << u"dos"_s  << u"mskIdECI"_s  << TextosVentana::kSoltoVarios.arg(2) + queSeSuelta;
    QTest::newRow("una carpeta")           << u"carpeta"_s << u"frmECIZep"_s << TextosVentana::kSoltoCarpeta + queSeSuelta;
    QTest::newRow("solo para mover")       << u"mover"_s   << u"mskIdECI"_s  << TextosVentana::kSoltoParaMover;
    QTest::newRow("de otro equipo")        << u"remoto"_s  << u"frmECIZep"_s << TextosVentana::kSoltoNoLocal.arg(u"sftp://servidor/examen.zep"_s) + queSeSuelta;
    QTest::newRow("nombre que no es UTF-8") << u"bytes"_s  << u"frmECIZep"_s << TextosVentana::kSoltoNoEsUtf8;
    QTest::newRow("texto en la ventana")   << u"texto"_s   << u"frmECIZep"_s << QString();
    // clang-format on
}

// One file dropped on the window loads as the command line's would. The
// source, which offers to copy, move or link, is told the file was copied: a
// source that moves would delete its original. Anything else that brings
// files is ignored, so that the source keeps them, and the user told why;
// text is the fields' own.
void TstComandos::soltarUnArchivo()
{
    QFETCH(QString, que);
    QFETCH(QString, sobre);
    QFETCH(QString, mensaje);

    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"examen.zep"_s);
    crear(ruta, esperado::registro());
    QMimeData datos;
    Qt::DropActions ofrecidas = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    if (que == u"zep") {
        datos.setUrls({QUrl::fromLocalFile(ruta)});
    } else if (que == u"dos") {
        datos.setUrls({QUrl::fromLocalFile(ruta), QUrl::fromLocalFile(ruta)});
    } else if (que == u"carpeta") {
        datos.setUrls({QUrl::fromLocalFile(dir.path())});
    } else if (que == u"mover") {
        datos.setUrls({QUrl::fromLocalFile(ruta)});
        ofrecidas = Qt::MoveAction;
    } else if (que == u"remoto") {
        datos.setUrls({QUrl(u"sftp://servidor/examen.zep"_s)});
    } else if (que == u"bytes") { // as a file manager gives a name in the code page
        datos.setUrls({QUrl::fromEncoded("file:///tmp/ex%E1men.zep")});
    } else {
        datos.setText(u"Lopez"_s);
    }

    VentanaDePrueba v; // nothing unsaved: nothing asked before the load
    QWidget* destino =
        sobre == u"frmECIZep" ? static_cast<QWidget*>(&v.ventana) : v.control<QLineEdit>(sobre);
    QDragEnterEvent entra(QPoint(3, 3), ofrecidas, &datos, Qt::LeftButton, Qt::NoModifier);
    entra.setDropAction(Qt::MoveAction); // what the source proposes
    QApplication::sendEvent(destino, &entra);
    if (que == u"texto") {
        QVERIFY(!entra.isAccepted()); // no field takes text dropped on the window
        return;
    }
    QVERIFY(entra.isAccepted());
    QDropEvent suelta(QPointF(3, 3), ofrecidas, &datos, Qt::LeftButton, Qt::NoModifier);
    suelta.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(destino, &suelta);
    QCoreApplication::processEvents(); // the drop is over: the file loads, or the message comes
    if (mensaje.isEmpty()) {
        QVERIFY(suelta.isAccepted());
        QCOMPARE(suelta.dropAction(), Qt::CopyAction);
        QCOMPARE(v.ventana.datos(), ejemploRegistro());
        QCOMPARE(v.ventana.cmdlgFile.FileName, nativa(ruta));
        QVERIFY(v.plataforma->mensajes.isEmpty());
    } else {
        QVERIFY(!suelta.isAccepted()); // the source keeps what it offered
        QCOMPARE(v.ventana.datos(), DatosECI());
        const QString soltado = que == u"carpeta" ? nativa(dir.path())
                                : que == u"bytes" ? u"/tmp/ex\\xe1men.zep"_s
                                                  : nativa(ruta);
        QCOMPARE(v.plataforma->prompts(), QStringList{mensaje.arg(soltado)});
    }
}

// A file that is read but refused clears the window as always; the values it
// held unsaved are offered back at once (Sí: with their file), and their
// copy stays on disk until the user has answered.
void TstComandos::rechazoDevuelveLoTipeado_data()
{
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("como"); // how the refused file comes
    QTest::newRow("sí, recupera") << int(Plataforma::kSi) << u"recupera"_s;
    QTest::newRow("no, recupera") << int(Plataforma::kNo) << u"recupera"_s;
    QTest::newRow("sí, soltado") << int(Plataforma::kSi) << u"soltar"_s;
}

void TstComandos::rechazoDevuelveLoTipeado()
{
    QFETCH(int, respuesta);
    QFETCH(QString, como);
    QTemporaryDir dir;
    const QString propio = dir.filePath(u"propio.zep"_s);
    const QString viejo = dir.filePath(u"viejo.zep"_s);
    crear(propio, esperado::registro());
    QVERIFY(ponerEn(viejo, u"version"_s));
    VentanaDePrueba v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.ventana.abrirArchivo(propio);
    auto* id = v.control<QLineEdit>(u"mskIdECI"_s);
    id->setFocus();
    QTRY_VERIFY(id->hasFocus());
    // Each row types its own value: windows of earlier rows leave their
    // copies in the same folder.
    const QString tipeado = u"tipeado "_s + QString::fromUtf8(QTest::currentDataTag());
    id->setText(tipeado);
    v.control<QLineEdit>(u"mskFechaECI"_s)->setFocus(); // the user moves on
    QTRY_VERIFY(!id->hasFocus());
    DatosECI tipeados = ejemploRegistro();
    tipeados.IdECI = tipeado;
    QCOMPARE(v.ventana.datos(), tipeados);

    const QString carpeta = CopiaDeRecuperacion().carpeta();
    // This window's copy: the one that holds what this row typed.
    const QByteArray marca = "\"IdECI\": \"" + tipeado.toUtf8() + '"';
    const auto copiaEnDisco = [&carpeta, &marca] {
        VentanaDePrueba::copiasAlDia();
        for (const QString& copia :
             QDir(carpeta).entryList({u"recuperacion-*.json"_s}, QDir::Files)) {
            const QByteArray json = leer(QDir(carpeta).filePath(copia));
            if (json.contains(marca))
                return json;
        }
        return QByteArray();
    };
    QStringList enLaPregunta;
    v.plataforma->alMostrar = [&](const QString& prompt) {
        if (prompt.startsWith(u"Quedaron"_s)) {
            QCOMPARE(v.ventana.datos(), DatosECI()); // cleared meanwhile
            QVERIFY(!copiaEnDisco().isEmpty());
        }
        enLaPregunta.append(prompt);
    };
    // Sí to losing the unsaved values, then the refusal, then the offer.
    v.plataforma->respuestas << Plataforma::kSi << Plataforma::kAceptar << respuesta;
    if (como == u"recupera") {
        v.plataforma->archivos.enqueue(viejo);
        clic(v, "cmdRecuperar");
    } else {
        v.ventana.soltarArchivo(viejo);
    }
    QCOMPARE(enLaPregunta.size(), 3);
    QCOMPARE(enLaPregunta[0], TextosVentana::kPerderSinGrabar.arg(nativa(viejo)));
    QCOMPARE(enLaPregunta[1], Textos::kVersionIncompatible);
    QVERIFY2(enLaPregunta[2].startsWith(u"Quedaron valores sin grabar de «%1», cambiados por "
                                        "última vez el "_s.arg(nativa(propio))),
             qPrintable(enLaPregunta[2]));
    if (respuesta == Plataforma::kSi) {
        QCOMPARE(v.ventana.datos(), tipeados);
        QCOMPARE(v.ventana.cmdlgFile.FileName, nativa(propio)); // what "graba" offers
        QVERIFY(!copiaEnDisco().isEmpty());
    } else {
        QCOMPARE(v.ventana.datos(), DatosECI());
        QCOMPARE(copiaEnDisco(), QByteArray());
    }
}

void TstComandos::cargarSobreValoresSinGrabar_data()
{
    QTest::addColumn<QString>("como"); // "recupera" or "soltar"
    QTest::addColumn<bool>("cambiados");
    QTest::addColumn<int>("respuesta");
    QTest::newRow("recupera, No") << u"recupera"_s << true << int(Plataforma::kNo);
    QTest::newRow("recupera, Sí") << u"recupera"_s << true << int(Plataforma::kSi);
    QTest::newRow("soltado, No") << u"soltar"_s << true << int(Plataforma::kNo);
    QTest::newRow("soltado, Sí") << u"soltar"_s << true << int(Plataforma::kSi);
    QTest::newRow("recupera sin cambios") << u"recupera"_s << false << 0;
    QTest::newRow("soltado sin cambios") << u"soltar"_s << false << 0;
}

// Values not yet saved are replaced by a load or a drop only once the user
// says so: one question, No the default, and No changes nothing (values,
// their copy on disk, the name the chooser offers). With nothing unsaved,
// nothing is asked.
void TstComandos::cargarSobreValoresSinGrabar()
{
    QFETCH(QString, como);
    QFETCH(bool, cambiados);
    QFETCH(int, respuesta);
    QTemporaryDir dir;
    const QString otro = dir.filePath(u"otro.zep"_s);
    crear(otro, esperado::registro());
    // The window starts from the defaults: values shown since are unsaved.
    VentanaDePrueba v;
    v.ventana.cmdlgFile.FileName = dir.filePath(u"antes.zep"_s);
    const DatosECI tipeados = cambiados ? ejemploListados() : DatosECI();
    v.ventana.mostrarDatos(tipeados);
    if (respuesta)
        v.plataforma->respuestas.enqueue(respuesta);
    if (como == u"recupera") {
        v.plataforma->archivos.enqueue(nativa(otro)); // as the chooser gives it
        clic(v, "cmdRecuperar");
    } else {
        QMimeData datos;
        datos.setUrls({QUrl::fromLocalFile(otro)});
        QDragEnterEvent entra(QPoint(3, 3), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&v.ventana, &entra);
        QDropEvent suelta(QPointF(3, 3), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&v.ventana, &suelta);
        QVERIFY(suelta.isAccepted()); // a configuration: taken, the question once the drop is over
        QVERIFY(v.plataforma->mensajes.isEmpty());
        QCoreApplication::processEvents(); // the drop is over
    }
    if (!cambiados) {
        QCOMPARE(v.plataforma->prompts(), QStringList());
        QCOMPARE(v.ventana.datos(), ejemploRegistro());
        return;
    }
    QCOMPARE(v.plataforma->prompts(),
             QStringList{TextosVentana::kPerderSinGrabar.arg(nativa(otro))});
    QCOMPARE(v.plataforma->mensajes[0].estilo, Estilo::kSiNoNoDefecto);
    if (respuesta == Plataforma::kSi) {
        QCOMPARE(v.ventana.datos(), ejemploRegistro());
        QCOMPARE(v.ventana.cmdlgFile.FileName, nativa(otro));
    } else {
        QCOMPARE(v.ventana.datos(), tipeados);
        if (como == u"soltar")
            QCOMPARE(v.ventana.cmdlgFile.FileName, dir.filePath(u"antes.zep"_s));
    }
}

// A dropped file that cannot be a configuration changes nothing and says
// so; a roster file dropped on the students' page fills the entries from
// the first empty one, by the paste's rules and question.
void TstComandos::soltarOtroArchivo_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("llena");       // all sixty entries written
    QTest::addColumn<QString>("segunda");  // the second student, when taken as a roster
    QTest::addColumn<bool>("aceptado");    // the source told the file was copied
    QTest::addColumn<QString>("mensaje");  // %1 the file's name as shown
    QTest::addColumn<QByteArray>("bytes"); // the file's, when not the roster below
    const QString reemplaza =
        Textos::kPegadoReemplaza.arg(Textos::kLaLista, u"1"_s, u"3"_s); // %1 still there
    // The same roster as a book, its cells apart.
    const QString fila =
        u"<table:table-row><table:table-cell><text:p>%1</text:p></table:table-cell>"
        "<table:table-cell><text:p>%2</text:p></table:table-cell></table:table-row>"_s;
    const QByteArray ods =
        libros::ods(u"<table:table table:name=\"Hoja1\">"_s + fila.arg(u"Zapata"_s, u"Juan"_s) +
                    fila.arg(u"Álvarez"_s, u"María"_s) + u"</table:table>"_s);
    const QString celdas =
        u"<c t=\"inlineStr\"><is><t>%1</t></is></c><c t=\"inlineStr\"><is><t>%2</t></is></c>"_s;
    const QByteArray xlsx = libros::xlsx(
        {{u"Hoja1"_s, u"<row>"_s + celdas.arg(u"Zapata"_s, u"Juan"_s) + u"</row><row>"_s +
                          celdas.arg(u"Álvarez"_s, u"María"_s) + u"</row>"_s}});
    // clang-format off
    QTest::newRow("lista en la pestaña ECI") << u"nombres.txt"_s << 1 << false << QString() << false << Textos::kListaFueraDeEstudiantes << QByteArray();
    QTest::newRow("lista en Estudiantes")    << u"nombres.txt"_s << 3 << false << u"Álvarez María"_s << true << reemplaza << QByteArray();
    // One column to the CSV reader: no separator splits every row alike.
    QTest::newRow("CSV en Estudiantes")      << u"NOMBRES.CSV"_s << 3 << false << u"Álvarez;María"_s << true << reemplaza << QByteArray();
    QTest::newRow("lista sobre la lista llena") << u"nombres.txt"_s << 3 << true << QString() << true
        << Textos::kListaSinLugar.arg(Textos::kLaLista, u"2"_s, u"60"_s) << QByteArray();
    QTest::newRow("libro .ods en Estudiantes") << u"nombres.ods"_s << 3 << false << u"Álvarez María"_s << true << reemplaza << ods;
    QTest::newRow("libro .xlsx en Estudiantes") << u"nombres.xlsx"_s << 3 << false << u"Álvarez María"_s << true << reemplaza << xlsx;
    QTest::newRow("libro en la pestaña ECI") << u"nombres.ods"_s << 1 << false << QString() << false << Textos::kListaFueraDeEstudiantes << ods;
    QTest::newRow("libro dañado en Estudiantes") << u"nombres.xlsx"_s << 3 << false << QString() << false << Textos::kLibroDanado << xlsx.left(200);
    QTest::newRow("libro .xls en Estudiantes") << u"nombres.xls"_s << 3 << false << QString() << false << Textos::kLibroDeCalculo << QByteArray();
    QTest::newRow("otro en Estudiantes")     << u"nombres.dat"_s << 3 << false << QString() << false
        << Textos::kNoEsConfiguracion + u' ' + Textos::kQueSeSuelta << QByteArray();
    // clang-format on
}

// A file dropped where it cannot be taken is ignored at once and said why
// after, with what to drop where; the messages of a roster name its file.
void TstComandos::soltarOtroArchivo()
{
    QFETCH(QString, nombre);
    QFETCH(int, tab);
    QFETCH(bool, llena);
    QFETCH(QString, segunda);
    QFETCH(bool, aceptado);
    QFETCH(QString, mensaje);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(nombre);
    crear(ruta, !bytes.isEmpty() ? bytes
                                 : QByteArray("Zapata\tJuan\r\n\xC1lvarez;Mar\xED"
                                              "a\r\n")); // as a spreadsheet saves it
    DatosECI d = ejemploListados();                      // entries 1 and 3 filled
    if (llena) {
        for (int i = 0; i < DatosECI::kEstudiantes; ++i)
            d.Estudiantes[i] = u"Estudiante %1"_s.arg(i + 1);
    }
    VentanaDePrueba v(d);
    v.plataforma->respuestas.enqueue(Plataforma::kSi);
    v.ventana.MostrarTab(tab);
    QMimeData datos;
    datos.setUrls({QUrl::fromLocalFile(ruta)});
    QDragEnterEvent entra(QPoint(3, 3), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v.ventana, &entra);
    QVERIFY(entra.isAccepted());
    QDropEvent suelta(QPointF(3, 3), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v.ventana, &suelta);
    QCOMPARE(suelta.isAccepted(), aceptado);
    QCoreApplication::processEvents();
    if (!segunda.isEmpty()) {
        d.Estudiantes[1] = u"Zapata Juan"_s;
        d.Estudiantes[2] = segunda;
    }
    QCOMPARE(v.plataforma->prompts(), QStringList{mensaje.arg(nativa(ruta))});
    QCOMPARE(v.ventana.datos(), d);
}

// A book with several sheets with something asks for each in turn, naming
// them all, until one is taken (it fills the entries as a roster) or the
// user cancels; a sheet with nothing is not offered.
void TstComandos::soltarLibroDeVariasHojas_data()
{
    QTest::addColumn<QList<int>>("respuestas");
    QTest::addColumn<int>("preguntas");
    QTest::addColumn<QString>("tomada"); // the second entry's, empty: none
    QTest::newRow("la primera") << QList<int>{Plataforma::kSi} << 1 << u"Ana"_s;
    QTest::newRow("la segunda") << QList<int>{Plataforma::kNo, Plataforma::kSi} << 2 << u"Luz"_s;
    QTest::newRow("cancelada") << QList<int>{Plataforma::kCancelar} << 1 << QString();
    QTest::newRow("ninguna") << QList<int>{Plataforma::kNo, Plataforma::kNo} << 2 << QString();
}

void TstComandos::soltarLibroDeVariasHojas()
{
    QFETCH(QList<int>, respuestas);
    QFETCH(int, preguntas);
    QFETCH(QString, tomada);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"curso.xlsx"_s);
    const QString fila = u"<row><c t=\"inlineStr\"><is><t>%1</t></is></c></row>"_s;
    crear(ruta, libros::xlsx({{u"1.º A"_s, fila.arg(u"Ana"_s)},
                              {u"Notas"_s, QString()},
                              {u"1.º B"_s, fila.arg(u"Luz"_s)}}));
    DatosECI d = ejemploListados(); // entries 1 and 3 filled
    d.Estudiantes[2].clear();
    VentanaDePrueba v(d);
    for (const int r : respuestas)
        v.plataforma->respuestas.enqueue(r);
    v.ventana.MostrarTab(3);
    v.ventana.soltarArchivo(ruta);
    QCoreApplication::processEvents();
    const QString nombre = nativa(ruta);
    const QString hojas = u"«1.º A», «1.º B»"_s;
    const QStringList esperadas{Textos::kLibroVariasHojas.arg(nombre, u"2"_s, hojas, u"1.º A"_s),
                                Textos::kLibroUltimaHoja.arg(nombre, u"2"_s, hojas, u"1.º B"_s)};
    QCOMPARE(v.plataforma->prompts().mid(0, preguntas), esperadas.mid(0, preguntas));
    QCOMPARE(v.plataforma->mensajes[0].estilo,
             Plataforma::kSiNoCancelar | Plataforma::kIconoPregunta);
    if (preguntas > 1)
        QCOMPARE(v.plataforma->mensajes[1].estilo, Plataforma::kSiNo | Plataforma::kIconoPregunta);
    if (!tomada.isEmpty())
        d.Estudiantes[1] = tomada;
    QCOMPARE(v.ventana.datos(), d);
}

// A save whose data cannot be synced to the disk fails as a save: the old
// file stays as it was, nothing is left beside it, and the user is told.
// Runs under a preload library that fails the sync (ctest
// tst_comandos_sinsync).
void TstComandos::grabaSinSyncDejaElAnterior()
{
    if (!qEnvironmentVariableIsSet("ECIZEP_FALLA_SYNC"))
        QSKIP("runs with the library that fails fdatasync preloaded");
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"examen.zep"_s);
    crear(ruta, "anterior");
    VentanaDePrueba v(ejemploRegistro());
    v.plataforma->archivos.enqueue(ruta);
    clic(v, "cmdGrabar");
    QCOMPARE(v.plataforma->prompts(),
             QStringList{u"No se pudo grabar el archivo «%1»: el disco está lleno\nEl archivo "
                         "anterior quedó como estaba."_s.arg(nativa(ruta))});
    QCOMPARE(leer(ruta), QByteArray("anterior"));
    QCOMPARE(archivosEn(dir.path()), QStringList{u"examen.zep"_s});
}

// The window's save into a folder the caller names, on a file system of
// its choosing (a FAT, exFAT or NTFS image, tests/storage/sistemas.sh): a
// new file and then the same over it, byte for byte, with nothing left
// beside them.
void TstComandos::grabarEnLaCarpetaDada()
{
    const QString carpeta = qEnvironmentVariable("ECIZEP_CARPETA_DE_PRUEBA");
    if (carpeta.isEmpty())
        QSKIP("runs in the folder given in ECIZEP_CARPETA_DE_PRUEBA");
    const QString ruta = QDir(carpeta).filePath(u"ventana.zep"_s);
    QFile::remove(ruta);
    DatosECI otro = ejemploRegistro();
    otro.IdECI = u"OTRO"_s;
    for (const DatosECI& datos : {otro, ejemploRegistro()}) {
        VentanaDePrueba v(datos);
        v.plataforma->archivos.enqueue(ruta);
        clic(v, "cmdGrabar");
        QCOMPARE(v.plataforma->prompts(), QStringList());
    }
    QCOMPARE(leer(ruta).toHex(' '), esperado::registro().toHex(' '));
    QVERIFY(!archivosEn(carpeta).join(u' ').contains(u".ecizep-"_s));
}

void TstComandos::teclasDeLosComandos_data()
{
    QTest::addColumn<QString>("desde"); // the widget with the focus
    QTest::addColumn<int>("tab");       // the tab in front
    QTest::addColumn<int>("tecla");     // with Ctrl
    QTest::addColumn<QString>("boton"); // the command it runs
    // clang-format off
    QTest::newRow("Ctrl+S, id del ECI")     << u"mskIdECI"_s          << 1 << int(Qt::Key_S) << u"cmdGrabar"_s;
    QTest::newRow("Ctrl+S, desde finaliza") << u"cmdFin"_s            << 3 << int(Qt::Key_S) << u"cmdGrabar"_s;
    QTest::newRow("Ctrl+O, estudiante")     << u"txtEstudiantes_5"_s  << 3 << int(Qt::Key_O) << u"cmdRecuperar"_s;
    QTest::newRow("Ctrl+O, la tira")        << u"tbstrpECITabs_barra"_s << 2 << int(Qt::Key_O) << u"cmdRecuperar"_s;
    QTest::newRow("Ctrl+E, fila")           << u"txtCons_2"_s         << 4 << int(Qt::Key_E) << u"cmdExportar"_s;
    QTest::newRow("Ctrl+E, fecha")          << u"mskFechaECI"_s       << 1 << int(Qt::Key_E) << u"cmdExportar"_s;
    QTest::newRow("Ctrl+E, clave")          << u"mskPwdCorrector"_s   << 2 << int(Qt::Key_E) << u"cmdExportar"_s;
    QTest::newRow("Ctrl+P, corrector")      << u"mskCorrector"_s      << 2 << int(Qt::Key_P) << u"cmdImprimir"_s;
    QTest::newRow("Ctrl+P, marca de fila")  << u"chkSituaciones_2"_s  << 4 << int(Qt::Key_P) << u"cmdImprimir"_s;
    // clang-format on
}

// Ctrl+S, Ctrl+O, Ctrl+E and Ctrl+P run graba, recupera, exportar and
// imprime from any field, the strip or a button, as their clicks do: the
// same chooser asked the same, the same summary; the field keeps the focus
// and its text; the button's tooltip and description name the key.
void TstComandos::teclasDeLosComandos()
{
    QFETCH(QString, desde);
    QFETCH(int, tab);
    QFETCH(int, tecla);
    QFETCH(QString, boton);
    QTemporaryDir dir;
    const EnCarpeta carpeta(dir.path());
    struct Hecho
    {
        QList<Plataforma::PedidoArchivo> pedidos;
        QList<QByteArray> enVisor;
        QStringList prompts;
        DatosECI datos;
        QString foco;
        QString ayuda, descripcion;
    };
    const auto correr = [&](bool conTecla) {
        VentanaDePrueba v(ejemploListados());
        v.ventana.cmdlgFile.FileName = dir.filePath(u"examen.zep"_s);
        v.ventana.MostrarTab(tab);
        auto* campo = v.control<QWidget>(desde);
        [&] { QVERIFY(QTest::qWaitForWindowActive(&v.ventana)); }();
        campo->setFocus();
        [&] { QTRY_VERIFY(campo->hasFocus()); }();
        if (conTecla)
            QTest::keyClick(campo, Qt::Key(tecla), Qt::ControlModifier);
        else
            clic(v, qPrintable(boton));
        auto* b = v.control<QToolButton>(boton);
        const QWidget* foco = QApplication::focusWidget();
        return Hecho{v.plataforma->pedidos,
                     v.plataforma->enVisor,
                     v.plataforma->prompts(),
                     v.ventana.datos(),
                     foco ? foco->objectName() : QString(),
                     b->toolTip(),
                     b->accessibleDescription()};
    };
    const Hecho porClic = correr(false);
    const Hecho porTecla = correr(true);
    QVERIFY(porTecla.pedidos.size() + porTecla.enVisor.size() > 0); // the command ran
    QCOMPARE(porTecla.pedidos.size(), porClic.pedidos.size());
    for (qsizetype i = 0; i < porTecla.pedidos.size(); ++i) {
        QCOMPARE(porTecla.pedidos[i].titulo, porClic.pedidos[i].titulo);
        QCOMPARE(porTecla.pedidos[i].abrir, porClic.pedidos[i].abrir);
        QCOMPARE(porTecla.pedidos[i].nombre, porClic.pedidos[i].nombre);
    }
    QCOMPARE(porTecla.enVisor, porClic.enVisor);
    QCOMPARE(porTecla.prompts, porClic.prompts);
    QCOMPARE(porTecla.datos, ejemploListados());
    QCOMPARE(porTecla.foco, desde);
    const QString nombreDeTecla =
        QKeySequence(Qt::CTRL | Qt::Key(tecla)).toString(QKeySequence::NativeText);
    QVERIFY2(porTecla.ayuda.endsWith(u" (%1)."_s.arg(nombreDeTecla)), qPrintable(porTecla.ayuda));
    QCOMPARE(porTecla.descripcion, porTecla.ayuda);
}

void TstComandos::eligeDondeEstaElExamen_data()
{
    QTest::addColumn<QString>("como"); // how the exam came into the window
    QTest::newRow("grabado") << u"graba"_s;
    QTest::newRow("recuperado") << u"recupera"_s;
    QTest::newRow("de la línea de comandos") << u"inicio"_s;
    QTest::newRow("soltado") << u"soltado"_s;
}

// Once the exam was saved to or read from a folder, both export choosers
// open there, with no name; the save's chooser offers the exam's file.
// Another folder is the program's current one all along.
void TstComandos::eligeDondeEstaElExamen()
{
    QFETCH(QString, como);
    QTemporaryDir dir;
    QTemporaryDir actual;
    const EnCarpeta carpeta(actual.path());
    QVERIFY(QDir(dir.path()).mkpath(u"examenes"_s));
    const QString examen = dir.filePath(u"examenes/examen.zep"_s);
    const QString suCarpeta = nativa(dir.filePath(u"examenes"_s));
    if (como != u"graba")
        crear(examen, esperado::registro());
    VentanaDePrueba v;
    if (como == u"graba") {
        v.ventana.mostrarDatos(ejemploRegistro());
        v.plataforma->archivos.enqueue(examen);
        clic(v, "cmdGrabar");
    } else if (como == u"recupera") {
        v.plataforma->archivos.enqueue(examen);
        clic(v, "cmdRecuperar");
    } else if (como == u"inicio") {
        v.ventana.abrirArchivo(examen);
    } else {
        v.ventana.soltarArchivo(examen);
    }
    QCOMPARE(v.plataforma->prompts(), QStringList());
    QCOMPARE(v.ventana.datos(), ejemploRegistro());
    v.plataforma->pedidos.clear();
    v.plataforma->archivos.enqueue(u"alumnos"_s); // a bare name: the current folder's
    clic(v, "cmdExportar");                       // the second chooser cancelled
    clic(v, "cmdGrabar");                         // cancelled
    QCOMPARE(v.plataforma->pedidos.size(), 3);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(v.plataforma->pedidos[i].carpeta, suCarpeta);
        QVERIFY(v.plataforma->pedidos[i].nombre.isEmpty());
    }
    QCOMPARE(v.plataforma->pedidos[2].carpeta, suCarpeta);
    QVERIFY(QFileInfo::exists(actual.filePath(u"alumnos.dat"_s)));
}

void TstComandos::elTituloDiceElResultado_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("anuncio"); // the outcome, its file named
    QTest::newRow("graba") << u"cmdGrabar"_s
                           << TextosVentana::kAnuncioGrabadoOrdenado.arg(u"examen.zep"_s);
    QTest::newRow("exportar") << u"cmdExportar"_s
                              << TextosVentana::kAnuncioPlanilla.arg(u"docentes.dat"_s);
    QTest::newRow("imprime") << u"cmdImprimir"_s
                             << TextosVentana::kAnuncioResumen.arg(u"ECI.TXT"_s);
}

// A save, an export or a print that went well shows its outcome in the
// window's title for a moment, with no box to close and nothing moved; then
// the title is as it was.
void TstComandos::elTituloDiceElResultado()
{
    QFETCH(QString, boton);
    QFETCH(QString, anuncio);
    QTemporaryDir dir;
    const EnCarpeta carpeta(dir.path());
    VentanaDePrueba v(ejemploListados());
    v.ventana.ponerCaption();
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    const QString titulo = v.ventana.windowTitle();
    const QSize tamano = v.ventana.size();
    v.plataforma->archivos << dir.filePath(u"examen.zep"_s) << dir.filePath(u"alumnos.dat"_s)
                           << dir.filePath(u"docentes.dat"_s);
    if (boton == u"cmdExportar")
        v.plataforma->archivos.dequeue();
    clic(v, qPrintable(boton));
    QCOMPARE(v.plataforma->prompts(), QStringList());
    QCOMPARE(v.ventana.windowTitle(), TextosVentana::kTituloConAnuncio.arg(anuncio, titulo));
    QCOMPARE(v.ventana.size(), tamano);
    QTRY_COMPARE_WITH_TIMEOUT(v.ventana.windowTitle(), titulo,
                              4 * Formulario::kSegundosDelAnuncio * 1000);
    QCOMPARE(v.ventana.size(), tamano);
}

QTEST_MAIN(TstComandos)
#include "tst_comandos.moc"
