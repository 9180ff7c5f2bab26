// The recovery copy's codec: every value comes back as it went, and any
// text that is not a whole, sound copy is refused.

#include "Ejemplos.h"
#include "storage/CopiaDeRecuperacion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

class TstCopiaDeRecuperacion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void idaYVuelta();
    void danada_data();
    void danada();
};

// Texts over the file's 255 characters, the empty-entry mark alone, a
// password and the flags of an unticked row: a copy keeps what the file
// could not.
void TstCopiaDeRecuperacion::idaYVuelta()
{
    ValoresSinGrabar v{ejemploRegistro(), 4, QDateTime::currentDateTimeUtc(),
                       u"/datos/exámenes/ex «21».zep"_s};
    v.datos.Estudiantes[59] = QString(300, u'é');
    v.datos.Estudiantes[1] = u"ÿ"_s;
    v.datos.FechaECI = u"__/__/____"_s;
    v.datos.Situaciones[3] = false;
    v.datos.EIBAC[17] = true;
    v.datos.PwdCorrector = u"clave con ☺"_s;
    const auto vuelta = desdeJson(aJson(v));
    QVERIFY(vuelta);
    QCOMPARE(vuelta->datos, v.datos);
    QCOMPARE(vuelta->tab, 4);
    QCOMPARE(vuelta->cambiado, v.cambiado);
    QCOMPARE(vuelta->archivo, v.archivo);

    // A copy written before the file was recorded knows of none.
    QJsonObject sinArchivo = QJsonDocument::fromJson(aJson(v)).object();
    sinArchivo.remove(u"archivo"_s);
    const auto vieja = desdeJson(QJsonDocument(sinArchivo).toJson());
    QVERIFY(vieja);
    QCOMPARE(vieja->archivo, QString());
    QCOMPARE(vieja->datos, v.datos);
}

void TstCopiaDeRecuperacion::danada_data()
{
    QTest::addColumn<QByteArray>("json");
    const QByteArray bien = aJson({ejemploRegistro(), 1, QDateTime::currentDateTimeUtc(), {}});
    const auto cambiar = [&bien](const std::function<void(QJsonObject&)>& f) {
        QJsonObject o = QJsonDocument::fromJson(bien).object();
        f(o);
        return QJsonDocument(o).toJson();
    };
    const auto cambiarValor = [&cambiar](const char* nombre, const QJsonValue& valor) {
        return cambiar([&](QJsonObject& o) {
            QJsonObject v = o.value(u"valores"_s).toObject();
            v.insert(QLatin1StringView(nombre), valor);
            o.insert(u"valores"_s, v);
        });
    };
    QTest::newRow("vacío") << QByteArray();
    QTest::newRow("cortado") << bien.left(bien.size() / 2);
    QTest::newRow("no es un objeto") << QByteArray("[1, 2]");
    QTest::newRow("otro formato") << cambiar([](QJsonObject& o) { o.insert(u"formato"_s, 2); });
    QTest::newRow("tab 5") << cambiar([](QJsonObject& o) { o.insert(u"tab"_s, 5); });
    QTest::newRow("archivo que no es texto")
        << cambiar([](QJsonObject& o) { o.insert(u"archivo"_s, 3); });
    QTest::newRow("sin fecha") << cambiar([](QJsonObject& o) { o.remove(u"cambiado"_s); });
    QTest::newRow("corrector 3") << cambiarValor("CorrNo", 2);
    QTest::newRow("un id que no es texto") << cambiarValor("IdECI", 7);
    QTest::newRow("59 estudiantes") << cambiarValor("Estudiantes", [] {
        QJsonArray a;
        for (int i = 0; i < 59; ++i)
            a.append(u""_s);
        return a;
    }());
    QTest::newRow("una marca que no es sí o no") << cambiarValor("EIBAC", [] {
        QJsonArray a;
        for (int i = 0; i < DatosECI::kAreas; ++i)
            a.append(i == 3 ? QJsonValue(u"x"_s) : QJsonValue(false));
        return a;
    }());
}

void TstCopiaDeRecuperacion::danada()
{
    QFETCH(QByteArray, json);
    QCOMPARE(desdeJson(json), std::nullopt);
}

QTEST_GUILESS_MAIN(TstCopiaDeRecuperacion)
#include "tst_copiaderecuperacion.moc"
