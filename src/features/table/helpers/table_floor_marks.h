#pragma once

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

#include "features/table/domain/models/restaurant_table_model.h"

// One thing a PC made on the floor, as a read of the server shows it held or not: a line (known by
// its instant and product), the removal of a line, a walk-in table (by its id), a table joined to
// a group (by its leader's id and its own), the table a line stands on (the line's instant and
// product, and the table's id), which a move changes, or the back-end order a table's order is
// linked to (the order's id and the table's).
struct FloorMark final {
    enum class Kind : quint8 { line, removal, walkIn, grouping, placement, orderLink };
    Kind kind = Kind::line;
    qint64 first = 0;
    qint64 second = 0;
    qint64 table = 0;
    bool operator==(const FloorMark&) const = default;
};

size_t qHash(const FloorMark& mark, size_t seed = 0) noexcept;

using FloorMarks = QSet<FloorMark>;

namespace TableFloorMarks {

FloorMark lineMark(const TableOrderItem& item);
FloorMark removalMark(const TableOrderItem& item);
FloorMark walkInMark(qint64 tableId);
FloorMark groupingMark(qint64 leaderId, qint64 memberId);
FloorMark placementMark(const TableOrderItem& item, qint64 tableId);
FloorMark orderLinkMark(qint64 tableId, qint64 orderId);
// Whether the table is the leader or the member of one of the groupings among the marks.
bool inGrouping(const RestaurantTableModel& table, const FloorMarks& marks);
// Every line, removal, walk-in, grouping, placement and order link of the tables.
FloorMarks of(const QList<RestaurantTableModel>& tables);
// Marks as the store keeps them: a list of [kind, first, second, table].
Json toJson(const FloorMarks& marks);
FloorMarks ofJson(const Json& list);
// A removal is held as well once its line has left the floor.
bool holds(const FloorMarks& floor, const FloorMark& mark);
// The tables that hold any of the marks.
QSet<qint64> tablesHolding(const QList<RestaurantTableModel>& tables, const FloorMarks& marks);

}  // namespace TableFloorMarks

// Which of the lines, removals, walk-ins and groupings this PC made the server is known to hold.
// What this PC made is unconfirmed until a read of the server holds it; no other PC can have
// removed what it never saw, so an unconfirmed mark missing from the server was overwritten by a
// push that overlapped this PC's, and is kept and pushed again. A read confirms only when it went
// out well after the last push that carried the mark: a push of another PC that read the floor
// before this PC's landed may still be on its way; and a line of this PC missing from its order
// while that order still stands on its table was written over, confirmed or not.
class FloorConfirmations final {
public:
    struct ReadOutcome {
        // This PC's marks the server lacks: a merge keeps them.
        FloorMarks kept;
        // Of those, the ones already pushed: they were overwritten.
        FloorMarks overwritten;
    };

    // The floor came from this PC's store, or was dropped: what it holds counts as known.
    void reset(const QList<RestaurantTableModel>& local);
    // A read of the server's floor, sent at `sentAtMs` (none for an answer that may be a kept
    // copy, which confirms nothing).
    ReadOutcome noteRead(const QList<RestaurantTableModel>& local,
                         const QList<RestaurantTableModel>& server, std::optional<qint64> sentAtMs,
                         qint64 settleMs);
    // A push of these tables ended (answered or not) at `atMs`.
    void notePushed(const QList<RestaurantTableModel>& pushed, qint64 atMs);
    bool hasUnconfirmed() const { return !_unconfirmed.isEmpty(); }
    // What of this floor the server is not known to hold, and the lines this PC made: kept in
    // the store, so that what a PC made and could not push before it was closed, or what a late
    // push of another PC wrote over meanwhile, is pushed when it starts again.
    FloorMarks pending(const QList<RestaurantTableModel>& local) const;
    const FloorMarks& made() const { return _made; }
    // The floor came back from the store with what was pending and made when it was stored.
    void restore(const QList<RestaurantTableModel>& local, const FloorMarks& pending,
                 const FloorMarks& made);

private:
    // This PC's lines and order links that the server held once but lacks now while their order
    // stands.
    void noteWrittenOver(const QList<RestaurantTableModel>& local,
                         const QList<RestaurantTableModel>& server, const FloorMarks& here,
                         const FloorMarks& there, ReadOutcome& outcome);
    // This PC's groupings that a late push of another PC took apart.
    void noteGroupingsWrittenOver(const QList<RestaurantTableModel>& local,
                                  const QList<RestaurantTableModel>& server,
                                  const FloorMarks& there, ReadOutcome& outcome);

    FloorMarks _known;
    // The lines and order links this PC made that are still on its floor, confirmed or not.
    FloorMarks _made;
    // When the last push carrying the mark ended; none before its first push.
    QHash<FloorMark, std::optional<qint64>> _unconfirmed;
};
