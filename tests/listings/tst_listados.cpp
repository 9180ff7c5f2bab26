/*
 * Builds the three listings from an example record, encodes them through bytes() and compares them
 * with expected bytes, then alters single values of the record to probe edge cases. The last test
 * goes through kValores and checks that each row's enPlanillas and enResumen agree with what the
 * listings print. Every test works on a DatosECI of its own, so none needs another to have run
 * first.
 */
#include "Ejemplos.h"
#include "listings/Planillas.h"
#include "listings/Resumen.h"
#include "model/CodePage.h"
#include "model/Valores.h"

#include <QTest>

namespace {

QByteArray bytes(const QString& texto)
{
    const auto b = CodePage::codificar(texto);
    // A text that cannot be encoded becomes this marker, so the caller's comparison fails with a
    // readable value and no empty optional is dereferenced.
    return b.value_or(QByteArray("<no codificable>"));
}

using esperado::kGuiones;

} // namespace

class TstListados : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void planillaEstudiantesDelEjemplo();
    void planillaCorrectoresDelEjemplo();
    void resumenDelEjemplo();
    void etiquetas_data();
    void etiquetas();
    void casosDePlanillas();
    void casosDelResumen();
    void nuncaLaClave();
    void cadaValorDondeLaTablaDice_data();
    void cadaValorDondeLaTablaDice();
};

void TstListados::planillaEstudiantesDelEjemplo()
{
    const QByteArray hecho = bytes(ArmarPlanillaEstudiantes(ejemploListados()));
    QCOMPARE(hecho.size(), 205);
    QCOMPARE(hecho, esperado::planillaEstudiantes());
    // Both ends are also spelled out here as bytes, so a mistake shared by the listing and the
    // expected data would still show there.
    QVERIFY(hecho.startsWith("\x2A\x2A\x20\x2D"));
    QVERIFY(hecho.endsWith("\x73\x0D\x0D\x0D"));
}

void TstListados::planillaCorrectoresDelEjemplo()
{
    DatosECI d = ejemploListados();
    const QByteArray hecho = bytes(ArmarPlanillaCorrectores(d));
    QCOMPARE(hecho.size(), 297);
    QCOMPARE(hecho, esperado::planillaCorrectores());
    QVERIFY(hecho.endsWith("\x31\x30\x0D\x0D\x0D"));

    // The record counts correctors from zero and the sheet from one; the summary prints the number
    // unchanged, as casosDelResumen expects.
    d.CorrNo = 1;
    QVERIFY(bytes(ArmarPlanillaCorrectores(d)).contains("como corrector #2\r"));
}

void TstListados::resumenDelEjemplo()
{
    const QByteArray hecho = bytes(ArmarResumen(ejemploListados()));
    QCOMPARE(hecho.size(), 2021);
    QCOMPARE(hecho, esperado::resumen());
    QVERIFY(hecho.startsWith("\x43\x6F\x6E\x66\x69\x67\x75\x72\x61\x63\x69\xF3\x6E"));
    QVERIFY(hecho.endsWith("\x31\x35\x3A\x20\x2D\x2D"));
    QCOMPARE(hecho.count("\r\n"), 84);
}

void TstListados::etiquetas_data()
{
    QTest::addColumn<QList<int>>("posiciones");
    QTest::addColumn<QString>("etiquetas");
    QTest::newRow("ninguna") << QList<int>{} << QString();
    QTest::newRow("todas") << QList<int>{4, 3, 2, 1, 0} << u" [CC] [AC] [AB] [SIC] [AEDS]"_s;
    QTest::newRow("I sola") << QList<int>{3} << u" [SIC]"_s;
    QTest::newRow("A y B") << QList<int>{1, 2} << u" [AC] [AB]"_s;
}

void TstListados::etiquetas()
{
    QFETCH(QList<int>, posiciones);
    QFETCH(QString, etiquetas);
    // Row 11 (index 10): its flags are 50 to 54; the neighbours stay unticked
    // or ticked without leaking into it.
    DatosECI d;
    // A row has five flags and index 10 starts at 10 * 5 = 50, so 49 is the last flag of index 9
    // and 55 the first of index 11.
    d.EIBAC[49] = d.EIBAC[55] = true;
    for (int k : posiciones)
        d.EIBAC[50 + k] = true;
    QCOMPARE(EtiquetasAreas(d, 10), etiquetas);
}

