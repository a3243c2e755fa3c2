#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// The coupon picture with a short mark drawn on it in bold: centred on the list's cards, at the
// upper left on the dialog.
class CouponPictureBadge final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CouponPictureBadge)

public:
    CouponPictureBadge(QString mark, Qt::Alignment markAlignment, int side,
                       QWidget* parent = nullptr);
    ~CouponPictureBadge() override;

    const QString& mark() const { return _mark; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _mark;
    Qt::Alignment _markAlignment;
    QImage _picture;
};
