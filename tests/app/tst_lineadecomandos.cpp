// The program's command line, run as a terminal would: --help and --version
// answer without any window or display; anything else wrong exits with 2 and
// a message on standard error, also without a display.

#include "Archivos.h"
#include "app/Consola.h"
#include "app/LineaDeComandos.h"
#include "app/TextosConsola.h"
#include "model/TextosArchivos.h"
#include "storage/Registro.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The program the tests run: the build's, or on Windows the console program
// beside this test (scripts/windows.sh puts it there).
QString binario()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + u"/ecizep-cli.exe"_s;
#else
    return QStringLiteral(ECIZEP_BINARIO);
#endif
}

} // namespace

class TstLineaDeComandos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void interpretar_data();
    void interpretar();
    void erroresEnCastellano_data();
    void erroresEnCastellano();
    void programa_data();
    void programa();
    void laAyudaNombraLoQueSeEscribe();
    void escritorio_data();
    void escritorio();
    void dosCorridasALaVez_data();
    void dosCorridasALaVez();
    void fechaEnCualquierRegion_data();
    void fechaEnCualquierRegion();
    void comandosDeLaTabla();
};

void TstLineaDeComandos::interpretar_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("accion");
    QTest::addColumn<QString>("archivo");
    using A = Pedido::Accion;
    // clang-format off
    QTest::newRow("nada")          << QStringList{}                       << int(A::Editar)  << QString();
    QTest::newRow("un archivo")    << QStringList{u"examen.zep"_s}        << int(A::Editar)  << u"examen.zep"_s;
    QTest::newRow("con guion")     << QStringList{u"--"_s, u"-raro.zep"_s} << int(A::Editar)  << u"-raro.zep"_s;
    QTest::newRow("--help")        << QStringList{u"--help"_s}            << int(A::Ayuda)   << QString();
    QTest::newRow("-h")            << QStringList{u"-h"_s}                << int(A::Ayuda)   << QString();
    QTest::newRow("--version")     << QStringList{u"--version"_s}         << int(A::Version) << QString();
    QTest::newRow("desconocida")   << QStringList{u"--bogus"_s}           << int(A::Error)   << QString();
    QTest::newRow("--revisar")     << QStringList{u"--revisar"_s, u"a.zep"_s, u"b.zep"_s} << int(A::Consola) << QString();
    QTest::newRow("--planillas")   << QStringList{u"--planillas"_s, u"a.zep"_s, u"--salida"_s, u"/tmp"_s, u"--reemplazar"_s} << int(A::Consola) << QString();
    QTest::newRow("--resumen")     << QStringList{u"--resumen"_s, u"a.zep"_s} << int(A::Consola) << QString();
    QTest::newRow("--resumen de dos") << QStringList{u"--resumen"_s, u"a.zep"_s, u"b.zep"_s} << int(A::Error) << QString();
    QTest::newRow("sin archivo")   << QStringList{u"--revisar"_s}         << int(A::Error)   << QString();
    QTest::newRow("dos ordenes")   << QStringList{u"--revisar"_s, u"--resumen"_s, u"a.zep"_s} << int(A::Error) << QString();
    QTest::newRow("--salida sola") << QStringList{u"--salida"_s, u"/tmp"_s, u"a.zep"_s} << int(A::Error) << QString();
    QTest::newRow("dos archivos")  << QStringList{u"a.zep"_s, u"b.zep"_s} << int(A::Error)   << QString();
    QTest::newRow("opciones de Qt") << QStringList{u"-style"_s, u"fusion"_s, u"-platform"_s, u"xcb"_s, u"e.zep"_s, u"-reverse"_s} << int(A::Editar) << u"e.zep"_s;
    QTest::newRow("-session")      << QStringList{u"-session"_s, u"10d4f1"_s} << int(A::Editar) << QString();
    // clang-format on
}

void TstLineaDeComandos::interpretar()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, accion);
    QFETCH(QString, archivo);
    const Pedido pedido = interpretarLineaDeComandos(QStringList{u"ecizep"_s} + argumentos);
    QCOMPARE(int(pedido.accion), accion);
    QCOMPARE(pedido.archivo, archivo);
}

