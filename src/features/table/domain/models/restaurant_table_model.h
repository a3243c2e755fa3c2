#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "features/table/domain/models/table_order_data.h"
#include "features/table/domain/models/table_status.h"
#include "util/json_fwd.h"

class JsonTextWriter;

// One table of the dine-in floor, or a walk-in pseudo-table (negative id, number 0). The floor's
// list owns its tables; a table owns its current order.
struct RestaurantTableModel final {
    qint64 id = 0;
    qint64 number = 0;
    TableStatus status = TableStatus::free;
    std::optional<qint64> orderId;
    std::shared_ptr<TableOrderData> currentOrder;
    // The member tables' ids when this table leads a group, in the order they joined.
    QList<qint64> groupedTableIds;
    std::optional<qint64> groupedWithTableId;
    QString tableNote;
    bool isAvulso = false;
    std::optional<QString> clienteAvulso;
    // Shown on the table when its order did not reach the back end. Never part of the JSON.
    std::optional<QString> syncError;

    bool isGroupLeader() const { return !groupedTableIds.isEmpty(); }
    bool isGrouped() const { return isGroupLeader() || groupedWithTableId.has_value(); }

    // A free regular table: id and number the given number.
    static RestaurantTableModel freeTable(qint64 number);

    // A copy whose order is a copy too.
    RestaurantTableModel deepCopy() const;
    // Every field that the JSON carries alike (the sync error is not compared).
    bool sameContent(const RestaurantTableModel& other) const;

    // A value that is not an object reads as an object with no keys. Throws JsonReadError for a
    // key of the wrong kind (an id that is a text, digits or not).
    static RestaurantTableModel fromJson(const Json& json);
    static std::shared_ptr<RestaurantTableModel> sharedFromJson(const Json& json);
    // The ten keys in their order; the sync error stays out.
    Json toJson() const;
    // The same text as toJson()'s, written without the tree.
    void writeJson(JsonTextWriter& out) const;
};
