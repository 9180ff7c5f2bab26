#include "Archivos.h"
#include "model/TextosArchivos.h"
#include "storage/Par.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using Escritura::escribirPar;
using Escritura::FalloDePar;
using Escritura::HojaExistente;

namespace {

const std::array<Escritura::Hoja, 2> kHojas{{
    {u"x-estudiantes.dat"_s, "estudiantes nuevos\r"},
    {u"x-correctores.dat"_s, "correctores nuevos\r"},
}};
const QString kTurno = u".x-planillas.ecizep-lock"_s;

// Every file under a folder (links not followed), with its bytes' hash, so
// that a test sees any change of any of them.
QMap<QString, QByteArray> huellas(const QString& carpeta)
{
    QMap<QString, QByteArray> r;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        QByteArray h = info.isSymLink() ? ("-> " + info.symLinkTarget().toUtf8())
                                        : QByteArray::number(info.size());
        if (info.isFile() && !info.isSymLink() && info.size() < 1024 * 1024)
            h +=
                ' ' +
                QCryptographicHash::hash(leer(info.filePath()), QCryptographicHash::Sha256).toHex();
        r.insert(QDir(carpeta).relativeFilePath(info.filePath()), h);
    }
    return r;
}

} // namespace

// What the pair does with what someone else may have put beside it: none of
// it is followed, written or removed, and the run says what stood in the way.
class TstPar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void loPlantadoNoSeSigue_data();
    void loPlantadoNoSeSigue();
    void cerrojoQueNoEsDelPrograma_data();
    void cerrojoQueNoEsDelPrograma();
    void registrosSoloDelUsuario();
    void hojaDeOtroUsuario_data();
    void hojaDeOtroUsuario();
    void turnoTomadoNombraQuienLoTiene();
    void marcaSinBloqueos_data();
    void marcaSinBloqueos();
    void modoDeLasHojas_data();
    void modoDeLasHojas();

private:
    std::optional<QTemporaryDir> m_dir;
    QString m_compartida, m_casa, m_registros;
};

void TstPar::init()
{
    m_dir.emplace();
    m_compartida = m_dir->filePath(u"compartida"_s);
    m_casa = m_dir->filePath(u"casa"_s);
    m_registros = m_dir->filePath(u"datos/pares"_s);
    QVERIFY(QDir().mkpath(m_compartida));
    QVERIFY(QDir().mkpath(m_casa));
    crear(m_casa + u"/notas.txt"_s, "privado");
    crear(m_casa + u"/importante.zep"_s, "examen");
}

void TstPar::loPlantadoNoSeSigue_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<bool>("reemplazar");
    // As an earlier version recorded renames: paths, here absolute and "../".
    const QByteArray registroViejo =
        "ecizep-par 1\n/SHARED/x /CASA/.bashrc -\n/CASA/notas.txt /SHARED/robado.txt -\n"
        "/x /y /CASA/importante.zep\n../casa/notas.txt ../casa/otra.txt "
        "../casa/importante.zep\nfin\n";
    for (const bool reemplazar : {false, true}) {
        const char* r = reemplazar ? " --reemplazar" : "";
        QTest::addRow("registro con rutas%s", r) << kTurno << registroViejo << reemplazar;
        QTest::addRow("cerrojo con basura%s", r)
            << kTurno << QByteArray("\xff\xfe\x00garbage\nfin\n", 16) << reemplazar;
        QTest::addRow("segundo nombre fijo%s", r)
            << u".x-estudiantes.dat.ecizep-anterior"_s << QByteArray("plantado") << reemplazar;
        // A link under a temporary's name (one of the user's own file would be
        // a temporary left by a killed run, and go).
        QTest::addRow("enlace con el nombre de un temporal%s", r)
            << u".x-correctores.dat.ecizep-abc123"_s << QByteArray("->/CASA/notas.txt")
            << reemplazar;
    }
}

