#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class ThemeRoleColors;

// The customer's round photo on the form: the picked picture cut to a circle, or a person on a
// light tint of the accent, with the camera badge at its lower right. A click asks for a photo.
class CustomerPhotoWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerPhotoWidget)

public:
    static constexpr int side = 100;
    static constexpr int badgeSide = 28;

    explicit CustomerPhotoWidget(QWidget* parent = nullptr);
    ~CustomerPhotoWidget() override;

    void setPhoto(const QString& path);
    bool hasPhoto() const { return !_photo.isNull(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage _photo;
    std::unique_ptr<ThemeRoleColors> _colors;
};
