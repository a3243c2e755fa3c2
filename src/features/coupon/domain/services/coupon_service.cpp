/*
 * Forwards the controller's coupon requests to the repository. The methods are plain functions,
 * not coroutines: each returns the repository's own task, so results and exceptions reach the
 * awaiting caller untouched.
 */
#include "features/coupon/domain/services/coupon_service.h"

#include "features/coupon/domain/repositories/coupon_repository_interface.h"

CouponService::CouponService(CouponRepositoryInterface& repository) : _repository(repository) {}

QCoro::Task<std::optional<QList<CouponBodyModel>>> CouponService::getCouponList() {
    // The repository's interface demands a page, but the implementation reads every page whatever
    // is passed.
    return _repository.getCouponList(1);
}

QCoro::Task<std::optional<CouponBodyModel>> CouponService::getCouponDetails(qint64 couponId) {
    return _repository.get(couponId);
}

QCoro::Task<std::optional<ResponseModel>> CouponService::addCoupon(Json body) {
    return _repository.addCoupon(std::move(body));
}

QCoro::Task<std::optional<ResponseModel>> CouponService::updateCoupon(Json body) {
    return _repository.updateCoupon(std::move(body));
}

QCoro::Task<bool> CouponService::changeStatus(qint64 couponId, int status) {
    return _repository.changeStatus(couponId, status);
}

QCoro::Task<std::optional<ResponseModel>> CouponService::deleteCoupon(qint64 couponId) {
    return _repository.deleteCoupon(couponId);
}
