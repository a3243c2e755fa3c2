#include "features/table/helpers/table_floor_merge.h"

#include <QHash>
#include <QSet>

#include "features/table/helpers/table_order_rules.h"

namespace {

using TableFloorMarks::lineMark;

void addSeenLinesOf(const QList<RestaurantTableModel>& tables, FloorMarks& seen) {
    for (const RestaurantTableModel& table : tables)
        if (table.currentOrder)
            for (const auto& item : table.currentOrder->items) seen.insert(lineMark(*item));
}

QHash<qint64, const RestaurantTableModel*> tablesById(const QList<RestaurantTableModel>& tables) {
    QHash<qint64, const RestaurantTableModel*> out;
    for (const RestaurantTableModel& t : tables) out.insert(t.id, &t);
    return out;
}

using Lines = QList<std::shared_ptr<TableOrderItem>>;

// The server table's lines that this PC never saw, as copies.
Lines unseenServerLines(const RestaurantTableModel& server, const FloorMarks& seen) {
    Lines out;
    if (!server.currentOrder) return out;
    for (const auto& item : server.currentOrder->items)
        if (!seen.contains(lineMark(*item))) out.append(std::make_shared<TableOrderItem>(*item));
    return out;
}

// The lines of this PC's table that the server must be given again, as copies.
Lines keptLinesOf(const RestaurantTableModel& mine, const FloorMarks& kept) {
    Lines out;
    if (!mine.currentOrder || kept.isEmpty()) return out;
    for (const auto& item : mine.currentOrder->items)
        if (kept.contains(lineMark(*item))) out.append(std::make_shared<TableOrderItem>(*item));
    return out;
}

// Where this PC moved the lines whose move the server lost (the line held, but not there): by the
// line's own mark.
QHash<FloorMark, qint64> keptMovesOf(const FloorMarks& kept) {
    QHash<FloorMark, qint64> out;
    for (const FloorMark& mark : kept) {
        if (mark.kind != FloorMark::Kind::placement) continue;
        const FloorMark line{FloorMark::Kind::line, mark.first, mark.second, 0};
        if (!kept.contains(line)) out.insert(line, mark.table);
    }
    return out;
}

// The table takes part in a move the server lost: a line came here, or the server still has it
// here while this PC moved it away.
bool inKeptMove(const RestaurantTableModel& table, const QHash<FloorMark, qint64>& moves) {
    if (moves.isEmpty() || !table.currentOrder) return false;
    for (const auto& item : table.currentOrder->items)
        if (moves.contains(lineMark(*item))) return true;
    return false;
}

// `base` with lines of `donor`'s table added; a table without an order takes the donor's.
RestaurantTableModel withLines(const RestaurantTableModel& base, const RestaurantTableModel& donor,
                               const Lines& lines) {
    RestaurantTableModel out = base.deepCopy();
    if (lines.isEmpty()) return out;
    if (!out.currentOrder) {
        out.currentOrder = donor.currentOrder->deepCopy();
        out.currentOrder->items = lines;
        if (!out.orderId) out.orderId = donor.orderId;
        if (out.status == TableStatus::free) out.status = donor.status;
        if (out.status == TableStatus::free) out.status = TableStatus::occupied;
    } else {
        out.currentOrder->items.append(lines);
    }
    TableOrderRules::recalculateOrderTotals(*out.currentOrder);
    return out;
}

// Lines of a table changed on both sides that this PC left as they were take the server's
// version: another PC removed one, or changed its quantity.
void takeServerEditsOfLines(RestaurantTableModel& out, const RestaurantTableModel& server,
                            const RestaurantTableModel& was) {
    if (!out.currentOrder || !server.currentOrder || !was.currentOrder) return;
    QHash<FloorMark, const TableOrderItem*> before;
    for (const auto& item : was.currentOrder->items) before.insert(lineMark(*item), item.get());
    QHash<FloorMark, const TableOrderItem*> there;
    for (const auto& item : server.currentOrder->items) there.insert(lineMark(*item), item.get());
    bool changed = false;
    for (auto& item : out.currentOrder->items) {
        const FloorMark mark = lineMark(*item);
        const TableOrderItem* old = before.value(mark);
        const TableOrderItem* theirs = there.value(mark);
        if (!old || !theirs || !(*old == *item) || *theirs == *item) continue;
        item = std::make_shared<TableOrderItem>(*theirs);
        changed = true;
    }
    if (changed) TableOrderRules::recalculateOrderTotals(*out.currentOrder);
}

// Where each line of the server's floor stands, by its mark.
QHash<FloorMark, qint64> tablesOfLines(const QList<RestaurantTableModel>& tables) {
    QHash<FloorMark, qint64> out;
    for (const RestaurantTableModel& table : tables)
        if (table.currentOrder)
            for (const auto& item : table.currentOrder->items)
                out.insert(lineMark(*item), table.id);
    return out;
}

// A line this PC left as it was that another PC moved to another table leaves this PC's table:
// kept here as well, it would stand, and be billed, on both.
void dropLinesMovedAway(RestaurantTableModel& out, const RestaurantTableModel& server,
                        const RestaurantTableModel& was, const QHash<FloorMark, qint64>& standing,
                        const FloorMarks& kept) {
    if (!out.currentOrder || !was.currentOrder) return;
    QHash<FloorMark, const TableOrderItem*> before;
    for (const auto& item : was.currentOrder->items) before.insert(lineMark(*item), item.get());
    const auto movedAway = [&](const std::shared_ptr<TableOrderItem>& item) {
        const FloorMark mark = lineMark(*item);
        const TableOrderItem* old = before.value(mark);
        const auto at = standing.constFind(mark);
        return old && *old == *item && at != standing.constEnd() && *at != server.id &&
               !kept.contains(mark) &&
               !kept.contains(TableFloorMarks::placementMark(*item, out.id));
    };
    const qsizetype lines = out.currentOrder->items.size();
    out.currentOrder->items.removeIf(movedAway);
    if (out.currentOrder->items.size() != lines)
        TableOrderRules::recalculateOrderTotals(*out.currentOrder);
}

// Removals made here that the server lost go back on whatever table now holds the line.
void applyKeptRemovals(QList<RestaurantTableModel>& tables, const FloorMarks& kept) {
    for (RestaurantTableModel& table : tables) {
        if (!table.currentOrder) continue;
        bool changed = false;
        for (auto& item : table.currentOrder->items) {
            if (item->removed || !kept.contains(TableFloorMarks::removalMark(*item))) continue;
            item = std::make_shared<TableOrderItem>(*item);
            item->removed = true;
            changed = true;
        }
        if (changed) TableOrderRules::recalculateOrderTotals(*table.currentOrder);
    }
}

// Links of a table's order to its back-end order made here that the server lost go back on the
// table, unless another link took their place.
void applyKeptLinks(QList<RestaurantTableModel>& tables, const FloorMarks& kept) {
    for (const FloorMark& mark : kept) {
        if (mark.kind != FloorMark::Kind::orderLink) continue;
        for (RestaurantTableModel& table : tables)
            if (table.id == mark.table && table.currentOrder && !table.orderId)
                table.orderId = mark.first;
    }
}

// The lines of this PC's table that the server does not have and this PC put there since the
// baseline, or made and the server lost: what another PC joining the table to a party must not
// take away.
Lines linesNewHere(const RestaurantTableModel& mine, const RestaurantTableModel* was,
                   const FloorMarks& kept, const FloorMarks& onServer) {
    Lines out;
    if (!mine.currentOrder) return out;
    FloorMarks before;
    if (was && was->currentOrder)
        for (const auto& item : was->currentOrder->items) before.insert(lineMark(*item));
    for (const auto& item : mine.currentOrder->items) {
        const FloorMark mark = lineMark(*item);
        if (onServer.contains(mark) || item->removed) continue;
        if (!before.contains(mark) || kept.contains(mark))
            out.append(std::make_shared<TableOrderItem>(*item));
    }
    return out;
}

// A member of a party holds no order of its own: the party's bill is its leader's. Lines that
// reached a member after it was joined (put there by a PC that had not seen the grouping yet)
// go to the leader's order, as they are, or the bill would close without them and the freed
// member would drop them.
void foldMembersIntoLeaders(QList<RestaurantTableModel>& tables) {
    QHash<qint64, qsizetype> at;
    for (qsizetype i = 0; i < tables.size(); ++i) at.insert(tables[i].id, i);
    for (RestaurantTableModel& member : tables) {
        if (!member.groupedWithTableId || !member.currentOrder) continue;
        const auto leaderAt = at.constFind(*member.groupedWithTableId);
        if (leaderAt == at.constEnd()) continue;
        RestaurantTableModel& leader = tables[*leaderAt];
        if (&leader == &member || !leader.groupedTableIds.contains(member.id)) continue;
        const Lines lines = member.currentOrder->items;
        if (!lines.isEmpty()) {
            if (!leader.currentOrder) {
                leader.currentOrder = member.currentOrder->deepCopy();
                if (!leader.orderId) leader.orderId = member.orderId;
                if (!leader.syncError) leader.syncError = member.syncError;
            } else {
                for (const auto& line : lines)
                    leader.currentOrder->items.append(std::make_shared<TableOrderItem>(*line));
            }
            TableOrderRules::recalculateOrderTotals(*leader.currentOrder);
            leader.status = TableStatus::occupied;
        }
        member.currentOrder.reset();
        member.orderId.reset();
        member.syncError.reset();
    }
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
                                     const FloorSnapshot& server, const FloorMarks& kept) {
    FloorSnapshot out;
    const bool settingsChanged = !baseline || baseline->tablesEnabled != local.tablesEnabled ||
                                 baseline->tableCount != local.tableCount;
    out.tablesEnabled = settingsChanged ? local.tablesEnabled : server.tablesEnabled;
    out.tableCount = settingsChanged ? local.tableCount : server.tableCount;
    const bool feesChanged = !baseline || !(baseline->fees == local.fees);
    out.fees = feesChanged ? local.fees : server.fees;

    FloorMarks seen;
    addSeenLinesOf(local.tables, seen);
    if (baseline) addSeenLinesOf(baseline->tables, seen);
    const auto before =
        baseline ? tablesById(baseline->tables) : QHash<qint64, const RestaurantTableModel*>{};
    const auto onServer = tablesById(server.tables);
    const auto same = [](const RestaurantTableModel& a, const RestaurantTableModel& b) {
        return a.sameContent(b);
    };
    qint64 freeWalkInId = smallestTableId(local.tables, server.tables) - 1;
    const QHash<FloorMark, qint64> moves = keptMovesOf(kept);
    const QHash<FloorMark, qint64> standing = tablesOfLines(server.tables);

    for (const RestaurantTableModel& mine : local.tables) {
        const RestaurantTableModel* theirs = onServer.value(mine.id);
        const RestaurantTableModel* was = before.value(mine.id);
        const bool changedHere = !was || !same(*was, mine);
        const Lines own = keptLinesOf(mine, kept);
        const bool ownWalkIn = mine.isAvulso && kept.contains(TableFloorMarks::walkInMark(mine.id));
        if (!theirs) {
            // Gone from the server: another PC removed it, unless this PC changed it since or it
            // holds what this PC made and the server never held.
            if (!baseline || !was || changedHere || ownWalkIn || !own.isEmpty() ||
                TableFloorMarks::inGrouping(mine, kept) || inKeptMove(mine, moves))
                out.tables.append(mine.deepCopy());
            continue;
        }
        const bool changedThere = !was || !same(*was, *theirs);
        // A grouping or a move made here that the server lost was written over by a push that
        // read the floor before it landed: the table stays as this PC has it, with what it never
        // saw.
        if (TableFloorMarks::inGrouping(mine, kept) || inKeptMove(mine, moves) ||
            inKeptMove(*theirs, moves)) {
            RestaurantTableModel both = withLines(mine, *theirs, unseenServerLines(*theirs, seen));
            if (was) takeServerEditsOfLines(both, *theirs, *was);
            out.tables.append(std::move(both));
            continue;
        }
        if (!changedHere) {
            out.tables.append(withLines(*theirs, mine, own));
        } else if (!changedThere) {
            out.tables.append(mine.deepCopy());
        } else if (baseline && !was && mine.isAvulso && !same(mine, *theirs)) {
            // Both PCs opened a walk-in under the same id: this PC's takes a new one.
            RestaurantTableModel renumbered = mine.deepCopy();
            renumbered.id = freeWalkInId--;
            out.tables.append(std::move(renumbered));
        } else if (theirs->groupedWithTableId && !mine.groupedWithTableId &&
                   (!was || !was->groupedWithTableId)) {
            // Another PC joined the table to a party meanwhile: the joining stands, and what
            // this PC put on the table since goes with it.
            FloorMarks there;
            addSeenLinesOf(server.tables, there);
            out.tables.append(withLines(*theirs, mine, linesNewHere(mine, was, kept, there)));
        } else {
            RestaurantTableModel both = withLines(mine, *theirs, unseenServerLines(*theirs, seen));
            if (was) {
                takeServerEditsOfLines(both, *theirs, *was);
                dropLinesMovedAway(both, *theirs, *was, standing, kept);
            }
            out.tables.append(std::move(both));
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
    applyKeptRemovals(out.tables, kept);
    applyKeptLinks(out.tables, kept);
    foldMembersIntoLeaders(out.tables);
    return out;
}
