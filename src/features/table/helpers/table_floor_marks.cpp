#include "features/table/helpers/table_floor_marks.h"

#include <QHashFunctions>

size_t qHash(const FloorMark& mark, size_t seed) noexcept {
    return qHashMulti(seed, static_cast<int>(mark.kind), mark.first, mark.second, mark.table);
}

FloorMark TableFloorMarks::lineMark(const TableOrderItem& item) {
    // The instant to the microsecond, local or UTC.
    return {FloorMark::Kind::line,
            item.addedAt.dateTime.toMSecsSinceEpoch() * 1000 + item.addedAt.extraMicros,
            item.productId * 2 + (item.addedAt.isUtc() ? 1 : 0)};
}

FloorMark TableFloorMarks::removalMark(const TableOrderItem& item) {
    FloorMark mark = lineMark(item);
    mark.kind = FloorMark::Kind::removal;
    return mark;
}

FloorMark TableFloorMarks::walkInMark(qint64 tableId) {
    return {FloorMark::Kind::walkIn, tableId, 0};
}

FloorMark TableFloorMarks::groupingMark(qint64 leaderId, qint64 memberId) {
    return {FloorMark::Kind::grouping, leaderId, memberId};
}

FloorMark TableFloorMarks::placementMark(const TableOrderItem& item, qint64 tableId) {
    FloorMark mark = lineMark(item);
    mark.kind = FloorMark::Kind::placement;
    mark.table = tableId;
    return mark;
}

FloorMark TableFloorMarks::orderLinkMark(qint64 tableId, qint64 orderId) {
    return {FloorMark::Kind::orderLink, orderId, 0, tableId};
}

bool TableFloorMarks::inGrouping(const RestaurantTableModel& table, const FloorMarks& marks) {
    for (const qint64 member : table.groupedTableIds)
        if (marks.contains(groupingMark(table.id, member))) return true;
    return table.groupedWithTableId &&
           marks.contains(groupingMark(*table.groupedWithTableId, table.id));
}

FloorMarks TableFloorMarks::of(const QList<RestaurantTableModel>& tables) {
    FloorMarks marks;
    for (const RestaurantTableModel& table : tables) {
        if (table.isAvulso) marks.insert(walkInMark(table.id));
        for (const qint64 member : table.groupedTableIds)
            marks.insert(groupingMark(table.id, member));
        if (!table.currentOrder) continue;
        if (table.orderId) marks.insert(orderLinkMark(table.id, *table.orderId));
        for (const auto& item : table.currentOrder->items) {
            marks.insert(lineMark(*item));
            marks.insert(placementMark(*item, table.id));
            if (item->removed) marks.insert(removalMark(*item));
        }
    }
    return marks;
}

bool TableFloorMarks::holds(const FloorMarks& floor, const FloorMark& mark) {
    if (floor.contains(mark)) return true;
    if (mark.kind != FloorMark::Kind::removal) return false;
    FloorMark line = mark;
    line.kind = FloorMark::Kind::line;
    return !floor.contains(line);
}

QSet<qint64> TableFloorMarks::tablesHolding(const QList<RestaurantTableModel>& tables,
                                            const FloorMarks& marks) {
    QSet<qint64> out;
    for (const RestaurantTableModel& table : tables) {
        const FloorMarks own = of({table});
        for (const FloorMark& mark : own) {
            if (marks.contains(mark)) {
                out.insert(table.id);
                break;
            }
        }
    }
    return out;
}

namespace {

// What a PC keeps of its own beyond the server's confirmation.
bool isMade(const FloorMark& mark) {
    return mark.kind == FloorMark::Kind::line || mark.kind == FloorMark::Kind::orderLink;
}

}  // namespace

Json TableFloorMarks::toJson(const FloorMarks& marks) {
    Json out = Json::array();
    for (const FloorMark& mark : marks)
        out.push_back(
            Json::array({static_cast<int>(mark.kind), mark.first, mark.second, mark.table}));
    return out;
}

