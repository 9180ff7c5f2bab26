/*
 * Checks the reader and the writer of the .zep record against one example of 406 bytes whose field
 * offsets are known. ArmarRegistro turns a DatosECI into bytes or a Falla, and LeerRegistro turns
 * bytes into a DatosECI, a VersionIncompatible or an ArchivoDanado. Most damaged inputs are the
 * example with one counted field cut out and another put in its place, so a change to the example
 * must also move the offsets. Rows of the data-driven tests carry a Cambio, a function that edits
 * a fresh copy of the data, so a row states only its difference from the example.
 */
#include "Ejemplos.h"
#include "model/TextosArchivos.h"
#include "model/Validacion.h"
#include "model/Valores.h"
#include "storage/Registro.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>

using Cambio = std::function<void(DatosECI&)>;
// Lets QtTest keep a std::function in a data column. The column is matched by exact type, so a
// bare lambda must be wrapped in Cambio before it is streamed into a row.
Q_DECLARE_METATYPE(Cambio)

namespace {

using esperado::campo;

QByteArray bytesDelEjemplo()
{
    return esperado::registro();
}

// The example with `largo` bytes from `desde` replaced.
QByteArray ejemploCon(qsizetype desde, qsizetype largo, const QByteArray& nuevo)
{
    // The replacement may be longer or shorter than what it replaces. Whatever follows it then
    // shifts, so the offsets hold for one replacement per copy.
    return bytesDelEjemplo().replace(desde, largo, nuevo);
}

// Offsets of the example's fields.
constexpr qsizetype kFecha = 13, kSlot = 30, kEstudiante0 = 32, kFila0 = 330, kMarca0 = 332,
                    kPreg0 = 334, kAreas0 = 339, kFila1 = 345, kFin = 406;

// The example written with some records' indices changed: (record's place,
// index it names), for the students and for the rows.
QByteArray ejemploDeIndices(const QList<std::pair<int, int>>& estudiantes,
                            const QList<std::pair<int, int>>& filas)
{
    // Works on the writer's output; ejemploByteAByte is what ties that output to the fixed bytes.
    // If the writer gave a Falla, std::get would throw here.
    const RegistroArmado armado = ArmarRegistro(ejemploRegistro());
    QByteArray b = std::get<QByteArray>(armado);
    // Walks the counted fields: the seven at the head, then each record.
    QList<qsizetype> campos;
    // Each field is a count byte followed by that many bytes: the version field starts at 0 with a
    // count of 4, so the next one starts at 5. The cast keeps counts above 127 from turning
    // negative where char is signed.
    for (qsizetype pos = 0; pos < b.size(); pos += 1 + static_cast<unsigned char>(b.at(pos)))
        campos.append(pos);
    QList<qsizetype> indiceDeEstudiante, indiceDeFila;
    qsizetype k = 7;
    // A student record is two fields, the index and the name, so k stops at the index field of the
    // first row.
    for (int n = 0; n < DatosECI::kEstudiantes; ++n, k += 2)
        indiceDeEstudiante.append(campos[k]);
    for (int n = 0; n < DatosECI::kFilas; ++n) {
        indiceDeFila.append(campos[k]);
        // A ticked row has five fields (index, mark, question, situation, areas) and an unticked
        // one only the first two. The +1 steps over the mark's count byte to the mark itself.
        k += b.at(campos[k + 1] + 1) == FormatoZep::kFilaMarcada ? 5 : 2;
    }
    // From the end, so that the earlier places stay where they are.
    QList<std::pair<qsizetype, int>> cambios;
    for (const auto& [lugar, indice] : estudiantes)
        cambios.append({indiceDeEstudiante[lugar], indice});
    for (const auto& [lugar, indice] : filas)
        cambios.append({indiceDeFila[lugar], indice});
    // Pairs compare by position first. Naming row 0 as 14 turns two bytes into three, which would
    // push the record at place 14 off its noted position if it were done first.
    std::sort(cambios.begin(), cambios.end(), std::greater<>());
    for (const auto& [pos, indice] : cambios) {
        // Takes out the old count byte together with its digits, since the new field brings its
        // own count.
        b.replace(pos, 1 + static_cast<unsigned char>(b.at(pos)),
                  campo(QByteArray::number(indice)));
    }
    return b;
}

} // namespace

