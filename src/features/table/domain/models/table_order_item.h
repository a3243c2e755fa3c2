#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/table/domain/models/table_moment.h"
#include "util/json_fwd.h"

class JsonTextWriter;

// One flavour of a multi-flavour line.
struct FlavorSplitEntry final {
    std::optional<QString> name;
    std::optional<QString> note;

    static FlavorSplitEntry fromJson(const Json& json);
    Json toJson() const;
    void writeJson(JsonTextWriter& out) const;
    bool operator==(const FlavorSplitEntry&) const = default;
};

// One line of a table order. Lines are shared objects (std::shared_ptr): a transfer moves the
// same line from one table's order to another's.
struct TableOrderItem final {
    qint64 productId = 0;
    QString productName;
    qint64 quantity = 1;
    double price = 0;
    // The unit price after the product's discount; the totals count this price.
    double discountedPrice = 0;
    // The add-ons of every unit of the line.
    double totalAddOnPrice = 0;
    QString note;
    QStringList addOnNames;
    QStringList variationNames;
    QList<FlavorSplitEntry> flavorSplit;
    std::optional<QString> flavorSizeLabel;
    // The placement's instant: every line of one placement carries the same one.
    TableMoment addedAt = TableMoment::now();
    bool removed = false;
    std::optional<qint64> employeeId;
    std::optional<QString> employeeName;
    std::optional<qint64> transferredFromTable;

    // What the line counts in a total: the units at their discounted price and the add-ons,
    // rounded to the cent.
    double lineTotal() const;

    // Throws JsonReadError for a key of the wrong kind (a quantity that is a fraction or a text).
    static TableOrderItem fromJson(const Json& json);
    Json toJson() const;
    void writeJson(JsonTextWriter& out) const;
    bool operator==(const TableOrderItem&) const = default;
};
