/*
 * Drives the conversation list and the chat screen as real widgets over the real ChatController,
 * with HTTP answers scripted in a backend double. The helpers at the top build the JSON that the
 * server would send; openList() and openChat() script such a page, show the screen and wait until
 * its spinner is gone. Tests then click and type, and check the widgets, the controller's flags,
 * the recorded requests, the navigator and the snackbars. init() wires everything anew for each
 * row, and cleanup() destroys the screens before the wiring they use.
 */
#include <QtTest>

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextCursor>
#include <QToolButton>

#include "api/network_image_loader.h"
#include "common/widgets/custom_image_widget.h"
#include "features/chat/chat_registration.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/screens/chat_screen.h"
#include "features/chat/screens/conversation_screen.h"
#include "features/chat/widgets/chat_input_bar_widget.h"
#include "features/chat/widgets/conversation_tile_widget.h"
#include "features/chat/widgets/message_bubble_widget.h"
#include "features/chat/widgets/search_field_widget.h"
#include "features/profile/profile_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/server_config.h"
#include "support/event_loop.h"
#include "support/fake_multi_image_picker.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "theme/material_icons.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace ChatScreensTest {

namespace {

const QString listPath = QStringLiteral("/api/v1/vendor/message/list");
const QString searchPath = QStringLiteral("/api/v1/vendor/message/search-list");
const QString detailsPath = QStringLiteral("/api/v1/vendor/message/details");
const QString sendPath = QStringLiteral("/api/v1/vendor/message/send");
const QString profilePath = QStringLiteral("/api/v1/vendor/profile");

// The picture name is derived from the id, so person 21 has "p21.png" and the tests can tell whose
// photo is shown. userId stays null for a party without an account of its own.
Json person(qint64 id, const char* first, const char* last, Json userId = nullptr) {
    return Json{{"id", id},
                {"f_name", first},
                {"l_name", last},
                {"image", "p" + std::to_string(id) + ".png"},
                {"user_id", userId}};
}

// Id 1 is the restaurant throughout: message() and conversation() use the same number as the
// sender of its messages.
Json restaurantSide() {
    return person(1, "Cantina", "da Praça");
}

// A conversation as the list sends it; `other` is null for a party that is gone.
Json conversation(qint64 id, const char* kind, Json other, bool vendorSends, qint64 unread,
                  std::optional<qint64> lastSender) {
    // The last digit of the id becomes the last digit of the minute, so conversation 3 has the
    // time 14:33:00 and the tiles differ in time.
    Json c{{"id", id},
           {"unread_message_count", unread},
           {"last_message_time", "2024-05-10 14:3" + std::to_string(id % 10) + ":00"}};
    // vendorSends swaps both the types and the parties, so a screen that took the sender as the
    // other party would show the restaurant itself.
    c["sender_type"] = vendorSends ? "vendor" : kind;
    c["receiver_type"] = vendorSends ? kind : "vendor";
    c["sender"] = vendorSends ? restaurantSide() : other;
    c["receiver"] = vendorSends ? other : restaurantSide();
    // Without a last sender the "last_message" key is left out altogether, not sent as null.
    if (lastSender) c["last_message"] = Json{{"id", 1}, {"sender_id", *lastSender}};
    return c;
}

// A negative total means as many as are listed. A larger one, such as 25 for four conversations,
// makes the page look like the first of several.
Json listPage(const Json& conversations, qint64 total = -1) {
    return Json{{"total_size", total < 0 ? static_cast<qint64>(conversations.size()) : total},
                {"limit", 10},
                {"offset", 1},
                {"conversation", conversations}};
}

// The conversation ids are the tile index plus one, which the tap test relies on. In order: a
// customer with account 501 who wrote last with 3 unread, a delivery man to whom the restaurant
// wrote last, a user without an account and nothing unread, and a customer who is gone.
Json fourConversations() {
    return Json::array({conversation(1, "customer", person(21, "Ana", "Souza", 501), false, 3, 21),
                        conversation(2, "delivery_man", person(8, "Rui", "Motos"), true, 2, 1),
                        conversation(3, "user", person(33, "Bia", "Lima"), false, 0, 33),
                        conversation(4, "customer", nullptr, false, 0, std::nullopt)});
}

Json message(qint64 id, qint64 sender, Json text, Json files = nullptr, qint64 seen = 0) {
    Json m{{"id", id},
           {"sender_id", sender},
           {"is_seen", seen},
           {"created_at", "2024-05-10T14:0" + std::to_string(id % 10) + ":00.000000Z"}};
    m["message"] = std::move(text);
    // The file names travel as a text that holds a JSON array, not as an array, so c1.png and
    // c2.png arrive as one string to be parsed again. No files stays a real null.
    m["file"] = files.is_null() ? Json(nullptr) : Json(json::serialize(files));
    return m;
}

// Newest first, as the server sends them; the restaurant (1) and the customer (21) both wrote
// text and images.
Json chatPage(bool status = true, const Json& messages = Json(), qint64 offset = 1,
              qint64 total = 6) {
    // A null argument selects the six standard messages; an empty array is not null and gives a
    // chat without messages. Callers that want an empty chat must therefore pass Json::array(),
    // not Json().
    Json list =
        messages.is_null()
            ? Json::array({message(6, 1, "Pedido saiu para entrega!", nullptr, 1),
                           message(5, 21, nullptr, Json::array({"c1.png", "c2.png"})),
                           message(4, 1, "", Json::array({"r1.png", "r2.png", "r3.png", "r4.png"})),
                           message(3, 21, "", nullptr),
                           message(2, 21, "Toque a campainha, por favor"),
                           message(1, 1, "Olá! Seu pedido foi recebido.")})
            : messages;
    Json c{{"id", 7}, {"sender_type", "customer"}, {"receiver_type", "vendor"}};
    c["sender"] = person(21, "Ana", "Souza", 501);
    c["receiver"] = restaurantSide();
    return Json{{"total_size", total}, {"limit", 10},       {"offset", offset},
                {"status", status},    {"conversation", c}, {"messages", list}};
}

QByteArray picturePng(const QColor& colour) {
    QImage picture(160, 160, QImage::Format_RGB32);
    picture.fill(colour);
    QPainter p(&picture);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(80, 80), 40, 40);
    // Ends the painting explicitly, because the painter would otherwise stay active on the picture
    // while it is being saved.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Every picture on screen has arrived or failed; the ones scrolled away are never asked for.
bool picturesSettled(const QWidget& screen) {
    // visibleRegion() is empty for a picture that is scrolled out of view. Such pictures are
    // skipped, since waiting for them to leave the loading state would run into the timeout.
    for (const auto* image : screen.findChildren<CustomImageWidget*>())
        if (image->state() == CustomImageWidget::State::loading &&
            !image->visibleRegion().isEmpty())
            return false;
    return true;
}

NotificationBodyModel customerBody() {
    NotificationBodyModel body;
    body.notificationType = NotificationType::message;
    // 501 is the account in the "user_id" of person 21, not the person's own id.
    body.customerId = 501;
    body.type = QStringLiteral("customer");
    return body;
}

}  // namespace

