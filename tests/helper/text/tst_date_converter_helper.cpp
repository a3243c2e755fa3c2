/*
 * Pins how DateConverter turns date and time texts into display texts and values, and how it
 * judges time windows and remaining minutes. Two pieces of shared state steer the results: the
 * configuration held through Get, which selects the 12 or 24 hour clock, and Clock, which supplies
 * the current moment. A test sets whichever it depends on before calling the converter, and
 * cleanup drops both so that nothing leaks into the next row or test.
 */
#include <QtTest>

#include "helper/text/date_converter_helper.h"
#include "support/splash_config_fixture.h"
#include "util/clock.h"

namespace DateConverterHelperTest {

namespace {

// Every moment built here lies on 7 March 2024 in local time, so rows differ only in time of day
// and can be matched with the 2024-03-07 texts.
QDateTime at(int h, int m, int s = 0) {
    return QDateTime(QDate(2024, 3, 7), QTime(h, m, s));
}

// Installs a configuration with nothing but the time format set; std::nullopt leaves even that
// absent, which is a case of its own below.
void useClockFormat(const std::optional<QString>& timeformat) {
    ConfigModel config;
    config.timeformat = timeformat;
    installSplashConfig(config);
}

}  // namespace

class TestDateConverter final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every data row, not just after each function, so a row can't
    // inherit the clock or configuration of the one before it.
    void cleanup() {
        Get::reset();
        Clock::reset();
    }

    void clockFormat_data() {
        QTest::addColumn<std::optional<QString>>("timeformat");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("shown");
        const std::optional<QString> h24 = QStringLiteral("24");
        const std::optional<QString> h12 = QStringLiteral("12");
        QTest::newRow("24 hours") << h24 << "09:05"
                                  << "09:05";
        QTest::newRow("24 hours, evening") << h24 << "21:30"
                                           << "21:30";
        QTest::newRow("12 hours, morning") << h12 << "09:05"
                                           << "09:05 AM";
        QTest::newRow("12 hours, evening") << h12 << "21:30"
                                           << "09:30 PM";
        // Hour 0 is written as 12 on the 12 hour clock: 00:15 becomes 12:15 AM, while 12:00 at
        // noon keeps its hour and turns PM.
        QTest::newRow("12 hours, midnight") << h12 << "00:15"
                                            << "12:15 AM";
        QTest::newRow("12 hours, noon") << h12 << "12:00"
                                        << "12:00 PM";
        QTest::newRow("no timeformat is 12 hours") << std::optional<QString>() << "21:30"
                                                   << "09:30 PM";
    }
    void clockFormat() {
        QFETCH(std::optional<QString>, timeformat);
        QFETCH(QString, time);
        QFETCH(QString, shown);
        useClockFormat(timeformat);
        QCOMPARE(DateConverter::convertStringTimeToTime(time), shown);
    }

    void clockFormatWithoutConfiguration() {
        Get::reset();
        QCOMPARE(DateConverter::_timeFormatter(), QStringLiteral("hh:mm a"));
        QCOMPARE(DateConverter::convertStringTimeToTime(QStringLiteral("21:30")),
                 QStringLiteral("09:30 PM"));
        useClockFormat(QStringLiteral("24"));
        QCOMPARE(DateConverter::_timeFormatter(), QStringLiteral("HH:mm"));
    }

