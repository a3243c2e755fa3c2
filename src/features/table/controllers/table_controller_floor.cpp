// What the floor's screens read (counters, filters, per-order flags) and the floor's
// configuration (fees, ranges of tables, the module switch and the PC's two settings).

#include "features/table/controllers/table_controller.h"

#include <algorithm>

#include "features/table/domain/repositories/table_repository.h"
#include "features/table/helpers/table_order_rules.h"
#include "helper/runtime/detached_task.h"
#include "util/clock.h"

// ---- counters and filters ----------------------------------------------------------------------

int TableController::countWithStatus(TableStatus status) const {
    return static_cast<int>(
        std::count_if(_tables.begin(), _tables.end(),
                      [status](const TablePtr& t) { return t->status == status; }));
}

int TableController::avulsoCount() const {
    return static_cast<int>(std::count_if(_tables.begin(), _tables.end(),
                                          [](const TablePtr& t) { return t->isAvulso; }));
}

int TableController::groupedTablesCount() const {
    return static_cast<int>(std::count_if(_tables.begin(), _tables.end(),
                                          [](const TablePtr& t) { return t->isGrouped(); }));
}

TableController::TablePtr TableController::getTable(qint64 id) const {
    return findTable(id);
}

// At most one of the three filters is set at a time, since each setter resets the other two; with
// none set, every table passes. The order of the floor's list is kept.
QList<TableController::TablePtr> TableController::filteredTables() const {
    QList<TablePtr> out;
    for (const auto& table : _tables) {
        bool shown = true;
        if (_groupedOnlyFilter)
            shown = table->isGrouped();
        else if (_avulsoOnlyFilter)
            shown = table->isAvulso;
        else if (_statusFilter)
            shown = table->status == *_statusFilter;
        // This test comes after the filter and overrides it: a table that points to a leader is
        // hidden even when it matches. The counters skip this step, so with three occupied tables,
        // two of them members, occupiedTables() gives 3 while the list shows 1.
        if (shown && _hideGroupedMembers && table->groupedWithTableId) shown = false;
        if (shown) out.append(table);
    }
    return out;
}

// Choosing the status that is already the sole filter switches it off; any other choice replaces
// what was set. An empty filter differs from every status, so the first choice always sets it.
void TableController::setStatusFilter(TableStatus status) {
    if (_statusFilter != status || _groupedOnlyFilter || _avulsoOnlyFilter) {
        _statusFilter = status;
        _groupedOnlyFilter = false;
        _avulsoOnlyFilter = false;
    } else {
        _statusFilter.reset();
    }
    notify();
}

// Switching this filter off leaves no filter at all: the status that was chosen before it is not
// brought back.
void TableController::toggleGroupedFilter() {
    _groupedOnlyFilter = !_groupedOnlyFilter;
    if (_groupedOnlyFilter) {
        _statusFilter.reset();
        _avulsoOnlyFilter = false;
    }
    notify();
}

void TableController::toggleAvulsoFilter() {
    _avulsoOnlyFilter = !_avulsoOnlyFilter;
    if (_avulsoOnlyFilter) {
        _statusFilter.reset();
        _groupedOnlyFilter = false;
    }
    notify();
}

void TableController::clearFilter() {
    _statusFilter.reset();
    _groupedOnlyFilter = false;
    _avulsoOnlyFilter = false;
    notify();
}

// ---- per-order flags ---------------------------------------------------------------------------

void TableController::setPartialPaid(qint64 orderId, double amount) {
    // The amount replaces the earlier one and is not added to it: 20 and then 35 leaves 35.
    _partialPaidByOrder.insert(orderId, amount);
    notify();
}

double TableController::partialPaidFor(qint64 orderId) const {
    // An order without an entry reads as 0, so callers can't tell it from one recorded with 0.
    return _partialPaidByOrder.value(orderId, 0);
}

bool TableController::shouldCheckPartial(qint64 orderId) const {
    const auto it = _partialCheckedAt.constFind(orderId);
    if (it == _partialCheckedAt.constEnd()) return true;
    // With the default of 90000 ms, an order checked at 1000000 is due again from 1090000 on; one
    // never checked is due at once.
    return Clock::nowMs() - *it >= _options.partialCheckMs;
}

// Claims the order for one check at a time: false means another caller holds it. Whoever gets true
// must call unmarkPartialLoading on every way out, failures included, or later claims for that
// order keep being refused.
bool TableController::markPartialLoading(qint64 orderId) {
    if (_partialLoadingOrderIds.contains(orderId)) return false;
    _partialLoadingOrderIds.insert(orderId);
    return true;
}

void TableController::unmarkPartialLoading(qint64 orderId) {
    _partialLoadingOrderIds.remove(orderId);
}

qint64 TableController::markPartialChecked(qint64 orderId) {
    const qint64 now = Clock::nowMs();
    _partialCheckedAt.insert(orderId, now);
    return now;
}

void TableController::requestShowSummary(qint64 tableId) {
    // There is one slot, so a newer request replaces one not yet shown. Clearing it does not
    // notify.
    _pendingSummaryTableId = tableId;
    notify();
}

void TableController::clearPendingSummary() {
    _pendingSummaryTableId.reset();
}

// Covers the whole floor, whatever filter is set and even when grouped members are hidden.
QList<TableFloorEntry> TableController::floorEntries() const {
    QList<TableFloorEntry> out;
    out.reserve(_tables.size());
    for (const auto& table : _tables)
        out.append(TableFloorEntry{table->id, table->number, table->groupedTableIds});
    return out;
}

// ---- fees --------------------------------------------------------------------------------------

