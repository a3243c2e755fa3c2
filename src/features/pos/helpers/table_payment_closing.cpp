/*
 * Closes a table's bill and charges its card entries. finalize() first books the typed amounts,
 * then checks the booked total against the bill, asks for confirmation and the fiscal check, and
 * hands over to closeOnServer(). finalizeLegacy() steps in when that booking fails and nothing is
 * booked yet, sending the typed entries with the closing itself. Credit sale, commission and
 * service fee records follow only after the server accepted the close. A card charge writes its
 * result into the entry, where a declined one holds up a later closing.
 */
#include "features/commission/controllers/commission_controller.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/table_payment_model.h"
#include "features/service_fee/controllers/service_fee_controller.h"
#include "features/table/controllers/table_controller.h"
#include "interface/card_terminal_charge.h"
#include "util/json.h"

namespace TablePaymentClosing {
namespace {

// Set while a closing runs, so a second press cannot close, or book, the same bill twice.
class ClosingFlag final {
public:
    // Refers to the model's own member, so it has to be destroyed before the model can be:
    // finalize() declares it after keep for that. The destructor clears the flag on every
    // co_return and on an exception.
    explicit ClosingFlag(bool& flag) : _flag(flag) { _flag = true; }
    ~ClosingFlag() { _flag = false; }
    ClosingFlag(const ClosingFlag&) = delete;
    ClosingFlag& operator=(const ClosingFlag&) = delete;

private:
    bool& _flag;
};

// Every key but "debito" gives 2; the caller has to see to it that the entry is a card.
int tipoPagamento(const TablePayEntry& entry) {
    return entry.method.key == QStringLiteral("debito") ? 3 : 2;
}

bool hasCardAmount(const TablePayEntry& entry) {
    if (entry.amount() >= 0.01) return true;
    TablePaymentRules::showNotice(QStringLiteral("Atenção"),
                                  QStringLiteral("Preencha o valor do cartão antes."),
                                  TablePaymentRules::NoticeTone::plain, false);
    return false;
}

}  // namespace
}  // namespace TablePaymentClosing

QCoro::Task<> TablePaymentModel::finalize() {
    // Holds the model over the suspensions below, as the sheet may let go of it while a dialog or
    // the server is awaited.
    const auto keep = shared_from_this();
    if (_finalizing || _savingPartial || !_deps.pos) co_return;
    // A missing cashRegisterOpen counts as a closed register, whereas a missing isCashier counts
    // as the cashier.
    if (!_deps.cashRegisterOpen || !_deps.cashRegisterOpen()) {
        TablePaymentRules::showNotice(QStringLiteral("Caixa fechado"),
                                      QStringLiteral("Abra o caixa antes de fechar a mesa."));
        co_return;
    }
    if (refuseDeclined(false)) co_return;
    TablePaymentClosing::ClosingFlag flag(_finalizing);
    Q_EMIT changed();
    // Typed amounts are booked first, because the check further down looks only at
    // persistedPaid(). When they add up to no more than the tolerance, the bill is judged on
    // earlier bookings alone.
    if (!_entries.isEmpty() && totalPaid() > TablePaymentRules::tolerance) {
        const bool booked = co_await savePartial(false, true, true);
        if (!booked) {
            // The legacy closing sends the entries again, so it runs only if no money is on the
            // order yet. With 30 of 100 already booked, a failed booking ends in onError instead.
            if (!_bookedHere && persistedPaid() <= TablePaymentRules::tolerance) {
                co_await finalizeLegacy();
            } else if (_outcome.onError) {
                _outcome.onError();
            }
            co_return;
        }
    }
    const double paid = persistedPaid();
    if (paid + TablePaymentRules::tolerance < orderTotal()) {
        TablePaymentRules::showNotice(
            QStringLiteral("Falta pagar"),
            QStringLiteral("Adicione mais formas até completar o total da conta."));
        co_return;
    }
    // Without a confirmation dialog nothing closes, while a missing fiscal check lets the closing
    // go on.
    if (!_prompts.confirmClose) co_return;
    const bool confirmed =
        co_await _prompts.confirmClose(TablePaymentRules::closeTitle(*_table), paid);
    if (!confirmed) co_return;
    const bool fiscalOk = co_await checkFiscalBeforeClose();
    if (!fiscalOk) co_return;
    const QList<Json> split =
        TablePaymentRules::paymentSplitOf(_partialSummary ? &*_partialSummary : nullptr);
    // The split is that of the booked payments, not of the entries. Passing no caixaSplit tells
    // closeOnServer() that this is not the legacy closing.
    co_await closeOnServer(TablePaymentRules::methodOf(split), split, _accumulatedTroco,
                           std::nullopt, std::nullopt, std::nullopt, 0);
}

