// The roster sort of the save: ordinal, case-sensitive, a selection sort over
// the first elements; and the compaction that moves the filled entries first.

#include "model/DatosECI.h"
#include "model/OrdenarLista.h"

#include <QTest>

using namespace Qt::StringLiterals;

// OrdenarLista is tried on short lists that it sorts in place, and compactarEstudiantes on a whole
// roster, where gaps must close as well.
class TstOrdenarLista : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ordenar_data();
    void ordenar();
    void compactar();
};

void TstOrdenarLista::ordenar_data()
{
    QTest::addColumn<QStringList>("lista");
    // The index of the last element to sort, included in the sort, and not a count: 2 covers three
    // elements.
    QTest::addColumn<int>("ultimo");
    QTest::addColumn<QStringList>("esperada");

    QTest::newRow("mayusculas antes") << QStringList{u"Perez"_s, u"lopez"_s, u"Lopez"_s} << 2
                                      << QStringList{u"Lopez"_s, u"Perez"_s, u"lopez"_s};
    // Order goes by character code, not by alphabet: Z is 0x5A, a is 0x61 and Á is 0xC1, so the
    // accented name goes last.
    QTest::newRow("acentos despues") << QStringList{u"Ávila"_s, u"Zapata"_s, u"abel"_s} << 2
                                     << QStringList{u"Zapata"_s, u"abel"_s, u"Ávila"_s};
    QTest::newRow("prefijo antes")
        << QStringList{u"Ana Maria"_s, u"Ana"_s} << 1 << QStringList{u"Ana"_s, u"Ana Maria"_s};
    QTest::newRow("blancos primero")
        << QStringList{u"B"_s, u"  "_s, u"1"_s} << 2 << QStringList{u"  "_s, u"1"_s, u"B"_s};
    // With 1 only the first two elements are sorted, so the a at index 2 stays there although it
    // is the smallest.
    QTest::newRow("solo hasta ultimo")
        << QStringList{u"c"_s, u"b"_s, u"a"_s} << 1 << QStringList{u"b"_s, u"c"_s, u"a"_s};
    QTest::newRow("ultimo 0") << QStringList{u"b"_s, u"a"_s} << 0 << QStringList{u"b"_s, u"a"_s};
    // An empty list has -1 as its last index, which must be accepted without touching an element.
    QTest::newRow("ultimo -1") << QStringList{} << -1 << QStringList{};
    QTest::newRow("repetidos") << QStringList{u"b"_s, u"a"_s, u"b"_s, u"a"_s} << 3
                               << QStringList{u"a"_s, u"a"_s, u"b"_s, u"b"_s};
}

void TstOrdenarLista::ordenar()
{
    QFETCH(QStringList, lista);
    QFETCH(int, ultimo);
    QFETCH(QStringList, esperada);
    OrdenarLista(lista, ultimo);
    QCOMPARE(lista, esperada);
}

void TstOrdenarLista::compactar()
{
    QStringList roster(DatosECI::kEstudiantes);
    roster[0] = u"Perez"_s;
    roster[2] = u"lopez"_s;
    roster[3] = u"Lopez"_s;
    roster[59] = u" "_s;
    QStringList esperado(DatosECI::kEstudiantes);
    // The lone blank from entry 60 counts as filled, and sorts first because 0x20 comes before the
    // letters. The four names take indexes 0 to 3 and the rest stay empty.
    esperado[0] = u" "_s;
    esperado[1] = u"Lopez"_s;
    esperado[2] = u"Perez"_s;
    esperado[3] = u"lopez"_s;
    QCOMPARE(compactarEstudiantes(roster), esperado);
    // A roster already compacted must come back unchanged.
    QCOMPARE(compactarEstudiantes(esperado), esperado);
}

QTEST_GUILESS_MAIN(TstOrdenarLista)
#include "tst_ordenarlista.moc"
