/*
 * Checks the text of a PIX code and the countdown and id rules that go with it, with no window and
 * no back end. Each data-driven slot takes a row from its _data partner, makes one call and
 * compares the text, so the slots share no state and can run in any order. A code is a chain of
 * fields, each a two-digit id, a two-digit length and that many bytes of value. The fragments
 * searched for include ids and lengths, so a wrong count fails as well as a wrong value.
 */
#include <QtTest>

#include <limits>

#include "features/payment/helpers/pix_payload_helper.h"
#include "features/payment/helpers/pix_qr_rules.h"

// The PIX code byte for byte, against codes worked out by hand from the published layout and an
// independent CRC-16/CCITT-FALSE.
class TestPixPayloadHelper final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Lengths nest: in the first row field 26 holds 0014 plus 14 bytes (18) and 0115 plus 15 bytes
    // (19), hence 2637. The last four digits are the CRC over everything before them, 6304
    // included, so a change elsewhere in an expected code needs a new CRC too.
    void wholeCodes_data() {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("txid");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("code");
        // The accented key counts "é" as two bytes (15, not 14); the name and city fold.
        QTest::newRow("accents, amount")
            << QStringLiteral("chave@café.com") << QStringLiteral("Café Três Irmãos")
            << QStringLiteral("São Paulo") << QStringLiteral("MJ8K2Q0A") << 12.5
            << QStringLiteral(
                   "00020126370014BR.GOV.BCB.PIX0115chave@café.com5204000053039865405"
                   "12.505802BR5916CAFE TRES IRMAOS6009SAO PAULO62120508MJ8K2Q0A6304"
                   "05BF");
        // A zero amount leaves field 54 out altogether, and an empty txid becomes ***, which makes
        // field 62 seven bytes long: 0503 and three stars.
        QTest::newRow("no amount, empty txid")
            << QStringLiteral("11999999999") << QStringLiteral("Restaurante")
            << QStringLiteral("Brasil") << QString() << 0.0
            << QStringLiteral(
                   "00020126330014BR.GOV.BCB.PIX011111999999999520400005303986"
                   "5802BR5911RESTAURANTE6006BRASIL62070503***630445A1");
        // Printed without padding, 0ED7 would be ED7 and field 63 one digit short of its stated
        // length.
        QTest::newRow("CRC below 0x1000 keeps its zero")
            << QStringLiteral("k") << QStringLiteral("N") << QStringLiteral("C")
            << QStringLiteral("T7") << 1.0
            << QStringLiteral(
                   "00020126230014BR.GOV.BCB.PIX0101k52040000530398654041.005802BR"
                   "5901N6001C62060502T763040ED7");
    }
    void wholeCodes() {
        QFETCH(QString, chave);
        QFETCH(QString, nome);
        QFETCH(QString, cidade);
        QFETCH(QString, txid);
        QFETCH(double, valor);
        QFETCH(QString, code);
        // gerar() takes the city before the name, the reverse of the columns above; both are
        // strings, so a swap still compiles.
        QCOMPARE(PixPayloadHelper::gerar(chave, cidade, nome, txid, valor), code);
    }

    // 29B1 is the published check value of this CRC for these nine digits, so a fault in the sum
    // shows apart from one in the layout.
    void crcCheckValue() {
        QCOMPARE(PixPayloadHelper::_crc16("123456789"), QStringLiteral("29B1"));
    }

    void amountLeftOut_data() {
        QTest::addColumn<double>("valor");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -5.0;
        // NaN compares false with every number, so a test such as valor <= 0 would not catch it.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    }
    void amountLeftOut() {
        QFETCH(double, valor);
        const QString code =
            PixPayloadHelper::gerar(QStringLiteral("k"), QStringLiteral("C"), QStringLiteral("N"),
                                    QStringLiteral("T"), valor);
        // The currency field directly followed by the country field shows that field 54, which
        // belongs between them, is absent.
        QVERIFY(code.contains(QStringLiteral("5303986") + QStringLiteral("5802BR")));
    }

    void amountText_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.5") << 12.5 << QStringLiteral("12.50");
        QTest::newRow("19.99") << 19.99 << QStringLiteral("19.99");
        QTest::newRow("0.29") << 0.29 << QStringLiteral("0.29");
        // In a double, 1.15 times 100 is 114.99999999999999, so plain truncation would print 1.14.
        // The cut has to absorb that noise and still drop the half cent of 10.005.
        QTest::newRow("1.15 float noise") << 1.15 << QStringLiteral("1.15");
        QTest::newRow("1234.5 no grouping") << 1234.5 << QStringLiteral("1234.50");
        QTest::newRow("10.005 cut") << 10.005 << QStringLiteral("10.00");
        QTest::newRow("0.015 cut") << 0.015 << QStringLiteral("0.01");
        QTest::newRow("100") << 100.0 << QStringLiteral("100.00");
    }
    void amountText() {
        QFETCH(double, valor);
        QFETCH(QString, text);
        QCOMPARE(PixPayloadHelper::_formatValor(valor), text);
    }

    // Folding happens before the cut, so the limits count folded characters.
    void namesAndCities_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("merchant");
        // The 25th character is the space after E, and the length counts it; trimming after the
        // cut would give 5924.
        QTest::newRow("name cut at 25, space kept")
            << QStringLiteral("Restaurante Boa Comida e Bebida Ltda") << QStringLiteral("X")
            << QStringLiteral("5925RESTAURANTE BOA COMIDA E 6001X");
        QTest::newRow("city cut at 15")
            << QStringLiteral("N") << QStringLiteral("São José dos Campos")
            << QStringLiteral("5901N6015SAO JOSE DOS CA");
        QTest::newRow("ordinal sign dropped")
            << QStringLiteral("Lanchonete Nº 1") << QStringLiteral("X")
            << QStringLiteral("5914LANCHONETE N 1");
        QTest::newRow("nothing left")
            << QStringLiteral("ºª€😀") << QStringLiteral("X") << QStringLiteral("59006001X");
    }
    void namesAndCities() {
        QFETCH(QString, nome);
        QFETCH(QString, cidade);
        QFETCH(QString, merchant);
        const QString code =
            PixPayloadHelper::gerar(QStringLiteral("k"), cidade, nome, QStringLiteral("T"), 1);
        QVERIFY2(code.contains(merchant), qPrintable(code));
    }

    // The key has six characters but seven bytes, since ç takes two, hence 0107; case, blanks and
    // accent stay. An empty key still writes 0100, so field 26 holds 18 + 4 = 22 bytes.
    void keyKeptAsGiven() {
        const QString code = PixPayloadHelper::gerar(QStringLiteral(" Ab ç "), QStringLiteral("C"),
                                                     QStringLiteral("N"), QStringLiteral("T"), 1);
        QVERIFY(code.contains(QStringLiteral("0107 Ab ç ")));
        const QString empty = PixPayloadHelper::gerar(QString(), QStringLiteral("C"),
                                                      QStringLiteral("N"), QStringLiteral("T"), 1);
        QVERIFY(empty.contains(QStringLiteral("26220014BR.GOV.BCB.PIX0100")));
    }

    void countdownLooks_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("color");
        QTest::newRow("start") << 300 << QStringLiteral("05:00") << QColor(0x00, 0x89, 0x7B);
        QTest::newRow("61 teal") << 61 << QStringLiteral("01:01") << QColor(0x00, 0x89, 0x7B);
        // The colour changes at 60 itself, while the label still shows a full minute.
        QTest::newRow("60 orange") << 60 << QStringLiteral("01:00") << QColor(0xFF, 0x98, 0x00);
        QTest::newRow("59") << 59 << QStringLiteral("00:59") << QColor(0xFF, 0x98, 0x00);
        QTest::newRow("expired red") << 0 << QStringLiteral("00:00") << QColor(0xF4, 0x43, 0x36);
    }
    void countdownLooks() {
        QFETCH(int, seconds);
        QFETCH(QString, label);
        QFETCH(QColor, color);
        QCOMPARE(PixQrRules::timeLabel(seconds), label);
        QCOMPARE(PixQrRules::timerColor(seconds), color);
    }

    // The argument is in milliseconds since 1970. This one divides by 36 three times without
    // remainder, so the trailing zeros must survive.
    void transactionIdInBase36() {
        // 2026-12-16 around noon: eight characters, upper case.
        QCOMPARE(PixQrRules::transactionId(1797422400000), QStringLiteral("MXQ2W000"));
    }
};

QTEST_GUILESS_MAIN(TestPixPayloadHelper)
#include "tst_pix_payload_helper.moc"
