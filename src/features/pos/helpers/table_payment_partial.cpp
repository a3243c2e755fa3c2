/*
 * Reads, books and reverses the partial payments of one order, and stores what a waiter took for
 * the cashier to confirm. The coroutines started from the sheet keep the model alive with
 * shared_from_this() and test _shown after an await before they write sheet state, because the
 * sheet may close meanwhile. savePartial is the core: it fits the typed entries into what is still
 * owed, sends them, and puts the resulting summary in _partialSummary, whose payment ids go along
 * with the next booking. When no summary comes back, locallyBooked stands in for it until
 * loadPartialPayments reads the list again.
 */
#include "features/employee/controllers/employee_controller.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/table_payment_model.h"
#include "features/table/controllers/table_controller.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace TablePaymentPartial {
namespace {

QList<PartialPaymentSplit> partsOf(const QList<Json>& split) {
    QList<PartialPaymentSplit> out;
    for (const Json& part : split) out.append(PartialPaymentSplit::fromJson(part));
    return out;
}

// The ids of the payments the sheet read from the server; none when it read none, or counts one
// it booked without reading it back (that one's id is not known).
std::optional<QList<qint64>> listedIds(const std::optional<PartialPaymentSummary>& summary) {
    if (!summary) return std::nullopt;
    QList<qint64> ids;
    for (const PartialPayment& payment : summary->payments) {
        // One payment without an id voids the whole answer: ids 7 and 8 beside a local payment
        // give nullopt, not {7, 8}, which would pass for a complete list. A summary that was read
        // but holds no payments gives an empty list instead, meaning that none are known to exist.
        if (!payment.id) return std::nullopt;
        ids.append(*payment.id);
    }
    return ids;
}

QString remainingText(const PartialPaymentSummary& summary) {
    return QStringLiteral("Restante: ") + PriceConverter::convertPrice(summary.remaining);
}

}  // namespace
}  // namespace TablePaymentPartial

QCoro::Task<> TablePaymentModel::loadPartialPayments() {
    // The pointer lives in the coroutine frame, so the members used after the await still exist if
    // the sheet has let go of the model.
    const auto keep = shared_from_this();
    _loadingPartials = true;
    Q_EMIT changed();
    std::optional<PartialPaymentSummary> summary;
    // Without a controller the summary stays empty and the code goes on as after a failed listing,
    // so a shown sheet still leaves its loading state.
    if (_deps.pos) summary = co_await _deps.pos->listPartialPayments(_orderId);
    // A list that failed tells nothing new: what this sheet booked stays counted, or the closing
    // would book it a second time.
    if (_shown && summary) _partialSummary = summary;
    // Done before the _shown test: the floor shows the table's paid total whether or not the sheet
    // is still open.
    if (summary) setPartialPaidOnFloor(summary->total_paid);
    if (!_shown) co_return;
    _loadingPartials = false;
    Q_EMIT changed();
}

QCoro::Task<> TablePaymentModel::loadEmployees() {
    const auto keep = shared_from_this();
    EmployeeController* controller = _deps.employees;
    if (!controller) co_return;
    // A list the controller already holds is reused; only a missing one is fetched.
    if (!controller->employeeList()) co_await controller->getEmployeeList();
    if (!_shown) co_return;
    // If the fetch brought nothing, the sheet works with an empty list.
    _employees = controller->employeeList().value_or(QList<EmployeeModel>());
}

QCoro::Task<> TablePaymentModel::loadWaiterNote() {
    const auto keep = shared_from_this();
    if (!_deps.pos) co_return;
    std::optional<WaiterPaymentNoteModel> note =
        co_await _deps.pos->getLatestWaiterPaymentNote(_orderId);
    if (!_shown) co_return;
    _waiterNote = std::move(note);
    // The note fills the sheet only while it has no entries, so an answer that comes late cannot
    // replace what was typed in the meantime.
    if (showsWaiterBanner() && _entries.isEmpty())
        useWaiterNoteValues();
    else
        Q_EMIT changed();
}

// A booking accepted whose listing did not come back: the sheet counts it as booked from what it
// sent until the list is read again.
PartialPaymentSummary TablePaymentModel::locallyBooked(double amount, const QString& method,
                                                       const QList<Json>& split) const {
    // Starting from the current summary keeps earlier payments in the total. The new payment's id
    // stays unset, which makes listedIds answer nullopt until the list has been read again.
    PartialPaymentSummary summary = _partialSummary.value_or(PartialPaymentSummary{});
    summary.order_id = _orderId;
    PartialPayment payment;
    payment.order_id = _orderId;
    payment.amount = amount;
    payment.payment_method = method;
    payment.active = true;
    payment.created_at = Clock::now();
    payment.split = TablePaymentPartial::partsOf(split);
    summary.payments.append(payment);
    summary.total_paid += amount;
    // Never below zero: a total of 100 with 60 paid and 50 booked now leaves 0, not -10.
    summary.remaining = std::max(0.0, orderTotal() - summary.total_paid);
    return summary;
}

