#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/notification/domain/models/notification_model.h"
#include "interface/notifications_refresh.h"

class NotificationServiceInterface;

// The restaurant's notification feed, newest first, and the count of notifications the operator
// has seen, which the board's bell compares with it.
class NotificationController final : public Controller, public NotificationsRefresh {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotificationController)

public:
    explicit NotificationController(NotificationServiceInterface& service,
                                    QObject* parent = nullptr);
    ~NotificationController() override;

    // None until the first successful load.
    const std::optional<QList<NotificationModel>>& notificationList() const {
        return _notificationList;
    }

    // Replaces the list with the server's, newest first; a failed load keeps the old one.
    QCoro::Task<> getNotificationList() override;
    // False without a request for a notification without an id. On success the notification
    // leaves the list.
    QCoro::Task<bool> deleteNotification(NotificationModel notification);

    std::optional<qint64> getSeenNotificationCount() const;
    void saveSeenNotificationCount(qint64 count);
    // A list is loaded and its length is not the seen count (none counts as different). It counts
    // notifications, not which ones.
    bool hasUnseenNotifications() const;

Q_SIGNALS:
    // The stored seen count took another value: the bell's dot may change without the list.
    void seenCountChanged();

private:
    NotificationServiceInterface& _service;
    std::optional<QList<NotificationModel>> _notificationList;
};
