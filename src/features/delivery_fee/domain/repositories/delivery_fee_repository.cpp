/*
 * Carries the fee table's requests to the back end and turns each response into a plain result.
 * Reading gives a list or none, the two saves give a DeliveryFeeSaveResult, and removal gives a
 * bool. Both saves share one path for refusals, which looks for a text in the body and falls back
 * to a fixed one.
 */
#include "features/delivery_fee/domain/repositories/delivery_fee_repository.h"

#include <QUrl>

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/json_reader.h"

namespace {

// An entry that is not a string is still shown, as its JSON text.
QString feeErrorText(const Json& value) {
    return value.is_string() ? json::toQString(value) : json::toText(value);
}

// The fallback covers a body without a readable text, so a refused save always carries a message.
DeliveryFeeSaveResult feeSaveRefused(const Response& response, const QString& fallback) {
    return {false, DeliveryFeeRepository::extractErrorMessage(response.body).value_or(fallback)};
}

}  // namespace

DeliveryFeeRepository::DeliveryFeeRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QString DeliveryFeeRepository::listUri(const std::optional<QString>& search) {
    if (!search || search->isEmpty()) return AppConstants::deliveryFeesUri;
    // A plus typed by the user is already "%2B" here, so turning "%20" into "+" stays unambiguous:
    // "Vila A+B" becomes "Vila+A%2BB".
    QByteArray encoded = QUrl::toPercentEncoding(*search);
    encoded.replace("%20", "+");
    return AppConstants::deliveryFeesUri + QStringLiteral("?search=") +
           QString::fromLatin1(encoded);
}

std::optional<QString> DeliveryFeeRepository::extractErrorMessage(const Json& body) {
    if (!body.is_object()) return std::nullopt;
    const auto errors = body.find("errors");
    if (errors != body.end() && errors->is_object()) {
        for (const auto& [field, value] : errors->items()) {
            // The first usable entry wins: {"errors": {"a": [], "b": ["Taken"]}, "message":
            // "Invalid"} gives "Taken". Empty lists and other kinds are passed over, and "message"
            // is read only when no entry served.
            if (value.is_array() && !value.empty()) return feeErrorText(value.front());
            if (value.is_string()) return json::toQString(value);
        }
    }
    const auto message = body.find("message");
    if (message != body.end() && message->is_string()) return json::toQString(*message);
    return std::nullopt;
}

QCoro::Task<std::optional<QList<DeliveryFeeModel>>> DeliveryFeeRepository::getList(
    std::optional<QString> search) {
    const Response response = co_await _apiClient.getData(listUri(search));
    // None means the load failed; an empty table is a list with no entries.
    if (!response.hasStatus(200)) co_return std::nullopt;
    // A list holding anything but fee records is not a fee table.
    co_return RecordList::ofOrNone<DeliveryFeeModel>(response.body);
}

QCoro::Task<DeliveryFeeSaveResult> DeliveryFeeRepository::add(DeliveryFeeModel model) {
    const Response response = co_await _apiClient.postData(AppConstants::deliveryFeesUri,
                                                           model.toJson(), std::nullopt, false);
    // A creation counts only with an object in the body. A success status with any other body ends
    // in the fallback text.
    if (response.isOkOrCreated() && response.body.is_object()) co_return {true, std::nullopt};
    co_return feeSaveRefused(response, addFailedText);
}

QCoro::Task<DeliveryFeeSaveResult> DeliveryFeeRepository::update(qint64 id, Json body) {
    const Response response =
        co_await _apiClient.putData(AppConstants::deliveryFeeUri(id), body, false);
    if (response.isOkOrCreated()) co_return {true, std::nullopt};
    co_return feeSaveRefused(response, updateFailedText);
}

QCoro::Task<bool> DeliveryFeeRepository::remove(qint64 id) {
    const Response response = co_await _apiClient.deleteData(AppConstants::deliveryFeeUri(id));
    co_return response.isOkOrCreated();
}
