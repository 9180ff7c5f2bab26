// Two writers of the same pair of sheets at the same moment, as two runs of
// --planillas for two exams whose files share a name, in one folder: they
// take turns on the lock beside the sheets, each with its own descriptor as
// two processes would have, so the folder ends with one exam's pair, never
// half of each.

#include "Archivos.h"
#include "storage/Par.h"

#include <QTemporaryDir>
#include <QTest>

#include <latch>
#include <thread>

using namespace Qt::StringLiterals;
using Escritura::escribirPar;
using Escritura::EscritoPar;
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

// Round after round, both writers are let go at once: without replacing,
// exactly one writes and the other finds the sheets there; replacing, both
// write, one after the other. Either way the two sheets are of one exam.
void TstConcurrencia::dosEscritoresALaVez()
{
    QFETCH(bool, reemplazar);
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(u"salida"_s);
    const QString registros = dir.filePath(u"registros"_s);
    const std::array<Hoja, 2> hojas[] = {hojasDe('A'), hojasDe('B')};

    for (int ronda = 0; ronda < 100; ++ronda) {
        QDir(carpeta).removeRecursively();
        QVERIFY(QDir().mkpath(carpeta));
        EscritoPar resultados[2];
        std::latch salida(2);
        {
            std::jthread escritores[2];
            for (int i = 0; i < 2; ++i) {
                escritores[i] = std::jthread([&, i] {
                    salida.arrive_and_wait();
                    resultados[i] = escribirPar(carpeta, kTurno, hojas[i], reemplazar, registros);
                });
            }
        }
        int escribieron = 0;
        for (const EscritoPar& r : resultados) {
            if (std::holds_alternative<std::monostate>(r))
                ++escribieron;
            else
                QVERIFY2(!reemplazar && std::holds_alternative<HojaExistente>(r),
                         qPrintable(u"ronda %1: ni escrito ni «ya existe»"_s.arg(ronda)));
        }
        QCOMPARE(escribieron, reemplazar ? 2 : 1);
        const char dueno = deQuien(carpeta + u"/x-estudiantes.dat"_s);
        QVERIFY2(dueno != '?', qPrintable(u"ronda %1"_s.arg(ronda)));
        QCOMPARE(deQuien(carpeta + u"/x-correctores.dat"_s), dueno);
        QCOMPARE(archivosEn(carpeta),
                 (QStringList{u"x-correctores.dat"_s, u"x-estudiantes.dat"_s}));
    }
}

QTEST_GUILESS_MAIN(TstConcurrencia)
#include "tst_concurrencia.moc"
