#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/dashboard/helpers/refresh_schedule.h"

struct DashboardRefreshOptions final {
    static constexpr int defaultIntervalMs = 15'000;
    // Between two timer runs; the first run comes one interval after the dashboard opened.
    int intervalMs = defaultIntervalMs;
};

// The operation of one step's owner, started with whether the user is an employee.
using RefreshOperation = std::function<QCoro::Task<>(bool isEmployee)>;
// The operation of a step, or an empty one when the step's owner is not in the container.
using RefreshOperations = std::function<RefreshOperation(RefreshStep step)>;

// The dashboard's refresh loop: while the program is in the foreground, one run every interval
// and one at once on every return to the foreground, each taking the steps of RefreshSchedule in
// order. A step that throws, or whose owner is missing, is passed over and the run goes on; a run
// found in the background does nothing and is not counted. Owned by the dashboard it refreshes:
// a new dashboard starts again from run 0.
class DashboardRefreshLoop final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardRefreshLoop)

public:
    // `isEmployee` and `currentTabId` are asked when a run needs them.
    DashboardRefreshLoop(RefreshOperations operations, std::function<bool()> isEmployee,
                         std::function<QString()> currentTabId,
                         DashboardRefreshOptions options = {}, QObject* parent = nullptr);
    ~DashboardRefreshLoop() override;

    // The dashboard has opened: starts the tables, the PIX settings and the cash-register session
    // without waiting for them, then the timer, and follows the returns to the foreground.
    void start();
    bool isStarted() const { return _timer.isActive(); }

    // One run. A tick or a return that comes while an earlier run still works starts its own run
    // beside it: the owners keep their data consistent, and a slow step never holds back the
    // running orders of the next tick.
    QCoro::Task<> refreshAllPanels();

    // The runs started in the foreground so far; the number of the next run.
    qint64 refreshTick() const { return _refreshTick; }

    // What the program's own container offers for a step: the owner found with tryFind, or an
    // empty operation when it is not there.
    static RefreshOperation fromContainer(RefreshStep step);

private:
    void startInBackground(RefreshStep step);
    static void startDetached(const RefreshOperation& operation, bool isEmployee, RefreshStep step);

    RefreshOperations _operations;
    std::function<bool()> _isEmployee;
    std::function<QString()> _currentTabId;
    DashboardRefreshOptions _options;
    QTimer _timer;
    qint64 _refreshTick = 0;
    bool _followsResume = false;
};
