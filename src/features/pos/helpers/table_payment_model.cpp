/*
 * Holds the state and the arithmetic of a table's payment sheet. The totals are worked out anew on
 * each call from the order, the fee switches, the booked summary and the typed entries, so a
 * method that alters one of these only has to emit a signal for the sheet to catch up. A new entry
 * is appended first and its Pix, card or credit step follows on a later turn of the event loop.
 * fit() and splitsOf() turn the entries into the lists that a booking or closing sends. The model
 * must be owned by a shared pointer before its coroutines run, since they call shared_from_this().
 */
#include "features/pos/helpers/table_payment_model.h"

#include <QTimer>

#include <algorithm>

#include "features/pos/controllers/pos_controller.h"
#include "features/table/controllers/table_controller.h"
#include "helper/runtime/detached_task.h"
#include "interface/card_terminal_charge.h"
#include "interface/pix_payment_sheet.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_rounding.h"

namespace {

// Takes only the controller and the id, so the request does not depend on the model and can finish
// after it is gone; the controller has to outlive it.
QCoro::Task<> askCashierForTablePayment(PosController* pos, qint64 orderId) {
    co_await pos->requestWaiterPayment(orderId);
}

}  // namespace

TablePaymentModel::TablePaymentModel(qint64 orderId, TablePtr table, TablePaymentDeps deps,
                                     TablePaymentPrompts prompts, TablePaymentOutcome outcome,
                                     TablePaymentOptions options)
    : _orderId(orderId),
      _table(std::move(table)),
      _deps(std::move(deps)),
      _prompts(std::move(prompts)),
      _outcome(std::move(outcome)),
      _options(options) {
    if (!_table) _table = std::make_shared<RestaurantTableModel>();
    if (_deps.tables) _fees = _deps.tables->tableFees();
    const std::optional<QHash<QString, bool>> remembered =
        _deps.tables ? _deps.tables->feeSwitchesOf(_orderId) : std::nullopt;
    // A fee missing from the remembered switches starts switched on. With "a" remembered as off
    // and fees "a" and "b" loaded, "a" is off and "b" on.
    for (const TableFee& fee : _fees)
        _feeEnabled.insert(fee.id, remembered ? remembered->value(fee.id, true) : true);
}

TablePaymentModel::~TablePaymentModel() = default;

// The loads run side by side and none is awaited, so the totals have to hold before any of them
// has answered.
void TablePaymentModel::start() {
    runDetached(loadPartialPayments(), QStringLiteral("parciais da mesa"));
    runDetached(loadEmployees(), QStringLiteral("funcionários do pagamento"));
    runDetached(loadWaiterNote(), QStringLiteral("nota do garçom"));
    if (isCashier() || !_deps.pos) return;
    // A sheet reopened within the window fails the claim and sends no second request. Without a
    // table controller there is no such limit.
    if (_deps.tables &&
        !_deps.tables->claimWaiterRequest(_orderId, Clock::now(), _options.waiterRequestWindowMs))
        return;
    runDetached(askCashierForTablePayment(_deps.pos, _orderId),
                QStringLiteral("pedido de pagamento (garçom)"));
}

// Flows still running test _shown after they resume. The outcome callbacks are kept, so a closing
// that outlasts the sheet still reports its end.
void TablePaymentModel::detach() {
    _shown = false;
    _prompts.closeSheet = nullptr;
}

bool TablePaymentModel::isCashier() const {
    return !_deps.isCashier || _deps.isCashier();
}

// ---- totals ----------------------------------------------------------------------------------

double TablePaymentModel::baseOrderTotal() const {
    return order() ? roundToCents(order()->total) : 0;
}

// Each fee is taken on the order's base, never on another fee, and only the sum is rounded here:
// two fees of 3.333 would give 6.67, not 6.66.
double TablePaymentModel::feesTotal() const {
    double sum = 0;
    for (const TableFee& fee : _fees)
        if (_feeEnabled.value(fee.id, false))
            sum += TablePaymentRules::feeAmount(fee, baseOrderTotal());
    return roundToCents(sum);
}

double TablePaymentModel::orderTotal() const {
    return roundToCents(baseOrderTotal() + feesTotal());
}

// Counts as 0 until a summary is there, so remaining() shows the full bill until then.
double TablePaymentModel::persistedPaid() const {
    return _partialSummary ? _partialSummary->total_paid : 0;
}

double TablePaymentModel::totalPaid() const {
    double sum = 0;
    for (const EntryPtr& entry : _entries) sum += entry->amount();
    return sum;
}

// On a bill of 110 with 50 booked, typing 40 leaves 20; typing 80 leaves 0 here and makes change()
// 20.
double TablePaymentModel::remaining() const {
    return std::max(0.0, roundToCents(orderTotal() - persistedPaid() - totalPaid()));
}