// A record of paths planted in the lock (absolute, "../"), garbage, a file
// under a second name of the program's or a temporary's: the run writes its
// own pair and touches nothing else, the planted file included.
void TstPar::loPlantadoNoSeSigue()
{
    QFETCH(QString, nombre);
    QFETCH(QByteArray, contenido);
    QFETCH(bool, reemplazar);
    QByteArray bytes = contenido;
    bytes.replace("/CASA", QFile::encodeName(m_casa))
        .replace("/SHARED", QFile::encodeName(m_compartida));
    if (bytes.startsWith("->")) {
        SOLO_EN_UNIX("symbolic link");
        QVERIFY(QFile::link(QFile::decodeName(bytes.mid(2)), m_compartida + u'/' + nombre));
        bytes = leer(QFile::decodeName(bytes.mid(2)));
    } else {
        crear(m_compartida + u'/' + nombre, bytes);
    }
    crear(m_compartida + u"/x-estudiantes.dat"_s, "viejo");
    crear(m_compartida + u"/x-correctores.dat"_s, "viejo");
    const auto casa = huellas(m_casa);

    const auto escrito = escribirPar(m_compartida, kTurno, kHojas, reemplazar, m_registros);

    QCOMPARE(huellas(m_casa), casa);
    if (reemplazar) {
        QVERIFY(std::holds_alternative<std::monostate>(escrito));
        QCOMPARE(leer(m_compartida + u"/x-estudiantes.dat"_s), kHojas[0].bytes);
        QCOMPARE(leer(m_compartida + u"/x-correctores.dat"_s), kHojas[1].bytes);
    } else {
        QVERIFY(std::holds_alternative<HojaExistente>(escrito));
        QCOMPARE(leer(m_compartida + u"/x-estudiantes.dat"_s), QByteArray("viejo"));
    }
    // The user's own lock goes once the run is done, whatever it held; any
    // other file stays as it was.
    QStringList esperados{u"x-correctores.dat"_s, u"x-estudiantes.dat"_s};
    if (nombre != kTurno) {
        QCOMPARE(leer(m_compartida + u'/' + nombre), bytes);
        esperados << nombre;
    }
    esperados.sort();
    QCOMPARE(archivosEn(m_compartida), esperados);
}

void TstPar::cerrojoQueNoEsDelPrograma_data()
{
    QTest::addColumn<QString>("que");
    QTest::newRow("enlace duro a un archivo privado") << u"duro"_s;
    QTest::newRow("enlace simbólico a un archivo privado") << u"simbolico"_s;
    QTest::newRow("carpeta") << u"carpeta"_s;
    QTest::newRow("enorme y disperso") << u"enorme"_s;
}

// A lock that is a second name of a private file, a link, a folder: the run
// changes nothing and says which file stood in the way; one of 6 GB is
// never read, and the run ends at once.
void TstPar::cerrojoQueNoEsDelPrograma()
{
    QFETCH(QString, que);
    const QString turno = m_compartida + u'/' + kTurno;
    const QString privado = m_casa + u"/importante.zep"_s;
    if (que == u"duro") {
#ifdef Q_OS_UNIX
        QVERIFY(::link(QFile::encodeName(privado).constData(),
                       QFile::encodeName(turno).constData()) == 0);
#else
        QVERIFY(::CreateHardLinkW(nativa(turno).toStdWString().c_str(),
                                  nativa(privado).toStdWString().c_str(), nullptr));
#endif
    } else if (que == u"simbolico") {
        SOLO_EN_UNIX("symbolic link");
        QVERIFY(QFile::link(privado, turno));
    } else if (que == u"carpeta") {
        QVERIFY(QDir().mkdir(turno));
    } else {
        SOLO_EN_UNIX("sparse file a test can make");
        QFile f(turno);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("ecizep-par 1\n") > 0);
        QVERIFY(f.resize(6LL * 1024 * 1024 * 1024));
        QVERIFY(f.seek(f.size() - 4) && f.write("fin\n") == 4);
    }
    const auto casa = huellas(m_casa);
    QElapsedTimer reloj;
    reloj.start();

    const auto escrito = escribirPar(m_compartida, kTurno, kHojas, true, m_registros);

    QVERIFY(reloj.elapsed() < 5000);
    QCOMPARE(huellas(m_casa), casa);
    if (que == u"enorme") {
        QVERIFY(std::holds_alternative<std::monostate>(escrito));
        return;
    }
    const auto* fallo = std::get_if<FalloDePar>(&escrito);
    QVERIFY(fallo);
    QCOMPARE(fallo->motivo, Textos::kTurnoNoEsArchivo.arg(nativa(turno)));
    QCOMPARE(fallo->quedan, FalloDePar::Quedan::Anteriores);
    QVERIFY(!QFile::exists(m_compartida + u"/x-estudiantes.dat"_s));
}

