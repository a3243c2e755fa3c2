/*
 * Feeds texts to ScaleBarcode::tryParse and checks which ones it takes as a scale label and what
 * it reads from them. Each row of labels_data() is one run of labels(): the text, whether it is a
 * label, and the code and kilograms expected. A refused text yields an empty optional, so the run
 * ends before the fields are read.
 */
#include <QtTest>

#include "features/caixa/helpers/scale_barcode.h"

namespace ScaleBarcodeTest {

// The scale's labels: which codes are labels, and the product code and weight read from them.
class TestScaleBarcode : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void labels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isLabel");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("kilograms");
        // The digits split as 2, 000123, 01234 and 5: a leading 2, the product code without its
        // leading zeros (123), the grams (1234, so 1.234 kg) and a check digit.
        QTest::newRow("code 123, 1.234 kg") << "2000123012345" << true << "123" << 1.234;
        QTest::newRow("all-zero code keeps one digit") << "2000000050000" << true << "0" << 5.0;
        QTest::newRow("full six-digit code") << "2987654001001" << true << "987654" << 0.1;
        QTest::newRow("zero weight") << "2000042000009" << true << "42" << 0.0;
        QTest::newRow("wrong check digit is accepted") << "2000123012349" << true << "123" << 1.234;
        QTest::newRow("spaces around") << "  2000123012345\t" << true << "123" << 1.234;
        QTest::newRow("ordinary product barcode") << "7891234567895" << false << "" << 0.0;
        QTest::newRow("12 digits") << "200012301234" << false << "" << 0.0;
        QTest::newRow("14 digits") << "20001230123456" << false << "" << 0.0;
        QTest::newRow("a letter") << "200012301234A" << false << "" << 0.0;
        QTest::newRow("space inside") << "200012 012345" << false << "" << 0.0;
        QTest::newRow("non-ASCII digits")
            << QString::fromUtf8("٢٠٠٠١٢٣٠١٢٣٤٥") << false << "" << 0.0;
        QTest::newRow("empty") << "" << false << "" << 0.0;
    }
    void labels() {
        QFETCH(QString, text);
        QFETCH(bool, isLabel);
        QFETCH(QString, code);
        QFETCH(double, kilograms);
        const std::optional<ScaleBarcode> label = ScaleBarcode::tryParse(text);
        QCOMPARE(label.has_value(), isLabel);
        // The rows that are no label end here; their code and kilograms columns are only fillers.
        if (!label) return;
        QCOMPARE(label->code, code);
        QCOMPARE(label->value, kilograms);
        QCOMPARE(ScaleValueModeText::name(label->mode), QStringLiteral("ScaleValueMode.weight"));
    }
};

}  // namespace ScaleBarcodeTest

// Parsing text needs no window, so the test runs on a QCoreApplication without a GUI platform.
QTEST_GUILESS_MAIN(ScaleBarcodeTest::TestScaleBarcode)
#include "tst_scale_barcode.moc"
