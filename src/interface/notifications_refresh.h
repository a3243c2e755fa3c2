#pragma once

#include <qcoro/qcorotask.h>

// The notification feed as the dashboard's refresh loop reaches it. The dashboard stands below
// the features whose screens its slots show, so it finds the feed under this interface in the
// container, as it finds the running orders.
class NotificationsRefresh {
public:
    virtual ~NotificationsRefresh() = default;

    // Reloads the feed; a failed load keeps what was held.
    virtual QCoro::Task<> getNotificationList() = 0;
};
