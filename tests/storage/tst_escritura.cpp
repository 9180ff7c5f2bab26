#include "Archivos.h"
#include "storage/Escritura.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Escritura::Modo;

namespace {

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
    QCOMPARE(archivosEn(dir.path()), QStringList{u"lista.dat"_s}); // no leftovers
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
    QCOMPARE(archivosEn(dir.path()), QStringList{u"examen.zep"_s});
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
