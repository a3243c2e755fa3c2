/*
 * Holds the payment entries of one delivery order and carries them to the finalised sale. Sums are
 * worked out from the entries' text at each call, so no stored total can fall out of step. The
 * flows that wait (item lines, terminal charge, pre-sale, finalisation) are coroutines that hold a
 * shared pointer to the model and look at _shown again after waiting, before they touch the sheet.
 * finalize() checks the entries, has DeliveryPaymentRules work out a plan, asks for confirmation,
 * sends the plan to the order controller and ends in finished().
 */
#include "features/payment/helpers/delivery_payment_model.h"

#include <QColor>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include <qcoro/qcorotimer.h>

#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/order_printing.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "interface/card_terminal_charge.h"
#include "interface/pix_payment_sheet.h"
#include "interface/sale_finishing.h"
#include "util/payment_method_resolver.h"

namespace {

const QColor finishedGreen(0xFF1B5E20);
const QColor refusedRed(0xFFD32F2F);

void notice(const QString& title, const QString& message,
            std::optional<QColor> background = std::nullopt) {
    AppSnackbarRequest request;
    request.title = title;
    request.message = message;
    // White text goes with a given background; without one the request keeps its own default
    // colours.
    if (background) {
        request.backgroundColor = background;
        request.colorText = QColor(Qt::white);
    }
    showAppSnackbar(request);
}

void askForCardAmount() {
    notice(QStringLiteral("Atenção"), QStringLiteral("Preencha o valor do cartão antes."));
}

}  // namespace

// Goes by the normalised label, so a prefilled "Cartão Crédito" counts like the menu's "Crédito".
// "Vale Alimentação" normalises to nothing and is no card here.
bool DeliveryPayEntry::isCard() const {
    const std::optional<QString> kindKey = DeliveryPaymentRules::normalizeEntryLabel(kind.label);
    return kindKey == QStringLiteral("credito") || kindKey == QStringLiteral("debito");
}

DeliveryPaymentModel::DeliveryPaymentModel(OrderModel order, DeliveryPaymentDeps deps,
                                           DeliveryPaymentPrompts prompts,
                                           DeliveryPaymentOptions options)
    : _order(std::move(order)),
      _deps(std::move(deps)),
      _prompts(std::move(prompts)),
      _options(options) {}

DeliveryPaymentModel::~DeliveryPaymentModel() = default;

// The model must already be held by a shared pointer: loadDetails() calls shared_from_this(),
// which throws std::bad_weak_ptr otherwise.
void DeliveryPaymentModel::start() {
    runDetached(loadDetails(), QStringLiteral("itens do pagamento delivery"));
    const QString paymentKey = PaymentMethodResolver::key(_order.paymentView());
    if (const std::optional<DeliveryPayKind> kind = DeliveryPaymentRules::prefillKind(paymentKey)) {
        // A prefilled entry is what the order says was agreed: no PIX code, no terminal.
        auto entry = std::make_shared<DeliveryPayEntry>();
        entry->kind = *kind;
        entry->amountText = DeliveryPaymentRules::amountText(total());
        _entries.append(entry);
        Q_EMIT changed();
    }
}

// Lowers the flag and cancels nothing: a flow under way still runs to its next look at _shown and
// stops there.
void DeliveryPaymentModel::detach() {
    _shown = false;
}

double DeliveryPaymentModel::total() const {
    return DeliveryPaymentRules::orderTotal(_order);
}

double DeliveryPaymentModel::totalPaid() const {
    double sum = 0;
    for (const EntryPtr& entry : _entries) sum += entry->amount();
    return sum;
}

double DeliveryPaymentModel::remaining() const {
    return DeliveryPaymentRules::remaining(totalPaid(), total());
}

double DeliveryPaymentModel::change() const {
    return DeliveryPaymentRules::changeShown(totalPaid(), total());
}

bool DeliveryPaymentModel::hasUnpaidCard() const {
    return std::any_of(_entries.cbegin(), _entries.cend(),
                       [](const EntryPtr& entry) { return entry->unpaid(); });
}

// Leaves out the cash register and any excess over the total; those are refused with a notice once
// finalize() runs.
bool DeliveryPaymentModel::canFinalize() const {
    return DeliveryPaymentRules::canFinalize(totalPaid(), total()) && !hasUnpaidCard();
}

DeliveryPaymentModel::EntryPtr DeliveryPaymentModel::addEntry(const DeliveryPayKind& kind) {
    // Read before the new entry joins the list, or the entry would count towards its own starting
    // amount. With a total of 50 and 30 entered it starts at "20,00"; with 50 entered nothing is
    // missing and it starts at "50,00".
    const double missing = remaining();
    const double initial = missing > DeliveryPaymentRules::tolerance ? missing : total();
    auto entry = std::make_shared<DeliveryPayEntry>();
    entry->kind = kind;
    entry->amountText = DeliveryPaymentRules::amountText(initial);
    _entries.append(entry);
    Q_EMIT changed();
    if (kind.label == QStringLiteral("Pix") && _deps.pix) {
        const std::weak_ptr<DeliveryPaymentModel> weak = weak_from_this();
        PixPaymentSheet* pix = _deps.pix;
        // A zero timer runs once control is back in the event loop. The weak pointer does not
        // prolong the model's life, and the amount is captured now, so text typed later does not
        // alter the code shown.
        QTimer::singleShot(0, this, [weak, pix, initial] {
            const auto self = weak.lock();
            if (self && self->_shown) pix->showPixQrSheet(initial);
        });
    }
    return entry;
}

