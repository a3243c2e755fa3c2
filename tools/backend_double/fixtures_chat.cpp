/*
 * Answers the four chat routes from one list of conversations held in the backend's state. The
 * first request to any route builds that list from a fixed table, with times counted back from the
 * start moment, and later requests share it, so a sent message also shows in the list and the
 * details. Each conversation carries its own messages: the list and the search strip them, while
 * the details and the send find one conversation and page through them. Of the four, only the send
 * changes the list once it is built.
 */
#include <QDateTime>

#include "fixtures.h"
#include "fixtures_common.h"
#include "support/backend_double.h"
#include "util/json.h"
#include "util/json_reader.h"

// The restaurant's conversations with customers and delivery men, in pages of the size asked
// for, the search by name, each conversation's messages newest first, and the send, which keeps
// what was sent (images by their part's file name) and answers the conversation's first page.
namespace {

const QString chatListPath = QStringLiteral("/api/v1/vendor/message/list");
const QString chatSearchPath = QStringLiteral("/api/v1/vendor/message/search-list");
const QString chatDetailsPath = QStringLiteral("/api/v1/vendor/message/details");
const QString chatSendPath = QStringLiteral("/api/v1/vendor/message/send");
constexpr qint64 chatRestaurantId = 1;

// Negative minutes go back in time: -3 gives the moment 180 seconds before started. A Z in the
// pattern is copied as plain text and nothing here converts the zone, so started has to be in UTC
// for the stamps to be true.
std::string chatMoment(const QDateTime& started, int minutes, const char* pattern) {
    return started.addSecs(qint64(minutes) * 60)
        .toString(QString::fromLatin1(pattern))
        .toStdString();
}

Json chatParty(qint64 id, const char* first, const char* last, Json userId = nullptr) {
    return Json{{"id", id},         {"f_name", first},  {"l_name", last},   {"phone", nullptr},
                {"email", nullptr}, {"image", nullptr}, {"user_id", userId}};
}

Json chatRestaurant() {
    return chatParty(chatRestaurantId, "Cantina", "da Praça");
}

// One row per conversation. kind goes unchanged into sender_type or receiver_type, and
// restaurantStarted decides which of the two sides the restaurant takes and who wrote the oldest
// message.
struct ChatSeed {
    const char* kind;
    const char* first;
    const char* last;
    bool restaurantStarted;
};

Json initialChat(const QDateTime& started) {
    static const ChatSeed chatSeeds[] = {
        {"customer", "Ana", "Lima", false},       {"delivery_man", "Rui", "Motos", true},
        {"customer", "Bruno", "Reis", false},     {"customer", "Carla", "Dias", true},
        {"delivery_man", "Davi", "Rocha", false}, {"customer", "Elisa", "Prado", false},
        {"customer", "Fábio", "Nunes", true},     {"customer", "Gabi", "Sá", false},
        {"delivery_man", "Hugo", "Pires", true},  {"customer", "Iara", "Costa", false},
        {"customer", "João", "Melo", false},      {"customer", "Kátia", "Luz", true}};
    Json conversations = Json::array();
    qint64 messageId = 1;
    for (qint64 i = 0; i < qint64(std::size(chatSeeds)); ++i) {
        const ChatSeed& seed = chatSeeds[i];
        const qint64 otherId = 100 + i;
        // A customer gets two ids, such as 102 and user_id 502 for i = 2, and findConversation
        // accepts either; a delivery man's user_id stays null. The std::string is needed because
        // == on two char pointers would compare addresses, not text.
        const Json other = chatParty(otherId, seed.first, seed.last,
                                     std::string(seed.kind) == "customer" ? Json(500 + i) : Json());
        Json messages = Json::array();
        // Fifteen messages spill over the default page of 10 and leave 5 for page two; the other
        // conversations fit in one page.
        const int count = i == 0 ? 15 : 3;
        for (int m = 0; m < count; ++m) {
            const bool fromOther = (m % 2 == 0) != seed.restaurantStarted;
            // Messages are three minutes apart and conversations 40: i = 1 has messages at -49,
            // -46 and -43 minutes. The newest is at -i * 40 - 3, which last_message_time repeats
            // below.
            const int minutes = -int(i) * 40 - (count - m) * 3;
            // The loop runs from oldest to newest, so inserting at the front leaves the newest at
            // index 0, where last_message and the paging expect it, while ids still grow with
            // time.
            messages.insert(
                messages.begin(),
                Json{{"id", messageId++},
                     {"conversation_id", i + 1},
                     {"sender_id", fromOther ? otherId : chatRestaurantId},
                     {"message", fromOther ? "Meu pedido já saiu?" : "Sim, chega em 15 minutos."},
                     {"file", "null"},
                     {"is_seen", m + 1 < count ? 1 : 0},
                     {"created_at", chatMoment(started, minutes, "yyyy-MM-ddTHH:mm:ss.000000Z")},
                     {"updated_at", chatMoment(started, minutes, "yyyy-MM-ddTHH:mm:ss.000000Z")}});
        }
        // Unread messages exist only where the other party wrote last: i = 2 gets 1 + 2 % 3 = 3.
        // Both message counts are odd, so whoever opened the conversation also wrote last, and
        // those the restaurant opened get 0.
        const bool otherLast = messages[0]["sender_id"] == otherId;
        Json c{{"id", i + 1},
               {"sender_id", seed.restaurantStarted ? chatRestaurantId : otherId},
               {"sender_type", seed.restaurantStarted ? "vendor" : seed.kind},
               {"receiver_id", seed.restaurantStarted ? otherId : chatRestaurantId},
               {"receiver_type", seed.restaurantStarted ? seed.kind : "vendor"},
               {"unread_message_count", otherLast ? 1 + i % 3 : 0},
               {"last_message_id", messages[0]["id"]},
               {"last_message_time", chatMoment(started, -int(i) * 40 - 3, "yyyy-MM-dd HH:mm:ss")},
               {"created_at", chatMoment(started, -int(i) * 40 - 60, "yyyy-MM-dd HH:mm:ss")},
               {"updated_at", chatMoment(started, -int(i) * 40 - 3, "yyyy-MM-dd HH:mm:ss")}};
        c["sender"] = seed.restaurantStarted ? chatRestaurant() : other;
        c["receiver"] = seed.restaurantStarted ? other : chatRestaurant();
        c["last_message"] = Json{{"id", messages[0]["id"]},
                                 {"conversation_id", i + 1},
                                 {"sender_id", messages[0]["sender_id"]},
                                 {"message", messages[0]["message"]},
                                 {"is_seen", messages[0]["is_seen"]}};
        c["messages"] = messages;
        conversations.push_back(c);
    }
    return conversations;
}

Json& chatState(BackendDouble& backend, const QDateTime& started) {
    Json& state = backend.state();
    if (!state.contains("chat")) state["chat"] = initialChat(started);
    return state["chat"];
}

qint64 queryNumber(const QString& text, qint64 fallback) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : fallback;
}

