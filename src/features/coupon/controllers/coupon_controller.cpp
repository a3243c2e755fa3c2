/*
 * Holds the coupon state the screens share and runs each request through the service. Every change
 * a screen must see ends in notify(), and saves and deletions also raise the busy flag while they
 * run. Requests that touch the controller after their answer hold a QPointer to it and stop there
 * if it has been destroyed meanwhile. Numbered loads keep a late answer from overwriting a newer
 * one.
 */
#include "features/coupon/controllers/coupon_controller.h"

#include <QPointer>

#include "features/coupon/domain/services/coupon_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"

CouponController::CouponController(CouponServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

CouponController::~CouponController() = default;

void CouponController::setLoading(bool loading) {
    // The signal is emitted only on a real change, so a repeated call with the same value is
    // silent.
    if (_isLoading == loading) return;
    _isLoading = loading;
    Q_EMIT isLoadingChanged(loading);
    notify();
}

// Starts the load and returns at once; the caller goes on before the new list has arrived.
void CouponController::reloadList() {
    runDetached(getCouponList(), QStringLiteral("cupons"));
}

// A switch and a pull can both reload at once: only the latest load's answer is kept, so an
// older list arriving last cannot show a status already changed back.
QCoro::Task<> CouponController::getCouponList() {
    QPointer<CouponController> self(this);
    const quint64 load = ++_listLoads;
    std::optional<QList<CouponBodyModel>> list = co_await _service.getCouponList();
    // The pointer is tested first, because reading _listLoads needs a living controller. With
    // loads 1 and 2 running, the counter is 2, so the answer of load 1 is dropped whenever it
    // comes.
    if (!self || load != _listLoads) co_return;
    if (list) _couponList = std::move(*list);
    notify();
}

QCoro::Task<std::optional<CouponBodyModel>> CouponController::getCouponDetails(qint64 couponId) {
    QPointer<CouponController> self(this);
    const quint64 fetch = ++_detailFetches;
    // Cleared and announced before the request, so a screen cannot show the previously opened
    // coupon while this one loads.
    _couponDetails.reset();
    notify();
    std::optional<CouponBodyModel> details = co_await _service.getCouponDetails(couponId);
    if (!self) co_return details;
    // An overtaken fetch still returns its coupon to its own caller, but does not store it for the
    // screens.
    if (fetch == _detailFetches && details) _couponDetails = details;
    notify();
    co_return details;
}

QCoro::Task<> CouponController::addCoupon(CouponSaveFields fields) {
    QPointer<CouponController> self(this);
    setLoading(true);
    // A new coupon has no id yet, hence the nullopt; updateCoupon passes the id here.
    std::optional<ResponseModel> saved =
        co_await _service.addCoupon(couponSaveBody(fields, std::nullopt));
    if (!self) co_return;
    // On failure nothing is closed, so the form stays with its input and only the busy flag is
    // lowered.
    if (saved && saved->isSuccess) {
        reloadList();
        Navigation::back();
        showCustomSnackBar(saved->message.value_or(QString()), false);
    }
    setLoading(false);
}

QCoro::Task<> CouponController::updateCoupon(QString couponId, CouponSaveFields fields) {
    QPointer<CouponController> self(this);
    setLoading(true);
    std::optional<ResponseModel> saved =
        co_await _service.updateCoupon(couponSaveBody(fields, couponId));
    if (!self) co_return;
    if (saved && saved->isSuccess) {
        Navigation::back();
        showCustomSnackBar(saved->message.value_or(QString()), false);
        reloadList();
    }
    setLoading(false);
}

QCoro::Task<bool> CouponController::changeStatus(qint64 couponId, bool active) {
    co_return co_await _service.changeStatus(couponId, active ? 1 : 0);
}

QCoro::Task<bool> CouponController::deleteCoupon(qint64 couponId) {
    QPointer<CouponController> self(this);
    setLoading(true);
    std::optional<ResponseModel> deleted = co_await _service.deleteCoupon(couponId);
    // With the controller gone the answer is false, even if the back end has deleted the coupon.
    if (!self) co_return false;
    const bool done = deleted && deleted->isSuccess;
    if (done) {
        reloadList();
        Navigation::back();
        showCustomSnackBar(deleted->message.value_or(QString()), false);
    }
    setLoading(false);
    co_return done;
}

// With notifyScreens false the index is stored silently, and the screens see it at the next
// notification.
void CouponController::setCouponTypeIndex(int index, bool notifyScreens) {
    _couponTypeIndex = index;
    if (notifyScreens) notify();
}

void CouponController::setDiscountTypeIndex(int index, bool notifyScreens) {
    _discountTypeIndex = index;
    if (notifyScreens) notify();
}
