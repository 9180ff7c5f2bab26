// Two writers of the same pair of sheets at the same moment, as two runs of
// --planillas for two exams whose files share a name, in one folder: two
// processes (this program, started as a writer) that take turns on the lock
// beside the sheets, so the folder ends with one exam's pair, never half of
// each.

#include "Archivos.h"
#include "storage/Par.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Escritura::escribirPar;
using Escritura::Hoja;
using Escritura::HojaExistente;

namespace {

const QString kTurno = u".x-planillas.ecizep-lock"_s;

std::array<Hoja, 2> hojasDe(char examen)
{
    const QByteArray encabezado = QByteArray("** ECI: ") + examen + '\r';
    return {{{u"x-estudiantes.dat"_s, encabezado + "estudiantes\r"},
             {u"x-correctores.dat"_s, encabezado + "correctores\r"}}};
}

// Whose exam a sheet holds, by its header.
char deQuien(const QString& ruta)
{
    const QByteArray t = leer(ruta);
    return t.startsWith("** ECI: A\r") ? 'A' : t.startsWith("** ECI: B\r") ? 'B' : '?';
}

} // namespace

class TstConcurrencia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dosEscritoresALaVez_data();
    void dosEscritoresALaVez();
};

void TstConcurrencia::dosEscritoresALaVez_data()
{
    QTest::addColumn<bool>("reemplazar");
    QTest::newRow("sin reemplazar") << false;
    QTest::newRow("reemplazando") << true;
}

// Round after round, both writers start at once: without replacing, exactly
// one writes and the other finds the sheets there; replacing, both write,
// one after the other. Either way the two sheets are of one exam.
void TstConcurrencia::dosEscritoresALaVez()
{
    QFETCH(bool, reemplazar);
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(u"salida"_s);
    const QString registros = dir.filePath(u"registros"_s);

    const QDeadlineTimer limite(20000);
    int rondas = 0;
    for (; rondas < 40 && !limite.hasExpired(); ++rondas) {
        QDir(carpeta).removeRecursively();
        QVERIFY(QDir().mkpath(carpeta));
        QProcess escritores[2];
        for (int i = 0; i < 2; ++i) {
            escritores[i].start(QCoreApplication::applicationFilePath(),
                                {u"--escritor"_s, carpeta, i == 0 ? u"A"_s : u"B"_s,
                                 reemplazar ? u"1"_s : u"0"_s, registros});
        }
        int escribieron = 0;
        for (QProcess& e : escritores) {
            QVERIFY(e.waitForFinished(30000));
            QVERIFY2(e.exitStatus() == QProcess::NormalExit &&
                         (e.exitCode() == 0 || (!reemplazar && e.exitCode() == 3)),
                     qPrintable(u"ronda %1: salida %2"_s.arg(rondas).arg(e.exitCode())));
            escribieron += e.exitCode() == 0;
        }
        QCOMPARE(escribieron, reemplazar ? 2 : 1);
        const char dueno = deQuien(carpeta + u"/x-estudiantes.dat"_s);
        QVERIFY2(dueno != '?', qPrintable(u"ronda %1"_s.arg(rondas)));
        QCOMPARE(deQuien(carpeta + u"/x-correctores.dat"_s), dueno);
        QCOMPARE(archivosEn(carpeta),
                 (QStringList{u"x-correctores.dat"_s, u"x-estudiantes.dat"_s}));
    }
    QVERIFY(rondas >= 10);
}

// Started as "--escritor FOLDER EXAM REPLACE RECORDS", this program writes
// that exam's pair: 0 written, 3 a sheet was there, 1 a failure.
int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() == 6 && a[1] == u"--escritor"_s) {
        const auto r =
            escribirPar(a[2], kTurno, hojasDe(a[3].at(0).toLatin1()), a[4] == u"1"_s, a[5]);
        return std::holds_alternative<std::monostate>(r)  ? 0
               : std::holds_alternative<HojaExistente>(r) ? 3
                                                          : 1;
    }
    TstConcurrencia prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_concurrencia.moc"
