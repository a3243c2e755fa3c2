/*
 * Registers the chat's repository, service and controller with factories that look up the layer
 * below by type, so the lookups run when a factory is called and not during registration.
 */
#include "features/chat/chat_registration.h"

#include "api/api_client.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/domain/repositories/chat_repository.h"
#include "features/chat/domain/services/chat_service.h"
#include "helper/get_di.h"

void registerChat() {
    Get::lazyPut<ChatRepositoryInterface>(
        [] { return std::make_shared<ChatRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<ChatServiceInterface>(
        [] { return std::make_shared<ChatService>(Get::find<ChatRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<ChatController>(
        [] { return std::make_shared<ChatController>(Get::find<ChatServiceInterface>()); });
}
