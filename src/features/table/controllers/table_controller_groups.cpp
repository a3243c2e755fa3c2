// Grouping tables of one party and moving orders, whole or in part, between tables.

#include "features/table/controllers/table_controller.h"

#include "features/table/domain/repositories/table_repository.h"
#include "features/table/helpers/table_floor_marks.h"
#include "features/table/helpers/table_order_rules.h"
#include "util/app_logger.h"
#include "util/messages.h"

namespace {

void logFloorGroup(const QString& message, LogLevel level = LogLevel::info) {
    AppLogger::instance().log(LogCategory::table, message, std::nullopt, level);
}

QString joinedTableIds(const QList<qint64>& ids) {
    QStringList texts;
    for (qint64 id : ids) texts.append(QString::number(id));
    return texts.join(QStringLiteral(", "));
}

// The member's order folded into the leader's: lines alike in every respect add up, the others
// are appended; the member's discount and tax are added and its note joined.
void foldMemberOrder(TableOrderData& leader, const TableOrderData& member) {
    // The list searched grows as lines are appended, so two alike lines of the member also meet
    // each other: with none in the leader, 2 and then 1 of a product end as one line of 3. An
    // appended line is the member's own object, not a copy; _joinGroup then drops the member's
    // order, which leaves the leader's as its holder.
    for (const auto& line : member.items) {
        std::shared_ptr<TableOrderItem> match;
        for (const auto& mine : leader.items) {
            // A removed line neither gives nor takes quantity. It is appended as a line of its
            // own, so what was struck off is not counted again as ordered.
            if (!mine->removed && !line->removed &&
                TableOrderRules::isSameGroupLine(*mine, *line)) {
                match = mine;
                break;
            }
        }
        if (match)
            match->quantity += line->quantity;
        else
            leader.items.append(line);
    }
    leader.discount += member.discount;
    leader.tax += member.tax;
    const QString memberNote = member.orderNote.trimmed();
    // A note of table tags alone says nothing the leader's does not: joined, it would print a
    // stray separator and the tag of a table the line merely passed through.
    if (!TableOrderRules::withoutTableTags(memberNote).isEmpty())
        leader.orderNote = leader.orderNote.trimmed().isEmpty()
                               ? member.orderNote
                               : leader.orderNote + QStringLiteral(" | ") + member.orderNote;
    // Comes last because lines, discount and tax must all be in place before the totals are worked
    // out.
    TableOrderRules::recalculateOrderTotals(leader);
}

}  // namespace

// Empties the member into the leader. With an order on both sides the two are folded; with one
// only on the member, the leader takes over that same object together with its back-end id and
// error; otherwise no order moves. The caller adds the member to the leader's groupedTableIds, as
// only the member's side of the link is set here.
void TableController::_joinGroup(RestaurantTableModel& leader, RestaurantTableModel& member) {
    if (member.currentOrder && leader.currentOrder) {
        foldMemberOrder(*leader.currentOrder, *member.currentOrder);
    } else if (member.currentOrder) {
        leader.currentOrder = member.currentOrder;
        leader.status = TableStatus::occupied;
        // The order stays linked to its back-end order when it moves to the leader.
        if (member.orderId) leader.orderId = member.orderId;
        if (member.syncError) leader.syncError = member.syncError;
    }
    // A line that once left the leader for the member is home again: it came from no other table.
    if (leader.currentOrder)
        for (const auto& line : leader.currentOrder->items)
            if (line->transferredFromTable == leader.number) line->transferredFromTable.reset();
    // From here on the member holds no order of its own, so these resets have to follow the fold
    // or the handover above, which still read it.
    member.groupedWithTableId = leader.id;
    member.currentOrder.reset();
    member.orderId.reset();
    member.syncError.reset();
    // The member follows a leader that is merely reserved, so a reserved party shows all its
    // tables as reserved. As soon as the leader has an order, or is in another state, the member
    // counts as occupied.
    member.status = leader.status == TableStatus::reserved && !leader.currentOrder
                        ? TableStatus::reserved
                        : TableStatus::occupied;
}

