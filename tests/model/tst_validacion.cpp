/*
 * Applies small changes to an example record that passes every check, and compares the failure
 * that the checks report. Each table row carries a Cambio, a function that alters a new copy of
 * ejemploListados(), together with the expected message, field and index; an empty message means
 * that no failure may come back. revisar() covers missing or invalid values, while codificacion()
 * asks whether the values fit the record file and the listings, once for each Destino. The rows
 * rely on what the example already holds, such as which rows are ticked, so a change to it can
 * alter their results.
 */
#include "Comun.h"
#include "Ejemplos.h"
#include "model/TextosRevision.h"
#include "model/Validacion.h"

#include <QTest>

#include <functional>

// QTest keeps table values by their meta-type, so addColumn<Campo>() needs this declaration, which
// has to stand at global scope.
Q_DECLARE_METATYPE(Campo)

class TstValidacion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A slot ending in _data is no test itself: QTest calls it first, then runs the slot of the
    // same name once per row.
    void fecha_data();
    void fecha();
    void revisar_data();
    void revisar();
    void codificacion_data();
    void codificacion();
};

void TstValidacion::fecha_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");

    QTest::newRow("vacia") << DatosECI::kFechaVacia << false;
    // A half-filled mask still has its underscores, and those are not digits.
    QTest::newRow("a medias") << u"12/05/20__"_s << false;
    QTest::newRow("dia primero") << u"25/12/2006"_s << true;
    // Day first on every machine, a month-first one included.
    QTest::newRow("mes primero") << u"12/25/2006"_s << false;
    // This row and the next have the same shape, so only the calendar tells them apart: 2008
    // divides by 4, 2007 does not.
    QTest::newRow("29 feb bisiesto") << u"29/02/2008"_s << true;
    QTest::newRow("29 feb no bisiesto") << u"29/02/2007"_s << false;
    QTest::newRow("mes 13") << u"01/13/2007"_s << false;
    QTest::newRow("dia 00") << u"00/01/2007"_s << false;
    // The shape, day and month are all good here; year zero alone makes it invalid.
    QTest::newRow("anio 0000") << u"01/01/0000"_s << false;
    QTest::newRow("sin barras") << u"01-01-2007"_s << false;
    // Day and month need two digits each: 01/01/2007 would pass.
    QTest::newRow("corta") << u"1/1/2007"_s << false;
    QTest::newRow("cadena vacia") << QString() << false;
    // These two are Arabic-Indic digits. QChar::isDigit() accepts them, so a check built on it
    // alone would let this date through.
    QTest::newRow("digitos arabes") << u"\u0661\u0662/05/2006"_s << false;
}

void TstValidacion::fecha()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QCOMPARE(esFechaValida(texto), valida);
}

