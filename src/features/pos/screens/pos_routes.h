#pragma once

#include <QString>

#include "features/pos/screens/table_order_screen.h"

// The table order screen takes the table as the route's "data" object.
namespace PosRoutes {
inline const QString tableOrder = QStringLiteral("/table-order");
QString getTableOrderRoute(const RestaurantTableModel& table);
}  // namespace PosRoutes

TableOrderScreenDeps tableOrderScreenDeps();
void registerPosRoutes();
