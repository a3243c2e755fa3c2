#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/table/domain/models/restaurant_table_model.h"
#include "features/table/domain/models/table_fee_model.h"
#include "interface/sale_finishing.h"
#include "interface/table_floor.h"
#include "util/json_fwd.h"

class FloorConfirmations;
class TablePrinting;
class TableRepository;
struct FloorMark;
struct FloorSnapshot;

// What the floor needs besides its repository, asked anew whenever it is needed: the signed-in
// owner's first restaurant, the signed-in employee's restaurant, whether the cash register holds
// an open session, and what prints the floor's bills and tickets (nothing prints without it).
struct TableControllerDeps final {
    std::function<std::optional<qint64>()> profileRestaurantId;
    std::function<std::optional<qint64>()> employeeRestaurantId;
    std::function<bool()> cashRegisterOpen;
    std::function<TablePrinting*()> printing;
};

// How a transfer ended: moved (here and, for an order the back end holds, there too), not
// possible (the tables or lines were not what the move needs; nothing changed), or refused by the
// back end (the move was taken back here).
enum class TransferOutcome { moved, notPossible, refused };

struct TableControllerOptions final {
    // How long a partial-payment check of an order stands before the tiles ask again.
    qint64 partialCheckMs = 90'000;
    // How long after a push its confirming read goes out, at least: twice the median of the
    // recent reads when that is longer. A push of another PC that read the floor before this one
    // landed may still be on its way, and a read before it would confirm what it then overwrites.
    qint64 confirmSettleMs = 250;
    // At most this long: a read slowed by a cold connection or a busy PC must not hold every
    // confirmation, and the next load behind it, for seconds.
    qint64 confirmSettleMaxMs = 1'500;
    // Pushes of lines the server keeps losing before their table shows its sync error.
    int pushRounds = 5;
    // The share added to the wait before a confirming read after a round pushed again, from 0
    // to the bound it is given: drawn at random unless set.
    std::function<qint64(qint64 bound)> retrySpreadMs;
    // Between the payment sheet closing and the print of the table's closing.
    int printAfterPaymentViewMs = ::printAfterPaymentViewMs;
};

// The one holder of the dine-in floor for the process: the tables with their orders, the fees,
// the module switch and the PC's two floor settings, kept under the current restaurant's keys in
// the preferences store and in step with the back end's table-settings document that every PC of
// the restaurant shares. Every change is made in memory at once, then saveToServer stores it and
// pushes the whole floor; before a push the server's floor is read again and merged, so what
// another PC added is never pushed away.
class TableController final : public Controller, public TableFloor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableController)

