/*
 * Checks that LiveObjects counts the QObjects and running timers of the calling thread, and names
 * the classes that run the timers. watch() has to succeed before the cases start. Each case takes
 * a count first and compares differences, because the test program has objects of its own.
 */
#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include "support/live_objects.h"

namespace LiveObjectsTest {

// Runs a timer of its own, as a class that calls startTimer does.
class Ticker final : public QObject {
    Q_OBJECT

public:
    // The QObject destructor ends the timer, so deleting a Ticker is enough to stop it. The
    // interval of 60000 ms is far longer than the case needs.
    explicit Ticker(QObject* parent = nullptr) : QObject(parent) { startTimer(60'000); }
};

class TestLiveObjects : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(LiveObjects::watch()); }

    void objectsAreCountedWhileTheyLive() {
        const LiveObjects::Count before = LiveObjects::count();
        auto parent = std::make_unique<QObject>();
        new QObject(parent.get());
        new QObject(parent.get());
        // Three: the parent and its two children, which it owns and deletes with itself.
        QCOMPARE(LiveObjects::count().objects, before.objects + 3);
        parent.reset();
        QCOMPARE(LiveObjects::count().objects, before.objects);
    }

    void timersAreCountedByTheClassThatRunsThem() {
        const LiveObjects::Count before = LiveObjects::count();
        QTimer timer;
        timer.start(60'000);
        auto ticker = std::make_unique<Ticker>();
        QTimer::singleShot(60'000, this, [] {});
        const LiveObjects::Count running = LiveObjects::count();
        // QTimer, Ticker and the single shot make three; only one is counted under QTimer, so the
        // single shot goes under another class.
        QCOMPARE(running.timers, before.timers + 3);
        QCOMPARE(running.timersByClass.value(QStringLiteral("QTimer")) -
                     before.timersByClass.value(QStringLiteral("QTimer")),
                 1);
        QVERIFY(LiveObjects::timerGrowth(before, running).contains(QStringLiteral("Ticker +1")));
        timer.stop();
        ticker.reset();
        const LiveObjects::Count after = LiveObjects::count();
        QCOMPARE(after.timers, before.timers + 1);  // the single shot still waits
        QVERIFY(!LiveObjects::timerGrowth(before, after).contains(QStringLiteral("Ticker")));
    }

    // Another thread's objects are its own: counting here neither sees them nor trips over
    // them while that thread makes and destroys them.
    void anotherThreadsObjectsAreLeftOut() {
        std::atomic<bool> stop{false};
        std::atomic<int> made{0};
        std::unique_ptr<QThread> worker(QThread::create([&stop, &made] {
            while (!stop.load()) {
                QObject object;
                QTimer timer;
                timer.start(60'000);
                made.fetch_add(1);
            }
        }));
        // Taken after the QThread object is created, since that object belongs to this thread.
        const LiveObjects::Count before = LiveObjects::count();
        worker->start();
        // Waiting for more than 100 rounds makes sure the worker is busy when the 200 counts
        // begin.
        QVERIFY(QTest::qWaitFor([&made] { return made.load() > 100; }, 30'000));
        for (int i = 0; i < 200; ++i) {
            const LiveObjects::Count now = LiveObjects::count();
            QCOMPARE(now.objects, before.objects);
            QCOMPARE(now.timers, before.timers);
        }
        // The worker must have ended before its QThread is destroyed; Qt aborts the program
        // otherwise.
        stop = true;
        QVERIFY(worker->wait(30'000));
    }
};

}  // namespace LiveObjectsTest

QTEST_GUILESS_MAIN(LiveObjectsTest::TestLiveObjects)
#include "tst_live_objects.moc"
