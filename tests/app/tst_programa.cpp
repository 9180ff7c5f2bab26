// The real program as a terminal runs it: --help and --version answer
// without any window or display, and so does anything wrong, with 2 and a
// message on standard error; what it tells the user to type runs; a file is
// read alike under any region's settings. On Linux the command line is also
// a program of its own, ecizep-cli, which loads no window library: the two
// answer every command line with the same bytes, the same files and the
// same exit code, ecizep-cli handing the window to ecizep.

#include "Archivos.h"
#include "Ejemplos.h"
#include "app/Programa.h"
#include "app/TextosConsola.h"
#include "model/Mostrable.h"
#include "model/TextosArchivos.h"
#include "storage/Registro.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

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

#ifndef Q_OS_WIN
// The bytes as printf's %b writes them back: each one \0NNN.
QByteArray escapadoParaPrintf(const QByteArray& bytes)
{
    QByteArray r;
    for (const char c : bytes)
        r += "\\0" + QByteArray::number(static_cast<unsigned char>(c), 8).rightJustified(3, '0');
    return r;
}
#endif

#ifndef Q_OS_WIN
// The command line alone, beside the window's program in the build.
QString binarioCli()
{
    return QFileInfo(QStringLiteral(ECIZEP_BINARIO)).absolutePath() + u"/ecizep-cli"_s;
}
#endif

// What a run left: its exit code, the bytes it wrote to each stream.
struct Corrida
{
    int codigo = -1;
    QByteArray salida;
    QByteArray errores;
};

// The environment of a terminal with no display at all.
QProcessEnvironment sinPantalla()
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        entorno.remove(QString::fromLatin1(variable));
    entorno.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    return entorno;
}

Corrida correr(const QString& programa, const QStringList& argumentos,
               const QProcessEnvironment& entorno = sinPantalla(),
               const QString& carpeta = QString())
{
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    if (!carpeta.isEmpty())
        proceso.setWorkingDirectory(carpeta);
    proceso.start(programa, argumentos);
    Corrida corrida;
    if (!proceso.waitForFinished(30000) || proceso.exitStatus() != QProcess::NormalExit)
        return corrida;
    corrida.codigo = proceso.exitCode();
    corrida.salida = proceso.readAllStandardOutput();
    corrida.errores = proceso.readAllStandardError();
    return corrida;
}

#ifndef Q_OS_WIN
// Every file and folder under `carpeta`, with its bytes and mode.
QStringList contenido(const QString& carpeta)
{
    QStringList lista;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        lista.append(
            QDir(carpeta).relativeFilePath(info.filePath()) + u' ' +
            QString::number(int(info.permissions()), 16) + u' ' +
            (info.isFile() ? QString::fromLatin1(leer(info.filePath()).toHex()) : u"carpeta"_s));
    }
    lista.sort();
    return lista;
}
#endif

} // namespace

class TstPrograma : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void programa_data();
    void programa();
    void laAyudaNombraLoQueSeEscribe();
    void carpetaDeTrabajo_data();
    void carpetaDeTrabajo();
    void nombreQueNoEsUtf8_data();
    void nombreQueNoEsUtf8();
    void fechaEnCualquierRegion_data();
    void fechaEnCualquierRegion();
#ifndef Q_OS_WIN
    void lasDosEntradas_data();
    void lasDosEntradas();
    void sinBibliotecasDeVentana_data();
    void sinBibliotecasDeVentana();
    void laLineaDeComandosSolaNoTieneVentana();
#endif
};

void TstPrograma::programa_data()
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

void TstPrograma::programa()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, salida);
    QFETCH(QString, enSalida);
    QFETCH(QString, enErrores);

    const Corrida corrida = correr(binario(), argumentos);
    QCOMPARE(corrida.codigo, salida);
    const QString out = QString::fromUtf8(corrida.salida);
    const QString err = QString::fromUtf8(corrida.errores);
    if (salida != 2 && !enErrores.isEmpty()) {
        QVERIFY2(err.contains(enErrores), qPrintable(err));
    } else if (salida == 0) {
        QVERIFY2(out.contains(enSalida), qPrintable(out));
        QVERIFY(err.isEmpty());
    } else {
        QVERIFY(out.isEmpty());
        QVERIFY2(err.contains(enErrores), qPrintable(err));
    }
#ifndef Q_OS_WIN
    // The command line alone answers byte for byte alike.
    const Corrida cli = correr(binarioCli(), argumentos);
    QCOMPARE(cli.codigo, corrida.codigo);
    QCOMPARE(cli.salida, corrida.salida);
    QCOMPARE(cli.errores, corrida.errores);
#endif
}

