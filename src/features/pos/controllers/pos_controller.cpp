/*
 * Holds the POS cart in memory and turns order, table and payment actions into coroutine calls on
 * the service. Cart changes made here end in cartTouched, which tells listeners. The requests
 * share one shape: build the JSON, await the answer, judge its status, and turn a std::exception
 * into the failure value. Placing an order and closing a table also raise the loading flag around
 * the wait. Where an answer can get lost, the outcome is looked up on the server afterwards:
 * findPlacedOrder does so for orders, and bookPartialPayment by listing the payments again.
 */
#include "features/pos/controllers/pos_controller.h"

#include "features/pos/domain/services/pos_service_interface.h"
#include "features/pos/helpers/pos_order_lookup.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/text_normalize_helper.h"

namespace {

void logOrder(const QString& message, const std::optional<QString>& detail = std::nullopt,
              LogLevel level = LogLevel::info) {
    AppLogger::instance().log(LogCategory::order, message, detail, level);
}

QString statusDetail(const Response& response) {
    return QStringLiteral("status: ") +
           (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null"));
}

// Starts from an explicit array, so an empty list is sent as [] and not as null.
Json listOf(const QList<Json>& entries) {
    Json out = Json::array();
    for (const Json& entry : entries) out.push_back(entry);
    return out;
}

// Reads an id in whatever form the reply carries it. A missing or null value gives none; integers
// are read directly, because a detour through double would lose digits above 2^53; 12.0 becomes
// 12; other types are left to integerOrText.
std::optional<qint64> idIn(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_number_integer()) return it->get<qint64>();
    if (it->is_number()) return static_cast<qint64>(it->get<double>());
    return json::integerOrText(*it);
}

}  // namespace

// The service is held by reference and must outlive the controller. loadedProducts may be left
// unset; searchProduct checks for that.
PosController::PosController(PosServiceInterface& service, PosControllerDeps deps, QObject* parent)
    : Controller(parent), _service(service), _deps(std::move(deps)) {}

PosController::~PosController() = default;

// Two announcements: notify is the general one, also sent when the loading flag changes, while
// cartChanged is emitted here alone and so means the cart.
void PosController::cartTouched() {
    notify();
    Q_EMIT cartChanged();
}

void PosController::setLoading(bool value) {
    _isLoading = value;
    notify();
}

void PosController::addToCart(CartModel line, std::optional<int> editingIndex) {
    // Logged before the line is moved from below.
    logOrder(QStringLiteral("Item adicionado ao carrinho"),
             line.product.name.value_or(QStringLiteral("?")) + QStringLiteral(" x") +
                 QString::number(line.quantity));
    auto shared = std::make_shared<CartModel>(std::move(line));
    // A valid index replaces that line; without one, or with one outside the cart, such as 5 in a
    // cart of three, the line is appended. A replacement is a new object, so a pointer held to the
    // old line no longer matches in setQuantity.
    if (editingIndex && *editingIndex >= 0 && *editingIndex < _cartList.size())
        _cartList[*editingIndex] = std::move(shared);
    else
        _cartList.append(std::move(shared));
    cartTouched();
}

void PosController::removeFromCart(int position) {
    // A position outside the cart changes nothing and tells nobody.
    if (position < 0 || position >= _cartList.size()) return;
    _cartList.removeAt(position);
    cartTouched();
}

void PosController::setQuantity(bool increment, const LinePtr& line) {
    for (const LinePtr& entry : _cartList) {
        // Compares pointers, not contents: two lines with the same product stay separate. The
        // quantity changes inside the shared object, so other holders of that line see it too.
        if (entry != line) continue;
        entry->quantity += increment ? 1 : -1;
        break;
    }
    cartTouched();
}

void PosController::clearCartList() {
    logOrder(QStringLiteral("Carrinho limpo"));
    // Lets go of the cart's share of each line; a line still held elsewhere lives on there.
    _cartList = QList<LinePtr>();
    cartTouched();
}

// Searches the loaded catalogue when it has products and asks the service otherwise. A catalogue
// search without a match answers an empty list and does not go on to the service. The text is
// taken by value so that it lasts through the wait.
QCoro::Task<QList<Product>> PosController::searchProduct(QString text) {
    if (text.isEmpty()) co_return QList<Product>{};
    // The pointer is borrowed from the catalogue. No co_await lies between here and its last use,
    // so nothing else on this thread can reload the list in the middle of the loop.
    const QList<Product>* loaded = _deps.loadedProducts ? _deps.loadedProducts() : nullptr;
    if (loaded && !loaded->isEmpty()) {
        QList<Product> found;
        for (const Product& product : *loaded)
            if (TextNormalizeHelper::matches(product.name.value_or(QString()), text))
                found.append(product);
        co_return found;
    }
    try {
        const std::optional<QList<Product>> result = co_await _service.searchProductList(text);
        co_return result.value_or(QList<Product>{});
    } catch (const std::exception& error) {
        logOrder(QStringLiteral("Exceção ao buscar produtos"), QString::fromUtf8(error.what()),
                 LogLevel::error);
    }
    co_return QList<Product>{};
}

