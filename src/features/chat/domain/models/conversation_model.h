#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The participant kind of the restaurant itself in a conversation.
inline const QString vendorParticipantKind = QStringLiteral("vendor");

// A chat participant: a customer, a delivery man or the restaurant.
struct User final {
    // What the messages' sender_id refer to.
    std::optional<qint64> id;
    std::optional<QString> fName;
    std::optional<QString> lName;
    std::optional<QString> phone;
    std::optional<QString> email;
    // The photo's file name under the image address of the participant's kind.
    std::optional<QString> image;
    // The customer account, the restaurant or the delivery man behind the participant.
    std::optional<qint64> userId;
    std::optional<qint64> vendorId;
    std::optional<qint64> deliverymanId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // Throws JsonReadError for a value of another JSON type.
    static User fromJson(const Json& json);
    // All eleven keys, empty ones as null.
    Json toJson() const;

    // First name, a blank and last name, as the chat screens write a participant.
    QString fullName() const;

    bool operator==(const User&) const = default;
};

// The newest message of a conversation, as the conversation list shows it.
struct LastMessage final {
    std::optional<qint64> id;
    std::optional<qint64> conversationId;
    std::optional<qint64> senderId;
    std::optional<QString> message;
    std::optional<qint64> isSeen;

    static LastMessage fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const LastMessage&) const = default;
};

// One conversation between the restaurant and one other participant. Either side may be the
// restaurant.
struct Conversation final {
    std::optional<qint64> id;
    std::optional<qint64> senderId;
    std::optional<QString> senderType;
    std::optional<qint64> receiverId;
    std::optional<QString> receiverType;
    std::optional<qint64> unreadMessageCount;
    std::optional<qint64> lastMessageId;
    // "yyyy-MM-dd HH:mm:ss"
    std::optional<QString> lastMessageTime;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<User> sender;
    std::optional<User> receiver;
    std::optional<LastMessage> lastMessage;

    static Conversation fromJson(const Json& json);
    // sender and receiver only when present.
    Json toJson() const;

    // The same conversation with its two participant records exchanged; the ids and kinds stay as
    // the server wrote them.
    Conversation withParticipantsSwapped() const;

    bool operator==(const Conversation&) const = default;
};

// One page of the restaurant's conversations: the list answer and the name search's.
struct ConversationsModel final {
    std::optional<qint64> totalSize;
    std::optional<qint64> limit;
    // The page number of this answer, counted from 1.
    std::optional<qint64> offset;
    // No list at all (the key absent or null) is not an empty list: the screens show the first
    // as still loading.
    std::optional<QList<Conversation>> conversation;

    static ConversationsModel fromJson(const Json& json);
    // The list only when present.
    Json toJson() const;

    bool operator==(const ConversationsModel&) const = default;
};
