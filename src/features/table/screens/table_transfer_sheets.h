#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "features/table/screens/tables_screen_deps.h"

struct RestaurantTableModel;

// Moving a table's order, or some of its lines, to a free table: the destination sheet, the
// line selection sheet and the confirmation, then the outcome as the floor's notice.
namespace TableTransferSheets {

QCoro::Task<> start(TablesScreenDeps deps, QPointer<QWidget> floor,
                    std::shared_ptr<RestaurantTableModel> source);

}  // namespace TableTransferSheets
