#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/table/screens/tables_screen_deps.h"

struct RestaurantTableModel;

// Joining tables under a main table and taking members out of a group again.
namespace TableGroupSheets {

QCoro::Task<> openGrouping(TablesScreenDeps deps, QPointer<QWidget> floor,
                           std::shared_ptr<RestaurantTableModel> mainTable);
// `preselected`: a member already ticked when the sheet opens.
QCoro::Task<> openUngrouping(TablesScreenDeps deps, QPointer<QWidget> floor, qint64 leaderId,
                             std::optional<qint64> preselected);

}  // namespace TableGroupSheets