void DeliveryPaymentModel::chooseCard(const DeliveryPayKind& kind) {
    const EntryPtr entry = addEntry(kind);
    // A meal voucher from the same menu stops here: its entry is added, but nothing is charged.
    if (!entry->isCard() || !_deps.terminal || !_deps.terminal->pinpdvAtivo()) return;
    const std::weak_ptr<DeliveryPaymentModel> weak = weak_from_this();
    QTimer::singleShot(0, this, [weak] {
        const auto self = weak.lock();
        // The entry may have been removed before the timer fired, and last() must not be called on
        // an empty list.
        if (!self || !self->_shown || self->_entries.isEmpty()) return;
        runDetached(self->passarNaMaquininha(self->_entries.last()),
                    QStringLiteral("cobrança na maquininha"));
    });
}

void DeliveryPaymentModel::removeEntry(const EntryPtr& entry) {
    // Shared pointers compare by identity, so another entry with the same kind and amount stays.
    if (_entries.removeAll(entry) > 0) Q_EMIT changed();
}

// Leaves the charge state alone: typing a new amount into a declined entry does not make it paid.
void DeliveryPaymentModel::setEntryText(const EntryPtr& entry, const QString& text) {
    if (entry->amountText == text) return;
    entry->amountText = text;
    Q_EMIT amountsChanged();
}

QCoro::Task<> DeliveryPaymentModel::loadDetails() {
    // The coroutine's own reference keeps the model alive across each wait, even if the sheet lets
    // go of it meanwhile.
    const auto keep = shared_from_this();
    _loading = true;
    QList<OrderDetailsModel> lines;
    try {
        if (_deps.orders && _order.id) {
            lines = co_await fetchLines();
            if (lines.isEmpty()) {
                co_await QCoro::sleepFor(std::chrono::milliseconds(_options.reloadDelayMs));
                // The sheet may have closed during the delay; a second request would then serve
                // nobody.
                if (_shown) lines = co_await fetchLines();
            }
        }
    } catch (...) {
        // The items only show what was sold: without them the sheet still takes the payment.
    }
    if (!_shown) co_return;
    _items = lines;
    _loading = false;
    Q_EMIT changed();
}

QCoro::Task<QList<OrderDetailsModel>> DeliveryPaymentModel::fetchLines() {
    const auto keep = shared_from_this();
    co_await _deps.orders->getOrderDetails(orderId());
    // The answer is read from the controller's list after the wait. An absent list becomes an
    // empty one, which makes loadDetails() try once more.
    co_return _deps.orders->orderDetailsList().value_or(QList<OrderDetailsModel>{});
}

QCoro::Task<> DeliveryPaymentModel::passarNaMaquininha(EntryPtr entry) {
    const auto keep = shared_from_this();
    // An approved charge is the customer's money taken: a second press must not take it again.
    if (entry->charge == DeliveryPayEntry::Charge::approved || !_deps.terminal) co_return;
    // Below one cent there is nothing to charge; an empty field reads as 0 and ends here too.
    if (entry->amount() < 0.01) {
        askForCardAmount();
        co_return;
    }
    const std::optional<PinpdvChargeResult> result = co_await _deps.terminal->showPinpdvCharge(
        DeliveryPaymentRules::chargeDescription(orderId(), entry->kind.label),
        DeliveryPaymentRules::tipoPagamento(entry->kind.label), entry->amount());
    // While the terminal was busy the sheet may have closed or the entry may have been removed;
    // the answer then has no entry to go to.
    if (!_shown || !_entries.contains(entry)) co_return;
    if (!result) {
        // Not approved is not paid: the amount goes, and the order cannot close on it.
        entry->amountText.clear();
        entry->charge = DeliveryPayEntry::Charge::declined;
        Q_EMIT changed();
        co_return;
    }
    // The amount the terminal reports replaces the typed one, so the sums follow what was really
    // charged.
    entry->amountText = DeliveryPaymentRules::amountText(result->valor);
    entry->charge = DeliveryPayEntry::Charge::approved;
    Q_EMIT changed();
    notice(QStringLiteral("Cartão aprovado"), approvedChargeText(*result));
}

// Sends the entry to the terminal's queue instead of charging it now. A declined entry may come
// here too, but its amount was cleared, so it needs a new one first; once queued it no longer
// blocks the finalisation.
QCoro::Task<> DeliveryPaymentModel::enviarParaFila(EntryPtr entry) {
    const auto keep = shared_from_this();
    if (entry->queued || entry->queueing || !_deps.terminal) co_return;
    if (entry->charge == DeliveryPayEntry::Charge::approved) co_return;
    if (entry->amount() < 0.01) {
        askForCardAmount();
        co_return;
    }
    // Set before the wait, because a second press can arrive while the request is suspended.
    entry->queueing = true;
    Q_EMIT changed();
    const bool queued = co_await _deps.terminal->enviarPreVenda(
        entry->amount(), DeliveryPaymentRules::tipoPagamento(entry->kind.label),
        DeliveryPaymentRules::chargeDescription(orderId(), entry->kind.label), orderId());
    entry->queueing = false;
    if (!_shown) co_return;
    // A refused request leaves queued false, so the entry can be sent again.
    if (queued) entry->queued = true;
    Q_EMIT changed();
}

