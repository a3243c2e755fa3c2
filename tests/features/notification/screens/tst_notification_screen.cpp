/*
 * Drives the notification screen and its dialogs as a user would and reads the effects back from
 * widgets, recorded navigator calls, backend requests and the store. For every test init() builds
 * a fresh fixture, registers the feature and creates the splash and update controllers; cleanup()
 * takes them down again. A test scripts the backend's answers and the configuration first, then
 * opens the screen, since building it already starts the load. It then sends mouse or key events
 * and waits for the asynchronous results. The last test saves pictures of the main states in both
 * themes.
 */
#include <QtTest>

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>

#include "api/network_image_loader.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/notification_registration.h"
#include "features/notification/screens/notification_routes.h"
#include "features/notification/screens/notification_screen.h"
#include "features/notification/widgets/notification_card_widget.h"
#include "features/notification/widgets/notification_dialog_widget.h"
#include "features/notification/widgets/update_offer_widgets.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/update/controllers/auto_update_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "theme/material_icons.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace NotificationScreenTest {

namespace {

// Also the prefix of a single notification's address: deleting number 2 goes to this path followed
// by "/2".
const QString feedPath = QStringLiteral("/api/v1/vendor/notifications");
const QString installerPath = QStringLiteral("/downloads/setup.exe");
// Has to match what the screen puts together: the image base set in configure(),
// "/storage/notification", a slash, and the "inverno.png" that notification 4 carries.
const QString picturePath = QStringLiteral("/storage/notification/inverno.png");

// Builds one entry as the backend sends it: id, date and the deletable flag on the outside, the
// texts and the type inside "data".
Json notification(qint64 id, const char* createdAt, const char* type, Json extra = Json::object(),
                  bool deletable = true) {
    Json data{{"title", "Notificação " + std::to_string(id)},
              {"description", "Texto da notificação " + std::to_string(id)},
              {"type", type}};
    // Runs after the base fields are set, so a key in extra replaces a base field of the same name
    // as well as adding new ones.
    for (auto it = extra.begin(); it != extra.end(); ++it) data[it.key()] = it.value();
    return Json{{"id", id}, {"created_at", createdAt}, {"deletable", deletable}, {"data", data}};
}

// Three days: three notifications today, one yesterday, one the day before.
Json threeDays() {
    // The order id comes in three forms on purpose: the text "1001", the number 1002 and an empty
    // text. The tap test expects the first two to open their order and the empty one to count as
    // no order. Numbers 1 and 3 cannot be deleted; the swipe and delete tests pick their cards by
    // that.
    return Json::array(
        {notification(1, "2024-05-10 12:10:00", "new_order", {{"order_id", "1001"}}, false),
         notification(2, "2024-05-10 11:40:00", "payment_request"),
         notification(3, "2024-05-10 09:05:00", "order_status", {{"order_id", 1002}}, false),
         notification(4, "2024-05-09 18:20:00", "general", {{"image", "inverno.png"}}),
         notification(5, "2024-05-08 08:00:00", "order_status", {{"order_id", ""}})});
}

// Draws the picture in memory, so the test needs no image file on disk.
QByteArray picturePng() {
    QImage picture(320, 200, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the whole area is filled before anything is drawn on
    // it.
    picture.fill(QColor(0x2E, 0x7D, 0x32));
    QPainter p(&picture);
    p.setBrush(QColor(0xFF, 0xC1, 0x07));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(160, 100), 70, 70);
    // The painter must let go of the image before it is saved.
    p.end();
    QByteArray bytes;
    // The buffer writes straight into bytes, which therefore holds the finished PNG once save()
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Presses in the middle of the widget and moves in four steps, leaving the button down so that a
// test can look at the card in mid-swipe. Follow it with release() or cancelDrag().
void drag(QWidget* widget, int dx) {
    const QPoint from(widget->width() / 2, widget->height() / 2);
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    // Multiplying before dividing makes the last step land exactly on dx: 300 gives 75, 150, 225
    // and 300, and -100 ends at -100.
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(widget, from + QPoint(dx * step / 4, 0));
}

// Works out the end point from the middle again, so dx must be the value given to drag(); another
// value would let go somewhere else.
void release(QWidget* widget, int dx) {
    QTest::mouseRelease(widget, Qt::LeftButton, {},
                        QPoint(widget->width() / 2 + dx, widget->height() / 2));
}

// Back to where the drag began, then let go: nothing happens.
void cancelDrag(QWidget* widget) {
    // The move back brings the offset to zero before the button is released, so the release is too
    // short to open or delete.
    const QPoint from(widget->width() / 2, widget->height() / 2);
    QTest::mouseMove(widget, from);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, from);
}

}  // namespace

