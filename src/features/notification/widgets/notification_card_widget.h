#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include "features/notification/domain/models/notification_model.h"

class CustomImageWidget;
class QPainter;

// The feed's round icon: a glyph in the accent colour on a disc tinted with it.
void paintTintedGlyph(QPainter& painter, const QRect& disc, const QPalette& palette,
                      const QString& glyph);

// One notification of the feed, drawn in one pass (a feed holds hundreds): its picture or the
// icon of its kind, title and description, the delete button of a deletable one, and a divider.
// It can be swiped: from left to right to delete (deletable ones only), from right to left to
// open. A swipe never takes the card away; a deletion that succeeds removes it through the list.
class NotificationCardWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotificationCardWidget)

public:
    static constexpr int cardHeight = 72;
    static constexpr int leadingSide = 40;
    // Past this share of the width a swipe acts.
    static constexpr int swipeThresholdPercent = 35;

    // imageAddress: the picture's full address, empty when the notification has none.
    NotificationCardWidget(NotificationModel notification, const QString& imageAddress,
                           QWidget* parent = nullptr);
    ~NotificationCardWidget() override;

    const NotificationModel& notification() const { return _notification; }
    bool hasDeleteButton() const { return _notification.deletable; }
    // Where the delete button is drawn; empty when there is none.
    QRect deleteButtonRect() const;
    // The glyph of the kind shown when there is no picture; empty when there is a picture.
    QString kindIcon() const;
    CustomImageWidget* picture() const { return _picture; }
    bool canSwipeToDelete() const { return _notification.deletable; }
    // How far the card is dragged now: above 0 towards deleting, below towards opening.
    int swipeOffset() const { return _offset; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void openRequested();
    void deleteRequested();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintSwipeBackground(class QPainter& painter) const;
    void placePicture();

    NotificationModel _notification;
    CustomImageWidget* _picture = nullptr;
    QPoint _pressPos;
    bool _pressed = false;
    bool _swiping = false;
    int _offset = 0;
};
