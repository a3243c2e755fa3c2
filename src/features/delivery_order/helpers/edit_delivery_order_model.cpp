/*
 * Runs the delivery order editor: start() fills the form and loads the options of each line, the
 * other coroutines look up addresses, fees, couriers and products, and save() sends the result.
 * Coroutines that use the model after a wait hold a shared_from_this() copy, so the model must be
 * owned by a std::shared_ptr before they are called. Once detach() has run, changed() is no longer
 * emitted, and lookups that return late leave the address and fee alone. The form is the shared
 * state, and listeners learn of changes through notifyChanged().
 */
#include "features/delivery_order/helpers/edit_delivery_order_model.h"

#include <QDebug>

#include <exception>

#include "features/crediario/controllers/crediario_controller.h"
#include "features/delivery_order/helpers/edit_item_options.h"
#include "features/order/controllers/order_controller.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/restaurant/controllers/product_actions_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"

namespace {

const QString unmatchedAddress = QStringLiteral(
    "Nenhum bairro cadastrado combina com esse endereço. Escolha na lista ou digite a taxa.");

}  // namespace

// Starts no loads: shared_from_this() throws until a shared_ptr owns the object, which cannot be
// the case during construction. That work waits for start().
EditDeliveryOrderModel::EditDeliveryOrderModel(OrderModel order, EditDeliveryOrderDeps deps,
                                               EditDeliveryOrderPrompts prompts, QObject* parent)
    : QObject(parent), _order(std::move(order)), _deps(deps), _prompts(std::move(prompts)) {}

EditDeliveryOrderModel::~EditDeliveryOrderModel() = default;

// Without an order controller, or without loaded details, the form starts with an empty cart.
void EditDeliveryOrderModel::start() {
    const std::optional<QList<OrderDetailsModel>> lines =
        _deps.orders ? _deps.orders->orderDetailsList() : std::nullopt;
    _form.hydrate(_order, lines.value_or(QList<OrderDetailsModel>()));
    // A QCoro task runs at once up to its first suspension, so a line without a foodId finishes
    // inside this loop and may emit changed(). Listeners must not add or remove lines at that
    // point.
    for (const EditDeliveryOrderForm::ItemPtr& line : _form.cart)
        runDetached(resolveLine(line), QStringLiteral("complementos do item"));
}

// Loads already running are not cancelled; they finish, but their notifications go silent.
void EditDeliveryOrderModel::detach() {
    _attached = false;
}

void EditDeliveryOrderModel::notifyChanged() {
    if (_attached) Q_EMIT changed();
}

// Takes the shared pointer by value, so the line survives the load even if the operator removes it
// meanwhile.
QCoro::Task<> EditDeliveryOrderModel::resolveLine(EditDeliveryOrderForm::ItemPtr line) {
    const std::shared_ptr<EditDeliveryOrderModel> self = shared_from_this();
    if (line->foodId) {
        try {
            std::optional<Product> product;
            if (_deps.products) product = co_await _deps.products->getProductDetails(*line->foodId);
            // Also called with no product when there is no products controller.
            EditItemOptions::resolve(*line, product);
        } catch (const std::exception& e) {
            qDebug().noquote() << QStringLiteral("Erro ao carregar complementos do item ") +
                                      line->name + QStringLiteral(": ") +
                                      QString::fromUtf8(e.what());
        }
    }
    // Reached after a failed load too. A line left resolving would keep save() refusing for as
    // long as it stays in the cart.
    line->resolving = false;
    self->notifyChanged();
}

// Expects digits already stripped by digitsOf() and strips each stored phone the same way, so
// "(11) 5555-0000" is found by "1155550000". The first match wins.
QCoro::Task<std::optional<CrediarioCliente>> EditDeliveryOrderModel::customerOfPhone(
    QString digits) {
    const std::shared_ptr<EditDeliveryOrderModel> self = shared_from_this();
    CrediarioController* crediario = _deps.crediario;
    if (!crediario) co_return std::nullopt;
    // Customers are fetched only when none are held; otherwise the search uses the list already in
    // the controller.
    if (!crediario->clientes() || crediario->clientes()->isEmpty())
        co_await crediario->loadClientes(std::nullopt, true);
    for (const CrediarioCliente& customer :
         crediario->clientes().value_or(QList<CrediarioCliente>()))
        if (EditDeliveryOrderForm::digitsOf(customer.telefone.value_or(QString())) == digits)
            co_return customer;
    co_return std::nullopt;
}

