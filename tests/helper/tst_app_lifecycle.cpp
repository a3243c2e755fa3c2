/*
 * Feeds AppLifecycle sequences of lifecycle states and checks two outcomes: the foreground flag
 * and how often the resume callbacks run. Callbacks are registered under an owner pointer plus a
 * name, and fire when a resumed state ends a time in the background. Each test builds its own
 * AppLifecycle, so no state passes between them. The last test is independent of that and pins the
 * width limits of ResponsiveHelper.
 */
#include <QtTest>

#include <stdexcept>

#include "helper/app_lifecycle.h"
#include "helper/responsive_helper.h"

namespace AppLifecycleTest {

class TestAppLifecycle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsInForeground() {
        AppLifecycle life;
        QVERIFY(life.isForeground());
        // Losing focus alone is not leaving: inactive keeps whatever the flag was, here true.
        life.handleLifecycleState(LifecycleState::inactive);
        QVERIFY(life.isForeground());
    }

    void transitions_data() {
        QTest::addColumn<QList<int>>("events");
        QTest::addColumn<bool>("foreground");
        QTest::addColumn<int>("resumeRuns");
        using S = LifecycleState;
        // States travel as int because the column type is QList<int>; transitions() casts each one
        // back before feeding it in.
        QTest::newRow("paused") << QList<int>{int(S::paused)} << false << 0;
        QTest::newRow("hidden") << QList<int>{int(S::hidden)} << false << 0;
        QTest::newRow("detached") << QList<int>{int(S::detached)} << false << 0;
        QTest::newRow("resumed while foreground")
            << QList<int>{int(S::resumed), int(S::resumed)} << true << 0;
        QTest::newRow("back and forth") << QList<int>{int(S::hidden), int(S::resumed)} << true << 1;
        // Paused goes to background, the first resumed returns and runs the callback, inactive
        // leaves the flag true, so the second resumed sees no change: one run.
        QTest::newRow("two resumes in a row run once")
            << QList<int>{int(S::paused), int(S::resumed), int(S::inactive), int(S::resumed)}
            << true << 1;
        QTest::newRow("inactive in background keeps background")
            << QList<int>{int(S::paused), int(S::inactive)} << false << 0;
        // Paused then hidden is a single absence, ended by the first resumed; detached starts
        // another, ended by the second: two runs.
        QTest::newRow("twice away and back")
            << QList<int>{int(S::paused), int(S::hidden), int(S::resumed), int(S::detached),
                          int(S::resumed)}
            << true << 2;
    }
    void transitions() {
        QFETCH(QList<int>, events);
        QFETCH(bool, foreground);
        QFETCH(int, resumeRuns);
        AppLifecycle life;
        int runs = 0;
        life.addOnResume(this, "count", [&] { ++runs; });
        for (int e : events) life.handleLifecycleState(LifecycleState(e));
        QCOMPARE(life.isForeground(), foreground);
        QCOMPARE(runs, resumeRuns);
    }

    void callbacksRunInOrderAfterTheFlagIsSet() {
        AppLifecycle life;
        QStringList order;
        int a = 0, b = 0;
        // The bool is formatted as a number, so "a:1" proves the flag was already true when the
        // callback ran.
        life.addOnResume(&a, "first", [&] { order << QString("a:%1").arg(life.isForeground()); });
        // An exception must neither stop the later callbacks nor escape handleLifecycleState, or
        // "c" would be missing below.
        life.addOnResume(&b, "boom", [&] {
            order << "b";
            throw std::runtime_error("falhou");
        });
        life.addOnResume(&a, "second", [&] { order << "c"; });
        life.handleLifecycleState(LifecycleState::paused);
        life.handleLifecycleState(LifecycleState::resumed);
        QCOMPARE(order, QStringList({"a:1", "b", "c"}));
        QVERIFY(life.isForeground());
    }

    void duplicateRegistrationAndRemoval() {
        AppLifecycle life;
        int runs = 0;
        auto cb = [&] { ++runs; };
        life.addOnResume(this, "tick", cb);
        // The same owner and name are kept twice, not merged: three entries here, and one removal
        // takes away just one "tick", leaving two.
        life.addOnResume(this, "tick", cb);
        life.addOnResume(this, "other", cb);
        life.removeOnResume(this, "tick");
        // Removing a name that was never registered changes nothing.
        life.removeOnResume(this, "never-added");
        QCOMPARE(life.resumeCallbackCount(), 2);
        life.handleLifecycleState(LifecycleState::hidden);
        life.handleLifecycleState(LifecycleState::resumed);
        QCOMPARE(runs, 2);
    }

    void callbackChangingTheListAffectsOnlyTheNextResume() {
        AppLifecycle life;
        int added = 0;
        // Edits the callback list while it is being run. The first resume must not reach "late";
        // the second runs it once, so added goes 0, then 1.
        life.addOnResume(this, "adder", [&] {
            life.addOnResume(this, "late", [&] { ++added; });
            life.removeOnResume(this, "adder");
        });
        life.handleLifecycleState(LifecycleState::paused);
        life.handleLifecycleState(LifecycleState::resumed);
        QCOMPARE(added, 0);
        life.handleLifecycleState(LifecycleState::paused);
        life.handleLifecycleState(LifecycleState::resumed);
        QCOMPARE(added, 1);
    }

    void responsiveThresholds_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("tab");
        QTest::addColumn<bool>("desktop");
        // Tab covers 650 up to but not including 1300, and desktop starts at 1300. The rows sit on
        // both sides of each limit.
        QTest::newRow("0") << 0.0 << false << false;
        QTest::newRow("649.9") << 649.9 << false << false;
        QTest::newRow("650") << 650.0 << true << false;
        QTest::newRow("1299.9") << 1299.9 << true << false;
        QTest::newRow("1300") << 1300.0 << false << true;
        QTest::newRow("2560") << 2560.0 << false << true;
    }
    void responsiveThresholds() {
        QFETCH(double, width);
        QFETCH(bool, tab);
        QFETCH(bool, desktop);
        QCOMPARE(ResponsiveHelper::isTab(width), tab);
        QCOMPARE(ResponsiveHelper::isDesktop(width), desktop);
        // Mobile holds at every width tried, so it does not exclude tab or desktop.
        QVERIFY(ResponsiveHelper::isMobile(width));
    }
};

}  // namespace AppLifecycleTest

QTEST_GUILESS_MAIN(AppLifecycleTest::TestAppLifecycle)
#include "tst_app_lifecycle.moc"