FloorMarks TableFloorMarks::ofJson(const Json& list) {
    FloorMarks out;
    if (!list.is_array()) return out;
    for (const Json& entry : list) {
        if (!entry.is_array() || entry.size() != 4) continue;
        bool whole = true;
        for (const Json& part : entry) whole = whole && part.is_number_integer();
        if (!whole) continue;
        const int kind = entry[0].get<int>();
        if (kind < 0 || kind > static_cast<int>(FloorMark::Kind::orderLink)) continue;
        out.insert({static_cast<FloorMark::Kind>(kind), entry[1].get<qint64>(),
                    entry[2].get<qint64>(), entry[3].get<qint64>()});
    }
    return out;
}

FloorMarks FloorConfirmations::pending(const QList<RestaurantTableModel>& local) const {
    FloorMarks out;
    for (const FloorMark& mark : TableFloorMarks::of(local))
        if (!_known.contains(mark) || _unconfirmed.contains(mark)) out.insert(mark);
    return out;
}

void FloorConfirmations::restore(const QList<RestaurantTableModel>& local,
                                 const FloorMarks& pending, const FloorMarks& made) {
    reset(local);
    for (const FloorMark& mark : made)
        if (isMade(mark) && _known.contains(mark)) _made.insert(mark);
    for (const FloorMark& mark : pending) {
        if (!_known.remove(mark)) continue;
        // Perhaps pushed before the PC was closed: as if at the start, so that a read holding it
        // confirms it and one lacking it has it pushed again.
        _unconfirmed.insert(mark, qint64(0));
        if (isMade(mark)) _made.insert(mark);
    }
}

void FloorConfirmations::reset(const QList<RestaurantTableModel>& local) {
    _known = TableFloorMarks::of(local);
    _unconfirmed.clear();
    _made.clear();
}

FloorConfirmations::ReadOutcome FloorConfirmations::noteRead(
    const QList<RestaurantTableModel>& local, const QList<RestaurantTableModel>& server,
    std::optional<qint64> sentAtMs, qint64 settleMs) {
    const FloorMarks here = TableFloorMarks::of(local);
    const FloorMarks there = TableFloorMarks::of(server);
    for (const FloorMark& mark : here) {
        if (_known.contains(mark) || _unconfirmed.contains(mark)) continue;
        // Held by the server the first time it is seen here: it came from the server, through a
        // merge (a line another PC put on a member of a party this PC joined, folded into the
        // leader here), and is not this PC's to keep. What this PC makes is first seen by the
        // read before its push, which cannot hold it yet.
        if (TableFloorMarks::holds(there, mark)) continue;
        _unconfirmed.insert(mark, {});
        if (isMade(mark)) _made.insert(mark);
    }
    ReadOutcome outcome;
    for (auto it = _unconfirmed.begin(); it != _unconfirmed.end();) {
        // Removed here before the server held it: nothing of it is left to keep.
        if (!here.contains(it.key())) {
            it = _unconfirmed.erase(it);
            continue;
        }
        const std::optional<qint64>& pushedAt = it.value();
        if (TableFloorMarks::holds(there, it.key())) {
            if (pushedAt && sentAtMs && *sentAtMs >= *pushedAt + settleMs) {
                it = _unconfirmed.erase(it);
                continue;
            }
        } else {
            outcome.kept.insert(it.key());
            if (pushedAt) outcome.overwritten.insert(it.key());
        }
        ++it;
    }
    noteWrittenOver(local, server, here, there, outcome);
    noteGroupingsWrittenOver(local, server, there, outcome);
    FloorMarks known = there;
    for (const FloorMark& mark : std::as_const(_known))
        if (here.contains(mark)) known.insert(mark);
    _known = std::move(known);
    return outcome;
}

