/*
 * Declares the repository that joins the back end and the local preferences behind one interface.
 * It keeps no copy of the templates, so each call goes to the client or the store.
 */
#pragma once

#include "features/print_template/domain/repositories/print_template_repository_interface.h"

class ApiClient;
class PreferencesStore;

class PrintTemplateRepository final : public PrintTemplateRepositoryInterface {
public:
    PrintTemplateRepository(ApiClient& apiClient, PreferencesStore& store);

    QCoro::Task<std::optional<Json>> getConfigs() override;
    QCoro::Task<bool> saveConfigs(Json map) override;

    std::optional<QString> storedConfigs() const override;
    std::optional<QString> storedLegacyConfigs() const override;
    bool storedPending() const override;
    bool storeConfigs(const QString& text) override;
    bool storePending(bool pending) override;

private:
    /* Neither is owned: both must outlive this object and any task it has not finished. */
    ApiClient& _apiClient;
    PreferencesStore& _store;
};