void TstLineaDeComandos::erroresEnCastellano_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("opción desconocida")
        << QStringList{u"--bogus"_s} << TextosConsola::kOpcionDesconocida.arg(u"--bogus"_s);
    QTest::newRow("con un guion y valor")
        << QStringList{u"-raro=3"_s} << TextosConsola::kOpcionDesconocida.arg(u"-raro=3"_s);
    QTest::newRow("falta el valor") << QStringList{u"--planillas"_s, u"--salida"_s}
                                    << TextosConsola::kFaltaValor.arg(u"--salida"_s);
    QTest::newRow("valor de más") << QStringList{u"--help=x"_s}
                                  << TextosConsola::kValorDeMas.arg(u"--help"_s);
    QTest::newRow("--version y un archivo") << QStringList{u"--version"_s, u"extra"_s}
                                            << TextosConsola::kVaSola.arg(u"version"_s, u"extra"_s);
    QTest::newRow("--help y una orden") << QStringList{u"--help"_s, u"--planillas"_s}
                                        << TextosConsola::kVaSola.arg(u"help"_s, u"--planillas"_s);
    QTest::newRow("--salida dos veces")
        << QStringList{u"--planillas"_s, u"a.zep"_s, u"--salida"_s, u"/x"_s, u"--salida"_s, u"/y"_s}
        << TextosConsola::kRepetida.arg(u"--salida"_s);
    // What combines, and what goes with what, told from the command table.
    QTest::newRow("dos órdenes") << QStringList{u"--revisar"_s, u"--resumen"_s, u"a.zep"_s}
                                 << TextosConsola::kNoSeCombinan.arg(
                                        u"--resumen, --planillas y --revisar"_s);
    QTest::newRow("--salida sin orden")
        << QStringList{u"--salida"_s, u"/x"_s, u"a.zep"_s}
        << TextosConsola::kVaCon.arg(u"--salida"_s, u"--resumen o --planillas"_s);
    QTest::newRow("--reemplazar sin orden")
        << QStringList{u"--reemplazar"_s, u"a.zep"_s}
        << TextosConsola::kVaCon.arg(u"--reemplazar"_s, u"--planillas"_s);
    QTest::newRow("una orden dos veces") << QStringList{u"--revisar"_s, u"--revisar"_s, u"a.zep"_s}
                                         << TextosConsola::kRepetida.arg(u"--revisar"_s);
}

// Whatever is wrong on the command line is said in Spanish, the option
// named as it was typed.
void TstLineaDeComandos::erroresEnCastellano()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, motivo);
    const Pedido pedido = interpretarLineaDeComandos(QStringList{u"ecizep"_s} + argumentos);
    QCOMPARE(int(pedido.accion), int(Pedido::Accion::Error));
    QCOMPARE(pedido.texto, TextosConsola::kErrorDeUso.arg(motivo));
}

void TstLineaDeComandos::programa_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("salida");
    QTest::addColumn<QString>("enSalida");  // part of standard output
    QTest::addColumn<QString>("enErrores"); // part of standard error
    // clang-format off
    QTest::newRow("--help")       << QStringList{u"--help"_s}            << 0 << u"Modo de empleo: "_s                                   << QString();
    QTest::newRow("--version")    << QStringList{u"--version"_s}         << 0 << u"ecizep 0.608 (formato de archivo 0608)"_s << QString();
    QTest::newRow("desconocida")  << QStringList{u"--bogus"_s}           << 2 << QString() << TextosConsola::kPrefijo + TextosConsola::kOpcionDesconocida.arg(u"--bogus"_s);
    QTest::newRow("dos archivos") << QStringList{u"a.zep"_s, u"b.zep"_s} << 2 << QString() << TextosConsola::kUnSoloArchivo.arg(2);
    QTest::newRow("--revisar, no existe") << QStringList{u"--revisar"_s, u"/no/existe.zep"_s} << 1 << QString() << Textos::kNoSePudoLeer.arg(u"%1"_s, Textos::kNoExiste).arg(nativa(u"/no/existe.zep"_s));
#ifndef Q_OS_WIN // a Windows session always has its desktop
    QTest::newRow("sin pantalla") << QStringList{u"examen.zep"_s}      << 1 << QString() << TextosConsola::kSinEscritorio;
    QTest::newRow("xcb sin pantalla") << QStringList{u"-platform"_s, u"xcb"_s} << 1 << QString() << TextosConsola::kSinEscritorio;
    // A window system that cannot start: the user's message, not Qt's abort.
    QTest::newRow("sistema de ventanas que no está") << QStringList{u"-platform"_s, u"nada"_s} << 1 << QString() << TextosConsola::kVentanasNoIniciaron;
#endif
    // clang-format on
}

void TstLineaDeComandos::programa()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, salida);
    QFETCH(QString, enSalida);
    QFETCH(QString, enErrores);

    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        entorno.remove(QString::fromLatin1(variable)); // no display at all
    entorno.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    proceso.setProcessEnvironment(entorno);
    proceso.start(binario(), argumentos);
    QVERIFY(proceso.waitForFinished(30000));
    QCOMPARE(proceso.exitStatus(), QProcess::NormalExit);
    QCOMPARE(proceso.exitCode(), salida);
    const QString out = QString::fromUtf8(proceso.readAllStandardOutput());
    const QString err = QString::fromUtf8(proceso.readAllStandardError());
    if (salida != 2 && !enErrores.isEmpty()) {
        QVERIFY2(err.contains(enErrores), qPrintable(err));
    } else if (salida == 0) {
        QVERIFY2(out.contains(enSalida), qPrintable(out));
        QVERIFY(err.isEmpty());
    } else {
        QVERIFY(out.isEmpty());
        QVERIFY2(err.contains(enErrores), qPrintable(err));
    }
}