    void dateTexts() {
        useClockFormat(QStringLiteral("24"));
        QCOMPARE(DateConverter::dateTimeStringToDateTime(QStringLiteral("2024-03-07 18:04:00")),
                 QStringLiteral("07/03/2024  18:04"));
        // This 12 hour setting stays in force for the rest of the function, which shows which of
        // the calls below ignore it.
        useClockFormat(QStringLiteral("12"));
        QCOMPARE(DateConverter::dateTimeStringToDateTime(QStringLiteral("2024-03-07 18:04:00")),
                 QStringLiteral("07/03/2024  06:04 PM"));
        QCOMPARE(DateConverter::dateTimeStringToDateOnly(QStringLiteral("2024-12-25 08:00:00")),
                 QStringLiteral("25 Dec 2024"));
        QCOMPARE(DateConverter::convertDateToDate(QStringLiteral("2024-03-07")),
                 QStringLiteral("07 Mar 2024"));
        QCOMPARE(DateConverter::dateTimeStringForDisbursement(
                     QStringLiteral("2024-03-07T18:04:00.000000Z")),
                 QStringLiteral("07 Mar, 2024"));
        // The hour stays on the 24 hour clock with the marker added after it, although timeformat
        // is 12 here: 18:04 PM, not 06:04 PM.
        QCOMPARE(
            DateConverter::isoStringToLocalDateTimeOnly(QStringLiteral("2024-03-07T18:04:05.123")),
            QStringLiteral("07 Mar 2024 | 18:04 PM"));
        QCOMPARE(
            DateConverter::isoStringToLocalDateTimeOnly(QStringLiteral("2024-01-02T09:04:05.123")),
            QStringLiteral("02 Jan 2024 | 09:04 AM"));
        QCOMPARE(DateConverter::localDateToIsoStringAMPM(at(18, 4)),
                 QStringLiteral("Mar 7, 2024 "));
        QCOMPARE(DateConverter::dateTimeForCoupon(at(23, 59, 59)), QStringLiteral("2024-03-07"));
        // Seconds are cut, not rounded: 07:05:59 stays 07:05. No AM follows, even under the 12
        // hour setting.
        QCOMPARE(DateConverter::convertTimeToTime(at(7, 5, 59)), QStringLiteral("07:05"));
    }

    void readValues() {
        QCOMPARE(DateConverter::dateTimeStringToDate(QStringLiteral("2024-03-07 18:04:09")),
                 at(18, 4, 9));
        QCOMPARE(DateConverter::convertTimeToDateTime(QStringLiteral("21:30")),
                 QDateTime(QDate(1970, 1, 1), QTime(21, 30)));
        // As written, whatever zone marker follows; the fraction is read as milliseconds.
        QCOMPARE(DateConverter::isoStringToLocalDate(QStringLiteral("2024-03-07T18:04:00.123456Z")),
                 QDateTime(QDate(2024, 3, 7), QTime(18, 4, 0, 123)));
        // The digits count as a fraction of a second, so .5 means 500 ms and not 5 ms.
        QCOMPARE(DateConverter::isoStringToLocalDate(QStringLiteral("2024-03-07T18:04:00.5")),
                 QDateTime(QDate(2024, 3, 7), QTime(18, 4, 0, 500)));
    }

