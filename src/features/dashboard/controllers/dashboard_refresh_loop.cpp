/*
 * Refreshes the dashboard's data in steps: once on start, then on a timer and whenever the app
 * resumes. RefreshSchedule says which steps a run makes and which of them are awaited, and the
 * supplied operations function turns a step into a task; fromContainer is such a function, built
 * on the Get container. refreshAllPanels walks the steps in order, and a step that fails does not
 * keep the later ones from running. The constructor only prepares the timer, so nothing is
 * refreshed until start is called.
 */
#include "features/dashboard/controllers/dashboard_refresh_loop.h"

#include <QPointer>

#include "helper/app_lifecycle.h"
#include "helper/get_di.h"
#include "helper/runtime/detached_task.h"
#include "interface/cash_session_check.h"
#include "interface/device_session_registry.h"
#include "interface/notifications_refresh.h"
#include "interface/pix_settings_reload.h"
#include "interface/print_points_refresh.h"
#include "interface/profile_loader.h"
#include "interface/running_orders_refresh.h"
#include "interface/table_floor.h"

namespace {

// The callback is added and removed under this same name, so both calls must use it.
const std::string resumeCallbackName = "_onAppResumed";

// The owner of a step reports, logs or swallows its own failures; the loop neither shows nor logs
// them.
// The PIX reload starts its server read without waiting for it.
QCoro::Task<> reloadPix(PixSettingsReload* pix) {
    pix->loadForCurrentRestaurant();
    co_return;
}

// Takes the task by value, so the wrapper owns it until it ends. Any exception stops here and
// never reaches runDetached.
QCoro::Task<> withoutFailures(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        // Passed over: the other steps go on.
    }
}

// The step's operation, or an empty one when it cannot even be looked up.
RefreshOperation operationOf(const RefreshOperations& operations, RefreshStep step) {
    if (!operations) return {};
    try {
        return operations(step);
    } catch (...) {
        return {};
    }
}

}  // namespace

DashboardRefreshLoop::DashboardRefreshLoop(RefreshOperations operations,
                                           std::function<bool()> isEmployee,
                                           std::function<QString()> currentTabId,
                                           DashboardRefreshOptions options, QObject* parent)
    : QObject(parent),
      _operations(std::move(operations)),
      _isEmployee(std::move(isEmployee)),
      _currentTabId(std::move(currentTabId)),
      _options(options) {
    _timer.setInterval(_options.intervalMs);
    connect(&_timer, &QTimer::timeout, this,
            [this] { runDetached(refreshAllPanels(), QStringLiteral("atualização do painel")); });
}

// The resume callback captures this object, so it has to be removed before the object goes. It is
// removed only if start has added it.
DashboardRefreshLoop::~DashboardRefreshLoop() {
    _timer.stop();
    if (_followsResume) AppLifecycle::instance().removeOnResume(this, resumeCallbackName);
}

void DashboardRefreshLoop::start() {
    // A second call while the timer runs does nothing, so the opening steps are not repeated and
    // the callback is not added twice.
    if (_timer.isActive()) return;
    // The opening steps are all started without waiting for one another. They do not go through
    // refreshAllPanels, so they use up no tick.
    for (RefreshStep step : RefreshSchedule::openingSteps()) startInBackground(step);
    _timer.start();
    // AppLifecycle is in the foreground again before it calls back, so this run passes its test.
    AppLifecycle::instance().addOnResume(this, resumeCallbackName, [this] {
        runDetached(refreshAllPanels(), QStringLiteral("atualização do painel"));
    });
    _followsResume = true;
}

// With no isEmployee function given, the user counts as no employee.
void DashboardRefreshLoop::startInBackground(RefreshStep step) {
    startDetached(operationOf(_operations, step), _isEmployee && _isEmployee(), step);
}

// Covers both ways a step can fail: the catch takes an exception thrown by the call that should
// return the task, and withoutFailures takes one thrown while the task runs. An empty operation is
// skipped.
void DashboardRefreshLoop::startDetached(const RefreshOperation& operation, bool isEmployee,
                                         RefreshStep step) {
    if (!operation) return;
    try {
        runDetached(withoutFailures(operation(isEmployee)), RefreshSchedule::nameOf(step));
    } catch (...) {
        // An operation that fails before it starts is passed over like one that fails later.
    }
}