class TstRegistro : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ejemploByteAByte();
    // QtTest pairs a _data slot with its test by name and runs it first to fill the rows. The two
    // names must change together.
    void idaYVuelta_data();
    void idaYVuelta();
    void lectura_data();
    void lectura();
    void cadaTruncamientoEsDanado();
    void bytesAlAzarNoRompen();
    void armarRechazaLoQueNoCabe();
    void armarRechazaLoQueLeerRechaza_data();
    void armarRechazaLoQueLeerRechaza();
};

void TstRegistro::ejemploByteAByte()
{
    const QByteArray esperado = bytesDelEjemplo();
    // The offsets above are only good for this exact size, so it is checked before anything else.
    QCOMPARE(esperado.size(), 406);
    QCOMPARE(esperado.mid(kEstudiante0, 2), QByteArray("\x01\x30"));
    // Student 10, the first with a two-digit index: count 2, "10", then a one-byte name 0xFF, the
    // marker of an empty entry. From here to 330 there are 50 such records of 5 bytes.
    QCOMPARE(esperado.mid(80, 5), QByteArray("\x02\x31\x30\x01\xFF"));
    QCOMPARE(esperado.mid(kFila0, 4), QByteArray("\x01\x30\x01\x2B"));
    // Row 1 is unticked: its mark is 0x78 where row 0 has 0x2B. Rows 1 to 9 take 4 bytes and rows
    // 10 to 14 take 5, and 345 + 36 + 25 = 406.
    QCOMPARE(esperado.mid(kFila1, 4), QByteArray("\x01\x31\x01\x78"));

    const RegistroArmado armado = ArmarRegistro(ejemploRegistro());
    QVERIFY(std::holds_alternative<QByteArray>(armado));
    // Hex with spaces makes a failure show which byte differs.
    QCOMPARE(std::get<QByteArray>(armado).toHex(' '), esperado.toHex(' '));

    // The reader gets the fixed bytes, not the writer's, so a mistake shared by both sides cannot
    // cancel out.
    const RegistroLeido leido = LeerRegistro(esperado);
    QVERIFY(std::holds_alternative<DatosECI>(leido));
    QCOMPARE(std::get<DatosECI>(leido), ejemploRegistro());
}

void TstRegistro::idaYVuelta_data()
{
    QTest::addColumn<DatosECI>("datos");
    QTest::addColumn<Cambio>("alLeer"); // what the file cannot keep
    QTest::addColumn<int>("largo");     // -1: not fixed

    const Cambio igual = [](DatosECI&) {};
    QTest::newRow("ejemplo del archivo") << ejemploRegistro() << igual << 406;
    QTest::newRow("ejemplo de listados") << ejemploListados() << igual << -1;
    QTest::newRow("todo al limite") << datosAlLimite() << igual << 16053;
    QTest::newRow("valores por omision") << DatosECI() << igual << -1;

    DatosECI raros = ejemploRegistro();
    raros.IdECI = u"  "_s;
    // The euro sign here and the trade mark sign below lie outside Latin-1 and still come back
    // unchanged, unlike the omega that armarRechazaLoQueNoCabe expects to be refused.
    raros.Corrector = u"Núñez, Ángela €"_s;
    raros.Estudiantes[59] = u"Ül\u2122ti"_s;
    raros.Estudiantes[30] = u"\u00FF\u00FF"_s; // the empty-entry marker is a whole value only
    // A half-filled date passes as long as it keeps the mask, with underscores for the digits not
    // typed.
    raros.FechaECI = u"1_/0_/2006"_s;
    QTest::newRow("caracteres raros") << raros << igual << -1;

    DatosECI desmarcada = ejemploRegistro();
    desmarcada.EIBAC[7] = true; // row 1 is unticked: its flags are not stored
    QTest::newRow("fila sin marcar pierde areas")
        << desmarcada << Cambio([](DatosECI& d) { d.EIBAC[7] = false; }) << 406;

    DatosECI sinAreas = ejemploRegistro();
    // Rows 1 to 14 become ticked with no area set, while row 0 keeps the areas of the example. A
    // ticked row without areas must not come back unticked.
    sinAreas.Situaciones.fill(true);
    sinAreas.Preg.fill(u"1"_s);
    sinAreas.Cons.fill(u"2"_s);
    QTest::newRow("filas marcadas sin areas") << sinAreas << igual << -1;
}

