/*
 * Checks the dates behind the period filters of the stock lists. The current moment is passed in
 * as a value, so the results do not depend on the day of the run. A preset and that moment give
 * the start, the moment alone gives the end, and queryText turns such a moment into the text of a
 * query.
 */
#include <QtTest>

#include "features/stock/helpers/stock_period.h"
#include "support/test_metatypes.h"

namespace StockPeriodTest {

// The stock lists' periods from fixed moments: the calendar's normalisation at month ends and in
// leap years, "7D" at the time of day, and the dates as the queries write them.
class TestStockPeriod : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void presetsStartWhereTheCalendarSays_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QDateTime>("start");
        const QDateTime may31(QDate(2026, 5, 31), QTime(14, 37, 12));
        // Midnight is the default because all presets but "7D" start at the beginning of their
        // day.
        const auto at = [](int y, int m, int d, int h = 0, int min = 0, int s = 0) {
            return QDateTime(QDate(y, m, d), QTime(h, min, s));
        };
        using P = StockPeriodPreset;
        QTest::newRow("today") << may31 << int(P::today) << at(2026, 5, 31);
        QTest::newRow("7D keeps the time") << may31 << int(P::sevenDays) << at(2026, 5, 24, 14, 37, 12);
        QTest::newRow("31 May less a month") << may31 << int(P::oneMonth) << at(2026, 5, 1);
        // Three months back is 31 February. In 2026 that month has 28 days, so the three left over
        // lead to 3 March; in the leap year 2024 two are left, hence 2 March in the next row.
        QTest::newRow("31 May less 3 months") << may31 << int(P::threeMonths) << at(2026, 3, 3);
        QTest::newRow("31 May less 3 months, leap year")
            << at(2024, 5, 31, 9) << int(P::threeMonths) << at(2024, 3, 2);
        // 31 November does not exist: the day runs into December.
        QTest::newRow("31 May less 6 months") << may31 << int(P::sixMonths) << at(2025, 12, 1);
        // Month 2 less 3 is -1. Month 0 is December of the year before, so -1 is its November.
        QTest::newRow("February less 3 months") << at(2026, 2, 10, 8) << int(P::threeMonths)
                                                << at(2025, 11, 10);
        QTest::newRow("29 February less a year") << at(2024, 2, 29, 8) << int(P::oneYear)
                                                 << at(2023, 3, 1);
        QTest::newRow("1 March less 7 days") << at(2026, 3, 1, 0, 5) << int(P::sevenDays)
                                             << at(2026, 2, 22, 0, 5);
    }
    void presetsStartWhereTheCalendarSays() {
        QFETCH(QDateTime, now);
        QFETCH(int, preset);
        QFETCH(QDateTime, start);
        QCOMPARE(StockPeriod::start(static_cast<StockPeriodPreset>(preset), now), start);
        // The end ignores the preset: it is 23:59 of the current day, with zero seconds.
        QCOMPARE(StockPeriod::end(now), QDateTime(now.date(), QTime(23, 59)));
    }

    void normalisationRunsOverMonthsAndYears_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("date");
        QTest::newRow("month 0") << 2026 << 0 << 15 << QDate(2025, 12, 15);
        QTest::newRow("month -11") << 2026 << -11 << 1 << QDate(2025, 1, 1);
        // Months below 1 need a division that rounds down. Counted from zero this month is -13,
        // which lies two years back; C++ division rounds towards zero and would give only one.
        QTest::newRow("month -12") << 2026 << -12 << 1 << QDate(2024, 12, 1);
        QTest::newRow("month 13") << 2026 << 13 << 1 << QDate(2027, 1, 1);
        QTest::newRow("30 February") << 2026 << 2 << 30 << QDate(2026, 3, 2);
    }
    void normalisationRunsOverMonthsAndYears() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDate, date);
        QCOMPARE(StockPeriod::normalisedDate(year, month, day), date);
    }

    // Seconds are cut off, not rounded, so 14:37:59 becomes 14:37:00. Without a moment there is no
    // text at all, rather than an empty one.
    void queryTextsEndInZeroSeconds() {
        QCOMPARE(StockPeriod::queryText(QDateTime(QDate(2031, 9, 14), QTime(0, 0))),
                 std::optional<QString>("2031-09-14 00:00:00"));
        QCOMPARE(StockPeriod::queryText(QDateTime(QDate(2026, 5, 24), QTime(14, 37, 59))),
                 std::optional<QString>("2026-05-24 14:37:00"));
        QVERIFY(!StockPeriod::queryText(std::nullopt));
    }
};

}  // namespace StockPeriodTest

QTEST_GUILESS_MAIN(StockPeriodTest::TestStockPeriod)
#include "tst_stock_period.moc"