// Fills in an address only when the field is blank. Nothing is shown to the operator if the lookup
// fails or finds no one.
QCoro::Task<> EditDeliveryOrderModel::maybeAutoFillAddress() {
    const std::shared_ptr<EditDeliveryOrderModel> self = shared_from_this();
    if (!_form.address.trimmed().isEmpty()) co_return;
    const QString digits = EditDeliveryOrderForm::digitsOf(_form.phone);
    // Nine digits end here, ten go on to the lookup.
    if (digits.size() < 10) co_return;
    try {
        const std::optional<CrediarioCliente> customer = co_await customerOfPhone(digits);
        // The editor may have closed during the lookup; the form is then left as it is.
        if (!customer || !self->_attached) co_return;
        const QString text = EditDeliveryOrderForm::customerAddress(*customer);
        if (text.isEmpty()) co_return;
        self->_form.address = text;
        self->notifyChanged();
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Erro ao buscar endereço do cliente: ") +
                                  QString::fromUtf8(e.what());
    }
}

QCoro::Task<> EditDeliveryOrderModel::findFeeForAddress() {
    const std::shared_ptr<EditDeliveryOrderModel> self = shared_from_this();
    DeliveryFeeController* fees = _deps.fees;
    if (fees) co_await fees->ensureLoaded();
    // Tested before the match, so a closed editor shows no message either.
    if (!self->_attached) co_return;
    // The address is read after the fees have loaded, so the search uses the text as it stands
    // now. Without a fee controller the result is the same as no match.
    const DeliveryFeeController::FeePtr match =
        fees ? fees->findFeeForAddress(self->_form.address.trimmed()) : nullptr;
    if (!match) {
        showCustomSnackBar(unmatchedAddress);
        co_return;
    }
    self->_form.applyFee(match->deliveryFee, match->neighborhood);
    self->notifyChanged();
}

QCoro::Task<> EditDeliveryOrderModel::pickNeighborhood() {
    const std::shared_ptr<EditDeliveryOrderModel> self = shared_from_this();
    DeliveryFeeController* fees = _deps.fees;
    if (fees) co_await fees->ensureLoaded();
    if (!self->_attached) co_return;
    DeliveryFeeController::FeeList active =
        fees ? fees->activeFeesByNeighborhood() : DeliveryFeeController::FeeList();
    if (active.isEmpty()) {
        showCustomSnackBar(QStringLiteral("Nenhuma taxa de entrega cadastrada ainda."));
        co_return;
    }
    if (!self->_prompts.pickFee) co_return;
    // This second wait lasts as long as the operator takes to choose, so attachment is tested
    // again afterwards. A null result means nothing was picked and the fee stays.
    const DeliveryFeeController::FeePtr chosen = co_await self->_prompts.pickFee(std::move(active));
    if (!chosen || !self->_attached) co_return;
    self->_form.applyFee(chosen->deliveryFee, chosen->neighborhood);
    self->notifyChanged();
}

QCoro::Task<> EditDeliveryOrderModel::openCourierSheet() {
    const std::shared_ptr<EditDeliveryOrderModel> self = shared_from_this();
    if (!_order.id) co_return;
    const qint64 orderId = *_order.id;
    // 0 stands for no courier assigned.
    const qint64 current = _order.deliveryMan ? _order.deliveryMan->id.value_or(0) : 0;
    if (_prompts.courierSheet) co_await _prompts.courierSheet(orderId, current);
    OrderController* orders = self->_deps.orders;
    if (!orders) co_return;
    // A copy, not a reference, because the fetch below may replace the cached record and the two
    // must be compared.
    const std::optional<OrderModel> before = orders->orderCache().contains(orderId)
                                                 ? std::optional(orders->orderCache()[orderId])
                                                 : std::nullopt;
    co_await orders->fetchAndInjectOrder(orderId);
    // A record that did not change is the one held before the sheet (a failed fetch keeps it):
    // the order the editor was opened with is newer than that.
    const auto held = orders->orderCache().constFind(orderId);
    // Only the courier is taken from the fetched order; the fields being edited are not touched.
    if (held != orders->orderCache().constEnd() && (!before || *before != *held))
        self->_order.deliveryMan = held->deliveryMan;
    self->notifyChanged();
}

