/*
 * Implements the coupon repository interface over the REST client, with one private helper for the
 * requests that differ only in address and body.
 */
#pragma once

#include "features/coupon/domain/repositories/coupon_repository_interface.h"

class ApiClient;

class CouponRepository final : public CouponRepositoryInterface {
public:
    explicit CouponRepository(ApiClient& apiClient);

    // The back end serves 50 coupons a page.
    static constexpr int pageSize = 50;

    // The page argument is ignored; one call reads all the pages.
    QCoro::Task<std::optional<QList<CouponBodyModel>>> getCouponList(int page) override;
    QCoro::Task<std::optional<CouponBodyModel>> get(qint64 couponId) override;
    QCoro::Task<std::optional<ResponseModel>> addCoupon(Json body) override;
    QCoro::Task<std::optional<ResponseModel>> updateCoupon(Json body) override;
    QCoro::Task<bool> changeStatus(qint64 couponId, int status) override;
    QCoro::Task<std::optional<ResponseModel>> deleteCoupon(qint64 couponId) override;

private:
    QCoro::Task<std::optional<ResponseModel>> command(QString uri, Json body);

    // Held by reference, so the client must outlive the repository and its running requests.
    ApiClient& _apiClient;
};