// Each row starts from a configuration that passes every check and changes
// it; the first failing check decides message, tab and field.
void TstValidacion::revisar_data()
{
    QTest::addColumn<Cambio>("cambio");
    QTest::addColumn<QString>("mensaje"); // empty: passes
    QTest::addColumn<int>("tab");
    QTest::addColumn<Campo>("campo");
    QTest::addColumn<int>("indice");

    // QTest wants a value for every column, so a passing row fills in tab, field and index, but
    // revisar() returns before comparing them.
    const auto pasa = [](const char* nombre, Cambio c) {
        QTest::newRow(nombre) << c << QString() << 0 << Campo::IdECI << 0;
    };
    const auto falla = [](const char* nombre, Cambio c, const QString& m, int tab, Campo campo,
                          int indice = 0) {
        QTest::newRow(nombre) << c << m << tab << campo << indice;
    };

    pasa("ejemplo", [](DatosECI&) {});
    // Blanks are not trimmed: three spaces count as an id, while the empty text further down does
    // not.
    pasa("id de blancos", [](DatosECI& d) { d.IdECI = u"   "_s; });
    // One student is enough, and it may stand at any place; the entries before it can stay empty.
    pasa("un solo estudiante, el 37", [](DatosECI& d) {
        d.Estudiantes = {};
        d.Estudiantes[36] = u"X"_s;
    });
    // Having no ticked row is accepted, and questions and situations are not required without a
    // tick.
    pasa("ninguna fila marcada", [](DatosECI& d) {
        d.Situaciones.fill(false);
        d.Preg = {};
        d.Cons = {};
    });
    pasa("fila sin marcar no se mira", [](DatosECI& d) { d.Situaciones[5] = false; });

    falla(
        "id vacio", [](DatosECI& d) { d.IdECI.clear(); }, Textos::kIdECIInvalido, 1, Campo::IdECI);
    falla(
        "fecha borrada", [](DatosECI& d) { d.FechaECI = DatosECI::kFechaVacia; },
        Textos::kFechaInvalida, 1, Campo::FechaECI);
    // Two values are wrong but one failure comes back. The id is looked at before the date, so the
    // date would be reported only once the id is filled.
    falla(
        "id vacio y fecha borrada: solo el id",
        [](DatosECI& d) {
            d.IdECI.clear();
            d.FechaECI = DatosECI::kFechaVacia;
        },
        Textos::kIdECIInvalido, 1, Campo::IdECI);
    falla(
        "corrector vacio", [](DatosECI& d) { d.Corrector.clear(); }, Textos::kCorrectorInvalido, 2,
        Campo::Corrector);
    falla(
        "id corrector vacio", [](DatosECI& d) { d.IdCorrector.clear(); },
        Textos::kIdCorrectorInvalido, 2, Campo::IdCorrector);
    falla(
        "clave vacia", [](DatosECI& d) { d.PwdCorrector.clear(); }, Textos::kClaveInvalida, 2,
        Campo::PwdCorrector);
    // No single entry is to blame when all are empty, so the failure points to the first one.
    falla(
        "sin estudiantes", [](DatosECI& d) { d.Estudiantes = {}; }, Textos::kSinEstudiantes, 3,
        Campo::Estudiante, 0);
    // The message counts rows from one and the index from zero: row 5 is index 4.
    falla(
        "fila 5 vacia", [](DatosECI& d) { d.Situaciones[4] = true; }, Textos::kFaltaPregunta.arg(5),
        4, Campo::Preg, 4);
    // With the question filled in, the check goes on to the situation of the same row.
    falla(
        "fila 15 sin situacion",
        [](DatosECI& d) {
            d.Situaciones[14] = true;
            d.Preg[14] = u"12"_s;
        },
        Textos::kFaltaSituacion.arg(15), 4, Campo::Cons, 14);
    // The order of the rows decides, not the order of the changes: row 1 without its question is
    // reported, whatever row 2 still lacks.
    falla(
        "fila 1 antes que fila 2",
        [](DatosECI& d) {
            d.Situaciones[1] = true;
            d.Preg[1] = u"4"_s;
            d.Preg[0].clear();
        },
        Textos::kFaltaPregunta.arg(1), 4, Campo::Preg, 0);
    falla(
        "fila 3 con pregunta sin situacion", [](DatosECI& d) { d.Cons[2].clear(); },
        Textos::kFaltaSituacion.arg(3), 4, Campo::Cons, 2);
}

void TstValidacion::revisar()
{
    QFETCH(Cambio, cambio);
    QFETCH(QString, mensaje);
    QFETCH(int, tab);
    QFETCH(Campo, campo);
    QFETCH(int, indice);

    DatosECI datos = ejemploListados();
    cambio(datos);
    // The copy is taken after the change, so the comparison below sees only what the check itself
    // might do to the record.
    const DatosECI antes = datos;
    // The leading :: is needed: inside this class a plain revisar names the test slot, which hides
    // the free function.
    const auto resultado = ::revisar(datos, Destino::Registro);
    QCOMPARE(datos, antes); // the checks never change a value
    if (mensaje.isEmpty()) {
        // The message argument may be evaluated even when the check passes, and resultado is empty
        // then, hence the conditional.
        QVERIFY2(!resultado, qPrintable(resultado ? resultado->mensaje : QString()));
        return;
    }
    // QVERIFY leaves the function on failure, so the lines below can dereference resultado.
    QVERIFY(resultado);
    QCOMPARE(resultado->mensaje, mensaje);
    // The result holds no tab; it is derived from the field, so this also tests tabDeCampo().
    QCOMPARE(tabDeCampo(resultado->campo), tab);
    QCOMPARE(resultado->campo, campo);
    QCOMPARE(resultado->indice, indice);
}

