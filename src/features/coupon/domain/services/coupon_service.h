/*
 * Declares the coupon service that stands between the controller and the repository, adding no
 * state or rules of its own.
 */
#pragma once

#include "features/coupon/domain/services/coupon_service_interface.h"

class CouponRepositoryInterface;

// Passes every call on to the repository unchanged.
class CouponService final : public CouponServiceInterface {
public:
    explicit CouponService(CouponRepositoryInterface& repository);

    QCoro::Task<std::optional<QList<CouponBodyModel>>> getCouponList() override;
    QCoro::Task<std::optional<CouponBodyModel>> getCouponDetails(qint64 couponId) override;
    QCoro::Task<std::optional<ResponseModel>> addCoupon(Json body) override;
    QCoro::Task<std::optional<ResponseModel>> updateCoupon(Json body) override;
    QCoro::Task<bool> changeStatus(qint64 couponId, int status) override;
    QCoro::Task<std::optional<ResponseModel>> deleteCoupon(qint64 couponId) override;

private:
    // Not owned: the repository must outlive the service and any task obtained through it.
    CouponRepositoryInterface& _repository;
};