// The record of a pair being written lives in the user's own folder, which
// nobody else can read, and is gone once the pair is.
void TstPar::registrosSoloDelUsuario()
{
    const auto escrito = escribirPar(m_compartida, kTurno, kHojas, false, m_registros);
    QVERIFY(std::holds_alternative<std::monostate>(escrito));
    QVERIFY(QFileInfo(m_registros).isDir());
#ifdef Q_OS_UNIX
    struct stat datos
    {
    };
    QCOMPARE(::stat(QFile::encodeName(m_registros).constData(), &datos), 0);
    QCOMPARE(datos.st_mode & 07777, mode_t(0700));
#endif
    QCOMPARE(archivosEn(m_registros), QStringList());
    QCOMPARE(archivosEn(m_compartida),
             (QStringList{u"x-correctores.dat"_s, u"x-estudiantes.dat"_s}));
}

void TstPar::hojaDeOtroUsuario_data()
{
    QTest::addColumn<QString>("que");
    QTest::addColumn<bool>("reemplazar");
    for (const bool reemplazar : {false, true}) {
        const char* r = reemplazar ? " (reemplazar)" : "";
        QTest::addRow("archivo 0666%s", r) << u"0666"_s << reemplazar;
        QTest::addRow("programa setuid 4775%s", r) << u"4775"_s << reemplazar;
        QTest::addRow("archivo 0000%s", r) << u"0000"_s << reemplazar;
        QTest::addRow("enlace a un archivo privado%s", r) << u"enlace"_s << reemplazar;
        QTest::addRow("enorme y disperso%s", r) << u"enorme"_s << reemplazar;
        QTest::addRow("la carpeta de salida es su enlace%s", r) << u"salida"_s << reemplazar;
        QTest::addRow("su carpeta%s", r) << u"carpeta"_s << reemplazar;
        QTest::addRow("su tuberia%s", r) << u"tuberia"_s << reemplazar;
    }
}

// A sheet of another user's under the name is never replaced, copied or
// followed: its bits would become the user's (a setuid program run as the
// user), its link would lead into the user's files, its size could fill
// the disk. The run changes nothing and names the file and its owner, with
// or without leave to replace.
void TstPar::hojaDeOtroUsuario()
{
#ifndef Q_OS_UNIX
    QSKIP("another account's file needs chown");
#else
    QFETCH(QString, que);
    QFETCH(bool, reemplazar);
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QString hoja = m_compartida + u"/x-estudiantes.dat"_s;
    QString salida = m_compartida;
    if (que == u"salida") {
        // The folder named for the sheets is another user's link into the
        // user's home.
        salida = m_dir->filePath(u"salida"_s);
        hoja = salida;
        QVERIFY(QFile::link(m_casa, salida));
    }
    const QByteArray h = QFile::encodeName(hoja);
    if (que == u"enlace") {
        QVERIFY(QFile::link(m_casa + u"/notas.txt"_s, hoja));
    } else if (que == u"carpeta" || que == u"tuberia") {
        PONER_EN(hoja, que);
    } else if (que != u"salida") {
        crear(hoja, "#!/bin/sh\necho de otro\n");
        if (que == u"enorme")
            QVERIFY(::truncate(h.constData(), 100LL * 1024 * 1024 * 1024) == 0);
        QVERIFY(::chmod(h.constData(), que == u"enorme" ? 0644 : que.toUInt(nullptr, 8)) == 0);
    }
    QVERIFY(::lchown(h.constData(), kOtroUsuario, kOtroUsuario) == 0);
    const auto compartida = huellas(m_compartida);
    const auto casa = huellas(m_casa);
    QElapsedTimer reloj;
    reloj.start();

    const auto escrito = escribirPar(salida, kTurno, kHojas, reemplazar, m_registros);

    QVERIFY(reloj.elapsed() < 5000);
    const auto* fallo = std::get_if<FalloDePar>(&escrito);
    QVERIFY(fallo);
    const QString motivo = que == u"carpeta" ? Textos::kEsCarpetaDe.arg(nombreDelOtroUsuario())
                           : que == u"tuberia"
                               ? Textos::kNoEsArchivoComunDe.arg(nombreDelOtroUsuario())
                               : Textos::kEsDeOtro.arg(nativa(hoja), nombreDelOtroUsuario());
    QVERIFY2(fallo->motivo == motivo, qPrintable(fallo->motivo));
    QCOMPARE(fallo->quedan, FalloDePar::Quedan::Anteriores);
    QCOMPARE(huellas(m_compartida), compartida);
    QCOMPARE(huellas(m_casa), casa);
    struct stat datos
    {
    };
    QCOMPARE(::lstat(h.constData(), &datos), 0);
    QCOMPARE(datos.st_uid, kOtroUsuario);
#endif
}

