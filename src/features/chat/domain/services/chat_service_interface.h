/*
 * Sets the contract for loading conversations, searching them by name, and reading or sending
 * messages, all as awaitable tasks. The two list calls yield an optional model, so callers must
 * handle an empty result, while the message calls yield the Response itself for the caller to
 * judge.
 */
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/multipart_parts.h"
#include "api/response.h"
#include "features/chat/domain/models/chat_user_type.h"
#include "features/chat/domain/models/conversation_model.h"

class ChatServiceInterface {
public:
    /* Virtual, so that deleting an implementation through this interface runs its own destructor. */
    virtual ~ChatServiceInterface() = default;

    virtual QCoro::Task<std::optional<ConversationsModel>> getConversationList(int page) = 0;
    virtual QCoro::Task<std::optional<ConversationsModel>> searchConversationList(QString name) = 0;
    virtual QCoro::Task<Response> getMessages(int page, std::optional<qint64> receiverId,
                                              UserType kind,
                                              std::optional<qint64> conversationId) = 0;
    /* Text and images are taken by value, which lets an implementation move them on or keep them
       across a suspension. */
    virtual QCoro::Task<Response> sendMessage(QString text, QList<MultipartBody> images,
                                              std::optional<qint64> conversationId,
                                              std::optional<qint64> receiverId, UserType kind) = 0;
};
