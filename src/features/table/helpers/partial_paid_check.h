#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

struct RestaurantTableModel;
class TableController;
class TableOrderTaking;

// What a tile does each time the floor is drawn: for a table with an open order the back end
// holds, the amount its guests paid in parts is asked again once the last answer is 90 s old,
// never twice at the same time for one order. A failed answer records no check, so the next
// drawing of the floor asks again.
namespace PartialPaidCheck {

// Whether the table's order is one whose paid amount the tile shows.
bool applies(const RestaurantTableModel& table);
QCoro::Task<> maybeLoad(TableController* tables, TableOrderTaking* taking,
                        std::shared_ptr<RestaurantTableModel> table);

}  // namespace PartialPaidCheck
