#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/employee/domain/models/employee_model.h"
#include "features/pos/domain/models/partial_payment_model.h"
#include "features/pos/domain/models/waiter_payment_note_model.h"
#include "features/pos/helpers/table_payment_rules.h"
#include "interface/credit_accounts.h"
#include "util/json_fwd.h"
#include "util/troco_helper.h"

class CardTerminalCharge;
class CommissionController;
class EmployeeController;
class PixPaymentSheet;
class PosController;
class ServiceFeeController;
class TableController;

// One payment entry of the sheet: a method and the amount typed for it.
struct TablePayEntry final {
    // What became of the card terminal's charge of the entry.
    enum class Charge { none, approved, declined };

    TablePayMethod method;
    // The amount as the field holds it, in the Brazilian form.
    QString amountText;
    std::optional<CreditAccountCustomer> crediarioCliente;
    std::optional<QString> note;
    bool fromWaiterNote = false;
    bool inQueue = false;
    Charge charge = Charge::none;

    double amount() const { return TablePaymentRules::readAmount(amountText); }
};

struct TablePaymentDeps final {
    PosController* pos = nullptr;
    TableController* tables = nullptr;
    EmployeeController* employees = nullptr;
    ServiceFeeController* serviceFees = nullptr;
    CommissionController* commissions = nullptr;
    CreditAccounts* credit = nullptr;
    CardTerminalCharge* terminal = nullptr;
    PixPaymentSheet* pix = nullptr;
    std::function<bool()> cashRegisterOpen;
    std::function<bool()> isCashier;
};

// What the sheet asks the person, answered by the sheet's dialogs (by fakes in tests).
struct TablePaymentPrompts final {
    // The reversal's dialog: none when not confirmed, else the reason field as typed.
    std::function<QCoro::Task<std::optional<QString>>(PartialPayment)> confirmReverse;
    std::function<QCoro::Task<bool>(QString title, double paid)> confirmClose;
    std::function<QCoro::Task<std::optional<CreditAccountCustomer>>(QList<CreditAccountCustomer>)>
        pickCustomer;
    // The fiscal data of the products: false stops the closing.
    std::function<QCoro::Task<bool>(QList<std::shared_ptr<TableOrderItem>>)> fiscalCheck;
    std::function<void()> closeSheet;
};

struct TablePaymentOutcome final {
    // The table was closed on the server; the fees the bill charged.
    std::function<void(QList<TableFee>)> onPaid;
    // Booking a payment or closing the table failed.
    std::function<void()> onError;
};

struct TablePaymentOptions final {
    // A waiter's sheet asks the cashier at most once in this window per order.
    qint64 waiterRequestWindowMs = 180'000;
};

// The state of one table payment sheet and everything it does: the entries and their totals, the
// fee switches, the partial bookings, the waiter's saved payment and the closing. The sheet shows
// it; it lives on in the flows that outlast the sheet (a closing goes on after the sheet closed),
// so it is always held by a shared pointer, and after detach() nothing that answers late touches
// what the sheet shows.
class TablePaymentModel final : public QObject,
                                public std::enable_shared_from_this<TablePaymentModel> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TablePaymentModel)

