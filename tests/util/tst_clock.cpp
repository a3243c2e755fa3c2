#include <QtTest>

#include <ctime>

#include "util/clock.h"

namespace ClockTest {

// The clock caches the zone's offset per minute; the local time it gives must still be the one the
// system gives, also on both sides of a change of offset.
class TestClock : public QObject {
    Q_OBJECT

    QByteArray _previousTz;

    static void useZone(const QByteArray& tz) {
        qputenv("TZ", tz);
        tzset();
    }

private Q_SLOTS:
    void initTestCase() { _previousTz = qgetenv("TZ"); }
    void cleanupTestCase() {
        if (_previousTz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", _previousTz);
        tzset();
        Clock::reset();
    }

    void localTimeMatchesTheSystemAcrossOffsetChanges_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("utc");
        // Summer time begins in Berlin at 01:00 UTC on 2026-03-29 and ends at 01:00 UTC on
        // 2026-10-25; Brazil kept summer time until 2019 (ended 2019-02-17 at 02:00 UTC).
        const auto at = [](int y, int mo, int d, int h, int mi, int s) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
        };
        QTest::newRow("Berlin before spring")
            << QByteArray("Europe/Berlin") << at(2026, 3, 29, 0, 59, 59);
        QTest::newRow("Berlin at spring")
            << QByteArray("Europe/Berlin") << at(2026, 3, 29, 1, 0, 0);
        QTest::newRow("Berlin after spring")
            << QByteArray("Europe/Berlin") << at(2026, 3, 29, 1, 0, 1);
        QTest::newRow("Berlin before autumn")
            << QByteArray("Europe/Berlin") << at(2026, 10, 25, 0, 59, 59);
        QTest::newRow("Berlin at autumn")
            << QByteArray("Europe/Berlin") << at(2026, 10, 25, 1, 0, 0);
        QTest::newRow("Sao Paulo summer end")
            << QByteArray("America/Sao_Paulo") << at(2019, 2, 17, 1, 59, 59);
        QTest::newRow("Sao Paulo after")
            << QByteArray("America/Sao_Paulo") << at(2019, 2, 17, 2, 0, 0);
        QTest::newRow("Kathmandu") << QByteArray("Asia/Kathmandu") << at(2026, 12, 15, 10, 30, 0);
        QTest::newRow("before 1970")
            << QByteArray("America/Sao_Paulo") << at(1969, 12, 31, 23, 59, 30);
    }
    void localTimeMatchesTheSystemAcrossOffsetChanges() {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, utc);
        useZone(zone);
        const qint64 ms = utc.toMSecsSinceEpoch();
        // The minute before first, so the cache holds the previous offset when the change comes.
        Clock::localTime(ms - 60'000);
        const QDateTime expected = QDateTime::fromMSecsSinceEpoch(ms);
        const QDateTime got = Clock::localTime(ms);
        QCOMPARE(got.toMSecsSinceEpoch(), ms);
        QCOMPARE(got.date(), expected.date());
        QCOMPARE(got.time(), expected.time());
        QCOMPARE(got.offsetFromUtc(), expected.offsetFromUtc());
    }

    void aFixedClockAnswersItsMomentAndMoves() {
        const QDateTime moment(QDate(2031, 6, 1), QTime(12, 0));
        Clock::set(moment);
        QVERIFY(Clock::isFixed());
        QCOMPARE(Clock::now(), moment);
        QCOMPARE(Clock::nowMs(), moment.toMSecsSinceEpoch());
        Clock::advance(1500);
        QCOMPARE(Clock::nowMs(), moment.toMSecsSinceEpoch() + 1500);
        Clock::reset();
        QVERIFY(!Clock::isFixed());
        // Given back, it reads the system's clock: what it answers lies between two readings of
        // that clock taken around it, however long a busy machine takes between them.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const qint64 ms = Clock::nowMs();
        const qint64 local = Clock::now().toMSecsSinceEpoch();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(before <= ms && ms <= local && local <= after);
    }
};

}  // namespace ClockTest

QTEST_GUILESS_MAIN(ClockTest::TestClock)
#include "tst_clock.moc"