// Customer and description come by value, so the coroutine frame owns them while the sale is being
// sent.
QCoro::Task<> TablePaymentModel::bookCreditSale(std::optional<CreditAccountCustomer> customer,
                                                double amount, QString description) {
    // Written as !(amount > 0) so that NaN is turned away too, which amount <= 0 would let
    // through.
    if (!(amount > 0) || !customer || !customer->id || !_deps.credit) co_return;
    // An exception leaving here would skip the rest of savePartial, and the entries just booked
    // would stay in the sheet as if unpaid.
    try {
        co_await _deps.credit->addSale(*customer->id, std::move(description), amount, std::nullopt);
    } catch (const std::exception&) {
        // The payment is booked whatever the credit account answers.
    }
}

// Books the typed entries in a fixed order: checks, fitting, booking, credit sale, then the
// sheet's own state. It answers true when a booking was accepted or when the entries came to
// nothing but change. With silent set, the notices and the onError callback are held back;
// isFinalClosure adds the item records and changes the description.
QCoro::Task<bool> TablePaymentModel::savePartial(bool closeAfter, bool silent,
                                                 bool isFinalClosure) {
    const auto keep = shared_from_this();
    // The tolerance is half a cent, so leftovers of double arithmetic count as nothing while a
    // single cent still counts.
    if (_entries.isEmpty() || totalPaid() <= TablePaymentRules::tolerance || !_deps.pos)
        co_return false;
    // One booking at a time: a second press or a closing beside it would book the same entries.
    if (_savingPartial) co_return false;
    // A callback that is not set counts as a closed register.
    if (!_deps.cashRegisterOpen || !_deps.cashRegisterOpen()) {
        if (!silent)
            TablePaymentRules::showNotice(
                QStringLiteral("Caixa fechado"),
                QStringLiteral("Abra o caixa antes de registrar pagamentos."));
        co_return false;
    }
    if (refuseDeclined(silent)) co_return false;
    // Set with no co_await since the test above, so a second call cannot slip in between. Each
    // later exit must clear it while the sheet is shown, or no further booking can start.
    _savingPartial = true;
    Q_EMIT changed();
    const double persistedBefore = persistedPaid();
    // The entries are measured against what is still owed, not the whole bill: a total of 100 with
    // 70 paid leaves 30. An overpaid order counts as 0 owed.
    const Fitting fitting = fit(std::max(0.0, orderTotal() - persistedBefore));
    if (fitting.ajuste.excedente > TablePaymentRules::tolerance) {
        _savingPartial = false;
        Q_EMIT changed();
        if (!silent)
            TablePaymentRules::showNotice(
                QStringLiteral("Valor acima do total"),
                QStringLiteral("Só o valor exato da conta entra no caixa, e troco só existe em "
                               "dinheiro — ajuste os valores de cartão/Pix/crediário."));
        co_return false;
    }
    const Splits splits = splitsOf(fitting, true);
    const double troco = fitting.ajuste.troco;
    // No part is left to register, so nothing is sent: the entries are used up and their change
    // joins the running sum.
    if (splits.split.isEmpty()) {
        _accumulatedTroco += troco;
        dropEntries(fitting.entries);
        _savingPartial = false;
        Q_EMIT changed();
        co_return troco > TablePaymentRules::tolerance;
    }
    // On table 4 a partial payment reads "Mesa 4 (parcial)", a closing after earlier payments
    // "Mesa 4 (fechamento)", and a closing that pays everything at once just "Mesa 4".
    const QString suffix = !isFinalClosure ? QStringLiteral(" (parcial)")
                           : persistedBefore > TablePaymentRules::tolerance
                               ? QStringLiteral(" (fechamento)")
                               : QString();
    const QString mesa = QStringLiteral("Mesa ") + QString::number(_table->number) + suffix;
    PosController::PartialPaymentArgs args;
    args.amount = fitting.ajuste.totalRegistrado();
    args.paymentMethod = TablePaymentRules::methodOf(splits.split);
    args.split = splits.split;
    args.caixaSplit = splits.caixaSplit;
    args.descricaoCaixa = mesa;
    if (splits.customer && !splits.customer->nome.isEmpty())
        args.descricaoCaixa += QStringLiteral(" — Crediário: ") + splits.customer->nome;
    args.employeeName = TablePaymentRules::employeeNames(order());
    // Only the closing carries the items; sending them with each part would repeat the same items.
    if (isFinalClosure) args.itens = TablePaymentRules::closingItemRecords(order());
    args.knownPaymentIds = TablePaymentPartial::listedIds(_partialSummary);
    const PosController::PartialBooking booking =
        co_await _deps.pos->bookPartialPayment(_orderId, args);
    // A refused booking leaves the entries in place, so the same payment can be tried again.
    if (!booking.accepted) {
        if (_shown) {
            _savingPartial = false;
            Q_EMIT changed();
        }
        if (!silent && _outcome.onError) _outcome.onError();
        co_return false;
    }
    // Waits for acceptance, since a refused booking must not put a debt on the customer's account.
    // It runs even if the sheet closed during the booking.
    co_await bookCreditSale(splits.customer, splits.creditAmount, mesa);
    const PartialPaymentSummary summary =
        booking.summary ? *booking.summary
                        : locallyBooked(args.amount, args.paymentMethod, splits.split);
    _bookedHere = true;
    // Change is added only now, so a refused attempt followed by a retry counts it once. The
    // entries dropped are the fitted ones, not whatever _entries holds after the await.
    if (_shown) {
        _partialSummary = summary;
        _accumulatedTroco += troco;
        dropEntries(fitting.entries);
        _savingPartial = false;
        Q_EMIT changed();
    }
    setPartialPaidOnFloor(summary.total_paid);
    // Runs detached so that the notice and the result do not wait for the second reading.
    if (!booking.summary && _shown)
        runDetached(loadPartialPayments(), QStringLiteral("parciais da mesa"));
    if (!silent)
        TablePaymentRules::showNotice(QStringLiteral("Pagamento parcial salvo"),
                                      TablePaymentPartial::remainingText(summary),
                                      TablePaymentRules::NoticeTone::success);
    if (closeAfter && _shown && _prompts.closeSheet) _prompts.closeSheet();
    co_return true;
}

