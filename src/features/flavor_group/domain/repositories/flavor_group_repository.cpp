/*
 * Turns the flavour group operations into REST calls and reduces the answers to a list or a
 * success flag. The typed methods do the requests; the generic getList() and deleteItem() call
 * them and wrap the result as JSON.
 */
#include "features/flavor_group/domain/repositories/flavor_group_repository.h"

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace {

// The deletion travels as a POST, and this field tells the server which method is meant.
Json flavorGroupDeleteBody() {
    Json body = Json::object();
    body["_method"] = "delete";
    return body;
}

}  // namespace

FlavorGroupRepository::FlavorGroupRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QCoro::Task<std::optional<QList<FlavorGroup>>> FlavorGroupRepository::getFlavorGroupList() {
    const Response response = co_await _apiClient.getData(AppConstants::flavorGroupUri);
    co_return RecordList::read<FlavorGroup>(response, QStringLiteral("grupos de sabores"));
}

QCoro::Task<bool> FlavorGroupRepository::addFlavorGroup(FlavorGroup group) {
    // The body is a named local so that it lives in the coroutine's frame until the request has
    // finished.
    const Json body = group.toJson();
    const Response response = co_await _apiClient.postData(AppConstants::flavorGroupStoreUri, body);
    co_return response.isOkOrCreated();
}

// Takes finished JSON, unlike addFlavorGroup(), and sends it with PUT.
QCoro::Task<bool> FlavorGroupRepository::updateFlavorGroup(Json body) {
    const Response response = co_await _apiClient.putData(AppConstants::flavorGroupUpdateUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> FlavorGroupRepository::deleteFlavorGroup(qint64 id) {
    // The id goes in the query, as in "?id=7", while the body carries just the method.
    const QString uri =
        AppConstants::flavorGroupDeleteUri + QStringLiteral("?id=") + QString::number(id);
    const Json body = flavorGroupDeleteBody();
    const Response response = co_await _apiClient.postData(uri, body);
    co_return response.isOkOrCreated();
}

// The offset is ignored and the whole list returned. On failure the default constructed Json stays
// null.
QCoro::Task<Json> FlavorGroupRepository::getList(std::optional<int>) {
    const std::optional<QList<FlavorGroup>> list = co_await getFlavorGroupList();
    Json out;
    if (list) out = json::list(*list);
    co_return out;
}

QCoro::Task<Json> FlavorGroupRepository::deleteItem(qint64 id) {
    const bool deleted = co_await deleteFlavorGroup(id);
    co_return Json(deleted);
}
