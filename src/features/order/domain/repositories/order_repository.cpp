/*
 * Carries out the order requests against the back end and turns the answers into models. Each
 * method builds an address or a body, awaits the ApiClient and then looks at the status. The
 * methods with an optional result give nothing unless the status is 200, and the bool ones report
 * whether it was OK or created. Others hand the raw Response on, so their callers judge it
 * themselves. A single order or a page that cannot be read throws out of the awaited task, whereas
 * the running-orders list skips its bad entries.
 */
#include "features/order/domain/repositories/order_repository.h"

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

// The client is kept by reference and must outlive the repository and its unfinished tasks.
OrderRepository::OrderRepository(ApiClient& apiClient, AuthTokenStore tokens)
    : _apiClient(apiClient), _tokens(tokens) {}

// With no token stored this gives an empty text, and the request is still sent.
QString OrderRepository::token() const {
    return _tokens.token().value_or(QString());
}

std::optional<QList<OrderModel>> OrderRepository::readRunningOrders(const Json& body) {
    // A body of another shape is an error, not an empty board. The log gets at most the first 300
    // characters of it.
    if (!body.is_array()) {
        AppLogger::instance().log(LogCategory::order,
                                  QStringLiteral("Formato inesperado em /current-orders"),
                                  json::toText(body).left(300), LogLevel::error);
        return std::nullopt;
    }
    // An empty array gives an empty list, which callers can tell from the missing result above.
    QList<OrderModel> orders;
    orders.reserve(static_cast<qsizetype>(body.size()));
    for (const Json& element : body) {
        // The try sits inside the loop, so a failure costs one order: of three with a bad second
        // one, the first and third are returned in their order.
        try {
            orders.append(OrderModel::fromJson(element));
        } catch (const JsonReadError& e) {
            // One bad order must not take the whole board down with it.
            QString detail;
            // The entry may be anything, even a bare number, so its shape and the type of its id
            // are checked before use. For id 17 the log text starts with "order_id=17 err=".
            if (element.is_object()) {
                const auto id = element.find("id");
                if (id != element.end() && (id->is_number() || id->is_string()))
                    detail = QStringLiteral("order_id=") + json::scalarText(*id) + QLatin1Char(' ');
            }
            detail += QStringLiteral("err=") + QString::fromUtf8(e.what());
            AppLogger::instance().log(LogCategory::order,
                                      QStringLiteral("Pedido ilegível ignorado na lista"), detail,
                                      LogLevel::error);
        }
    }
    return orders;
}

