#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/chat/domain/models/conversation_model.h"
#include "features/chat/domain/models/message_model.h"
#include "features/chat/domain/models/notification_body_model.h"

class ChatController;
class ChatInputBarWidget;
class CustomImageWidget;
class MessageBubbleWidget;
class PaginatedListViewWidget;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// What the chat screen works with, built in its routes.
struct ChatScreenDeps {
    ChatController* chat = nullptr;
    // Read once, as the screen opens.
    bool signedIn = false;
    // After a send the server took, the first page is asked for again this much later, so the
    // messages stay in view meanwhile.
    int reloadAfterSendMs = 2'000;
};

// Whom the chat talks to, as the route carries it.
struct ChatScreenInputs {
    NotificationBodyModel body;
    // Given when no conversation may exist yet (opened from an order).
    std::optional<User> participant;
    std::optional<qint64> conversationId;
};

// "/chat-screen": one conversation as bubbles, newest lowest next to the input bar, older pages on
// demand, and the bar to write, attach images and send. It keeps no messages of its own.
class ChatScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChatScreen)

public:
    ChatScreen(ChatScreenDeps deps, ChatScreenInputs inputs, QWidget* parent = nullptr);
    ~ChatScreen() override;

    QString titleText() const;
    CustomImageWidget* receiverPhoto() const { return _photo; }
    bool showsNotSignedIn() const;
    bool showsSpinner() const;
    ChatInputBarWidget* inputBar() const { return _inputBar; }
    bool showsInputBar() const;
    // Oldest at the top, as they show.
    QList<MessageBubbleWidget*> bubbles() const { return _bubbles; }
    QScrollArea* messagesArea() const { return _scroll; }
    PaginatedListViewWidget* pager() const { return _pager; }

    // What a tap on the send control does.
    void send();

private:
    QWidget* buildAppBar();
    QWidget* buildBody();
    void rebuild();
    void rebuildAppBar();
    void rebuildMessages();
    void addBubbles(const QList<Message>& messages, qsizetype from, const MessageModel& page);
    void scrolled(int value);
    QCoro::Task<> sendNow();

    ChatScreenDeps _deps;
    ChatScreenInputs _inputs;
    QLabel* _title = nullptr;
    QWidget* _photoHolder = nullptr;
    CustomImageWidget* _photo = nullptr;
    QStackedWidget* _faces = nullptr;
    QWidget* _spinnerFace = nullptr;
    QWidget* _blankFace = nullptr;
    QWidget* _notSignedInFace = nullptr;
    QScrollArea* _scroll = nullptr;
    PaginatedListViewWidget* _pager = nullptr;
    QVBoxLayout* _bubbleLayout = nullptr;
    QList<MessageBubbleWidget*> _bubbles;
    // What the bubbles show now, newest first, and with whose sides.
    QList<Message> _shownMessages;
    std::optional<Conversation> _shownSides;
    ChatInputBarWidget* _inputBar = nullptr;
    // The view keeps its distance from the newest message while older ones arrive above.
    int _fromBottom = 0;
};
