/*
 * Checks the loop that refreshes the dashboard's panels: which steps a run takes and in what
 * order, which ones it waits for, how runs are counted, and what the background or the end of the
 * loop does to them. FakeOwners stands in for the controllers: the loop asks it for a step's
 * operation, calls that, and the names of started and finished steps are noted. A Gate holds a
 * step halfway so that a case can look at the loop in between. Cases call refreshAllPanels() where
 * the content of a run matters and start() where the timing does; the last one uses real owners
 * against a scripted backend.
 */
#include <QtTest>

#include <QSet>

#include <memory>
#include <stdexcept>

#include <qcoro/qcorosignal.h>

#include "features/dashboard/controllers/dashboard_refresh_loop.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/device_session/device_session_registration.h"
#include "features/order/order_registration.h"
#include "features/profile/profile_registration.h"
#include "helper/app_lifecycle.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "interface/device_session_registry.h"
#include "support/event_loop.h"
#include "support/task_runner.h"
#include "support/when_due.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace DashboardRefreshLoopTest {

namespace {

// A door a held step waits behind until the test opens it.
class Gate final : public QObject {
    Q_OBJECT
public:
    void open() {
        // Set before the signal goes out. A step that starts after the opening sees the flag and
        // does not wait for a signal that has already passed.
        _open = true;
        Q_EMIT opened();
    }
    bool isOpen() const { return _open; }
Q_SIGNALS:
    void opened();

private:
    // Once true it stays true: a gate opens for good, and later steps go straight through.
    bool _open = false;
};

// Stand-ins for the owners of the loop's steps: each records that it was started (and with which
// employee flag), and may be missing, throw when called, throw once started, or wait behind a gate.
struct FakeOwners {
    QStringList started;
    // Holds just the steps that reached their end; one that throws or still waits at a gate is in
    // started alone.
    QStringList finished;
    // The lookup gives an empty operation for these, as if the program had no owner for the step.
    QSet<RefreshStep> missing;
    // These throw before their coroutine exists, so the exception leaves the call itself and the
    // step is not noted as started.
    QSet<RefreshStep> throwAtCall;
    // These throw inside the coroutine, after being noted as started, so the exception travels in
    // the task.
    QSet<RefreshStep> throwLater;
    // Shared between the case that opens the gate and the step that waits at it.
    QHash<RefreshStep, std::shared_ptr<Gate>> gates;
    int lookups = 0;

    // Must be called before the step starts, since a step looks for its gate just once. A second
    // call for the same step puts a new gate in place of the old.
    std::shared_ptr<Gate> hold(RefreshStep step) {
        auto gate = std::make_shared<Gate>();
        gates.insert(step, gate);
        return gate;
    }

    RefreshOperations operations() {
        // The operations keep a pointer to this object, so the owners must outlive the loop. The
        // cases declare them first for that reason.
        return [this](RefreshStep step) -> RefreshOperation {
            ++lookups;
            if (missing.contains(step)) return {};
            return [this, step](bool isEmployee) -> QCoro::Task<> {
                if (throwAtCall.contains(step)) throw std::runtime_error("at call");
                return run(this, step, isEmployee);
            };
        };
    }

    // Gets all it needs as parameters, which the coroutine keeps in its own frame. A coroutine
    // lambda would reach its captures through the lambda object, which may be gone by the time the
    // step resumes.
    static QCoro::Task<> run(FakeOwners* owners, RefreshStep step, bool isEmployee) {
        QString name = RefreshSchedule::nameOf(step);
        // The flag is noted for the heartbeat alone, so an employee's run shows
        // "heartbeat(employee)" and other steps keep their plain names.
        if (step == RefreshStep::heartbeat && isEmployee) name += QStringLiteral("(employee)");
        owners->started.append(name);
        // A step without a gate gets a null pointer here and does not wait. The local copy keeps
        // the gate alive during the wait, even if hold() replaces it in the map.
        if (auto gate = owners->gates.value(step); gate && !gate->isOpen())
            co_await qCoro(gate.get(), &Gate::opened);
        if (owners->throwLater.contains(step)) throw std::runtime_error("later");
        owners->finished.append(name);
    }
};

// The steps a run takes whatever its number. Run 1 on the home tab takes exactly these four; other
// runs add to them by number and tab.
const QStringList everyRun{"orders", "waiter", "notifications", "heartbeat"};

// Runs a step's own operation and counts it while it works, so a test can wait for the steps the
// run left going beside it.
QCoro::Task<> counted(RefreshOperation operation, bool isEmployee, std::shared_ptr<int> working) {
    // The coroutine starts at the call, so the count is up before the loop goes on. Both operation
    // and counter are held by value and live as long as the step does.
    ++*working;
    try {
        co_await operation(isEmployee);
    } catch (...) {
        // Lowered on this path too and then thrown on, so a failing step does not leave the count
        // above zero and the loop still sees the error.
        --*working;
        throw;
    }
    --*working;
}

}  // namespace

