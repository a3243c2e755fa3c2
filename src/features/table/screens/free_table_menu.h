#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "features/table/screens/tables_screen_deps.h"

struct RestaurantTableModel;

// The short menu of a free or reserved table (order, reserve, group, free, ungroup) and the
// sheet of a table grouped into another one. Neither follows the floor while it is open.
namespace FreeTableMenu {

QCoro::Task<> open(TablesScreenDeps deps, QPointer<QWidget> floor,
                   std::shared_ptr<RestaurantTableModel> table);
QCoro::Task<> openGroupMember(TablesScreenDeps deps, QPointer<QWidget> floor,
                              std::shared_ptr<RestaurantTableModel> member);

}  // namespace FreeTableMenu
