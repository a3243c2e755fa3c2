/*
 * Decides which steps a run of the refresh loop takes, from the run's number, the kind of user and
 * the tab shown, without keeping any state between calls. stepsOf filters allSteps() through
 * makes(), so the order of that list is the order of the run. isAwaited answers separately whether
 * the run waits for a step.
 */
#include "features/dashboard/helpers/refresh_schedule.h"

namespace RefreshSchedule {

const QList<RefreshStep>& allSteps() {
    // A step missing from this list is not returned by stepsOf, whatever makes() says. The profile
    // stands before the PIX step because the latter depends on how the former ended.
    static const QList<RefreshStep> steps{
        RefreshStep::currentOrders, RefreshStep::waiterPaymentNotes,
        RefreshStep::notifications, RefreshStep::heartbeat,
        RefreshStep::tables,        RefreshStep::caixa,
        RefreshStep::profile,       RefreshStep::pix,
        RefreshStep::printPoints,
    };
    return steps;
}

bool makes(RefreshStep step, qint64 run, bool isEmployee, const QString& currentTabId) {
    // Run 0 divides by both periods, so a dashboard's first run meets both conditions. After that
    // run 6 brings the tables and caixa, run 8 the profile group, and run 24 is the next to bring
    // both.
    const bool tablesRun = run % tablesAndCaixaEvery == 0;
    const bool profileRun = run % profileAndPrintPointsEvery == 0;
    switch (step) {
        case RefreshStep::currentOrders:
        case RefreshStep::waiterPaymentNotes:
        case RefreshStep::notifications:
        case RefreshStep::heartbeat:
            return true;
        case RefreshStep::tables:
            // With the tables tab shown, run 5 takes the tables but not caixa, which waits for run
            // 6.
            return currentTabId == tablesTab || tablesRun;
        case RefreshStep::caixa:
            return currentTabId == caixaTab || tablesRun;
        case RefreshStep::profile:
        case RefreshStep::pix:
            // On run 8 an employee therefore gets the print points but neither the profile nor the
            // PIX step.
            return profileRun && !isEmployee;
        case RefreshStep::printPoints:
            return profileRun;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new step is not handled.
    return false;
}

QList<RefreshStep> stepsOf(qint64 run, bool isEmployee, const QString& currentTabId) {
    QList<RefreshStep> out;
    for (RefreshStep step : allSteps())
        if (makes(step, run, isEmployee, currentTabId)) out.append(step);
    return out;
}

bool isAwaited(RefreshStep step) {
    // Written as exclusions, so a newly added step is awaited unless it is named here.
    return step != RefreshStep::heartbeat && step != RefreshStep::pix;
}

const QList<RefreshStep>& openingSteps() {
    static const QList<RefreshStep> steps{RefreshStep::tables, RefreshStep::pix,
                                          RefreshStep::caixa};
    return steps;
}

QString nameOf(RefreshStep step) {
    switch (step) {
        case RefreshStep::currentOrders:
            return QStringLiteral("orders");
        case RefreshStep::waiterPaymentNotes:
            return QStringLiteral("waiter");
        case RefreshStep::notifications:
            return QStringLiteral("notifications");
        case RefreshStep::heartbeat:
            return QStringLiteral("heartbeat");
        case RefreshStep::tables:
            return QStringLiteral("tables");
        case RefreshStep::caixa:
            return QStringLiteral("caixa");
        case RefreshStep::profile:
            return QStringLiteral("profile");
        case RefreshStep::pix:
            return QStringLiteral("pix");
        case RefreshStep::printPoints:
            return QStringLiteral("printPoints");
    }
    return QString();
}

}  // namespace RefreshSchedule