// Makes one run through the steps. It can be suspended at each awaited step, and the timer may
// start another run meanwhile, so what belongs to one run is kept in locals.
QCoro::Task<> DashboardRefreshLoop::refreshAllPanels() {
    // A run in the background ends before the tick is taken, so the schedule counts only the runs
    // made in the foreground.
    if (!AppLifecycle::instance().isForeground()) co_return;
    // The number is fixed here, so a run that starts while this one waits does not change which
    // steps this one makes.
    const qint64 run = _refreshTick++;
    // The tab of the run is the one shown when it starts, whatever is shown later.
    const QString tab = _currentTabId ? _currentTabId() : QString();
    QPointer<DashboardRefreshLoop> self(this);

    bool profileFailed = false;
    for (RefreshStep step : RefreshSchedule::allSteps()) {
        // A dashboard that has gone refreshes nothing more.
        if (!self) co_return;
        // Asked again for each step, so a change of role during an awaited step counts for the
        // steps after it.
        const bool employee = _isEmployee && _isEmployee();
        if (!RefreshSchedule::makes(step, run, employee, tab)) continue;
        // The PIX step is left out when the profile step has failed earlier in this run. The flag
        // is local, so the next run starts without it.
        if (step == RefreshStep::pix && profileFailed) continue;

        const RefreshOperation operation = operationOf(_operations, step);
        if (!operation) {
            // A profile step with no operation counts as failed, just like one that throws.
            if (step == RefreshStep::profile) profileFailed = true;
            continue;
        }
        if (!RefreshSchedule::isAwaited(step)) {
            // A detached step's failure does not come back here, so it cannot set profileFailed.
            startDetached(operation, employee, step);
            continue;
        }
        try {
            // The call stands inside the try as well, because an operation may throw before it has
            // returned a task.
            QCoro::Task<> task = operation(employee);
            co_await std::move(task);
        } catch (...) {
            if (step == RefreshStep::profile) profileFailed = true;
        }
    }
}

// Looks the service up anew on each call, so one registered later is found by the next run. An
// unregistered service gives an empty operation, which the loop skips. The operations hold plain
// pointers, so a service must outlive the tasks started on it.
RefreshOperation DashboardRefreshLoop::fromContainer(RefreshStep step) {
    switch (step) {
        case RefreshStep::currentOrders:
            if (auto* orders = Get::tryFind<RunningOrdersRefresh>())
                return [orders](bool) { return orders->getCurrentOrders(); };
            return {};
        case RefreshStep::heartbeat:
            // Only the heartbeat passes the employee flag on; the other operations ignore it.
            if (auto* sessions = Get::tryFind<DeviceSessionRegistry>())
                return [sessions](bool isEmployee) { return sessions->sendHeartbeat(isEmployee); };
            return {};
        case RefreshStep::profile:
            if (auto* profile = Get::tryFind<ProfileLoader>())
                return [profile](bool) { return profile->getProfile(); };
            return {};
        case RefreshStep::waiterPaymentNotes:
            if (auto* floor = Get::tryFind<TableFloor>())
                return [floor](bool) { return floor->pollWaiterPaymentNotes(); };
            return {};
        case RefreshStep::tables:
            if (auto* floor = Get::tryFind<TableFloor>())
                return [floor](bool) { return floor->loadTablesForCurrentRestaurant(); };
            return {};
        case RefreshStep::printPoints:
            if (auto* printing = Get::tryFind<PrintPointsRefresh>())
                return [printing](bool) { return printing->loadPrintPointsFromApi(); };
            return {};
        case RefreshStep::caixa:
            if (auto* caixa = Get::tryFind<CashSessionCheck>())
                return [caixa](bool) { return caixa->verificarCaixaAtivo(); };
            return {};
        case RefreshStep::pix:
            if (auto* pix = Get::tryFind<PixSettingsReload>())
                return [pix](bool) { return reloadPix(pix); };
            return {};
        case RefreshStep::notifications:
            if (auto* feed = Get::tryFind<NotificationsRefresh>())
                return [feed](bool) { return feed->getNotificationList(); };
            return {};
    }
    // Reached only by a value that matches none of the cases above.
    return {};
}