// What the help and the errors tell the user to type is the program that
// answers in a console: ecizep-cli on Windows, where ecizep.exe is a window
// program. Typed as they say, it gives the help.
void TstLineaDeComandos::laAyudaNombraLoQueSeEscribe()
{
    const QString programa = QFileInfo(binario()).completeBaseName();
    QProcess proceso;
    proceso.start(binario(), {u"--bogus"_s});
    QVERIFY(proceso.waitForFinished(30000));
    const QString errores = QString::fromUtf8(proceso.readAllStandardError());
    static const QRegularExpression kSugerencia(u"Pruebe «(\\S+) --help»"_s);
    const QRegularExpressionMatch sugerencia = kSugerencia.match(errores);
    QVERIFY2(sugerencia.hasMatch(), qPrintable(errores));
    QCOMPARE(sugerencia.captured(1), programa);
    for (const QString& linea : errores.split(u'\n', Qt::SkipEmptyParts))
        QVERIFY2(linea.startsWith(programa + u": "_s), qPrintable(linea));

    proceso.start(binario(), {u"--help"_s});
    QVERIFY(proceso.waitForFinished(30000));
    const QString ayuda = QString::fromUtf8(proceso.readAllStandardOutput());
    QVERIFY2(ayuda.startsWith(u"Modo de empleo: "_s + programa + u" [ARCHIVO.zep]"_s),
             qPrintable(ayuda));
    QVERIFY2(ayuda.contains(u"o:  "_s + programa + u" --resumen"_s), qPrintable(ayuda));
}

void TstLineaDeComandos::escritorio_data()
{
    QTest::addColumn<QString>("plataforma");  // -platform
    QTest::addColumn<QStringList>("entorno"); // NAME=value
    QTest::addColumn<bool>("hay");
    // clang-format off
    QTest::newRow("nada")              << QString()        << QStringList{}                                 << false;
    QTest::newRow("X11")               << QString()        << QStringList{u"DISPLAY=:0"_s}                  << true;
    QTest::newRow("Wayland")           << QString()        << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s}   << true;
    QTest::newRow("xcb pedido, sin X") << u"xcb"_s         << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s}   << false;
    QTest::newRow("offscreen")         << u"offscreen"_s   << QStringList{}                                 << true;
    QTest::newRow("del entorno")       << QString()        << QStringList{u"QT_QPA_PLATFORM=offscreen"_s}   << true;
    QTest::newRow("lista")             << QString()        << QStringList{u"QT_QPA_PLATFORM=wayland;xcb"_s, u"DISPLAY=:1"_s} << true;
    // clang-format on
}

void TstLineaDeComandos::escritorio()
{
    QFETCH(QString, plataforma);
    QFETCH(QStringList, entorno);
    QFETCH(bool, hay);
#ifdef Q_OS_WIN
    QSKIP("a Windows session always has its desktop");
#endif
    QProcessEnvironment e;
    for (const QString& v : entorno)
        e.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
    QCOMPARE(hayEscritorio(plataforma, e), hay);
}

void TstLineaDeComandos::fechaEnCualquierRegion_data()
{
    QTest::addColumn<QString>("region"); // LC_ALL, which Qt reads for the system's locale
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<int>("salida");
    for (const QString& region : {u"es_AR.UTF-8"_s, u"en_US.UTF-8"_s, u"C.UTF-8"_s}) {
        QTest::addRow("%s, 14/12/2026", qPrintable(region)) << region << u"14/12/2026"_s << 0;
        QTest::addRow("%s, 12/31/2026", qPrintable(region)) << region << u"12/31/2026"_s << 1;
    }
}

// The exam's date is day/month/year on every machine: a file valid under
// one region's settings is valid under any other, a month-first one too.
void TstLineaDeComandos::fechaEnCualquierRegion()
{
    QFETCH(QString, region);
    QFETCH(QString, fecha);
    QFETCH(int, salida);
    QTemporaryDir dir;
    DatosECI d = ejemploListados();
    d.FechaECI = fecha;
    const QString archivo = dir.filePath(u"examen.zep"_s);
    crear(archivo, std::get<QByteArray>(ArmarRegistro(d)));
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(u"LC_ALL"_s, region);
    proceso.setProcessEnvironment(entorno);
    proceso.start(binario(), {u"--revisar"_s, archivo});
    QVERIFY(proceso.waitForFinished(30000));
    QCOMPARE(proceso.exitCode(), salida);
}