// Joins the orders first, then writes the member list on the leader, and saves once for the whole
// group. Unknown tables and the leader itself are passed over when orders are joined.
QCoro::Task<> TableController::groupTables(qint64 leaderId, QList<qint64> memberIds) {
    checkRestaurant();
    logFloorGroup(QStringLiteral("Agrupamento: mesa ") + QString::number(leaderId) +
                  QStringLiteral(" + ") + joinedTableIds(memberIds));
    const TablePtr leader = findTable(leaderId);
    if (!leader || memberIds.isEmpty()) co_return;
    for (qint64 id : memberIds) {
        const TablePtr member = findTable(id);
        if (!member || member == leader) continue;
        _joinGroup(*leader, *member);
    }
    QList<qint64> ids = leader->groupedTableIds;
    // Compared with the list as it stood before this call, so extending a group keeps its present
    // members once: a leader with [4, 5] grouped with [5, 6] ends with [4, 5, 6].
    const QList<qint64> previous = leader->groupedTableIds;
    for (qint64 id : memberIds)
        if (!previous.contains(id) && id != leaderId) ids.append(id);
    leader->groupedTableIds = ids;
    // Grouping free tables seats a party even before anything is ordered. A reserved leader stays
    // reserved, which matches the state _joinGroup gave its members.
    if (leader->status == TableStatus::free) leader->status = TableStatus::occupied;
    co_await saveToServer();
    notify();
}

// Orders are not split again: what was folded into the leader stays there, and the members go back
// to the floor free and empty.
QCoro::Task<> TableController::ungroupTables(qint64 leaderId) {
    checkRestaurant();
    const TablePtr leader = findTable(leaderId);
    if (!leader) co_return;
    for (qint64 id : leader->groupedTableIds) {
        const TablePtr member = findTable(id);
        if (!member) continue;
        // _clearTable leaves group links alone, so the link to the leader has to be reset
        // separately or the freed table would still count as grouped.
        member->groupedWithTableId.reset();
        _clearTable(*member);
    }
    leader->groupedTableIds.clear();
    co_await saveToServer();
    notify();
}

// Takes some tables out of a group while the leader keeps the others, its order and its state.
QCoro::Task<> TableController::ungroupSpecificTables(qint64 leaderId, QList<qint64> memberIds) {
    checkRestaurant();
    const TablePtr leader = findTable(leaderId);
    if (!leader) co_return;
    for (qint64 id : memberIds) {
        if (const TablePtr member = findTable(id)) {
            member->groupedWithTableId.reset();
            _clearTable(*member);
        }
        // Done even when the table is not found, so an id with no table behind it leaves the group
        // too.
        leader->groupedTableIds.removeOne(id);
    }
    co_await saveToServer();
    notify();
}

QList<qint64> TableController::getGroupedTableNumbers(qint64 leaderId) const {
    QList<qint64> numbers;
    const TablePtr leader = findTable(leaderId);
    if (!leader) return numbers;
    for (qint64 id : leader->groupedTableIds) {
        const TablePtr member = findTable(id);
        // A member that is not on the floor counts as 0 and is left out along with tables that
        // have no positive number, so the result can be shorter than the group.
        const qint64 number = member ? member->number : 0;
        if (number > 0) numbers.append(number);
    }
    return numbers;
}

// The pointers are the floor's own tables, in the order of the group; ids without a table are
// skipped.
QList<TableController::TablePtr> TableController::getGroupedTableModels(qint64 leaderId) const {
    QList<TablePtr> members;
    const TablePtr leader = findTable(leaderId);
    if (!leader) return members;
    for (qint64 id : leader->groupedTableIds)
        if (const TablePtr member = findTable(id)) members.append(member);
    return members;
}