void TstRegistro::idaYVuelta()
{
    QFETCH(DatosECI, datos);
    QFETCH(Cambio, alLeer);
    QFETCH(int, largo);

    const RegistroArmado armado = ArmarRegistro(datos);
    QVERIFY(std::holds_alternative<QByteArray>(armado));
    const QByteArray& bytes = std::get<QByteArray>(armado);
    if (largo >= 0)
        QCOMPARE(bytes.size(), largo);
    // A line end after the record, as some writers add, changes nothing.
    for (const QByteArray& cola : {QByteArray(), QByteArray("\r\n")}) {
        const RegistroLeido leido = LeerRegistro(bytes + cola);
        QVERIFY(std::holds_alternative<DatosECI>(leido));
        // The expected value is what went in, less what alLeer says the file drops, so a loss has
        // to be declared in the row to pass.
        DatosECI esperado = datos;
        alLeer(esperado);
        QCOMPARE(std::get<DatosECI>(leido), esperado);
    }
}

void TstRegistro::lectura_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("resultado"); // "datos", "version" or "danado"
    QTest::addColumn<QString>("detalle");   // version found, or the reason
    QTest::addColumn<Cambio>("cambio");     // for "datos": the example changed so

    const Cambio nada = [](DatosECI&) {};
    const auto datos = [](const char* nombre, const QByteArray& b, Cambio c) {
        QTest::newRow(nombre) << b << u"datos"_s << QString() << c;
    };
    const auto version = [&](const char* nombre, const QByteArray& b, const QString& v) {
        QTest::newRow(nombre) << b << u"version"_s << v << nada;
    };
    const auto danado = [&](const char* nombre, const QByteArray& b, const QString& motivo) {
        QTest::newRow(nombre) << b << u"danado"_s << motivo << nada;
    };

    version("otra version", ejemploCon(0, 5, campo("0607")), u"0607"_s);
    // Begins with the right four digits, yet the whole field is compared, so it is another version
    // and not a 0608 with an extra byte.
    version("primer byte no es 4", ejemploCon(0, 5, campo("06080")), u"06080"_s);
    // 'H' is 0x48, a count of 72 with three bytes after it. As the first byte is not 4, this is
    // reported as another version, with the text that is there, and not as damage.
    version("archivo de texto", QByteArray("Hola"), u"ola"_s);
    danado("vacio", QByteArray(), Textos::kDanoTermina.arg(Textos::kEnVersion));
    // Here the first byte is 4 and only two bytes follow, which counts as damage. The literal is
    // split because a hex escape would otherwise swallow the digits after it.
    danado("version cortada",
           QByteArray("\x04"
                      "06"),
           Textos::kDanoTermina.arg(Textos::kEnVersion));

    datos("slot 0", ejemploCon(kSlot, 2, campo("0")), [](DatosECI& d) { d.CorrNo = 0; });
    // Only "0" and "1" name a slot; any other byte was once read as slot 2.
    danado("slot 2", ejemploCon(kSlot, 2, campo("2")), Textos::kDanoNumeroCorrector.arg(u"2"_s));
    danado("slot 3", ejemploCon(kSlot, 2, campo("3")), Textos::kDanoNumeroCorrector.arg(u"3"_s));
    // The slot is matched as text: "00" is refused here, although the same text is accepted below
    // as a student's index 0.
    danado("slot 00", ejemploCon(kSlot, 2, campo("00")), Textos::kDanoNumeroCorrector.arg(u"00"_s));
    danado("slot vacio", ejemploCon(kSlot, 2, campo("")), Textos::kDanoNumeroCorrector.arg(u""_s));
    // Any character but '-' sets its area: "zq-I?" gives areas 0, 1, 3 and 4. The example already
    // has 0 and 3, so the change adds 1 and 4.
    datos("areas con otras letras", ejemploCon(kAreas0, 6, campo("zq-I?")),
          [](DatosECI& d) { d.EIBAC[1] = d.EIBAC[4] = true; });
    // Reading ends with the last row's record, and what follows is not looked at, even a byte such
    // as 0xFF.
    datos("sobra texto al final", bytesDelEjemplo() + "basura\xFF", nada);
    // Cuts the 13 bytes from the mark to the next row, because an unticked row has no fields after
    // its mark. Left in place, they would be read as the next record.
    datos("marca distinta de +", ejemploCon(kMarca0, kFila1 - kMarca0, campo("-")),
          [](DatosECI& d) {
              d.Situaciones[0] = false;
              d.Preg[0].clear();
              d.Cons[0].clear();
              d.EIBAC[0] = d.EIBAC[3] = false;
          });
    datos("indice con cero delante", ejemploCon(kEstudiante0, 2, campo("00")), nada);
    // Each record goes to the entry its own index names, whatever its place.
    datos("indices cambiados", ejemploDeIndices({{0, 1}, {1, 0}}, {}),
          [](DatosECI& d) { std::swap(d.Estudiantes[0], d.Estudiantes[1]); });
    // Row 0 is the ticked one, so its question, situation and areas must all move to row 14 along
    // with the tick.
    datos("filas cambiadas", ejemploDeIndices({}, {{0, 14}, {14, 0}}), [](DatosECI& d) {
        std::swap(d.Situaciones[0], d.Situaciones[14]);
        std::swap(d.Preg[0], d.Preg[14]);
        std::swap(d.Cons[0], d.Cons[14]);
        for (int k = 0; k < DatosECI::kAreasPorFila; ++k)
            std::swap(d.EIBAC[DatosECI::indiceArea(0, k)], d.EIBAC[DatosECI::indiceArea(14, k)]);
    });
    // Two records that name one entry leave another unnamed: a student
    // silently gone from the sheets, once.
    danado("indice de estudiante repetido", ejemploCon(kEstudiante0, 2, campo("2")),
           Textos::kDanoIndiceRepetido.arg(2).arg(Textos::kEnEstudiante.arg(1),
                                                  Textos::kEnEstudiante.arg(3)));
    // The message gives the index as stored, from 0, and the two places counted from 1: places 0
    // and 59 are students 1 and 60.
    danado("indice de estudiante repetido al final", ejemploDeIndices({{59, 0}}, {}),
           Textos::kDanoIndiceRepetido.arg(0).arg(Textos::kEnEstudiante.arg(1),
                                                  Textos::kEnEstudiante.arg(60)));
    danado("indice de fila repetido", ejemploDeIndices({}, {{14, 3}}),
           Textos::kDanoIndiceRepetido.arg(3).arg(Textos::kEnFila.arg(4), Textos::kEnFila.arg(15)));
    datos("fecha borrada", ejemploCon(kFecha, 11, campo("__/__/____")),
          [](DatosECI& d) { d.FechaECI = DatosECI::kFechaVacia; });

    // Student 10 starts at 80 and each empty record takes 5 bytes, so 100 bytes end cleanly after
    // student 13. The missing record is index 14, reported as number 15.
    danado("termina en un estudiante", bytesDelEjemplo().left(100),
           Textos::kDanoTermina.arg(Textos::kEnEstudiante.arg(15)));
    danado("estudiante 60", ejemploCon(kEstudiante0, 2, campo("60")),
           Textos::kDanoIndiceRango.arg(60).arg(Textos::kEnEstudiante.arg(1)).arg(59));
    danado("fila 15", ejemploCon(kFila1, 2, campo("15")),
           Textos::kDanoIndiceRango.arg(15).arg(Textos::kEnFila.arg(2)).arg(14));
    danado("indice no numerico", ejemploCon(kEstudiante0, 2, campo("a")),
           Textos::kDanoIndiceNoNumero.arg(u"a"_s, Textos::kEnEstudiante.arg(1)));
    // Only digits make an index. A sign is refused even where the value, 0, would be in range.
    danado("indice con signo", ejemploCon(kFila0, 2, campo("-0")),
           Textos::kDanoIndiceNoNumero.arg(u"-0"_s, Textos::kEnFila.arg(1)));
    danado("indice vacio", ejemploCon(kEstudiante0, 2, campo("")),
           Textos::kDanoIndiceNoNumero.arg(u""_s, Textos::kEnEstudiante.arg(1)));
    danado("areas de 4", ejemploCon(kAreas0, 6, campo("C--I")),
           Textos::kDanoAreas.arg(Textos::kEnFila.arg(1)).arg(4));
    danado("areas de 6", ejemploCon(kAreas0, 6, campo("C--I--")),
           Textos::kDanoAreas.arg(Textos::kEnFila.arg(1)).arg(6));
    // Has the ten characters of a date but not its slashes; the next row has the slashes but only
    // eight characters.
    danado("fecha sin mascara", ejemploCon(kFecha, 11, campo("12-05-2006")),
           Textos::kDanoFecha.arg(u"12-05-2006"_s));
    danado("fecha corta", ejemploCon(kFecha, 11, campo("1/5/2006")),
           Textos::kDanoFecha.arg(u"1/5/2006"_s));
    danado("pregunta de 3", ejemploCon(kPreg0, 2, campo("123")),
           Textos::kDanoLargo.arg(Textos::kEnPreg.arg(1)).arg(3).arg(2));
    danado("id de 65", ejemploCon(10, 3, campo(QByteArray(65, 'x'))),
           Textos::kDanoLargo.arg(Textos::kEnIdECI).arg(65).arg(64));
    // What the format allows and a field cannot show is read as it is: the
    // load shows it as blanks (Operaciones::cargar).
    datos("salto de linea en un estudiante", ejemploCon(kEstudiante0 + 2, 6, campo("Lo\r\nz")),
          [](DatosECI& d) { d.Estudiantes[0] = u"Lo\r\nz"_s; });
    datos("tabulador en el id", ejemploCon(10, 3, campo("E\t")),
          [](DatosECI& d) { d.IdECI = u"E\t"_s; });
    // Eleven digits once ran the index reader past the range of int.
    danado("indice de once cifras",
           QByteArray::fromHex("043036303800000a5f5f2f5f5f2f5f5f5f5f000001300b") +
               QByteArray(11, '9'),
           Textos::kDanoIndiceNoNumero.arg(u"99999999999"_s, Textos::kEnEstudiante.arg(1)));
    // Keeps everything up to the last row's index and then claims a mark of 127 bytes with none
    // left. The count must be checked against the end before the field is taken.
    danado("largo que pasa del final", bytesDelEjemplo().left(kFin - 2) + "\x7F",
           Textos::kDanoTermina.arg(Textos::kEnFila.arg(15)));
}

