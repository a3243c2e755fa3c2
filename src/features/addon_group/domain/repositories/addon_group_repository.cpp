/*
 * Translates the group operations into REST calls through the ApiClient and reduces each answer to
 * a list or a success flag. The generic getList and deleteItem run the typed methods and wrap
 * their results in JSON, so both ways in send the same requests.
 */
#include "features/addon_group/domain/repositories/addon_group_repository.h"

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/json.h"

namespace {

// The deletion travels as a POST whose body names the intended verb; the id goes in the query, as
// in "?id=7".
Json addonGroupDeleteBody() {
    Json body = Json::object();
    body["_method"] = "delete";
    return body;
}

}  // namespace

AddonGroupRepository::AddonGroupRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QCoro::Task<std::optional<QList<AddonGroup>>> AddonGroupRepository::getAddonGroupList() {
    const Response response = co_await _apiClient.getData(AppConstants::addonGroupUri);
    co_return RecordList::read<AddonGroup>(response, QStringLiteral("grupos de complementos"));
}

QCoro::Task<bool> AddonGroupRepository::addAddonGroup(AddonGroup group) {
    const Json body = group.toJson();
    const Response response = co_await _apiClient.postData(AppConstants::addonGroupStoreUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> AddonGroupRepository::updateAddonGroup(Json body) {
    const Response response = co_await _apiClient.putData(AppConstants::addonGroupUpdateUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> AddonGroupRepository::deleteAddonGroup(qint64 id) {
    const QString uri =
        AppConstants::addonGroupDeleteUri + QStringLiteral("?id=") + QString::number(id);
    const Json body = addonGroupDeleteBody();
    const Response response = co_await _apiClient.postData(uri, body);
    co_return response.isOkOrCreated();
}

// The offset is ignored: the whole list is fetched each time.
QCoro::Task<Json> AddonGroupRepository::getList(std::optional<int>) {
    const std::optional<QList<AddonGroup>> list = co_await getAddonGroupList();
    // A default Json is null, which keeps a failed request apart from a loaded list without
    // groups.
    Json out;
    if (list) out = json::list(*list);
    co_return out;
}

QCoro::Task<Json> AddonGroupRepository::deleteItem(qint64 id) {
    const bool deleted = co_await deleteAddonGroup(id);
    co_return Json(deleted);
}