QCoro::Task<> TablePaymentModel::saveForGarcom() {
    const auto keep = shared_from_this();
    if (_entries.isEmpty() || totalPaid() <= TablePaymentRules::tolerance) {
        TablePaymentRules::showNotice(QStringLiteral("Faltou informar"),
                                      QStringLiteral("Adicione ao menos uma forma de pagamento."));
        co_return;
    }
    if (_savingForGarcom || !_deps.pos) co_return;
    QList<Json> split;
    for (const EntryPtr& entry : _entries) {
        if (!(entry->amount() > 0)) continue;
        // The key is sent under "method" because "digital_payment" is shared by Pix, cards and
        // credit accounts and would lose which one was used; fromWaiterPart turns the key back
        // into an entry.
        Json part{{"method", json::toStd(entry->method.key)}, {"amount", entry->amount()}};
        if (entry->note && !entry->note->isEmpty()) part["note"] = json::toStd(*entry->note);
        split.append(part);
    }
    _savingForGarcom = true;
    Q_EMIT changed();
    const bool saved = co_await _deps.pos->saveWaiterPayment(_orderId, split);
    if (_shown) {
        _savingForGarcom = false;
        Q_EMIT changed();
    }
    if (!saved) {
        TablePaymentRules::showNotice(QStringLiteral("Erro"),
                                      QStringLiteral("Não foi possível salvar. Tente novamente."));
        co_return;
    }
    // The waiter's save reached the server: the floor waits for the cashier, sheet or no sheet.
    if (_deps.tables) _deps.tables->markPendingConfirmation(_orderId);
    if (_shown && _prompts.closeSheet) _prompts.closeSheet();
    TablePaymentRules::showNotice(
        QStringLiteral("Salvo"),
        QStringLiteral("Pagamento salvo. O caixa vai conferir e finalizar."),
        TablePaymentRules::NoticeTone::success);
}

// The payment is taken by value because the prompt suspends the coroutine. One without an id, as
// locallyBooked makes, cannot be reversed until the list has been read again.
QCoro::Task<> TablePaymentModel::confirmReversePartial(PartialPayment payment) {
    const auto keep = shared_from_this();
    if (!payment.id || !_prompts.confirmReverse || !_deps.pos) co_return;
    const std::optional<QString> typed = co_await _prompts.confirmReverse(payment);
    // No value means the prompt was abandoned and nothing is reversed. Blank text still reverses,
    // just without a reason.
    if (!typed) co_return;
    const QString trimmed = typed->trimmed();
    const std::optional<QString> reason =
        trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    const std::optional<PartialPaymentSummary> summary =
        co_await _deps.pos->reversePartialPayment(_orderId, *payment.id, reason);
    if (!summary) {
        TablePaymentRules::showNotice(QStringLiteral("Erro"),
                                      QStringLiteral("Não foi possível estornar a transação."),
                                      TablePaymentRules::NoticeTone::error);
        co_return;
    }
    if (!_shown) co_return;
    _partialSummary = summary;
    setPartialPaidOnFloor(summary->total_paid);
    TablePaymentRules::showNotice(QStringLiteral("Estornado"),
                                  TablePaymentPartial::remainingText(*summary));
    Q_EMIT changed();
}
