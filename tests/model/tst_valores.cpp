// The table of the record's values: every member of DatosECI has its one row
// (a member added and forgotten stops the build here),
// each row is whole, and every field a check points to is one row's.

#include "model/Valores.h"

#include <QSet>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Anything at all: what a member of an aggregate is initialised from, to
// count how many the aggregate has.
struct Cualquiera
{
    template <typename T> operator T() const;
};

// How many members the aggregate T has: the most initialisers its braces
// take, each its member's whole value. A member added to DatosECI is
// counted here whatever padding it would fit in, with nothing named.
template <typename T, typename... Antes> constexpr int miembrosDe()
{
    if constexpr (requires { T{Antes{}..., Cualquiera{}}; })
        return miembrosDe<T, Antes..., Cualquiera>();
    else
        return int(sizeof...(Antes));
}

// Where entry `i` of the row's value lies.
const char* lugarDe(const Valor& v, DatosECI& d, int i)
{
    switch (v.clase) {
    case Valor::Clase::Texto:
    case Valor::Clase::Fecha:
        return v.texto ? reinterpret_cast<const char*>(&v.texto(d, i)) : nullptr;
    case Valor::Clase::Marca:
        return v.marca ? reinterpret_cast<const char*>(&v.marca(d, i)) : nullptr;
    case Valor::Clase::Opcion:
        return v.opcion ? reinterpret_cast<const char*>(&v.opcion(d)) : nullptr;
    }
    return nullptr;
}

} // namespace

class TstValores : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cadaMiembroUnaFila();
    void filaCompleta_data();
    void filaCompleta();
    void cadaCampoUnTexto();
    void ordenDeLosCampos();
};

// Every member of the record is one row's: as many rows as members, each
// row's entries inside the record, one after another, and no two rows'
// entries in the same place.
void TstValores::cadaMiembroUnaFila()
{
    static_assert(miembrosDe<DatosECI>() == int(kValores.size()),
                  "a member of DatosECI without its row in kValores, or a row without its member");
    DatosECI d;
    const char* const inicio = reinterpret_cast<const char*>(&d);
    QList<std::pair<const char*, const char*>> ocupados; // each row's first and past its last
    for (const Valor& v : kValores) {
        const char* primero = lugarDe(v, d, 0);
        QVERIFY2(primero >= inicio && primero < inicio + sizeof(d), v.enLaCopia);
        const qsizetype paso = v.cuantos > 1 ? lugarDe(v, d, 1) - primero : 1;
        QVERIFY2(paso > 0, v.enLaCopia);
        for (int i = 0; i < v.cuantos; ++i)
            QVERIFY2(lugarDe(v, d, i) == primero + i * paso, v.enLaCopia);
        const char* fin = primero + v.cuantos * paso;
        QVERIFY2(fin <= inicio + sizeof(d), v.enLaCopia);
        for (const auto& [desde, hasta] : ocupados)
            QVERIFY2(fin <= desde || primero >= hasta, v.enLaCopia);
        ocupados.append(std::pair{primero, fin});
    }
}

void TstValores::filaCompleta_data()
{
    QTest::addColumn<int>("fila");
    for (int i = 0; i < int(kValores.size()); ++i)
        QTest::newRow(kValores[i].enLaCopia) << i;
}

// A row has what every road needs of it: a name of its own in the copy, and
// for a text its name in messages, its field and its limits (the field's at
// least the file's).
void TstValores::filaCompleta()
{
    QFETCH(int, fila);
    const Valor& v = kValores[fila];
    QSet<QString> nombres;
    for (const Valor& otro : kValores)
        nombres.insert(QLatin1StringView(otro.enLaCopia));
    QCOMPARE(nombres.size(), qsizetype(kValores.size()));
    QVERIFY(v.cuantos >= 1);
    QCOMPARE(v.texto != nullptr, esTexto(v));
    QCOMPARE(v.marca != nullptr, v.clase == Valor::Clase::Marca);
    QCOMPARE(v.opcion != nullptr, v.clase == Valor::Clase::Opcion);
    if (!esTexto(v))
        return;
    QVERIFY(v.nombre && !v.nombre->isEmpty());
    QCOMPARE(v.nombre->contains(u"%1"_s), v.cuantos > 1);
    // A single value's field has its label beside it; an entry or a row is
    // named by its place.
    QCOMPARE(v.etiqueta != nullptr, v.cuantos == 1);
    if (v.etiqueta)
        QVERIFY(!v.etiqueta->isEmpty());
    QVERIFY(v.largoEnArchivo > 0 && v.largoEnArchivo <= DatosECI::kMaxGuardable);
    QVERIFY(v.largoEnCampo >= v.largoEnArchivo);
    QVERIFY(tabDeCampo(v.campo) >= 1 && tabDeCampo(v.campo) <= 4);
    // A secret is neither printed nor quoted.
    if (v.secreto)
        QVERIFY(!v.enPlanillas && !v.enResumen);
}

// Every field a check can point to shows one text value, and that value's
// limits are the field's.
void TstValores::cadaCampoUnTexto()
{
    for (const Campo c : {Campo::IdECI, Campo::FechaECI, Campo::Corrector, Campo::IdCorrector,
                          Campo::PwdCorrector, Campo::Estudiante, Campo::Preg, Campo::Cons}) {
        int filas = 0;
        for (const Valor& v : kValores)
            filas += esTexto(v) && v.campo == c;
        QCOMPARE(filas, 1);
        QCOMPARE(valorDe(c).campo, c);
    }
}

// The texts are walked in the window's order: the single values, every
// student, then each row's question and situation.
void TstValores::ordenDeLosCampos()
{
    QStringList orden;
    recorrerTextos([&orden](const Valor& v, int i) {
        orden.append(v.nombreDe(i));
        return false;
    });
    int entradas = 0;
    for (const Valor& v : kValores)
        entradas += esTexto(v) ? v.cuantos : 0;
    QCOMPARE(orden.size(), entradas);
    // These in this order, a single value added anywhere among the first
    // five; the students right after the single values, each row's two
    // numbers right after the students.
    QStringList esperado{Textos::kNombreIdECI, Textos::kNombreFecha, Textos::kNombreCorrector,
                         Textos::kNombreIdCorrector, Textos::kNombreClave};
    for (int i = 1; i <= DatosECI::kEstudiantes; ++i)
        esperado << Textos::kNombreEstudiante.arg(i);
    for (int r = 1; r <= DatosECI::kFilas; ++r)
        esperado << Textos::kNombrePreg.arg(r) << Textos::kNombreCons.arg(r);
    QStringList conocidos = orden;
    conocidos.removeIf([&](const QString& n) { return !esperado.contains(n); });
    QCOMPARE(conocidos, esperado);
    const qsizetype primerEstudiante = orden.indexOf(Textos::kNombreEstudiante.arg(1));
    QCOMPARE(orden.mid(primerEstudiante), esperado.mid(5));
    // Stopping at a value stops the walk there.
    int vistos = 0;
    QVERIFY(recorrerTextos([&vistos](const Valor&, int) { return ++vistos == 3; }));
    QCOMPARE(vistos, 3);
}

QTEST_GUILESS_MAIN(TstValores)
#include "tst_valores.moc"
