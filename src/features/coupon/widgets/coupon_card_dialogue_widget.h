#pragma once

#include <QImage>
#include <QWidget>

#include "features/coupon/domain/models/coupon_body_model.h"

class CouponController;
class ToggleSwitch;
class QPushButton;

// A coupon's details in a card-sized dialog on its picture: the discount and code with the
// status switch, six lines of figures, and the pencil and the bin. The switch follows the record
// at the dialog's position in the controller's list, so a reload moves it.
class CouponCardDialogueWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CouponCardDialogueWidget)

public:
    static constexpr int dialogWidth = 420;

    CouponCardDialogueWidget(CouponBodyModel coupon, int index, CouponController& controller,
                             QWidget* parent = nullptr);
    ~CouponCardDialogueWidget() override;

    ToggleSwitch* statusSwitch() const { return _status; }
    QPushButton* editButton() const { return _edit; }
    QPushButton* deleteButton() const { return _delete; }
    QStringList lines() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void statusToggled(qint64 couponId, bool active);
    // The record at the dialog's position in the list, as the list holds it.
    void editRequested(const CouponBodyModel& coupon);
    void deleteRequested(qint64 couponId);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildTop();
    QWidget* buildButtons();
    std::optional<CouponBodyModel> listed() const;
    void followList();

    CouponBodyModel _coupon;
    int _index = 0;
    CouponController& _controller;
    QImage _background;
    ToggleSwitch* _status = nullptr;
    QPushButton* _edit = nullptr;
    QPushButton* _delete = nullptr;
    QList<QWidget*> _lines;
};