// A lock held by a run that does not let go (or another user holding the
// file) keeps the user waiting a few seconds at most; then the run says
// which file is held and by whom.
void TstPar::turnoTomadoNombraQuienLoTiene()
{
#ifndef Q_OS_UNIX
    QSKIP("the lock's holder is told from the system's list of locks");
#else
    const QString turno = m_compartida + u'/' + kTurno;
    crear(turno, "");
    QFile tomado(turno);
    QVERIFY(tomado.open(QIODevice::ReadOnly));
    QCOMPARE(::flock(tomado.handle(), LOCK_EX | LOCK_NB), 0);
    // A process of its own holds it, as another program would.
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::pause();
        ::_exit(0);
    }
    tomado.close(); // the child's copy of the descriptor keeps the lock
    QElapsedTimer reloj;
    reloj.start();

    const auto escrito = escribirPar(m_compartida, kTurno, kHojas, true, m_registros);

    const qint64 tardo = reloj.elapsed();
    ::kill(hijo, SIGKILL);
    ::waitpid(hijo, nullptr, 0);
    QVERIFY2(tardo < 5000, qPrintable(QString::number(tardo)));
    const auto* fallo = std::get_if<FalloDePar>(&escrito);
    QVERIFY(fallo);
    const passwd* yo = ::getpwuid(::geteuid());
    QCOMPARE(fallo->motivo,
             Textos::kTurnoTomado.arg(nativa(turno), yo ? QString::fromLocal8Bit(yo->pw_name)
                                                        : QString::number(::geteuid())));
    QVERIFY(!QFile::exists(m_compartida + u"/x-estudiantes.dat"_s));
#endif
}

// Where the file system keeps no locks (tst_par_sinbloqueos runs this with
// a library that refuses every flock, as some shares do), the turn is a
// marker beside the lock. One that a run which is gone left (its process
// ended, another boot, garbage, unfinished, or older than any run holds
// one) goes at once, whatever other name it has; one a live run holds keeps
// the user waiting a few seconds at most, and then the run names the marker
// for a person to delete.
void TstPar::marcaSinBloqueos_data()
{
    QTest::addColumn<QByteArray>("contenido"); // %1 a live process, %2 a dead one, %3 this boot
    QTest::addColumn<int>("edad");             // seconds since it was written
    QTest::addColumn<bool>("segundoNombre");
    QTest::addColumn<bool>("viva");
    QTest::newRow("de una corrida viva") << QByteArray("%1 %3\n") << 0 << false << true;
    QTest::newRow("de un proceso que terminó") << QByteArray("%2 %3\n") << 0 << false << false;
    QTest::newRow("de otro arranque") << QByteArray("%1 otro\n") << 5 << false << false;
    QTest::newRow("de otro arranque, recién hecha")
        << QByteArray("%1 otro\n") << 0 << false << false;
    QTest::newRow("basura") << QByteArray("basura\n") << 5 << false << false;
    QTest::newRow("sin terminar") << QByteArray() << 5 << false << false;
    QTest::newRow("vieja") << QByteArray("%1 %3\n") << 120 << false << false;
    QTest::newRow("con un segundo nombre") << QByteArray("%2 %3\n") << 5 << true << false;
}

