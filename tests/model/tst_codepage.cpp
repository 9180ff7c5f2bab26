#include "model/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

// The program's own Windows-1252 table against the system's converter (ICU
// on Debian), where there is one: both ways, for every byte and every
// character of the basic plane, so every build writes the same bytes.
class TstCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comoElConversorDelSistema();
    void ejemplos_data();
    void ejemplos();
};

void TstCodePage::comoElConversorDelSistema()
{
    QStringDecoder prueba("windows-1252");
    if (!prueba.isValid())
        QSKIP("this Qt has no Windows-1252 converter to compare with");
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
        const QString esperado = decoder.decode(QByteArrayView(&byte, 1));
        QVERIFY(!decoder.hasError());
        QCOMPARE(CodePage::decodificar(QByteArrayView(&byte, 1)), std::optional(esperado));
    }
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue; // halves of a pair, never alone in a value
        const QString caracter{QChar(char16_t(c))};
        QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder.encode(caracter);
        const auto nuestro = CodePage::codificar(caracter);
        if (encoder.hasError() || bytes.size() != 1) {
            QVERIFY2(!nuestro, qPrintable(u"U+%1"_s.arg(uint(c), 4, 16, QChar(u'0'))));
        } else {
            QVERIFY2(nuestro, qPrintable(u"U+%1"_s.arg(uint(c), 4, 16, QChar(u'0'))));
            QCOMPARE(nuestro->toHex(), bytes.toHex());
        }
    }
}

void TstCodePage::ejemplos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << u"Ana 7"_s << QByteArray("Ana 7");
    QTest::newRow("Latin-1") << u"ñÁü¿ÿ"_s << QByteArray("\xF1\xC1\xFC\xBF\xFF");
    QTest::newRow("de 0x80 a 0x9F") << u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"_s
                                    << QByteArray::fromHex("808283848586878889"
                                                           "8A8B8C8E919293949596"
                                                           "9798999A9B9C9E9F");
    QTest::newRow("indefinidos") << u"\u0081\u008D\u008F\u0090\u009D"_s
                                 << QByteArray::fromHex("818D8F909D");
}

// Each way, on both builds, whatever converters Qt has.
void TstCodePage::ejemplos()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CodePage::codificar(texto), std::optional(bytes));
    QCOMPARE(CodePage::decodificar(bytes), std::optional(texto));
}

QTEST_APPLESS_MAIN(TstCodePage)
#include "tst_codepage.moc"