namespace {

const RestaurantTableModel* tableWithLine(const QList<RestaurantTableModel>& tables,
                                          const FloorMark& line) {
    for (const RestaurantTableModel& table : tables)
        if (table.currentOrder)
            for (const auto& item : table.currentOrder->items)
                if (TableFloorMarks::lineMark(*item) == line) return &table;
    return nullptr;
}

// The server's table still carries the order the line was put on.
bool orderStillStands(const RestaurantTableModel& mine, const QList<RestaurantTableModel>& server) {
    for (const RestaurantTableModel& theirs : server) {
        if (theirs.id != mine.id) continue;
        if (!theirs.currentOrder || !mine.currentOrder) return false;
        if (mine.orderId && theirs.orderId && *mine.orderId == *theirs.orderId) return true;
        return theirs.currentOrder->createdAt == mine.currentOrder->createdAt;
    }
    return false;
}

const RestaurantTableModel* tableWithId(const QList<RestaurantTableModel>& tables, qint64 id) {
    for (const RestaurantTableModel& table : tables)
        if (table.id == id) return &table;
    return nullptr;
}

bool lineLost(const FloorMark& line, const QList<RestaurantTableModel>& local,
              const QList<RestaurantTableModel>& server) {
    const RestaurantTableModel* mine = tableWithLine(local, line);
    return mine && orderStillStands(*mine, server);
}

// The table's order, linked here to its back-end order, stands on the server's table unlinked.
bool linkLost(const FloorMark& link, const QList<RestaurantTableModel>& local,
              const QList<RestaurantTableModel>& server) {
    const RestaurantTableModel* mine = tableWithId(local, link.table);
    const RestaurantTableModel* theirs = tableWithId(server, link.table);
    return mine && theirs && mine->currentOrder && theirs->currentOrder && !theirs->orderId &&
           theirs->currentOrder->createdAt == mine->currentOrder->createdAt;
}

}  // namespace

void FloorConfirmations::noteWrittenOver(const QList<RestaurantTableModel>& local,
                                         const QList<RestaurantTableModel>& server,
                                         const FloorMarks& here, const FloorMarks& there,
                                         ReadOutcome& outcome) {
    // A line leaves an open order only marked as removed, moved (it is then held elsewhere) or
    // with its order (closed, cancelled, transferred, folded into a group): a line made here that
    // the server held once and now lacks while its order stands on its table was written over by
    // a push that read the floor before the line landed, however late that push came.
    for (auto it = _made.begin(); it != _made.end();) {
        if (!here.contains(*it)) {
            it = _made.erase(it);
            continue;
        }
        if (!_unconfirmed.contains(*it) && !there.contains(*it)) {
            if (it->kind == FloorMark::Kind::orderLink ? linkLost(*it, local, server)
                                                       : lineLost(*it, local, server)) {
                outcome.kept.insert(*it);
                outcome.overwritten.insert(*it);
                // Pushed again, it waits for a read that holds it once more.
                _unconfirmed.insert(*it, std::nullopt);
            }
        }
        ++it;
    }
}

void FloorConfirmations::noteGroupingsWrittenOver(const QList<RestaurantTableModel>& local,
                                                  const QList<RestaurantTableModel>& server,
                                                  const FloorMarks& there, ReadOutcome& outcome) {
    // A member gives its lines to the leader when it is joined, and holds none while the party
    // lasts: a server's member that holds lines of this PC's leader again, out of its party, was
    // written over by a push that read the floor before the joining landed, however late that
    // push came. Undone by another PC (the party left apart or its bill closed), the member holds
    // nothing.
    for (const RestaurantTableModel& leader : local) {
        if (!leader.currentOrder) continue;
        for (const qint64 memberId : leader.groupedTableIds) {
            const FloorMark mark = TableFloorMarks::groupingMark(leader.id, memberId);
            if (there.contains(mark) || _unconfirmed.contains(mark)) continue;
            const RestaurantTableModel* member = tableWithId(server, memberId);
            if (!member || member->groupedWithTableId || !member->currentOrder) continue;
            FloorMarks onLeader;
            for (const auto& item : leader.currentOrder->items)
                onLeader.insert(TableFloorMarks::lineMark(*item));
            bool leadersLines = false;
            for (const auto& item : member->currentOrder->items)
                leadersLines = leadersLines || onLeader.contains(TableFloorMarks::lineMark(*item));
            if (!leadersLines) continue;
            outcome.kept.insert(mark);
            outcome.overwritten.insert(mark);
            _unconfirmed.insert(mark, std::nullopt);
        }
    }
}

void FloorConfirmations::notePushed(const QList<RestaurantTableModel>& pushed, qint64 atMs) {
    const FloorMarks marks = TableFloorMarks::of(pushed);
    for (auto it = _unconfirmed.begin(); it != _unconfirmed.end(); ++it)
        if (marks.contains(it.key())) it.value() = atMs;
}