public:
    using TablePtr = std::shared_ptr<RestaurantTableModel>;
    using OrderPtr = std::shared_ptr<TableOrderData>;
    using ItemPtr = std::shared_ptr<TableOrderItem>;

    TableController(TableRepository& repository, TableControllerDeps deps,
                    TableControllerOptions options = {}, QObject* parent = nullptr);
    ~TableController() override;

    // ---- state -----------------------------------------------------------------------------
    bool tablesEnabled() const { return _tablesEnabled; }
    qint64 tableCount() const { return _tableCount; }
    const QList<TablePtr>& tables() const { return _tables; }
    bool hideGroupedMembers() const { return _hideGroupedMembers; }
    bool showFloatingCalc() const { return _showFloatingCalc; }
    // A copy: the list changes only through the fee operations.
    QList<TableFee> tableFees() const { return _tableFees; }
    qint64 saveGeneration() const { return _saveGeneration; }
    std::optional<TableStatus> statusFilter() const { return _statusFilter; }
    bool groupedOnlyFilter() const { return _groupedOnlyFilter; }
    bool avulsoOnlyFilter() const { return _avulsoOnlyFilter; }
    std::optional<qint64> pendingSummaryTableId() const { return _pendingSummaryTableId; }
    std::optional<qint64> lastSeenWaiterNoteId() const { return _lastSeenWaiterNoteId; }
    // "restaurant_" + the current restaurant's id + "_", "restaurant_0_" without one.
    QString restaurantPrefix() const;

    // ---- storage and synchronisation --------------------------------------------------------
    QCoro::Task<> loadTablesForCurrentRestaurant() override;
    // Records a change: raises the generation, starts the push and completes once the store is
    // written; the push goes on by itself.
    QCoro::Task<> saveToServer();
    // Completes when the last push started has ended (at once when none runs).
    QCoro::Task<> waitForPendingPush();
    // subtotal and total of the order from its lines (add-ons included); stores nothing.
    static void recalculateOrderTotals(TableOrderData& order);
    // The floor of another restaurant is dropped at once: called when the signed-in account may
    // have changed.
    void checkRestaurant();

    // ---- table order operations -------------------------------------------------------------
    QCoro::Task<> addTableOrder(qint64 tableId, OrderPtr order);
    void confirmOrderCreated(qint64 tableId, qint64 orderId);
    void markOrderSyncFailed(qint64 tableId);
    QCoro::Task<> updateTableNote(qint64 tableId, QString note);
    QCoro::Task<> requestPayment(qint64 tableId);
    QCoro::Task<> reopenTable(qint64 tableId);
    QCoro::Task<> completeTableOrder(qint64 tableId);
    QCoro::Task<> freeTable(qint64 tableId);
    // Reserves the table; an order on it keeps its id.
    QCoro::Task<> updateTableStatus(qint64 tableId);
    // True once the table is cancelled; false when the back end refused to cancel its order,
    // which then stays open on the table.
    QCoro::Task<bool> cancelTableOrder(qint64 tableId);
    QCoro::Task<> deleteTableOrder(qint64 tableId);
    // Marks the line at that position of the table's order removed, refreshes the totals, saves
    // and notifies; the removed line, or none when the table, its order or the position is gone.
    QCoro::Task<ItemPtr> removeOrderLine(qint64 tableId, int position);
    QCoro::Task<> clearCancelledTable(qint64 tableId);
    QCoro::Task<TablePtr> criarPedidoAvulso(QString name);

    // ---- the commands after which the floor prints by itself ------------------------------
    // A payment request; then the bill with the fees, where its automatic switch says so.
    QCoro::Task<> requestPaymentWithBill(qint64 tableId);
    // cancelTableOrder; once the back end took it, the order as it was prints marked cancelled.
    QCoro::Task<bool> cancelTableOrderWithTicket(qint64 tableId);
    // removeOrderLine; then the removed line's cancellation ticket.
    QCoro::Task<ItemPtr> removeOrderLineWithTicket(qint64 tableId, int position);
    // A table the server closed as paid: whether its closing prints is judged before the table
    // is freed, then the table is freed and `freed` runs (the floor's views close and say so),
    // and printAfterPaymentViewMs later the closing prints with the fees the bill charged.
    QCoro::Task<> completePaidTable(RestaurantTableModel table, OrderPtr order,
                                    QList<TableFee> charged, std::function<void()> freed);

    // ---- grouping and transfer --------------------------------------------------------------
    QCoro::Task<> groupTables(qint64 leaderId, QList<qint64> memberIds);
    QCoro::Task<> ungroupTables(qint64 leaderId);
    QCoro::Task<> ungroupSpecificTables(qint64 leaderId, QList<qint64> memberIds);
    QList<qint64> getGroupedTableNumbers(qint64 leaderId) const;
    QList<TablePtr> getGroupedTableModels(qint64 leaderId) const;
    QList<TablePtr> getTablesForGrouping(qint64 tableId) const;
    QList<TablePtr> availableTablesForTransfer() const;
    // `selected` none moves every active line.
    QCoro::Task<TransferOutcome> transferOrder(qint64 fromId, qint64 toId,
                                               std::optional<QList<ItemPtr>> selected);

    // ---- queries, filters and per-order flags -----------------------------------------------
    int freeTables() const { return countWithStatus(TableStatus::free); }
    int occupiedTables() const { return countWithStatus(TableStatus::occupied); }
    int awaitingPaymentTables() const { return countWithStatus(TableStatus::awaitingPayment); }
    int reservedTables() const { return countWithStatus(TableStatus::reserved); }
    int cancelledTables() const { return countWithStatus(TableStatus::cancelled); }
    int avulsoCount() const;
    int groupedTablesCount() const;
    TablePtr getTable(qint64 id) const;
    QList<TablePtr> filteredTables() const;
    void setStatusFilter(TableStatus status);
    void toggleGroupedFilter();
    void toggleAvulsoFilter();
    void clearFilter();
    void setPartialPaid(qint64 orderId, double amount);
    double partialPaidFor(qint64 orderId) const;
    bool shouldCheckPartial(qint64 orderId) const;
    bool markPartialLoading(qint64 orderId);
    void unmarkPartialLoading(qint64 orderId);
    qint64 markPartialChecked(qint64 orderId);
    void requestShowSummary(qint64 tableId);
    void clearPendingSummary();

    // ---- waiter payment notes ---------------------------------------------------------------
    QCoro::Task<> pollWaiterPaymentNotes() override;
    QCoro::Task<> refreshPendingConfirmations();
    void markPendingConfirmation(qint64 orderId);
    void clearPendingConfirmation(qint64 orderId);
    bool hasPendingConfirmation(std::optional<qint64> orderId) const;
    QSet<qint64> pendingConfirmationOrderIds() const { return _pendingConfirmationOrderIds; }

    // ---- fees, ranges and settings ----------------------------------------------------------
    QCoro::Task<> addTableFee(QString name, bool required, TableFeeType type, double amount);
    QCoro::Task<> removeTableFee(QString feeId);
    QCoro::Task<bool> setDefaultFee(QString feeId);
    QCoro::Task<> clearDefaultFee();
    QCoro::Task<int> addTableRange(qint64 first, qint64 last);
    QCoro::Task<> removeTableRange(qint64 first, qint64 last);
    QList<QPair<qint64, qint64>> tableRanges() const;
    QCoro::Task<> toggleTablesEnabled(bool value);
    QCoro::Task<> toggleHideGroupedMembers(bool value);
    QCoro::Task<> toggleFloatingCalc(bool value);

    // TableFloor
    QList<TableFloorEntry> floorEntries() const override;

    // The table-settings document of the floor as it stands, in JSON text: the body of a push.
    QByteArray settingsBody() const;

