#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// The stock screens' yes-or-no question over the current page, with the warning picture: true
// only for the confirming button; the refusing one and a dismissed dialog answer false.
QCoro::Task<bool> askStockQuestion(QString title, QString text);
