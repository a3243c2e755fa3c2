#include <QtTest>

#include <stdexcept>

#include <qcoro/qcorosignal.h>

#include "helper/runtime/detached_task.h"
#include "util/app_logger.h"

namespace DetachedTaskTest {

namespace {

// What a detached task waits for: the test lets it go on.
class Gate final : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

QCoro::Task<> waitThenMaybeThrow(Gate* gate, bool* resumed, bool fail) {
    co_await qCoro(gate, &Gate::opened);
    *resumed = true;
    if (fail) throw std::runtime_error("sem resposta");
}

QCoro::Task<> endsAtOnce(bool* ran) {
    *ran = true;
    co_return;
}

// The entries the log holds for one task's name.
int failuresOf(const QString& what) {
    int n = 0;
    for (const LogEntry& e : AppLogger::instance().memoryLogs())
        if (e.message == QStringLiteral("Tarefa falhou: ") + what) ++n;
    return n;
}

}  // namespace

// The count of tasks started and not awaited is what a test waits on before it looks at what the
// work left; a task that throws is written to the log and counted no longer.
class TestDetachedTask : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTaskCountsUntilItEnds_data() {
        QTest::addColumn<bool>("fail");
        QTest::newRow("ends") << false;
        QTest::newRow("throws") << true;
    }
    void aTaskCountsUntilItEnds() {
        QFETCH(bool, fail);
        const QString what = QStringLiteral("tarefa do teste %1").arg(fail);
        const int before = detachedTasksRunning();
        Gate first;
        Gate second;
        bool firstResumed = false;
        bool secondResumed = false;
        runDetached(waitThenMaybeThrow(&first, &firstResumed, fail), what);
        runDetached(waitThenMaybeThrow(&second, &secondResumed, false), what);
        QCOMPARE(detachedTasksRunning(), before + 2);
        second.open();
        QTRY_VERIFY(secondResumed);
        QCOMPARE(detachedTasksRunning(), before + 1);
        first.open();
        QTRY_VERIFY(firstResumed);
        QCOMPARE(detachedTasksRunning(), before);
        QCOMPARE(failuresOf(what), fail ? 1 : 0);
    }

    void aTaskThatEndsAtOnceLeavesNothingCounted() {
        const int before = detachedTasksRunning();
        bool ran = false;
        runDetached(endsAtOnce(&ran), QStringLiteral("tarefa imediata"));
        QVERIFY(ran);
        QCOMPARE(detachedTasksRunning(), before);
    }
};

}  // namespace DetachedTaskTest

QTEST_GUILESS_MAIN(DetachedTaskTest::TestDetachedTask)
#include "tst_detached_task.moc"
