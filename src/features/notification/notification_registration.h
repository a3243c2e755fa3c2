#pragma once

// The notification feed: its repository and service under their interfaces and
// NotificationController for its first lookup, also under NotificationsRefresh for the
// dashboard's refresh loop. The ApiClient and the preferences store must be registered first.
void registerNotification();
