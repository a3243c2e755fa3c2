#pragma once

#include <QString>

#include "util/json_fwd.h"

class JsonTextWriter;

// A fee's kind: a percentage of the bill or an amount of money.
enum class TableFeeType { percent, value };

namespace TableFeeTypeText {
// "percent" or "value".
QString json(TableFeeType type);
// "TableFeeType." followed by the value's name.
QString name(TableFeeType type);
}  // namespace TableFeeTypeText

// A fee a table bill may carry (a service fee, a cover charge).
struct TableFee final {
    QString id;
    QString name;
    TableFeeType type = TableFeeType::value;
    // The rate in percent for a percent fee, the money amount for a value fee.
    double amount = 0;
    bool required = false;
    bool isDefault = false;

    // Lenient as the floor's fees have always been stored: texts from any value, the type percent
    // only for exactly "percent", the flags true only for JSON true. Throws JsonReadError only for
    // an amount that is not a number.
    static TableFee fromJson(const Json& json);
    Json toJson() const;
    // The same text as toJson()'s, written without the tree.
    void writeJson(JsonTextWriter& out) const;

    bool operator==(const TableFee&) const = default;
};
