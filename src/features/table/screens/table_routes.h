#pragma once

#include <qcoro/qcorotask.h>

struct TableSettingsDeps;
struct TablesScreenDeps;

// What the table settings sheet works with, from the container.
TableSettingsDeps tableSettingsDeps();
// Opens the table settings sheet over the current view; the tables floor opens it from its view
// and from its empty state.
QCoro::Task<> openTableSettings();

// What the tables floor and its sheets work with, from the container.
TablesScreenDeps tablesScreenDeps();
// The tables floor as the page of "/tables" and as the dashboard's "tables" slot.
void registerTableRoutes();
