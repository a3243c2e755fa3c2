/*
 * Decides how a conversation is presented: who the other side is, which unread count to show, what
 * the chat screen opens with and which address a picture has. otherParty() comes first, as its
 * result feeds the unread count and the chat body. The functions keep no state.
 */
#include "features/chat/helpers/conversation_rules.h"

#include "util/messages.h"

namespace ConversationRules {

OtherParty otherParty(const Conversation& conversation) {
    // A missing sender type does not equal the vendor kind, so such a conversation yields its
    // sender with an empty kind.
    if (conversation.senderType == vendorParticipantKind)
        return {conversation.receiver, conversation.receiverType.value_or(QString())};
    return {conversation.sender, conversation.senderType.value_or(QString())};
}

std::optional<qint64> shownUnreadCount(const Conversation& conversation, const OtherParty& party) {
    const qint64 count = conversation.unreadMessageCount.value_or(0);
    if (count < 1) return std::nullopt;
    // With 3 unread and a last message from id 7, a party with id 7 gives 3 and one with id 9
    // gives nothing. A party without a user compares as no id.
    if (conversation.lastMessage &&
        conversation.lastMessage->senderId != (party.user ? party.user->id : std::nullopt))
        return std::nullopt;
    return count;
}

NotificationBodyModel chatBodyFor(const OtherParty& party) {
    NotificationBodyModel body;
    body.notificationType = NotificationType::message;
    // An account id of 12 with an own id of 5 gives 12; without the account id it gives 5.
    // ChatScreen tells customers from delivery men by whether customerId is set.
    if (party.user &&
        (party.kind == QLatin1String("customer") || party.kind == QLatin1String("user")))
        body.customerId = party.user->userId ? party.user->userId : party.user->id;
    if (party.user && party.kind == QLatin1String("delivery_man"))
        body.deliveryManId = party.user->id;
    body.type = party.kind;
    return body;
}

QString deletedPartyText(const QString& kind) {
    return Messages::text(kind) + QLatin1Char(' ') + Messages::text(QStringLiteral("deleted"));
}

// The slash is added whatever is missing: no file gives "base/", no base gives "/file".
QString imageAddress(const std::optional<QString>& base, const std::optional<QString>& file) {
    return base.value_or(QString()) + QLatin1Char('/') + file.value_or(QString());
}

}  // namespace ConversationRules
