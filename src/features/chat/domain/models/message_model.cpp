/*
 * Reads a conversation's message pages from JSON and writes them back. The page reads its paging
 * numbers and status, then the conversation and the list of messages. Plain values go straight
 * into optional fields, but a message's image names pass through readFileNames, which parses a
 * second JSON text held inside the first.
 */
#include "features/chat/domain/models/message_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Decodes the doubly encoded list: the text ["a.png","b.png"] becomes two names. An absent text
// and the text "null" both mean no images, while the text [] gives a list that is present but
// empty.
std::optional<QStringList> readFileNames(const JsonReader& r) {
    const std::optional<QString> text = r.text("file");
    if (!text || *text == QLatin1String("null")) return std::nullopt;
    // Held in a named variable because the string_view passed to the parser points into these
    // bytes and doesn't own them.
    const QByteArray utf8 = text->toUtf8();
    const std::optional<Json> names =
        json::parse(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    if (!names || !names->is_array()) throw JsonReadError("file", "expected the text of a list");
    QStringList out;
    out.reserve(static_cast<qsizetype>(names->size()));
    for (const Json& name : *names) {
        // One element that isn't a string rejects the whole list, so no partly read list is
        // returned.
        if (!name.is_string()) throw JsonReadError("file", "expected file names");
        out.append(json::toQString(name));
    }
    return out;
}

}  // namespace

Message Message::fromJson(const Json& json) {
    json::requireObject(json, "message");
    const JsonReader r(json);
    Message m;
    m.id = r.integer("id");
    m.conversationId = r.integer("conversation_id");
    m.senderId = r.integer("sender_id");
    m.message = r.text("message");
    m.file = readFileNames(r);
    m.isSeen = r.integer("is_seen");
    m.createdAt = r.text("created_at");
    m.updatedAt = r.text("updated_at");
    return m;
}

Json Message::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["conversation_id"] = orNull(conversationId);
    out["sender_id"] = orNull(senderId);
    out["message"] = orNull(message);
    // Written as a real array, not as the text fromJson expects, so output with images can't be
    // fed back to fromJson.
    out["file"] = orNull(file);
    out["is_seen"] = orNull(isSeen);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    return out;
}

MessageModel MessageModel::fromJson(const Json& json) {
    json::requireObject(json, "messages");
    const JsonReader r(json);
    MessageModel m;
    m.totalSize = r.integer("total_size");
    m.limit = r.integer("limit");
    m.offset = r.integer("offset");
    m.status = r.boolean("status");
    m.conversation = r.record<Conversation>("conversation");
    m.messages = r.records<Message>("messages");
    return m;
}

Json MessageModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["total_size"] = orNull(totalSize);
    out["limit"] = orNull(limit);
    out["offset"] = orNull(offset);
    out["status"] = orNull(status);
    if (conversation) out["conversation"] = conversation->toJson();
    if (messages) out["messages"] = json::list(*messages);
    return out;
}