QList<TableController::TablePtr> TableController::getTablesForGrouping(qint64 tableId) const {
    QList<TablePtr> out;
    for (const auto& table : _tables) {
        // A table cannot be grouped with itself, nor while it belongs to another leader.
        if (table->id == tableId || table->groupedWithTableId) continue;
        // Tables awaiting payment or cancelled are not offered.
        if (table->status == TableStatus::occupied || table->status == TableStatus::free ||
            table->status == TableStatus::reserved)
            out.append(table);
    }
    return out;
}

// transferOrder checks this same condition again, because a table listed here may be taken before
// the user picks it.
QList<TableController::TablePtr> TableController::availableTablesForTransfer() const {
    QList<TablePtr> out;
    for (const auto& table : _tables)
        if (table->status == TableStatus::free && !table->groupedWithTableId) out.append(table);
    return out;
}

namespace {

// What a transfer changed, so that a move the back end refuses can be taken back.
struct TransferUndo final {
    bool whole = false;
    // Copying a table copies only the pointer to its order. The order itself is changed in place
    // by the move, which is why its lines, sums and table number are kept separately below.
    RestaurantTableModel source;
    RestaurantTableModel target;
    // The list is a copy but the lines are shared, so it restores which lines the order had and
    // not what was changed inside them.
    QList<std::shared_ptr<TableOrderItem>> sourceItems;
    double sourceSubtotal = 0;
    double sourceTotal = 0;
    qint64 orderTableNumber = 0;
    // Each moved line with the origin it had before, since the move overwrites
    // transferredFromTable on the shared line.
    QList<std::pair<std::shared_ptr<TableOrderItem>, std::optional<qint64>>> lineOrigins;
};

// The lines of `now` that none of `before` is (known by instant and product, as the floor's
// merge knows them): what reached a table while its move waited for the back end's answer.
QList<std::shared_ptr<TableOrderItem>> linesSince(
    const std::shared_ptr<TableOrderData>& now,
    const QList<std::shared_ptr<TableOrderItem>>& before) {
    QList<std::shared_ptr<TableOrderItem>> out;
    if (!now) return out;
    QSet<FloorMark> known;
    // Marks are compared and not pointers, so a line counts as known even when another object
    // stands for it by now. With A and B before and A, B and C now, only C is returned.
    for (const auto& line : before) known.insert(TableFloorMarks::lineMark(*line));
    for (const auto& line : now->items)
        if (!known.contains(TableFloorMarks::lineMark(*line))) out.append(line);
    return out;
}

}  // namespace

// Wraps TransferUndo so that the controller's declaration can name a type for _undoTransfer: a
// type from an unnamed namespace can only be named in this source file.
struct TableController::PendingTransfer final {
    TransferUndo undo;
};

