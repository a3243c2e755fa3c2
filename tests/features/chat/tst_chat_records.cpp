/*
 * Feeds small JSON texts to the chat records' fromJson, compares the fields that result, and
 * writes records back with toJson to check the keys that come out. Table-driven tests pair a
 * method ending in _data, which fills named rows, with the method of the same name without the
 * ending, which Qt Test runs once per row. Later tests start from records built in memory, and the
 * last one sends a notification body and a user through a chat route and back. The tests share no
 * state, so they can run alone or in any order.
 */
#include <QtTest>

#include "features/chat/domain/models/conversation_model.h"
#include "features/chat/domain/models/message_model.h"
#include "features/chat/domain/models/notification_body_model.h"
#include "helper/route_helper.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace ChatRecordsTest {

namespace {

// The result is dereferenced untested, so the text must be valid JSON, even in rows whose record
// is meant to be unreadable.
Json parse(const QString& text) {
    return *json::parse(text.toStdString());
}

using Reader = std::function<void(const Json&)>;

}  // namespace

// The chat's records as the back end sends them, and the two that travel in the chat route.
class TestChatRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The value of "file" is JSON packed in a JSON string, so it is decoded twice: {"file": "[]"}
    // first gives the text [], then an empty list. A missing key, a JSON null and the four-letter
    // text null all mean no list.
    void aMessagesFileIsTheTextOfAList_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("hasList");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("absent") << "{}" << false << QStringList();
        QTest::newRow("json null") << R"({"file": null})" << false << QStringList();
        QTest::newRow("the text null") << R"({"file": "null"})" << false << QStringList();
        QTest::newRow("an empty list") << R"({"file": "[]"})" << true << QStringList();
        QTest::newRow("two names")
            // Not a raw string: moc misreads an escaped quote inside one.
            << "{\"file\": \"[\\\"a.png\\\",\\\"recibo 2.jpg\\\"]\"}" << true
            << QStringList{"a.png", "recibo 2.jpg"};
    }
    void aMessagesFileIsTheTextOfAList() {
        QFETCH(QString, item);
        QFETCH(bool, hasList);
        // An absent list and an empty one would look alike in names, hence the separate hasList
        // column.
        QFETCH(QStringList, names);
        const Message message = Message::fromJson(parse(item));
        QCOMPARE(message.file.has_value(), hasList);
        // A failed comparison above ends the test, so the optional surely holds a list when it is
        // dereferenced here.
        if (hasList) QCOMPARE(*message.file, names);
        // Written back as the list itself.
        const Json out = message.toJson();
        if (hasList) {
            // Reading and writing are not symmetric: the text of a list comes in, a real array
            // goes out. That output could not be read again by Message::fromJson, which refuses an
            // array under "file".
            QVERIFY(out["file"].is_array());
            QCOMPARE(qsizetype(out["file"].size()), names.size());
        } else {
            // Without a list the key is still written, as null, unlike the list keys of
            // ConversationsModel and MessageModel, which are left out.
            QVERIFY(out["file"].is_null());
        }
    }

    // Ids, counts and paging numbers are JSON integers, texts strings, status a boolean; a value of
    // another type makes the whole answer unreadable.
    void valuesOfAnotherTypeMakeTheAnswerUnreadable_data() {
        // Holds one of the five names in the readers table of the test method and so decides which
        // fromJson gets the item.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("item");
        QTest::newRow("message id as text") << "message"
                                            << R"({"id": "3"})";
        // 3.0 is refused although it is whole: the kind of JSON number counts, not its value.
        QTest::newRow("sender id with a fraction") << "message"
                                                   << R"({"sender_id": 3.0})";
        QTest::newRow("file as a list") << "message"
                                        << R"({"file": ["a.png"]})";
        // Here the inner text is not JSON at all; in the next row it parses as a list, but its
        // element is not a text.
        QTest::newRow("file not a list") << "message"
                                         << R"({"file": "a.png"})";
        QTest::newRow("file with a number") << "message"
                                            << R"({"file": "[1]"})";
        // Although it is a yes-or-no value, is_seen travels as an integer such as 0, so true is
        // refused.
        QTest::newRow("is_seen as a boolean") << "message"
                                              << R"({"is_seen": true})";
        QTest::newRow("status as a number") << "page"
                                            << R"({"status": 1})";
        QTest::newRow("total as text") << "page"
                                       << R"({"total_size": "10"})";
        // An error in a nested record is not swallowed: one bad message makes the reading of the
        // whole page throw.
        QTest::newRow("a message inside") << "page"
                                          << R"({"messages": [{"id": "1"}]})";
        QTest::newRow("messages not a list") << "page"
                                             << R"({"messages": {}})";
        QTest::newRow("unread count as text")
            << "conversations"
            << R"({"conversation": [{"unread_message_count": "2"}]})";
        QTest::newRow("sender as text") << "conversations"
                                        << R"({"conversation": [{"sender": "x"}]})";
        QTest::newRow("last message sender as text")
            << "conversations"
            << R"({"conversation": [{"last_message": {"sender_id": "5"}}]})";
        QTest::newRow("user id as text") << "user"
                                         << R"({"id": "9"})";
        QTest::newRow("deliveryman id with a fraction") << "user"
                                                        << R"({"deliveryman_id": 4.5})";
        QTest::newRow("phone as a number") << "user"
                                           << R"({"phone": 11999})";
        QTest::newRow("body order id as text") << "body"
                                               << R"({"order_id": "7"})";
        QTest::newRow("body kind as a number") << "body"
                                               << R"({"order_notification": 1})";
    }
    void valuesOfAnotherTypeMakeTheAnswerUnreadable() {
        QFETCH(QString, record);
        QFETCH(QString, item);
        // The lambdas drop the record they read, since the exception is all that is tested. An
        // unknown name would yield an empty std::function, whose call throws
        // std::bad_function_call rather than JsonReadError, so a misspelt row fails instead of
        // passing.
        const QHash<QString, Reader> readers{
            {"message", [](const Json& j) { Message::fromJson(j); }},
            {"page", [](const Json& j) { MessageModel::fromJson(j); }},
            {"conversations", [](const Json& j) { ConversationsModel::fromJson(j); }},
            {"user", [](const Json& j) { User::fromJson(j); }},
            {"body", [](const Json& j) { NotificationBodyModel::fromJson(j); }}};
        QVERIFY_THROWS_EXCEPTION(JsonReadError, readers.value(record)(parse(item)));
    }

    // No list is not an empty list: the screens show the first as still loading.
    void aMissingListIsNotAnEmptyOne_data() {
        QTest::addColumn<QString>("list");  // the value of the key; empty: no key at all
        QTest::addColumn<int>("size");      // -1: no list
        QTest::newRow("absent") << QString() << -1;
        QTest::newRow("null") << "null" << -1;
        QTest::newRow("empty") << "[]" << 0;
        // Empty objects are enough as elements, which also shows that both element records can be
        // read with no keys at all.
        QTest::newRow("two") << "[{}, {}]" << 2;
    }
    void aMissingListIsNotAnEmptyOne() {
        QFETCH(QString, list);
        QFETCH(int, size);
        // Wraps the row's list under the given key: "messages" with [] becomes {"messages": []}.
        // Both placeholders are filled in one arg call, so a % sequence inside the list would not
        // be substituted again.
        const auto withKey = [&list](const char* key) {
            return parse(list.isEmpty() ? QStringLiteral("{}")
                                        : QStringLiteral("{\"%1\": %2}").arg(key, list));
        };
        const ConversationsModel page = ConversationsModel::fromJson(withKey("conversation"));
        const MessageModel messages = MessageModel::fromJson(withKey("messages"));
        // The comparison with zero maps the row's size to presence: -1 expects no list, while 0
        // and 2 expect one.
        QCOMPARE(page.conversation.has_value(), size >= 0);
        QCOMPARE(messages.messages.has_value(), size >= 0);
        // Written back only when there is a list.
        QCOMPARE(page.toJson().contains("conversation"), size >= 0);
        QCOMPARE(messages.toJson().contains("messages"), size >= 0);
        // Rows without a list stop here, because the lines below dereference both optionals.
        if (size < 0) return;
        QCOMPARE(int(page.conversation->size()), size);
        QCOMPARE(int(messages.messages->size()), size);
    }

    void aConversationReadsAndWritesItsParticipants() {
        // The receiver has an id and a kind but a null record, so the test covers a present and a
        // missing participant at once.
        const Json item = parse(R"({"id": 12, "sender_id": 5, "sender_type": "customer",
            "receiver_id": 1, "receiver_type": "vendor", "unread_message_count": 3,
            "last_message_id": 99, "last_message_time": "2024-05-10 12:30:00",
            "sender": {"id": 5, "f_name": "Ana", "l_name": "Lima"}, "receiver": null,
            "last_message": {"id": 99, "conversation_id": 12, "sender_id": 5,
                             "message": "Oi", "is_seen": 0}})");
        const Conversation c = Conversation::fromJson(item);
        QCOMPARE(c.id, 12);
        QCOMPARE(c.senderType, QStringLiteral("customer"));
        QCOMPARE(c.receiverType, QStringLiteral("vendor"));
        QCOMPARE(c.unreadMessageCount, 3);
        QCOMPARE(c.sender->fName, QStringLiteral("Ana"));
        QVERIFY(!c.receiver);
        QCOMPARE(c.lastMessage->senderId, 5);
        const Json out = c.toJson();
        // A participant is written only when there is one.
        QVERIFY(out.contains("sender"));
        QVERIFY(!out.contains("receiver"));
        // Equality survives although "receiver": null was dropped on writing, since an absent key
        // and a null one read alike.
        QCOMPARE(Conversation::fromJson(out), c);
        // Swapping exchanges the participants and keeps the server's ids and kinds.
        const Conversation swapped = c.withParticipantsSwapped();
        // The missing receiver moves to the sender's place and Ana to the receiver's, while
        // receiverType still says vendor, as it did before the swap.
        QVERIFY(!swapped.sender);
        QCOMPARE(swapped.receiver->fName, QStringLiteral("Ana"));
        QCOMPARE(swapped.receiverType, QStringLiteral("vendor"));
    }

    void aParticipantWrittenAndReadBackKeepsItsElevenValues() {
        // All values differ, so fields crossed in just one direction, reading or writing, break
        // the equality below.
        User user;
        user.id = 41;
        user.fName = QStringLiteral("Helena");
        user.lName = QStringLiteral("Prado");
        user.phone = QStringLiteral("+5511955554444");
        user.email = QStringLiteral("helena@example.com");
        user.image = QStringLiteral("helena.png");
        user.userId = 410;
        user.vendorId = 10;
        user.deliverymanId = 7;
        user.createdAt = QStringLiteral("2024-01-02 03:04:05");
        user.updatedAt = QStringLiteral("2024-02-03 04:05:06");
        const Json out = user.toJson();
        // Counted apart from the equality, because an extra key in the output would leave the
        // round trip equal. The cast matches the unsigned type of size(), as QCOMPARE wants both
        // sides alike.
        QCOMPARE(out.size(), size_t(11));
        QCOMPARE(User::fromJson(out), user);
        // Empty fields are written as null, under all eleven keys.
        const Json empty = User().toJson();
        QCOMPARE(empty.size(), size_t(11));
        // An explicit iterator gives access to the key, which then names the offending field in
        // the failure message.
        for (auto it = empty.begin(); it != empty.end(); ++it)
            QVERIFY2(it->is_null(), it.key().c_str());
        QVERIFY(empty.contains("deliveryman_id"));
    }

    void theKindOfANotificationBody_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("kind");
        QTest::newRow("order") << R"({"order_notification": "NotificationType.order"})"
                               << int(NotificationType::order);
        QTest::newRow("message") << R"({"order_notification": "NotificationType.message"})"
                                 << int(NotificationType::message);
        // The match includes the prefix: a bare "order" falls back to general, as do the text null
        // and a missing key.
        QTest::newRow("without the prefix")
            << R"({"order_notification": "order"})" << int(NotificationType::general);
        QTest::newRow("the text null")
            << R"({"order_notification": "null"})" << int(NotificationType::general);
        QTest::newRow("missing") << "{}" << int(NotificationType::general);
    }
    void theKindOfANotificationBody() {
        QFETCH(QString, item);
        QFETCH(int, kind);
        const NotificationBodyModel body = NotificationBodyModel::fromJson(parse(item));
        // value_or folds an unset kind into general, so these rows accept either one. The route
        // test below compares the optional itself.
        QCOMPARE(int(body.notificationType.value_or(NotificationType::general)), kind);
    }

    // The chat route carries the body and the participant as base64url of their JSON, "null"
    // for a missing one; the page turns spaces back into "+" before decoding.
    void theChatRouteCarriesBodyAndParticipantBackAndForth() {
        NotificationBodyModel body;
        body.orderId = 123;
        body.customerId = 41;
        body.type = QStringLiteral("customer");
        // An unset kind is written as the text null, not as a JSON null, which is why it reads
        // back as general further down.
        QCOMPARE(body.toJson()["order_notification"], Json("null"));
        User user;
        user.id = 41;
        // Characters whose UTF-8 makes the standard alphabet write "+" and "/".
        user.fName = QStringLiteral("João ~~~?>");
        user.lName = QStringLiteral("Ção");
        const QString route = RouteHelper::getChatRoute(body, user, 77);
        const RouteMatch match = RouteHelper::parse(route);
        QCOMPARE(match.path, QStringLiteral("/chat-screen"));
        const QString encodedUser = match.params.value(QStringLiteral("user"));
        // Checked on the parameter before decoding, because a plus sign can turn into a space in a
        // query and a slash is a path separator. The URL-safe alphabet uses - and _ in their
        // place.
        QVERIFY(!encodedUser.contains(QLatin1Char('+')));
        QVERIFY(!encodedUser.contains(QLatin1Char('/')));
        // The alphabet named here has to be the one getChatRoute encoded with.
        const auto back = RouteHelper::readObjectAs<NotificationBodyModel>(
            match.params, QStringLiteral("notification_body"), RouteHelper::Alphabet::urlSafe);
        QVERIFY(back);
        // Created without a kind, it comes back as general.
        QCOMPARE(back->notificationType, NotificationType::general);
        QCOMPARE(back->orderId, 123);
        QCOMPARE(back->customerId, 41);
        QVERIFY(!back->deliveryManId);
        QCOMPARE(back->type, QStringLiteral("customer"));
        QCOMPARE(RouteHelper::readObjectAs<User>(match.params, QStringLiteral("user"),
                                                 RouteHelper::Alphabet::urlSafe),
                 user);
        QCOMPARE(RouteHelper::readInt(match.params, QStringLiteral("conversation_id")), 77);

        // With no body and the other arguments left at their defaults, all three parameters are
        // still in the route, holding the text null. Reading such a user gives an empty optional,
        // not an exception.
        const RouteMatch none = RouteHelper::parse(RouteHelper::getChatRoute(std::nullopt));
        QCOMPARE(none.params.value(QStringLiteral("notification_body")), QStringLiteral("null"));
        QCOMPARE(none.params.value(QStringLiteral("user")), QStringLiteral("null"));
        QCOMPARE(none.params.value(QStringLiteral("conversation_id")), QStringLiteral("null"));
        QVERIFY(!RouteHelper::readObjectAs<User>(none.params, QStringLiteral("user"),
                                                 RouteHelper::Alphabet::urlSafe));
    }
};

}  // namespace ChatRecordsTest

// Creates main() with a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(ChatRecordsTest::TestChatRecords)
#include "tst_chat_records.moc"
