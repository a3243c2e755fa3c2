/*
 * Maps each iFood request onto one call of the REST client and returns its answer untouched,
 * leaving status codes and bodies to the caller. State that must be current is read through
 * getDataFresh, changes go out as POST, PUT or DELETE. The only thing kept locally is the
 * connected flag in the preferences store.
 */
#include "features/ifood/domain/repositories/ifood_repository.h"

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

// Names the bare false at the end of the client calls.
constexpr bool noErrorReport = false;

}  // namespace

IfoodRepository::IfoodRepository(ApiClient& apiClient, PreferencesStore& store)
    : _apiClient(apiClient), _store(store) {}

// Fresh reads: a status read after a link, or a job's state, must be the server's as it is now.
QCoro::Task<Response> IfoodRepository::getStatus() {
    co_return co_await _apiClient.getDataFresh(AppConstants::ifoodStatusUri, noErrorReport);
}

QCoro::Task<Response> IfoodRepository::link(QString merchantId, std::optional<QString> name) {
    Json body = Json::object();
    body["merchant_id"] = json::toStd(merchantId);
    // The key stays in the body without a name too, holding null.
    body["name"] = name ? Json(json::toStd(*name)) : Json();
    co_return co_await _apiClient.postData(AppConstants::ifoodLinkUri, body, std::nullopt,
                                           noErrorReport);
}

QCoro::Task<Response> IfoodRepository::unlink() {
    co_return co_await _apiClient.deleteData(AppConstants::ifoodLinkUri, noErrorReport);
}

QCoro::Task<Response> IfoodRepository::saveAutoAccept(bool autoAccept) {
    Json body = Json::object();
    body["auto_accept"] = autoAccept;
    co_return co_await _apiClient.putData(AppConstants::ifoodSettingsUri, body, noErrorReport);
}

QCoro::Task<Response> IfoodRepository::startCatalogJob(IfoodCatalogAction action) {
    switch (action) {
        case IfoodCatalogAction::publish:
        // Both directions share one address; the flag tells them apart: publish sends "ativo":
        // true, takeOffSale sends false.
        case IfoodCatalogAction::takeOffSale: {
            Json body = Json::object();
            body["ativo"] = action == IfoodCatalogAction::publish;
            co_return co_await _apiClient.postData(AppConstants::ifoodCatalogToggleUri, body,
                                                   std::nullopt, noErrorReport);
        }
        case IfoodCatalogAction::resync:
            // The resync needs no data, so it posts an empty object.
            co_return co_await _apiClient.postData(AppConstants::ifoodCatalogSyncUri,
                                                   Json::object(), std::nullopt, noErrorReport);
        case IfoodCatalogAction::rebuild:
            // A rebuild is started by a DELETE on the catalogue, yet it is a job like the others,
            // and its answer is read for a job number too.
            co_return co_await _apiClient.deleteData(AppConstants::ifoodCatalogUri, noErrorReport);
    }
    // Reached only with a value outside the four enumerators. The switch has no default, so a
    // compiler can warn when a new action lacks its case.
    co_return Response();
}

QCoro::Task<Response> IfoodRepository::getCatalogJob(qint64 jobId) {
    // The number goes into the path as the digits of an integer; nothing else can reach it.
    co_return co_await _apiClient.getDataFresh(
        AppConstants::ifoodCatalogJobUri(QString::number(jobId)), noErrorReport);
}

void IfoodRepository::rememberConnected(bool connected) {
    _store.setBool(AppConstants::ifoodConnectedKey, connected);
}