void TstValidacion::codificacion_data()
{
    QTest::addColumn<Cambio>("cambio");
    // One record can fit one destination and not the other, so each has its message; field and
    // index are shared by both.
    QTest::addColumn<QString>("registro"); // expected message for the file, empty: fits
    QTest::addColumn<QString>("listados"); // expected message for the listings
    QTest::addColumn<Campo>("campo");
    QTest::addColumn<int>("indice");

    // The limit counts characters of a one-byte code page: 255 times á is 255 bytes here, though
    // it would be 510 in UTF-8.
    QTest::newRow("todo cabe") << Cambio([](DatosECI& d) {
        d.Corrector = u"Núñez €"_s;
        d.Estudiantes[5] = QString(255, u'á');
    }) << QString() << QString()
                               << Campo::IdECI << 0;
    // One character over the limit of 255. The message takes the value's name, its length and the
    // limit, in that order.
    QTest::newRow("estudiante de 256")
        << Cambio([](DatosECI& d) { d.Estudiantes[36] = QString(256, u'a'); })
        << Textos::kDemasiadoLargo.arg(Textos::kNombreEstudiante.arg(37)).arg(256).arg(255)
        << QString() << Campo::Estudiante << 36;
    QTest::newRow("caracter sin byte")
        << Cambio([](DatosECI& d) { d.IdECI = u"E\u2713"_s; })
        << Textos::kCaracterNoGuardable.arg(Textos::kNombreIdECI, u"\u2713"_s)
        << Textos::kCaracterNoListable.arg(Textos::kNombreIdECI, u"\u2713"_s) << Campo::IdECI << 0;
    // This character takes two UTF-16 units, and the message has to quote the pair whole. Its size
    // of 2 is also within the limit of 2 for this field, so length is not what gets reported.
    QTest::newRow("fuera del plano basico")
        << Cambio([](DatosECI& d) { d.Cons[2] = u"\U0001F600"_s; })
        << Textos::kCaracterNoGuardable.arg(Textos::kNombreCons.arg(3), u"\U0001F600"_s)
        << Textos::kCaracterNoListable.arg(Textos::kNombreCons.arg(3), u"\U0001F600"_s)
        << Campo::Cons << 2;
    // The password is never quoted, and the listings do not carry it at all.
    QTest::newRow("clave") << Cambio([](DatosECI& d) { d.PwdCorrector = u"x\u0394y"_s; })
                           << Textos::kClaveNoGuardable.arg(Textos::kNombreClave) << QString()
                           << Campo::PwdCorrector << 0;
    // U+00FF does have a byte in the code page, so encoding alone would not stop it. The file
    // refuses it as a student because there it marks an empty entry; the listings print it.
    QTest::newRow("estudiante que es la marca de vacia")
        << Cambio([](DatosECI& d) { d.Estudiantes[4] = u"\u00FF"_s; })
        << Textos::kMarcaDeVacia.arg(Textos::kNombreEstudiante.arg(5)) << QString()
        << Campo::Estudiante << 4;
    // Both characters have a byte too, yet both destinations refuse them. The sheets end their
    // lines with \r, so a break inside a value would split its line.
    QTest::newRow("salto de linea")
        << Cambio([](DatosECI& d) { d.Corrector = u"Ana\r\n"_s; })
        << Textos::kCaracterDeControl.arg(Textos::kNombreCorrector)
        << Textos::kCaracterDeControl.arg(Textos::kNombreCorrector) << Campo::Corrector << 0;
    // The file's reader takes no more than each field holds: the writer
    // refuses the same, the listings print any length.
    const auto largo = [](const char* nombre, Cambio cambio, const QString& valor, int largo,
                          int maximo, Campo campo, int indice = 0) {
        QTest::newRow(nombre) << cambio << Textos::kDemasiadoLargo.arg(valor).arg(largo).arg(maximo)
                              << QString() << campo << indice;
    };
    largo(
        "id de 65", [](DatosECI& d) { d.IdECI = QString(65, u'x'); }, Textos::kNombreIdECI, 65, 64,
        Campo::IdECI);
    // A length that a student's entry accepts is too long here: each field has its own limit.
    largo(
        "id de 255", [](DatosECI& d) { d.IdECI = QString(255, u'x'); }, Textos::kNombreIdECI, 255,
        64, Campo::IdECI);
    largo(
        "corrector de 65", [](DatosECI& d) { d.Corrector = QString(65, u'x'); },
        Textos::kNombreCorrector, 65, 64, Campo::Corrector);
    largo(
        "id del corrector de 200", [](DatosECI& d) { d.IdCorrector = QString(200, u'7'); },
        Textos::kNombreIdCorrector, 200, 64, Campo::IdCorrector);
    // The row has to be ticked, since the values of an unticked row are not looked at.
    largo(
        "pregunta de 3",
        [](DatosECI& d) {
            d.Situaciones[6] = true;
            d.Preg[6] = u"123"_s;
        },
        Textos::kNombrePreg.arg(7), 3, 2, Campo::Preg, 6);
    largo(
        "situacion de 255",
        [](DatosECI& d) {
            d.Situaciones[0] = true;
            d.Cons[0] = QString(255, u'9');
        },
        Textos::kNombreCons.arg(1), 255, 2, Campo::Cons, 0);
    QTest::newRow("clave de 65") << Cambio([](DatosECI& d) {
        d.PwdCorrector = QString(65, u'x');
    }) << Textos::kDemasiadoLargo.arg(Textos::kNombreClave).arg(65).arg(64)
                                 << QString() << Campo::PwdCorrector << 0;
    // Together with the rows of 65 and 3 characters above, this pins the limits from both sides:
    // 64 and 2 still pass.
    QTest::newRow("todo al limite de su campo") << Cambio([](DatosECI& d) {
        d.IdECI = d.Corrector = d.IdCorrector = d.PwdCorrector = QString(64, u'x');
        d.Preg[0] = d.Cons[14] = u"99"_s;
    }) << QString() << QString() << Campo::IdECI << 0;
    // A date the mask cannot show is no date the file's reader takes.
    QTest::newRow("fecha fuera de la mascara")
        << Cambio([](DatosECI& d) { d.FechaECI = u"1/5/2006"_s; }) << Textos::kFechaInvalida
        << QString() << Campo::FechaECI << 0;
    // What shows nothing of its own is named by its code point.
    QTest::newRow("marca invisible")
        << Cambio([](DatosECI& d) { d.IdECI = u"E1\u200F"_s; })
        << Textos::kCaracterInvisibleNoGuardable.arg(Textos::kNombreIdECI, u"U+200F"_s,
                                                     Textos::kInvisibleDerechaAIzquierda)
        << Textos::kCaracterInvisibleNoListable.arg(Textos::kNombreIdECI, u"U+200F"_s,
                                                    Textos::kInvisibleDerechaAIzquierda)
        << Campo::IdECI << 0;
    // The accent is a separate character after the e. A composed é would have a byte, but the
    // checks do not join the two, so the accent is reported by itself.
    QTest::newRow("acento suelto")
        << Cambio([](DatosECI& d) { d.Estudiantes[2] = u"Jose\u0301"_s; })
        << Textos::kCaracterInvisibleNoGuardable.arg(Textos::kNombreEstudiante.arg(3), u"U+0301"_s,
                                                     Textos::kInvisibleCombinante)
        << Textos::kCaracterInvisibleNoListable.arg(Textos::kNombreEstudiante.arg(3), u"U+0301"_s,
                                                    Textos::kInvisibleCombinante)
        << Campo::Estudiante << 2;
    // In UTF-16 this is the pair DB80 DC01; the message must name the joined code point, U+F0001,
    // and neither half.
    QTest::newRow("uso privado fuera del plano basico")
        << Cambio([](DatosECI& d) { d.Corrector = u"Ana\U000F0001"_s; })
        << Textos::kCaracterInvisibleNoGuardable.arg(Textos::kNombreCorrector, u"U+F0001"_s,
                                                     Textos::kInvisiblePrivado)
        << Textos::kCaracterInvisibleNoListable.arg(Textos::kNombreCorrector, u"U+F0001"_s,
                                                    Textos::kInvisiblePrivado)
        << Campo::Corrector << 0;
    // The check mark has no byte, but row 2 is unticked, so neither destination reports it.
    QTest::newRow("fila sin marcar no cuenta") << Cambio([](DatosECI& d) {
        d.Situaciones[1] = false;
        d.Preg[1] = u"\u2713"_s;
    }) << QString() << QString() << Campo::IdECI
                                               << 0;
}

void TstValidacion::codificacion()
{
    QFETCH(Cambio, cambio);
    QFETCH(QString, registro);
    QFETCH(QString, listados);
    QFETCH(Campo, campo);
    QFETCH(int, indice);

    DatosECI datos = ejemploListados();
    cambio(datos);
    // The same changed record is asked about twice, first for the file and then for the listings.
    for (const auto& [destino, mensaje] :
         {std::pair{Destino::Registro, registro}, std::pair{Destino::Listados, listados}}) {
        const auto falla = revisarCodificacion(datos, destino);
        if (mensaje.isEmpty()) {
            QVERIFY2(!falla, qPrintable(falla ? falla->mensaje : QString()));
            // It must go on to the next destination here: a return would leave the listings
            // unchecked whenever the file accepts the record.
            continue;
        }
        QVERIFY(falla);
        QCOMPARE(falla->mensaje, mensaje);
        QCOMPARE(falla->campo, campo);
        QCOMPARE(falla->indice, indice);
    }
}

// The tests need no window, so this main creates a QCoreApplication and runs without a display.
QTEST_GUILESS_MAIN(TstValidacion)
#include "tst_validacion.moc"
