// The configuration file on disk: the name rules of the save, the load and
// the export, and reading a path into one of its outcomes.

#include "Archivos.h"
#include "Ejemplos.h"
#include "model/TextosArchivos.h"
#include "storage/ArchivoZep.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

class TstArchivoZep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nombreAlGrabar_data();
    void nombreAlGrabar();
    void extension_data();
    void extension();
    void leer_data();
    void leer();
    void tuberiaCambiadaBajoElNombre();
    void enlacesAlLeer_data();
    void enlacesAlLeer();
};

void TstArchivoZep::nombreAlGrabar_data()
{
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<QString>("grabado");
    // clang-format off
    QTest::newRow("exam.txt")          << u"/d/exam.txt"_s               << u"/d/exam.zep"_s;
    QTest::newRow("exam.old.zep")      << u"/d/exam.old.zep"_s           << u"/d/exam.zep"_s;
    QTest::newRow("exam.ZEP")          << u"/d/exam.ZEP"_s               << u"/d/exam.zep"_s;
    QTest::newRow("sin punto")         << u"/d/exam"_s                   << u"/d/exam.zep"_s;
    QTest::newRow("carpeta con punto") << u"/d/curso.2026/final.v2.zep"_s << u"/d/curso.2026/final.zep"_s;
    QTest::newRow("solo la extension") << u"/d/.zep"_s                   << u"/d/.zep"_s;
    // clang-format on
}

void TstArchivoZep::nombreAlGrabar()
{
    QFETCH(QString, elegido);
    QFETCH(QString, grabado);
    QCOMPARE(nombreDeConfiguracion(elegido), grabado);
}

void TstArchivoZep::extension_data()
{
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("usado");
    // clang-format off
    QTest::newRow("exam.ZEP")      << u"exam.ZEP"_s  << u".zep"_s << u"exam.ZEP"_s;
    QTest::newRow("exam.Zep")      << u"exam.Zep"_s  << u".zep"_s << u"exam.Zep"_s;
    QTest::newRow("exam.txt")      << u"exam.txt"_s  << u".zep"_s << u"exam.txt.zep"_s;
    QTest::newRow(".DAT")          << u"a.DAT"_s     << u".dat"_s << u"a.DAT"_s;
    QTest::newRow(".Dat")          << u"a.Dat"_s     << u".dat"_s << u"a.Dat"_s;
    QTest::newRow("sin extension") << u"a"_s         << u".dat"_s << u"a.dat"_s;
    QTest::newRow(".txt")          << u"lista.txt"_s << u".dat"_s << u"lista.txt.dat"_s;
    // clang-format on
}

void TstArchivoZep::extension()
{
    QFETCH(QString, elegido);
    QFETCH(QString, extension);
    QFETCH(QString, usado);
    QCOMPARE(conExtension(elegido, extension), usado);
}

void TstArchivoZep::leer_data()
{
    QTest::addColumn<QString>("objetivo");
    QTest::addColumn<int>("resultado"); // the index of the outcome in ArchivoLeido
    QTest::addColumn<QString>("motivo");
    // clang-format off
    QTest::newRow("el ejemplo")   << u"ejemplo"_s << 0 << QString();
    QTest::newRow("otra version") << u"version"_s << 1 << QString();
    QTest::newRow("danado")       << u"danado"_s  << 2 << Textos::kDanoTermina.arg(Textos::kEnEstudiante.arg(15));
    QTest::newRow("no existe")    << u"nada"_s    << 3 << Textos::kNoExiste;
    QTest::newRow("carpeta")      << u"carpeta"_s << 3 << Textos::kEsCarpeta;
    QTest::newRow("tuberia")      << u"tuberia"_s << 3 << Textos::kNoEsArchivoComun;
    // clang-format on
}

void TstArchivoZep::leer()
{
    QFETCH(QString, objetivo);
    QFETCH(int, resultado);
    QFETCH(QString, motivo);

    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"examen.zep"_s);
    PONER_EN(ruta, objetivo); // a pipe must not block the read

    const ArchivoLeido leido = leerArchivo(ruta);
    QCOMPARE(int(leido.index()), resultado);
    if (const auto* datos = std::get_if<DatosECI>(&leido))
        QCOMPARE(*datos, ejemploRegistro());
    if (const auto* v = std::get_if<VersionIncompatible>(&leido))
        QCOMPARE(v->version, u"0607"_s);
    if (const auto* d = std::get_if<ArchivoDanado>(&leido))
        QCOMPARE(d->motivo, motivo);
    if (const auto* n = std::get_if<FalloDeArchivo>(&leido)) {
        QVERIFY(!n->motivo.isEmpty());
        if (!motivo.isEmpty())
            QCOMPARE(n->motivo, motivo);
    }
}