// A key that is null or unreadable counts as absent and the next one is tried: {"order_id": null,
// "id": 7} gives 7, and {"order": {"id": 12}} gives 12.
std::optional<qint64> PosController::orderIdOf(const Json& reply) {
    if (!reply.is_object()) return std::nullopt;
    if (auto id = idIn(reply, "order_id")) return id;
    if (auto id = idIn(reply, "id")) return id;
    const auto order = reply.find("order");
    if (order != reply.end() && order->is_object()) return idIn(*order, "id");
    return std::nullopt;
}

QCoro::Task<bool> PosController::placeOrderForTable(Json body,
                                                    std::function<void(qint64)> onOrderId) {
    // Refused and unanswered both become false, so false does not prove that the server has no
    // order.
    const PosOrderPlacement placement = co_await placeOrder(std::move(body), std::move(onOrderId));
    co_return placement == PosOrderPlacement::placed;
}

QCoro::Task<PosOrderPlacement> PosController::placeOrder(Json body,
                                                         std::function<void(qint64)> onOrderId) {
    try {
        // The item count and the table number are read for the log alone; a body without them is
        // still sent.
        const auto cart = body.find("cart");
        const qsizetype items =
            cart != body.end() && cart->is_array() ? static_cast<qsizetype>(cart->size()) : 0;
        const auto table = body.find("table_number");
        logOrder(QStringLiteral("Enviando pedido PDV"),
                 QStringLiteral("mesa: %1, itens: %2")
                     .arg(table != body.end() ? json::scalarText(*table) : QStringLiteral("null"))
                     .arg(items));
        setLoading(true);
        const Response response = co_await _service.placeOrder(body);
        // Lowered before the answer is judged, so that the returns below leave it off; the catch
        // lowers it for a call that throws.
        setLoading(false);
        if (!response.isOkOrCreated()) {
            logOrder(QStringLiteral("Falha ao criar pedido PDV"), statusDetail(response),
                     LogLevel::error);
            // No answer came: the order may stand on the back end all the same.
            co_return response.hasStatus(1) ? PosOrderPlacement::unanswered
                                            : PosOrderPlacement::refused;
        }
        // An order whose reply has no readable id still counts as placed. The callback is then not
        // called, so callers can't rely on getting an id.
        if (const std::optional<qint64> id = orderIdOf(response.body)) {
            logOrder(QStringLiteral("Pedido PDV criado"),
                     QStringLiteral("order_id: ") + QString::number(*id));
            if (onOrderId) onOrderId(*id);
        }
        co_return PosOrderPlacement::placed;
    } catch (const std::exception& error) {
        setLoading(false);
        logOrder(QStringLiteral("Exceção ao criar pedido PDV"), QString::fromUtf8(error.what()),
                 LogLevel::error);
    }
    co_return PosOrderPlacement::refused;
}

// Looks for the order in two steps: a cheap comparison over both lists picks candidates, then the
// lines of each candidate are fetched until one matches. The answered flag is set at the very end,
// so an answered search without an order id means that the candidates were read and none matched.
QCoro::Task<PosOrderSearch> PosController::findPlacedOrder(PosOrderTrace trace) {
    PosOrderSearch search;
    try {
        const Response running = co_await _service.getRunningOrders();
        const Response latest = co_await _service.getLatestOrders();
        if (!running.hasStatus(200) || !latest.hasStatus(200)) co_return search;
        Json candidates = Json::array();
        // The running orders come as a bare array, the latest ones under "orders". A missing
        // "orders" counts as an empty list, while a latest body that is no object makes value
        // throw and ends in the catch, unanswered.
        for (const Json& list : {running.body, latest.body.value("orders", Json::array())})
            if (list.is_array())
                for (const Json& order : list)
                    if (PosOrderLookup::mayBe(order, trace)) candidates.push_back(order);
        for (const Json& order : candidates) {
            const qint64 id = JsonReader(order).integerOrText("id").value_or(0);
            const Response lines = co_await _service.getOrderLines(id);
            // A candidate that can't be read might be the very order sought, so the search stops
            // as unanswered and does not claim that there is none.
            if (!lines.hasStatus(200)) co_return search;
            if (!PosOrderLookup::sameLines(lines.body, trace)) continue;
            logOrder(QStringLiteral("Pedido PDV encontrado no servidor"),
                     QStringLiteral("order_id: ") + QString::number(id));
            search.orderId = id;
            break;
        }
        search.answered = true;
    } catch (const std::exception& error) {
        logOrder(QStringLiteral("Exceção ao procurar pedido PDV"), QString::fromUtf8(error.what()),
                 LogLevel::error);
    }
    co_return search;
}