    void lenientReading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("value");
        QTest::newRow("left-over ignored") << "2024-03-07 18:04:09.000000Z" << at(18, 4, 9);
        QTest::newRow("short numbers") << "2024-3-7 8:4:9" << at(8, 4, 9);
        // February 2024 has 29 days, so day 30 runs one day over and lands on 1 March instead of
        // being refused.
        QTest::newRow("out-of-range day carries over")
            << "2024-02-30 00:00:00" << QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    }
    void lenientReading() {
        QFETCH(QString, text);
        QFETCH(QDateTime, value);
        QCOMPARE(DateConverter::dateTimeStringToDate(text), value);
    }

    // Lenient reading has limits: the fields must come in the order year, month, day, hour,
    // minute, second, with digits in each place. A bare date fails too, as the time part is
    // required.
    void unfitTextsThrow_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("other order") << "07/03/2024 18:04:00";
        QTest::newRow("date only") << "2024-03-07";
        QTest::newRow("empty") << "";
        QTest::newRow("letters for digits") << "2024-03-07 xx:04:00";
    }
    void unfitTextsThrow() {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(DateFormatError, DateConverter::dateTimeStringToDate(text));
    }

    // The text here has 19 characters; with three fraction digits, as in 2024-03-07T18:04:00.000,
    // it would reach 23.
    void disbursementNeedsTwentyThreeCharacters() {
        QVERIFY_THROWS_EXCEPTION(DateFormatError, DateConverter::dateTimeStringForDisbursement(
                                                      QStringLiteral("2024-03-07T18:04:00")));
    }

    void isAvailable_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<std::optional<QString>>("start");
        QTest::addColumn<std::optional<QString>>("end");
        QTest::addColumn<bool>("isoTime");
        QTest::addColumn<bool>("available");
        // Qt Test checks that a streamed value has exactly the column's type, so each time literal
        // is wrapped in an optional first.
        const auto t = [](const char* s) { return std::optional<QString>(QString::fromLatin1(s)); };
        const std::optional<QString> none;
        // An end earlier than the start means the window runs past midnight: 22:00 to 02:00 holds
        // 23:30 and 01:00 but not 15:00.
        QTest::newRow("across midnight, before midnight")
            << at(23, 30) << t("22:00") << t("02:00") << false << true;
        QTest::newRow("across midnight, after midnight")
            << at(1, 0) << t("22:00") << t("02:00") << false << true;
        QTest::newRow("across midnight, after the end")
            << at(3, 0) << t("22:00") << t("02:00") << false << false;
        // Both ends are exclusive, here and for daytime windows: 22:00:00 and 02:00:00 are
        // outside, while 10:00:01 is inside a window that starts at 10:00.
        QTest::newRow("across midnight, at its start")
            << at(22, 0) << t("22:00") << t("02:00") << false << false;
        QTest::newRow("across midnight, at its end")
            << at(2, 0) << t("22:00") << t("02:00") << false << false;
        QTest::newRow("across midnight, afternoon")
            << at(15, 0) << t("22:00") << t("02:00") << false << false;
        QTest::newRow("daytime inside") << at(12, 0) << t("10:00") << t("14:00") << false << true;
        QTest::newRow("daytime, at the start")
            << at(10, 0) << t("10:00") << t("14:00") << false << false;
        QTest::newRow("daytime, a second after the start")
            << at(10, 0, 1) << t("10:00") << t("14:00") << false << true;
        QTest::newRow("daytime, before") << at(9, 0) << t("10:00") << t("14:00") << false << false;
        QTest::newRow("daytime, at the end")
            << at(14, 0) << t("10:00") << t("14:00") << false << false;
        // Equal ends make an empty window, not a whole day; 30 seconds past the start is still
        // outside.
        QTest::newRow("start equals end")
            << at(10, 0, 30) << t("10:00") << t("10:00") << false << false;
        // An absent start counts as 00:00 and an absent end as 23:59, both exclusive. So with
        // neither given, 00:00:00 is outside, 00:00:01 to 23:58:59 inside, and the last minute
        // from 23:59:00 outside again.
        QTest::newRow("whole day, midnight") << at(0, 0) << none << none << false << false;
        QTest::newRow("whole day, just after midnight")
            << at(0, 0, 1) << none << none << false << true;
        QTest::newRow("whole day, 23:58:59") << at(23, 58, 59) << none << none << false << true;
        QTest::newRow("whole day, 23:59") << at(23, 59) << none << none << false << false;
        QTest::newRow("whole day, 23:59:59") << at(23, 59, 59) << none << none << false << false;
        QTest::newRow("no start") << at(1, 0) << none << t("02:00") << false << true;
        QTest::newRow("no end") << at(23, 0) << t("22:00") << none << false << true;
        // The start 10:00:59 is taken as 10:00:00; with its seconds kept, 10:00:30 would lie
        // before it.
        QTest::newRow("seconds of a time text ignored")
            << at(10, 0, 30) << t("10:00:59") << t("11:00") << false << true;
        QTest::newRow("iso times across midnight, date ignored")
            << at(23, 30) << t("2020-01-01T22:00:00.000") << t("2019-06-30T02:00:00.000") << true
            << true;
        QTest::newRow("iso times, outside") << at(12, 0) << t("2024-03-07T13:00:00.000")
                                            << t("2024-03-07T14:00:00.000") << true << false;
    }
    void isAvailable() {
        QFETCH(QDateTime, now);
        QFETCH(std::optional<QString>, start);
        QFETCH(std::optional<QString>, end);
        QFETCH(bool, isoTime);
        QFETCH(bool, available);
        Clock::set(now);
        QCOMPARE(DateConverter::isAvailable(start, end, isoTime), available);
    }

    // Availability follows the clock, not the moment the program started.
    void isAvailableFollowsTheClockAfterStart() {
        // Moves the clock before, into and past one fixed window within a single run, so a current
        // moment cached at the first call would fail a later check.
        Clock::set(at(9, 0));
        installSplashConfig(std::nullopt);
        const std::optional<QString> start = QStringLiteral("10:00");
        const std::optional<QString> end = QStringLiteral("14:00");
        QVERIFY(!DateConverter::isAvailable(start, end));
        Clock::set(at(12, 0));
        QVERIFY(DateConverter::isAvailable(start, end));
        Clock::set(at(15, 0));
        QVERIFY(!DateConverter::isAvailable(start, end));
    }

    void isBeforeTime() {
        Clock::set(at(12, 0));
        QVERIFY(!DateConverter::isBeforeTime(std::nullopt));
        QVERIFY(DateConverter::isBeforeTime(QStringLiteral("2024-03-07 11:59:59")));
        // Strictly before: a text equal to the current second does not count.
        QVERIFY(!DateConverter::isBeforeTime(QStringLiteral("2024-03-07 12:00:00")));
        QVERIFY(!DateConverter::isBeforeTime(QStringLiteral("2024-03-08 00:00:00")));
    }

    // Expected minutes are a base moment plus preparation minutes minus now. The base is the
    // creation time unless a scheduled moment is given; the preparation comes from the processing
    // value if present, else from the first number of the delivery time, else it is 0.
    void differenceInMinute_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<std::optional<QString>>("deliveryTime");
        QTest::addColumn<std::optional<int>>("processing");
        QTest::addColumn<std::optional<QString>>("scheduledAt");
        QTest::addColumn<qint64>("minutes");
        const auto t = [](const char* s) { return std::optional<QString>(QString::fromLatin1(s)); };
        const std::optional<QString> none;
        // Created at 10:00:00 in every row.
        QTest::newRow("lower end of the delivery time")
            << at(10, 10) << t("30-40") << std::optional<int>() << none << qint64(20);
        // 10:30:00 minus 10:10:30 is 19.5 minutes, and the unfinished one is not counted.
        QTest::newRow("part of a minute gone")
            << at(10, 10, 30) << t("30-40") << std::optional<int>() << none << qint64(19);
        QTest::newRow("single number")
            << at(10, 10) << t("45") << std::optional<int>() << none << qint64(35);
        QTest::newRow("blanks around the dash")
            << at(10, 10) << t("30 - 40") << std::optional<int>() << none << qint64(20);
        QTest::newRow("processing minutes win")
            << at(10, 10) << t("30-40") << std::optional<int>(15) << none << qint64(5);
        // A processing value of 0 is present, not missing: 10:00 minus 10:10 gives -10, where
        // falling back to 30-40 would give 20.
        QTest::newRow("processing minutes 0 win too")
            << at(10, 10) << t("30-40") << std::optional<int>(0) << none << qint64(-10);
        QTest::newRow("unreadable delivery time")
            << at(10, 10) << t("abc-40") << std::optional<int>() << none << qint64(-10);
        QTest::newRow("no delivery time")
            << at(10, 10) << none << std::optional<int>() << none << qint64(-10);
        // 10:00:00 minus 10:10:30 is -10.5 minutes; rounding down would give -11.
        QTest::newRow("past, truncated towards zero")
            << at(10, 10, 30) << none << std::optional<int>() << none << qint64(-10);
        // The scheduled 12:00 replaces the 10:00 creation time: 12:00 plus 30 minutes is 12:30,
        // which is 140 minutes after 10:10.
        QTest::newRow("scheduled moment counts") << at(10, 10) << t("30-40") << std::optional<int>()
                                                 << t("2024-03-07 12:00:00") << qint64(140);
    }
    void differenceInMinute() {
        QFETCH(QDateTime, now);
        QFETCH(std::optional<QString>, deliveryTime);
        QFETCH(std::optional<int>, processing);
        QFETCH(std::optional<QString>, scheduledAt);
        QFETCH(qint64, minutes);
        Clock::set(now);
        QCOMPARE(DateConverter::differenceInMinute(
                     deliveryTime, QStringLiteral("2024-03-07 10:00:00"), processing, scheduledAt),
                 minutes);
    }
};

}  // namespace DateConverterHelperTest

QTEST_GUILESS_MAIN(DateConverterHelperTest::TestDateConverter)
#include "tst_date_converter_helper.moc"
