/*
 * Forwards chat requests from the layer above to the repository. Each method returns the
 * repository's task as it is, without awaiting it, so no coroutine frame is made here and whatever
 * result or failure the task carries reaches the caller directly. Nothing is cached or checked on
 * the way.
 */
#include "features/chat/domain/services/chat_service.h"

#include "features/chat/domain/repositories/chat_repository_interface.h"

// Keeps a reference, not ownership: the repository has to outlive this service.
ChatService::ChatService(ChatRepositoryInterface& repository) : _repository(repository) {}

QCoro::Task<std::optional<ConversationsModel>> ChatService::getConversationList(int page) {
    return _repository.getConversationList(page);
}

QCoro::Task<std::optional<ConversationsModel>> ChatService::searchConversationList(QString name) {
    return _repository.searchConversationList(std::move(name));
}

QCoro::Task<Response> ChatService::getMessages(int page, std::optional<qint64> receiverId,
                                               UserType kind,
                                               std::optional<qint64> conversationId) {
    return _repository.getMessages(page, receiverId, kind, conversationId);
}

QCoro::Task<Response> ChatService::sendMessage(QString text, QList<MultipartBody> images,
                                               std::optional<qint64> conversationId,
                                               std::optional<qint64> receiverId, UserType kind) {
    // Text and images arrive by value and are moved on, so neither is copied again here. Mind the
    // order of the two ids, which share a type: conversation first here, receiver first in
    // getMessages(), and the compiler would not notice a swap.
    return _repository.sendMessage(std::move(text), std::move(images), conversationId, receiverId,
                                   kind);
}