Json PosController::closeTableBody(qint64 orderId, const QString& paymentMethod,
                                   const CloseTableArgs& args) {
    // Optional parts are left out, not sent as null or empty. The service fee flag is the
    // exception to watch: a value of false is sent, and just an unset one is omitted. With no
    // lists or name, a troco of 0 and the flag false, the body has order_id, payment_method and
    // service_fee_applied.
    Json body = Json::object();
    body["order_id"] = orderId;
    body["payment_method"] = json::toStd(paymentMethod);
    if (args.paymentSplit && !args.paymentSplit->isEmpty())
        body["payment_split"] = listOf(*args.paymentSplit);
    if (args.serviceFeeApplied) body["service_fee_applied"] = *args.serviceFeeApplied;
    if (args.caixaSplit && !args.caixaSplit->isEmpty())
        body["caixa_split"] = listOf(*args.caixaSplit);
    if (args.employeeName && !args.employeeName->isEmpty())
        body["employee_name"] = json::toStd(*args.employeeName);
    if (args.itens && !args.itens->isEmpty()) body["itens"] = listOf(*args.itens);
    if (args.troco > 0) body["troco"] = args.troco;
    return body;
}

QCoro::Task<bool> PosController::closeTable(qint64 orderId, QString paymentMethod,
                                            CloseTableArgs args) {
    try {
        // The flag has three states, and the log keeps "not given" apart from false.
        const QString flag =
            args.serviceFeeApplied
                ? (*args.serviceFeeApplied ? QStringLiteral("true") : QStringLiteral("false"))
                : QStringLiteral("null");
        logOrder(QStringLiteral("Fechando mesa"),
                 QStringLiteral("order_id: %1, pagamento: %2, split: %3 métodos, taxa_servico: %4")
                     .arg(orderId)
                     .arg(paymentMethod)
                     .arg(args.paymentSplit ? args.paymentSplit->size() : 0)
                     .arg(flag));
        setLoading(true);
        const Response response =
            co_await _service.closeTable(closeTableBody(orderId, paymentMethod, args));
        // As in placeOrder, the flag comes down before the status is looked at, and again in the
        // catch, so neither outcome leaves the screen loading.
        setLoading(false);
        if (response.isOkOrCreated()) {
            logOrder(QStringLiteral("Mesa fechada com sucesso"),
                     QStringLiteral("order_id: ") + QString::number(orderId));
            co_return true;
        }
        logOrder(QStringLiteral("Falha ao fechar mesa"), statusDetail(response), LogLevel::error);
    } catch (const std::exception& error) {
        setLoading(false);
        logOrder(QStringLiteral("Exceção ao fechar mesa"), QString::fromUtf8(error.what()),
                 LogLevel::error);
    }
    co_return false;
}