void TstListados::casosDePlanillas()
{
    DatosECI d = ejemploListados();
    d.Situaciones.fill(false);
    QVERIFY(bytes(ArmarPlanillaCorrectores(d)).endsWith("corrector #1\r\r\r\r"));

    d.Estudiantes = {};
    d.Estudiantes[59] = u"  "_s; // blanks are a filled entry, written as they are
    // Empty entries leave no line: entry 60 comes right after the dashes.
    QVERIFY(bytes(ArmarPlanillaEstudiantes(d)).endsWith(QByteArray(kGuiones + "\r  \r\r\r")));

    d = ejemploListados();
    d.Situaciones[11] = true;
    d.Preg[11] = u"1"_s;
    d.Cons[11] = u"02"_s;
    // Index 11 prints as row 12, and "02" keeps its leading zero.
    QVERIFY(ArmarPlanillaCorrectores(d).contains(u"\r# 12 - 1 / 02\r"_s));
}

void TstListados::casosDelResumen()
{
    DatosECI d;
    d.CorrNo = 1;
    d.Situaciones.fill(false);
    d.Estudiantes.fill(u"x"_s);
    d.Estudiantes[7] = u"--"_s;
    const QStringList lineas = ArmarResumen(d).split(Resumen::kSeparador);
    QCOMPARE(lineas.size(), 85);
    QCOMPARE(lineas.at(5), u"Corrector nro.: 1"_s);
    QCOMPARE(lineas.at(15), u"estudiante nro. 8: --"_s);
    QCOMPARE(lineas.at(67), u"estudiante nro. 60: x"_s);
    for (int i = 70; i < 85; ++i)
        QVERIFY(lineas.at(i).endsWith(u": --"_s));
}

void TstListados::nuncaLaClave()
{
    DatosECI d = ejemploListados();
    d.PwdCorrector = u"ClaveSecreta123"_s;
    for (const QString& texto :
         {ArmarPlanillaEstudiantes(d), ArmarPlanillaCorrectores(d), ArmarResumen(d)})
        QVERIFY(!texto.contains(d.PwdCorrector));
}

void TstListados::cadaValorDondeLaTablaDice_data()
{
    QTest::addColumn<int>("fila");
    for (int i = 0; i < int(kValores.size()); ++i)
        QTest::newRow(kValores[i].enLaCopia) << i;
}

// Each value of the table shows in the sheets and in ECI.TXT exactly where
// its row says: changing its first entry (of a ticked row) changes those
// listings and no other.
void TstListados::cadaValorDondeLaTablaDice()
{
    QFETCH(int, fila);
    const Valor& v = kValores[fila];
    const DatosECI antes = ejemploListados();
    DatosECI d = antes;
    // Entry 0 exists in every row of the table, whether it holds one value or many.
    const int i = 0;
    QVERIFY(antes.Situaciones[0]); // a row's values show only while it is ticked
    // Each branch has to leave a different value, or the comparisons below would prove nothing.
    if (v.clase == Valor::Clase::Marca)
        v.marca(d, i) = !v.marca(d, i);
    else if (v.clase == Valor::Clase::Opcion)
        v.opcion(d) = 1 - v.opcion(d);
    else if (v.clase == Valor::Clase::Fecha)
        v.texto(d, i) = u"01/01/2001"_s;
    else
        v.texto(d, i) = v.texto(d, i) + u"7"_s;
    // One flag covers both sheets, so a difference in either counts.
    const bool planillas = ArmarPlanillaEstudiantes(d) != ArmarPlanillaEstudiantes(antes) ||
                           ArmarPlanillaCorrectores(d) != ArmarPlanillaCorrectores(antes);
    QCOMPARE(planillas, v.enPlanillas);
    QCOMPARE(ArmarResumen(d) != ArmarResumen(antes), v.enResumen);
}

QTEST_GUILESS_MAIN(TstListados)
#include "tst_listados.moc"