void TstPrograma::nombreQueNoEsUtf8_data()
{
    QTest::addColumn<QByteArray>("nombre"); // in the test's folder, as bytes
    QTest::addColumn<QString>("mostrado");  // as the message shows it
    QTest::newRow("un byte del código de página")
        << QByteArray("ex\xE1men.zep") << u"ex\\xe1men.zep"_s;
    QTest::newRow("UTF-8 cortado") << QByteArray("\xC3\xA9x\xC3.zep") << u"éx\\xc3.zep"_s;
}

// A file whose name's bytes are not UTF-8 cannot be named in Qt's text: the
// run says so, showing the bytes, where it said the file did not exist.
void TstPrograma::nombreQueNoEsUtf8()
{
#ifdef Q_OS_WIN
    QSKIP("Windows names are UTF-16 text");
#else
    QFETCH(QByteArray, nombre);
    QFETCH(QString, mostrado);
    QTemporaryDir carpeta;
    const QByteArray ruta = QFile::encodeName(carpeta.path()) + '/' + nombre;
    const RegistroArmado armado = ArmarRegistro(ejemploRegistro());
    QFile archivo;
    const int fd = ::open(ruta.constData(), O_CREAT | O_WRONLY | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    QVERIFY(archivo.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    archivo.write(std::get<QByteArray>(armado));
    archivo.close();

    // The name reaches the program as bytes through the shell.
    QProcess proceso;
    proceso.start(u"/bin/sh"_s,
                  {u"-c"_s, u"exec \"$0\" --revisar \"$(printf '%s/%b' \"$1\" \"$2\")\""_s,
                   binario(), carpeta.path(), QString::fromLatin1(escapadoParaPrintf(nombre))});
    QVERIFY(proceso.waitForFinished(30000));
    // Removed by its bytes: the folder's removal could not name it.
    QCOMPARE(::unlink(ruta.constData()), 0);
    QCOMPARE(proceso.exitCode(), 2);
    QVERIFY(proceso.readAllStandardOutput().isEmpty());
    QCOMPARE(
        QString::fromUtf8(proceso.readAllStandardError()),
        TextosConsola::kPrefijo +
            TextosConsola::kArgumentoNoEsUtf8.arg(mostrable(carpeta.path()) + u'/' + mostrado) +
            u'\n');
#endif
}

// What the help and the errors tell the user to type is the program that
// answers in a console: ecizep-cli on Windows, where ecizep.exe is a window
// program. Typed as they say, it gives the help.
void TstPrograma::laAyudaNombraLoQueSeEscribe()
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

void TstPrograma::fechaEnCualquierRegion_data()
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
void TstPrograma::fechaEnCualquierRegion()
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

#ifndef Q_OS_WIN

void TstPrograma::lasDosEntradas_data()
{
    // What the folder holds first, "path=what" as ponerEn() makes it
    // (subfolders are made), and the command line run in it.
    QTest::addColumn<QStringList>("carpeta");
    QTest::addColumn<QStringList>("argumentos");
    const QStringList uno{u"examen.zep=ejemplo"_s};
    const QStringList malos{u"examen.zep=ejemplo"_s, u"danado.zep=danado"_s,
                            u"version.zep=version"_s, u"lista.zep=lista"_s};
    const QStringList dos{u"a/examen.zep=ejemplo"_s, u"b/examen.zep=ejemplo"_s, u"s=carpeta"_s};
    const QStringList conPlanilla{u"examen.zep=ejemplo"_s, u"examen-correctores.dat=lista"_s};
    // clang-format off
    QTest::newRow("--help")                  << QStringList() << QStringList{u"--help"_s};
    QTest::newRow("--version")               << QStringList() << QStringList{u"--version"_s};
    QTest::newRow("opción desconocida")      << QStringList() << QStringList{u"--bogus"_s, u"examen.zep"_s};
    QTest::newRow("--salida sola")           << uno << QStringList{u"--salida"_s, u"s"_s, u"examen.zep"_s};
    QTest::newRow("--revisar --reemplazar")  << uno << QStringList{u"--revisar"_s, u"--reemplazar"_s, u"examen.zep"_s};
    QTest::newRow("dos órdenes")             << uno << QStringList{u"--revisar"_s, u"--resumen"_s, u"examen.zep"_s};
    QTest::newRow("--revisar, varios")       << malos << QStringList{u"--revisar"_s, u"examen.zep"_s, u"danado.zep"_s, u"version.zep"_s, u"lista.zep"_s, u"falta.zep"_s};
    QTest::newRow("--revisar sin extensión") << uno << QStringList{u"--revisar"_s, u"examen"_s};
    QTest::newRow("--resumen")               << uno << QStringList{u"--resumen"_s, u"examen.zep"_s};
    QTest::newRow("--resumen --salida")      << uno + QStringList{u"s=carpeta"_s} << QStringList{u"--resumen"_s, u"examen.zep"_s, u"--salida"_s, u"s"_s};
    QTest::newRow("--resumen, dañado")       << malos << QStringList{u"--resumen"_s, u"danado.zep"_s};
    QTest::newRow("--resumen, dos")          << dos << QStringList{u"--resumen"_s, u"a/examen.zep"_s, u"b/examen.zep"_s};
    QTest::newRow("--resumen, dos en --salida") << dos << QStringList{u"--resumen"_s, u"a/examen.zep"_s, u"b/examen.zep"_s, u"--salida"_s, u"s"_s};
    QTest::newRow("--resumen, dos de una carpeta") << malos << QStringList{u"--resumen"_s, u"examen.zep"_s, u"danado.zep"_s};
    QTest::newRow("--planillas")             << uno << QStringList{u"--planillas"_s, u"examen.zep"_s};
    QTest::newRow("--planillas, ya existe")  << conPlanilla << QStringList{u"--planillas"_s, u"examen.zep"_s};
    QTest::newRow("--planillas --reemplazar") << conPlanilla << QStringList{u"--planillas"_s, u"--reemplazar"_s, u"examen.zep"_s};
    QTest::newRow("--planillas, varios")     << malos << QStringList{u"--planillas"_s, u"examen.zep"_s, u"danado.zep"_s, u"lista.zep"_s};
    QTest::newRow("--planillas, mismas salidas") << dos << QStringList{u"--planillas"_s, u"a/examen.zep"_s, u"b/examen.zep"_s, u"--salida"_s, u"s"_s};
    QTest::newRow("--planillas --salida no carpeta") << uno + QStringList{u"s=lista"_s} << QStringList{u"--planillas"_s, u"examen.zep"_s, u"--salida"_s, u"s"_s};
    QTest::newRow("la ventana sin pantalla") << uno << QStringList{u"examen.zep"_s};
    QTest::newRow("sistema de ventanas que no está") << uno << QStringList{u"-platform"_s, u"nada"_s, u"examen.zep"_s};
    // clang-format on
}

// Each command line, run by each program in the same fresh folder: the
// same exit code, the same bytes on each stream, the same files left.
void TstPrograma::lasDosEntradas()
{
    QFETCH(QStringList, carpeta);
    QFETCH(QStringList, argumentos);
    QTemporaryDir base;
    const QString dir = base.filePath(u"corrida"_s);
    const auto preparar = [&] {
        QVERIFY(QDir(dir).removeRecursively());
        QVERIFY(QDir().mkpath(dir));
        for (const QString& entrada : carpeta) {
            const QString ruta = dir + u'/' + entrada.section(u'=', 0, 0);
            QVERIFY(QDir().mkpath(QFileInfo(ruta).absolutePath()));
            QVERIFY(ponerEn(ruta, entrada.section(u'=', 1)));
        }
    };
    preparar();
    const QStringList antes = contenido(dir);
    const Corrida ventana = correr(binario(), argumentos, sinPantalla(), dir);
    const QStringList despuesDeLaVentana = contenido(dir);
    QVERIFY(ventana.codigo >= 0);
    preparar();
    const Corrida cli = correr(binarioCli(), argumentos, sinPantalla(), dir);
    QCOMPARE(cli.codigo, ventana.codigo);
    QCOMPARE(cli.salida, ventana.salida);
    QCOMPARE(cli.errores, ventana.errores);
    QCOMPARE(contenido(dir), despuesDeLaVentana);
    // Not a pair of runs that both did nothing: each said or wrote something.
    QVERIFY(!ventana.salida.isEmpty() || !ventana.errores.isEmpty() || despuesDeLaVentana != antes);
}

void TstPrograma::sinBibliotecasDeVentana_data()
{
    QTest::addColumn<QString>("orden");
    for (const QString& orden : {u"--resumen"_s, u"--planillas"_s, u"--revisar"_s})
        QTest::newRow(qPrintable(orden)) << orden;
}

// ecizep-cli running a command maps no library of the window's (Qt Gui,
// Widgets, D-Bus, X11, GL, fonts), not even one opened while it runs: the
// dynamic loader's own log of every library it loads says so.
void TstPrograma::sinBibliotecasDeVentana()
{
    QFETCH(QString, orden);
    QTemporaryDir dir;
    QVERIFY(ponerEn(dir.filePath(u"examen.zep"_s), u"ejemplo"_s));
    QProcessEnvironment entorno = sinPantalla();
    entorno.insert(u"LD_DEBUG"_s, u"files"_s);
    entorno.insert(u"LD_DEBUG_OUTPUT"_s, dir.filePath(u"cargador"_s));
    const Corrida corrida = correr(binarioCli(), {orden, u"examen.zep"_s}, entorno, dir.path());
    QCOMPARE(corrida.codigo, 0);
    QByteArray registro;
    for (const QString& nombre : QDir(dir.path()).entryList({u"cargador.*"_s}, QDir::Files))
        registro += leer(dir.filePath(nombre));
    const QByteArray cli = QFile::encodeName(QFileInfo(binarioCli()).canonicalFilePath());
    QVERIFY2(registro.contains(QByteArray("transferring control: " + cli)),
             registro.left(2000).constData());
    QVERIFY2(registro.contains("file=libQt6Core.so.6"), registro.left(2000).constData());
    for (const char* deLaVentana :
         {"libQt6Gui", "libQt6Widgets", "libQt6DBus", "libX11", "libxcb", "libEGL", "libGL",
          "libOpenGL", "libfontconfig", "libfreetype", "libxkbcommon", "libdbus"}) {
        const qsizetype en = registro.indexOf(QByteArray(QByteArray("file=") + deLaVentana));
        QVERIFY2(en < 0, registro.mid(en, 200).constData());
    }
}

// ecizep-cli copied alone, asked for the window, says where the window is
// and ends with 1; the commands run as ever.
void TstPrograma::laLineaDeComandosSolaNoTieneVentana()
{
    QTemporaryDir dir;
    const QString sola = dir.filePath(u"ecizep-cli"_s);
    QVERIFY(QFile::copy(binarioCli(), sola));
    QVERIFY(QFile::setPermissions(sola, QFile::permissions(binarioCli())));
    QVERIFY(ponerEn(dir.filePath(u"examen.zep"_s), u"ejemplo"_s));
    QProcessEnvironment conPantalla = sinPantalla();
    conPantalla.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    const Corrida ventana = correr(sola, {u"examen.zep"_s}, conPantalla, dir.path());
    QCOMPARE(ventana.codigo, 1);
    QVERIFY(ventana.salida.isEmpty());
    QCOMPARE(QString::fromUtf8(ventana.errores), TextosConsola::kSinLaVentana);
    const Corrida revisar =
        correr(sola, {u"--revisar"_s, u"examen.zep"_s}, conPantalla, dir.path());
    QCOMPARE(revisar.codigo, 0);
    QVERIFY(revisar.salida.endsWith(": correcto\n"));
}

#endif

void TstPrograma::carpetaDeTrabajo_data()
{
    QTest::addColumn<QString>("actual"); // in the test's folder
    QTest::addColumn<bool>("soloLectura");
    QTest::addColumn<bool>("hayDocumentos");
    QTest::addColumn<QString>("queda");
    QTest::newRow("una carpeta del usuario") << u"examenes"_s << false << true << u"examenes"_s;
    QTest::newRow("la del programa") << u"programa"_s << false << true << u"Documentos"_s;
    QTest::newRow("la del sistema") << u"sistema"_s << false << true << u"Documentos"_s;
    QTest::newRow("la del sistema, otra grafía")
        << u"sistema/."_s << false << true << u"Documentos"_s;
    QTest::newRow("una que no se puede escribir")
        << u"examenes"_s << true << true << u"Documentos"_s;
    QTest::newRow("sin Documentos") << u"programa"_s << false << false << u"programa"_s;
}

// The window works in the folder it was started in, unless that is the
// program's own, the system's or one it cannot write: then in Documents.
void TstPrograma::carpetaDeTrabajo()
{
    QFETCH(QString, actual);
    QFETCH(bool, soloLectura);
    QFETCH(bool, hayDocumentos);
    QFETCH(QString, queda);
#ifdef Q_OS_UNIX
    if (soloLectura && ::geteuid() == 0)
        QSKIP("root writes every folder");
#else
    if (soloLectura)
        QSKIP("a folder's read-only flag stops no write on Windows");
#endif
    QTemporaryDir dir;
    const QDir d(dir.path());
    for (const char* c : {"examenes", "programa", "sistema"})
        QVERIFY(d.mkpath(QString::fromLatin1(c)));
    if (hayDocumentos)
        QVERIFY(d.mkpath(u"Documentos"_s));
    const QString carpeta = d.filePath(actual);
    if (soloLectura)
        QVERIFY(QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner));
    const QString elegida =
        Programa::carpetaDeTrabajo(carpeta, {d.filePath(u"programa"_s), d.filePath(u"sistema"_s)},
                                   d.filePath(u"Documentos"_s));
    if (soloLectura)
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(QFileInfo(elegida).canonicalFilePath(),
             QFileInfo(d.filePath(queda)).canonicalFilePath());
}

QTEST_GUILESS_MAIN(TstPrograma)
#include "tst_programa.moc"