// Moves first and asks afterwards: the floor is changed, saved and shown, then the back end is
// told, and a refusal is undone. notPossible means nothing was touched, refused that the move was
// made and taken back. Without a back-end id there is nobody to ask, and the local move is the
// result.
QCoro::Task<TransferOutcome> TableController::transferOrder(
    qint64 fromId, qint64 toId, std::optional<QList<ItemPtr>> selected) {
    checkRestaurant();
    if (fromId == toId) co_return TransferOutcome::notPossible;
    const TablePtr source = findTable(fromId);
    const TablePtr target = findTable(toId);
    if (!source || !target) co_return TransferOutcome::notPossible;
    if (target->status != TableStatus::free || target->groupedWithTableId) {
        logFloorGroup(QStringLiteral("Transferência abortada: mesa ") + QString::number(toId) +
                          QStringLiteral(" não está mais livre"),
                      LogLevel::warning);
        co_return TransferOutcome::notPossible;
    }
    QList<ItemPtr> active;
    if (source->currentOrder)
        for (const ItemPtr& line : source->currentOrder->items)
            if (!line->removed) active.append(line);
    const QList<ItemPtr> selection = selected ? *selected : active;
    // A table without an order may still move, taking its state, note and group along; one with an
    // order needs at least one line to move.
    if (source->currentOrder && selection.isEmpty()) co_return TransferOutcome::notPossible;
    // Counted against the active lines only. Of 5 lines with 1 removed, choosing 4 is a whole move
    // and the removed line goes along; choosing 2 is a partial one and the removed line stays on
    // the source.
    const bool whole = !source->currentOrder || selection.size() == active.size();
    logFloorGroup(
        QStringLiteral("Transferência: mesa %1 → %2 (").arg(fromId).arg(toId) +
        (whole ? QStringLiteral("total")
               : QStringLiteral("%1 de %2 itens").arg(selection.size()).arg(active.size())) +
        QLatin1Char(')'));

    auto pending = std::make_shared<PendingTransfer>();
    TransferUndo& undo = pending->undo;
    undo.whole = whole;
    // The snapshot has to be complete before the lines are marked and the tables changed below.
    undo.source = *source;
    undo.target = *target;
    if (source->currentOrder) {
        undo.sourceItems = source->currentOrder->items;
        undo.sourceSubtotal = source->currentOrder->subtotal;
        undo.sourceTotal = source->currentOrder->total;
        undo.orderTableNumber = source->currentOrder->tableNumber;
    }
    for (const ItemPtr& line : selection) {
        // The old origin is noted before the next line overwrites it with the source's number.
        undo.lineOrigins.append({line, line->transferredFromTable});
        line->transferredFromTable = source->number;
    }
    if (whole)
        _moveWholeOrder(*source, *target);
    else
        _movePartialOrder(*source, *target, selection);
    co_await saveToServer();
    notify();

    // Both tables are looked up again by id, as the floor may have changed during the save.
    const TablePtr moved = findTable(toId);
    const TablePtr left = findTable(fromId);
    // After a whole move the back-end id went to the target with the order; after a partial one it
    // is still on the source, and the target has none yet.
    const std::optional<qint64> orderId =
        whole ? (moved ? moved->orderId : std::nullopt) : (left ? left->orderId : std::nullopt);
    if (!orderId || !moved) co_return TransferOutcome::moved;
    // Left unset for a whole move; a partial one names each line by product and quantity.
    std::optional<QList<TransferredLine>> items;
    if (!whole) {
        items.emplace();
        for (const ItemPtr& line : selection) items->append({line->productId, line->quantity});
    }
    const std::optional<qint64> resulting =
        co_await _repository.transferOrderTable(*orderId, moved->number, items);
    if (resulting) {
        const TablePtr now = findTable(toId);
        // After a partial move the target has no id, so the one returned is stored and saved here.
        // If a whole move returns the id the table already holds, the second save is spared.
        if (now && now->orderId != *resulting) {
            now->orderId = *resulting;
            co_await saveToServer();
            notify();
        }
        co_return TransferOutcome::moved;
    }
    // The back end still has the order on the source table: the move is taken back here, so
    // both PCs and the bill keep showing where the order really is.
    co_await _undoTransfer(pending);
    co_return TransferOutcome::refused;
}

// Hands the same order object over, so nothing is recalculated. The fields have to be copied
// before _clearTable empties the source.
void TableController::_moveWholeOrder(RestaurantTableModel& source, RestaurantTableModel& target) {
    target.currentOrder = source.currentOrder;
    target.status = source.status;
    target.orderId = source.orderId;
    target.tableNote = source.tableNote;
    target.syncError = source.syncError;
    if (target.currentOrder) target.currentOrder->tableNumber = target.number;
    _clearTable(source);
    if (source.isGroupLeader()) {
        // The group moves with its order: if table 3 leads [4, 5] and moves to 9, then 9 leads [4,
        // 5] and both members point to 9. Both sides of the link must change together.
        target.groupedTableIds = source.groupedTableIds;
        for (qint64 id : target.groupedTableIds)
            if (const TablePtr member = findTable(id)) member->groupedWithTableId = target.id;
        source.groupedTableIds.clear();
    }
}

