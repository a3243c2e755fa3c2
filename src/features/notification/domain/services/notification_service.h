/*
 * Declares the service that puts the repository behind NotificationServiceInterface, holding no
 * state but a reference to it.
 */
#pragma once

#include "features/notification/domain/services/notification_service_interface.h"

class NotificationRepositoryInterface;

// Hands every call to the repository unchanged.
class NotificationService final : public NotificationServiceInterface {
public:
    explicit NotificationService(NotificationRepositoryInterface& repository);

    QCoro::Task<std::optional<QList<NotificationModel>>> getNotificationList() override;
    QCoro::Task<bool> deleteNotification(qint64 id) override;
    std::optional<qint64> getSeenNotificationCount() const override;
    void saveSeenNotificationCount(qint64 count) override;

private:
    // Not owned: the repository must outlive this service and the tasks it has handed out.
    NotificationRepositoryInterface& _repository;
};