QCoro::Task<> TablePaymentModel::finalizeLegacy() {
    const auto keep = shared_from_this();
    const Fitting fitting = fit(orderTotal());
    if (fitting.ajuste.excedente > TablePaymentRules::tolerance) {
        TablePaymentRules::showNotice(
            QStringLiteral("Valor acima do total"),
            QStringLiteral("Só o valor exato da conta entra no caixa, e troco só existe em "
                           "dinheiro — ajuste os valores de cartão/Pix/crediário."));
        if (_outcome.onError) _outcome.onError();
        co_return;
    }
    Splits splits = splitsOf(fitting, false);
    const QList<Json> itens = TablePaymentRules::closingItemRecords(order());
    const bool fiscalOk = co_await checkFiscalBeforeClose();
    if (!fiscalOk) co_return;
    // Added only once the fiscal check has passed: if it stops a closing with a change of 5, the
    // accumulated change stays as it was and the next press does not count the 5 twice.
    _accumulatedTroco += fitting.ajuste.troco;
    // With no fitted value above 0 the register split still gets one line: the order's total as
    // cash, or 0 without an order.
    if (splits.caixaSplit.isEmpty())
        splits.caixaSplit.append(
            Json{{"method", "dinheiro"}, {"amount", order() ? order()->total : 0.0}});
    co_await closeOnServer(TablePaymentRules::methodOf(splits.split), splits.split,
                           _accumulatedTroco, splits.caixaSplit, itens, splits.customer,
                           splits.creditAmount);
}

// Both closings end here: the sheet goes before anything is sent, and what follows a close runs
// with the values read before.
QCoro::Task<> TablePaymentModel::closeOnServer(QString method, QList<Json> split, double troco,
                                               std::optional<QList<Json>> caixaSplit,
                                               std::optional<QList<Json>> itens,
                                               std::optional<CreditAccountCustomer> customer,
                                               double creditAmount) {
    const auto keep = shared_from_this();
    if (_shown && _prompts.closeSheet) _prompts.closeSheet();
    PosController::CloseTableArgs args;
    // A single method is told by the method argument alone.
    if (split.size() >= 2) args.paymentSplit = split;
    args.serviceFeeApplied = serviceFeeFlag();
    args.troco = troco;
    // The presence of caixaSplit marks the legacy closing, even if the list were empty:
    // finalizeLegacy() always passes one, finalize() never does.
    const bool legacy = caixaSplit.has_value();
    if (legacy) {
        args.caixaSplit = std::move(caixaSplit);
        args.employeeName = TablePaymentRules::employeeNames(order());
        if (itens && !itens->isEmpty()) args.itens = std::move(itens);
    }
    const bool closed = co_await _deps.pos->closeTable(_orderId, method, args);
    // A refused close leaves the remembered fee switches, the pending confirmation and the order's
    // change untouched.
    if (!closed) {
        if (_outcome.onError) _outcome.onError();
        co_return;
    }
    if (legacy)
        co_await bookCreditSale(customer, creditAmount,
                                QStringLiteral("Mesa ") + QString::number(_table->number));
    // Only the controller's copy is dropped; _feeEnabled stays, and the service fee records and
    // chargedFees() below still read it.
    if (_deps.tables) _deps.tables->forgetFeeSwitches(_orderId);
    co_await saveCommissionsFromItems();
    co_await saveServiceFeesFromItems();
    if (_deps.tables) _deps.tables->clearPendingConfirmation(_orderId);
    if (_table->currentOrder) _table->currentOrder->troco = _accumulatedTroco;
    if (_outcome.onPaid) _outcome.onPaid(chargedFees());
}

QCoro::Task<bool> TablePaymentModel::checkFiscalBeforeClose() {
    const auto keep = shared_from_this();
    if (!_prompts.fiscalCheck) co_return true;
    co_return co_await _prompts.fiscalCheck(TablePaymentRules::itemsConsidered(order()));
}

// Returns a copy, which stays valid if _employees is replaced while the caller is suspended.
// Before the employees are loaded it finds none.
std::optional<EmployeeModel> TablePaymentModel::employeeWithId(qint64 id) const {
    for (const EmployeeModel& employee : _employees)
        if (employee.id == id) return employee;
    return std::nullopt;
}

