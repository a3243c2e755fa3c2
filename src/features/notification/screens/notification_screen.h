#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include "features/notification/domain/models/notification_model.h"

class AutoUpdateController;
class CircularProgressWidget;
class CustomAppBarWidget;
class NotificationCardWidget;
class NotificationController;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SplashController;
class UpdateListItemWidget;

// What the notification screen works with, built in its routes. Only the feed is needed; without
// the splash there is no update item, without the update controller the dialog cannot install.
struct NotificationScreenDeps {
    NotificationController* notifications = nullptr;
    SplashController* splash = nullptr;
    AutoUpdateController* updates = nullptr;
};

// "/notification": the restaurant's notifications, newest first under a header for each day,
// with the update the server announces above them. It keeps no list of its own: it shows the
// controller's and asks it again whenever it opens or is refreshed.
class NotificationScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotificationScreen)

public:
    static constexpr int maxContentWidth = 1170;
    static inline const QString fromNotificationParameter = QStringLiteral("from_notification");

    // fromNotification: opened by the start of a program launched from a notification; leaving
    // then goes to the dashboard.
    NotificationScreen(NotificationScreenDeps deps, bool fromNotification,
                       QWidget* parent = nullptr);
    ~NotificationScreen() override;

    bool fromNotification() const { return _fromNotification; }
    QList<NotificationCardWidget*> cards() const { return _cards; }
    QList<QLabel*> dayHeaders() const { return _headers; }
    bool showsSpinner() const;
    bool showsEmptyText() const;
    UpdateListItemWidget* updateItem() const { return _updateItem; }
    CustomAppBarWidget* appBar() const { return _appBar; }

    // The pull-down of the list (F5, or the wheel turned up at its top): loads it again.
    void refreshList();
    // What the bar's arrow does.
    void leave();
    // What the system's back (Escape, the mouse's back button) does.
    void systemBack();

protected:
    void keyPressEvent(class QKeyEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void openDetails(const NotificationModel& notification);
    QString imageAddress(const NotificationModel& notification) const;

    NotificationScreenDeps _deps;
    bool _fromNotification;
    CustomAppBarWidget* _appBar = nullptr;
    UpdateListItemWidget* _updateItem = nullptr;
    QStackedWidget* _faces = nullptr;
    QWidget* _spinnerFace = nullptr;
    QWidget* _emptyFace = nullptr;
    QScrollArea* _scroll = nullptr;
    QList<NotificationCardWidget*> _cards;
    QList<QLabel*> _headers;
    // What the list shows now: a load that brought the same feed draws nothing again.
    std::optional<QList<NotificationModel>> _shown;
};
