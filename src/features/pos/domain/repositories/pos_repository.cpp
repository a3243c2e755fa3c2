/*
 * Carries out the point-of-sale requests over the API client and keeps two small settings in the
 * preferences store. Each request picks its path from AppConstants, awaits the client and hands
 * the answer back as a Response, except the product search, which decodes it into products. Most
 * calls pass the answer through reported() first, so a failure is shown to the user before the
 * caller sees it. The three order readers skip that step and leave failures to the caller.
 */
#include "features/pos/domain/repositories/pos_repository.h"

#include <QUrl>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

// The client reports a failed answer to the user, as it does by itself, but the status stays in
// the answer handed back: the POS log names it.
Response reported(Response response) {
    // Works on its own copy of the answer, so checking it first still leaves the status and body
    // for the caller.
    if (!response.isSuccessStatus()) ApiChecker::checkApi(response);
    return response;
}

}  // namespace

// Both objects are held by reference and must outlive this repository and its pending tasks, which
// use them when they run.
PosRepository::PosRepository(ApiClient& apiClient, PreferencesStore& store)
    : _apiClient(apiClient), _store(store) {}

QCoro::Task<Response> PosRepository::placeOrder(Json body) {
    co_return reported(
        co_await _apiClient.postData(AppConstants::placeOrderUri, body, std::nullopt, false));
}

QCoro::Task<Response> PosRepository::closeTable(Json body) {
    co_return reported(
        co_await _apiClient.postData(AppConstants::closeTableUri, body, std::nullopt, false));
}

// Tells a failed search from one that found nothing: a status other than 200 gives nullopt, while
// a 200 answer whose body is not an array gives an empty list.
QCoro::Task<std::optional<QList<Product>>> PosRepository::searchProductList(QString text) {
    Json body = Json::object();
    body["name"] = json::toStd(text);
    const Response response = co_await _apiClient.postData(AppConstants::productSearchUri, body);
    if (!response.hasStatus(200)) co_return std::nullopt;
    QList<Product> products;
    if (response.body.is_array())
        for (const Json& entry : response.body) products.append(Product::fromJson(entry));
    co_return products;
}

// Not passed through reported(), so the caller must check the status itself; the same holds for
// the next two readers.
QCoro::Task<Response> PosRepository::getRunningOrders() {
    co_return co_await _apiClient.getData(AppConstants::currentOrdersUri, false);
}

// The query is fixed: any status, offset 1, at most 10 orders per answer.
QCoro::Task<Response> PosRepository::getLatestOrders() {
    co_return co_await _apiClient.getData(
        AppConstants::completedOrdersUri + QStringLiteral("?status=all&offset=1&limit=10"), false);
}

QCoro::Task<Response> PosRepository::getOrderLines(qint64 orderId) {
    co_return co_await _apiClient.getData(AppConstants::orderDetailsUri + QString::number(orderId),
                                          false);
}

QCoro::Task<Response> PosRepository::listPartialPayments(qint64 orderId) {
    co_return reported(
        co_await _apiClient.getData(AppConstants::orderPartialPaymentsUri(orderId), false));
}

QCoro::Task<Response> PosRepository::addPartialPayment(qint64 orderId, Json body) {
    co_return reported(co_await _apiClient.postData(AppConstants::orderPartialPaymentsUri(orderId),
                                                    body, std::nullopt, false));
}

// Builds the path apart from the request, so it can be checked without a client. An absent or
// empty reason adds no query at all.
QString PosRepository::deletePath(qint64 paymentId, const std::optional<QString>& reason) {
    QString path = AppConstants::partialPaymentDeleteUri(paymentId);
    if (reason && !reason->isEmpty()) {
        // Blanks are exempted from percent-encoding so that the next step can turn them into plus
        // signs. The result is plain ASCII, so fromLatin1 loses nothing.
        QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(*reason, " "));
        // Must come after the encoding: a plus typed in the reason is %2B by now, so the two can't
        // be confused. The reason "a+b c" ends up as a%2Bb+c.
        encoded.replace(QLatin1Char(' '), QLatin1Char('+'));
        path += QStringLiteral("?reason=") + encoded;
    }
    return path;
}

QCoro::Task<Response> PosRepository::deletePartialPayment(qint64 paymentId,
                                                          std::optional<QString> reason) {
    co_return reported(co_await _apiClient.deleteData(deletePath(paymentId, reason), false));
}

// The order is named by the path alone, so the body is an empty object.
QCoro::Task<Response> PosRepository::requestWaiterPayment(qint64 orderId) {
    co_return reported(co_await _apiClient.postData(AppConstants::waiterPaymentRequestUri(orderId),
                                                    Json::object(), std::nullopt, false));
}

QCoro::Task<Response> PosRepository::getLatestWaiterPaymentNote(qint64 orderId) {
    co_return reported(
        co_await _apiClient.getData(AppConstants::waiterPaymentLatestUri(orderId), false));
}

// Takes the bare split value and wraps it under the "split" key; callers must not wrap it
// themselves.
QCoro::Task<Response> PosRepository::saveWaiterPayment(qint64 orderId, Json split) {
    Json body = Json::object();
    body["split"] = split;
    co_return reported(co_await _apiClient.postData(AppConstants::waiterPaymentSaveUri(orderId),
                                                    body, std::nullopt, false));
}

QString PosRepository::employeeEmail() const {
    return _store.getString(AppConstants::employeeEmailKey).value_or(QString());
}

// False until the setting has been stored, so the warning is not skipped by default.
bool PosRepository::skipNoEmployeeWarning() const {
    return _store.getBool(AppConstants::skipNoEmployeeWarningKey).value_or(false);
}

// Can only switch the setting on; this class has no call that clears it.
void PosRepository::setSkipNoEmployeeWarning() {
    _store.setBool(AppConstants::skipNoEmployeeWarningKey, true);
}
