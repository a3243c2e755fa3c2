/*
 * Declares the settings service, which joins awaited calls and immediate storage access behind one
 * interface. The stored copy and its pending mark are kept per restaurant, so callers must pass
 * the same key to the reading and the writing methods. The repository is borrowed and must outlive
 * the service.
 */
#pragma once

#include "features/fiscal/domain/services/fiscal_service_interface.h"

class FiscalService final : public FiscalServiceInterface {
public:
    explicit FiscalService(FiscalRepositoryInterface& repository) : _repository(repository) {}

    QCoro::Task<std::optional<Json>> getSettings() override;
    QCoro::Task<FiscalSaveOutcome> saveSettings(Json settings) override;
    QCoro::Task<FiscalCertificateUploadResult> uploadCertificate(QString path,
                                                                 QString password) override;
    QCoro::Task<FiscalConnectionTestResult> testarConexao() override;

    std::optional<Json> storedSettings(const QString& restaurant) const override;
    bool storeSettings(const QString& restaurant, const Json& settings) override;
    bool isPending(const QString& restaurant) const override;
    void setPending(const QString& restaurant, bool pending) override;
    std::optional<QString> lastRestaurant() const override;
    void setLastRestaurant(const std::optional<QString>& restaurant) override;

private:
    FiscalRepositoryInterface& _repository;
};
