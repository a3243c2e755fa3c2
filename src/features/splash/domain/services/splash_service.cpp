/*
 * Passes each call to the repository interface and returns its answer as it came. It adds no
 * state, caching or error handling, so callers see the repository's own results.
 */
#include "features/splash/domain/services/splash_service.h"

#include "features/splash/domain/repositories/splash_repository_interface.h"

SplashService::SplashService(SplashRepositoryInterface& repository) : _repository(repository) {}

QCoro::Task<Response> SplashService::getConfigData() {
    co_return co_await _repository.getConfigData();
}

bool SplashService::initSharedData() {
    return _repository.initSharedData();
}

bool SplashService::showIntro() const {
    return _repository.showIntro();
}

void SplashService::setIntro() {
    _repository.setIntro();
}
