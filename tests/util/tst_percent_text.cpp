/*
 * Checks the text of a percentage in three forms: at most one decimal, at most two, and as many as
 * the number needs. Each row holds one rate with its three expected texts, and forms() compares
 * them with the three functions.
 */
#include <QtTest>

#include "util/percent_text.h"

#include <limits>

namespace PercentTextTest {

class TestPercentText final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void forms_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("oneDecimal");
        QTest::addColumn<QString>("twoDecimals");
        QTest::addColumn<QString>("shortest");
        QTest::newRow("whole") << 10.0 << "10"
                               << "10"
                               << "10";
        QTest::newRow("zero") << 0.0 << "0"
                              << "0"
                              << "0";
        // -0.0 equals 0.0 in a comparison, yet ordinary number formatting keeps its sign and would
        // show "-0".
        QTest::newRow("negative zero") << -0.0 << "0"
                                       << "0"
                                       << "0";
        // The two-decimal form pads to 12.50; decimals disappear altogether only for a whole rate
        // such as 10.
        QTest::newRow("a half") << 12.5 << "12.5"
                                << "12.50"
                                << "12.5";
        QTest::newRow("a tenth") << 0.1 << "0.1"
                                 << "0.10"
                                 << "0.1";
        QTest::newRow("many decimals") << 33.3333 << "33.3"
                                       << "33.33"
                                       << "33.3333";
        // 5e12 lies far above 2147483647, so passing whole rates through a 32-bit integer would
        // break this row.
        QTest::newRow("whole beyond 32 bits") << 5e12 << "5000000000000"
                                              << "5000000000000"
                                              << "5000000000000";
        // Converting infinity to an integer is undefined in C++, so it needs a path apart from the
        // whole rates.
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "inf"
                                  << "inf"
                                  << "inf";
    }
    void forms() {
        QFETCH(double, rate);
        QFETCH(QString, oneDecimal);
        QFETCH(QString, twoDecimals);
        QFETCH(QString, shortest);
        QCOMPARE(percentOneDecimal(rate), oneDecimal);
        QCOMPARE(percentTwoDecimals(rate), twoDecimals);
        QCOMPARE(percentShortest(rate), shortest);
    }
};

}  // namespace PercentTextTest

QTEST_GUILESS_MAIN(PercentTextTest::TestPercentText)
#include "tst_percent_text.moc"
