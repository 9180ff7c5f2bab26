// The program's operations without any window: what each gives back, and
// the words the user reads, for the outcomes both front ends show.

#include "Archivos.h"
#include "Comun.h"
#include "Ejemplos.h"
#include "libros/Libro.h"
#include "libros/Libros.h"
#include "model/CodePage.h"
#include "model/TextosArchivos.h"
#include "model/TextosCopia.h"
#include "model/TextosRevision.h"
#include "operaciones/CopiaEnSegundoPlano.h"
#include "operaciones/Operaciones.h"
#include "operaciones/Recuperacion.h"

#include <QLockFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

class TstOperaciones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cargar_data();
    void cargar();
    void cargarLoQueUnCampoNoMuestra();
    void prepararGrabacion_data();
    void prepararGrabacion();
    void prepararPlanillas();
    void grabarConfiguracion();
    void noSePudoGrabar_data();
    void noSePudoGrabar();
    void grabarPlanillas_data();
    void grabarPlanillas();
    void grabarResumen();
    void copia();
    void copiaEnSegundoPlano();
    void copiaSinHome();
    void copiaFueraDeSusCampos_data();
    void copiaFueraDeSusCampos();
    void paraElVisor();
    void soltado_data();
    void soltado();
    void listaDeEstudiantes_data();
    void listaDeEstudiantes();
    void libroRechazado_data();
    void libroRechazado();
    void hojasDeLibro();

