#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/chat/domain/models/conversation_model.h"
#include "util/json_fwd.h"

// One chat message; it may carry images only.
struct Message final {
    std::optional<qint64> id;
    std::optional<qint64> conversationId;
    // Compared with a participant's id.
    std::optional<qint64> senderId;
    std::optional<QString> message;
    // The image file names under the chat image address; none when the message has no images.
    std::optional<QStringList> file;
    std::optional<qint64> isSeen;
    // ISO 8601
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // The back end writes "file" as a text holding the JSON text of the list of names ("null" for
    // none); a text that is not such a list, like any value of another type, throws JsonReadError.
    static Message fromJson(const Json& json);
    // "file" as the list of names itself.
    Json toJson() const;

    bool operator==(const Message&) const = default;
};

// One page of a conversation's messages, newest first: the details answer and the send's.
struct MessageModel final {
    std::optional<qint64> totalSize;
    std::optional<qint64> limit;
    // The page number of this answer, counted from 1.
    std::optional<qint64> offset;
    // Whether the chat screen offers its input bar.
    std::optional<bool> status;
    // None while no conversation exists yet.
    std::optional<Conversation> conversation;
    // No list at all is not an empty list.
    std::optional<QList<Message>> messages;

    static MessageModel fromJson(const Json& json);
    // conversation and messages only when present.
    Json toJson() const;

    bool operator==(const MessageModel&) const = default;
};