class TestDashboardRefreshLoop : public QObject {
    Q_OBJECT

    bool _employee = false;
    QString _tab = QStringLiteral("home");

    // With the default of one minute no tick falls into a short case, so the runs are those the
    // case asks for.
    std::unique_ptr<DashboardRefreshLoop> makeLoop(FakeOwners& owners, int intervalMs = 60'000) {
        DashboardRefreshOptions options;
        options.intervalMs = intervalMs;
        // Employee flag and tab are passed as functions that read the members when called, so a
        // case can change them after the loop is built.
        return std::make_unique<DashboardRefreshLoop>(
            owners.operations(), [this] { return _employee; }, [this] { return _tab; }, options);
    }

private Q_SLOTS:
    void init() {
        _employee = false;
        _tab = QStringLiteral("home");
        AppLifecycle::instance().handleLifecycleState(LifecycleState::resumed);
    }
    void cleanup() {
        // The state is shared by the whole process; a case that fails in the background must not
        // leave it to the next.
        AppLifecycle::instance().handleLifecycleState(LifecycleState::resumed);
        Get::reset();
    }

    void theFirstRunTakesEveryStepInOrder_data() {
        QTest::addColumn<bool>("employee");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("owner") << false
                               << QStringList({"orders", "waiter", "notifications", "heartbeat",
                                               "tables", "caixa", "profile", "pix", "printPoints"});
        // An employee's run has seven steps instead of nine: it takes neither the profile nor PIX.
        QTest::newRow("employee") << true
                                  << QStringList({"orders", "waiter", "notifications",
                                                  "heartbeat(employee)", "tables", "caixa",
                                                  "printPoints"});
    }
    void theFirstRunTakesEveryStepInOrder() {
        QFETCH(bool, employee);
        QFETCH(QStringList, steps);
        _employee = employee;
        FakeOwners owners;
        auto loop = makeLoop(owners);
        awaitTask(loop->refreshAllPanels());
        // The run does not wait for the heartbeat and PIX, so their ends may be noted after the
        // awaited task is over.
        QTRY_COMPARE(owners.finished, steps);
        QCOMPARE(owners.started, steps);
        // The counter holds the number of the next run: after run 0 it stands at 1.
        QCOMPARE(loop->refreshTick(), 1);
    }

    // The counter names the runs: the ninth run (n = 8) is the next profile run.
    void runsCountFromTheFirstOne() {
        FakeOwners owners;
        auto loop = makeLoop(owners);
        for (int n = 0; n < 9; ++n) awaitTask(loop->refreshAllPanels());
        QCOMPARE(loop->refreshTick(), 9);
        // Runs 0 to 8 are made here, and the profile belongs to runs 0 and 8, hence two. The
        // tables also come twice, but their second time is in an earlier run than 8.
        QCOMPARE(owners.started.count("profile"), 2);
        QCOMPARE(owners.started.count("tables"), 2);
        QCOMPARE(owners.started.count("orders"), 9);
        // The last run is made of the four steps of every run and three more, so its part is the
        // last seven names.
        QCOMPARE(owners.started.mid(owners.started.size() - 7),
                 QStringList({"orders", "waiter", "notifications", "heartbeat", "profile", "pix",
                              "printPoints"}));
    }

    // The tab is the one shown when the run starts, whatever is shown while it goes on.
    void theTabIsTakenWhenTheRunStarts() {
        FakeOwners owners;
        _tab = QStringLiteral("tables");
        auto loop = makeLoop(owners);
        awaitTask(loop->refreshAllPanels());  // run 0
        owners.started.clear();
        // Held after run 0 has ended, so that run 1 is the one that stops at the orders.
        auto orders = owners.hold(RefreshStep::currentOrders);
        auto running = startTask(loop->refreshAllPanels());  // run 1, on the tables tab
        QCOMPARE(owners.started, QStringList({"orders"}));
        // Changed while the run waits at its first step. If the tab were read later, caixa would
        // appear below in place of tables.
        _tab = QStringLiteral("caixa");
        orders->open();
        QVERIFY(running.wait());
        QTRY_COMPARE(owners.started, everyRun + QStringList({"tables"}));
    }

