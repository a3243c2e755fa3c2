/*
 * Drives the chat controller against a scripted backend and checks both the requests it sends and
 * the state it keeps: conversation pages, search, message pages, sending and picked images. A test
 * scripts an answer for a method and path, runs a controller task to its end with awaitTask, then
 * compares the recorded request or the models. Where the state during a request matters, the
 * answer is held, the task runs as a StartedTask, and the answer is released before the task is
 * waited for. The wiring is rebuilt for every test and data row, but inside one test the state
 * carries on from step to step, so the order of the steps is part of what is checked.
 */
#include <QtTest>

#include <QSignalSpy>

#include "features/chat/chat_registration.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/domain/repositories/chat_repository_interface.h"
#include "features/profile/profile_registration.h"
#include "helper/get_di.h"
#include "support/fake_multi_image_picker.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "support/wiring_fixture.h"
#include "util/json.h"

// Needed for QTest::addColumn and QFETCH to carry the body in the data tables. The macro has to
// stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(NotificationBodyModel)

namespace ChatControllerTest {

namespace {

// The same constants script the answers and look up the recorded requests, so a changed endpoint
// is edited here once.
const QString listPath = QStringLiteral("/api/v1/vendor/message/list");
const QString searchPath = QStringLiteral("/api/v1/vendor/message/search-list");
const QString detailsPath = QStringLiteral("/api/v1/vendor/message/details");
const QString sendPath = QStringLiteral("/api/v1/vendor/message/send");
const QString profilePath = QStringLiteral("/api/v1/vendor/profile");

// One shape serves both conversation participants and the signed-in profile's answer.
Json person(qint64 id, const char* first, const char* last = "Silva") {
    return Json{{"id", id}, {"f_name", first}, {"l_name", last}, {"image", "p.png"}};
}

// The sender's id is ten times the conversation's, so conversation(7) comes from person 70, the
// customer the message tests name with bodyFor(70, ...). The names stay Ana for the sender and
// Casa for the receiver whatever kinds are passed, so a name tells whether the two sides were
// swapped.
Json conversation(qint64 id, const char* senderType = "customer",
                  const char* receiverType = "vendor") {
    return Json{{"id", id},
                {"sender_type", senderType},
                {"receiver_type", receiverType},
                {"sender", person(id * 10, "Ana")},
                {"receiver", person(1, "Casa")}};
}

// The total is given apart from the ids, so a page can claim 13 conversations and carry two. The
// answer's limit stays 10 even when it serves a search, which asks for 20.
Json conversationPage(qint64 offset, qint64 total, std::initializer_list<qint64> ids) {
    Json list = Json::array();
    for (qint64 id : ids) list.push_back(conversation(id));
    return Json{{"total_size", total}, {"limit", 10}, {"offset", offset}, {"conversation", list}};
}

// Without a conversation argument the "conversation" key is still sent, holding null; that is the
// answer for a chat that has no conversation yet. Texts follow the ids, so id 30 reads "m30".
Json messagePage(qint64 offset, qint64 total, std::initializer_list<qint64> ids,
                 const Json& conversationJson = nullptr) {
    // Starting from an array keeps an empty id list as [] in the answer instead of null.
    Json list = Json::array();
    for (qint64 id : ids)
        list.push_back(Json{{"id", id}, {"sender_id", 10}, {"message", "m" + std::to_string(id)}});
    Json out{{"total_size", total}, {"limit", 10}, {"offset", offset}, {"status", true}};
    out["conversation"] = conversationJson;
    out["messages"] = list;
    return out;
}

// The outer braces are the array's elements, the next pair is one object and the inner pairs are
// its keys, which gives a single error with a code and a message.
Json refusal(const char* text = "Recusado") {
    return Json{{"errors", Json::array({{{"code", "x"}, {"message", text}}})}};
}

// A missing page and a missing list both give an empty result, so tests that must tell them apart
// look at the model itself. A conversation without an id counts as -1 and so still shows in a
// comparison.
QList<qint64> conversationIds(const std::optional<ConversationsModel>& page) {
    QList<qint64> ids;
    if (page && page->conversation)
        for (const Conversation& c : *page->conversation) ids.append(c.id.value_or(-1));
    return ids;
}

// Keeps the model's order, so the comparisons also check where an appended page lands.
QList<qint64> messageIds(const std::optional<MessageModel>& page) {
    QList<qint64> ids;
    if (page && page->messages)
        for (const Message& m : *page->messages) ids.append(m.id.value_or(-1));
    return ids;
}

// The type is set independently of the ids, so a row can say "user" while naming no customer, or
// while naming only a courier.
NotificationBodyModel bodyFor(std::optional<qint64> customer, std::optional<qint64> courier,
                              std::optional<QString> type = std::nullopt) {
    NotificationBodyModel body;
    body.notificationType = NotificationType::message;
    body.customerId = customer;
    body.deliveryManId = courier;
    body.type = std::move(type);
    return body;
}

// Names come in the order the parts were sent, which is what the order check relies on; file parts
// are left out and checked on their own.
QStringList textFieldNames(const RecordedRequest& request) {
    QStringList names;
    for (const RecordedPart& part : request.parts)
        if (!part.isFile) names.append(part.name);
    return names;
}

}  // namespace

// The chat's requests and shared state, through the real wiring against the double.
class TestChatController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Held here as well as registered in Get, because the tests need the fake's own members,
    // nextFiles and askedQualities, which they set and read directly.
    std::shared_ptr<FakeMultiImagePicker> _picker;
    FakeMultiImagePicker& picker() { return *_picker; }
    // Belongs to the test object, which QtTest keeps for the whole run, so the picked paths stay
    // valid through each test. Later rows write over files of the same name.
    QTemporaryDir _files;

