#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QToolButton;

// The account screens' header: a 260-high picture across the width, a card-coloured panel with
// rounded top corners from 200 down, the translated "profile" near the top, an optional back
// button at the top left, and the round picture centred from 150 down over the panel's edge. The
// content fills what is left below.
class ProfileBgWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfileBgWidget)

public:
    static constexpr int headerHeight = 260;
    static constexpr int panelTop = 200;
    static constexpr int pictureTop = 150;
    static constexpr int pictureSide = 100;
    static constexpr int ringWidth = 2;

    // The widget takes picture and content over.
    ProfileBgWidget(QWidget* picture, QWidget* content, bool backButton, QWidget* parent = nullptr);
    ~ProfileBgWidget() override;

    QLabel* titleLabel() const { return _title; }
    // Null when no back button was asked for.
    QToolButton* backButton() const { return _back; }
    QWidget* picture() const { return _picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QPixmap _background;
    QWidget* _panel = nullptr;
    QWidget* _ring = nullptr;
    QWidget* _picture = nullptr;
    QLabel* _title = nullptr;
    QToolButton* _back = nullptr;
};

// A picture cut to the header's circle: the given control, 100 by 100, clipped round.
QWidget* roundProfilePicture(QWidget* content, QWidget* parent = nullptr);

// A person's photo from the network, 100 by 100: when it cannot be had, the person's figure stands
// there (as when there is no photo) rather than the broken-picture placeholder, which is no face.
QWidget* profilePhoto(const QString& address);