void TstRegistro::lectura()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, resultado);
    QFETCH(QString, detalle);
    QFETCH(Cambio, cambio);

    const RegistroLeido leido = LeerRegistro(bytes);
    if (resultado == u"datos") {
        QVERIFY(std::holds_alternative<DatosECI>(leido));
        DatosECI esperado = ejemploRegistro();
        cambio(esperado);
        QCOMPARE(std::get<DatosECI>(leido), esperado);
    } else if (resultado == u"version") {
        QVERIFY(std::holds_alternative<VersionIncompatible>(leido));
        QCOMPARE(std::get<VersionIncompatible>(leido).version, detalle);
    } else {
        // Any other text in resultado lands here, so a misspelt outcome in a row is tested as
        // damage.
        QVERIFY(std::holds_alternative<ArchivoDanado>(leido));
        QCOMPARE(std::get<ArchivoDanado>(leido).motivo, detalle);
    }
}

void TstRegistro::cadaTruncamientoEsDanado()
{
    const QByteArray completo = bytesDelEjemplo();
    // Runs from 0 to 405 bytes, including cuts that fall between two records: the numbers of
    // students and rows are fixed, so ending on a boundary is still too early.
    for (qsizetype n = 0; n < completo.size(); ++n) {
        const RegistroLeido leido = LeerRegistro(completo.left(n));
        if (!std::holds_alternative<ArchivoDanado>(leido))
            QFAIL(qPrintable(u"a file cut to %1 bytes was not reported damaged"_s.arg(n)));
    }
    // Without this, a reader that called everything damaged would pass.
    QVERIFY(std::holds_alternative<DatosECI>(LeerRegistro(completo)));
}