    void openingLoadsAtOnceAndTheFirstRunOneIntervalLater() {
        FakeOwners owners;
        // An interval of 300 ms may end a twentieth early, that is at 285 ms; the look at 270 ms
        // still comes before it.
        auto loop = makeLoop(owners, 300);
        // Started before the loop, the look falls due before its first interval ends (its timer
        // may fire a twentieth early), however late a busy machine runs both.
        const WhenDue withinTheInterval(270, [&] { return !owners.started.contains("orders"); });
        loop->start();
        // Compared without waiting: the three loads begin inside start() itself. They are no run,
        // as the orders, which open each run, are not among them.
        QCOMPARE(owners.started, QStringList({"tables", "pix", "caixa"}));
        QTRY_VERIFY(owners.started.contains("orders"));
        QVERIFY(withinTheInterval.wait());
        QVERIFY2(withinTheInterval.held(), "the first run came before one interval");
        // A count of 2 shows that the timer repeats and does not stop after its first run.
        QTRY_COMPARE(loop->refreshTick(), 2);
        QVERIFY(loop->isStarted());
    }

    void backgroundTicksAreNeitherRunNorCounted() {
        // Tasks of earlier cases may still be going, so the wait below returns to this number and
        // not to zero.
        const int detachedBefore = detachedTasksRunning();
        FakeOwners owners;
        auto loop = makeLoop(owners, 30);
        loop->start();
        QTRY_VERIFY(loop->refreshTick() >= 1);
        AppLifecycle::instance().handleLifecycleState(LifecycleState::hidden);
        // A run may have been on its way when the window went: let it end.
        QTRY_VERIFY(detachedTasksRunning() <= detachedBefore);
        // Taken after the last foreground run has ended; taken earlier, its remaining steps would
        // look like background work.
        const qint64 ticks = loop->refreshTick();
        const qsizetype calls = owners.started.size();
        // Several intervals of the loop pass in the background.
        QTest::qWait(200);
        // About six intervals of 30 ms fit into the wait, yet the counter stands still. Back in
        // the foreground it goes on from the same number.
        QCOMPARE(loop->refreshTick(), ticks);
        QCOMPARE(owners.started.size(), calls);
        AppLifecycle::instance().handleLifecycleState(LifecycleState::resumed);
        QTRY_VERIFY(loop->refreshTick() > ticks);
    }