// A conversation as the list shows it: without its messages.
Json withoutMessages(const Json& conversation) {
    Json out = conversation;
    out.erase("messages");
    return out;
}

// offset is a page number counted from 1, not an index: with 12 conversations, offset 2 and limit
// 10 give indexes 10 and 11. A page past the end is an empty list, and total_size still counts the
// whole list.
Json conversationPage(const Json& conversations, qint64 offset, qint64 limit) {
    Json list = Json::array();
    const qint64 from = (offset - 1) * limit;
    for (qint64 i = from; i < qint64(conversations.size()) && i < from + limit; ++i)
        list.push_back(withoutMessages(conversations[size_t(i)]));
    return Json{{"total_size", conversations.size()},
                {"limit", limit},
                {"offset", offset},
                {"conversation", list}};
}

// The other party's id and kind.
std::pair<qint64, std::string> otherPartyOf(const Json& conversation) {
    const bool restaurantSends = conversation["sender_type"] == "vendor";
    return {conversation[restaurantSends ? "receiver_id" : "sender_id"].get<qint64>(),
            conversation[restaurantSends ? "receiver_type" : "sender_type"].get<std::string>()};
}

// A positive conversation_id decides alone: if no conversation has it, the result is null and the
// receiver fields are not tried. Otherwise the other party is matched by kind and id, under field
// names that differ between form and query. The pointer leads into the list passed in, so changes
// made through it are kept.
Json* findConversation(Json& conversations, const RecordedRequest& r, bool fromForm) {
    auto field = [&](const char* name) {
        return fromForm ? r.formField(QString::fromLatin1(name)) : fixture::queryParameter(r, name);
    };
    if (const qint64 id = queryNumber(field("conversation_id"), -1); id > 0)
        return fixture::entryWithId(conversations, id);
    const bool courier = fromForm ? field("receiver_type") == QLatin1String("delivery_man")
                                  : !field("delivery_man_id").isEmpty();
    const qint64 receiver = queryNumber(
        fromForm ? field("receiver_id") : field(courier ? "delivery_man_id" : "user_id"), -1);
    for (Json& c : conversations) {
        const auto [id, kind] = otherPartyOf(c);
        const bool sameKind = courier ? kind == "delivery_man" : kind != "delivery_man";
        const Json& other = c[c["sender_type"] == "vendor" ? "receiver" : "sender"];
        if (sameKind && (id == receiver || other.value("user_id", Json()) == receiver)) return &c;
    }
    return nullptr;
}

