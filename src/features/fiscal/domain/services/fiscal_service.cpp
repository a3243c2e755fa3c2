/*
 * Passes the fiscal settings' work to one repository in two manners. Reading, saving, the
 * certificate upload and the connection test are coroutines that wait for the repository's task.
 * The stored copy, the pending mark and the last restaurant are plain calls that answer at once.
 * No state is kept here, so both kinds see what the repository holds.
 */
#include "features/fiscal/domain/services/fiscal_service.h"

#include "util/json.h"

QCoro::Task<std::optional<Json>> FiscalService::getSettings() {
    co_return co_await _repository.getSettings();
}

QCoro::Task<FiscalSaveOutcome> FiscalService::saveSettings(Json settings) {
    co_return co_await _repository.saveSettings(std::move(settings));
}

QCoro::Task<FiscalCertificateUploadResult> FiscalService::uploadCertificate(QString path,
                                                                            QString password) {
    co_return co_await _repository.uploadCertificate(std::move(path), std::move(password));
}

QCoro::Task<FiscalConnectionTestResult> FiscalService::testarConexao() {
    co_return co_await _repository.testarConexao();
}

std::optional<Json> FiscalService::storedSettings(const QString& restaurant) const {
    return _repository.storedSettings(restaurant);
}

bool FiscalService::storeSettings(const QString& restaurant, const Json& settings) {
    // The bool goes back to the caller, which alone can react to a refused write; nothing is
    // retried here.
    return _repository.storeSettings(restaurant, settings);
}

bool FiscalService::isPending(const QString& restaurant) const {
    return _repository.isPending(restaurant);
}

void FiscalService::setPending(const QString& restaurant, bool pending) {
    _repository.setPending(restaurant, pending);
}

std::optional<QString> FiscalService::lastRestaurant() const {
    return _repository.lastRestaurant();
}

void FiscalService::setLastRestaurant(const std::optional<QString>& restaurant) {
    _repository.setLastRestaurant(restaurant);
}
