/*
 * Sets the contract for loading the feed, deleting one notification and keeping the seen count, so
 * that its users depend on no concrete service.
 */
#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/notification/domain/models/notification_model.h"

class NotificationServiceInterface {
public:
    virtual ~NotificationServiceInterface() = default;

    virtual QCoro::Task<std::optional<QList<NotificationModel>>> getNotificationList() = 0;
    virtual QCoro::Task<bool> deleteNotification(qint64 id) = 0;
    /* An absent count is distinct from a stored 0. */
    virtual std::optional<qint64> getSeenNotificationCount() const = 0;
    virtual void saveSeenNotificationCount(qint64 count) = 0;
};