    void aReturnToTheForegroundRunsAtOnce() {
        FakeOwners owners;
        // With a minute between ticks, a run seen in this case can come just from the return to
        // the foreground.
        auto loop = makeLoop(owners, 60'000);
        loop->start();
        // Drops the three loads of the opening, so that the count below covers run 0 alone.
        owners.started.clear();
        AppLifecycle::instance().handleLifecycleState(LifecycleState::paused);
        AppLifecycle::instance().handleLifecycleState(LifecycleState::resumed);
        // Run 0, long before the first tick, with everything run 0 takes.
        QTRY_COMPARE(owners.started.size(), 9);
        QCOMPARE(owners.started.first(), QStringLiteral("orders"));
        QCOMPARE(loop->refreshTick(), 1);
    }

    void aClosedDashboardLeavesTheLifecycleAndStops() {
        FakeOwners owners;
        // Compared as a difference, since other objects may have callbacks on the shared
        // lifecycle.
        const int before = AppLifecycle::instance().resumeCallbackCount();
        auto loop = makeLoop(owners, 30);
        loop->start();
        QCOMPARE(AppLifecycle::instance().resumeCallbackCount(), before + 1);
        // Can be set after start(), because the loads at opening do not include the orders. The
        // first run will stop here.
        auto gate = owners.hold(RefreshStep::currentOrders);
        QTRY_VERIFY(owners.started.contains("orders"));
        loop.reset();
        // The loop must take its callback back when it ends, or the next resume would call into a
        // destroyed object.
        QCOMPARE(AppLifecycle::instance().resumeCallbackCount(), before);
        const qsizetype calls = owners.started.size();
        // Lets the held step finish after its loop has gone. A run that went on regardless would
        // start the waiter step next and raise the count.
        gate->open();
        // Several intervals of the loop pass.
        QTest::qWait(100);
        // The run that waited stops where it was; no tick comes any more.
        QCOMPARE(owners.started.size(), calls);
    }

    void aFailingStepDoesNotStopTheNext_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("started");
        const QStringList all{"orders", "waiter",  "notifications", "heartbeat",  "tables",
                              "caixa",  "profile", "pix",           "printPoints"};
        QStringList withoutOrders = all;
        withoutOrders.removeAll("orders");
        QStringList withoutTables = all;
        withoutTables.removeAll("tables");
        QStringList withoutPix = all;
        withoutPix.removeAll("pix");
        QStringList withoutProfileOrPix = withoutPix;
        withoutProfileOrPix.removeAll("profile");
        QTest::newRow("orders throw once started")
            << int(RefreshStep::currentOrders) << "later" << all;
        // A step that throws at the call is not noted as started, so it drops out of the expected
        // list; one that throws later stays in it.
        QTest::newRow("orders throw when called")
            << int(RefreshStep::currentOrders) << "call" << withoutOrders;
        QTest::newRow("no order controller")
            << int(RefreshStep::currentOrders) << "missing" << withoutOrders;
        QTest::newRow("no table controller")
            << int(RefreshStep::tables) << "missing" << withoutTables;
        QTest::newRow("heartbeat throws") << int(RefreshStep::heartbeat) << "later" << all;
        // PIX follows only a profile that succeeded. Here the profile has started and stays in the
        // list, and PIX alone drops out; in the two rows below both are gone.
        QTest::newRow("profile throws: no PIX this run")
            << int(RefreshStep::profile) << "later" << withoutPix;
        QTest::newRow("profile throws when called: no PIX this run")
            << int(RefreshStep::profile) << "call" << withoutProfileOrPix;
        QTest::newRow("no profile: no PIX this run")
            << int(RefreshStep::profile) << "missing" << withoutProfileOrPix;
        QTest::newRow("PIX throws") << int(RefreshStep::pix) << "later" << all;
    }
    void aFailingStepDoesNotStopTheNext() {
        QFETCH(int, step);
        QFETCH(QString, how);
        QFETCH(QStringList, started);
        FakeOwners owners;
        // The column carries the step as an int, so it is turned back here.
        const auto failing = RefreshStep(step);
        if (how == QLatin1String("later")) owners.throwLater.insert(failing);
        if (how == QLatin1String("call")) owners.throwAtCall.insert(failing);
        if (how == QLatin1String("missing")) owners.missing.insert(failing);
        auto loop = makeLoop(owners);
        awaitTask(loop->refreshAllPanels());
        // Each failure costs the run the step itself at most, and PIX where the profile is
        // concerned; the steps after it still come in their order.
        QTRY_COMPARE(owners.started, started);
        // The next run goes on as ever.
        owners.started.clear();
        owners.throwLater.clear();
        owners.throwAtCall.clear();
        owners.missing.clear();
        awaitTask(loop->refreshAllPanels());
        // Just the four steps of every run, as this is run 1 on the home tab. Had the failed run
        // not been counted, this would be run 0 again with its nine steps.
        QTRY_COMPARE(owners.started, everyRun);
    }

    void awaitedStepsHoldBackTheRestOfTheirRun() {
        FakeOwners owners;
        auto orders = owners.hold(RefreshStep::currentOrders);
        auto loop = makeLoop(owners);
        auto run = startTask(loop->refreshAllPanels());
        // Gives a run that did not wait the chance to go on, so the comparison below would catch
        // it.
        EventLoop::runQueued();
        QCOMPARE(owners.started, QStringList({"orders"}));
        orders->open();
        QVERIFY(run.wait());
        // All nine steps have started by the time the run's task is over, with no further wait.
        QCOMPARE(owners.started.size(), 9);
    }

    void theHeartbeatAndPixGoOnBesideTheRun() {
        FakeOwners owners;
        auto heartbeat = owners.hold(RefreshStep::heartbeat);
        auto pix = owners.hold(RefreshStep::pix);
        auto loop = makeLoop(owners);
        // Returns although both gates are shut; a run that awaited either step would hang here.
        awaitTask(loop->refreshAllPanels());
        // The run has ended while both still wait.
        QVERIFY(owners.finished.contains("printPoints"));
        QVERIFY(!owners.finished.contains("heartbeat"));
        QVERIFY(!owners.finished.contains("pix"));
        heartbeat->open();
        pix->open();
        QTRY_VERIFY(owners.finished.contains("heartbeat") && owners.finished.contains("pix"));
    }

