/*
 * Declares the chat repository that works over the REST client. It keeps no state between calls
 * beyond the reference to that client, so calls don't depend on an earlier one.
 */
#pragma once

#include "features/chat/domain/repositories/chat_repository_interface.h"

class ApiClient;

class ChatRepository final : public ChatRepositoryInterface {
public:
    explicit ChatRepository(ApiClient& apiClient);

    QCoro::Task<std::optional<ConversationsModel>> getConversationList(int page) override;
    QCoro::Task<std::optional<ConversationsModel>> searchConversationList(QString name) override;
    QCoro::Task<Response> getMessages(int page, std::optional<qint64> receiverId, UserType kind,
                                      std::optional<qint64> conversationId) override;
    QCoro::Task<Response> sendMessage(QString text, QList<MultipartBody> images,
                                      std::optional<qint64> conversationId,
                                      std::optional<qint64> receiverId, UserType kind) override;

private:
    /* Not owned: the client has to outlive this repository and its running requests. */
    ApiClient& _apiClient;
};
