#pragma once

#include <QList>

#include "features/table/domain/models/restaurant_table_model.h"
#include "features/table/domain/models/table_fee_model.h"
#include "features/table/helpers/table_floor_marks.h"

// The floor as one PC or the server holds it: the table-settings document as values of their own
// (deep copies), so it can be compared and merged while the floor in memory goes on changing.
struct FloorSnapshot final {
    bool tablesEnabled = false;
    qint64 tableCount = 0;
    QList<RestaurantTableModel> tables;
    QList<TableFee> fees;
};

// How this PC's floor and the server's come together before a push, so that two PCs working on
// one restaurant lose nothing. The baseline is the floor as the server held it when this PC last
// loaded or pushed it.
//  - A table this PC did not change since the baseline takes the server's state (another PC's
//    change, or its removal); one the server did not change keeps this PC's.
//  - A table changed on both sides keeps this PC's change plus the lines on the server's table
//    that this PC never saw (a line is known by its instant and product); a line this PC left as
//    it was takes the server's version.
//  - What this PC made and the server lost (`kept`: lines, removals, walk-ins, order links
//    overwritten by a push that overlapped this PC's) is kept as made here, on the server's state
//    of its table.
//  - A table only the server has is added, unless this PC removed it and nothing new came on it.
//  - A walk-in made here whose id another PC took meanwhile gets a new id.
//  - The switch, the count and the fees: the server's when this PC did not change them.
// Without a baseline every table held on both sides counts as changed on both.
namespace TableFloorMerge {

FloorSnapshot merge(const FloorSnapshot* baseline, const FloorSnapshot& local,
                    const FloorSnapshot& server, const FloorMarks& kept = {});

}  // namespace TableFloorMerge