private:
    QString ruta(const QString& nombre) const { return m_dir->filePath(nombre); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstOperaciones::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Each kind of file gives its outcome, and the message names the file where
// the text says so itself.
void TstOperaciones::cargar_data()
{
    QTest::addColumn<QString>("que");
    QTest::addColumn<int>("resultado");   // the variant's index
    QTest::addColumn<QString>("mensaje"); // "%1" stands for the path shown
    QTest::newRow("ejemplo") << u"ejemplo"_s << 0 << QString();
    QTest::newRow("otra versión") << u"version"_s << 1 << Textos::kVersionIncompatible;
    QTest::newRow("dañado") << u"danado"_s << 1
                            << Textos::kArchivoDanado.arg(
                                   u"%1"_s,
                                   Textos::kDanoTermina.arg(Textos::kEnEstudiante.arg(15)));
    QTest::newRow("carpeta") << u"carpeta"_s << 2
                             << Textos::kNoSePudoLeer.arg(u"%1"_s, Textos::kEsCarpeta);
    QTest::newRow("nada") << u"nada"_s << 2
                          << Textos::kNoSePudoLeer.arg(u"%1"_s, Textos::kNoExiste);
    // No configuration of any version: nothing is cleared.
    QTest::newRow("una lista") << u"lista"_s << 2 << Textos::kNoEsConfiguracion;
}

void TstOperaciones::cargar()
{
    QFETCH(QString, que);
    QFETCH(int, resultado);
    QFETCH(QString, mensaje);
    const QString archivo = ruta(u"x.zep"_s);
    PONER_EN(archivo, que);
    const Operaciones::Carga carga = Operaciones::cargar(archivo);
    QCOMPARE(int(carga.index()), resultado);
    if (resultado == 0) {
        QCOMPARE(std::get<Operaciones::Cargado>(carga).datos, ejemploRegistro());
        QCOMPARE(std::get<Operaciones::Cargado>(carga).aviso, std::nullopt);
        return;
    }
    const Operaciones::Mensaje m = resultado == 1 ? std::get<Operaciones::Rechazado>(carga).mensaje
                                                  : std::get<Operaciones::NoLeido>(carga).mensaje;
    QCOMPARE(m.texto, mensaje.contains(u"%1") ? mensaje.arg(nativa(archivo)) : mensaje);
    QCOMPARE(m.nombraArchivo, mensaje.contains(u"%1"));
}

// A file another tool wrote, with a tab in a student's entry and the bytes
// the code page leaves undefined in the password, opens: the tab is shown
// (and saved) as a blank, the user is told once which values, and the five
// bytes go back to the file as they came.
void TstOperaciones::cargarLoQueUnCampoNoMuestra()
{
    QByteArray bytes = esperado::registro();
    const QByteArray clave = esperado::campo("clav");
    const QByteArray lopez = esperado::campo("Lopez");
    bytes.replace(bytes.indexOf(clave), clave.size(), esperado::campo("\x81\x8D\x8F\x90\x9D"));
    bytes.replace(bytes.indexOf(lopez), lopez.size(), esperado::campo("Lo\tpez"));
    const QString archivo = ruta(u"otra-herramienta.zep"_s);
    crear(archivo, bytes);

    const auto carga = Operaciones::cargar(archivo);
    const auto* cargado = std::get_if<Operaciones::Cargado>(&carga);
    QVERIFY(cargado);
    QCOMPARE(cargado->datos.Estudiantes[0], u"Lo pez"_s);
    QCOMPARE(cargado->datos.PwdCorrector, u"\u0081\u008D\u008F\u0090\u009D"_s);
    QVERIFY(cargado->aviso);
    QCOMPARE(cargado->aviso->texto,
             Textos::kControlesABlancos.arg(nativa(archivo), u"Estudiante nro. 1"_s));

    const auto grabacion = Operaciones::prepararGrabacion(cargado->datos);
    QVERIFY(std::holds_alternative<Operaciones::Grabacion>(grabacion));
    QByteArray esperados = bytes;
    esperados.replace("Lo\tpez", "Lo pez");
    QCOMPARE(std::get<Operaciones::Grabacion>(grabacion).registro.toHex(' '), esperados.toHex(' '));
}

// The first failure names the field as the window shows it, before the
// roster moves: a value the file cannot hold in entry 5 is entry 5.
void TstOperaciones::prepararGrabacion_data()
{
    QTest::addColumn<Cambio>("cambio");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("indice");
    QTest::newRow("sin id") << Cambio([](DatosECI& d) { d.IdECI.clear(); })
                            << Textos::kIdECIInvalido << 0;
    QTest::newRow("fila sin pregunta")
        << Cambio([](DatosECI& d) { d.Preg[0].clear(); }) << Textos::kFaltaPregunta.arg(1) << 0;
    QTest::newRow("carácter en la entrada 5")
        << Cambio([](DatosECI& d) { d.Estudiantes[4] = u"Zoë ☺"_s; })
        << Textos::kCaracterNoGuardable.arg(Textos::kNombreEstudiante.arg(5), u"☺"_s) << 4;
    QTest::newRow("demasiado largo")
        << Cambio([](DatosECI& d) { d.Estudiantes[9] = QString(256, u'a'); })
        << Textos::kDemasiadoLargo.arg(Textos::kNombreEstudiante.arg(10)).arg(256).arg(255) << 9;
}

void TstOperaciones::prepararGrabacion()
{
    QFETCH(Cambio, cambio);
    QFETCH(QString, mensaje);
    QFETCH(int, indice);
    DatosECI d = ejemploRegistro();
    cambio(d);
    const auto preparada = Operaciones::prepararGrabacion(d);
    const auto* falla = std::get_if<Falla>(&preparada);
    QVERIFY(falla);
    QCOMPARE(falla->mensaje, mensaje);
    QCOMPARE(falla->indice, indice);

    // The roster is compacted and sorted, and the record is the documented one.
    DatosECI desordenado = ejemploRegistro();
    desordenado.Estudiantes[0].clear();
    desordenado.Estudiantes[7] = u"Lopez"_s;
    std::swap(desordenado.Estudiantes[1], desordenado.Estudiantes[7]);
    const auto bien = Operaciones::prepararGrabacion(desordenado);
    const auto& grabacion = std::get<Operaciones::Grabacion>(bien);
    QCOMPARE(grabacion.estudiantes.mid(0, 3), (QStringList{u"Lopez"_s, u"Perez"_s, QString()}));
    QCOMPARE(grabacion.registro, esperado::registro());
}

// The sheets' check is the listings' one; a password the listings never
// print cannot stop them.
void TstOperaciones::prepararPlanillas()
{
    DatosECI d = ejemploListados();
    d.PwdCorrector = u"☺"_s;
    const auto bien = Operaciones::prepararPlanillas(d);
    const auto& planillas = std::get<Operaciones::Planillas>(bien);
    QCOMPARE(Operaciones::textoDe(planillas, Operaciones::TipoPlanilla::Estudiantes).size(), 205);
    QCOMPARE(Operaciones::textoDe(planillas, Operaciones::TipoPlanilla::Correctores).size(), 297);

    d.Corrector = u"Ana ☺"_s;
    const auto mal = Operaciones::prepararPlanillas(d);
    QCOMPARE(std::get<Falla>(mal).mensaje,
             Textos::kCaracterNoListable.arg(Textos::kNombreCorrector, u"☺"_s));
    d.Estudiantes.fill(QString());
    QCOMPARE(std::get<Falla>(Operaciones::prepararPlanillas(d)).mensaje, Textos::kSinEstudiantes);
}

void TstOperaciones::grabarConfiguracion()
{
    const QString archivo = ruta(u"x.zep"_s);
    QCOMPARE(
        std::get<Operaciones::Escrito>(Operaciones::grabarConfiguracion(archivo, "nuevo")).ruta,
        archivo);
    QCOMPARE(leer(archivo), QByteArray("nuevo"));
    const QString carpeta = ruta(u"carpeta.zep"_s);
    QVERIFY(QDir().mkdir(carpeta));
    const auto resultado = Operaciones::grabarConfiguracion(carpeta, "nuevo");
    const auto* fallo = std::get_if<Operaciones::Mensaje>(&resultado);
    QVERIFY(fallo);
    QCOMPARE(fallo->texto,
             Textos::kNoSePudoGrabar.arg(u"%1"_s, Textos::kEsCarpeta).arg(nativa(carpeta)));
    QCOMPARE(Operaciones::revisarDestino(carpeta)->texto, fallo->texto);
    QCOMPARE(Operaciones::revisarDestino(archivo), std::nullopt);
}

// One sentence for every failed write, with the old file's fate when there
// was one.
void TstOperaciones::noSePudoGrabar_data()
{
    using Q = Operaciones::LoQueQueda;
    QTest::addColumn<Q>("queda");
    QTest::addColumn<QString>("mensaje"); // %1 the file, %2 and %3 the pair
    QTest::newRow("nuevo") << Q::SinDecir
                           << Textos::kNoSePudoGrabar.arg(u"%1"_s, Textos::kDiscoLleno);
    QTest::newRow("había uno") << Q::Anterior
                               << Textos::kNoSePudoGrabarAnteriorIntacto.arg(u"%1"_s,
                                                                             Textos::kDiscoLleno);
    QTest::newRow("par como estaba")
        << Q::ParAnterior
        << Textos::kParIntacto.arg(u"%1"_s, Textos::kDiscoLleno, u"%2"_s, u"%3"_s);
    QTest::newRow("par sin escribir")
        << Q::ParSinEscribir
        << Textos::kParSinEscribir.arg(u"%1"_s, Textos::kDiscoLleno, u"%2"_s, u"%3"_s);
    QTest::newRow("par nuevo") << Q::ParNuevo
                               << Textos::kParNuevo.arg(u"%1"_s, Textos::kDiscoLleno, u"%2"_s,
                                                        u"%3"_s);
}

void TstOperaciones::noSePudoGrabar()
{
    QFETCH(Operaciones::LoQueQueda, queda);
    QFETCH(QString, mensaje);
    const QString archivo = ruta(u"línea\nnueva.dat"_s);
    const QString a = ruta(u"a.dat"_s);
    QCOMPARE(Operaciones::noSePudoGrabar(archivo, Textos::kDiscoLleno, queda, {a, archivo}).texto,
             mensaje.arg(nativa(m_dir->filePath(u"línea\\nnueva.dat"_s)), nativa(a),
                         nativa(m_dir->filePath(u"línea\\nnueva.dat"_s))));
}

// The pair: written, refused because a sheet is there, or stopped by the
// listings' check before anything is written.
void TstOperaciones::grabarPlanillas_data()
{
    QTest::addColumn<bool>("hayUna");
    QTest::addColumn<bool>("reemplazar");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<int>("resultado");
    // The result's index: Escrito, Falla, YaExiste.
    QTest::newRow("nuevas") << false << false << true << 0;
    QTest::newRow("una ya está") << true << false << true << 2;
    QTest::newRow("reemplaza") << true << true << true << 0;
    QTest::newRow("sin estudiantes") << false << false << false << 1;
}

void TstOperaciones::grabarPlanillas()
{
    QFETCH(bool, hayUna);
    QFETCH(bool, reemplazar);
    QFETCH(bool, valido);
    QFETCH(int, resultado);
    using Operaciones::TipoPlanilla;
    const QString correctores =
        Operaciones::rutaDePlanilla(m_dir->path(), u"ex"_s, TipoPlanilla::Correctores);
    QCOMPARE(correctores, ruta(u"ex-correctores.dat"_s));
    if (hayUna)
        crear(correctores, "viejo");
    DatosECI d = ejemploListados();
    if (!valido)
        d.Estudiantes.fill(QString());
    const auto escrito = Operaciones::grabarPlanillas(m_dir->path(), u"ex"_s, d, reemplazar);
    QCOMPARE(int(escrito.index()), resultado);
    const QString estudiantes = ruta(u"ex-estudiantes.dat"_s);
    if (resultado == 0) {
        QCOMPARE(leer(estudiantes).size(), 205);
        QCOMPARE(leer(correctores).size(), 297);
        return;
    }
    if (resultado == 2)
        QCOMPARE(std::get<Operaciones::YaExiste>(escrito).ruta, correctores);
    else
        QCOMPARE(std::get<Falla>(escrito).mensaje, Textos::kSinEstudiantes);
    QVERIFY(!QFile::exists(estudiantes)); // nothing was written
    QCOMPARE(leer(correctores), hayUna ? QByteArray("viejo") : QByteArray("<no existe>"));
}

void TstOperaciones::grabarResumen()
{
    const auto escrito = Operaciones::grabarResumen(m_dir->path(), ejemploListados());
    QCOMPARE(std::get<Operaciones::Escrito>(escrito).ruta, ruta(u"ECI.TXT"_s));
    QCOMPARE(leer(ruta(u"ECI.TXT"_s)), esperado::resumen());

    DatosECI d = ejemploListados();
    d.FechaECI = u"__/__/____"_s;
    QCOMPARE(std::get<Falla>(Operaciones::grabarResumen(m_dir->path(), d)).mensaje,
             Textos::kFechaInvalida);
}

// What the user is told of the copy of unsaved values: the question with
// the time of the last change, a damaged copy set aside, a copy that
// cannot be written.
void TstOperaciones::copia()
{
    const QString carpeta = ruta(u"datos"_s);
    {
        CopiaDeRecuperacion propia(carpeta);
        ValoresSinGrabar v{
            ejemploRegistro(), 2, QDateTime(QDate(2026, 3, 4), QTime(9, 5), Qt::LocalTime), {}};
        QCOMPARE(Operaciones::guardarCopia(propia, v), std::nullopt);
    } // its window is gone: the copy is an orphan

    CopiaDeRecuperacion otra(carpeta);
    const auto hallada = Operaciones::buscarCopia(otra);
    const auto& ofrecida = std::get<Operaciones::CopiaOfrecida>(hallada);
    QCOMPARE(ofrecida.pregunta, Textos::kRecuperarPregunta.arg(u"04/03/2026"_s, u"09:05"_s));
    QCOMPARE(ofrecida.valores.datos, ejemploRegistro());
    QCOMPARE(ofrecida.valores.tab, 2);
    otra.descartarHuerfana();
    QCOMPARE(Operaciones::buscarCopia(otra).index(), 0u);

    crear(carpeta + u"/recuperacion-x.json"_s, "{ no es una copia");
    const auto danada = Operaciones::buscarCopia(otra);
    QCOMPARE(std::get<Operaciones::Mensaje>(danada).texto,
             Textos::kCopiaDanada.arg(nativa(carpeta + u"/recuperacion-x.json.danada"_s)));

    const QString archivo = ruta(u"un-archivo"_s);
    crear(archivo, "x");
    CopiaDeRecuperacion imposible(archivo + u"/datos"_s);
    const auto mensaje = Operaciones::guardarCopia(imposible, {});
    QVERIFY(mensaje);
    QCOMPARE(mensaje->texto, Textos::kCopiaNoSeGraba.arg(u"%1"_s, Textos::kNoSePudoCrearCarpeta)
                                 .arg(nativa(archivo + u"/datos"_s)));
}

// The copy written off the caller's thread: values handed over faster than
// the disk takes them end with the newest on disk, all of it there once the
// object goes; a copy that cannot be written is told on the caller's thread
// with the values it did not keep; the search at start is answered there too.
void TstOperaciones::copiaEnSegundoPlano()
{
    const QString carpeta = ruta(u"datos"_s);
    DatosECI d = ejemploRegistro();
    {
        CopiaEnSegundoPlano copia(std::make_unique<CopiaDeRecuperacion>(carpeta));
        for (int i = 0; i < 300; ++i) {
            d.IdECI = u"T-%1"_s.arg(i);
            copia.guardar({d, 1, QDateTime::currentDateTimeUtc(), {}});
        }
    }
    CopiaEnSegundoPlano otra(std::make_unique<CopiaDeRecuperacion>(carpeta));
    std::optional<Operaciones::CopiaHallada> hallada;
    QObject contexto;
    otra.buscar(QString(), &contexto, [&](const Operaciones::CopiaHallada& h) {
        QCOMPARE(QThread::currentThread(), contexto.thread());
        hallada = h;
    });
    QTRY_VERIFY(hallada);
    QCOMPARE(std::get<Operaciones::CopiaOfrecida>(*hallada).valores.datos, d);
    otra.descartarHuerfana();
    otra.esperar();
    QVERIFY(!otra.ocupada());
    QCOMPARE(QDir(carpeta).entryList({u"*.json"_s}, QDir::Files), QStringList());

    const QString archivo = ruta(u"un-archivo"_s);
    crear(archivo, "x");
    CopiaEnSegundoPlano imposible(std::make_unique<CopiaDeRecuperacion>(archivo + u"/datos"_s));
    QList<ValoresSinGrabar> sinGrabar;
    QString dicho;
    imposible.alFallar(&contexto, [&](const Operaciones::Mensaje& m, const ValoresSinGrabar& v) {
        QCOMPARE(QThread::currentThread(), contexto.thread());
        dicho = m.texto;
        sinGrabar.append(v);
    });
    imposible.guardar({d, 3, {}, {}});
    QTRY_COMPARE(sinGrabar.size(), 1);
    QCOMPARE(sinGrabar.first().tab, 3);
    QCOMPARE(dicho, Textos::kCopiaNoSeGraba.arg(u"%1"_s, Textos::kNoSePudoCrearCarpeta)
                        .arg(nativa(archivo + u"/datos"_s)));
}

// With no HOME the user's data folder would be one under the root: no copy
// is written there nor looked for, and the user is told why.
void TstOperaciones::copiaSinHome()
{
#ifdef Q_OS_WIN
    QSKIP("Windows gives the user's folders without HOME");
#else
    const QByteArray home = qgetenv("HOME");
    const QByteArray datos = qgetenv("XDG_DATA_HOME");
    const auto devolver = qScopeGuard([&] {
        qputenv("HOME", home);
        if (datos.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", datos);
    });
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    CopiaDeRecuperacion copia;
    const QString carpeta = copia.carpeta();
    const bool estaba = QFileInfo::exists(carpeta);
    ValoresSinGrabar v{ejemploRegistro(), 1, QDateTime::currentDateTimeUtc(), {}};
    const auto mensaje = Operaciones::guardarCopia(copia, v);
    QVERIFY(mensaje);
    QCOMPARE(mensaje->texto, Textos::kCopiaSinCarpetaPersonal);
    QCOMPARE(QFileInfo::exists(carpeta), estaba);
    QCOMPARE(Operaciones::buscarCopia(copia).index(), 0u);

    // A folder given, as the tests' own, is no home's.
    qputenv("HOME", home);
    CopiaDeRecuperacion propia(ruta(u"datos"_s));
    qunsetenv("HOME");
    QCOMPARE(Operaciones::guardarCopia(propia, v), std::nullopt);
#endif
}

// A copy whose values its fields cannot hold as they are (damaged, or from
// a version with other limits) is offered with each change told: cut to
// what the field holds, a control made a blank, a date cleared.
void TstOperaciones::copiaFueraDeSusCampos_data()
{
    QTest::addColumn<Cambio>("cambio");   // of the copy's values
    QTest::addColumn<Cambio>("esperado"); // of those values, as offered
    QTest::addColumn<QStringList>("cambios");

    const Cambio nada = [](DatosECI&) {};
    using namespace Textos;
    QTest::newRow("todo cabe") << Cambio([](DatosECI& d) {
        d.IdECI = QString(64, u'x');
        d.Estudiantes[3] = QString(300, u'y'); // told at "graba", not here
    }) << nada << QStringList();
    QTest::newRow("id de 100") << Cambio([](DatosECI& d) { d.IdECI = QString(100, u'x'); })
                               << Cambio([](DatosECI& d) { d.IdECI = QString(64, u'x'); })
                               << QStringList{kAjusteRecortado.arg(kNombreIdECI).arg(100).arg(64)};
    QTest::newRow("pregunta 123") << Cambio([](DatosECI& d) { d.Preg[0] = u"123"_s; })
                                  << Cambio([](DatosECI& d) { d.Preg[0] = u"12"_s; })
                                  << QStringList{
                                         kAjusteRecortado.arg(kNombrePreg.arg(1)).arg(3).arg(2)};
    QTest::newRow("estudiante de dos lineas")
        << Cambio([](DatosECI& d) { d.Estudiantes[1] = u"Ana\nLuz"_s; })
        << Cambio([](DatosECI& d) { d.Estudiantes[1] = u"Ana Luz"_s; })
        << QStringList{kAjusteBlancos.arg(kNombreEstudiante.arg(2))};
    QTest::newRow("estudiante enorme")
        << Cambio([](DatosECI& d) { d.Estudiantes[59] = QString(40000, u'z'); })
        << Cambio([](DatosECI& d) { d.Estudiantes[59] = QString(DatosECI::kMaxEntrada, u'z'); })
        << QStringList{kAjusteRecortado.arg(kNombreEstudiante.arg(60))
                           .arg(40000)
                           .arg(DatosECI::kMaxEntrada)};
    QTest::newRow("fecha sin mascara")
        << Cambio([](DatosECI& d) { d.FechaECI = u"1/5/2006"_s; })
        << Cambio([](DatosECI& d) { d.FechaECI = DatosECI::kFechaVacia; })
        << QStringList{kAjusteFecha.arg(kNombreFecha)};
    QTest::newRow("dos a la vez") << Cambio([](DatosECI& d) {
        d.PwdCorrector = u"a\tb"_s + QString(70, u'c');
        d.Cons[14] = u"9\r"_s;
    }) << Cambio([](DatosECI& d) {
        d.PwdCorrector = u"a b"_s + QString(61, u'c');
        d.Cons[14] = u"9 "_s;
    })
                                  << QStringList{kAjusteBlancos.arg(kNombreClave),
                                                 kAjusteRecortado.arg(kNombreClave).arg(73).arg(64),
                                                 kAjusteBlancos.arg(kNombreCons.arg(15))};
}

void TstOperaciones::copiaFueraDeSusCampos()
{
    QFETCH(Cambio, cambio);
    QFETCH(Cambio, esperado);
    QFETCH(QStringList, cambios);

    const QString carpeta = ruta(u"datos"_s);
    ValoresSinGrabar v{ejemploRegistro(), 1, QDateTime::currentDateTimeUtc(), {}};
    cambio(v.datos);
    {
        CopiaDeRecuperacion propia(carpeta);
        QCOMPARE(Operaciones::guardarCopia(propia, v), std::nullopt);
    }
    CopiaDeRecuperacion otra(carpeta);
    const auto hallada = Operaciones::buscarCopia(otra);
    const auto& ofrecida = std::get<Operaciones::CopiaOfrecida>(hallada);
    DatosECI datos = v.datos;
    esperado(datos);
    QCOMPARE(ofrecida.valores.datos, datos);
    if (cambios.isEmpty())
        QCOMPARE(ofrecida.aviso.has_value(), false);
    else
        QCOMPARE(ofrecida.aviso.value_or(Operaciones::Mensaje{}).texto,
                 Textos::kCopiaAjustada.arg(cambios.join(u"; ")));
}

// The viewer gets every character right: the summary stays in the code page,
// and where viewers read UTF-8 a rendering of it is what they open.
void TstOperaciones::paraElVisor()
{
    const QTemporaryDir ejecucion;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ejecucion.path()));
    DatosECI d = ejemploListados();
    d.Corrector = u"O’Neil 5€"_s;
    QByteArray escritos;
    const QString resumen =
        std::get<Operaciones::Escrito>(Operaciones::grabarResumen(m_dir->path(), d, &escritos))
            .ruta;
    QVERIFY(leer(resumen).contains("Corrector: O\x92Neil 5\x80\r\n"));
    QCOMPARE(escritos, leer(resumen));
    // Whatever the folder holds under the summary's name by now (another
    // user swapped it), the viewer gets the bytes that were written.
    const QByteArray escrito = leer(resumen);
    crear(resumen, "RESUMEN FALSIFICADO\r\n");
    const QString visor = Operaciones::rutaParaElVisor(resumen, escritos);
#ifdef Q_OS_WIN
    QCOMPARE(visor, resumen);
#else
    QCOMPARE(QFileInfo(visor).fileName(), u"ECI.TXT"_s);
    QCOMPARE(QFileInfo(QFileInfo(visor).absolutePath()).fileName(), u"impresion-1"_s);
    QVERIFY(visor.startsWith(ejecucion.filePath(u"ecizep/visor-"_s)));
    QCOMPARE(leer(visor), CodePage::decodificar(escrito).value().toUtf8());
    QVERIFY(leer(visor).contains("Corrector: O\xe2\x80\x99Neil 5\xe2\x82\xac\r\n"));
    QCOMPARE(leer(resumen), QByteArray("RESUMEN FALSIFICADO\r\n")); // never read again
    // The next print gives the viewer a document it has not seen, and the
    // earlier one stays as it was for the viewer that shows it.
    const QString otro = Operaciones::rutaParaElVisor(resumen, escritos);
    QVERIFY(otro != visor);
    QCOMPARE(QFileInfo(otro).fileName(), u"ECI.TXT"_s);
    QCOMPARE(QFileInfo(QFileInfo(otro).absolutePath()).fileName(), u"impresion-2"_s);
    QCOMPARE(leer(visor), leer(otro));
    // At a start, the copies of runs that have ended go (a killed run's, as
    // an older version left them), not those of a run still going (its
    // lock held) nor this run's own; at this run's end, its own go too.
    const QDir copias(ejecucion.filePath(u"ecizep"_s));
    QVERIFY(copias.mkpath(u"visor-muerta/impresion-1"_s));
    crear(copias.filePath(u"visor-muerta/impresion-1/ECI.TXT"_s), "viejo");
    QVERIFY(copias.mkpath(u"visor-viva"_s));
    QLockFile deOtraCorrida(copias.filePath(u"visor-viva/.en-uso"_s));
    QVERIFY(deOtraCorrida.tryLock(0));
    Operaciones::borrarCopiasDelVisor(false);
    QVERIFY(!copias.exists(u"visor-muerta"_s));
    QVERIFY(copias.exists(u"visor-viva"_s));
    QCOMPARE(leer(visor), leer(otro));
    Operaciones::borrarCopiasDelVisor(true);
    QVERIFY(!QFileInfo::exists(visor) && !QFileInfo::exists(otro));
    QCOMPARE(copias.entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{u"visor-viva"_s});
    deOtraCorrida.unlock();
    // Where the rendering cannot be written, the viewer is given nothing:
    // never the shared folder's file.
    QVERIFY(QDir(ejecucion.filePath(u"ecizep"_s)).removeRecursively());
    crear(ejecucion.filePath(u"ecizep"_s), "no es una carpeta");
    QCOMPARE(Operaciones::rutaParaElVisor(resumen, escritos), QString());
#endif
    qunsetenv("XDG_RUNTIME_DIR");
}

