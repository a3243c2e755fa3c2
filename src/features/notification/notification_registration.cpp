/*
 * Registers the factories of the feed's repository, service and controller, each built on the one
 * before. A factory looks up what its object needs when it runs, not when it is registered.
 */
#include "features/notification/notification_registration.h"

#include "api/api_client.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/domain/repositories/notification_repository.h"
#include "features/notification/domain/services/notification_service.h"
#include "helper/get_di.h"
#include "util/preferences_store.h"

void registerNotification() {
    Get::lazyPut<NotificationRepositoryInterface>(
        [] {
            return std::make_shared<NotificationRepository>(Get::find<ApiClient>(),
                                                            Get::find<PreferencesStore>());
        },
        Startup::repositories);
    Get::lazyPut<NotificationServiceInterface>(
        [] {
            return std::make_shared<NotificationService>(
                Get::find<NotificationRepositoryInterface>());
        },
        Startup::services);
    // Given no startup stage, unlike the repository and the service above.
    Get::lazyPut<NotificationController>([] {
        return std::make_shared<NotificationController>(Get::find<NotificationServiceInterface>());
    });
    // The refresh interface leads to the same controller the screen uses, so both work on one
    // list.
    Get::alias<NotificationsRefresh, NotificationController>();
}