    // A tick while a run waits starts the next run beside it; both are counted.
    void aSlowRunDoesNotHoldBackTheNextTick() {
        FakeOwners owners;
        auto profile = owners.hold(RefreshStep::profile);
        auto loop = makeLoop(owners, 40);
        loop->start();
        // Run 0 is stuck at its profile, so a count of three means that two more runs began beside
        // it.
        QTRY_VERIFY(owners.started.count("orders") >= 3);
        // Run 0 reaches the print points after the profile, so it can't have got there yet.
        QVERIFY(!owners.finished.contains("printPoints"));
        profile->open();
        QTRY_VERIFY(owners.finished.contains("printPoints"));
    }

    // The owners the program has today, found in its container, against the double.
    void theProgramsOwnersAreFoundInTheContainer() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        // The session comes first, before the owners are registered and the start objects are
        // created.
        wiring.signIn(QStringLiteral("token-1"));
        registerProfile();
        registerOrder();
        registerDashboard();
        registerDeviceSession();
        Get::createStartObjects();
        auto& backend = wiring.backend();
        backend.respond("GET", AppConstants::currentOrdersUri,
                        ScriptedResponse::json(200, Json::array()));
        backend.respond("GET", AppConstants::profileUri,
                        ScriptedResponse::json(200, {{"id", 1}, {"f_name", "Maria"}}));
        // The heartbeat's address contains this id, so it is read from the container before the
        // answer can be scripted.
        const QString deviceId = Get::find<DeviceSessionRegistry>().deviceUuid();
        backend.respond("PATCH", AppConstants::deviceSessionHeartbeatUri(deviceId),
                        ScriptedResponse::json(200, {{"message", "ok"}}));

        QVERIFY(DashboardRefreshLoop::fromContainer(RefreshStep::currentOrders));
        QVERIFY(DashboardRefreshLoop::fromContainer(RefreshStep::heartbeat));
        QVERIFY(DashboardRefreshLoop::fromContainer(RefreshStep::profile));
        // The container has no owner for these two steps, so the run passes over them.
        QVERIFY(!DashboardRefreshLoop::fromContainer(RefreshStep::tables));
        QVERIFY(!DashboardRefreshLoop::fromContainer(RefreshStep::printPoints));

        auto working = std::make_shared<int>(0);
        const RefreshOperations operations = [working](RefreshStep step) -> RefreshOperation {
            // Wraps the owner found in the container, so that its work is counted while it lasts.
            // An empty one is passed on as empty, so the loop still sees that there is no owner.
            RefreshOperation own = DashboardRefreshLoop::fromContainer(step);
            if (!own) return {};
            return [own, working](bool isEmployee) { return counted(own, isEmployee, working); };
        };
        DashboardRefreshLoop loop(
            operations, [] { return false; }, [] { return QStringLiteral("home"); });
        awaitTask(loop.refreshAllPanels());
        // The run may end before the heartbeat has even reached the backend, so the case waits for
        // the request itself.
        QVERIFY(backend.waitForRequestsTo(AppConstants::deviceSessionHeartbeatUri(deviceId), 1));
        // The heartbeat has been answered before the container goes.
        QTRY_COMPARE(*working, 0);
        QStringList seen;
        for (const RecordedRequest& r : backend.requests())
            seen.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
        // The heartbeat goes beside the run: it may reach the double before or after the profile.
        QCOMPARE(seen.first(), "GET " + AppConstants::currentOrdersUri);
        // Sorting takes the order of arrival out of the comparison, so the expected list is
        // written in sorted order.
        seen.sort();
        QCOMPARE(seen, QStringList({"GET " + AppConstants::currentOrdersUri,
                                    "GET " + AppConstants::profileUri,
                                    "PATCH " + AppConstants::deviceSessionHeartbeatUri(deviceId)}));
    }
};

}  // namespace DashboardRefreshLoopTest

// These cases use no widgets, so a main with a QCoreApplication is enough.
QTEST_GUILESS_MAIN(DashboardRefreshLoopTest::TestDashboardRefreshLoop)
#include "tst_dashboard_refresh_loop.moc"
