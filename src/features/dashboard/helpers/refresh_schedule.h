#pragma once

#include <QList>
#include <QString>

// One step of a run of the dashboard's refresh loop, in the order a run takes them.
enum class RefreshStep {
    currentOrders,
    waiterPaymentNotes,
    notifications,
    heartbeat,
    tables,
    caixa,
    profile,
    pix,
    printPoints,
};

// Which steps a run makes, as a function of the run's number (0 for the first run of a
// dashboard), who is signed in and the slot tab shown when the run started.
namespace RefreshSchedule {

// The tables and the cash-register session come on run 0 and every 6th run after it (and on every
// run while their own tab is shown); the profile, the PIX settings and the print points on run 0
// and every 8th run after it.
inline constexpr int tablesAndCaixaEvery = 6;
inline constexpr int profileAndPrintPointsEvery = 8;

inline const QString tablesTab = QStringLiteral("tables");
inline const QString caixaTab = QStringLiteral("caixa");

// Every step, in run order.
const QList<RefreshStep>& allSteps();

// Whether run `run` makes the step. The PIX step also needs the profile step of the same run to
// have ended without an error, which only the run itself can tell.
bool makes(RefreshStep step, qint64 run, bool isEmployee, const QString& currentTabId);

// The steps of one run, in order.
QList<RefreshStep> stepsOf(qint64 run, bool isEmployee, const QString& currentTabId);

// Whether the run waits for the step before it starts the next; the heartbeat and the PIX reload
// go on beside the rest of the run.
bool isAwaited(RefreshStep step);

// What the dashboard starts, without waiting, when it opens: the tables, the PIX settings and the
// cash-register session, for every user.
const QList<RefreshStep>& openingSteps();

// A short name of the step, as a list of steps is spelt when it is compared or shown.
QString nameOf(RefreshStep step);

}  // namespace RefreshSchedule