void TstLineaDeComandos::dosCorridasALaVez_data()
{
    QTest::addColumn<bool>("reemplazar");
    QTest::newRow("sin --reemplazar") << false;
    QTest::newRow("con --reemplazar") << true;
}

// Two runs for two exams whose files share a name write into one folder at
// the same moment, round after round: the folder always ends with one
// exam's pair, never half of each, and without --reemplazar exactly one run
// writes while the other says the sheets exist.
void TstLineaDeComandos::dosCorridasALaVez()
{
    QFETCH(bool, reemplazar);
    QTemporaryDir dir;
    const QString examenes[] = {u"A"_s, u"B"_s};
    QStringList archivos;
    for (const QString& id : examenes) {
        QVERIFY(QDir(dir.path()).mkpath(id));
        DatosECI d = ejemploListados();
        d.IdECI = id;
        archivos << dir.filePath(id + u"/x.zep"_s);
        crear(archivos.last(), std::get<QByteArray>(ArmarRegistro(d)));
    }
    const QString salida = dir.filePath(u"salida"_s);
    const QString estudiantes = salida + u"/x-estudiantes.dat"_s;
    const QString correctores = salida + u"/x-correctores.dat"_s;
    // Whose exam a sheet belongs to, by its header.
    const auto deQuien = [](const QString& ruta) {
        const QByteArray t = leer(ruta);
        return t.contains("** ECI: A\r") ? 'A' : t.contains("** ECI: B\r") ? 'B' : '?';
    };

    const QDeadlineTimer limite(20000);
    int rondas = 0;
    for (; rondas < 40 && !limite.hasExpired(); ++rondas) {
        QDir(salida).removeRecursively();
        QVERIFY(QDir().mkpath(salida));
        QProcess corridas[2];
        for (int i = 0; i < 2; ++i) {
            QStringList argumentos{u"--planillas"_s, archivos[i], u"--salida"_s, salida};
            if (reemplazar)
                argumentos << u"--reemplazar"_s;
            corridas[i].start(binario(), argumentos);
        }
        int escribieron = 0;
        for (QProcess& corrida : corridas) {
            QVERIFY(corrida.waitForFinished(30000));
            QVERIFY2(corrida.exitStatus() == QProcess::NormalExit &&
                         (corrida.exitCode() == 0 || corrida.exitCode() == 1),
                     qPrintable(u"salida %1: %2"_s.arg(corrida.exitCode())
                                    .arg(QString::fromUtf8(corrida.readAllStandardError()))));
            escribieron += corrida.exitCode() == 0;
        }
        QCOMPARE(escribieron, reemplazar ? 2 : 1);
        const char dueno = deQuien(estudiantes);
        QVERIFY2(dueno != '?', qPrintable(u"ronda %1"_s.arg(rondas)));
        QCOMPARE(deQuien(correctores), dueno);
        QCOMPARE(archivosEn(salida), (QStringList{u"x-correctores.dat"_s, u"x-estudiantes.dat"_s}));
    }
    QVERIFY(rondas >= 10);
}

// The help and the shell's completion offer exactly the table's commands and
// the options every command shares: a command added to the table and
// forgotten in either, or one left there after it went, fails here.
void TstLineaDeComandos::comandosDeLaTabla()
{
    QSet<QString> tabla{u"--salida"_s, u"--reemplazar"_s, u"--help"_s, u"--version"_s};
    for (const Consola::Comando& c : Consola::comandos())
        tabla.insert(u"--"_s + c.opcion);

    QFile archivo(u":/ecizep.bash-completion"_s);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    const QString completado = QString::fromUtf8(archivo.readAll());
    const auto palabras = QRegularExpression(u"compgen -W '([^']*)'"_s).match(completado);
    QVERIFY2(palabras.hasMatch(), qPrintable(completado));
    const QStringList ofrecidas =
        palabras.captured(1).split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    QCOMPARE(QSet<QString>(ofrecidas.begin(), ofrecidas.end()), tabla);
    QCOMPARE(ofrecidas.size(), tabla.size()); // none twice

    QSet<QString> enLaAyuda;
    const QRegularExpression opcion(u"^  (?:-\\w, )?(--[a-z]+)"_s,
                                    QRegularExpression::MultilineOption);
    for (auto it = opcion.globalMatch(ayuda()); it.hasNext();)
        enLaAyuda.insert(it.next().captured(1));
    QCOMPARE(enLaAyuda, tabla);
}

QTEST_GUILESS_MAIN(TstLineaDeComandos)
#include "tst_lineadecomandos.moc"