// A pipe and a file take turns under the name while it is read again and
// again: no read ever waits for a writer. Should one wait, a watchdog opens
// the pipe for writing, which lets the read go on, and counts it.
void TstArchivoZep::tuberiaCambiadaBajoElNombre()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no named pipe a test can put under a file's name");
#else
    QTemporaryDir dir;
    const QByteArray ruta = QFile::encodeName(dir.filePath(u"examen.zep"_s));
    const QByteArray tuberia = QFile::encodeName(dir.filePath(u"tuberia"_s));
    const QByteArray comun = QFile::encodeName(dir.filePath(u"comun"_s));
    QVERIFY(mkfifo(tuberia.constData(), 0600) == 0);
    crear(QFile::decodeName(comun), esperado::registro());

    std::atomic<bool> fin{false};
    std::thread cambiador([&] {
        const QByteArray tmp = ruta + ".tmp";
        for (bool cual = false; !fin; cual = !cual) {
            ::unlink(tmp.constData());
            if (::link((cual ? tuberia : comun).constData(), tmp.constData()) == 0)
                ::rename(tmp.constData(), ruta.constData());
        }
    });

    std::mutex m;
    std::condition_variable cv;
    int lecturas = 0;
    int colgadas = 0;
    bool terminado = false;
    std::thread guardian([&] {
        std::unique_lock lock(m);
        while (!terminado) {
            const int antes = lecturas;
            if (!cv.wait_for(lock, std::chrono::seconds(2),
                             [&] { return terminado || lecturas != antes; })) {
                ++colgadas; // a read waits on the pipe: give it a writer
                const int fd = ::open(tuberia.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        }
    });

    const QDeadlineTimer limite(3000);
    int hechas = 0;
    int otras = 0; // outcomes other than the record or a refusal
    for (; hechas < 20000 && !limite.hasExpired(); ++hechas) {
        const ArchivoLeido leido = leerArchivo(QFile::decodeName(ruta));
        otras += leido.index() != 0 && leido.index() != 3;
        std::lock_guard lock(m);
        ++lecturas;
        cv.notify_one();
    }
    {
        std::lock_guard lock(m);
        terminado = true;
        cv.notify_one();
    }
    fin = true;
    cambiador.join();
    guardian.join();
    QCOMPARE(colgadas, 0);
    QCOMPARE(otras, 0);
    QVERIFY(hechas > 100);
#endif
}

void TstArchivoZep::enlacesAlLeer_data()
{
    QTest::addColumn<bool>("ajeno"); // the last link of the chain is another user's
    QTest::newRow("enlaces propios") << false;
    QTest::newRow("enlace de otro usuario") << true;
}

// The user's own links lead a read where they point; a link another user
// put under the name (to the user's own private exam) is never followed:
// the read refuses, naming the link and its owner.
void TstArchivoZep::enlacesAlLeer()
{
#ifndef Q_OS_UNIX
    QSKIP("symbolic links of another account need chown");
#else
    QFETCH(bool, ajeno);
    if (ajeno && ::geteuid() != 0)
        QSKIP("giving a link to another user needs root");
    QTemporaryDir dir;
    const QString privado = dir.filePath(u"privado.zep"_s);
    PONER_EN(privado, u"ejemplo"_s);
    const QString medio = dir.filePath(u"medio.zep"_s);
    const QString ruta = dir.filePath(u"examen.zep"_s);
    QVERIFY(QFile::link(privado, medio));
    QVERIFY(QFile::link(u"medio.zep"_s, ruta)); // relative to its folder
    if (ajeno)
        QVERIFY(::lchown(QFile::encodeName(medio).constData(), kOtroUsuario, kOtroUsuario) == 0);

    const ArchivoLeido leido = leerArchivo(ruta);
    if (!ajeno) {
        QVERIFY(std::holds_alternative<DatosECI>(leido));
        return;
    }
    const auto* fallo = std::get_if<FalloDeArchivo>(&leido);
    QVERIFY(fallo);
    QCOMPARE(fallo->motivo, Textos::kEsDeOtro.arg(nativa(medio), nombreDelOtroUsuario()));
#endif
}

QTEST_GUILESS_MAIN(TstArchivoZep)
#include "tst_archivozep.moc"
