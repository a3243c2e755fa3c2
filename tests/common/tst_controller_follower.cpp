#include <QtTest>

#include "common/controller_follower.h"
#include "support/event_loop.h"

namespace ControllerFollowerTest {

namespace ControllerFollowerTest {

class NotifyingController final : public Controller {
    Q_OBJECT

public:
    void change() { notify(); }
    void shout() { Q_EMIT detail(); }

Q_SIGNALS:
    void detail();
};

}  // namespace ControllerFollowerTest

using ControllerFollowerTest::NotifyingController;

class TestControllerFollower : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two controllers changing in the same turn, and a finer signal besides, cost the screen one
    // rebuild, in the next turn.
    void changesOfOneTurnRunOnce() {
        NotifyingController a;
        NotifyingController b;
        QObject screen;
        int runs = 0;
        auto* follower = new ControllerFollower(&screen, {&a, &b, nullptr}, [&] { ++runs; });
        follower->follow(&b, &NotifyingController::detail);
        a.change();
        b.change();
        b.shout();
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QVERIFY(!follower->isPending());
        EventLoop::runQueued();
        QCOMPARE(runs, 1);
        a.change();
        QTRY_COMPARE(runs, 2);
    }

    // A screen closed while a rebuild was pending is never rebuilt.
    void nothingRunsAfterTheOwnerIsGone() {
        NotifyingController a;
        int runs = 0;
        auto* screen = new QObject;
        auto* follower = new ControllerFollower(screen, {&a}, [&] { ++runs; });
        follower->schedule();
        QVERIFY(follower->isPending());
        delete screen;
        a.change();
        EventLoop::runQueued();
        QCOMPARE(runs, 0);
    }
};

}  // namespace ControllerFollowerTest

QTEST_GUILESS_MAIN(ControllerFollowerTest::TestControllerFollower)
#include "tst_controller_follower.moc"
