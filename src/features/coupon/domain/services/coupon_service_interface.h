/*
 * Defines the coupon operations the controller depends on, so that it needs no knowledge of the
 * repository or the REST client. An empty optional means the request brought no usable answer.
 */
#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/models/response_model.h"
#include "features/coupon/domain/models/coupon_body_model.h"
#include "util/json.h"

class CouponServiceInterface {
public:
    virtual ~CouponServiceInterface() = default;

    virtual QCoro::Task<std::optional<QList<CouponBodyModel>>> getCouponList() = 0;
    virtual QCoro::Task<std::optional<CouponBodyModel>> getCouponDetails(qint64 couponId) = 0;
    virtual QCoro::Task<std::optional<ResponseModel>> addCoupon(Json body) = 0;
    virtual QCoro::Task<std::optional<ResponseModel>> updateCoupon(Json body) = 0;
    /* Takes the back end's number, 1 for active and 0 for inactive; the controller converts its
       bool. */
    virtual QCoro::Task<bool> changeStatus(qint64 couponId, int status) = 0;
    virtual QCoro::Task<std::optional<ResponseModel>> deleteCoupon(qint64 couponId) = 0;
};
