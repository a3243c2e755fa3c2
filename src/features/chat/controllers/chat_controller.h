#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/response.h"
#include "common/controller.h"
#include "features/chat/domain/models/conversation_model.h"
#include "features/chat/domain/models/message_model.h"
#include "features/chat/domain/models/notification_body_model.h"

class ChatServiceInterface;

// The chat state both chat screens share for the life of the process: the conversation list, a
// name search's result, the open conversation's messages, and the images and send control of the
// next message. Answers are applied in the order they arrive.
class ChatController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChatController)

public:
    // The picker's quality for chat images, in percent: a photo of a receipt stays readable and
    // travels small.
    static constexpr int imageQuality = 40;

    explicit ChatController(ChatServiceInterface& service, QObject* parent = nullptr);
    ~ChatController() override;

    // Every loaded page merged; none before the first.
    const std::optional<ConversationsModel>& conversationModel() const {
        return _conversationModel;
    }
    // Present while the list is in search mode; an empty page without a list while a search runs.
    const std::optional<ConversationsModel>& searchConversationModel() const {
        return _searchConversationModel;
    }
    // The open conversation's messages, newest first, with the restaurant as its conversation's
    // sender; none while a first page loads.
    const std::optional<MessageModel>& messageModel() const { return _messageModel; }
    bool isLoading() const { return _isLoading; }
    bool isSendButtonActive() const { return _isSendButtonActive; }
    const QStringList& chatImages() const { return _chatImages; }

    // Page 1 replaces the list, a later page is appended; either ends search mode.
    QCoro::Task<> getConversationList(int page);
    // name: already trimmed by the caller.
    QCoro::Task<> searchConversation(QString name);
    void removeSearchMode();

    // participant: whom the chat talks to when no conversation exists yet (opened from an order).
    QCoro::Task<> getMessages(int page, NotificationBodyModel body, std::optional<User> participant,
                              std::optional<qint64> conversationId, bool firstLoad = false);
    // A send answered 200 or 201 clears the images and the send control and shows the
    // conversation's first page from the answer; a refused one loses nothing and frees the send
    // control again.
    QCoro::Task<Response> sendMessage(std::optional<qint64> conversationId, QString text,
                                      NotificationBodyModel body);

    void toggleSendButtonActivity();
    // A cancelled pick empties the images too; either way the send control becomes ready.
    QCoro::Task<> pickImage();
    void removeImage(qsizetype index);

private:
    void applyFirstMessagePage(MessageModel page, const std::optional<User>& participant);

    ChatServiceInterface& _service;
    std::optional<ConversationsModel> _conversationModel;
    std::optional<ConversationsModel> _searchConversationModel;
    std::optional<MessageModel> _messageModel;
    bool _isLoading = false;
    bool _isSendButtonActive = false;
    QStringList _chatImages;
};
