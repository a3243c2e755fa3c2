#pragma once

#include "features/notification/domain/repositories/notification_repository_interface.h"

class ApiClient;
class PreferencesStore;

class NotificationRepository final : public NotificationRepositoryInterface {
public:
    NotificationRepository(ApiClient& apiClient, PreferencesStore& store);

    QCoro::Task<std::optional<QList<NotificationModel>>> getNotificationList() override;
    QCoro::Task<bool> deleteNotification(qint64 id) override;
    std::optional<qint64> getSeenNotificationCount() const override;
    void saveSeenNotificationCount(qint64 count) override;

    // The list answer's body read item by item; none when it is not a list.
    static std::optional<QList<NotificationModel>> readFeed(const Json& body);

private:
    ApiClient& _apiClient;
    PreferencesStore& _store;
};
