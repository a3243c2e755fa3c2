/*
 * Reads and writes the print-template map in two separate places: the back end through ApiClient
 * and this PC through PreferencesStore. A server answer is checked for its status and shape before
 * any of it is handed on, while local texts pass through unparsed. Neither side updates the other,
 * so a caller that saves to the server must itself store the text and set or clear the pending
 * flag.
 */
#include "features/print_template/domain/repositories/print_template_repository.h"

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/preferences_store.h"

PrintTemplateRepository::PrintTemplateRepository(ApiClient& apiClient, PreferencesStore& store)
    : _apiClient(apiClient), _store(store) {}

QCoro::Task<std::optional<Json>> PrintTemplateRepository::getConfigs() {
    const Response response = co_await _apiClient.getData(AppConstants::printTemplatesUri);
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    const auto data = response.body.find("data");
    // A "data" that is null or a list also counts as no answer, so callers may rely on getting an
    // object.
    if (data == response.body.end() || !data->is_object()) co_return std::nullopt;
    // Copied out, because the iterator points into the response, which ends with this coroutine.
    co_return *data;
}

QCoro::Task<bool> PrintTemplateRepository::saveConfigs(Json map) {
    Json body = Json::object();
    body["configs"] = std::move(map);
    const Response response = co_await _apiClient.postData(AppConstants::printTemplatesUri, body);
    co_return response.hasStatus(200);
}

std::optional<QString> PrintTemplateRepository::storedConfigs() const {
    return _store.getString(AppConstants::printTemplateConfigsKey);
}

std::optional<QString> PrintTemplateRepository::storedLegacyConfigs() const {
    return _store.getString(AppConstants::printTemplateConfigsV1Key);
}

bool PrintTemplateRepository::storedPending() const {
    // A flag that was never written reads as nothing pending.
    return _store.getBool(AppConstants::printTemplatePendenteKey).value_or(false);
}

bool PrintTemplateRepository::storeConfigs(const QString& text) {
    return _store.setString(AppConstants::printTemplateConfigsKey, text);
}

bool PrintTemplateRepository::storePending(bool pending) {
    return _store.setBool(AppConstants::printTemplatePendenteKey, pending);
}
