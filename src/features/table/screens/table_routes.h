#pragma once

#include <qcoro/qcorotask.h>

struct TableSettingsDependencies;

// What the table settings sheet works with, from the container.
TableSettingsDependencies tableSettingsDependencies();
// Opens the table settings sheet over the current view; the tables floor opens it from its view
// and from its empty state.
QCoro::Task<> openTableSettings();
