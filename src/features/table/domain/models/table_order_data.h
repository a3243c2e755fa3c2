#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "features/table/domain/models/table_moment.h"
#include "features/table/domain/models/table_order_item.h"
#include "util/json_fwd.h"

class JsonTextWriter;

// The open order of a table. Orders are shared objects: a whole transfer or a group moves the
// same order from one table to another.
struct TableOrderData final {
    qint64 tableNumber = 0;
    QList<std::shared_ptr<TableOrderItem>> items;
    QString orderNote;
    double subtotal = 0;
    double discount = 0;
    double tax = 0;
    double total = 0;
    double deliveryFee = 0;
    TableMoment createdAt = TableMoment::now();
    // "active" when made, "pending" once reopened, "awaiting_payment" once the bill was asked for.
    QString status = QStringLiteral("active");
    std::optional<QString> createdBy;
    std::optional<QString> headerLabel;
    double troco = 0;

    // The units of every line, removed lines included.
    qint64 totalItems() const;

    // A copy whose lines are copies too.
    std::shared_ptr<TableOrderData> deepCopy() const;
    // Every field alike, the lines compared by content.
    bool sameContent(const TableOrderData& other) const;

    // Throws JsonReadError for a key of the wrong kind (a subtotal that is a text).
    static TableOrderData fromJson(const Json& json);
    static std::shared_ptr<TableOrderData> sharedFromJson(const Json& json);
    Json toJson() const;
    // The same text as toJson()'s, written without the tree.
    void writeJson(JsonTextWriter& out) const;
};
