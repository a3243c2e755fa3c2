#pragma once

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/notification/domain/models/notification_model.h"
#include "interface/repository_interface.h"

// The restaurant's notification feed on the back end, and the count of notifications the operator
// has seen, kept on this PC. Failed answers have been reported by the REST client when these see
// them.
class NotificationRepositoryInterface : public RepositoryInterface {
public:
    ~NotificationRepositoryInterface() override = default;

    // The feed in the server's order; none unless the answer was a 200 list. An item that cannot
    // be read is left out (and logged), so one bad notification never hides the others. (The
    // shared interface's generic getList keeps its name, unserved.)
    virtual QCoro::Task<std::optional<QList<NotificationModel>>> getNotificationList() = 0;
    // True when the server took the deletion.
    virtual QCoro::Task<bool> deleteNotification(qint64 id) = 0;
    // None until something has been stored.
    virtual std::optional<qint64> getSeenNotificationCount() const = 0;
    virtual void saveSeenNotificationCount(qint64 count) = 0;
};