// A null conversation still yields a full body, with total_size 0, no messages and a null
// conversation, so the details answer 200 for an unknown one where the send answers 404.
Json chatMessagesPage(const Json* conversation, qint64 offset, qint64 limit) {
    Json list = Json::array();
    qint64 total = 0;
    if (conversation) {
        const Json& all = (*conversation)["messages"];
        total = qint64(all.size());
        const qint64 from = (offset - 1) * limit;
        for (qint64 i = from; i < total && i < from + limit; ++i) list.push_back(all[size_t(i)]);
    }
    Json out{{"total_size", total}, {"limit", limit}, {"offset", offset}, {"status", true}};
    out["conversation"] = conversation ? withoutMessages(*conversation) : Json();
    out["messages"] = list;
    return out;
}

}  // namespace

// The handlers run after this function has returned: started is copied into them, while backend is
// held by reference and must outlive them.
void installChatFixtures(BackendDouble& backend, const QDateTime& started) {
    backend.on("GET", chatListPath, [&backend, started](const RecordedRequest& r) {
        return ScriptedResponse::json(
            200, conversationPage(chatState(backend, started),
                                  queryNumber(fixture::queryParameter(r, "offset"), 1),
                                  queryNumber(fixture::queryParameter(r, "limit"), 10)));
    });
    backend.on("GET", chatSearchPath, [&backend, started](const RecordedRequest& r) {
        const QString name = fixture::queryParameter(r, "name");
        Json found = Json::array();
        for (const Json& c : chatState(backend, started)) {
            const Json& other = c[c["sender_type"] == "vendor" ? "receiver" : "sender"];
            const QString full = QString::fromStdString(other.value("f_name", std::string()) + " " +
                                                        other.value("l_name", std::string()));
            // The match runs over first and last name joined by a space, ignoring case: "a l"
            // finds Ana Lima and Kátia Luz. An empty name is contained in every text, so it finds
            // all conversations.
            if (full.contains(name, Qt::CaseInsensitive)) found.push_back(c);
        }
        return ScriptedResponse::json(
            200, conversationPage(found, 1, queryNumber(fixture::queryParameter(r, "limit"), 20)));
    });
    backend.on("GET", chatDetailsPath, [&backend, started](const RecordedRequest& r) {
        Json& conversations = chatState(backend, started);
        return ScriptedResponse::json(
            200, chatMessagesPage(findConversation(conversations, r, false),
                                  queryNumber(fixture::queryParameter(r, "offset"), 1),
                                  queryNumber(fixture::queryParameter(r, "limit"), 10)));
    });
    backend.on("POST", chatSendPath, [&backend, started](const RecordedRequest& r) {
        Json& conversations = chatState(backend, started);
        Json* conversation = findConversation(conversations, r, true);
        if (!conversation) return fixture::refused(404, "conversation", "Conversa não encontrada.");
        // The field file is a text, not an array: the names are serialized below, and a send
        // without images stores the text "null", as the seeded messages do.
        Json files = Json::array();
        for (const RecordedPart& part : r.partsNamed(QStringLiteral("image[]")))
            files.push_back(part.fileName.toStdString());
        Json& messages = (*conversation)["messages"];
        const std::string now =
            QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
        // Ids from 10000 up stay clear of the seeded 1 to 48, and the growing size keeps them
        // apart within a conversation: the first send to conversation 1 gets 10015, the next
        // 10016.
        Json sent{{"id", 10'000 + qint64(messages.size())},
                  {"conversation_id", (*conversation)["id"]},
                  {"sender_id", chatRestaurantId},
                  {"message", r.formField(QStringLiteral("message")).toStdString()},
                  {"file", files.empty() ? std::string("null") : json::serialize(files)},
                  {"is_seen", 0},
                  {"created_at", now},
                  {"updated_at", now}};
        // Inserting at the front puts the sent message at the head of the page answered below.
        // last_message is a separate copy, so it has to be replaced too.
        messages.insert(messages.begin(), sent);
        (*conversation)["last_message"] = sent;
        (*conversation)["unread_message_count"] = 0;
        return ScriptedResponse::json(200, chatMessagesPage(conversation, 1, 10));
    });
}
