/*
 * Registers the builders for the conversation list and the single chat. Each builder looks up the
 * chat controller when it is called, not at registration, and gives back no widget when there is
 * none. The chat builder also turns the route parameters into the inputs ChatScreen works from.
 */
#include "features/chat/screens/chat_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/screens/chat_screen.h"
#include "features/chat/screens/conversation_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

void registerChatRoutes() {
    RouteHelper::registerRoute(RouteHelper::chatListScreen,
                               [](const RouteParams&, const QVariant&) -> QWidget* {
                                   // Looked up inside the builder, so the controller has to exist
                                   // by the time the page is opened, not when the routes are
                                   // registered.
                                   auto* chat = Get::tryFind<ChatController>();
                                   if (!chat) return nullptr;
                                   return new ConversationScreen(chat);
                               });
    RouteHelper::registerRoute(
        RouteHelper::chatScreen, [](const RouteParams& params, const QVariant&) -> QWidget* {
            ChatScreenDeps deps;
            deps.chat = Get::tryFind<ChatController>();
            if (!deps.chat) return nullptr;
            // Without an auth controller signedIn keeps its default of false, and the screen shows
            // the sign-in text.
            if (const auto* auth = Get::tryFind<AuthController>())
                deps.signedIn = auth->isLoggedIn();
            ChatScreenInputs inputs;
            // A body that cannot be read becomes an empty one, so the screen still opens. With no
            // customerId in it, ChatScreen takes the other side for a delivery man.
            inputs.body =
                RouteHelper::readObjectAs<NotificationBodyModel>(
                    params, QStringLiteral("notification_body"), RouteHelper::Alphabet::urlSafe)
                    .value_or(NotificationBodyModel{});
            // Stays empty when the parameter gives no user; unlike the body it gets no default.
            inputs.participant = RouteHelper::readObjectAs<User>(params, QStringLiteral("user"),
                                                                 RouteHelper::Alphabet::urlSafe);
            inputs.conversationId = RouteHelper::readInt(params, QStringLiteral("conversation_id"));
            return new ChatScreen(deps, std::move(inputs));
        });
}
