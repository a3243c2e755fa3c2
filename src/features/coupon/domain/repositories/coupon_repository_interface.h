#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/models/response_model.h"
#include "features/coupon/domain/models/coupon_body_model.h"
#include "interface/repository_interface.h"
#include "util/json.h"

// The restaurant's coupons on the back end. A refused answer has been shown to the user by the
// REST client before these see it; only a 200 counts as success.
class CouponRepositoryInterface : public RepositoryInterface {
public:
    ~CouponRepositoryInterface() override = default;
    using RepositoryInterface::get;

    // Every coupon, pages of 50 joined in order; none when the first page failed.
    virtual QCoro::Task<std::optional<QList<CouponBodyModel>>> getCouponList(int page) = 0;
    // The coupon with its untranslated texts; none unless a 200 brought one.
    virtual QCoro::Task<std::optional<CouponBodyModel>> get(qint64 couponId) = 0;
    virtual QCoro::Task<std::optional<ResponseModel>> addCoupon(Json body) = 0;
    virtual QCoro::Task<std::optional<ResponseModel>> updateCoupon(Json body) = 0;
    // On a 200 the back end's message shows as a success; true then.
    virtual QCoro::Task<bool> changeStatus(qint64 couponId, int status) = 0;
    virtual QCoro::Task<std::optional<ResponseModel>> deleteCoupon(qint64 couponId) = 0;
};