public:
    using EntryPtr = std::shared_ptr<TablePayEntry>;
    using TablePtr = std::shared_ptr<RestaurantTableModel>;

    TablePaymentModel(qint64 orderId, TablePtr table, TablePaymentDeps deps,
                      TablePaymentPrompts prompts, TablePaymentOutcome outcome,
                      TablePaymentOptions options = {});
    ~TablePaymentModel() override;

    // The loads and, on a waiter's sheet, the request to the cashier.
    void start();
    void detach();
    bool shown() const { return _shown; }
    // How the sheet closes itself once a flow is done with it.
    void setCloseSheet(std::function<void()> close) { _prompts.closeSheet = std::move(close); }

    qint64 orderId() const { return _orderId; }
    const RestaurantTableModel& table() const { return *_table; }
    const TableOrderData* order() const { return _table->currentOrder.get(); }
    const QList<EntryPtr>& entries() const { return _entries; }
    const QList<TableFee>& fees() const { return _fees; }
    const std::optional<PartialPaymentSummary>& partialSummary() const { return _partialSummary; }
    const std::optional<WaiterPaymentNoteModel>& waiterNote() const { return _waiterNote; }
    const QList<EmployeeModel>& employees() const { return _employees; }
    bool loadingPartials() const { return _loadingPartials; }
    bool savingPartial() const { return _savingPartial; }
    bool savingForGarcom() const { return _savingForGarcom; }
    bool finalizing() const { return _finalizing; }
    double accumulatedTroco() const { return _accumulatedTroco; }
    bool isCashier() const;

    double baseOrderTotal() const;
    double feesTotal() const;
    double orderTotal() const;
    double persistedPaid() const;
    double totalPaid() const;
    double remaining() const;
    double paidSoFar() const { return persistedPaid() + totalPaid(); }
    double change() const;
    bool readyToFinish() const;
    bool canSavePartial() const;
    bool canSaveForWaiter() const;
    std::optional<double> amountHint() const;
    // A card entry whose charge was not approved: nothing is booked or closed while one is left.
    bool hasDeclinedCharge() const;
    // The saved waiter payment the cashier has still to check.
    bool showsWaiterBanner() const;

    bool feeEnabled(const QString& feeId) const;
    void setFeeEnabled(const QString& feeId, bool on);
    // The fees switched on: what the bill charged.
    QList<TableFee> chargedFees() const;

    EntryPtr addEntry(TablePayMethod method);
    void removeEntry(const EntryPtr& entry);
    void setEntryText(const EntryPtr& entry, const QString& text);
    void setEntryNote(const EntryPtr& entry, std::optional<QString> note);
    QCoro::Task<> selectCrediarioClient(EntryPtr entry);

    QCoro::Task<> loadPartialPayments();
    QCoro::Task<> loadEmployees();
    QCoro::Task<> loadWaiterNote();
    void useWaiterNoteValues();
    QCoro::Task<bool> savePartial(bool closeAfter = true, bool silent = false,
                                  bool isFinalClosure = false);
    QCoro::Task<> saveForGarcom();
    QCoro::Task<> confirmReversePartial(PartialPayment payment);

    QCoro::Task<> finalize();
    QCoro::Task<> passarNaMaquininha(EntryPtr entry);
    QCoro::Task<> enviarParaFila(EntryPtr entry);

Q_SIGNALS:
    // Anything changed: the sheet is drawn again.
    void changed();
    // Only an amount typed changed: the figures are drawn again, the fields stay as they are.
    void amountsChanged();

private:
    struct Fitting {
        TrocoAjuste ajuste;
        QList<EntryPtr> entries;
    };
    struct Splits {
        QList<Json> split;
        QList<Json> caixaSplit;
        std::optional<CreditAccountCustomer> customer;
        double creditAmount = 0;
    };
    Fitting fit(double due) const;
    // Over the fitted entries whose adjusted value is above 0; notes in the split when asked.
    static Splits splitsOf(const Fitting& fitting, bool withNotes);
    std::optional<TableFee> serviceFee() const;
    std::optional<bool> serviceFeeFlag() const;
    void dropEntries(const QList<EntryPtr>& booked);
    void followUp(const EntryPtr& entry, double amount);
    PartialPaymentSummary locallyBooked(double amount, const QString& method,
                                        const QList<Json>& split) const;
    QCoro::Task<> bookCreditSale(std::optional<CreditAccountCustomer> customer, double amount,
                                 QString description);
    QCoro::Task<bool> checkFiscalBeforeClose();
    QCoro::Task<> finalizeLegacy();
    QCoro::Task<> closeOnServer(QString method, QList<Json> split, double troco,
                                std::optional<QList<Json>> caixaSplit,
                                std::optional<QList<Json>> itens,
                                std::optional<CreditAccountCustomer> customer, double creditAmount);
    QCoro::Task<> saveServiceFeesFromItems();
    QCoro::Task<> saveCommissionsFromItems();
    std::optional<EmployeeModel> employeeWithId(qint64 id) const;
    void setPartialPaidOnFloor(double totalPaid);
    bool refuseDeclined(bool silent) const;

    qint64 _orderId;
    TablePtr _table;
    TablePaymentDeps _deps;
    TablePaymentPrompts _prompts;
    TablePaymentOutcome _outcome;
    TablePaymentOptions _options;
    bool _shown = true;

    QList<EntryPtr> _entries;
    std::optional<PartialPaymentSummary> _partialSummary;
    bool _loadingPartials = false;
    bool _savingPartial = false;
    bool _savingForGarcom = false;
    bool _finalizing = false;
    // A booking of this sheet that the server accepted: the legacy closing would send it again.
    bool _bookedHere = false;
    double _accumulatedTroco = 0;
    std::optional<WaiterPaymentNoteModel> _waiterNote;
    QList<TableFee> _fees;
    QList<EmployeeModel> _employees;
    QHash<QString, bool> _feeEnabled;
};