QCoro::Task<std::optional<PartialPaymentSummary>> PosController::listPartialPayments(
    qint64 orderId) {
    try {
        const Response response = co_await _service.listPartialPayments(orderId);
        // An empty result means that the listing failed. An order without payments still answers a
        // summary, so callers must not read one as the other.
        if (response.hasStatus(200) && response.body.is_object())
            co_return PartialPaymentSummary::fromJson(response.body);
        logOrder(QStringLiteral("Falha ao listar parciais"), statusDetail(response),
                 LogLevel::warning);
    } catch (const std::exception& error) {
        logOrder(QStringLiteral("Exceção listar parciais"), QString::fromUtf8(error.what()),
                 LogLevel::error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<PartialPaymentSummary>> PosController::addPartialPayment(
    qint64 orderId, PartialPaymentArgs args) {
    // Passes on the summary and drops the accepted flag. An empty result can therefore also come
    // from a payment that was booked but could not be listed; a caller that may send again needs
    // bookPartialPayment.
    const PartialBooking booking = co_await bookPartialPayment(orderId, std::move(args));
    co_return booking.summary;
}

QCoro::Task<PosController::PartialBooking> PosController::bookPartialPayment(
    qint64 orderId, PartialPaymentArgs args) {
    try {
        Json body = Json::object();
        body["amount"] = args.amount;
        body["payment_method"] = json::toStd(args.paymentMethod);
        if (!args.split.isEmpty()) body["split"] = listOf(args.split);
        if (!args.caixaSplit.isEmpty()) body["caixa_split"] = listOf(args.caixaSplit);
        if (!args.descricaoCaixa.isEmpty())
            body["descricao_caixa"] = json::toStd(args.descricaoCaixa);
        if (args.employeeName && !args.employeeName->isEmpty())
            body["employee_name"] = json::toStd(*args.employeeName);
        if (!args.itens.isEmpty()) body["itens"] = listOf(args.itens);
        const Response response = co_await _service.addPartialPayment(orderId, body);
        if (response.isOkOrCreated() && response.body.is_object()) {
            // Accepted is set before the listing is requested, because the payment is already on
            // the server. listPartialPayments turns its own exceptions into an empty value, so a
            // failed listing leaves accepted true with no summary.
            PartialBooking booking{true, std::nullopt};
            booking.summary = co_await listPartialPayments(orderId);
            co_return booking;
        }
        logOrder(QStringLiteral("Falha ao salvar parcial"), statusDetail(response),
                 LogLevel::error);
        // No answer read: the payment may have reached the server all the same, and a second
        // press would take the customer's money twice.
        const bool unanswered = !response.statusCode || response.hasStatus(1);
        // Looks for the payment by comparing ids. With 1 and 2 known and a listing of 1, 2 and 3,
        // payment 3 counts as this one if its amount and method agree. An answered refusal skips
        // this, and so does a call without known ids.
        if (unanswered && args.knownPaymentIds) {
            std::optional<PartialPaymentSummary> listed = co_await listPartialPayments(orderId);
            if (listed && PosOrderLookup::holdsNewPayment(*listed, *args.knownPaymentIds,
                                                          args.amount, args.paymentMethod))
                co_return PartialBooking{true, std::move(listed)};
        }
    } catch (const std::exception& error) {
        logOrder(QStringLiteral("Exceção salvar parcial"), QString::fromUtf8(error.what()),
                 LogLevel::error);
    }
    // Reached after a refusal, an exception or a lookup that found nothing new: accepted stays
    // false.
    co_return PartialBooking{};
}

QCoro::Task<std::optional<PartialPaymentSummary>> PosController::reversePartialPayment(
    qint64 orderId, qint64 paymentId, std::optional<QString> reason) {
    try {
        const Response response = co_await _service.deletePartialPayment(paymentId, reason);
        // The payment id alone says what is reversed; the order id serves to list what remains. An
        // empty result can mean a refused reversal or one that went through but could not be
        // listed.
        if (response.isOkOrCreated()) co_return co_await listPartialPayments(orderId);
        logOrder(QStringLiteral("Falha ao estornar parcial"), statusDetail(response),
                 LogLevel::error);
    } catch (const std::exception& error) {
        logOrder(QStringLiteral("Exceção estornar parcial"), QString::fromUtf8(error.what()),
                 LogLevel::error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> PosController::requestWaiterPayment(qint64 orderId) {
    try {
        const Response response = co_await _service.requestWaiterPayment(orderId);
        co_return response.isOkOrCreated();
    } catch (const std::exception& error) {
        logOrder(QStringLiteral("Exceção ao pedir pagamento (garçom)"),
                 QString::fromUtf8(error.what()), LogLevel::error);
    }
    co_return false;
}

// Empty covers both a failed request and an order without a note, such as a reply of {"note":
// null}, so the caller can't tell the two apart.
QCoro::Task<std::optional<WaiterPaymentNoteModel>> PosController::getLatestWaiterPaymentNote(
    qint64 orderId) {
    try {
        const Response response = co_await _service.getLatestWaiterPaymentNote(orderId);
        if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
        const auto note = response.body.find("note");
        if (note == response.body.end() || !note->is_object()) co_return std::nullopt;
        co_return WaiterPaymentNoteModel::fromJson(*note);
    } catch (const std::exception& error) {
        logOrder(QStringLiteral("Exceção ao buscar nota do garçom"),
                 QString::fromUtf8(error.what()), LogLevel::error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> PosController::saveWaiterPayment(qint64 orderId, QList<Json> split) {
    try {
        // An empty split still goes out, as an empty array.
        const Response response = co_await _service.saveWaiterPayment(orderId, listOf(split));
        co_return response.isOkOrCreated();
    } catch (const std::exception& error) {
        logOrder(QStringLiteral("Exceção ao salvar pagamento (garçom)"),
                 QString::fromUtf8(error.what()), LogLevel::error);
    }
    co_return false;
}

QString PosController::employeeEmail() const {
    return _service.employeeEmail();
}

bool PosController::skipNoEmployeeWarning() const {
    return _service.skipNoEmployeeWarning();
}

void PosController::setSkipNoEmployeeWarning() {
    // Takes no value and sends no notification: it just switches the preference on, and a screen
    // that shows it has to read it again.
    _service.setSkipNoEmployeeWarning();
}
