#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/multipart_parts.h"
#include "api/response.h"
#include "features/chat/domain/models/chat_user_type.h"
#include "features/chat/domain/models/conversation_model.h"
#include "interface/repository_interface.h"

// The restaurant's conversations and messages on the back end. A failed answer has already been
// reported by the REST client when these see it. The generic operations are not served.
class ChatRepositoryInterface : public RepositoryInterface {
public:
    ~ChatRepositoryInterface() override = default;

    // None unless the answer was a readable 200 page.
    virtual QCoro::Task<std::optional<ConversationsModel>> getConversationList(int page) = 0;
    virtual QCoro::Task<std::optional<ConversationsModel>> searchConversationList(QString name) = 0;
    // The conversation id, when given, names the conversation; otherwise the receiver and its
    // kind do.
    virtual QCoro::Task<Response> getMessages(int page, std::optional<qint64> receiverId,
                                              UserType kind,
                                              std::optional<qint64> conversationId) = 0;
    virtual QCoro::Task<Response> sendMessage(QString text, QList<MultipartBody> images,
                                              std::optional<qint64> conversationId,
                                              std::optional<qint64> receiverId, UserType kind) = 0;
};
