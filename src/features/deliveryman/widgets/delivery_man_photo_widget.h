#pragma once

#include <QColor>
#include <QWidget>

class CustomImageWidget;

// A courier's round photo in a coloured ring (green online, the error colour offline).
class DeliveryManPhotoWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryManPhotoWidget)

public:
    DeliveryManPhotoWidget(const QString& address, int side, QColor ring,
                           QWidget* parent = nullptr);
    ~DeliveryManPhotoWidget() override;

    QColor ringColor() const { return _ring; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _ring;
    CustomImageWidget* _photo = nullptr;
};
