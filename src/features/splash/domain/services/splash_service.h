/*
 * Declares the splash service over a repository interface, which it holds by reference and does
 * not own, so the repository must outlive the service.
 */
#pragma once

#include "features/splash/domain/services/splash_service_interface.h"

class SplashRepositoryInterface;

// Forwards to the repository unchanged.
class SplashService final : public SplashServiceInterface {
public:
    explicit SplashService(SplashRepositoryInterface& repository);

    QCoro::Task<Response> getConfigData() override;
    bool initSharedData() override;
    bool showIntro() const override;
    void setIntro() override;

private:
    SplashRepositoryInterface& _repository;
};