QList<DeliveryPayLine> DeliveryPaymentModel::lines() const {
    QList<DeliveryPayLine> out;
    // Entries worth 0 are kept, so the plan's indices match the positions in _entries.
    for (const EntryPtr& entry : _entries)
        out.append({entry->kind.label, entry->kind.method, entry->amount()});
    return out;
}

// The refusals that leave the sheet as it was, before anything is asked or sent.
bool DeliveryPaymentModel::refuseBeforeFinalizing() const {
    // A missing callback counts as a closed register.
    if (!_deps.cashRegisterOpen || !_deps.cashRegisterOpen()) {
        notice(QStringLiteral("Caixa fechado"),
               QStringLiteral("Abra o caixa antes de finalizar pedidos."), refusedRed);
        return true;
    }
    // Compared in whole cents, so the rounding noise of added doubles does not refuse a full
    // payment. Three entries of 33,33 make 9999 against 10000 for a total of 100 and are refused.
    if (DeliveryPaymentRules::toCents(totalPaid()) < DeliveryPaymentRules::toCents(total())) {
        notice(QStringLiteral("Falta pagar"),
               QStringLiteral("Adicione mais formas até completar o total do pedido."));
        return true;
    }
    // Reached when the other entries cover the total: a declined entry holds no amount unless one
    // was typed again, so otherwise the missing payment is told first.
    if (hasUnpaidCard()) {
        notice(QStringLiteral("Cartão não aprovado"),
               QStringLiteral("Cobre o cartão de novo na maquininha ou remova a forma de "
                              "pagamento."));
        return true;
    }
    return false;
}

QCoro::Task<> DeliveryPaymentModel::finalize() {
    const auto keep = shared_from_this();
    if (_submitting || _asking || !_deps.orders) co_return;
    if (refuseBeforeFinalizing()) co_return;
    // Worked out before the question, which needs the change to be given back.
    const DeliveryFinalizePlan plan = DeliveryPaymentRules::plan(lines(), total());
    if (plan.excessLeft) {
        notice(QStringLiteral("Valor acima do total"),
               QStringLiteral("Só o valor exato do pedido entra no caixa, e troco só existe em "
                              "dinheiro — ajuste os valores de cartão/Pix/crediário."));
        co_return;
    }
    const QString question =
        DeliveryPaymentRules::confirmationText(total(), totalPaid(), plan.troco);
    // A second press while the question is up asks nothing more.
    bool confirmed = false;
    // Without a prompt confirmed stays false, and nothing is sent.
    if (_prompts.confirmFinalize) {
        _asking = true;
        QCoro::Task<bool> asking = _prompts.confirmFinalize(question);
        confirmed = co_await std::move(asking);
        _asking = false;
    }
    if (!confirmed || !_shown) co_return;
    // Raised before the wait, so a second press returns at the top of finalize() while the order
    // is being sent.
    _submitting = true;
    Q_EMIT changed();
    std::optional<QList<Json>> split;
    // A single payment is told by its method and label alone; the register's split goes along in
    // either case.
    if (plan.retained.size() >= 2) split = plan.paymentSplit;
    const bool finalized = co_await _deps.orders->finalizeDeliveryOrder(
        orderId(), plan.paymentMethod, _note, plan.paymentLabel.value_or(QString()), split,
        plan.troco, plan.caixaSplit);
    if (!_shown) co_return;
    // Lowered before the result is looked at, so a failed finalisation can be tried again.
    _submitting = false;
    if (!finalized) {
        Q_EMIT changed();
        notice(QStringLiteral("Erro"),
               QStringLiteral("Não foi possível finalizar. Tente novamente."), refusedRed);
        co_return;
    }
    finished();
}

void DeliveryPaymentModel::finished() {
    try {
        // Without a printing guard the print is allowed. The print itself runs detached, so
        // closing the sheet does not wait for the printer.
        const bool mayPrint = !_deps.printing || _deps.printing->canPrintOrderDetails(_items);
        if (mayPrint && _deps.saleFinishing)
            runDetached(_deps.saleFinishing->finalizeSaleWithFeedback(orderId(), true),
                        QStringLiteral("impressão da venda delivery"));
    } catch (...) {
        // The order is finalised whatever the printer does.
    }
    // Closing may drop the sheet's hold on the model; the reference kept by finalize() still
    // covers the orderId() read below.
    if (_prompts.closeSheet) _prompts.closeSheet(true);
    notice(QStringLiteral("Pedido finalizado"),
           QStringLiteral("O pedido #") + QString::number(orderId()) +
               QStringLiteral(" foi finalizado com sucesso."),
           finishedGreen);
}