QCoro::Task<std::optional<QList<OrderModel>>> OrderRepository::getCurrentOrders() {
    const Response response = co_await _apiClient.getData(AppConstants::currentOrdersUri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return readRunningOrders(response.body);
}

// Pages hold 10 orders. Status "delivered" with offset 2 asks for
// "?status=delivered&offset=2&limit=10".
QCoro::Task<std::optional<PaginatedOrderModel>> OrderRepository::getPaginatedOrderList(
    int offset, QString status) {
    const Response response = co_await _apiClient.getData(
        AppConstants::completedOrdersUri + QStringLiteral("?status=") + status +
        QStringLiteral("&offset=") + QString::number(offset) + QStringLiteral("&limit=10"));
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return PaginatedOrderModel::fromJson(response.body);
}

QCoro::Task<ResponseModel> OrderRepository::updateOrderStatus(UpdateStatusModel model,
                                                              QList<QString> proofFiles) {
    // Must be set before toFormFields runs below, because the form takes its token from the model.
    // Whatever token the caller put there is replaced.
    model.token = token();
    QList<MultipartBody> files;
    // Every photo goes under the same field name; the brackets mark it as a list.
    for (const QString& path : proofFiles)
        files.append(MultipartBody{QStringLiteral("order_proof[]"), path});
    QCoro::Task<Response> posting =
        _apiClient.postMultipartData(AppConstants::updateOrderStatusUri, model.toFormFields(),
                                     files, QList<MultipartDocument>(), false);
    const Response response = co_await std::move(posting);
    // On success the message comes from the body, on failure from the status text.
    if (response.isOkOrCreated())
        co_return ResponseModel(true, JsonReader(response.body).asText("message"));
    co_return ResponseModel(false, response.statusText);
}

QCoro::Task<std::optional<OrderModel>> OrderRepository::getOrderWithId(qint64 orderId) {
    const Response response =
        co_await _apiClient.getData(AppConstants::orderUri + QString::number(orderId));
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return OrderModel::fromJson(response.body);
}

QCoro::Task<Response> OrderRepository::getOrderDetails(qint64 orderId) {
    co_return co_await _apiClient.getData(AppConstants::orderDetailsUri + QString::number(orderId));
}

// Does not look at the status, so the body of a failed request is returned as well.
QCoro::Task<Json> OrderRepository::get(const QString& id) {
    const Response response = co_await _apiClient.getData(AppConstants::orderDetailsUri + id);
    co_return response.body;
}

QCoro::Task<std::optional<QList<CancellationData>>> OrderRepository::getCancelReasons() {
    const Response response = co_await _apiClient.getData(AppConstants::orderCancellationUri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return QList<CancellationData>(OrderCancellationBodyModel::fromJson(response.body).reasons);
}

// Sent as a POST whose "_method" field asks for a put. The token travels in the body here.
QCoro::Task<bool> OrderRepository::sendDeliveredNotification(qint64 orderId) {
    Json body = Json::object();
    body["_method"] = "put";
    body["token"] = json::toStd(token());
    body["order_id"] = orderId;
    const Response response = co_await _apiClient.postData(AppConstants::sendOrderOtpUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<Response> OrderRepository::finalizeDeliveryOrder(qint64 orderId, Json body) {
    co_return co_await _apiClient.postData(AppConstants::finalizeOrderUri(orderId), body,
                                           std::nullopt, false);
}

QCoro::Task<Response> OrderRepository::editDeliveryOrder(qint64 orderId, Json changes) {
    co_return co_await _apiClient.postData(AppConstants::editDeliveryUri(orderId), changes,
                                           std::nullopt, false);
}

// Without items the key is left out, while an empty list is sent as an empty array, so the back
// end can tell the two apart.
QCoro::Task<Response> OrderRepository::transferOrderTable(qint64 orderId, qint64 newTableNumber,
                                                          std::optional<QList<Json>> items) {
    Json body = Json::object();
    body["order_id"] = orderId;
    body["new_table_number"] = newTableNumber;
    if (items) {
        Json list = Json::array();
        for (const Json& item : *items) list.push_back(item);
        body["items"] = list;
    }
    co_return co_await _apiClient.postData(AppConstants::transferTableUri, body, std::nullopt,
                                           false);
}

QCoro::Task<Response> OrderRepository::cancelTableOrder(qint64 orderId) {
    Json body = Json::object();
    body["order_id"] = orderId;
    body["reason"] = "Cancelado pela mesa";
    co_return co_await _apiClient.postData(AppConstants::cancelTableUri, body, std::nullopt, false);
}

QCoro::Task<std::optional<QList<IfoodCancellationReason>>> OrderRepository::getIfoodCancelReasons(
    qint64 orderId) {
    const Response answer =
        co_await _apiClient.getData(AppConstants::ifoodCancellationReasonsUri(orderId), false);
    if (!answer.hasStatus(200)) co_return std::nullopt;
    co_return IfoodCancellationReason::listFromJson(answer.body);
}

QCoro::Task<bool> OrderRepository::cancelIfoodOrder(qint64 orderId, QString code) {
    // The double braces matter: the inner pair is one key with its value, which makes this an
    // object such as {"code": "501"}.
    const Json body = {{"code", json::toStd(code)}};
    const Response answer = co_await _apiClient.postData(AppConstants::ifoodCancelUri(orderId),
                                                         body, std::nullopt, false);
    co_return answer.isOkOrCreated();
}
