/*
 * Loads and saves the payment-method list at one address, with GET to read it and POST to save it.
 * Both ways end in RecordList::ofOrNone, so the caller gets a parsed list or none, without the
 * reason for a none.
 */
#include "features/payment/domain/repositories/payment_method_repository.h"

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

PaymentMethodRepository::PaymentMethodRepository(ApiClient& client) : _client(client) {}

QCoro::Task<std::optional<QList<PaymentMethodModel>>> PaymentMethodRepository::getMethods() {
    const Response response = co_await _client.getData(AppConstants::paymentMethodsUri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return RecordList::ofOrNone<PaymentMethodModel>(response.body);
}

QCoro::Task<std::optional<QList<PaymentMethodModel>>> PaymentMethodRepository::saveMethods(
    QList<PaymentMethodModel> list) {
    // Made as an array from the start, so that an empty list is sent as [] and not as null.
    Json methods = Json::array();
    for (const PaymentMethodModel& m : list) methods.push_back(m.toJson());
    Json body = Json::object();
    body["methods"] = std::move(methods);
    const Response response = co_await _client.postData(AppConstants::paymentMethodsUri, body);
    // A creation answer (201) counts as a 200: the stored list comes back in either.
    if (!response.isOkOrCreated() || !response.body.is_object()) co_return std::nullopt;
    const auto stored = response.body.find("methods");
    // A good status without "methods" also gives none, so none after a save does not prove that
    // the server refused the list.
    if (stored == response.body.end()) co_return std::nullopt;
    co_return RecordList::ofOrNone<PaymentMethodModel>(*stored);
}