// The feed's screen, its cards, the notification dialog and the update offer, against the double.
class TestNotificationScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Must outlive the update controller, whose options contain this folder's path and a callback
    // that reads this member.
    std::unique_ptr<QTemporaryDir> _updateFolder;
    // Not owned here: it points at the object made through Get::putNew in init(), and is set anew
    // for every test.
    SplashController* _splash = nullptr;
    std::unique_ptr<AutoUpdateController> _updates;
    // Works with plain pointers to the feed, the splash controller and the update controller, so
    // it has to be destroyed before them.
    std::unique_ptr<NotificationScreen> _screen;

    NotificationController& feed() { return Get::find<NotificationController>(); }
    BackendDouble& backend() { return _wiring->backend(); }

    // Starts from an empty ConfigModel and replaces the whole configuration, so nothing remains
    // from an earlier call. The version decides whether an update is offered, the address whether
    // it can be started; configure(true, false) gives an offer with a disabled button.
    void configure(bool updateAvailable, bool withUrl = true) {
        ConfigModel config;
        BaseUrls urls;
        urls.notificationImageUrl = backend().baseUrl() + QStringLiteral("/storage/notification");
        config.baseUrls = urls;
        if (updateAvailable) {
            config.appLatestVersionWindowsRestaurant = QStringLiteral("99.1.0");
            config.appLatestVersionChangelogWindowsRestaurant = QStringLiteral(
                "• Conversas com clientes e entregadores\n• Notificações por dia\n"
                "• Impressão mais rápida das comandas");
        }
        if (withUrl) config.appUrlWindowsRestaurant = backend().baseUrl() + installerPath;
        _splash->setConfigModel(config);
    }
    // The screen over the feed, shown once its first load has been drawn.
    bool open(const Json& list, bool fromNotification = false) {
        // Scripted before the screen exists, because the constructor sends the request and an
        // answer set later could miss it.
        backend().respond("GET", feedPath, ScriptedResponse::json(200, list));
        NotificationScreenDeps deps;
        deps.notifications = &feed();
        deps.splash = _splash;
        deps.updates = _updates.get();
        _screen = std::make_unique<NotificationScreen>(deps, fromNotification);
        _screen->resize(900, 720);
        _screen->show();
        // Being exposed is not enough: the cards exist only after the spinner has gone, and card()
        // would find nothing before that.
        return QTest::qWaitForWindowExposed(_screen.get()) &&
               EventLoop::waitUntil([this] { return !_screen->showsSpinner(); }, 60'000);
    }
    // Gives nullptr when no card shows the id, which is how the delete test sees that a card has
    // gone. Look the card up again after a reload and don't keep the pointer, since cards can be
    // removed.
    NotificationCardWidget* card(qint64 id) const {
        for (NotificationCardWidget* c : _screen->cards())
            if (c->notification().id == id) return c;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    void init() {
        // Twenty minutes after the newest sample notification and on the same day, so the sample
        // dates keep the same distance to "now" whenever the test runs.
        Clock::set(QDateTime(QDate(2024, 5, 10), QTime(12, 30)));
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-1"));
        TestTheme::applyStored(_wiring->store(), false);
        EventLoop::runQueued();
        registerNotification();
        Get::putNew<NetworkImageLoader>();
        _splash = &Get::putNew<SplashController>(nullptr);
        // Loading the configuration is expected to fail at this point; the one the tests use is
        // put in directly by configure().
        QVERIFY(!awaitTask(_splash->getConfigData()));
        _updateFolder = std::make_unique<QTemporaryDir>();
        AutoUpdateOptions options;
        options.tempFolder = _updateFolder->path();
        // The controller gets an exit that does nothing, so an update can't end the test process.
        options.exitProgram = [](int) {};
        // Reads the folder when it is called and not when it is set, so _updateFolder must still
        // be there at that moment.
        options.appLogFilePath = [this] { return _updateFolder->filePath("app.log"); };
        _updates = std::make_unique<AutoUpdateController>(_wiring->codeSignature(),
                                                          _wiring->processLauncher(), options);
        // Needs both the splash controller and the backend's address, so it can only come after
        // they are set up.
        configure(false);
        backend().respond("GET", picturePath,
                          ScriptedResponse::text(200, picturePng(), "image/png"));
        // The usual starting point is a page below the notifications; leavingTheScreen() replaces
        // this stack with its own.
        _wiring->navigator().stack = {QStringLiteral("/"), QStringLiteral("/notification")};
    }
    // Qt Test calls this after each test and each table row. The order follows who uses whom:
    // first the screen, then the update controller, which was built on the fixture's signature
    // check and process launcher, then the fixture, and the folder after the controller that
    // writes to it.
    void cleanup() {
        _screen.reset();
        if (_wiring) QVERIFY(_wiring->settle());
        _updates.reset();
        _wiring.reset();
        _updateFolder.reset();
        Clock::reset();
    }

    // Nothing loaded yet: the spinner; an empty feed: the text; each draw stores what was seen.
    void theSpinnerTheEmptyTextAndTheSeenCount() {
        // The answer is held back, which keeps the first load pending long enough to look at the
        // spinner. Without that the list could arrive before the check.
        backend().respond("GET", feedPath, ScriptedResponse::json(200, Json::array()).held());
        NotificationScreenDeps deps;
        deps.notifications = &feed();
        _screen = std::make_unique<NotificationScreen>(deps, false);
        // The request arrives although the screen has not been shown, so building the screen is
        // enough to start the load.
        QVERIFY(backend().waitForHeld(1));
        QVERIFY(_screen->showsSpinner());
        QVERIFY(!_wiring->store().getInt(AppConstants::notificationCountKey));
        backend().releaseHeld();
        QTRY_VERIFY(_screen->showsEmptyText());
        QCOMPARE(_screen->findChild<QLabel*>("notificationEmptyText")->text(),
                 QStringLiteral("Nenhuma notificação encontrada"));
        QCOMPARE(_wiring->store().getInt(AppConstants::notificationCountKey), 0);
    }

    // Five notifications over three days must give three headers, with the cards in the order the
    // backend sent them.
    void aHeaderAboveEachDayAndTheCardsInOrder() {
        QVERIFY(open(threeDays()));
        QStringList headers;
        for (QLabel* h : _screen->dayHeaders()) headers.append(h->text());
        QCOMPARE(headers, (QStringList{"10 May 2024", "09 May 2024", "08 May 2024"}));
        QList<qint64> ids;
        for (NotificationCardWidget* c : _screen->cards()) ids.append(*c->notification().id);
        QCOMPARE(ids, (QList<qint64>{1, 2, 3, 4, 5}));
        // The card's object name is its swipe key, made of id and kind.
        QCOMPARE(_screen->cards().first()->objectName(),
                 QStringLiteral("notification_swipe_1_new_order"));
        QCOMPARE(_wiring->store().getInt(AppConstants::notificationCountKey), 5);
        // A picture stands where the kind's icon would; the kinds have theirs.
        QVERIFY(card(4)->picture());
        QCOMPARE(card(4)->picture()->image(), backend().baseUrl() + picturePath);
        QCOMPARE(card(1)->kindIcon(), MaterialIcons::receipt);
        QCOMPARE(card(2)->kindIcon(), MaterialIcons::pointOfSale);
        QCOMPARE(card(3)->kindIcon(), MaterialIcons::localShipping);
        QCOMPARE(card(5)->kindIcon(), MaterialIcons::localShipping);
    }

    void theUpdateItemComesFirst_data() {
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("emptyFeed");
        QTest::newRow("none, with notifications") << false << false;
        QTest::newRow("one, with notifications") << true << false;
        QTest::newRow("one, over an empty feed") << true << true;
    }
    void theUpdateItemComesFirst() {
        QFETCH(bool, available);
        QFETCH(bool, emptyFeed);
        // Set before the screen is opened, so that its first draw already knows whether there is
        // an update.
        configure(available);
        QVERIFY(open(emptyFeed ? Json::array() : threeDays()));
        UpdateListItemWidget* item = _screen->updateItem();
        QCOMPARE(item->isVisible(), available);
        // Without an update the item exists but is hidden, and there is no text or position left
        // to check.
        if (!available) return;
        QCOMPARE(item->findChild<QLabel*>("updateItemTitle")->text(),
                 QStringLiteral("Nova versão disponível: v99.1.0"));
        QCOMPARE(item->findChild<QLabel*>("updateItemSubtitle")->text(),
                 QStringLiteral("Toque para ver as novidades"));
        // An empty feed has no first card, so the item is compared with the empty text that stands
        // in the list's place.
        const QWidget* list = emptyFeed ? _screen->findChild<QLabel*>("notificationEmptyText")
                                        : static_cast<QWidget*>(_screen->cards().first());
        // Each widget's own position is relative to its parent, and the parents may differ, so
        // both are mapped to the screen before their heights are compared.
        QVERIFY(item->mapTo(_screen.get(), QPoint(0, 0)).y() <
                list->mapTo(_screen.get(), QPoint(0, 0)).y());
        QTest::mouseClick(item, Qt::LeftButton);
        QCOMPARE(_wiring->navigator().routesOf(QStringLiteral("showView")).size(), 1);
    }

    // A tap opens an order, the tables or the notification itself.
    void aTapOpensWhereTheNotificationLeads_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("route");  // empty: the dialog
        QTest::newRow("a new order") << qint64(1) << "/order-details?id=1001";
        QTest::newRow("a payment request") << qint64(2) << "/tables";
        QTest::newRow("an order's status") << qint64(3) << "/order-details?id=1002";
        QTest::newRow("a general one") << qint64(4) << "";
        QTest::newRow("a status without its order") << qint64(5) << "";
    }
    void aTapOpensWhereTheNotificationLeads() {
        QFETCH(qint64, id);
        QFETCH(QString, route);
        QVERIFY(open(threeDays()));
        // Forgets the calls made while opening, so that the single call counted below comes from
        // the tap.
        _wiring->navigator().clear();
        QTest::mouseClick(card(id), Qt::LeftButton, {}, QPoint(100, 20));
        const QList<FakeNavigator::Call>& calls = _wiring->navigator().calls;
        QCOMPARE(calls.size(), 1);
        // A dialog is opened through showView, which is recorded with an empty route. The same
        // table column therefore chooses the expected method here and serves as the expected route
        // below.
        QCOMPARE(calls.first().method,
                 QString::fromLatin1(route.isEmpty() ? "showView" : "toNamed"));
        QCOMPARE(calls.first().route, route);
    }

    // A card that cannot be deleted has no delete button and moves only from right to left.
    void aCardThatCannotBeDeleted() {
        QVERIFY(open(threeDays()));
        NotificationCardWidget* fixed = card(3);
        QVERIFY(!fixed->hasDeleteButton());
        QVERIFY(fixed->deleteButtonRect().isEmpty());
        _wiring->navigator().clear();
        // To the right is the deleting direction, so the offset stays at 0 however far the mouse
        // goes, and letting go sends no request.
        drag(fixed, 300);
        QCOMPARE(fixed->swipeOffset(), 0);
        release(fixed, 300);
        QVERIFY(_wiring->navigator().calls.isEmpty());
        QCOMPARE(backend().requestCount(feedPath + QStringLiteral("/3")), 0);
        // To the left the card follows the mouse one to one. 400 pixels is far enough to open the
        // order on release, after which the card is back at 0.
        drag(fixed, -400);
        QCOMPARE(fixed->swipeOffset(), -400);
        release(fixed, -400);
        QCOMPARE(fixed->swipeOffset(), 0);
        QCOMPARE(_wiring->navigator().routesOf(QStringLiteral("toNamed")),
                 QStringList{"/order-details?id=1002"});
        // A short swipe springs back and does nothing.
        _wiring->navigator().clear();
        // The distance decides: 100 pixels opens nothing, while the 400 above did.
        drag(fixed, -100);
        release(fixed, -100);
        QVERIFY(_wiring->navigator().calls.isEmpty());
    }

    void deletingByTheButtonOrTheSwipe_data() {
        QTest::addColumn<bool>("bySwipe");
        QTest::addColumn<int>("status");
        QTest::newRow("button, accepted") << false << 200;
        QTest::newRow("button, not found") << false << 404;
        QTest::newRow("swipe, accepted") << true << 200;
        QTest::newRow("swipe, not found") << true << 404;
    }
    void deletingByTheButtonOrTheSwipe() {
        QFETCH(bool, bySwipe);
        QFETCH(int, status);
        QVERIFY(open(threeDays()));
        // The failing answer carries its own message, "Não encontrada", so the test can tell
        // whether the screen shows that text or its own.
        backend().respond(
            "DELETE", feedPath + QStringLiteral("/2"),
            status == 200
                ? ScriptedResponse::json(200, {{"message", "Notificação excluída"}})
                : ScriptedResponse::json(
                      404,
                      {{"errors", Json::array({{{"code", "n"}, {"message", "Não encontrada"}}})}}));
        NotificationCardWidget* deletable = card(2);
        QVERIFY(deletable->hasDeleteButton());
        if (bySwipe) {
            drag(deletable, 400);
            QCOMPARE(deletable->swipeOffset(), 400);
            release(deletable, 400);
        } else {
            // The click goes to the card itself, at the middle of the rectangle the card reports
            // for its button, in the card's own coordinates.
            QTest::mouseClick(deletable, Qt::LeftButton, {},
                              deletable->deleteButtonRect().center());
        }
        // First the request has to reach the backend, then the answer must be handled, then the
        // queued redraw must run. Checking earlier would see the old list and pass the failure
        // case too soon.
        QVERIFY(backend().waitForRequestsTo(feedPath + QStringLiteral("/2"), 1));
        QVERIFY(_wiring->settle());
        EventLoop::runQueued();
        if (status == 200) {
            // Looked up again by id, since the pointer taken above may refer to a card that no
            // longer exists.
            QTRY_VERIFY(!card(2));
            QCOMPARE(_screen->cards().size(), 4);
            QVERIFY(_wiring->snackbars().app.isEmpty());
            // The redraw after deleting stores the new count, so it falls from 5 to 4.
            QCOMPARE(_wiring->store().getInt(AppConstants::notificationCountKey), 4);
            return;
        }
        // A refused deletion leaves all five cards in place and shows one snackbar with the
        // program's own wording, not the server's.
        QVERIFY(card(2));
        QCOMPARE(_screen->cards().size(), 5);
        QCOMPARE(_wiring->snackbars().app.size(), 1);
        QCOMPARE(_wiring->snackbars().app.first().title, QStringLiteral("Erro"));
        QCOMPARE(_wiring->snackbars().app.first().message,
                 QStringLiteral("Não foi possível excluir esta notificação."));
        // Opening is not deleting.
        QVERIFY(_wiring->navigator().routesOf(QStringLiteral("toNamed")).isEmpty());
    }

    // Coming from the board, leaving is a single step back. Coming from a notification it must end
    // at "/" even with nothing below: there the whole stack is replaced. With a page below, system
    // back first pops the screen and then replaces the rest, hence two calls.
    void leavingTheScreen_data() {
        QTest::addColumn<bool>("fromNotification");
        QTest::addColumn<bool>("pageBelow");
        QTest::addColumn<bool>("bySystemBack");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("arrow, from the board")
            << false << true << false << QStringList{"back"} << QStringList{"/"};
        QTest::newRow("system back, from the board")
            << false << true << true << QStringList{"back"} << QStringList{"/"};
        QTest::newRow("arrow, from a notification, nothing below")
            << true << false << false << QStringList{"offAllNamed /"} << QStringList{"/"};
        QTest::newRow("system back, from a notification, nothing below")
            << true << false << true << QStringList{"offAllNamed /"} << QStringList{"/"};
        QTest::newRow("system back, from a notification, a page below")
            << true << true << true << QStringList{"back", "offAllNamed /"} << QStringList{"/"};
    }
    void leavingTheScreen() {
        QFETCH(bool, fromNotification);
        QFETCH(bool, pageBelow);
        QFETCH(bool, bySystemBack);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, stack);
        FakeNavigator& navigator = _wiring->navigator();
        // Set before the screen opens, so that it finds the stack its row describes and not the
        // one from init().
        navigator.stack = pageBelow ? QStringList{"/", "/notification?from_notification=true"}
                                    : QStringList{"/notification?from_notification=true"};
        QVERIFY(open(threeDays(), fromNotification));
        navigator.clear();
        if (bySystemBack) {
            // The Escape key plays the part of the system's back.
            QTest::keyClick(_screen.get(), Qt::Key_Escape);
        } else {
            QToolButton* arrow = _screen->appBar()->backButton();
            QVERIFY(arrow->isVisible());
            arrow->click();
        }
        QStringList made;
        // A step back has no route and gives just "back"; a call with a route gives both, such as
        // "offAllNamed /".
        for (const FakeNavigator::Call& call : navigator.calls)
            made.append(call.route.isEmpty() ? call.method : call.method + " " + call.route);
        QCOMPARE(made, calls);
        QCOMPARE(navigator.stack, stack);
    }

    // The routes' "/notification" reads its parameter and loads the feed.
    void theRouteReadsFromNotification() {
        registerNotificationRoutes();
        backend().respond("GET", feedPath, ScriptedResponse::json(200, Json::array()));
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::notification);
        QVERIFY(builder);
        // Only the exact lower-case "true" counts; "TRUE" must give false just as "false" does.
        for (const char* text : {"true", "false", "TRUE"}) {
            const RouteParams params{{NotificationScreen::fromNotificationParameter, text}};
            // The builder hands over a bare pointer, so the page is taken into a unique_ptr and
            // destroyed at the end of each pass.
            std::unique_ptr<QWidget> page((*builder)(params, QVariant()));
            auto* screen = qobject_cast<NotificationScreen*>(page.get());
            QVERIFY(screen);
            QCOMPARE(screen->fromNotification(), QByteArray(text) == "true");
        }
        QVERIFY(backend().waitForRequestsTo(feedPath, 1));
        // The route table is shared by the whole program, so it is emptied again to keep these
        // routes out of the other tests.
        RouteHelper::clearRoutes();
    }

    // The dialog's controls follow the update: a button while nothing runs (disabled without a
    // download address), the progress while it downloads, and the failure under the button.
    void theUpdateDialogFollowsTheUpdate() {
        // There is a version but no address: the offer is shown, yet its button can't start
        // anything.
        configure(true, false);
        UpdateDetailsDialog withoutUrl(_splash, _updates.get());
        auto* disabled = withoutUrl.findChild<CustomButtonWidget*>("updateNowButton");
        QVERIFY(disabled);
        QCOMPARE(disabled->label(), QStringLiteral("Atualizar agora"));
        QVERIFY(!disabled->isEnabled());

        configure(true);
        // Makes the signature check fail once the download is complete, so the update ends in an
        // error and no installer is started.
        _wiring->codeSignature().trusted = false;
        // Held so that the download stays at 0% while the bar and its text are checked;
        // releaseHeld() below lets it run to the end.
        backend().respond(
            "GET", installerPath,
            ScriptedResponse::text(200, QByteArray(4096, 'x'), "application/octet-stream").held());
        UpdateDetailsDialog dialog(_splash, _updates.get());
        dialog.resize(520, 480);
        QCOMPARE(dialog.findChild<QLabel*>("updateDetailsTitle")->text(),
                 QStringLiteral("Nova versão disponível: v99.1.0"));
        QVERIFY(dialog.findChild<QLabel*>("updateDetailsChangelog")
                    ->text()
                    .startsWith(QStringLiteral("• Conversas")));
        auto* button = dialog.findChild<CustomButtonWidget*>("updateNowButton");
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(backend().waitForHeld(1));
        QCOMPARE(backend().heldRequests().first().path, installerPath);
        // The dialog swaps its controls when the status changes, which may happen after the
        // request has already arrived, so the bar is waited for.
        QTRY_VERIFY(dialog.findChild<QProgressBar*>("updateProgressBar"));
        QTRY_COMPARE(dialog.findChild<QLabel*>("updateProgressText")->text(),
                     QStringLiteral("Baixando atualização... 0%"));
        backend().releaseHeld();
        QTRY_COMPARE(_updates->status(), AutoUpdateStatus::error);
        QTRY_VERIFY(dialog.findChild<QLabel*>("updateErrorText"));
        QCOMPARE(
            dialog.findChild<QLabel*>("updateErrorText")->text(),
            QStringLiteral("Falha ao atualizar: ") + AutoUpdateController::invalidSignatureText);
        // The button stays for another try.
        QTRY_VERIFY(dialog.findChild<CustomButtonWidget*>("updateNowButton"));
        // The button is fetched again because the progress took its place during the download and
        // the earlier pointer may be out of date.
        QVERIFY(dialog.findChild<CustomButtonWidget*>("updateNowButton")->isEnabled());
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        // The theme is applied and its queued work run before any widget is built, so every
        // picture is drawn in the right colours from the start.
        TestTheme::applyStored(_wiring->store(), dark);
        EventLoop::runQueued();
        configure(true);
        QVERIFY(open(threeDays()));
        // Loaded is not yet fully visible: the picture fades in, so the test waits for the fade
        // and 100 ms more to avoid saving it half transparent.
        QTRY_COMPARE(card(4)->picture()->state(), CustomImageWidget::State::loaded);
        QTest::qWait(CustomImageWidget::fadeInMs + 100);
        QVERIFY(Screenshot::save(*_screen, "notification_screen_" + mode));
        // A card that cannot be deleted, held on its way to opening.
        drag(card(3), -320);
        QVERIFY(Screenshot::save(*_screen, "notification_swipe_open_" + mode));
        // Brings the card back before the next picture; letting go at -320 could open the order.
        cancelDrag(card(3));
        drag(card(2), 300);
        QVERIFY(Screenshot::save(*_screen, "notification_swipe_delete_" + mode));
        cancelDrag(card(2));

        NotificationModel withPicture = card(4)->notification();
        NotificationDialogWidget dialog(withPicture, backend().baseUrl() + picturePath);
        dialog.resize(dialog.sizeHint());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* picture = dialog.findChild<CustomImageWidget*>("notificationDialogPicture");
        QTRY_COMPARE(picture->state(), CustomImageWidget::State::loaded);
        QTest::qWait(CustomImageWidget::fadeInMs + 100);
        QVERIFY(Screenshot::save(dialog, "notification_dialog_" + mode));

        // The download is allowed to finish here too, and the failed check brings up the error
        // state for the last picture.
        _wiring->codeSignature().trusted = false;
        // The installer comes slowly, so the bar has something to show.
        ScriptedResponse slow =
            ScriptedResponse::text(200, QByteArray(64 * 1024, 'x'), "application/octet-stream");
        // 64 KiB in pieces of 4 KiB makes 16 pieces; with 150 ms between them the download takes a
        // little over two seconds, long enough to catch it halfway.
        slow.chunkBytes = 4096;
        slow.chunkPauseMs = 150;
        backend().respond("GET", installerPath, slow);
        UpdateDetailsDialog update(_splash, _updates.get());
        update.resize(520, 460);
        update.show();
        QVERIFY(QTest::qWaitForWindowExposed(&update));
        QVERIFY(Screenshot::save(update, "update_dialog_ready_" + mode));
        QTest::mouseClick(update.findChild<CustomButtonWidget*>("updateNowButton"), Qt::LeftButton);
        // A quarter is 4 of the 16 pieces. The generous limit is for slow machines; the wait ends
        // as soon as the value is reached.
        QTRY_VERIFY_WITH_TIMEOUT(_updates->progress() >= 0.25, 60'000);
        // Lets the dialog catch up with the controller's progress before it is drawn into the
        // picture.
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(update, "update_dialog_downloading_" + mode));
        QTRY_COMPARE_WITH_TIMEOUT(_updates->status(), AutoUpdateStatus::error, 60'000);
        QTRY_VERIFY(update.findChild<QLabel*>("updateErrorText"));
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(update, "update_dialog_failed_" + mode));
    }
};

}  // namespace NotificationScreenTest

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(NotificationScreenTest::TestNotificationScreen)
#include "tst_notification_screen.moc"
