#pragma once

// Small helpers for tests that look at the files on disk.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include "Ejemplos.h"

#include <csignal>
#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Windows has no form a test can make of some fixtures: named pipes,
// symbolic links (they need a privilege there; QFile::link makes a .lnk
// shortcut), a file-size limit, Unix modes and umask. A case that needs one
// is skipped there, saying which.
#ifdef Q_OS_WIN
#define SOLO_EN_UNIX(que) QSKIP("Windows has no " que " a test can make")
#else
#define SOLO_EN_UNIX(que)                                                                          \
    do {                                                                                           \
    } while (false)
#endif

// ponerEn() below, skipping the case on Windows for what it cannot make there.
#define PONER_EN(ruta, que)                                                                        \
    do {                                                                                           \
        if ((que) == u"tuberia" || (que) == u"enlace roto")                                        \
            SOLO_EN_UNIX("named pipe or symbolic link");                                           \
        QVERIFY(ponerEn(ruta, que));                                                               \
    } while (false)

// A path as the program shows it to the user (backslashes on Windows).
inline QString nativa(const QString& ruta)
{
    return QDir::toNativeSeparators(ruta);
}

#ifdef Q_OS_UNIX
// Another account a test gives files to (as root), and its name as the
// program's messages show it.
constexpr uid_t kOtroUsuario = 65534;
inline QString nombreDelOtroUsuario()
{
    const passwd* p = ::getpwuid(kOtroUsuario);
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(kOtroUsuario);
}
// The name of the user running the test.
inline QString nombreDelUsuario()
{
    const passwd* p = ::getpwuid(::geteuid());
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(::geteuid());
}
#endif

inline QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

inline void crear(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Puts at the path what a test names: "ejemplo" (the worked example's
// file), "version" (the same with version 0607), "danado" (its first 100
// bytes), "carpeta", "tuberia" (a named pipe), "enlace roto" (a link to
// nothing), "nada" (leaves the path free). False when it could not.
inline bool ponerEn(const QString& ruta, const QString& que)
{
    const auto archivo = [&ruta](const QByteArray& bytes) {
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    if (que == u"ejemplo")
        return archivo(esperado::registro());
    if (que == u"version")
        return archivo(QByteArray("\x04"
                                  "0607") +
                       esperado::registro().mid(5));
    if (que == u"danado")
        return archivo(esperado::registro().left(100));
    if (que == u"lista") // a roster, no configuration at all
        return archivo("Zapata\tJuan\r\nPaz\tRosa\r\n");
    if (que == u"carpeta")
        return QDir().mkdir(ruta);
#ifdef Q_OS_UNIX
    if (que == u"tuberia")
        return mkfifo(QFile::encodeName(ruta).constData(), 0600) == 0;
    if (que == u"enlace roto")
        return QFile::link(ruta + u".nada"_s, ruta);
#endif
    return que == u"nada";
}

// Every file in the folder, hidden ones (a left-over temporary) included.
inline QStringList archivosEn(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

#ifdef Q_OS_UNIX
// While alive, no file of this process may grow past `bytes`, like a disk
// that fills up: a write beyond fails with "file too large" instead of
// raising a signal.
class LimiteDeArchivo
{
public:
    explicit LimiteDeArchivo(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_anterior);
        m_senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nuevo = m_anterior;
        nuevo.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &nuevo);
    }
    ~LimiteDeArchivo()
    {
        setrlimit(RLIMIT_FSIZE, &m_anterior);
        std::signal(SIGXFSZ, m_senal);
    }
    LimiteDeArchivo(const LimiteDeArchivo&) = delete;
    LimiteDeArchivo& operator=(const LimiteDeArchivo&) = delete;

private:
    rlimit m_anterior{};
    void (*m_senal)(int) = nullptr;
};
#else
// No limit a test can set on Windows: the cases that need one skip there
// (SOLO_EN_UNIX) before they make this.
class LimiteDeArchivo
{
public:
    explicit LimiteDeArchivo(qint64) {}
};
#endif

#ifdef Q_OS_WIN
// While alive, the file is held open as a spreadsheet holds the sheet it
// shows: for reading, shared for reading only.
class AbiertoPorOtroPrograma
{
public:
    explicit AbiertoPorOtroPrograma(const QString& ruta)
        : m_manija(::CreateFileW(nativa(ruta).toStdWString().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~AbiertoPorOtroPrograma()
    {
        if (abierto())
            ::CloseHandle(m_manija);
    }
    AbiertoPorOtroPrograma(const AbiertoPorOtroPrograma&) = delete;
    AbiertoPorOtroPrograma& operator=(const AbiertoPorOtroPrograma&) = delete;
    bool abierto() const { return m_manija != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_manija;
};
#endif

// While alive, the process works in another folder.
class EnCarpeta
{
public:
    explicit EnCarpeta(const QString& carpeta) : m_anterior(QDir::currentPath())
    {
        QDir::setCurrent(carpeta);
    }
    ~EnCarpeta() { QDir::setCurrent(m_anterior); }
    EnCarpeta(const EnCarpeta&) = delete;
    EnCarpeta& operator=(const EnCarpeta&) = delete;

private:
    QString m_anterior;
};