// Random changes to the example must give one of the three outcomes, never a
// crash or a read past the end (run under a sanitizer to see the latter).
void TstRegistro::bytesAlAzarNoRompen()
{
    // A fixed seed repeats the same inputs in each run, so a failure can be reproduced.
    QRandomGenerator azar(608);
    const QByteArray base = bytesDelEjemplo();
    int leidos = 0;
    for (int vuelta = 0; vuelta < 5000; ++vuelta) {
        // The upper bound is exclusive, so the +1 lets the whole example through uncut as well.
        QByteArray b = base.left(azar.bounded(int(base.size()) + 1));
        const int cambios = azar.bounded(1, 6);
        // An empty array has no byte to change, and bounded(0) has no range to draw from.
        for (int c = 0; c < cambios && !b.isEmpty(); ++c)
            b[azar.bounded(int(b.size()))] = char(azar.bounded(256));
        if (std::holds_alternative<DatosECI>(LeerRegistro(b)))
            ++leidos;
    }
    QVERIFY(leidos < 5000);
}

void TstRegistro::armarRechazaLoQueNoCabe()
{
    DatosECI d = ejemploRegistro();
    // One more than a single count byte can express, 255.
    d.Estudiantes[40] = QString(256, u'x');
    RegistroArmado armado = ArmarRegistro(d);
    QVERIFY(std::holds_alternative<Falla>(armado));
    QCOMPARE(std::get<Falla>(armado).campo, Campo::Estudiante);
    QCOMPARE(std::get<Falla>(armado).indice, 40);

    // Starts again from the example, so the long student cannot be the failure reported for the
    // second case.
    d = ejemploRegistro();
    d.Corrector = u"Ana \u03A9"_s;
    armado = ArmarRegistro(d);
    QVERIFY(std::holds_alternative<Falla>(armado));
    QCOMPARE(std::get<Falla>(armado).campo, Campo::Corrector);
}