private:
    QString _key(const QString& name) const;
    int countWithStatus(TableStatus status) const;
    TablePtr findTable(qint64 id) const;
    void _generateTables(qint64 count);
    void _saveToLocal();
    void _loadFromLocal();
    void _persistFees();
    // The sync errors beside the floor: written from the tables, put back on the tables whose
    // order is still the one that failed.
    void _storeSyncErrors();
    void _restoreSyncErrors();
    // What of the floor the server is not known to hold, beside the floor in the store.
    void _storePendingMarks();
    void _restorePendingMarks();
    void _startPush();
    QCoro::Task<> _pushToServer(QFuture<void> previous, std::shared_ptr<void> done, QString prefix,
                                qint64 serial);
    struct ServerRead;
    QCoro::Task<ServerRead> _readServerFloor(QString prefix);
    // Merges the server's floor read afresh, keeping `kept`, and pushes the result.
    QCoro::Task<> _pushMerged(FloorSnapshot server, QSet<FloorMark> kept);
    void _showFloorSyncErrors(const QSet<FloorMark>& overwritten);
    void _clearFloorSyncErrors();
    QList<RestaurantTableModel> _tableValues() const;
    qint64 _settleMs() const;
    // Takes the merged floor into memory, keeping the table objects that did not change.
    void _applyFloor(const FloorSnapshot& floor);
    FloorSnapshot _snapshot() const;
    // Steps of a load once the push it waited for has ended.
    QCoro::Task<> _loadFromServer(QString prefix);
    void _floorLoaded(const QString& prefix);
    void _dropFloor();
    void _forgetOrderFlags(const RestaurantTableModel& table);
    void _clearTable(RestaurantTableModel& table);
    void _dissolveMembership(RestaurantTableModel& table);
    void _joinGroup(RestaurantTableModel& leader, RestaurantTableModel& member);
    bool _announceNote(const Json& note);
    struct PendingTransfer;
    void _moveWholeOrder(RestaurantTableModel& source, RestaurantTableModel& target);
    void _movePartialOrder(RestaurantTableModel& source, RestaurantTableModel& target,
                           const QList<ItemPtr>& selection);
    QCoro::Task<> _undoTransfer(std::shared_ptr<PendingTransfer> pending);

    TableRepository& _repository;
    TableControllerDeps _deps;
    TableControllerOptions _options;

    bool _tablesEnabled = false;
    qint64 _tableCount = 0;
    QList<TablePtr> _tables;
    bool _hideGroupedMembers = false;
    bool _showFloatingCalc = false;
    QList<TableFee> _tableFees;
    std::optional<TableStatus> _statusFilter;
    bool _groupedOnlyFilter = false;
    bool _avulsoOnlyFilter = false;
    QSet<qint64> _pendingConfirmationOrderIds;
    std::optional<qint64> _pendingSummaryTableId;
    QHash<qint64, double> _partialPaidByOrder;
    QSet<qint64> _partialLoadingOrderIds;
    QHash<qint64, qint64> _partialCheckedAt;
    std::optional<qint64> _lastSeenWaiterNoteId;
    qint64 _saveGeneration = 0;
    // The generation the server is known to hold: a change after it has not reached the server.
    qint64 _pushedGeneration = 0;
    std::optional<QFuture<void>> _pendingPush;
    // The floor as the server held it at the last load or push: what a merge compares with.
    std::unique_ptr<FloorSnapshot> _baseline;
    // What this PC made that the server is not known to hold yet.
    std::unique_ptr<FloorConfirmations> _confirmations;
    // Times the floor's reads and pushes; the recent reads' lengths, and those of the pushes
    // from their read to their answer, set the confirming wait.
    QElapsedTimer _readClock;
    QList<qint64> _readLengthsMs;
    QList<qint64> _pushLengthsMs;
    // The push started last; an earlier one leaves the confirming to it.
    qint64 _pushSerial = 0;
    // The wait of a push before its confirming read.
    QPointer<QTimer> _settleWait;

    // The restaurant whose floor is in memory; none before anything was loaded.
    std::optional<QString> _floorPrefix;
    // After a change of account: the restaurant whose floor has not loaded yet, whose pushes wait.
    std::optional<QString> _blockedPrefix;

    // ---- the payment sheet's memory of each order, kept for the process, never stored --------
public:
    // The fee switches last chosen on the order's payment sheet; none for an order not seen.
    std::optional<QHash<QString, bool>> feeSwitchesOf(qint64 orderId) const;
    void rememberFeeSwitches(qint64 orderId, QHash<QString, bool> switches);
    void forgetFeeSwitches(qint64 orderId);
    // True, keeping `now` as the order's last waiter request, when none was kept or the last one
    // is more than `windowMs` old; the moment is kept before anything is sent, so a request that
    // fails is not repeated inside the window either.
    bool claimWaiterRequest(qint64 orderId, const QDateTime& now, qint64 windowMs);

private:
    QHash<qint64, QHash<QString, bool>> _feeSwitchesByOrder;
    QHash<qint64, QDateTime> _waiterRequestAt;
};