    // Looked up at each use instead of being kept, since init() sets the wiring up again for every
    // test and row.
    ChatController& controller() { return Get::find<ChatController>(); }
    BackendDouble& backend() { return _wiring->backend(); }
    // Writes a real 4x4 JPEG, because a picked image that gets sent has to exist on disk. The
    // given name matters too: it comes back as the upload's file name. Tests that never send use
    // bare paths such as "/a.jpg".
    QString imageFile(const QString& name) {
        const QString path = _files.filePath(name);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path, "JPEG");
        return path;
    }
    // QList::last() needs a non-empty list, so call this only after a request to that path has
    // been made.
    RecordedRequest lastTo(const QString& path) { return backend().requestsTo(path).last(); }

private Q_SLOTS:
    // QtTest runs this before each test function and each data row. The user is signed in before
    // the features are registered, and the fake picker is in place before a test first asks for
    // the controller.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-1"));
        registerProfile();
        registerChat();
        _picker = std::make_shared<FakeMultiImagePicker>();
        Get::put<MultiImagePicker>(_picker);
        // Scripted for every test, so a profile load finds an answer wherever it happens. These
        // values, id 1, Maria Costa and p.png, are the ones expected later in the conversation
        // made from the profile.
        backend().respond("GET", profilePath,
                          ScriptedResponse::json(200, person(1, "Maria", "Costa")));
    }
    void cleanup() {
        // Settled before the reset, so that work a test left running can end while the fixture
        // still exists.
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
    }

    // The details read names the conversation when it has an id, else the receiver by its kind;
    // a body naming both sides talks to the customer.
    void theDetailsQueryNamesOneSide_data() {
        QTest::addColumn<NotificationBodyModel>("body");
        QTest::addColumn<std::optional<qint64>>("conversationId");
        QTest::addColumn<QString>("query");
        // The body names customer 5, yet the query must carry only conversation 77: the
        // conversation's id wins over the receiver.
        QTest::newRow("conversation") << bodyFor(5, std::nullopt) << std::optional<qint64>(77)
                                      << QStringLiteral("offset=1&limit=10&conversation_id=77");
        QTest::newRow("customer") << bodyFor(5, std::nullopt) << std::optional<qint64>()
                                  << QStringLiteral("offset=1&limit=10&user_id=5");
        QTest::newRow("courier") << bodyFor(std::nullopt, 8) << std::optional<qint64>()
                                 << QStringLiteral("offset=1&limit=10&delivery_man_id=8");
        QTest::newRow("both") << bodyFor(5, 8) << std::optional<qint64>()
                              << QStringLiteral("offset=1&limit=10&user_id=5");
        // The type alone makes this a customer, and the missing id is written as the text "null"
        // rather than left out.
        QTest::newRow("type user without id")
            << bodyFor(std::nullopt, std::nullopt, QStringLiteral("user"))
            << std::optional<qint64>() << QStringLiteral("offset=1&limit=10&user_id=null");
    }
    void theDetailsQueryNamesOneSide() {
        QFETCH(NotificationBodyModel, body);
        QFETCH(std::optional<qint64>, conversationId);
        QFETCH(QString, query);
        // The answer is the same for each row; only the request is under test here.
        backend().respond("GET", detailsPath,
                          ScriptedResponse::json(200, messagePage(1, 1, {1}, conversation(77))));
        awaitTask(controller().getMessages(1, body, std::nullopt, conversationId, true));
        QCOMPARE(lastTo(detailsPath).query, query);
    }

    // Text fields in their order, then one "image[]" file part per picked image. A type "user"
    // reads as a customer but does not send as one.
    void theSendFieldsComeInTheirOrder_data() {
        // The last two columns run in parallel: the value at a position belongs to the field name
        // at the same position.
        QTest::addColumn<NotificationBodyModel>("body");
        QTest::addColumn<std::optional<qint64>>("conversationId");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("values");
        // The two field lists differ only in the third place, conversation_id against receiver_id.
        const QStringList withConversation{"message", "receiver_type", "conversation_id", "offset",
                                           "limit"};
        const QStringList withReceiver{"message", "receiver_type", "receiver_id", "offset",
                                       "limit"};
        // The text has a leading space, two trailing ones and an accent, and must arrive exactly
        // so, neither trimmed nor altered. The customer's id 5 does not travel, because
        // conversation 77 takes its place.
        QTest::newRow("customer, conversation")
            << bodyFor(5, std::nullopt) << std::optional<qint64>(77) << withConversation
            << QStringList{" Olá  ", "customer", "77", "1", "10"};
        QTest::newRow("customer, no conversation")
            << bodyFor(5, std::nullopt) << std::optional<qint64>() << withReceiver
            << QStringList{" Olá  ", "customer", "5", "1", "10"};
        QTest::newRow("courier, no conversation")
            << bodyFor(std::nullopt, 8) << std::optional<qint64>() << withReceiver
            << QStringList{" Olá  ", "delivery_man", "8", "1", "10"};
        // With a conversation the courier's id 8 is dropped, but receiver_type still says which
        // kind of receiver it is.
        QTest::newRow("courier, conversation")
            << bodyFor(std::nullopt, 8) << std::optional<qint64>(3) << withConversation
            << QStringList{" Olá  ", "delivery_man", "3", "1", "10"};
        QTest::newRow("type user with a courier")
            << bodyFor(std::nullopt, 8, QStringLiteral("user")) << std::optional<qint64>()
            << withReceiver << QStringList{" Olá  ", "delivery_man", "8", "1", "10"};
    }
    void theSendFieldsComeInTheirOrder() {
        QFETCH(NotificationBodyModel, body);
        QFETCH(std::optional<qint64>, conversationId);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, values);
        // sendMessage takes no images as arguments; it sends those the controller holds from the
        // last pick, so the pick has to come first.
        picker().nextFiles = {imageFile("a.jpg"), imageFile("b.jpg")};
        awaitTask(controller().pickImage());
        backend().respond("POST", sendPath,
                          ScriptedResponse::json(200, messagePage(1, 1, {9}, conversation(77))));
        const Response answer =
            awaitTask(controller().sendMessage(conversationId, QStringLiteral(" Olá  "), body));
        QVERIFY(answer.hasStatus(200));
        const RecordedRequest sent = lastTo(sendPath);
        QCOMPARE(textFieldNames(sent), fields);
        QStringList sentValues;
        // Values are looked up by expected name, so this alone would not notice a wrong order; the
        // comparison of names above does that.
        for (const QString& name : fields) sentValues.append(sent.formField(name));
        QCOMPARE(sentValues, values);
        const QList<RecordedPart> images = sent.partsNamed(QStringLiteral("image[]"));
        QCOMPARE(images.size(), 2);
        QCOMPARE(images[0].fileName, QStringLiteral("a.jpg"));
        QCOMPARE(images[1].fileName, QStringLiteral("b.jpg"));
        // Five text fields and two images make seven parts, so an extra part under any name fails
        // here.
        QCOMPARE(sent.parts.size(), 7);
    }

    // Later pages are appended and bring their totals; page 1 again replaces them; any list
    // load ends search mode, and the search name travels encoded.
    void conversationPagesMergeAndEndTheSearch() {
        // The totals differ between the pages, 13 and then 14, so the test can see that the later
        // page's total and offset replace the first ones.
        backend().respond("GET", listPath,
                          ScriptedResponse::json(200, conversationPage(1, 13, {1, 2})));
        awaitTask(controller().getConversationList(1));
        backend().respond("GET", listPath,
                          ScriptedResponse::json(200, conversationPage(2, 14, {3})));
        awaitTask(controller().getConversationList(2));
        QCOMPARE(conversationIds(controller().conversationModel()), (QList<qint64>{1, 2, 3}));
        QCOMPARE(controller().conversationModel()->totalSize, 14);
        QCOMPARE(controller().conversationModel()->offset, 2);
        QCOMPARE(lastTo(listPath).query, QStringLiteral("offset=2&limit=10"));

        // Held back so that the state during the search can be looked at before the answer
        // arrives.
        backend().respond("GET", searchPath,
                          ScriptedResponse::json(200, conversationPage(1, 1, {2})).held());
        // The name is chosen for its encoding: a bare "&" would split the query, the space becomes
        // %20, and "é" becomes its two UTF-8 bytes, %C3%A9.
        StartedTask<void> search(controller().searchConversation(QStringLiteral("Ana & Zé")));
        QVERIFY(backend().waitForHeld(1, 60'000));
        // While it runs the list shows an empty page without a list.
        QVERIFY(controller().searchConversationModel());
        QVERIFY(!controller().searchConversationModel()->conversation);
        // The release must come before the wait, since the search cannot end while its answer is
        // held.
        backend().releaseHeld();
        QVERIFY(search.wait(60'000));
        QCOMPARE(conversationIds(controller().searchConversationModel()), (QList<qint64>{2}));
        QCOMPARE(lastTo(searchPath).query,
                 QStringLiteral("name=Ana%20%26%20Z%C3%A9&limit=20&offset=1"));

        // Even a refused list load ends the search, and it leaves the three loaded conversations
        // in place.
        backend().respond("GET", listPath, ScriptedResponse::json(500, refusal()));
        awaitTask(controller().getConversationList(1));
        QVERIFY(!controller().searchConversationModel());
        QCOMPARE(conversationIds(controller().conversationModel()), (QList<qint64>{1, 2, 3}));

        backend().respond("GET", listPath,
                          ScriptedResponse::json(200, conversationPage(1, 13, {4})));
        awaitTask(controller().getConversationList(1));
        // Only 4 is left; had page 1 been appended, the list would read 1, 2, 3, 4.
        QCOMPARE(conversationIds(controller().conversationModel()), (QList<qint64>{4}));
    }

    // A failed search leaves its empty page, so the screen stays in search mode; an answer that
    // cannot be read counts as failed.
    void aFailedSearchLeavesTheEmptyPage() {
        backend().respond("GET", searchPath, ScriptedResponse::json(500, refusal()));
        awaitTask(controller().searchConversation(QStringLiteral("Ana")));
        QVERIFY(controller().searchConversationModel());
        QVERIFY(!controller().searchConversationModel()->conversation);
        // The id is sent as the string "1" under status 200, so the failure comes from reading the
        // body and not from the status.
        Json unreadable = conversationPage(1, 1, {1});
        unreadable["conversation"][0]["id"] = "1";
        backend().respond("GET", searchPath, ScriptedResponse::json(200, unreadable));
        awaitTask(controller().searchConversation(QStringLiteral("Ana")));
        QVERIFY(!controller().searchConversationModel()->conversation);
        // Leaving search mode drops the page itself, not just its list.
        controller().removeSearchMode();
        QVERIFY(!controller().searchConversationModel());
    }

    // The restaurant always stands as the open conversation's sender.
    void theRestaurantSideIsTheSender_data() {
        // The sender's kind is "customer" in both rows, so the outcome rests on the receiver's
        // kind alone: for "vendor" the receiver Casa becomes the sender, otherwise Ana stays.
        QTest::addColumn<QString>("receiverType");
        QTest::addColumn<QString>("senderName");
        QTest::newRow("receiver vendor: swapped")
            << QStringLiteral("vendor") << QStringLiteral("Casa");
        QTest::newRow("receiver customer: as it came")
            << QStringLiteral("customer") << QStringLiteral("Ana");
    }
    void theRestaurantSideIsTheSender() {
        QFETCH(QString, receiverType);
        QFETCH(QString, senderName);
        // The temporary byte array lives until the end of this statement, long enough for its text
        // to be copied into the JSON.
        const Json c = conversation(7, "customer", receiverType.toUtf8().constData());
        backend().respond("GET", detailsPath,
                          ScriptedResponse::json(200, messagePage(1, 1, {1}, c)));
        awaitTask(controller().getMessages(1, bodyFor(70, std::nullopt), std::nullopt, 7, true));
        QCOMPARE(controller().messageModel()->conversation->sender->fName, senderName);
        // A send's answer is put the same way.
        backend().respond("POST", sendPath, ScriptedResponse::json(200, messagePage(1, 1, {2}, c)));
        // The answer again carries the conversation in its unswapped form, so the expected name
        // holds only if the sides are put right for a send too.
        awaitTask(controller().sendMessage(7, QStringLiteral("oi"), bodyFor(70, std::nullopt)));
        QCOMPARE(controller().messageModel()->conversation->sender->fName, senderName);
    }

    // Opened from an order before any conversation exists: the restaurant side is the signed-in
    // profile, loaded first when none is held; without a participant no conversation is made.
    void aFirstPageWithoutConversationIsMadeFromTheProfile() {
        // No messages and a null conversation: the page arrives, but it does not say who is
        // talking.
        backend().respond("GET", detailsPath, ScriptedResponse::json(200, messagePage(1, 0, {})));
        User courier;
        courier.id = 8;
        courier.fName = QStringLiteral("Rui");
        courier.lName = QStringLiteral("Motos");
        awaitTask(
            controller().getMessages(1, bodyFor(std::nullopt, 8), courier, std::nullopt, true));
        // One request shows that the profile was not held before and was fetched for this page.
        QCOMPARE(backend().requestCount(profilePath), 1);
        const Conversation& made = *controller().messageModel()->conversation;
        QCOMPARE(made.receiver, courier);
        QCOMPARE(made.sender->id, 1);
        QCOMPARE(made.sender->fName, QStringLiteral("Maria"));
        QCOMPARE(made.sender->lName, QStringLiteral("Costa"));
        QCOMPARE(made.sender->image, QStringLiteral("p.png"));

        // The same answer without a participant: the page is still kept, its conversation stays
        // empty, and the count of 1 shows the profile is not asked for again.
        awaitTask(controller().getMessages(1, bodyFor(std::nullopt, 8), std::nullopt, std::nullopt,
                                           true));
        QCOMPARE(backend().requestCount(profilePath), 1);
        QVERIFY(controller().messageModel());
        QVERIFY(!controller().messageModel()->conversation);
    }

    // Older pages are appended with their totals; a failed one, an unreadable one and a first
    // load that fails leave what the steps say; a body naming nobody asks nothing.
    void messagePagesMergeAndFailuresKeepThem() {
        const Json c = conversation(7);
        // The ids run downwards, so the older message 28 from page 2 belongs at the end: 30, 29,
        // 28.
        backend().respond("GET", detailsPath,
                          ScriptedResponse::json(200, messagePage(1, 25, {30, 29}, c)));
        awaitTask(controller().getMessages(1, bodyFor(70, std::nullopt), std::nullopt, 7, true));
        backend().respond("GET", detailsPath,
                          ScriptedResponse::json(200, messagePage(2, 26, {28}, c)));
        awaitTask(controller().getMessages(2, bodyFor(70, std::nullopt), std::nullopt, 7));
        QCOMPARE(messageIds(controller().messageModel()), (QList<qint64>{30, 29, 28}));
        QCOMPARE(controller().messageModel()->totalSize, 26);
        QCOMPARE(controller().messageModel()->offset, 2);

        backend().respond("GET", detailsPath, ScriptedResponse::json(500, refusal()));
        awaitTask(controller().getMessages(3, bodyFor(70, std::nullopt), std::nullopt, 7));
        QCOMPARE(messageIds(controller().messageModel()), (QList<qint64>{30, 29, 28}));
        Json unreadable = messagePage(3, 26, {27}, c);
        // A fractional sender id makes the page unreadable, so message 27 must not be added
        // although the status is 200.
        unreadable["messages"][0]["sender_id"] = 1.5;
        backend().respond("GET", detailsPath, ScriptedResponse::json(200, unreadable));
        awaitTask(controller().getMessages(3, bodyFor(70, std::nullopt), std::nullopt, 7));
        QCOMPARE(messageIds(controller().messageModel()), (QList<qint64>{30, 29, 28}));

        // Page 1 again replaces every loaded page.
        backend().respond("GET", detailsPath,
                          ScriptedResponse::json(200, messagePage(1, 27, {31}, c)));
        // The trailing true of the first load is left out here, so page 1 replaces the loaded
        // pages without it.
        awaitTask(controller().getMessages(1, bodyFor(70, std::nullopt), std::nullopt, 7));
        QCOMPARE(messageIds(controller().messageModel()), (QList<qint64>{31}));

        // Unlike the failed page 3, which kept what was loaded, this failed load with the trailing
        // true leaves no model at all.
        backend().respond("GET", detailsPath, ScriptedResponse::json(500, refusal()));
        awaitTask(controller().getMessages(1, bodyFor(70, std::nullopt), std::nullopt, 7, true));
        QVERIFY(!controller().messageModel());

        // Cleared so that the count below sees only the next call. The type "vendor" with no ids
        // names nobody to ask about, whereas "user" without an id still sends a query; loading
        // must also be off afterwards.
        backend().clearRequests();
        awaitTask(controller().getMessages(
            1, bodyFor(std::nullopt, std::nullopt, QStringLiteral("vendor")), std::nullopt,
            std::nullopt, true));
        QCOMPARE(backend().requestCount(detailsPath), 0);
        QVERIFY(!controller().isLoading());
    }

    // A send answered 200 or 201 clears the images and the send control and shows the answer's
    // page; a refused one loses nothing and frees the send control again.
    void aSendClearsOnlyWhenItWasTaken_data() {
        // The taken column chooses the scripted answer and also decides each expectation after the
        // send.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("taken");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("403") << 403 << false;
        QTest::newRow("500") << 500 << false;
    }
    void aSendClearsOnlyWhenItWasTaken() {
        QFETCH(int, status);
        QFETCH(bool, taken);
        const Json c = conversation(7);
        // Opens a page with message 1 first, so a refused send has something to keep.
        backend().respond("GET", detailsPath,
                          ScriptedResponse::json(200, messagePage(1, 1, {1}, c)));
        awaitTask(controller().getMessages(1, bodyFor(70, std::nullopt), std::nullopt, 7, true));
        const QStringList picked{imageFile("a.jpg")};
        picker().nextFiles = picked;
        awaitTask(controller().pickImage());
        // The pick has switched the control on; without this check the later one could not show
        // that a taken send switches it off.
        QVERIFY(controller().isSendButtonActive());

        // The parentheses make held() apply to whichever answer was chosen, so loading can be
        // observed in the taken and the refused case alike.
        backend().respond("POST", sendPath,
                          (taken ? ScriptedResponse::json(status, messagePage(1, 2, {2, 1}, c))
                                 : ScriptedResponse::json(status, refusal()))
                              .held());
        StartedTask<Response> send(
            controller().sendMessage(7, QStringLiteral("oi"), bodyFor(70, std::nullopt)));
        QVERIFY(backend().waitForHeld(1, 60'000));
        QVERIFY(controller().isLoading());
        backend().releaseHeld();
        QVERIFY(send.wait(60'000));
        QVERIFY(!controller().isLoading());
        QCOMPARE(controller().chatImages(), taken ? QStringList() : picked);
        QCOMPARE(controller().isSendButtonActive(), !taken);
        // A taken send shows the answer's page in place of the old one, giving 2, 1 and not 1, 2,
        // 1; a refusal leaves message 1.
        const QList<qint64> shown = taken ? QList<qint64>({2, 1}) : QList<qint64>({1});
        QCOMPARE(messageIds(controller().messageModel()), shown);
    }

    // The pick asks for several images at quality 40; its answer, none included, replaces the
    // picked images and readies the send control; a removal leaves the control alone.
    void thePickReplacesTheImagesAndReadiesTheSend() {
        // The local name hides the accessor, hence the call through this.
        FakeMultiImagePicker& picker = this->picker();
        picker.nextFiles = {QStringLiteral("/a.jpg"), QStringLiteral("/b.jpg"),
                            QStringLiteral("/c.jpg")};
        awaitTask(controller().pickImage());
        QCOMPARE(picker.askedQualities, QList<int>{40});
        // Index 1 is b.jpg, so a.jpg and c.jpg remain in their order.
        controller().removeImage(1);
        QCOMPARE(controller().chatImages(), (QStringList{"/a.jpg", "/c.jpg"}));
        // Switched off by hand so that the checks below can show that removals do not switch it
        // back on, while a new pick does.
        controller().toggleSendButtonActivity();
        QVERIFY(!controller().isSendButtonActive());
        controller().removeImage(0);
        // After index 0 is removed only c.jpg is left, so 5 lies past the end and must change
        // nothing.
        controller().removeImage(5);
        QCOMPARE(controller().chatImages(), QStringList{"/c.jpg"});
        QVERIFY(!controller().isSendButtonActive());
        // The picker now answers with no files, which still counts as an answer: c.jpg goes and
        // the send control comes on.
        picker.nextFiles.clear();
        awaitTask(controller().pickImage());
        QVERIFY(controller().chatImages().isEmpty());
        QVERIFY(controller().isSendButtonActive());
    }

    // Listing and deleting through the repository interface are not offered for chats and must
    // raise UnimplementedError rather than return an empty result. The expression includes
    // awaitTask, so the error may come from the call itself or from the awaited task.
    void theGenericOperationsAreNotServed() {
        ChatRepositoryInterface& repository = Get::find<ChatRepositoryInterface>();
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(repository.getList()));
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(repository.deleteItem(1)));
    }
};

}  // namespace ChatControllerTest

// Runs the class under a QCoreApplication, which gives an event loop without a GUI; QImage needs
// no more than that. The moc file is included after it because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(ChatControllerTest::TestChatController)
#include "tst_chat_controller.moc"