// Divides the whole fee over the waiters in proportion to their share totals. Shares of 60 and 30
// with a fee of 10 give 60 / 90 * 10 = 6.67 and 3.33, even on a base of 100: the 10 without a
// waiter does not lessen what is divided.
QCoro::Task<> TablePaymentModel::saveServiceFeesFromItems() {
    const auto keep = shared_from_this();
    const std::optional<TableFee> fee = serviceFee();
    if (!fee || !feeEnabled(fee->id) || !_deps.serviceFees) co_return;
    const QList<TableWaiterShare> shares = TablePaymentRules::waiterShares(order());
    const double base = baseOrderTotal();
    const double feeTotal = TablePaymentRules::feeAmount(*fee, base);
    double attributed = 0;
    for (const TableWaiterShare& share : shares) attributed += share.total;
    // attributed is the divisor below, so it must be above 0; the negated comparisons also catch
    // NaN.
    if (shares.isEmpty() || !(base > 0) || !(feeTotal > 0) || !(attributed > 0)) co_return;
    for (const TableWaiterShare& share : shares) {
        const std::optional<EmployeeModel> employee = employeeWithId(share.employeeId);
        // A waiter who is not found gets no record, but the share stays in attributed, so the
        // others' parts do not grow.
        if (!employee || !employee->id) continue;
        try {
            co_await _deps.serviceFees->saveFeeRecord(
                *employee->id, fee->name, TableFeeTypeText::json(fee->type), _orderId,
                _table->number, share.total, share.total / attributed * feeTotal, fee->amount,
                base);
        } catch (const std::exception&) {
            // One record that fails leaves the other waiters' records to be written.
        }
    }
}

QCoro::Task<> TablePaymentModel::saveCommissionsFromItems() {
    const auto keep = shared_from_this();
    if (!_deps.commissions) co_return;
    for (const TableWaiterShare& share : TablePaymentRules::waiterShares(order())) {
        const std::optional<EmployeeModel> employee = employeeWithId(share.employeeId);
        // An employee needs both a commission type and a value; with either one unset no
        // commission is recorded.
        if (!employee || !employee->commissionType || !employee->commissionValue) continue;
        try {
            co_await _deps.commissions->saveCommission(*employee, _orderId, _table->number,
                                                       share.total);
        } catch (const std::exception&) {
            // As for the service fee: the next employee's commission is written all the same.
        }
    }
}

QCoro::Task<> TablePaymentModel::passarNaMaquininha(EntryPtr entry) {
    const auto keep = shared_from_this();
    // An approved charge is the customer's money taken: a second press must not take it again.
    if (entry->charge == TablePayEntry::Charge::approved || !_deps.terminal) co_return;
    if (!TablePaymentClosing::hasCardAmount(*entry)) co_return;
    const std::optional<PinpdvChargeResult> result = co_await _deps.terminal->showPinpdvCharge(
        TablePaymentRules::chargeDescription(*_table, entry->method.label),
        TablePaymentClosing::tipoPagamento(*entry), entry->amount());
    if (!_shown) co_return;
    if (!result) {
        // Not approved is not paid: the amount goes, and the bill cannot close on it.
        entry->amountText.clear();
        // Stays declined until a later charge is approved or the entry is removed; until then
        // refuseDeclined() stops finalize().
        entry->charge = TablePayEntry::Charge::declined;
        Q_EMIT changed();
        co_return;
    }
    // The value the terminal reports replaces the typed one, so the totals count what was charged.
    entry->amountText = TablePaymentRules::amountText(result->valor);
    entry->charge = TablePayEntry::Charge::approved;
    Q_EMIT changed();
    TablePaymentRules::showNotice(
        QStringLiteral("Cartão aprovado"),
        TablePaymentRules::approvedChargeText(result->valor, result->bandeira, result->nsu),
        TablePaymentRules::NoticeTone::plain, false);
}

QCoro::Task<> TablePaymentModel::enviarParaFila(EntryPtr entry) {
    const auto keep = shared_from_this();
    if (entry->charge == TablePayEntry::Charge::approved || !_deps.terminal) co_return;
    if (!TablePaymentClosing::hasCardAmount(*entry)) co_return;
    const bool queued = co_await _deps.terminal->enviarPreVenda(
        entry->amount(), TablePaymentClosing::tipoPagamento(*entry),
        TablePaymentRules::chargeDescription(*_table, entry->method.label), _orderId);
    if (!_shown || !queued) co_return;
    // Queued is not paid: charge keeps its value, so the entry can still be charged directly
    // afterwards.
    entry->inQueue = true;
    Q_EMIT changed();
}
