#pragma once

#include <QString>

#include <optional>

// The state of a table on the floor. The order of the values is their index (0 to 4), as the
// floor's screens sort and count them.
enum class TableStatus { free, occupied, awaitingPayment, reserved, cancelled };

namespace TableStatusText {

// "free", "occupied", "awaiting_payment", "reserved", "cancelled".
QString json(TableStatus status);
// Exactly one of the five JSON texts; any other text is free.
TableStatus fromJson(const QString& text);
// "TableStatus." followed by the value's name ("TableStatus.awaitingPayment").
QString name(TableStatus status);

}  // namespace TableStatusText