// A dropped file is refused before anything changes unless it can be taken
// where it fell: a configuration (any version) anywhere, a roster on the
// students' page; every refusal says what to drop where.
void TstOperaciones::soltado_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("enEstudiantes");
    QTest::addColumn<QString>("mensaje"); // %1 the file; empty when taken
    const QString noEs = Textos::kNoEsConfiguracion + u' ' + Textos::kQueSeSuelta;
    const QByteArray lista("Zapata\tJuan\r\nbeta\r\n");
    // clang-format off
    QTest::newRow("ejemplo")            << u"x.zep"_s << esperado::registro()        << false << QString();
    QTest::newRow("ejemplo en Estudiantes") << u"x.zep"_s << esperado::registro()    << true  << QString();
    QTest::newRow("otra versión")       << u"x.zep"_s << QByteArray("\x04" "0607xyz") << false << QString();
    QTest::newRow("nombres en un .dat") << u"x.dat"_s << lista                       << true  << noEs;
    QTest::newRow("vacío")              << u"x.zep"_s << QByteArray()                << false << noEs;
    QTest::newRow("corto")              << u"x.zep"_s << QByteArray("\x04" "06")     << false << noEs;
    QTest::newRow("versión con letras") << u"x.zep"_s << QByteArray("\x04" "06a8")   << false << noEs;
    QTest::newRow("lista en la pestaña ECI") << u"l.txt"_s << lista                  << false << Textos::kListaFueraDeEstudiantes;
    QTest::newRow("CSV en la pestaña ECI")   << u"L.CSV"_s << lista                  << false << Textos::kListaFueraDeEstudiantes;
    QTest::newRow("lista en Estudiantes")    << u"l.csv"_s << lista                  << true  << QString();
    QTest::newRow("libro .ods en Estudiantes") << u"l.ods"_s << QByteArray("PK\x03\x04") << true << QString();
    QTest::newRow("libro .xlsx en Estudiantes") << u"l.XLSX"_s << QByteArray("PK\x03\x04") << true << QString();
    QTest::newRow("libro en la pestaña ECI") << u"l.XLSX"_s << QByteArray("PK\x03\x04") << false << Textos::kListaFueraDeEstudiantes;
    QTest::newRow("libro .xls")              << u"l.xls"_s << QByteArray("\xD0\xCF\x11\xE0") << true << Textos::kLibroDeCalculo;
    QTest::newRow("libro .fods, ECI")        << u"l.fods"_s << QByteArray("<?xml") << false << Textos::kLibroDeCalculo;
    // clang-format on
}

