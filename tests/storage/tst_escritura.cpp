#include "storage/Escritura.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using Escritura::Modo;

namespace {

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

void crear(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A device that takes only the first `limite` bytes, like a disk that fills up.
class DispositivoLleno : public QBuffer
{
public:
    explicit DispositivoLleno(qint64 limite) : m_limite(limite) {}

protected:
    qint64 writeData(const char* datos, qint64 largo) override
    {
        const qint64 cabe = std::min(largo, m_limite - pos());
        if (cabe <= 0)
            return -1;
        return QBuffer::writeData(datos, cabe);
    }

private:
    qint64 m_limite;
};

// While alive, no file of this process may grow past `bytes`: a write beyond
// fails with "file too large" instead of raising a signal.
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

private:
    rlimit m_anterior{};
    void (*m_senal)(int) = nullptr;
};

} // namespace

class TstEscritura : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reemplazaYAgrega();
    void fallaAlAbrirDejaTodoIgual();
    void fallaAMitadDejaElArchivoAnterior_data();
    void fallaAMitadDejaElArchivoAnterior();
    void dispositivoLleno();
};

void TstEscritura::reemplazaYAgrega()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ruta = dir.filePath(u"lista.dat"_s);
    QString error;

    QVERIFY(Escritura::escribirArchivo(ruta, "uno\r", Modo::Agregar, &error)); // new file
    QCOMPARE(leer(ruta), QByteArray("uno\r"));
    QVERIFY(Escritura::escribirArchivo(ruta, "dos\r", Modo::Agregar, &error));
    QCOMPARE(leer(ruta), QByteArray("uno\rdos\r"));
    QVERIFY(Escritura::escribirArchivo(ruta, "tres", Modo::Reemplazar, &error));
    QCOMPARE(leer(ruta), QByteArray("tres"));
    QVERIFY(Escritura::escribirArchivo(ruta, QByteArray(), Modo::Reemplazar, &error));
    QCOMPARE(leer(ruta), QByteArray());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"lista.dat"_s}); // no leftovers
}

void TstEscritura::fallaAlAbrirDejaTodoIgual()
{
    QTemporaryDir dir;
    QString error;
    const QString ruta = dir.filePath(u"no-existe/archivo.zep"_s);
    QVERIFY(!Escritura::escribirArchivo(ruta, "x", Modo::Reemplazar, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(ruta));
}

void TstEscritura::fallaAMitadDejaElArchivoAnterior_data()
{
    QTest::addColumn<Modo>("modo");
    QTest::newRow("reemplazar") << Modo::Reemplazar;
    QTest::newRow("agregar") << Modo::Agregar;
}

void TstEscritura::fallaAMitadDejaElArchivoAnterior()
{
    QFETCH(Modo, modo);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"examen.zep"_s);
    const QByteArray anterior(300, 'v');
    crear(ruta, anterior);

    QString error;
    bool escrito = true;
    {
        const LimiteDeArchivo limite(100);
        escrito = Escritura::escribirArchivo(ruta, QByteArray(4000, 'n'), modo, &error);
    }
    QVERIFY(!escrito);
    QVERIFY(!error.isEmpty());
    QCOMPARE(leer(ruta), anterior);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"examen.zep"_s});
}

void TstEscritura::dispositivoLleno()
{
    DispositivoLleno lleno(10);
    QVERIFY(lleno.open(QIODevice::WriteOnly));
    QVERIFY(Escritura::escribirEn(lleno, QByteArray(10, 'a')));
    QVERIFY(!Escritura::escribirEn(lleno, QByteArray(1, 'b')));
}

QTEST_GUILESS_MAIN(TstEscritura)
#include "tst_escritura.moc"
