#pragma once

// "/notification": the feed, with from_notification "true" when the start of a program launched
// from a notification opened it.
void registerNotificationRoutes();
