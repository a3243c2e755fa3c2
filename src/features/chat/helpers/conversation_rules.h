#pragma once

#include <QString>

#include <optional>

#include "features/chat/domain/models/conversation_model.h"
#include "features/chat/domain/models/notification_body_model.h"

// Whom a conversation of the list is with: the side whose kind is not the restaurant's.
struct OtherParty final {
    std::optional<User> user;
    // The participant kind ("customer", "user", "delivery_man"), also a translation key.
    QString kind;
};

namespace ConversationRules {

OtherParty otherParty(const Conversation& conversation);

// The unread count shows while the other party wrote the last message (or there is none); when
// the restaurant wrote it the count is not the operator's to read.
std::optional<qint64> shownUnreadCount(const Conversation& conversation, const OtherParty& party);

// The body the chat screen opens with from the list: a customer by its account (its own id when
// it has none), a delivery man by its id.
NotificationBodyModel chatBodyFor(const OtherParty& party);

// "Cliente excluído": the tile and the refusal of a conversation whose other party is gone.
QString deletedPartyText(const QString& kind);

// The base address, "/" and the file; an empty file when there is none.
QString imageAddress(const std::optional<QString>& base, const std::optional<QString>& file);

}  // namespace ConversationRules
