/*
 * Declares the service that stands between callers of the chat interface and the repository. Its
 * whole state is one reference, so calls share no data here and their order does not matter to
 * this class.
 */
#pragma once

#include "features/chat/domain/services/chat_service_interface.h"

// A forward declaration is enough because the class holds just a reference; the full type is
// needed where the calls are made.
class ChatRepositoryInterface;

// Hands every call to the repository unchanged.
class ChatService final : public ChatServiceInterface {
public:
    explicit ChatService(ChatRepositoryInterface& repository);

    QCoro::Task<std::optional<ConversationsModel>> getConversationList(int page) override;
    QCoro::Task<std::optional<ConversationsModel>> searchConversationList(QString name) override;
    QCoro::Task<Response> getMessages(int page, std::optional<qint64> receiverId, UserType kind,
                                      std::optional<qint64> conversationId) override;
    QCoro::Task<Response> sendMessage(QString text, QList<MultipartBody> images,
                                      std::optional<qint64> conversationId,
                                      std::optional<qint64> receiverId, UserType kind) override;

private:
    // Not owned. Being a reference it cannot be null or pointed elsewhere later, and it makes the
    // service non-assignable.
    ChatRepositoryInterface& _repository;
};
