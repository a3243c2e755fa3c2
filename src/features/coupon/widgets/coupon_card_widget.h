#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

#include "features/coupon/domain/models/coupon_body_model.h"

class QToolButton;
class ToggleSwitch;

// One coupon of the list, drawn as a coupon on its picture (turned round for a language written
// right to left): the discount, the status switch and the menu on the first line, then the code,
// the uses and the validity. The texts and pictures are painted, so a list of hundreds builds
// quickly; only the switch and the menu button are controls. What it is asked to do goes out as
// signals.
class CouponCardWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CouponCardWidget)

public:
    static constexpr int cardHeight = 120;

    CouponCardWidget(const CouponBodyModel& coupon, bool rightToLeft, QWidget* parent = nullptr);
    ~CouponCardWidget() override;

    ToggleSwitch* statusSwitch() const { return _status; }
    QToolButton* menuButton() const { return _menu; }
    QString discountText() const { return _lines.value(0); }
    // The discount, the code, the uses and the validity, as drawn.
    const QStringList& lines() const { return _lines; }
    const QString& badge() const { return _badge; }

Q_SIGNALS:
    void statusToggled(bool active);
    void editRequested();
    void deleteRequested();
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void openMenu();
    // Where the texts begin: right of the picture's cut.
    int textLeft() const;

    QImage _background;
    bool _rightToLeft = false;
    QString _badge;
    QStringList _lines;
    ToggleSwitch* _status = nullptr;
    QToolButton* _menu = nullptr;
};
