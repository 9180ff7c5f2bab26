// The real program as a terminal runs it: --help and --version answer
// without any window or display, and so does anything wrong, with 2 and a
// message on standard error; what it tells the user to type runs; a file is
// read alike under any region's settings.

#include "Archivos.h"
#include "Ejemplos.h"
#include "app/TextosConsola.h"
#include "model/Mostrable.h"
#include "model/TextosArchivos.h"
#include "storage/Registro.h"

#include <QCoreApplication>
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

} // namespace

class TstPrograma : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void programa_data();
    void programa();
    void laAyudaNombraLoQueSeEscribe();
    void nombreQueNoEsUtf8_data();
    void nombreQueNoEsUtf8();
    void fechaEnCualquierRegion_data();
    void fechaEnCualquierRegion();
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

QTEST_GUILESS_MAIN(TstPrograma)
#include "tst_programa.moc"
