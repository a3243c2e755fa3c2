/*
 * Reads pages of conversations from JSON and writes them back. Each fromJson first insists on an
 * object and then fills optional fields key by key, so a missing value can stay distinct from a
 * zero or a blank text. Reading goes from the outside in: a page takes its list of conversations,
 * and a conversation takes its two participant records and its last message. The toJson methods
 * follow the same nesting; plain empty fields become null, while nested records and the list have
 * rules of their own.
 */
#include "features/chat/domain/models/conversation_model.h"

#include "util/json.h"
#include "util/json_reader.h"

User User::fromJson(const Json& json) {
    json::requireObject(json, "user");
    const JsonReader r(json);
    User u;
    u.id = r.integer("id");
    u.fName = r.text("f_name");
    u.lName = r.text("l_name");
    u.phone = r.text("phone");
    u.email = r.text("email");
    u.image = r.text("image");
    u.userId = r.integer("user_id");
    u.vendorId = r.integer("vendor_id");
    u.deliverymanId = r.integer("deliveryman_id");
    u.createdAt = r.text("created_at");
    u.updatedAt = r.text("updated_at");
    return u;
}

Json User::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["f_name"] = orNull(fName);
    out["l_name"] = orNull(lName);
    out["phone"] = orNull(phone);
    out["email"] = orNull(email);
    out["image"] = orNull(image);
    out["user_id"] = orNull(userId);
    out["vendor_id"] = orNull(vendorId);
    out["deliveryman_id"] = orNull(deliverymanId);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    return out;
}

// The blank is added whatever is missing: "Ana" without a last name gives "Ana " with a trailing
// blank, and no name at all gives a single blank. The result is therefore not empty even for a
// nameless participant, so a caller can't use isEmpty to detect one.
QString User::fullName() const {
    return fName.value_or(QString()) + QLatin1Char(' ') + lName.value_or(QString());
}

LastMessage LastMessage::fromJson(const Json& json) {
    json::requireObject(json, "last_message");
    const JsonReader r(json);
    LastMessage m;
    m.id = r.integer("id");
    m.conversationId = r.integer("conversation_id");
    m.senderId = r.integer("sender_id");
    m.message = r.text("message");
    // Kept as the number the answer holds, not turned into a boolean, so that toJson writes the
    // same number back.
    m.isSeen = r.integer("is_seen");
    return m;
}

Json LastMessage::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["conversation_id"] = orNull(conversationId);
    out["sender_id"] = orNull(senderId);
    out["message"] = orNull(message);
    out["is_seen"] = orNull(isSeen);
    return out;
}

Conversation Conversation::fromJson(const Json& json) {
    json::requireObject(json, "conversation");
    const JsonReader r(json);
    Conversation c;
    c.id = r.integer("id");
    c.senderId = r.integer("sender_id");
    c.senderType = r.text("sender_type");
    c.receiverId = r.integer("receiver_id");
    c.receiverType = r.text("receiver_type");
    c.unreadMessageCount = r.integer("unread_message_count");
    c.lastMessageId = r.integer("last_message_id");
    c.lastMessageTime = r.text("last_message_time");
    c.createdAt = r.text("created_at");
    c.updatedAt = r.text("updated_at");
    c.sender = r.record<User>("sender");
    c.receiver = r.record<User>("receiver");
    c.lastMessage = r.record<LastMessage>("last_message");
    return c;
}

Json Conversation::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["sender_id"] = orNull(senderId);
    out["sender_type"] = orNull(senderType);
    out["receiver_id"] = orNull(receiverId);
    out["receiver_type"] = orNull(receiverType);
    out["unread_message_count"] = orNull(unreadMessageCount);
    out["last_message_id"] = orNull(lastMessageId);
    out["last_message_time"] = orNull(lastMessageTime);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    // An absent participant leaves its key out, whereas an absent last message is written as null
    // below; whoever reads this output has to expect both forms.
    if (sender) out["sender"] = sender->toJson();
    if (receiver) out["receiver"] = receiver->toJson();
    out["last_message"] = lastMessage ? lastMessage->toJson() : Json(nullptr);
    return out;
}

Conversation Conversation::withParticipantsSwapped() const {
    Conversation c = *this;
    // Swapping the optionals also moves an empty side across. If senderType is "vendor" and the
    // receiver is a customer, the copy has the customer as its sender record while senderType
    // still says "vendor", so the kinds no longer describe the records beside them. A second swap
    // restores the original.
    std::swap(c.sender, c.receiver);
    return c;
}

ConversationsModel ConversationsModel::fromJson(const Json& json) {
    json::requireObject(json, "conversations");
    const JsonReader r(json);
    ConversationsModel m;
    m.totalSize = r.integer("total_size");
    m.limit = r.integer("limit");
    m.offset = r.integer("offset");
    m.conversation = r.records<Conversation>("conversation");
    return m;
}

Json ConversationsModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["total_size"] = orNull(totalSize);
    out["limit"] = orNull(limit);
    out["offset"] = orNull(offset);
    // A list that is present but empty is written as an empty array, which keeps it apart from a
    // missing list.
    if (conversation) out["conversation"] = json::list(*conversation);
    return out;
}
