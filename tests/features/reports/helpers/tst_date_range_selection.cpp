/*
 * Exercises the state behind a calendar for picking a period: a from and a to date, a flag telling
 * that the end is still to be tapped, and the page of the month on view. Presets and taps both
 * change that state, and the drawing of a day, the lit preset and the range text are derived from
 * it. Today is passed in with the calls that depend on it, so the tests use fixed dates and do not
 * change with the clock. Weeks start on Sunday, and pages count months from January 2020.
 */
#include <QtTest>

#include "features/reports/helpers/date_range_selection.h"

// Needed so that the preset and the cell look can be columns of a test table.
Q_DECLARE_METATYPE(DatePreset)
Q_DECLARE_METATYPE(DayCellLook)

namespace DateRangeSelectionTest {

namespace {

QDate d(int year, int month, int day) {
    return QDate(year, month, day);
}

using Number = DayCellLook::Number;
using Circle = DayCellLook::Circle;
using Band = DayCellLook::Band;

// Builds an expected cell from its four independent parts: how the number is written, the circle
// around it, the band behind it and whether it takes taps. The tests compare whole cells, so a
// wrong part in any of them fails the row.
DayCellLook look(Number number, Circle circle, Band band, bool tappable) {
    DayCellLook cell;
    cell.number = number;
    cell.circle = circle;
    cell.band = band;
    cell.tappable = tappable;
    return cell;
}

}  // namespace

class TestDateRangeSelection final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A preset's period depends on the day it is asked for. Today closes the current week and the
    // current month, while last month is always a full calendar month.
    void presetsFollowToday_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<DatePreset>("preset");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        // 15 March 2026 is a Sunday, so 16 March is the Monday and 21 March the Saturday of the
        // same week, and all three give a week starting on the 15th.
        const QDate sunday = d(2026, 3, 15);
        QTest::newRow("today") << sunday << DatePreset::hoje << sunday << sunday;
        QTest::newRow("this week on a Sunday is today alone")
            << sunday << DatePreset::estaSemana << sunday << sunday;
        QTest::newRow("this week on a Monday starts the day before")
            << d(2026, 3, 16) << DatePreset::estaSemana << sunday << d(2026, 3, 16);
        QTest::newRow("this week on a Saturday starts six days back")
            << d(2026, 3, 21) << DatePreset::estaSemana << sunday << d(2026, 3, 21);
        // 2 April 2026 is a Thursday, and its week began on Sunday 29 March, in the month before.
        QTest::newRow("this week across a month")
            << d(2026, 4, 2) << DatePreset::estaSemana << d(2026, 3, 29) << d(2026, 4, 2);
        // The month ends at today, the 15th, and not on the 31st.
        QTest::newRow("this month") << sunday << DatePreset::esteMes << d(2026, 3, 1) << sunday;
        QTest::newRow("this month on its first day")
            << d(2026, 3, 1) << DatePreset::esteMes << d(2026, 3, 1) << d(2026, 3, 1);
        QTest::newRow("last month")
            << sunday << DatePreset::mesPassado << d(2026, 2, 1) << d(2026, 2, 28);
        QTest::newRow("last month in January is December")
            << d(2026, 1, 10) << DatePreset::mesPassado << d(2025, 12, 1) << d(2025, 12, 31);
        QTest::newRow("last month ends on a leap day")
            << d(2024, 3, 31) << DatePreset::mesPassado << d(2024, 2, 1) << d(2024, 2, 29);
        // Going back one month from 31 May must not depend on the day number, since April has no
        // 31st. The period is 1 to 30 April.
        QTest::newRow("last month of a 30-day month")
            << d(2026, 5, 31) << DatePreset::mesPassado << d(2026, 4, 1) << d(2026, 4, 30);
    }
    void presetsFollowToday() {
        QFETCH(QDate, today);
        QFETCH(DatePreset, preset);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        // Starts from a range in 2020 so that no expected date can be left over from the
        // constructor.
        DateRangeSelection selection(d(2020, 6, 1), d(2020, 6, 3), today);
        // One tap leaves the selection waiting for an end. The preset must clear that, or the next
        // tap would close the preset's range instead of starting a new one.
        QVERIFY(selection.tapDay(today, today));
        QVERIFY(selection.awaitingEnd());
        // The returned page is that of the start, not of today. For the week of 2 April 2026 it is
        // March, page 74, although today lies on page 75.
        const int page = selection.applyPreset(preset, today);
        QCOMPARE(selection.from(), start);
        QCOMPARE(selection.to(), end);
        QVERIFY(!selection.awaitingEnd());
        QCOMPARE(page, DateRangeSelection::pageOf(start));
        QVERIFY(selection.isPresetSelected(preset, today));
    }

    // However the range was made, the chip of the period it equals is lit; on a Sunday "Hoje"
    // and "Esta semana" are the same day.
    void aRangeEqualToAPresetLightsIt() {
        const QDate sunday = d(2026, 3, 15);
        DateRangeSelection selection(sunday, sunday, sunday);
        QVERIFY(selection.isPresetSelected(DatePreset::hoje, sunday));
        QVERIFY(selection.isPresetSelected(DatePreset::estaSemana, sunday));
        // This month would run from 1 to 15 March, which is more than the single day selected.
        QVERIFY(!selection.isPresetSelected(DatePreset::esteMes, sunday));
        // The range was complete, so this tap starts a new one of 1 March alone, and "Hoje" goes
        // out at once, before an end is chosen.
        QVERIFY(selection.tapDay(d(2026, 3, 1), sunday));
        QVERIFY(!selection.isPresetSelected(DatePreset::hoje, sunday));
        // Closes the range as 1 to 15 March, which is exactly this month seen from the 15th.
        QVERIFY(selection.tapDay(sunday, sunday));
        QVERIFY(selection.isPresetSelected(DatePreset::esteMes, sunday));
        QVERIFY(!selection.isPresetSelected(DatePreset::estaSemana, sunday));
        // The next day the same range is no preset any more.
        QVERIFY(!selection.isPresetSelected(DatePreset::esteMes, sunday.addDays(1)));
    }

    // The taps of each row start from the complete range 1 to 15 March 2026, with today being the
    // 20th.
    void tapsBuildTheRange_data() {
        QTest::addColumn<QList<QDate>>("taps");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("awaiting");
        QTest::newRow("the first tap starts a one-day range")
            << QList<QDate>{d(2026, 3, 10)} << d(2026, 3, 10) << d(2026, 3, 10) << true;
        // An earlier day while the end is awaited becomes the new start; the two dates are not
        // swapped into a range.
        QTest::newRow("an earlier day starts over") << QList<QDate>{d(2026, 3, 10), d(2026, 3, 5)}
                                                    << d(2026, 3, 5) << d(2026, 3, 5) << true;
        QTest::newRow("then a later day ends it")
            << QList<QDate>{d(2026, 3, 10), d(2026, 3, 5), d(2026, 3, 12)} << d(2026, 3, 5)
            << d(2026, 3, 12) << false;
        // A second tap on the start counts as the end, so a one-day period can be finished.
        QTest::newRow("the same day twice is one day") << QList<QDate>{d(2026, 3, 7), d(2026, 3, 7)}
                                                       << d(2026, 3, 7) << d(2026, 3, 7) << false;
        QTest::newRow("a range across months and years")
            << QList<QDate>{d(2024, 12, 30), d(2025, 2, 2)} << d(2024, 12, 30) << d(2025, 2, 2)
            << false;
        QTest::newRow("a third tap starts a new range")
            << QList<QDate>{d(2026, 3, 1), d(2026, 3, 4), d(2026, 3, 9)} << d(2026, 3, 9)
            << d(2026, 3, 9) << true;
        // Both days lie after the 20th. A refused tap changes nothing: the initial range stays,
        // and no end is awaited.
        QTest::newRow("days after today are not taken")
            << QList<QDate>{d(2026, 3, 21), d(2026, 4, 1)} << d(2026, 3, 1) << d(2026, 3, 15)
            << false;
        // The refused second tap does not cancel the first. The 18th remains the start and still
        // waits for its end.
        QTest::newRow("nor as the end of a range") << QList<QDate>{d(2026, 3, 18), d(2026, 3, 21)}
                                                   << d(2026, 3, 18) << d(2026, 3, 18) << true;
        QTest::newRow("today itself is taken") << QList<QDate>{d(2026, 3, 2), d(2026, 3, 20)}
                                               << d(2026, 3, 2) << d(2026, 3, 20) << false;
    }
    void tapsBuildTheRange() {
        QFETCH(QList<QDate>, taps);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, awaiting);
        const QDate today = d(2026, 3, 20);
        DateRangeSelection selection(d(2026, 3, 1), d(2026, 3, 15), today);
        // tapDay() tells whether the day was taken, and each tap is checked on the way. Today
        // itself is the last day accepted.
        for (const QDate& day : taps) QCOMPARE(selection.tapDay(day, today), day <= today);
        QCOMPARE(selection.from(), from);
        QCOMPARE(selection.to(), to);
        QCOMPARE(selection.awaitingEnd(), awaiting);
    }

    void pagesRunFromJanuary2020ToThisMonth() {
        // A page is the number of months since January 2020. March 2026 is 6 * 12 + 2 = 74.
        QCOMPARE(DateRangeSelection::pageOf(d(2020, 1, 1)), 0);
        QCOMPARE(DateRangeSelection::pageOf(d(2020, 12, 31)), 11);
        QCOMPARE(DateRangeSelection::pageOf(d(2026, 3, 15)), 74);
        // The inverse of pageOf() gives the first day of the month, so the day within the month is
        // lost on the way there and back.
        QCOMPARE(DateRangeSelection::monthOfPage(0), d(2020, 1, 1));
        QCOMPARE(DateRangeSelection::monthOfPage(12), d(2021, 1, 1));
        QCOMPARE(DateRangeSelection::monthOfPage(74), d(2026, 3, 1));

        const QDate today = d(2026, 3, 15);
        // The view opens on the month of the range's start, here page 0, while the last page is
        // the month of today.
        DateRangeSelection fromTheStart(d(2020, 1, 1), today, today);
        QCOMPARE(fromTheStart.maxPage(), 74);
        QCOMPARE(fromTheStart.currentPage(), 0);
        QVERIFY(!fromTheStart.canGoBack());
        QVERIFY(fromTheStart.canGoForward());
        // A page beyond the end is clamped to the last one: 200 becomes 74, where going forward is
        // no longer possible.
        fromTheStart.setCurrentPage(200);
        QCOMPARE(fromTheStart.currentPage(), 74);
        QVERIFY(!fromTheStart.canGoForward());
        QVERIFY(fromTheStart.canGoBack());

        // A start before the first page opens on it; a range of this month on the last page.
        QCOMPARE(DateRangeSelection(d(2019, 6, 1), today, today).currentPage(), 0);
        QCOMPARE(DateRangeSelection(d(2026, 3, 2), today, today).currentPage(), 74);
    }

    void monthGridsStartOnSunday_data() {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("blanks");
        QTest::addColumn<int>("rows");
        // The blanks are the days between Sunday and the first of the month, and the rows are
        // blanks plus days divided by seven, rounded up. February 2026 needs (0 + 28) / 7 = 4
        // rows, August 2026 has 6 + 31 = 37 cells and needs 6.
        QTest::newRow("a month that starts on Sunday") << d(2026, 2, 1) << 0 << 4;
        QTest::newRow("a month that starts on Saturday") << d(2026, 8, 1) << 6 << 6;
        QTest::newRow("a leap February") << d(2024, 2, 1) << 4 << 5;
        QTest::newRow("January 2020") << d(2020, 1, 1) << 3 << 5;
    }
    void monthGridsStartOnSunday() {
        QFETCH(QDate, month);
        QFETCH(int, blanks);
        QFETCH(int, rows);
        QCOMPARE(DateRangeSelection::leadingBlanks(month), blanks);
        QCOMPARE(DateRangeSelection::rowCount(month), rows);
    }

    // The rows look at a range from 5 to 12 March with today on the 10th, so part of it is still
    // to come.
    void daysAreDrawnByTheirPlaceInTheRange_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<DayCellLook>("expected");
        QTest::newRow("before the range")
            << d(2026, 3, 3) << look(Number::plain, Circle::none, Band::none, true);
        QTest::newRow("the start")
            << d(2026, 3, 5) << look(Number::endpoint, Circle::filled, Band::start, true);
        QTest::newRow("inside") << d(2026, 3, 8)
                                << look(Number::inRange, Circle::none, Band::between, true);
        // The ring for today is added without touching the number or the band, which stay those of
        // a day inside the range.
        QTest::newRow("today inside")
            << d(2026, 3, 10) << look(Number::inRange, Circle::todayRing, Band::between, true);
        // Past today the number turns to the future style and taps are refused, but the band goes
        // on so that the range is drawn unbroken.
        QTest::newRow("inside but still to come")
            << d(2026, 3, 11) << look(Number::future, Circle::none, Band::between, false);
        // Being an end of the range outranks being in the future for the number and the circle.
        // The day is still not tappable.
        QTest::newRow("the end, still to come")
            << d(2026, 3, 12) << look(Number::endpoint, Circle::filled, Band::end, false);
        QTest::newRow("after the range")
            << d(2026, 3, 20) << look(Number::future, Circle::none, Band::none, false);
    }
    void daysAreDrawnByTheirPlaceInTheRange() {
        QFETCH(QDate, day);
        QFETCH(DayCellLook, expected);
        // A caller's range may end after today.
        const DateRangeSelection selection(d(2026, 3, 5), d(2026, 3, 12), d(2026, 3, 10));
        QCOMPARE(selection.look(day, d(2026, 3, 10)), expected);
    }

    // Start and end fall on the same cell, so there is nothing for a band to join; the filled
    // circle remains.
    void aOneDayRangeHasNoBand() {
        const DateRangeSelection selection(d(2026, 3, 5), d(2026, 3, 5), d(2026, 3, 10));
        QCOMPARE(selection.look(d(2026, 3, 5), d(2026, 3, 10)),
                 look(Number::endpoint, Circle::filled, Band::none, true));
        // A single day is written once, without an arrow. Days have two digits and months are
        // short Portuguese names with a full stop.
        QCOMPARE(selection.rangeText(), QStringLiteral("05 mar. 2026"));
        // Across a new year both dates carry their own year.
        const DateRangeSelection longer(d(2025, 12, 28), d(2026, 1, 3), d(2026, 3, 10));
        QCOMPARE(longer.rangeText(), QStringLiteral("28 dez. 2025  →  03 jan. 2026"));
    }
};

}  // namespace DateRangeSelectionTest

// The class works on dates alone, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(DateRangeSelectionTest::TestDateRangeSelection)
#include "tst_date_range_selection.moc"
