/*
 * Translates add-on operations into requests to the server and reduces the answers to a list, a
 * success flag or Json. getList and deleteItem wrap the typed methods for callers that work with
 * Json.
 */
#include "features/addon/domain/repositories/addon_repository.h"

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace {

// The deletion is sent as a POST, and this field names the intended method.
Json addonDeleteBody() {
    Json body = Json::object();
    body["_method"] = "delete";
    return body;
}

}  // namespace

AddonRepository::AddonRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QCoro::Task<std::optional<QList<AddOns>>> AddonRepository::getAddonList() {
    const Response response = co_await _apiClient.getData(AppConstants::addonUri);
    co_return RecordList::read<AddOns>(response, QStringLiteral("lista de complementos"));
}

QCoro::Task<bool> AddonRepository::addAddon(AddOns addon) {
    const Json body = addon.toJson();
    const Response response = co_await _apiClient.postData(AppConstants::addAddonUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> AddonRepository::updateAddon(Json body) {
    const Response response = co_await _apiClient.putData(AppConstants::updateAddonUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> AddonRepository::deleteAddon(qint64 id) {
    // The id travels in the query, so id 12 ends the address with "?id=12".
    const QString uri = AppConstants::deleteAddonUri + QStringLiteral("?id=") + QString::number(id);
    const Json body = addonDeleteBody();
    const Response response = co_await _apiClient.postData(uri, body);
    co_return response.isOkOrCreated();
}

// The argument is ignored. A failed load returns a default Json, while a store without add-ons
// returns the converted empty list.
QCoro::Task<Json> AddonRepository::getList(std::optional<int>) {
    const std::optional<QList<AddOns>> list = co_await getAddonList();
    Json out;
    if (list) out = json::list(*list);
    co_return out;
}

QCoro::Task<Json> AddonRepository::deleteItem(qint64 id) {
    const bool deleted = co_await deleteAddon(id);
    co_return Json(deleted);
}