void TstOperaciones::soltado()
{
    QFETCH(QString, nombre);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, enEstudiantes);
    QFETCH(QString, mensaje);
    const QString archivo = ruta(nombre);
    crear(archivo, bytes);
    const auto rechazo = Operaciones::revisarSoltado(archivo, enEstudiantes);
    QCOMPARE(rechazo ? rechazo->texto : QString(),
             mensaje.isEmpty() ? QString() : mensaje.arg(nativa(archivo)));
}

// Rosters as spreadsheets and editors write them: each row one student, its
// cells joined with one blank, in the encoding the file is in.
void TstOperaciones::listaDeEstudiantes_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lineas");
    QTest::addColumn<int>("enBlanco");
    const auto utf16 = [](const QString& t, bool le) {
        QByteArray b = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : t) {
            const char alto = char(c.unicode() >> 8), bajo = char(c.unicode() & 0xFF);
            b += le ? QByteArray{&bajo, 1} + QByteArray{&alto, 1}
                    : QByteArray{&alto, 1} + QByteArray{&bajo, 1};
        }
        return b;
    };
    // A spreadsheet's "Text CSV" as it saves by default: UTF-8, commas, a
    // cell in quotes when it holds a comma or a quote.
    QTest::newRow("CSV de una planilla de cálculo")
        << u"l.csv"_s
        << QByteArray("N\xC3\xBA\xC3\xB1"
                      "ez,Jos\xC3\xA9\n\"Perez, Juan\",Ana\n\"Dice \"\"hola\"\"\",x\n\n")
        << QStringList{u"Núñez José"_s, u"Perez, Juan Ana"_s, u"Dice \"hola\" x"_s} << 1;
    QTest::newRow("CSV con punto y coma, en el código de página")
        << u"l.CSV"_s
        << QByteArray("\xC1lvarez;Mar\xED"
                      "a\r\nG\xF3mez;Luis\r\n")
        << QStringList{u"Álvarez María"_s, u"Gómez Luis"_s} << 0;
    QTest::newRow("CSV con una celda de dos líneas y la última sin fin de línea")
        << u"l.csv"_s << QByteArray("\"Ruiz\nDe la Cruz\",Eva\r\nSosa,Ana")
        << QStringList{u"Ruiz De la Cruz Eva"_s, u"Sosa Ana"_s} << 0;
    QTest::newRow("CSV con tabuladores")
        << u"l.csv"_s << QByteArray("Zapata\tJuan, hijo\nPaz\tRosa\n")
        << QStringList{u"Zapata Juan, hijo"_s, u"Paz Rosa"_s} << 0;
    QTest::newRow("texto Unicode (UTF-16 LE con marca)")
        << u"l.txt"_s << utf16(u"Núñez\tJosé\r\nPaz\tRosa\r\n"_s, true)
        << QStringList{u"Núñez José"_s, u"Paz Rosa"_s} << 0;
    QTest::newRow("CSV en UTF-16 BE con marca")
        << u"l.csv"_s << utf16(u"Núñez,José\n"_s, false) << QStringList{u"Núñez José"_s} << 0;
    QTest::newRow("texto UTF-8 con marca")
        << u"l.txt"_s << QByteArray("\xEF\xBB\xBF\xC3\x81lvarez\r\n") << QStringList{u"Álvarez"_s}
        << 0;
    // A roster of one column keeps its commas whatever the separator; the
    // separator is the one that splits every row alike.
    QTest::newRow("CSV de una columna con punto y coma")
        << u"l.csv"_s << QByteArray("P\xC3\xA9rez\nD'Alessandro, Zo\xC3\xAB\n")
        << QStringList{u"Pérez"_s, u"D'Alessandro, Zoë"_s} << 0;
    QTest::newRow("CSV con punto y coma y una coma en una celda")
        << u"l.csv"_s << QByteArray("P\xC3\xA9rez;Ana\nD'Alessandro, Zo\xC3\xAB;Luis\n;\n")
        << QStringList{u"Pérez Ana"_s, u"D'Alessandro, Zoë Luis"_s} << 1;
    // A spreadsheet writes no blank after its separator: a comma always
    // followed by one is a name's.
    QTest::newRow("CSV de una columna «Apellido, Nombre»")
        << u"l.csv"_s << QByteArray("D'Alessandro, Zo\xC3\xAB\nP\xC3\xA9rez, Juan\n\nRuiz, Ana\n")
        << QStringList{u"D'Alessandro, Zoë"_s, u"Pérez, Juan"_s, u"Ruiz, Ana"_s} << 1;
    QTest::newRow("CSV con comas, una con blanco después")
        << u"l.csv"_s << QByteArray("Perez,Juan\nGomez, Ana\n")
        << QStringList{u"Perez Juan"_s, u"Gomez Ana"_s} << 0;
    // The separator is counted outside quoted cells.
    QTest::newRow("CSV con comas y un «;» entre comillas en cada fila")
        << u"l.csv"_s << QByteArray("\"P\xC3\xA9rez; Juan\",1\n\"G\xC3\xB3mez; Ana\",2\n")
        << QStringList{u"Pérez; Juan 1"_s, u"Gómez; Ana 2"_s} << 0;
    QTest::newRow("CSV con punto y coma y una coma entre comillas en cada fila")
        << u"l.csv"_s << QByteArray("\"Ruiz, Ana\";7\r\n\"Paz, Eva\";8\r\n")
        << QStringList{u"Ruiz, Ana 7"_s, u"Paz, Eva 8"_s} << 0;
    QTest::newRow("CSV con tabuladores y un «;» entre comillas")
        << u"l.csv"_s << QByteArray("\"Ruiz;\nAna\"\t7\n\"Paz;Eva\"\t8\n")
        << QStringList{u"Ruiz; Ana 7"_s, u"Paz;Eva 8"_s} << 0;
    QTest::newRow("CSV con comas en unas filas y no en otras")
        << u"l.csv"_s << QByteArray("Perez, Juan\nGomez\n")
        << QStringList{u"Perez, Juan"_s, u"Gomez"_s} << 0;
    // A spreadsheet's "Unicode text": UTF-16, tabs, a cell with a comma or a
    // quote in quotes; saved as .csv or as .txt, it comes in as written.
    const QByteArray unicode = utf16(u"\"Núñez, José \"\"Pepe\"\"\"\tAna\r\nPaz\tRosa\r\n"_s, true);
    QTest::newRow("texto Unicode de una planilla, como .csv")
        << u"l.csv"_s << unicode << QStringList{u"Núñez, José \"Pepe\" Ana"_s, u"Paz Rosa"_s} << 0;
    QTest::newRow("texto Unicode de una planilla, como .txt")
        << u"l.txt"_s << unicode << QStringList{u"Núñez, José \"Pepe\" Ana"_s, u"Paz Rosa"_s} << 0;
    QTest::newRow("texto: comillas que no encierran una celda")
        << u"l.txt"_s << QByteArray("Juan \"Pepe\" P\xC3\xA9rez\n\"Sola\n\"Ana\" Paz\n")
        << QStringList{u"Juan \"Pepe\" Pérez"_s, u"\"Sola"_s, u"\"Ana\" Paz"_s} << 0;
    // The line breaks some programs write end a line as CR LF does.
    QTest::newRow("texto con U+2028 y U+2029")
        << u"l.txt"_s << QByteArray("Ana\xE2\x80\xA8Luz\xE2\x80\xA9Paz")
        << QStringList{u"Ana"_s, u"Luz"_s, u"Paz"_s} << 0;
    QTest::newRow("texto con NEL, VT y FF")
        << u"l.txt"_s << QByteArray("Ana\xC2\x85Luz\vPaz\fEva\f")
        << QStringList{u"Ana"_s, u"Luz"_s, u"Paz"_s, u"Eva"_s} << 0;
    QTest::newRow("CSV con U+2028 en una celda entre comillas")
        << u"l.csv"_s
        << QByteArray("\"Ruiz\xE2\x80\xA8"
                      "De la Cruz\",Eva\nSosa,Ana\n")
        << QStringList{u"Ruiz De la Cruz Eva"_s, u"Sosa Ana"_s} << 0;
    // The five bytes the code page leaves undefined come in as they are.
    QTest::newRow("bytes indefinidos en el código de página")
        << u"l.txt"_s << QByteArray("Ana\x81\x8D\r\nLuz\x8F\x90\x9D\r\n")
        << QStringList{u"Ana\u0081\u008D"_s, u"Luz\u008F\u0090\u009D"_s} << 0;
    // A letter and its accent apart come in composed, as typed.
    QTest::newRow("acentos combinantes") << u"l.txt"_s << QByteArray("Jose\xCC\x81\nZoe\xCC\x88\n")
                                         << QStringList{u"José"_s, u"Zoë"_s} << 0;
    // The books the spreadsheet saved of one roster, and its CSV of the
    // same sheet (tests/libros/libros.sh): the same entries.
    const QStringList guardada{
        u"Apellido y nombre Legajo Ingreso"_s, u"Álvarez Núñez José 1021 2026-03-02"_s,
        u"Pérez, María Inés 1022 2026-03-02"_s, u"Zúñiga Güemes Ñandú 1023 2026-03-15"_s};
    QTest::newRow("CSV que guardó la hoja de cálculo")
        << u"lista.csv"_s << libros::guardado(u"lista.csv"_s) << guardada << 1;
    QTest::newRow("el mismo libro como .ods")
        << u"lista.ods"_s << libros::guardado(u"lista.ods"_s) << guardada << 1;
    QTest::newRow("el mismo libro como .xlsx")
        << u"Lista.XLSX"_s << libros::guardado(u"lista.xlsx"_s) << guardada << 1;
    QTest::newRow("libro de hojas vacías, la primera")
        << u"l.ods"_s
        << libros::ods(u"<table:table table:name=\"A\"/><table:table table:name=\"B\"/>"_s)
        << QStringList() << 0;
    QTest::newRow("libro con una sola hoja con datos")
        << u"l.xlsx"_s
        << libros::xlsx(
               {{u"A"_s, QString()},
                {u"B"_s, u"<row r=\"2\"><c t=\"inlineStr\"><is><t>Paz</t></is></c></row>"_s}})
        << QStringList{u"Paz"_s} << 1;
    QTest::newRow("texto: punto y coma como al pegar") << u"l.txt"_s
                                                       << QByteArray("\xC1lvarez;Mar\xED"
                                                                     "a\r\n")
                                                       << QStringList{u"Álvarez María"_s} << 0;
}