double TablePaymentModel::change() const {
    return std::max(0.0, roundToCents(paidSoFar() - orderTotal()));
}

// Goes through toCents() because raw double sums can fall short: 0.7 + 0.1 comes out just below
// 0.8. The test above 0 keeps a bill of 0 from being ready with nothing paid.
bool TablePaymentModel::readyToFinish() const {
    return TablePaymentRules::toCents(paidSoFar()) >= TablePaymentRules::toCents(orderTotal()) &&
           paidSoFar() > 0 && !hasDeclinedCharge();
}

bool TablePaymentModel::canSavePartial() const {
    return !_savingPartial && !_finalizing && totalPaid() > TablePaymentRules::tolerance;
}

bool TablePaymentModel::canSaveForWaiter() const {
    return !_savingForGarcom && totalPaid() > TablePaymentRules::tolerance;
}

// No hint once the bill is covered to within the tolerance.
std::optional<double> TablePaymentModel::amountHint() const {
    if (remaining() > TablePaymentRules::tolerance) return remaining();
    return std::nullopt;
}

bool TablePaymentModel::hasDeclinedCharge() const {
    return std::any_of(_entries.cbegin(), _entries.cend(), [](const EntryPtr& entry) {
        return entry->charge == TablePayEntry::Charge::declined;
    });
}

bool TablePaymentModel::showsWaiterBanner() const {
    return isCashier() && _waiterNote && _waiterNote->status == QStringLiteral("saved") &&
           !_waiterNote->confirmed_at;
}

// ---- fees ------------------------------------------------------------------------------------

bool TablePaymentModel::feeEnabled(const QString& feeId) const {
    // An unknown id counts as off; the constructor gives each loaded fee its own switch, so the
    // default of on applies only there.
    return _feeEnabled.value(feeId, false);
}

void TablePaymentModel::setFeeEnabled(const QString& feeId, bool on) {
    _feeEnabled.insert(feeId, on);
    if (_deps.tables) _deps.tables->rememberFeeSwitches(_orderId, _feeEnabled);
    // A sole entry follows the new total less what is booked: 110 becomes 100 when a fee of 10 is
    // switched off. With several entries the typed amounts stay as they are.
    if (_entries.size() == 1)
        _entries.first()->amountText = TablePaymentRules::amountText(
            std::max(0.0, roundToCents(orderTotal() - persistedPaid())));
    Q_EMIT changed();
}

QList<TableFee> TablePaymentModel::chargedFees() const {
    QList<TableFee> out;
    for (const TableFee& fee : _fees)
        if (feeEnabled(fee.id)) out.append(fee);
    return out;
}

// The first fee marked as default is the service fee; a further one is ignored.
std::optional<TableFee> TablePaymentModel::serviceFee() const {
    for (const TableFee& fee : _fees)
        if (fee.isDefault) return fee;
    return std::nullopt;
}

std::optional<bool> TablePaymentModel::serviceFeeFlag() const {
    const std::optional<TableFee> fee = serviceFee();
    // None means the table has no service fee at all, which differs from false, a fee that is
    // switched off.
    if (!fee) return std::nullopt;
    return feeEnabled(fee->id);
}

// ---- entries ---------------------------------------------------------------------------------

TablePaymentModel::EntryPtr TablePaymentModel::addEntry(TablePayMethod method) {
    // Read before the entry is appended. On a bill of 80 with 30 typed the new entry starts at 50;
    // with nothing left to pay it starts at the order total.
    const double amount = remaining() > TablePaymentRules::tolerance ? remaining() : orderTotal();
    auto entry = std::make_shared<TablePayEntry>();
    entry->method = std::move(method);
    entry->amountText = TablePaymentRules::amountText(amount);
    _entries.append(entry);
    Q_EMIT changed();
    // The sheet draws the new entry first; what it opens then stands over it.
    std::weak_ptr<TablePaymentModel> weak = weak_from_this();
    // The weak pointer keeps a waiting timer from prolonging the model's life, and this as context
    // cancels the call if the model is destroyed first.
    QTimer::singleShot(0, this, [weak, entry, amount] {
        if (const auto self = weak.lock()) self->followUp(entry, amount);
    });
    return entry;
}

void TablePaymentModel::followUp(const EntryPtr& entry, double amount) {
    // Between adding and this call the sheet may have been detached or the entry removed; then
    // nothing opens.
    if (!_shown || !_entries.contains(entry)) return;
    const QString& key = entry->method.key;
    if (key == QStringLiteral("pix")) {
        if (_deps.pix) _deps.pix->showPixQrSheet(amount);
    } else if (key == QStringLiteral("credito") || key == QStringLiteral("debito")) {
        if (_deps.terminal && _deps.terminal->pinpdvAtivo())
            runDetached(passarNaMaquininha(entry), QStringLiteral("cobrança na maquininha"));
    } else if (key == QStringLiteral("crediario")) {
        runDetached(selectCrediarioClient(entry), QStringLiteral("cliente do crediário"));
    }
}

