#pragma once

#include <QString>

#include "features/pos/screens/table_order_screen.h"
#include "features/pos/screens/table_payment_sheet.h"

// The table order screen takes the table as the route's "data" object.
namespace PosRoutes {
inline const QString tableOrder = QStringLiteral("/table-order");
QString getTableOrderRoute(const RestaurantTableModel& table);
}  // namespace PosRoutes

TableOrderScreenDeps tableOrderScreenDeps();
// The payment sheet's neighbours as the floor opens it, from the container.
TablePaymentSheetDeps tablePaymentSheetDeps();
// The routes, and the payment sheet's opener for the floor.
void registerPosRoutes();