// The conversation list and the chat screen over the real controller, against the double.
class TestChatScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Shared with the registry, so that a test can set nextFiles on the same picker the controller
    // is given.
    std::shared_ptr<FakeMultiImagePicker> _picker;
    FakeMultiImagePicker& picker() { return *_picker; }
    SplashController* _splash = nullptr;
    std::unique_ptr<ConversationScreen> _list;
    std::unique_ptr<ChatScreen> _chatScreen;
    // Lives as long as the test object, so picked image files stay readable across a whole test.
    // The directory is removed with it.
    QTemporaryDir _files;

    ChatController& chat() { return Get::find<ChatController>(); }
    BackendDouble& backend() { return _wiring->backend(); }

    // The answer is scripted before the screen is built, because the screen asks for the list by
    // itself. Returns false when the window is not exposed or the spinner is still there after 60
    // seconds, so callers wrap it in QVERIFY.
    bool openList(const Json& page) {
        backend().respond("GET", listPath, ScriptedResponse::json(200, page));
        _list = std::make_unique<ConversationScreen>(&chat());
        _list->resize(900, 640);
        _list->show();
        return QTest::qWaitForWindowExposed(_list.get()) &&
               EventLoop::waitUntil([this] { return !_list->showsSpinner(); }, 60'000);
    }
    ConversationTileWidget* tile(int index) const { return _list->tiles().at(index); }
    // reloadMs is how long the screen waits after a sent message before it reads the first page
    // again. One test shortens it to 200 so as not to wait the usual 2000.
    bool openChat(const Json& page, ChatScreenInputs inputs, bool signedIn = true,
                  int reloadMs = 2'000) {
        backend().respond("GET", detailsPath, ScriptedResponse::json(200, page));
        ChatScreenDeps deps;
        deps.chat = &chat();
        deps.signedIn = signedIn;
        deps.reloadAfterSendMs = reloadMs;
        _chatScreen = std::make_unique<ChatScreen>(deps, std::move(inputs));
        _chatScreen->resize(900, 720);
        _chatScreen->show();
        // The three waits run in order: the window is exposed, the controller has a page, and the
        // screen has taken its spinner away. The first one to fail ends the chain with false.
        return QTest::qWaitForWindowExposed(_chatScreen.get()) &&
               EventLoop::waitUntil([this] { return chat().messageModel().has_value(); }, 60'000) &&
               EventLoop::waitUntil([this] { return !_chatScreen->showsSpinner(); }, 60'000);
    }
    // The middle value is the customer handed over from an order, absent here; 7 is the
    // conversation id, which later shows up as "conversation_id=7" in the query.
    ChatScreenInputs customerChat() { return {customerBody(), std::nullopt, 7}; }
    QPlainTextEdit* field() const { return _chatScreen->inputBar()->textField(); }
    // Decodes the PNG bytes and writes them again as a JPEG, so the picked file is a real image
    // whose content matches its .jpg name.
    QString imageFile(const QString& name, const QColor& colour) {
        const QString path = _files.filePath(name);
        QImage::fromData(picturePng(colour)).save(path, "JPEG");
        return path;
    }
    // Needs at least one recorded request to the path, since last() must not be called on an empty
    // list. Tests wait for the request first.
    RecordedRequest lastTo(const QString& path) { return backend().requestsTo(path).last(); }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // The fixture comes first because the later steps use its store and backend. The registrations
    // follow, then the picker and the server addresses, and they must be in place before a test
    // first looks up the ChatController.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-1"));
        TestTheme::applyStored(_wiring->store(), false);
        EventLoop::runQueued();
        registerProfile();
        registerChat();
        _picker = std::make_shared<FakeMultiImagePicker>();
        Get::put<MultiImagePicker>(_picker);
        Get::putNew<NetworkImageLoader>();
        _splash = &Get::putNew<SplashController>(nullptr);
        Get::alias<ServerConfig, SplashController>();
        ConfigModel config;
        BaseUrls urls;
        // Each kind of party gets its own folder on the double, so a photo address shows both that
        // the picture came from the right base and whose it is.
        urls.customerImageUrl = backend().baseUrl() + QStringLiteral("/storage/customer");
        urls.deliveryManImageUrl = backend().baseUrl() + QStringLiteral("/storage/delivery-man");
        urls.vendorImageUrl = backend().baseUrl() + QStringLiteral("/storage/vendor");
        urls.chatImageUrl = backend().baseUrl() + QStringLiteral("/storage/conversation");
        config.baseUrls = urls;
        _splash->setConfigModel(config);
        const QByteArray blue = picturePng(QColor(0x1E, 0x88, 0xE5));
        const QByteArray green = picturePng(QColor(0x43, 0xA0, 0x47));
        // Answers for whatever is under /storage/. A path containing "/r", such as
        // /storage/conversation/r1.png, gets the blue picture; the others, such as p21.png or
        // c1.png, get the green one. The bytes are captured by value because the handler outlives
        // init().
        backend().onPrefix(
            "GET", QStringLiteral("/storage/"), [blue, green](const RecordedRequest& r) {
                return ScriptedResponse::text(
                    200, r.path.contains(QStringLiteral("/r")) ? blue : green, "image/png");
            });
        // The signed-in profile has the restaurant's name, which is where a message gets its name
        // from when there is no conversation to take it from.
        backend().respond("GET", profilePath,
                          ScriptedResponse::json(200, person(1, "Cantina", "da Praça")));
        _wiring->navigator().stack = {QStringLiteral("/"), QStringLiteral("/chat-list-screen")};
    }
    // The screens go first, since they use the controller and the backend. settle() then has to
    // succeed before the wiring is destroyed. The check for _wiring covers an init() that failed
    // before creating it.
    void cleanup() {
        _list.reset();
        _chatScreen.reset();
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
    }

    // The other party of each tile, its kind, the unread count while it wrote last, and a party
    // that is gone.
    void theTilesShowTheOtherParty() {
        QVERIFY(openList(listPage(fourConversations())));
        QCOMPARE(_list->tiles().size(), 4);
        QCOMPARE(tile(0)->nameText(), QStringLiteral("Ana Souza"));
        QCOMPARE(tile(0)->kindText(), QStringLiteral("Cliente"));
        QCOMPARE(tile(0)->badgeText(), QStringLiteral("3"));
        // The photo is named after the person's id 21 although the same person carries account
        // 501, so the two ids must not be mixed up here.
        QCOMPARE(tile(0)->photoAddress(), backend().baseUrl() + "/storage/customer/p21.png");
        // The space at the end is part of the expected text; the comparison is exact.
        QCOMPARE(tile(0)->timeText(), QStringLiteral("May 10, 2024 "));
        // The restaurant sent this one: its receiver is the other party, and its unread count
        // is not the operator's to read.
        QCOMPARE(tile(1)->nameText(), QStringLiteral("Rui Motos"));
        QCOMPARE(tile(1)->badgeText(), QString());
        QCOMPARE(tile(1)->photoAddress(), backend().baseUrl() + "/storage/delivery-man/p8.png");
        // This party did write last, but its unread count is 0, so the badge stays empty instead
        // of showing "0".
        QCOMPARE(tile(2)->badgeText(), QString());
        QCOMPARE(tile(3)->nameText(), QStringLiteral("Cliente excluído"));
        QVERIFY(_list->showsSearchField());
        // The pager is there even though the four conversations fit on one page of 10.
        QVERIFY(_list->pager());
    }

    // A tap opens the chat with the body of its kind, then reloads page 1 on the way back; a
    // party that is gone opens nothing.
    void aTapOpensTheChatOfItsKind_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<std::optional<qint64>>("customerId");
        QTest::addColumn<std::optional<qint64>>("deliveryManId");
        QTest::addColumn<QString>("type");
        // Person 21 has account 501, and it is the account that must be sent. The last row shows
        // the other case: person 33 has no account, so its own id is used.
        QTest::newRow("customer by its account")
            << 0 << std::optional<qint64>(501) << std::optional<qint64>()
            << QStringLiteral("customer");
        QTest::newRow("delivery man") << 1 << std::optional<qint64>() << std::optional<qint64>(8)
                                      << QStringLiteral("delivery_man");
        QTest::newRow("user without an account: its id")
            << 2 << std::optional<qint64>(33) << std::optional<qint64>() << QStringLiteral("user");
    }
    void aTapOpensTheChatOfItsKind() {
        QFETCH(int, index);
        QFETCH(std::optional<qint64>, customerId);
        QFETCH(std::optional<qint64>, deliveryManId);
        QFETCH(QString, type);
        QVERIFY(openList(listPage(fourConversations())));
        // Opening the list has already caused a request, so the reload after the chat is
        // recognised by one more than this count, not by an absolute number.
        const int loads = backend().requestCount(listPath);
        QTest::mouseClick(tile(index), Qt::LeftButton);
        const QStringList routes =
            _wiring->navigator().routesOf(QStringLiteral("toNamedForResult"));
        QCOMPARE(routes.size(), 1);
        const RouteMatch match = RouteHelper::parse(routes.first());
        QCOMPARE(match.path, QStringLiteral("/chat-screen"));
        // The body travels inside the route as encoded text. Reading it back with the URL-safe
        // alphabet proves that the receiving side can restore the same object.
        const auto sent = RouteHelper::readObjectAs<NotificationBodyModel>(
            match.params, QStringLiteral("notification_body"), RouteHelper::Alphabet::urlSafe);
        QVERIFY(sent);
        QCOMPARE(sent->notificationType, NotificationType::message);
        QCOMPARE(sent->customerId, customerId);
        QCOMPARE(sent->deliveryManId, deliveryManId);
        QCOMPARE(sent->type, type);
        // An absent user is written as the word "null", not left out, so the parameter is compared
        // with that text.
        QCOMPARE(match.params.value(QStringLiteral("user")), QStringLiteral("null"));
        // Holds because the scripted ids follow the order of the tiles: index 2 is conversation 3.
        QCOMPARE(match.params.value(QStringLiteral("conversation_id")), QString::number(index + 1));
        QVERIFY(backend().waitForRequestsTo(listPath, loads + 1, 60'000));
    }

    // Tile 3 has a null sender. The tap must leave the navigator alone and give one error snackbar
    // instead.
    void aGonePartyOpensNothing() {
        QVERIFY(openList(listPage(fourConversations())));
        QTest::mouseClick(tile(3), Qt::LeftButton);
        QVERIFY(_wiring->navigator().routesOf(QStringLiteral("toNamedForResult")).isEmpty());
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message, QStringLiteral("Cliente excluído"));
        QVERIFY(_wiring->snackbars().custom.first().isError);
    }

    // A blank search asks for nothing; a search hides the field while it runs, shows its
    // result without further pages, and the close mark ends it; back from a chat ends it too.
    void theSearchAndItsEnd() {
        // A total of 25 with four shown leaves further pages to fetch, so the missing pager in
        // search mode cannot be explained by a complete list.
        QVERIFY(openList(listPage(fourConversations(), 25)));
        QLineEdit* text = _list->searchField()->lineEdit();
        // Two blank texts sent with Return, plus the click on the icon below, make the three
        // snackbars that are counted.
        for (const char* blank : {"", "   "}) {
            text->setText(QString::fromUtf8(blank));
            QTest::keyClick(text, Qt::Key_Return);
        }
        QTest::mouseClick(_list->searchField()->iconButton(), Qt::LeftButton);
        QCOMPARE(_wiring->snackbars().custom.size(), 3);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Escreva alguma coisa"));
        QCOMPARE(backend().requestCount(searchPath), 0);

        // The answer is held back so that the state during the search can be looked at: an
        // immediate answer could take the spinner away before it was checked. Its total of 25
        // again suggests more pages.
        backend().respond(
            "GET", searchPath,
            ScriptedResponse::json(200, listPage(Json::array({fourConversations()[0]}), 25))
                .held());
        text->setText(QStringLiteral("  Ana "));
        QTest::keyClick(text, Qt::Key_Return);
        // Waits until the request has reached the double, so that its query can be read and
        // releaseHeld() has something to release.
        QVERIFY(backend().waitForHeld(1, 60'000));
        QTRY_VERIFY(_list->showsSpinner());
        QVERIFY(!_list->showsSearchField());
        // The blanks around "  Ana " are gone from the query, and a search asks for 20 at a time.
        QCOMPARE(lastTo(searchPath).query, QStringLiteral("name=Ana&limit=20&offset=1"));
        backend().releaseHeld();
        QTRY_COMPARE(_list->tiles().size(), 1);
        QVERIFY(_list->showsSearchField());
        QCOMPARE(_list->searchField()->iconButton()->text(), MaterialIcons::close);
        // Whatever the window's width, no further page is offered in search mode.
        QVERIFY(!_list->pager());
        // The window is widened and the queued layout work run before looking again, because a
        // layout for wide windows could offer its own button for more pages.
        _list->resize(1400, 640);
        EventLoop::runQueued();
        QVERIFY(!_list->findChild<QWidget*>(QStringLiteral("viewMoreButton")));

        // The same button that started a search now ends it: the text is emptied and the four
        // conversations return.
        QTest::mouseClick(_list->searchField()->iconButton(), Qt::LeftButton);
        QVERIFY(text->text().isEmpty());
        QTRY_COMPARE(_list->tiles().size(), 4);
        QCOMPARE(_list->searchField()->iconButton()->text(), MaterialIcons::search);

        // Scripted again without the hold, so this second search finishes by itself.
        backend().respond(
            "GET", searchPath,
            ScriptedResponse::json(200, listPage(Json::array({fourConversations()[0]}), 25)));
        text->setText(QStringLiteral("Ana"));
        QTest::keyClick(text, Qt::Key_Return);
        QTRY_COMPARE(_list->tiles().size(), 1);
        // Taken after the search, so one further list request can only come from the return from
        // the chat.
        const int loads = backend().requestCount(listPath);
        QTest::mouseClick(tile(0), Qt::LeftButton);
        QVERIFY(backend().waitForRequestsTo(listPath, loads + 1, 60'000));
        QTRY_COMPARE(_list->tiles().size(), 4);
        // The controller must have dropped the search result as well; the four tiles alone would
        // not prove it.
        QVERIFY(!chat().searchConversationModel());
    }

    // No page yet: the spinner without the field; an empty list: its text.
    void theSpinnerAndTheEmptyText() {
        // A 500 answer leaves the controller without a page. A failed load therefore looks the
        // same as one still running: the spinner stays.
        backend().respond("GET", listPath, ScriptedResponse::json(500, Json::object()));
        _list = std::make_unique<ConversationScreen>(&chat());
        QVERIFY(backend().waitForRequestsTo(listPath, 1, 60'000));
        // settle() and the queued events give the failure time to reach the screen. Checked
        // earlier, the spinner would merely show that the answer had not arrived.
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
        QVERIFY(_list->showsSpinner());
        QVERIFY(!_list->showsSearchField());
        // Replaces both the scripted answer and the screen. An empty page is a page, so the field
        // appears now together with the text.
        QVERIFY(openList(listPage(Json::array())));
        QVERIFY(_list->showsEmptyText());
        QCOMPARE(_list->findChild<QLabel*>("conversationEmptyText")->text(),
                 QStringLiteral("Nenhuma conversa encontrada"));
        QVERIFY(_list->showsSearchField());
    }

    // The bubbles, oldest at the top; each side with its name, photo, text and images; the tick
    // of the restaurant's.
    void theBubblesOfBothSides() {
        QVERIFY(openChat(chatPage(), customerChat()));
        QCOMPARE(_chatScreen->titleText(), QStringLiteral("Ana Souza"));
        QCOMPARE(_chatScreen->receiverPhoto()->image(),
                 backend().baseUrl() + "/storage/customer/p21.png");
        // The page lists messages from id 6 down to id 1, while the bubbles run from oldest to
        // newest. Bubble index i therefore shows message i + 1: bubbles[3] is message 4 with its
        // four images.
        const QList<MessageBubbleWidget*> bubbles = _chatScreen->bubbles();
        QCOMPARE(bubbles.size(), 6);
        MessageBubbleWidget* oldest = bubbles.first();
        QVERIFY(!oldest->isOtherPartys());
        QCOMPARE(oldest->nameText(), QStringLiteral("Cantina da Praça"));
        // Message 1 was scripted with is_seen 0 and gets the single tick; message 6, the last
        // bubble, has is_seen 1 and gets the double one.
        QCOMPARE(oldest->tick()->text(), MaterialIcons::done);
        QCOMPARE(bubbles.last()->tick()->text(), MaterialIcons::doneAll);
        QCOMPARE(bubbles.last()->textBubble()->text(), QStringLiteral("Pedido saiu para entrega!"));
        MessageBubbleWidget* theirs = bubbles[1];
        QVERIFY(theirs->isOtherPartys());
        QCOMPARE(theirs->nameText(), QStringLiteral("Ana Souza"));
        // The other party's bubbles have no tick at all, so the pointer is null and must be
        // checked before use.
        QVERIFY(!theirs->tick());
        QCOMPARE(theirs->timeText(), QStringLiteral("May 10, 2024 "));
        // An empty text: the other party's bubble shows, the restaurant's does not; an absent
        // text shows none.
        QVERIFY(bubbles[2]->textBubble());
        QVERIFY(bubbles[2]->textBubble()->text().isEmpty());
        QVERIFY(!bubbles[3]->textBubble());
        QCOMPARE(bubbles[3]->images().size(), 4);
        QCOMPARE(bubbles[3]->images().first()->image(),
                 backend().baseUrl() + "/storage/conversation/r1.png");
        // Message 5 has a null text, so it has images but no text bubble. This differs from
        // message 3, from the same party, whose empty text still gives a bubble.
        QVERIFY(!bubbles[4]->textBubble());
        QCOMPARE(bubbles[4]->images().size(), 2);
        QVERIFY(_chatScreen->showsInputBar());
        // Tapping a picture goes through the navigator, where the double records it as a showView
        // call.
        QTest::mouseClick(bubbles[4]->images().first(), Qt::LeftButton);
        QCOMPARE(_wiring->navigator().calls.last().method, QStringLiteral("showView"));
    }

    // The bar shows with status true, or with no messages whatever the status.
    void theInputBarsShowRule_data() {
        QTest::addColumn<bool>("status");
        QTest::addColumn<bool>("withMessages");
        QTest::addColumn<bool>("shown");
        QTest::newRow("open, messages") << true << true << true;
        QTest::newRow("closed, messages") << false << true << false;
        QTest::newRow("closed, no messages") << false << false << true;
    }
    void theInputBarsShowRule() {
        QFETCH(bool, status);
        QFETCH(bool, withMessages);
        QFETCH(bool, shown);
        // Json() is null and selects the six standard messages, while Json::array() gives a chat
        // with none.
        QVERIFY(openChat(chatPage(status, withMessages ? Json() : Json::array()), customerChat()));
        QCOMPARE(_chatScreen->showsInputBar(), shown);
    }

    // The send-ready flag follows the text: on with a character that is not blank, off with no
    // text at all, unchanged by blanks; longer input keeps 250 characters.
    void theSendReadyFlagFollowsTheText_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<bool>>("ready");
        // "ready" holds the expected flag after the step at the same position: here it turns on
        // with "O" and goes off again only when the text is empty.
        QTest::newRow("typed then deleted")
            << QStringList{"O", "Oi", "O", ""} << QList<bool>{true, true, true, false};
        QTest::newRow("blanks keep it off") << QStringList{" ", "   "} << QList<bool>{false, false};
        // Going from "a " to " " leaves no visible character, yet the flag stays on, because
        // blanks do not change it in either direction. An empty text would switch it off.
        QTest::newRow("blanks keep it on")
            << QStringList{"a", "a ", " "} << QList<bool>{true, true, true};
    }
    void theSendReadyFlagFollowsTheText() {
        QFETCH(QStringList, steps);
        QFETCH(QList<bool>, ready);
        QVERIFY(openChat(chatPage(), customerChat()));
        QVERIFY(!chat().isSendButtonActive());
        // Sets the whole text at once and reads the controller's flag straight after, so the flag
        // has to follow within the same call.
        for (int i = 0; i < steps.size(); ++i) {
            field()->setPlainText(steps[i]);
            QCOMPARE(chat().isSendButtonActive(), ready[i]);
        }
        // The look of the button is checked after the queued events have run, since it may follow
        // the flag with a delay.
        EventLoop::runQueued();
        QCOMPARE(_chatScreen->inputBar()->sendLooksReady(), ready.last());
    }

    void aLongTextKeeps250Characters() {
        QVERIFY(openChat(chatPage(), customerChat()));
        field()->setFocus();
        field()->setPlainText(QString(250, QLatin1Char('a')));
        field()->moveCursor(QTextCursor::End);
        // At the limit a further key changes nothing, wherever the cursor stands.
        QTest::keyClick(field(), Qt::Key_B);
        QCOMPARE(field()->toPlainText(), QString(250, QLatin1Char('a')));
        field()->moveCursor(QTextCursor::Start);
        // At the start the case is harder: inserting "b" and then cutting the tail would also
        // leave 250 characters, but "b" would come first and an "a" would be lost. Comparing the
        // whole text catches that.
        QTest::keyClick(field(), Qt::Key_B);
        QCOMPARE(field()->toPlainText(), QString(250, QLatin1Char('a')));
        // Text set in one go is cut to the limit as well, so 251 characters become 250.
        field()->setPlainText(QString(251, QLatin1Char('c')));
        QCOMPARE(field()->toPlainText().size(), 250);
    }

    // With the flag off a tap only says so; a taken send empties the field and asks for the
    // first page again later, dropping older pages; a refused one keeps the text and images and
    // frees the control.
    void sendingAndItsOutcomes() {
        // A total of 30 leaves room for a second page, and 200 is the shortened delay in
        // milliseconds before the first page is read again.
        QVERIFY(openChat(chatPage(true, Json(), 1, 30), customerChat(), true, 200));
        QTest::mouseClick(_chatScreen->inputBar()->sendButton(), Qt::LeftButton);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Escreva alguma coisa"));
        QCOMPARE(backend().requestCount(sendPath), 0);

        // The second page holds one old message. Added to the six on screen it makes seven
        // bubbles, so a later return to six shows that the older page was dropped.
        backend().respond("GET", detailsPath,
                          ScriptedResponse::json(
                              200, chatPage(true, Json::array({message(0, 21, "antiga")}), 2, 30)));
        awaitTask(chat().getMessages(2, customerBody(), std::nullopt, 7));
        QTRY_COMPARE(_chatScreen->bubbles().size(), 7);

        picker().nextFiles = {imageFile("a.jpg", Qt::red)};
        QTest::mouseClick(_chatScreen->inputBar()->imageButton(), Qt::LeftButton);
        // One clear mark appears per picked image, so the count tells when the picked file has
        // reached the bar.
        QTRY_COMPARE(_chatScreen->inputBar()->imageClearButtons().size(), 1);
        field()->setPlainText(QStringLiteral("Chego em 5 minutos"));
        backend().respond(
            "POST", sendPath,
            ScriptedResponse::json(
                403, Json{{"errors",
                           Json::array({{{"code", "x"}, {"message", "Conversa encerrada"}}})}}));
        QTest::mouseClick(_chatScreen->inputBar()->sendButton(), Qt::LeftButton);
        // The request has to be seen before isLoading() is checked: right after the click the flag
        // might not have been set yet, and the wait would end too early.
        QVERIFY(backend().waitForRequestsTo(sendPath, 1, 60'000));
        QTRY_VERIFY(!chat().isLoading());
        EventLoop::runQueued();
        // After the 403 nothing may be lost: the text, the image and the seven bubbles are still
        // there, so the same message can be sent again without retyping.
        QCOMPARE(field()->toPlainText(), QStringLiteral("Chego em 5 minutos"));
        QCOMPARE(chat().chatImages().size(), 1);
        QVERIFY(!_chatScreen->inputBar()->showsSendSpinner());
        QCOMPARE(_chatScreen->bubbles().size(), 7);

        // Counted before the second send, so that the delayed read of the first page shows up as
        // one more request.
        const int reads = backend().requestCount(detailsPath);
        // Replaces the refusal for the same path. The accepted answer is a complete first page,
        // with the total raised from 30 to 31.
        backend().respond("POST", sendPath,
                          ScriptedResponse::json(200, chatPage(true, Json(), 1, 31)));
        QTest::mouseClick(_chatScreen->inputBar()->sendButton(), Qt::LeftButton);
        QVERIFY(backend().waitForRequestsTo(sendPath, 2, 60'000));
        QTRY_VERIFY(field()->toPlainText().isEmpty());
        // The message is sent as a form with the image as a part named "image[]", so it is read
        // through form fields rather than from a JSON body.
        QCOMPARE(lastTo(sendPath).formField(QStringLiteral("message")),
                 QStringLiteral("Chego em 5 minutos"));
        QCOMPARE(lastTo(sendPath).partsNamed(QStringLiteral("image[]")).size(), 1);
        QVERIFY(chat().chatImages().isEmpty());
        // Seven bubbles become six again: the single message of page 2 is gone.
        QTRY_COMPARE(_chatScreen->bubbles().size(), 6);
        QVERIFY(backend().waitForRequestsTo(detailsPath, reads + 1, 60'000));
        QCOMPARE(lastTo(detailsPath).query, QStringLiteral("offset=1&limit=10&conversation_id=7"));
        QVERIFY(!chat().isSendButtonActive());
    }

    // Opened from an order before any conversation: the bar names the order's customer and the
    // restaurant's messages carry the signed-in profile.
    void openedFromAnOrderWithoutConversation() {
        Json page = chatPage(true, Json::array({message(1, 1, "Seu pedido está pronto")}));
        // Takes the conversation out of the page, so neither party can be named from the answer.
        page["conversation"] = nullptr;
        User customer;
        customer.id = 21;
        customer.fName = QStringLiteral("Ana");
        customer.lName = QStringLiteral("Souza");
        customer.image = QStringLiteral("p21.png");
        // Carries no type and no conversation id, which is why the query below asks by
        // "user_id=21".
        NotificationBodyModel body;
        body.orderId = 1001;
        body.customerId = 21;
        QVERIFY(openChat(page, {body, customer, std::nullopt}));
        QCOMPARE(lastTo(detailsPath).query, QStringLiteral("offset=1&limit=10&user_id=21"));
        QCOMPARE(_chatScreen->titleText(), QStringLiteral("Ana Souza"));
        // Message 1 comes from the restaurant, so its name has to come from the profile answer
        // scripted in init().
        QCOMPARE(_chatScreen->bubbles().first()->nameText(), QStringLiteral("Cantina da Praça"));
    }

    // Nobody signed in: only the text, though the first page is still asked for.
    void notSignedIn() {
        // The last argument switches the signed-in state off. openChat() still succeeds, because
        // it waits for a page to arrive and the screen asks for one even now.
        QVERIFY(openChat(chatPage(), customerChat(), false));
        QVERIFY(_chatScreen->showsNotSignedIn());
        QCOMPARE(_chatScreen->findChild<QLabel*>("chatNotSignedIn")->text(),
                 QStringLiteral("Você não está conectado"));
        QVERIFY(!_chatScreen->showsInputBar());
        QCOMPARE(backend().requestCount(detailsPath), 1);
    }

    // Picked images belong to the controller: another chat still shows them; a clear mark
    // removes its own.
    void pickedImagesOutliveTheScreen() {
        // The first screen is destroyed and a second one opened over the same controller. That the
        // two images reappear shows that they are not kept in the widget.
        QVERIFY(openChat(chatPage(), customerChat()));
        picker().nextFiles = {imageFile("a.jpg", Qt::red), imageFile("b.jpg", Qt::blue)};
        QTest::mouseClick(_chatScreen->inputBar()->imageButton(), Qt::LeftButton);
        QTRY_COMPARE(_chatScreen->inputBar()->imageClearButtons().size(), 2);
        _chatScreen.reset();
        QVERIFY(openChat(chatPage(), customerChat()));
        QCOMPARE(_chatScreen->inputBar()->imageClearButtons().size(), 2);
        // No text was typed, so the picked images alone keep the send flag on.
        QVERIFY(chat().isSendButtonActive());
        QTest::mouseClick(_chatScreen->inputBar()->imageClearButtons().first(), Qt::LeftButton);
        QTRY_COMPARE(_chatScreen->inputBar()->imageClearButtons().size(), 1);
        // Removing the first mark must leave the second file, which shows that a mark is tied to
        // its own image and not merely to the count.
        QCOMPARE(QFileInfo(chat().chatImages().first()).fileName(), QStringLiteral("b.jpg"));
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        // init() has applied the light theme already, so the wanted one is applied again here,
        // before the screens are built.
        TestTheme::applyStored(_wiring->store(), dark);
        EventLoop::runQueued();
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(openList(listPage(fourConversations())));
        _list->searchField()->lineEdit()->setText(QStringLiteral("Ana"));
        // Waits for the pictures before capturing, so that placeholders of images still loading do
        // not end up in the saved picture.
        QVERIFY(EventLoop::waitUntil([this] { return picturesSettled(*_list); }, 60'000));
        QTest::qWait(600);
        QVERIFY(Screenshot::save(*_list, "chat_conversation_list_" + mode));

        QVERIFY(openChat(chatPage(), customerChat()));
        picker().nextFiles = {imageFile("a.jpg", Qt::red), imageFile("b.jpg", Qt::darkYellow),
                              imageFile("c.jpg", Qt::darkCyan)};
        QTest::mouseClick(_chatScreen->inputBar()->imageButton(), Qt::LeftButton);
        QTRY_COMPARE(_chatScreen->inputBar()->imageClearButtons().size(), 3);
        // Text is typed beside three picked images, so the capture shows the input bar with its
        // contents.
        field()->setPlainText(QStringLiteral("Chego em 5 minutos"));
        QVERIFY(EventLoop::waitUntil([this] { return picturesSettled(*_chatScreen); }, 60'000));
        QTest::qWait(600);
        QVERIFY(Screenshot::save(*_chatScreen, "chat_screen_" + mode));

        QVERIFY(openChat(chatPage(), customerChat(), false));
        QVERIFY(Screenshot::save(*_chatScreen, "chat_not_signed_in_" + mode));
    }
};

}  // namespace ChatScreensTest

// Creates a full application object, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ChatScreensTest::TestChatScreens)
#include "tst_chat_screens.moc"
