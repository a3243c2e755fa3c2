/*
 * Checks a decimal number field in two stages: editStep() reduces typed text to digits with at
 * most one point and carries the caret along, and parse() reads a text as a number that
 * isPercentage() then judges. The stages are tested apart, so parse() also meets texts such as
 * "-1" that the edit step would have altered.
 */
#include <QtTest>

#include "support/test_metatypes.h"
#include "util/decimal_input_formatter.h"

namespace DecimalInputFormatterTest {

class TestDecimalInputFormatter final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // `typed` with "|" where the caret stands after the edit; `shown` likewise.
    void editStep_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a typed comma is the point") << "10,|"
                                                    << "10.|";
        QTest::newRow("digits after it") << "10,5|"
                                         << "10.5|";
        QTest::newRow("a point stays") << "10.5|"
                                       << "10.5|";
        QTest::newRow("pasted in the middle") << "1|,50"
                                              << "1|.50";
        QTest::newRow("a second separator is dropped") << "1.5,|"
                                                       << "1.5|";
        // The first separator wins. The later comma goes but its digits stay, so "1.2,3" closes up
        // to 1.23.
        QTest::newRow("a comma after a point is dropped") << "1.2,3|"
                                                          << "1.23|";
        // The caret moves back by the number of characters dropped before it: it stood at 5, "R",
        // "$" and the blank go, and it ends at 2.
        QTest::newRow("other characters dropped, caret among the kept") << "R$ 12|,50 %"
                                                                        << "12|.50";
        QTest::newRow("a leading comma") << ",5|"
                                         << ".5|";
        QTest::newRow("signs are no digits") << "-3|"
                                             << "3|";
        // The first character is an Arabic-Indic digit, which Unicode counts as a digit, so a test
        // like QChar::isDigit() would let it through.
        QTest::newRow("non-Latin digits dropped") << "٣|4"
                                                  << "|4";
        QTest::newRow("emptied") << "|"
                                 << "|";
    }
    void editStep() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The bar's index is the caret's position once the bar is gone, so it is read before the
        // removal.
        const int typedCaret = static_cast<int>(typed.indexOf(QLatin1Char('|')));
        typed.remove(QLatin1Char('|'));
        const int shownCaret = static_cast<int>(shown.indexOf(QLatin1Char('|')));
        shown.remove(QLatin1Char('|'));
        const EditValue result = DecimalInputFormatter().editStep(
            EditValue::caretAtEnd(QStringLiteral("1")), EditValue{typed, typedCaret, typedCaret});
        QCOMPARE(result, (EditValue{shown, shownCaret, shownCaret}));
    }

    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<bool>("percentage");
        using Value = std::optional<double>;
        // No value still passes as a percentage, so an empty field is not reported as out of
        // range. The same goes for the unreadable texts below.
        QTest::newRow("empty") << "" << Value() << true;
        QTest::newRow("blank") << "  " << Value() << true;
        QTest::newRow("comma") << " 10,5 " << Value(10.5) << true;
        QTest::newRow("point") << "99.99" << Value(99.99) << true;
        // The upper bound is included: 100 passes and 100.01 does not.
        QTest::newRow("exactly 100") << "100" << Value(100) << true;
        QTest::newRow("just above 100") << "100,01" << Value(100.01) << false;
        QTest::newRow("far above") << "105" << Value(105) << false;
        QTest::newRow("negative") << "-1" << Value(-1) << false;
        QTest::newRow("no number") << "." << Value() << true;
        // The largest double is about 1.8e308, so this overflows; the result must be no value
        // rather than infinity.
        QTest::newRow("not finite") << "1e999" << Value() << true;
        QTest::newRow("infinity written out") << "inf" << Value() << true;
        // The point is not taken as a thousands mark: the text gives no value, neither 1234.5 nor
        // 1.2345.
        QTest::newRow("thousands point and decimal comma") << "1.234,5" << Value() << true;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, value);
        QFETCH(bool, percentage);
        const std::optional<double> read = DecimalInputFormatter::parse(text);
        QCOMPARE(read, value);
        QCOMPARE(DecimalInputFormatter::isPercentage(read), percentage);
    }
};

}  // namespace DecimalInputFormatterTest

QTEST_GUILESS_MAIN(DecimalInputFormatterTest::TestDecimalInputFormatter)
#include "tst_decimal_input_formatter.moc"
