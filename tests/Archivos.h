#pragma once

// Small helpers for tests that look at the files on disk.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include "Ejemplos.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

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
    if (que == u"carpeta")
        return QDir().mkdir(ruta);
    if (que == u"tuberia")
        return mkfifo(QFile::encodeName(ruta).constData(), 0600) == 0;
    if (que == u"enlace roto")
        return QFile::link(ruta + u".nada"_s, ruta);
    return que == u"nada";
}

// Every file in the folder, hidden ones (a left-over temporary) included.
inline QStringList archivosEn(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// While alive, no file of this process may grow past `bytes`, like a disk
// that fills up: a write beyond fails with "file too large" instead of
// raising a signal.
class LimiteDeArchivo
{
public:
    explicit LimiteDeArchivo(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_anterior);
        m_senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nuevo = m_anterior;
        nuevo.rlim_cur = bytes;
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