// What the writer writes the reader takes back as it was, and what the
// reader would refuse the writer refuses, as the checks do (the record's
// Falla is theirs): at each field's limit and one past it.
void TstRegistro::armarRechazaLoQueLeerRechaza_data()
{
    QTest::addColumn<Cambio>("cambio");
    QTest::addColumn<bool>("escribible");

    // Every text of the table the file holds, its last entry, at its limit
    // in the file and one past it (the date's mask aside: its own rows).
    for (const Valor& v : kValores) {
        if (!esTexto(v) || !v.enZep || v.clase == Valor::Clase::Fecha)
            continue;
        QList<int> largos{v.largoEnArchivo, v.largoEnArchivo + 1};
        // Adds the edge of the count byte to each field's own limit. A limit of 2 gives 2, 3, 255
        // and 256; one of 255 already has both, and adding them again would repeat row names.
        for (const int n : {255, 256}) {
            if (!largos.contains(n))
                largos.append(n);
        }
        for (const int largo : largos) {
            const int i = v.cuantos - 1;
            // v is captured by reference and used after this loop has ended. That holds because it
            // refers to an element of kValores itself; a loop over copies would leave it dangling.
            QTest::addRow("%s de %d", v.enLaCopia, largo) << Cambio([&v, i, largo](DatosECI& d) {
                // The texts of an unticked row are not stored, so its row is ticked first. For the
                // last student it merely keeps the subscript in range: 59 % 15 = 14.
                d.Situaciones[i % DatosECI::kFilas] = true;
                // ñ takes two bytes in UTF-8, so a limit measured in UTF-8 bytes would be reached
                // at half the length.
                v.texto(d, i) = QString(largo, u'\u00F1');
            }) << (largo <= v.largoEnArchivo);
        }
    }
    QTest::newRow("fecha vacia") << Cambio([](DatosECI& d) { d.FechaECI = DatosECI::kFechaVacia; })
                                 << true;
    QTest::newRow("fecha fuera de la mascara")
        << Cambio([](DatosECI& d) { d.FechaECI = u"12-05-2006"_s; }) << false;
}

void TstRegistro::armarRechazaLoQueLeerRechaza()
{
    QFETCH(Cambio, cambio);
    QFETCH(bool, escribible);

    DatosECI d = ejemploRegistro();
    cambio(d);
    // The check runs on the same data as the writer, and both must agree on whether it can be
    // written and, if not, on the same Falla.
    const auto falla = revisarCodificacion(d, Destino::Registro);
    const RegistroArmado armado = ArmarRegistro(d);
    QCOMPARE(std::holds_alternative<QByteArray>(armado), escribible);
    QCOMPARE(falla.has_value(), !escribible);
    if (!escribible) {
        QCOMPARE(std::get<Falla>(armado), *falla);
        return;
    }
    const RegistroLeido leido = LeerRegistro(std::get<QByteArray>(armado));
    QVERIFY(std::holds_alternative<DatosECI>(leido));
    QCOMPARE(std::get<DatosECI>(leido), d);
}

// Runs with a QCoreApplication and needs no display. The moc include below is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstRegistro)
#include "tst_registro.moc"