// Needs no hold on the model, since nothing of it is read after the wait.
QCoro::Task<QList<Product>> EditDeliveryOrderModel::searchProducts(QString text) {
    if (!_deps.pos) co_return QList<Product>();
    co_return co_await _deps.pos->searchProduct(std::move(text));
}

// The line joins the cart before its options are loaded, so it is visible at once. The options
// sheet opens only after resolveLine() is done, and only if the editor is still attached and the
// line has options.
QCoro::Task<> EditDeliveryOrderModel::addProduct(Product product) {
    const std::shared_ptr<EditDeliveryOrderModel> self = shared_from_this();
    auto line = std::make_shared<EditItem>(EditItemOptions::fromProduct(product));
    _form.cart.append(line);
    _form.search.clear();
    notifyChanged();
    co_await resolveLine(line);
    if (self->_attached && line->hasOptions()) co_await self->openOptions(line);
}

QCoro::Task<> EditDeliveryOrderModel::openOptions(EditDeliveryOrderForm::ItemPtr line) {
    const std::shared_ptr<EditDeliveryOrderModel> self = shared_from_this();
    if (!_attached || !_prompts.optionsSheet) co_return;
    // Listeners are notified once the sheet ends, whether or not it changed the line.
    co_await _prompts.optionsSheet(std::move(line));
    self->notifyChanged();
}

QCoro::Task<bool> EditDeliveryOrderModel::save() {
    const std::shared_ptr<EditDeliveryOrderModel> self = shared_from_this();
    // The saving flag also works as a lock: it is set before the first wait, so a second call made
    // meanwhile returns false. These refusals show no message.
    if (_form.saving || _form.anyResolving() || !_deps.orders || !_order.id) co_return false;
    if (_form.isDelivery() && _form.address.trimmed().isEmpty()) {
        showCustomSnackBar(QStringLiteral("Informe o endereço de entrega"));
        co_return false;
    }
    _form.saving = true;
    notifyChanged();
    // The body is built here, so anything typed while the request runs is not part of it.
    const bool saved = co_await _deps.orders->editDeliveryOrder(*_order.id, _form.saveBody(_order));
    if (saved) {
        // Runs only once the order was accepted. Its standard exceptions are caught inside, so a
        // customer record that fails does not turn the saved order into a failure.
        co_await self->maybeSaveCustomerData();
        if (self->_attached && self->_prompts.close) self->_prompts.close();
        showCustomSnackBar(QStringLiteral("Pedido atualizado com sucesso"), false);
    } else {
        showCustomSnackBar(QStringLiteral("Falha ao atualizar pedido"));
    }
    // Cleared after a refusal as well, so the operator can try again.
    self->_form.saving = false;
    self->notifyChanged();
    co_return saved;
}

QCoro::Task<> EditDeliveryOrderModel::maybeSaveCustomerData() {
    const std::shared_ptr<EditDeliveryOrderModel> self = shared_from_this();
    if (!_form.saveCustomerData || !_deps.crediario) co_return;
    const QString name = _form.name.trimmed();
    const QString digits = EditDeliveryOrderForm::digitsOf(_form.phone);
    if (name.isEmpty() || digits.size() < 10) co_return;
    // Name, digits and address are copied before the first wait, so later edits to the form do not
    // reach the customer record.
    const QString address = _form.address.trimmed();
    try {
        const std::optional<CrediarioCliente> found = co_await customerOfPhone(digits);
        // The id of a customer found by the same phone is passed along, and none otherwise. A
        // blank address goes as no value rather than as an empty text.
        const std::optional<CrediarioCliente> stored = co_await self->_deps.crediario->saveCliente(
            name, digits, address.isEmpty() ? std::nullopt : std::optional<QString>(address),
            std::nullopt, found ? found->id : std::nullopt);
        // A refusal is only logged; the operator still sees that the order was updated.
        if (!stored)
            qDebug().noquote() << QStringLiteral("Erro ao salvar cliente: ") +
                                      QStringLiteral("o servidor recusou o cadastro");
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Erro ao salvar cliente: ") +
                                  QString::fromUtf8(e.what());
    }
}
