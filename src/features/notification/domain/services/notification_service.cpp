/*
 * Forwards the feed and seen-count calls to the repository interface. It adds no cache, check or
 * error handling, so absent values and failures reach the caller as the repository gave them.
 */
#include "features/notification/domain/services/notification_service.h"

#include "features/notification/domain/repositories/notification_repository_interface.h"

NotificationService::NotificationService(NotificationRepositoryInterface& repository)
    : _repository(repository) {}

// Not a coroutine itself: the caller gets and awaits the repository's own task.
QCoro::Task<std::optional<QList<NotificationModel>>> NotificationService::getNotificationList() {
    return _repository.getNotificationList();
}

QCoro::Task<bool> NotificationService::deleteNotification(qint64 id) {
    return _repository.deleteNotification(id);
}

std::optional<qint64> NotificationService::getSeenNotificationCount() const {
    return _repository.getSeenNotificationCount();
}

void NotificationService::saveSeenNotificationCount(qint64 count) {
    _repository.saveSeenNotificationCount(count);
}
