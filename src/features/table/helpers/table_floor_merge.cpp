#include "features/table/helpers/table_floor_merge.h"

#include <QHash>
#include <QSet>

#include "features/table/helpers/table_order_rules.h"

namespace {

// A line is known by its instant (to the microsecond, local or UTC) and its product.
using LineKey = QPair<qint64, qint64>;

LineKey mergeLineKey(const TableOrderItem& item) {
    return {item.addedAt.dateTime.toMSecsSinceEpoch() * 1000 + item.addedAt.extraMicros,
            item.productId * 2 + (item.addedAt.isUtc() ? 1 : 0)};
}

void addSeenLinesOf(const QList<RestaurantTableModel>& tables, QSet<LineKey>& seen) {
    for (const RestaurantTableModel& table : tables)
        if (table.currentOrder)
            for (const auto& item : table.currentOrder->items) seen.insert(mergeLineKey(*item));
}

QHash<qint64, const RestaurantTableModel*> tablesById(const QList<RestaurantTableModel>& tables) {
    QHash<qint64, const RestaurantTableModel*> out;
    for (const RestaurantTableModel& t : tables) out.insert(t.id, &t);
    return out;
}

// The server table's lines that this PC never saw, as copies.
QList<std::shared_ptr<TableOrderItem>> unseenServerLines(const RestaurantTableModel& server,
                                                         const QSet<LineKey>& seen) {
    QList<std::shared_ptr<TableOrderItem>> out;
    if (!server.currentOrder) return out;
    for (const auto& item : server.currentOrder->items)
        if (!seen.contains(mergeLineKey(*item)))
            out.append(std::make_shared<TableOrderItem>(*item));
    return out;
}

// This PC's table with the lines another PC added on the server's.
RestaurantTableModel withUnseenServerLines(const RestaurantTableModel& local,
                                           const RestaurantTableModel& server,
                                           const QSet<LineKey>& seen) {
    RestaurantTableModel out = local.deepCopy();
    const auto lines = unseenServerLines(server, seen);
    if (lines.isEmpty()) return out;
    if (!out.currentOrder) {
        out.currentOrder = server.currentOrder->deepCopy();
        out.currentOrder->items = lines;
        if (!out.orderId) out.orderId = server.orderId;
        if (out.status == TableStatus::free) out.status = server.status;
        if (out.status == TableStatus::free) out.status = TableStatus::occupied;
    } else {
        out.currentOrder->items.append(lines);
    }
    TableOrderRules::recalculateOrderTotals(*out.currentOrder);
    return out;
}

qint64 smallestTableId(const QList<RestaurantTableModel>& a, const QList<RestaurantTableModel>& b) {
    qint64 smallest = 0;
    for (const auto* list : {&a, &b})
        for (const RestaurantTableModel& t : *list) smallest = std::min(smallest, t.id);
    return smallest;
}

// Where a table only the server has goes: walk-ins at the head, regular tables before the first
// regular table with a higher number.
void insertServerTable(QList<RestaurantTableModel>& floor, RestaurantTableModel table,
                       int& walkInsAdded) {
    if (table.isAvulso) {
        floor.insert(walkInsAdded++, std::move(table));
        return;
    }
    qsizetype at = floor.size();
    for (qsizetype i = 0; i < floor.size(); ++i) {
        if (!floor[i].isAvulso && floor[i].number > table.number) {
            at = i;
            break;
        }
    }
    floor.insert(at, std::move(table));
}

}  // namespace

FloorSnapshot TableFloorMerge::merge(const FloorSnapshot* baseline, const FloorSnapshot& local,
                                     const FloorSnapshot& server) {
    FloorSnapshot out;
    const bool settingsChanged = !baseline || baseline->tablesEnabled != local.tablesEnabled ||
                                 baseline->tableCount != local.tableCount;
    out.tablesEnabled = settingsChanged ? local.tablesEnabled : server.tablesEnabled;
    out.tableCount = settingsChanged ? local.tableCount : server.tableCount;
    const bool feesChanged = !baseline || !(baseline->fees == local.fees);
    out.fees = feesChanged ? local.fees : server.fees;

    QSet<LineKey> seen;
    addSeenLinesOf(local.tables, seen);
    if (baseline) addSeenLinesOf(baseline->tables, seen);
    const auto before =
        baseline ? tablesById(baseline->tables) : QHash<qint64, const RestaurantTableModel*>{};
    const auto onServer = tablesById(server.tables);
    const auto same = [](const RestaurantTableModel& a, const RestaurantTableModel& b) {
        return a.sameContent(b);
    };
    qint64 freeWalkInId = smallestTableId(local.tables, server.tables) - 1;

    for (const RestaurantTableModel& mine : local.tables) {
        const RestaurantTableModel* theirs = onServer.value(mine.id);
        const RestaurantTableModel* was = before.value(mine.id);
        const bool changedHere = !was || !same(*was, mine);
        if (!theirs) {
            // Gone from the server: another PC removed it, unless this PC changed it since.
            if (!baseline || !was || changedHere) out.tables.append(mine.deepCopy());
            continue;
        }
        const bool changedThere = !was || !same(*was, *theirs);
        if (!changedHere) {
            out.tables.append(theirs->deepCopy());
        } else if (!changedThere) {
            out.tables.append(mine.deepCopy());
        } else if (baseline && !was && mine.isAvulso && !same(mine, *theirs)) {
            // Both PCs opened a walk-in under the same id: this PC's takes a new one.
            RestaurantTableModel renumbered = mine.deepCopy();
            renumbered.id = freeWalkInId--;
            out.tables.append(std::move(renumbered));
        } else {
            out.tables.append(withUnseenServerLines(mine, *theirs, seen));
        }
    }
    int walkInsAdded = 0;
    QSet<qint64> placed;
    for (const RestaurantTableModel& t : out.tables) placed.insert(t.id);
    for (const RestaurantTableModel& theirs : server.tables) {
        if (placed.contains(theirs.id)) continue;
        const RestaurantTableModel* was = before.value(theirs.id);
        // Removed here: it stays removed unless another PC put lines on it that this PC never saw.
        if (was && (same(*was, theirs) || unseenServerLines(theirs, seen).isEmpty())) continue;
        insertServerTable(out.tables, theirs.deepCopy(), walkInsAdded);
        placed.insert(theirs.id);
    }
    return out;
}
