#pragma once

#include <QList>

#include "features/table/helpers/table_floor_merge.h"
#include "util/json_fwd.h"

// The back end's table-settings document read into a floor, by the rules a load follows: the
// switch and the count must be a boolean and an integer when present; the fees come from the
// answer when it carries a list (its object entries), else the stored ones are kept; an entry of
// the tables that is not an object reads as an empty table; an empty list of tables gives the
// generated tables 1 to the count when tables are enabled. Throws for a document of the wrong
// shape.
namespace TableSettingsDocument {

FloorSnapshot read(const Json& body, const QList<TableFee>& storedFees);
// The object entries of a JSON list read as fees; no fees for anything else.
QList<TableFee> feesOf(const Json& list);
// Tables 1 to count, free.
QList<RestaurantTableModel> generatedTables(qint64 count);

}  // namespace TableSettingsDocument