void TstOperaciones::listaDeEstudiantes()
{
    QFETCH(QString, nombre);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lineas);
    QFETCH(int, enBlanco);
    crear(ruta(nombre), bytes);
    const auto leida = Operaciones::leerListaDeEstudiantes(ruta(nombre));
    const auto* lista = std::get_if<ListaPegada>(&leida);
    QVERIFY(lista);
    QCOMPARE(lista->lineas, lineas);
    QCOMPARE(lista->enBlanco, enBlanco);
}

// A book that cannot be read: one message each, naming the file.
void TstOperaciones::libroRechazado_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mensaje"); // %1 the file
    const QByteArray ods = libros::guardado(u"lista.ods"_s);
    const QByteArray tipo = "application/vnd.oasis.opendocument.spreadsheet";
    const auto contenido = [&](const QByteArray& xml) {
        return libros::zip({{"mimetype", tipo, false}, {"content.xml", xml}});
    };
    const auto mb = [](qsizetype n) { return QString::number(n / (1024 * 1024)); };
    QList<libros::Parte> miles{{"mimetype", tipo, false}};
    for (int i = 0; i < 1000; ++i)
        miles.append({"p" + QByteArray::number(i), QByteArray(), false});
    // clang-format off
    QTest::newRow("cortado")       << u"l.ods"_s << ods.left(ods.size() / 2) << Textos::kLibroDanado;
    QTest::newRow("cifrado")       << u"l.ods"_s << libros::zip({{"mimetype", tipo, false}, {"content.xml", "<a/>", false, 1}}) << Textos::kLibroCifrado;
    QTest::newRow(".xls como .xlsx") << u"l.xlsx"_s << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1").append(2000, '\0') << Textos::kLibroXls;
    QTest::newRow("texto como .xlsx") << u"l.xlsx"_s << QByteArray("Ruiz,Ana\n") << Textos::kLibroNoEsLibro;
    QTest::newRow("bomba")         << u"l.ods"_s << contenido(QByteArray(64 * 1024 * 1024, ' ')) << Textos::kLibroInflado.arg(u"%1"_s, mb(Libro::kMaxPorParte));
    QTest::newRow("miles de partes") << u"l.ods"_s << libros::zip(miles) << Textos::kLibroMuchasPartes.arg(u"%1"_s, QString::number(Libro::kMaxPartes));
    QTest::newRow("muy anidado")   << u"l.ods"_s << contenido(QByteArray("<a>").repeated(100)) << Textos::kLibroProfundo.arg(u"%1"_s, QString::number(Libro::kMaxProfundidad));
    QTest::newRow("DTD")           << u"l.ods"_s << contenido("<!DOCTYPE a [<!ENTITY b \"c\">]><a>&b;</a>") << Textos::kLibroConDtd;
    QTest::newRow("../../x")       << u"l.ods"_s << libros::zip({{"../../x", "x"}}) << Textos::kLibroNombreDeParte.arg(u"%1"_s, u"../../x"_s);
    QTest::newRow("muchas filas")  << u"l.xlsx"_s << libros::xlsx({{u"A"_s, u"<row r=\"20000\"><c><v>1</v></c></row>"_s}}) << Textos::kLibroMuchasFilas.arg(u"%1"_s, QString::number(Libro::kMaxFilas), QString::number(Libro::kMaxCeldas));
    QTest::newRow("muchas hojas")  << u"l.ods"_s << libros::ods(u"<table:table><table:table-row><table:table-cell><text:p>Ana</text:p></table:table-cell></table:table-row></table:table>"_s.repeated(Libro::kMaxHojas + 1)) << Textos::kLibroMuchasHojas.arg(u"%1"_s, QString::number(Libro::kMaxHojas));
    QTest::newRow("mucho texto")   << u"l.xlsx"_s << libros::xlsx({{u"A"_s, QString()}}, u"<si><t>"_s + QString(kMaxLista / 2 + 1, u'x') + u"</t></si><si><t>"_s + QString(kMaxLista / 2 + 1, u'x') + u"</t></si>"_s) << Textos::kListaDemasiadoGrande;
    QTest::newRow("más grande que una lista") << u"l.ods"_s << ods + QByteArray(kMaxLista, '\0') << Textos::kListaDemasiadoGrande;
    // clang-format on
}