QCoro::Task<> TableController::addTableFee(QString name, bool required, TableFeeType type,
                                           double amount) {
    checkRestaurant();
    // Milliseconds times 1000 leave the last three digits at zero, which is the room the loop
    // below counts in: 5123 ms gives 5123000, then 5123001 if that id is taken.
    const qint64 micros = Clock::now().toMSecsSinceEpoch() * 1000;
    QString id = TableOrderRules::feeId(micros);
    // Two fees added within one millisecond would share an id: the next microsecond is taken.
    for (qint64 step = 1; std::any_of(_tableFees.begin(), _tableFees.end(),
                                      [&id](const TableFee& f) { return f.id == id; });
         ++step)
        id = TableOrderRules::feeId(micros + step);
    _tableFees.append(TableFee{.id = id,
                               .name = name.trimmed(),
                               .type = type,
                               .amount = amount,
                               .required = required,
                               .isDefault = false});
    _persistFees();
    // The save is not awaited, so this task may end before the store is written, unlike the range
    // operations. The fee list must be complete before this call.
    runDetached(saveToServer(), QStringLiteral("table floor save"));
    notify();
    co_return;
}

QCoro::Task<> TableController::removeTableFee(QString feeId) {
    checkRestaurant();
    // An unknown id removes nothing but still saves and notifies. Removing the default fee leaves
    // no default; no other fee takes its place.
    _tableFees.removeIf([&feeId](const TableFee& f) { return f.id == feeId; });
    _persistFees();
    runDetached(saveToServer(), QStringLiteral("table floor save"));
    notify();
    co_return;
}

QCoro::Task<bool> TableController::setDefaultFee(QString feeId) {
    checkRestaurant();
    const auto it = std::find_if(_tableFees.begin(), _tableFees.end(),
                                 [&feeId](const TableFee& f) { return f.id == feeId; });
    // Both checks run before any flag changes, so a refusal keeps the current default and saves
    // nothing.
    if (it == _tableFees.end() || !TableOrderRules::mayBeDefaultFee(it->name)) co_return false;
    // One pass sets the new default and clears the old one, so two fees never stay marked
    // together.
    for (TableFee& fee : _tableFees) fee.isDefault = fee.id == feeId;
    _persistFees();
    runDetached(saveToServer(), QStringLiteral("table floor save"));
    notify();
    co_return true;
}

QCoro::Task<> TableController::clearDefaultFee() {
    checkRestaurant();
    for (TableFee& fee : _tableFees) fee.isDefault = false;
    _persistFees();
    runDetached(saveToServer(), QStringLiteral("table floor save"));
    notify();
    co_return;
}

// ---- ranges
// --------------------------------------------------------------------------------------

QCoro::Task<int> TableController::addTableRange(qint64 first, qint64 last) {
    checkRestaurant();
    // Numbers start at 1; a reversed or non-positive range ends here with nothing changed or
    // saved.
    if (first <= 0 || last < first) co_return 0;
    QSet<qint64> used;
    for (const auto& table : _tables) used.insert(table->number);
    int added = 0;
    for (qint64 n = first; n <= last; ++n) {
        // Existing numbers are skipped with their orders untouched: asking for 1 to 5 when 2 and 4
        // exist adds 1, 3 and 5 and returns 3.
        if (used.contains(n)) continue;
        _tables.append(std::make_shared<RestaurantTableModel>(RestaurantTableModel::freeTable(n)));
        ++added;
    }
    if (added == 0) co_return 0;
    // New tables were appended at the end, so the list is put back in number order; tables sharing
    // a number keep their relative order.
    std::stable_sort(_tables.begin(), _tables.end(),
                     [](const TablePtr& a, const TablePtr& b) { return a->number < b->number; });
    _tableCount = _tables.size();
    co_await saveToServer();
    notify();
    co_return added;
}

QCoro::Task<> TableController::removeTableRange(qint64 first, qint64 last) {
    checkRestaurant();
    if (first <= 0 || last < first) co_return;
    _tables.removeIf([first, last](const TablePtr& t) {
        // Tables in use stay: removing 1 to 5 while 3 is occupied leaves 3. Grouping is tested
        // separately because a table can be free and still belong to a group.
        return t->number >= first && t->number <= last && t->status == TableStatus::free &&
               !t->isGrouped();
    });
    _tableCount = _tables.size();
    co_await saveToServer();
    notify();
}

QList<QPair<qint64, qint64>> TableController::tableRanges() const {
    QList<qint64> numbers;
    numbers.reserve(_tables.size());
    for (const auto& table : _tables) numbers.append(table->number);
    // No ranges are stored; they are worked out from the current table numbers on each call.
    return TableOrderRules::rangesOf(numbers);
}

// ---- switches
// ------------------------------------------------------------------------------------

QCoro::Task<> TableController::toggleTablesEnabled(bool value) {
    checkRestaurant();
    // Switching the module off keeps the floor with its orders, here and on the server: switching
    // it on again shows them as they were.
    _tablesEnabled = value;
    co_await saveToServer();
    notify();
}

QCoro::Task<> TableController::toggleHideGroupedMembers(bool value) {
    _hideGroupedMembers = value;
    // This setting belongs to the PC, so it is written straight to the store without saveToServer:
    // no generation is raised and no push starts.
    _repository.writeBool(_key(QStringLiteral("hide_grouped_members")), value);
    notify();
    co_return;
}

QCoro::Task<> TableController::toggleFloatingCalc(bool value) {
    _showFloatingCalc = value;
    _repository.writeBool(_key(QStringLiteral("show_floating_calc")), value);
    notify();
    co_return;
}
