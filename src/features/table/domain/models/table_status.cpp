/*
 * Turns a table's status into its JSON text or its printed name, and JSON text back into a status,
 * all from one table of texts.
 */
#include "features/table/domain/models/table_status.h"

#include <array>

namespace {

struct TableStatusTexts {
    TableStatus status;
    const char* json;
    const char* name;
};

constexpr std::array<TableStatusTexts, 5> tableStatusTexts{{
    {TableStatus::free, "free", "free"},
    {TableStatus::occupied, "occupied", "occupied"},
    {TableStatus::awaitingPayment, "awaiting_payment", "awaitingPayment"},
    {TableStatus::reserved, "reserved", "reserved"},
    {TableStatus::cancelled, "cancelled", "cancelled"},
}};

// The enum value is the index, so the rows must stay in the enum's order: awaitingPayment is 2 and
// finds the third row. A value outside the enum would read past the array.
const TableStatusTexts& tableStatusTextsOf(TableStatus status) {
    return tableStatusTexts[static_cast<size_t>(status)];
}

}  // namespace

QString TableStatusText::json(TableStatus status) {
    return QString::fromLatin1(tableStatusTextsOf(status).json);
}

TableStatus TableStatusText::fromJson(const QString& text) {
    for (const TableStatusTexts& t : tableStatusTexts)
        if (text == QLatin1String(t.json)) return t.status;
    return TableStatus::free;
}

QString TableStatusText::name(TableStatus status) {
    return QStringLiteral("TableStatus.") + QString::fromLatin1(tableStatusTextsOf(status).name);
}