void TablePaymentModel::removeEntry(const EntryPtr& entry) {
    if (_entries.removeOne(entry)) Q_EMIT changed();
}

void TablePaymentModel::setEntryText(const EntryPtr& entry, const QString& text) {
    // Writing back the same text emits nothing, so a field that echoes its own value causes no
    // further redraw.
    if (entry->amountText == text) return;
    entry->amountText = text;
    Q_EMIT amountsChanged();
}

void TablePaymentModel::setEntryNote(const EntryPtr& entry, std::optional<QString> note) {
    // An empty note is stored as none.
    entry->note = note && !note->isEmpty() ? note : std::nullopt;
    Q_EMIT changed();
}

QCoro::Task<> TablePaymentModel::selectCrediarioClient(EntryPtr entry) {
    const auto keep = shared_from_this();
    if (_deps.credit) co_await _deps.credit->loadCustomers(false);
    // The loading above may outlast the sheet, so _shown is tested before the dialog opens and
    // again after it answers.
    if (!_shown || !_prompts.pickCustomer) co_return;
    QList<CreditAccountCustomer> customers;
    if (_deps.credit) customers = _deps.credit->customers().value_or(customers);
    const std::optional<CreditAccountCustomer> chosen = co_await _prompts.pickCustomer(customers);
    // A dismissed dialog keeps the customer chosen before.
    if (!chosen || !_shown) co_return;
    entry->crediarioCliente = chosen;
    Q_EMIT changed();
}

// The parts are added behind the entries already there. followUp() is not called for them, so no
// Pix sheet, card charge or customer dialog opens.
void TablePaymentModel::useWaiterNoteValues() {
    if (!_waiterNote) return;
    for (const PartialPaymentSplit& part : _waiterNote->split) {
        auto entry = std::make_shared<TablePayEntry>();
        entry->method = TablePaymentRules::fromWaiterPart(part.method);
        entry->amountText = TablePaymentRules::amountText(part.amount);
        entry->note = part.note && !part.note->isEmpty() ? part.note : std::nullopt;
        entry->fromWaiterNote = true;
        _entries.append(entry);
    }
    Q_EMIT changed();
}

// ---- fitting ---------------------------------------------------------------------------------

TablePaymentModel::Fitting TablePaymentModel::fit(double due) const {
    // Both lists run parallel to _entries, and the returned copy of the list keeps that order for
    // splitsOf() even if an entry is added or removed meanwhile.
    QList<double> values;
    QList<bool> cash;
    for (const EntryPtr& entry : _entries) {
        values.append(entry->amount());
        cash.append(entry->method.key == QStringLiteral("dinheiro"));
    }
    return {TrocoCalc::ajustar(values, cash, due), _entries};
}

TablePaymentModel::Splits TablePaymentModel::splitsOf(const Fitting& fitting, bool withNotes) {
    Splits out;
    for (qsizetype i = 0; i < fitting.entries.size(); ++i) {
        // value(i) gives 0 past the end of the list, so an entry without an adjusted value is left
        // out like one fitted to 0.
        const double value = fitting.ajuste.valores.value(i);
        if (!(value > 0)) continue;
        const TablePayEntry& entry = *fitting.entries[i];
        Json part{{"method", json::toStd(entry.method.method)}, {"amount", value}};
        if (withNotes && entry.note && !entry.note->isEmpty())
            part["note"] = json::toStd(*entry.note);
        out.split.append(part);
        // The register's split names the method by its key, the other split by method.method, so
        // the two lists are not interchangeable.
        out.caixaSplit.append(Json{{"method", json::toStd(entry.method.key)}, {"amount", value}});
        if (entry.method.key == QStringLiteral("crediario")) {
            out.customer = entry.crediarioCliente;
            // Credit entries are summed: 30 and 20 give one credit amount of 50.
            out.creditAmount += value;
        }
    }
    return out;
}

void TablePaymentModel::dropEntries(const QList<EntryPtr>& booked) {
    // Removes by pointer, so entries added while a booking was under way stay, even with equal
    // values.
    for (const EntryPtr& entry : booked) _entries.removeOne(entry);
}

void TablePaymentModel::setPartialPaidOnFloor(double totalPaid) {
    if (_deps.tables) _deps.tables->setPartialPaid(_orderId, totalPaid);
}

// True means the caller has to stop; silent only suppresses the notice, not the refusal.
bool TablePaymentModel::refuseDeclined(bool silent) const {
    if (!hasDeclinedCharge()) return false;
    if (!silent)
        TablePaymentRules::showNotice(
            QStringLiteral("Cartão não aprovado"),
            QStringLiteral("Cobre o cartão de novo na maquininha ou remova a forma de pagamento."));
    return true;
}
