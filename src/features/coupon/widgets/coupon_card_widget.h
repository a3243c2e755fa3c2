#pragma once

#include <QImage>
#include <QWidget>

#include "features/coupon/domain/models/coupon_body_model.h"

class QLabel;
class QToolButton;
class ToggleSwitch;

// One coupon of the list, drawn as a coupon on its picture (turned round for a language written
// right to left): the discount, the status switch and the menu on the first line, then the code,
// the uses and the validity. What it is asked to do goes out as signals.
class CouponCardWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CouponCardWidget)

public:
    static constexpr int cardHeight = 120;

    CouponCardWidget(const CouponBodyModel& coupon, bool rightToLeft, QWidget* parent = nullptr);
    ~CouponCardWidget() override;

    ToggleSwitch* statusSwitch() const { return _status; }
    QToolButton* menuButton() const { return _menu; }
    QString discountText() const;
    QString badge() const;

Q_SIGNALS:
    void statusToggled(bool active);
    void editRequested();
    void deleteRequested();
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildTexts(const CouponBodyModel& coupon);
    void openMenu();

    QImage _background;
    bool _rightToLeft = false;
    QLabel* _discount = nullptr;
    QString _badge;
    ToggleSwitch* _status = nullptr;
    QToolButton* _menu = nullptr;
};