// Splits the order in two. The source must have one, which holds because transferOrder treats a
// table without an order as a whole move. The chosen lines are shared with the new order, not
// copied, and the source's discount and tax are not carried over.
void TableController::_movePartialOrder(RestaurantTableModel& source, RestaurantTableModel& target,
                                        const QList<ItemPtr>& selection) {
    const TableOrderData& from = *source.currentOrder;
    auto moved = std::make_shared<TableOrderData>();
    moved->tableNumber = target.number;
    moved->items = selection;
    moved->orderNote = from.orderNote;
    moved->createdAt = TableMoment::now();
    moved->status = from.status;
    moved->createdBy = from.createdBy;
    moved->headerLabel = from.headerLabel;
    recalculateOrderTotals(*moved);
    target.currentOrder = moved;
    target.status = TableStatus::occupied;
    // The new order is not known to the back end yet; transferOrder fills in the id once the
    // answer brings it.
    target.orderId.reset();
    QList<ItemPtr> kept;
    // Lines are told apart by object, so two alike lines can be split, and removed lines that were
    // not chosen remain on the source.
    for (const ItemPtr& line : source.currentOrder->items)
        if (!selection.contains(line)) kept.append(line);
    source.currentOrder->items = kept;
    recalculateOrderTotals(*source.currentOrder);
}

// Takes the snapshot by shared pointer so it lives through the waits. New lines are gathered
// first, then both tables are put back, then the new lines are added. If A and B moved from 3 to 9
// and C reached 9 meanwhile, A and B return to 3 and 9 keeps C alone.
QCoro::Task<> TableController::_undoTransfer(std::shared_ptr<PendingTransfer> pending) {
    const TransferUndo& undo = pending->undo;
    const TablePtr source = findTable(undo.source.id);
    const TablePtr target = findTable(undo.target.id);
    logFloorGroup(QStringLiteral("Transferência recusada pelo servidor: mesa %1 → %2 desfeita")
                      .arg(undo.source.id)
                      .arg(undo.target.id),
                  LogLevel::error);
    for (const auto& [line, origin] : undo.lineOrigins) line->transferredFromTable = origin;
    // Rounds another PC put on either table while the answer was awaited came in with this PC's
    // merges: taking the move back must not take them off with it.
    QList<ItemPtr> moved;
    for (const auto& entry : undo.lineOrigins) moved.append(entry.first);
    // Has to be worked out before the tables are overwritten below, which would lose the very
    // lines looked for.
    const QList<ItemPtr> cameToSource =
        source ? linesSince(source->currentOrder, undo.sourceItems + moved) : QList<ItemPtr>();
    const QList<ItemPtr> cameToTarget =
        target ? linesSince(target->currentOrder, undo.sourceItems + moved) : QList<ItemPtr>();
    if (source) {
        *source = undo.source;
        // The restored table may point to the order object the move altered, so its contents are
        // put back one by one.
        if (source->currentOrder) {
            source->currentOrder->items = undo.sourceItems;
            source->currentOrder->subtotal = undo.sourceSubtotal;
            source->currentOrder->total = undo.sourceTotal;
            source->currentOrder->tableNumber = undo.orderTableNumber;
        }
        // A whole move had pointed the members to the target; they get their first leader back.
        for (qint64 id : source->groupedTableIds)
            if (const TablePtr member = findTable(id)) member->groupedWithTableId = source->id;
    }
    if (target) *target = undo.target;
    if (source && source->currentOrder && !cameToSource.isEmpty()) {
        source->currentOrder->items.append(cameToSource);
        recalculateOrderTotals(*source->currentOrder);
    }
    // The target was free before the move, so lines that arrived there need an order of their own
    // and make the table occupied.
    if (target && !cameToTarget.isEmpty()) {
        auto order = std::make_shared<TableOrderData>();
        order->tableNumber = target->number;
        order->items = cameToTarget;
        order->createdAt = TableMoment::now();
        recalculateOrderTotals(*order);
        target->currentOrder = order;
        target->status = TableStatus::occupied;
    }
    // The move had already been saved, so taking it back has to be saved as well.
    co_await saveToServer();
    notify();
}