void TstOperaciones::libroRechazado()
{
    QFETCH(QString, nombre);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mensaje);
    crear(ruta(nombre), bytes);
    const auto leida = Operaciones::leerListaDeEstudiantes(ruta(nombre));
    const auto* rechazo = std::get_if<Operaciones::Mensaje>(&leida);
    QVERIFY(rechazo);
    QCOMPARE(rechazo->texto, mensaje.arg(nativa(ruta(nombre))));
}

// A book with several sheets with something: each sheet's roster, and the
// question that names them all and the one it offers.
void TstOperaciones::hojasDeLibro()
{
    const QString archivo = ruta(u"curso.ods"_s);
    const QString celda =
        u"<table:table-row><table:table-cell><text:p>%1</text:p></table:table-cell></table:table-row>"_s;
    crear(archivo, libros::ods(u"<table:table table:name=\"1.º A\">"_s + celda.arg(u"Ana"_s) +
                               u"</table:table><table:table table:name=\"Vacía\"/>"
                               "<table:table table:name=\"1.º B\">"_s +
                               celda.arg(u"Luz"_s) + u"<table:table-row/>"_s + celda.arg(u"Eva"_s) +
                               u"</table:table>"_s));
    const auto leida = Operaciones::leerListaDeEstudiantes(archivo);
    const auto* hojas = std::get_if<Operaciones::HojasDeLibro>(&leida);
    QVERIFY(hojas);
    QCOMPARE(hojas->nombres, (QStringList{u"1.º A"_s, u"1.º B"_s}));
    QCOMPARE(hojas->listas.size(), 2);
    QCOMPARE(hojas->listas[0].lineas, QStringList{u"Ana"_s});
    QCOMPARE(hojas->listas[1].lineas, (QStringList{u"Luz"_s, u"Eva"_s}));
    QCOMPARE(hojas->listas[1].enBlanco, 1);
    QCOMPARE(
        Operaciones::preguntaDeHoja(*hojas, 0, u"curso.ods"_s),
        Textos::kLibroVariasHojas.arg(u"curso.ods"_s, u"2"_s, u"«1.º A», «1.º B»"_s, u"1.º A"_s));
    QCOMPARE(
        Operaciones::preguntaDeHoja(*hojas, 1, u"curso.ods"_s),
        Textos::kLibroUltimaHoja.arg(u"curso.ods"_s, u"2"_s, u"«1.º A», «1.º B»"_s, u"1.º B"_s));
}

QTEST_GUILESS_MAIN(TstOperaciones)
#include "tst_operaciones.moc"
