/*
 * Implements the iFood requests on top of the REST client and the preferences store. Both are held
 * by reference and not owned, so they must outlive the repository and any request of it still
 * under way.
 */
#pragma once

#include "features/ifood/domain/repositories/ifood_repository_interface.h"

class ApiClient;
class PreferencesStore;

class IfoodRepository final : public IfoodRepositoryInterface {
public:
    IfoodRepository(ApiClient& apiClient, PreferencesStore& store);

    QCoro::Task<Response> getStatus() override;
    QCoro::Task<Response> link(QString merchantId, std::optional<QString> name) override;
    QCoro::Task<Response> unlink() override;
    QCoro::Task<Response> saveAutoAccept(bool autoAccept) override;
    QCoro::Task<Response> startCatalogJob(IfoodCatalogAction action) override;
    QCoro::Task<Response> getCatalogJob(qint64 jobId) override;
    void rememberConnected(bool connected) override;

private:
    ApiClient& _apiClient;
    PreferencesStore& _store;
};
