/*
 * Pins down the number rules that money amounts rest on. One group rounds or cuts a double, to a
 * whole number, to cents or to a given count of decimals; the other turns doubles into text and
 * text into doubles. The functions are free and keep no state between the calls here, so the slots
 * can run in any order. Many rows sit where binary doubles differ from the decimals written in the
 * source, and there the functions deliberately give different answers.
 */
#include <QtTest>

#include <cmath>

#include "util/money_rounding.h"

namespace MoneyRoundingTest {

class TestMoneyRounding final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void halfAwayFromZero_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        QTest::newRow("half up") << 2.5 << 3.0;
        QTest::newRow("half down negative") << -2.5 << -3.0;
        QTest::newRow("below half") << 2.4999 << 2.0;
        // Negative zero equals 0.0 in this comparison, so the row says nothing about the sign of
        // the result.
        QTest::newRow("negative below half") << -0.4 << 0.0;
    }
    void halfAwayFromZero() {
        QFETCH(double, x);
        QFETCH(double, expected);
        QCOMPARE(roundHalfAwayFromZero(x), expected);
    }

    void cents_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rounded");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("a thousandth under half a cent") << 10.004 << 10.00 << qint64(1000);
        // 10.125 has an exact binary form, so this is a true tie: 1012.5 cents go up to 1013.
        QTest::newRow("half a cent up") << 10.125 << 10.13 << qint64(1013);
        // Ties move away from zero on the negative side too: -0.5 cents becomes -1, not 0.
        QTest::newRow("half a cent, negative") << -0.005 << -0.01 << qint64(-1);
        QTest::newRow("noise of a sum") << (0.1 + 0.2) << 0.3 << qint64(30);
        QTest::newRow("tiny") << 0.005 << 0.01 << qint64(1);
    }
    void cents() {
        QFETCH(double, x);
        QFETCH(double, rounded);
        QFETCH(qint64, cents);
        QCOMPARE(roundToCents(x), rounded);
        // QCOMPARE on doubles forgives tiny differences, so the whole number of cents is the exact
        // check of the two.
        QCOMPARE(centsOf(x), cents);
    }

    // Converting NaN, infinity or a double beyond the range of qint64 to an integer is undefined
    // in C++, so these need answers of their own: 0 for the non-finite ones, and the largest
    // qint64 for a finite value that is too big.
    void centsOfNonFinite() {
        QCOMPARE(centsOf(std::nan("")), qint64(0));
        QCOMPARE(centsOf(INFINITY), qint64(0));
        QCOMPARE(centsOf(1e300), std::numeric_limits<qint64>::max());
    }

    void cut_data() {
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        // 10.999 is 1099.9 hundredths and loses the .9, where rounding would give 11.00.
        QTest::newRow("cut, not rounded") << 2 << 10.999 << 10.99;
        QTest::newRow("four decimals cut to two") << 2 << 12.3456 << 12.34;
        // 0.29 times 100 is 28.999999999999996 in doubles, and a bare floor would make it 0.28.
        // The cut has to forgive that much noise.
        QTest::newRow("product noise absorbed") << 2 << 0.29 << 0.29;
        // The price of that tolerance: 1099.999 hundredths is close enough to 1100 to count as
        // 1100, while the 1099.9 of the first row is not.
        QTest::newRow("noise rounds up to the next cent") << 2 << 10.99999 << 11.00;
        // With no decimals asked for, the value is rounded and not cut, so 2.7 gives 3 and not 2.
        QTest::newRow("zero digits round") << 0 << 2.7 << 3.0;
        QTest::newRow("zero digits, 1234.5") << 0 << 1234.5 << 1235.0;
        // -29.5 hundredths goes down to -30. Cutting towards zero would give -0.29.
        QTest::newRow("negative towards minus infinity") << 2 << -0.295 << -0.30;
        QTest::newRow("negative exact") << 2 << -1.5 << -1.5;
        QTest::newRow("three digits") << 3 << 1.23456 << 1.234;
        QTest::newRow("large") << 2 << 1234567.891 << 1234567.89;
    }
    void cut() {
        QFETCH(int, digits);
        QFETCH(double, x);
        QFETCH(double, expected);
        QCOMPARE(cutToDecimals(digits, x), expected);
    }

    void cutNeverGivesNegativeZero() {
        const double zero = cutToDecimals(2, -0.0);
        // -0.0 == 0.0 holds, so a plain comparison would miss the sign. Only the sign bit shows
        // it.
        QVERIFY(!std::signbit(zero));
    }

    void fixed_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pads") << 1234.5 << 2 << QStringLiteral("1234.50");
        // The text follows the double itself, which lies just below 2.675, so it ends in 67.
        // Scaling by 100 first would reach 267.5 and give 2.68.
        QTest::newRow("correct rounding of the exact double")
            << 2.675 << 2 << QStringLiteral("2.67");
        QTest::newRow("half of an exact binary fraction") << 0.125 << 2 << QStringLiteral("0.13");
        QTest::newRow("negative") << -5.0 << 2 << QStringLiteral("-5.00");
        QTest::newRow("negative zero loses its sign") << -0.0 << 2 << QStringLiteral("0.00");
        // The sign goes by the rounded digits and not by the input: -0.001 has no digits left at
        // two decimals, so no minus is shown.
        QTest::newRow("rounds to zero, no sign") << -0.001 << 2 << QStringLiteral("0.00");
        QTest::newRow("no decimals") << 7.0 << 0 << QStringLiteral("7");
    }
    void fixed() {
        QFETCH(double, x);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        QCOMPARE(fixedDecimals(x, digits), expected);
    }

    void read_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << QStringLiteral("1234.5") << true << 1234.5;
        QTest::newRow("blanks around") << QStringLiteral("  12.3 ") << true << 12.3;
        QTest::newRow("plus sign") << QStringLiteral("+5") << true << 5.0;
        QTest::newRow("minus sign") << QStringLiteral("-5") << true << -5.0;
        QTest::newRow("leading point") << QStringLiteral(".5") << true << 0.5;
        QTest::newRow("trailing point") << QStringLiteral("5.") << true << 5.0;
        QTest::newRow("exponent") << QStringLiteral("1e3") << true << 1000.0;
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("two points") << QStringLiteral("1.2.3") << false << 0.0;
        // The point is the only decimal sign here. Text from a masked money field, with its comma,
        // is refused and not misread.
        QTest::newRow("comma") << QStringLiteral("1,5") << false << 0.0;
        QTest::newRow("symbol") << QStringLiteral("R$ 1.00") << false << 0.0;
        QTest::newRow("sign alone") << QStringLiteral("-") << false << 0.0;
        QTest::newRow("hexadecimal") << QStringLiteral("0x10") << false << 0.0;
        QTest::newRow("infinity") << QStringLiteral("inf") << false << 0.0;
        // 1e400 is beyond the range of a double, which ends near 1.8e308. It counts as unreadable
        // and does not become infinity.
        QTest::newRow("overflow") << QStringLiteral("1e400") << false << 0.0;
        QTest::newRow("non-latin digits") << QStringLiteral("١٢") << false << 0.0;
    }
    void read() {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const auto result = readDecimalNumber(text);
        QCOMPARE(result.has_value(), readable);
        // The value column is only a filler in the unreadable rows, and reading an empty optional
        // is undefined, hence the guard.
        if (readable) QCOMPARE(*result, value);
    }

    // The decimal texts of uploads: the shortest that reads back, with a decimal part, never an
    // exponent.
    void shortestDecimal_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 12.0 << "12.0";
        QTest::newRow("half") << 12.5 << "12.5";
        QTest::newRow("tenth, not its binary noise") << 0.1 << "0.1";
        // 0.3 would read back as a different double, so the 17 digits are needed and the noise of
        // the sum stays visible.
        QTest::newRow("sum with noise keeps it") << (0.1 + 0.2) << "0.30000000000000004";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("negative") << -3.25 << "-3.25";
        // Both this row and the next would turn to exponent form under common shortest-text
        // formatting, so the digits have to be written out.
        QTest::newRow("large, no exponent") << 1e21 << "1000000000000000000000.0";
        QTest::newRow("small, no exponent") << 0.00001 << "0.00001";
    }
    void shortestDecimal() {
        QFETCH(double, x);
        QFETCH(QString, expected);
        QCOMPARE(shortestDecimalText(x), expected);
    }
};

}  // namespace MoneyRoundingTest

QTEST_GUILESS_MAIN(MoneyRoundingTest::TestMoneyRounding)
#include "tst_money_rounding.moc"
