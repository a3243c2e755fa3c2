#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/coupon/domain/models/coupon_body_model.h"
#include "features/coupon/screens/add_coupon_screen.h"

class CouponCardWidget;
class CouponController;
class LocalizationController;
class PullToRefresh;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

struct CouponScreenDeps final {
    CouponController* controller = nullptr;
    // Whether the language is written right to left; none reads as left to right.
    LocalizationController* localization = nullptr;
    // What the coupon form needs, read when it opens.
    std::function<AddCouponScreenDeps()> formDeps;
};

// The restaurant's coupons as coupon-shaped cards: each switched on and off, edited and deleted
// from its menu, shown in a dialog when tapped; a floating button adds one, and a pull reads the
// list again.
class CouponScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CouponScreen)

public:
    explicit CouponScreen(CouponScreenDeps deps, QWidget* parent = nullptr);
    ~CouponScreen() override;

    QList<CouponCardWidget*> cards() const;
    QPushButton* addButton() const { return _add; }
    PullToRefresh* pull() const { return _pull; }

    QCoro::Task<> toggleStatus(qint64 couponId, bool active);
    QCoro::Task<> confirmDelete(qint64 couponId);
    // Through a fresh fetch of the coupon behind the loading overlay.
    QCoro::Task<> editFetched(qint64 couponId);
    QCoro::Task<> openForm(std::optional<CouponBodyModel> coupon);
    QCoro::Task<> showDetails(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    bool rightToLeft() const;

    CouponScreenDeps _deps;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _list = nullptr;
    PullToRefresh* _pull = nullptr;
    QPushButton* _add = nullptr;
};
