#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/coupon/domain/models/coupon_body_model.h"
#include "features/coupon/helpers/coupon_save_body.h"

class CouponServiceInterface;

// The restaurant's coupons as the coupon list, its dialog and the coupon form share them: the
// list, the coupon fetched for editing, the form's two type choices and the busy flag of a save
// or deletion.
class CouponController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CouponController)

public:
    explicit CouponController(CouponServiceInterface& service, QObject* parent = nullptr);
    ~CouponController() override;

    // Absent until the first successful load.
    const std::optional<QList<CouponBodyModel>>& couponList() const { return _couponList; }
    // Absent while a fetch by id runs, and after a failed one.
    const std::optional<CouponBodyModel>& couponDetails() const { return _couponDetails; }
    // 0 "default", 1 "free_delivery".
    int couponTypeIndex() const { return _couponTypeIndex; }
    // 0 "percent", 1 "amount".
    int discountTypeIndex() const { return _discountTypeIndex; }
    bool isLoading() const { return _isLoading; }

    // A failed load keeps the list shown before.
    QCoro::Task<> getCouponList();
    QCoro::Task<std::optional<CouponBodyModel>> getCouponDetails(qint64 couponId);
    // On success the list is loaded again, the form's page closed and the back end's message shown.
    QCoro::Task<> addCoupon(CouponSaveFields fields);
    QCoro::Task<> updateCoupon(QString couponId, CouponSaveFields fields);
    // Sends 1 for active, 0 for inactive; the busy flag is not touched.
    QCoro::Task<bool> changeStatus(qint64 couponId, bool active);
    // On success the list is loaded again and the topmost view (the confirmation) closed.
    QCoro::Task<bool> deleteCoupon(qint64 couponId);
    void setCouponTypeIndex(int index, bool notifyScreens);
    void setDiscountTypeIndex(int index, bool notifyScreens);

Q_SIGNALS:
    void isLoadingChanged(bool isLoading);

private:
    void setLoading(bool loading);
    void reloadList();

    CouponServiceInterface& _service;
    std::optional<QList<CouponBodyModel>> _couponList;
    std::optional<CouponBodyModel> _couponDetails;
    int _couponTypeIndex = 0;
    int _discountTypeIndex = 0;
    bool _isLoading = false;
    quint64 _listLoads = 0;
    quint64 _detailFetches = 0;
};
