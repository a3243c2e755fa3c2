/*
 * Checks the rules for a restaurant's opening hours and the way they are written out. refusal
 * judges a chosen period against those already held and gives either a message key or nothing when
 * it may be added; a table of cases walks through its answers. The day names and the chip text are
 * checked separately, and for the chips a configuration has to be installed first, because the
 * time format is taken from it.
 */
#include <QtTest>

#include "features/restaurant/helpers/opening_periods.h"
#include "support/splash_config_fixture.h"

namespace OpeningPeriodsTest {

namespace {

// Builds one held period. Days count from 0 for Sunday, and the times may come with or without
// seconds.
Schedules period(qint64 day, const char* opening, const char* closing) {
    Schedules s;
    s.day = day;
    s.openingTime = QString::fromLatin1(opening);
    s.closingTime = QString::fromLatin1(closing);
    return s;
}

}  // namespace

class TestOpeningPeriods : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Monday 08:00 to 12:00 is held; one added on this screen keeps its seconds.
    void refusal_data() {
        QTest::addColumn<qint64>("day");
        QTest::addColumn<QString>("opening");  // empty: none chosen
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("message");  // empty: accepted
        // Periods may touch: one that opens at 12:00 does not clash with one that closes at 12:00.
        // The next row shows the same at the other end.
        QTest::newRow("touching after") << qint64(1) << "12:00"
                                        << "18:00"
                                        << "";
        QTest::newRow("touching before") << qint64(1) << "06:00"
                                         << "08:00"
                                         << "";
        QTest::newRow("inside") << qint64(1) << "10:00"
                                << "11:00"
                                << "this_schedule_is_overlapped";
        QTest::newRow("around") << qint64(1) << "07:00"
                                << "13:00"
                                << "this_schedule_is_overlapped";
        QTest::newRow("across the closing") << qint64(1) << "11:00"
                                            << "14:00"
                                            << "this_schedule_is_overlapped";
        // One shared minute, from 08:00 to 08:01, is enough for a clash.
        QTest::newRow("across the opening") << qint64(1) << "07:30"
                                            << "08:01"
                                            << "this_schedule_is_overlapped";
        QTest::newRow("identical") << qint64(1) << "08:00"
                                   << "12:00"
                                   << "this_schedule_is_overlapped";
        QTest::newRow("same opening, shorter") << qint64(1) << "08:00"
                                               << "09:00"
                                               << "this_schedule_is_overlapped";
        // The held period is written "18:00:00" to "20:00:00" and the new one without seconds, so
        // the comparison has to work across both forms.
        QTest::newRow("against one held with seconds") << qint64(1) << "19:00"
                                                       << "19:30"
                                                       << "this_schedule_is_overlapped";
        // The same hours clash on day 1. On day 2 only 12:00 to 13:00 is held, so they are free.
        QTest::newRow("another day") << qint64(2) << "10:00"
                                     << "11:00"
                                     << "";
        // Nothing is held on day 3, so from here on a refusal comes from the chosen times
        // themselves and not from an overlap.
        QTest::newRow("closing before opening") << qint64(3) << "10:00"
                                                << "09:00"
                                                << "closing_time_must_be_after_the_opening_time";
        QTest::newRow("equal times") << qint64(3) << "10:00"
                                     << "10:00"
                                     << "closing_time_must_be_after_the_opening_time";
        // Both times belong to the same day, so a closing at 02:00 lies before an opening at 18:00
        // and the period is refused.
        QTest::newRow("over midnight") << qint64(3) << "18:00"
                                       << "02:00"
                                       << "closing_time_must_be_after_the_opening_time";
        QTest::newRow("no opening, closing chosen") << qint64(3) << ""
                                                    << "12:00"
                                                    << "pick_start_time";
        QTest::newRow("no closing") << qint64(3) << "10:00"
                                    << ""
                                    << "pick_end_time";
        // With both times missing it is the opening that is asked for first.
        QTest::newRow("nothing chosen") << qint64(3) << ""
                                        << ""
                                        << "pick_start_time";
    }
    void refusal() {
        QFETCH(qint64, day);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        QFETCH(QString, message);
        const QList<Schedules> held{period(1, "08:00", "12:00"), period(1, "18:00:00", "20:00:00"),
                                    period(2, "12:00", "13:00")};
        // The table cannot hold a missing time, so an empty cell stands for one and becomes
        // nullopt here.
        const auto chosen = [](const QString& t) {
            return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
        };
        // An accepted period gives no message, which value_or turns into the empty text used in
        // the table.
        QCOMPARE(OpeningPeriods::refusal(held, day, chosen(opening), chosen(closing))
                     .value_or(QString()),
                 message);
    }

    void daysAndChips() {
        const QStringList keys{"sunday",   "monday", "tuesday", "wednesday",
                               "thursday", "friday", "saturday"};
        for (qint64 day = 0; day < 7; ++day) QCOMPARE(OpeningPeriods::dayKey(day), keys.at(day));
        // A day outside 0 to 6 falls back to Sunday and is not wrapped round; 9 modulo 7 would
        // have been Tuesday.
        QCOMPARE(OpeningPeriods::dayKey(9), QStringLiteral("sunday"));

        ConfigModel config;
        config.timeformat = QStringLiteral("24");
        installSplashConfig(config);
        // The seconds are dropped, and the two ends of one period may be given in different forms.
        QCOMPARE(OpeningPeriods::periodText(period(1, "08:30:00", "17:00")),
                 QStringLiteral("08:30 - 17:00"));
        // The same hours in the twelve-hour form: 17:00 becomes 05:00 PM, with the leading zero
        // kept. The changed configuration is installed again before it is used.
        config.timeformat = QStringLiteral("12");
        installSplashConfig(config);
        QCOMPARE(OpeningPeriods::periodText(period(1, "08:30", "17:00:00")),
                 QStringLiteral("08:30 AM - 05:00 PM"));
        // Clears what was registered, so that the configuration does not stay behind after this
        // test.
        Get::reset();
    }
};

}  // namespace OpeningPeriodsTest

// No widgets are involved, so a core application without a display is enough.
QTEST_GUILESS_MAIN(OpeningPeriodsTest::TestOpeningPeriods)
#include "tst_opening_periods.moc"
