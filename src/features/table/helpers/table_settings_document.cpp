/*
 * Fills a FloorSnapshot from parsed JSON in a fixed order: the switch and the count come first
 * because they decide whether generatedTables stands in for an absent table list.
 */
#include "features/table/helpers/table_settings_document.h"

#include "util/json.h"
#include "util/json_reader.h"

QList<TableFee> TableSettingsDocument::feesOf(const Json& list) {
    QList<TableFee> fees;
    if (!list.is_array()) return fees;
    for (const Json& entry : list)
        if (entry.is_object()) fees.append(TableFee::fromJson(entry));
    return fees;
}

QList<RestaurantTableModel> TableSettingsDocument::generatedTables(qint64 count) {
    QList<RestaurantTableModel> tables;
    // A negative count must not reach reserve; the loop below then adds nothing.
    tables.reserve(static_cast<qsizetype>(std::max<qint64>(count, 0)));
    for (qint64 n = 1; n <= count; ++n) tables.append(RestaurantTableModel::freeTable(n));
    return tables;
}

FloorSnapshot TableSettingsDocument::read(const Json& body, const QList<TableFee>& storedFees) {
    const JsonReader r(body);
    FloorSnapshot floor;
    floor.tablesEnabled = r.boolean("tables_enabled").value_or(false);
    floor.tableCount = r.integer("table_count").value_or(0);
    const Json* fees = r.value("table_fees");
    // An empty list is still a list and clears the fees; a missing, null or differently typed
    // value keeps the stored ones.
    floor.fees = fees && fees->is_array() ? feesOf(*fees) : storedFees;
    const Json* tables = r.value("tables_data");
    // Null counts as absent, but another type throws even with tables disabled, so a malformed
    // answer is not taken for an empty floor.
    if (tables && !tables->is_null() && !tables->is_array())
        throw JsonReadError("tables_data", "list expected");
    if (tables && tables->is_array() && !tables->empty()) {
        floor.tables.reserve(static_cast<qsizetype>(tables->size()));
        for (const Json& entry : *tables)
            floor.tables.append(RestaurantTableModel::fromJson(entry));
    } else if (floor.tablesEnabled && floor.tableCount >= 1) {
        // With no entries to read, a count of 3 gives free tables 1, 2 and 3.
        floor.tables = generatedTables(floor.tableCount);
    }
    return floor;
}