void TstPar::marcaSinBloqueos()
{
#ifndef Q_OS_UNIX
    QSKIP("the marker is the Unix turn where locks are refused");
#else
    if (!qEnvironmentVariableIsSet("ECIZEP_FALLA_FLOCK"))
        QSKIP("needs the library that refuses flock (tst_par_sinbloqueos)");
    QFETCH(QByteArray, contenido);
    QFETCH(int, edad);
    QFETCH(bool, segundoNombre);
    QFETCH(bool, viva);
    const pid_t muerto = ::fork();
    if (muerto == 0)
        ::_exit(0);
    ::waitpid(muerto, nullptr, 0);
    QFile boot(u"/proc/sys/kernel/random/boot_id"_s);
    QVERIFY(boot.open(QIODevice::ReadOnly));
    const QByteArray arranque = boot.readLine(64).trimmed();
    contenido.replace("%1", QByteArray::number(::getpid()))
        .replace("%2", QByteArray::number(muerto))
        .replace("%3", arranque);
    const QString marca = m_compartida + u'/' + kTurno + u"-pid"_s;
    crear(marca, contenido);
    QFile archivo(marca);
    QVERIFY(archivo.open(QIODevice::ReadWrite));
    QVERIFY(archivo.setFileTime(QDateTime::currentDateTime().addSecs(-edad),
                                QFileDevice::FileModificationTime));
    archivo.close();
    const QString otroNombre = m_casa + u"/marca"_s;
    if (segundoNombre)
        QCOMPARE(
            ::link(QFile::encodeName(marca).constData(), QFile::encodeName(otroNombre).constData()),
            0);
    QElapsedTimer reloj;
    reloj.start();

    const auto escrito = escribirPar(m_compartida, kTurno, kHojas, false, m_registros);

    QVERIFY2(reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));
    if (viva) {
        const auto* fallo = std::get_if<FalloDePar>(&escrito);
        QVERIFY(fallo);
        const passwd* yo = ::getpwuid(::geteuid());
        QCOMPARE(fallo->motivo,
                 Textos::kTurnoTomado.arg(nativa(marca), yo ? QString::fromLocal8Bit(yo->pw_name)
                                                            : QString::number(::geteuid())));
        QCOMPARE(leer(marca), contenido);
        QVERIFY(!QFile::exists(m_compartida + u"/x-estudiantes.dat"_s));
    } else {
        QVERIFY(std::holds_alternative<std::monostate>(escrito));
        QCOMPARE(leer(m_compartida + u"/x-estudiantes.dat"_s), kHojas[0].bytes);
        QCOMPARE(leer(m_compartida + u"/x-correctores.dat"_s), kHojas[1].bytes);
        // The run's own marker and lock go with its turn; nothing is left.
        QCOMPARE(
            QDir(m_compartida).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{u"x-correctores.dat"_s, u"x-estudiantes.dat"_s}));
        if (segundoNombre)
            QCOMPARE(leer(otroNombre), contenido);
    }
#endif
}

void TstPar::modoDeLasHojas_data()
{
    QTest::addColumn<int>("anterior");  // the old sheets' mode
    QTest::addColumn<bool>("segundo");  // each a second name of a private file of the user's
    QTest::addColumn<int>("resultado"); // the new sheets' mode, under umask 022
    QTest::newRow("propias 0600") << 0600 << false << 0600;
    QTest::newRow("propias 0640") << 0640 << false << 0640;
    QTest::newRow("otro nombre 0600") << 0600 << true << 0644;
    QTest::newRow("otro nombre 0664") << 0664 << true << 0644;
}

// The user's own sheets with one name keep their mode when replaced; a sheet
// that is a second name of another file of the user's passes nothing on, and
// that file stays as it was.
void TstPar::modoDeLasHojas()
{
    SOLO_EN_UNIX("Unix modes");
#ifdef Q_OS_UNIX
    QFETCH(int, anterior);
    QFETCH(bool, segundo);
    QFETCH(int, resultado);
    for (const auto& hoja : kHojas) {
        const QString ruta = m_compartida + u'/' + hoja.nombre;
        const QString origen = segundo ? m_casa + u'/' + hoja.nombre : ruta;
        crear(origen, "viejo");
        QVERIFY(::chmod(QFile::encodeName(origen).constData(), mode_t(anterior)) == 0);
        if (segundo)
            QVERIFY(::link(QFile::encodeName(origen).constData(),
                           QFile::encodeName(ruta).constData()) == 0);
    }
    const auto casa = huellas(m_casa);
    const mode_t mascara = ::umask(022);
    const auto escrito = escribirPar(m_compartida, kTurno, kHojas, true, m_registros);
    ::umask(mascara);
    QVERIFY(std::holds_alternative<std::monostate>(escrito));
    QCOMPARE(huellas(m_casa), casa);
    for (const auto& hoja : kHojas) {
        struct stat datos
        {
        };
        QCOMPARE(::stat(QFile::encodeName(m_compartida + u'/' + hoja.nombre).constData(), &datos),
                 0);
        QCOMPARE(int(datos.st_mode & 0777), resultado);
        QCOMPARE(leer(m_compartida + u'/' + hoja.nombre), hoja.bytes);
        if (segundo) {
            QCOMPARE(::stat(QFile::encodeName(m_casa + u'/' + hoja.nombre).constData(), &datos), 0);
            QCOMPARE(int(datos.st_mode & 0777), anterior);
        }
    }
#endif
}

QTEST_GUILESS_MAIN(TstPar)
#include "tst_par.moc"
