#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// Runs work that nobody awaits ("started, not awaited"): the task goes on by itself, and whatever
// it throws is written to the application log under `what` instead of being lost.
void runDetached(QCoro::Task<> task, const QString& what);
