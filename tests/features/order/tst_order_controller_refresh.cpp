/*
 * Drives the order controller through whole refreshes against a scripted backend, then checks the
 * board's list, the alert sound, the saved id lists, the log and the number of requests. Each test
 * gets a new WiringFixture from init(), writes saved ids into the store if it needs them, and only
 * then calls start(), which plays the program's launch. Two sources feed the controller: the list
 * answer set with serveList(), and the single orders in _orders, which a handler from init()
 * serves by id. The tests then await the controller's tasks and read its state. Work the
 * controller starts on its own can outlast those tasks, so such results are polled for or settled
 * first.
 */
#include <QSignalSpy>
#include <QtTest>

#include "features/order/controllers/order_controller.h"
#include "features/order/order_registration.h"
#include "features/order/order_test_paths.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "helper/alerts/new_order_alert.h"
#include "helper/get_di.h"
#include "support/file_stamp.h"
#include "support/order_test_data.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"

namespace OrderControllerRefreshTest {

using namespace OrderTestData;

namespace {

const QString profilePath = QStringLiteral("/api/v1/vendor/profile");

// Keeps the list's order, so the comparisons check position as well as membership. A missing list
// gives the same empty result as an empty one, so tests that must tell them apart look at the
// optional itself. An order without an id appears as -1.
QList<qint64> idsOf(const std::optional<QList<OrderModel>>& orders) {
    QList<qint64> ids;
    if (orders)
        for (const OrderModel& o : *orders) ids.append(o.id.value_or(-1));
    return ids;
}

// Text, level and the order category must all match on one and the same entry. The text is
// compared whole, and the entry's detail is not looked at.
bool logged(const QString& message, LogLevel level) {
    for (const LogEntry& e : AppLogger::instance().memoryLogs())
        if (e.message == message && e.level == level && e.category == LogCategory::order)
            return true;
    return false;
}

}  // namespace

// The refresh of the running orders against the double: the merge with what this PC keeps on
// the board, the new-order alert, failed and malformed answers, the item lines.
class TestOrderControllerRefresh : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Points into the fixture and owns nothing; it is set in init() and cleared in cleanup()
    // before the fixture goes.
    BackendDouble* _backend = nullptr;
    // The orders the double serves one by one, by id.
    QHash<qint64, Json> _orders;

    // Call this only after start(), which registers the order feature.
    OrderController& controller() { return Get::find<OrderController>(); }
    // Blocks until the refresh has ended, so the checks after it see the finished merge. It is
    // used with failing answers too, so the outcome is read from the controller's state.
    void refresh() { awaitTask(ended(controller().getCurrentOrders())); }
    // The answer stays in place until another one replaces it. Several tests count on that and
    // refresh twice after a single call.
    void serveList(const Json& list) {
        _backend->respond("GET", currentOrders, ScriptedResponse::json(200, list));
    }
    // Called by the tests and not by init(), so that a test can first save ids in the store, as if
    // an earlier run had left them there.
    void start() {
        registerProfile();
        registerOrder();
    }

private Q_SLOTS:
    void init() {
        ApiClientOptions options = ApiFixture::fastOptions();
        // Tests refresh several times within moments and change the answer in between; a list
        // served from a cache would hide the new one.
        options.pollingCacheAgeMs = 0;
        _wiring = std::make_unique<WiringFixture>(options);
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-loja"));
        _backend = &_wiring->backend();
        _orders.clear();
        // The handler reads _orders when a request arrives, not when it is installed, so a test
        // may add or change orders at any later point. An id that is not there gets a 404, which
        // is how tests make a single fetch fail.
        _backend->on("GET", singleOrder, [this](const RecordedRequest& r) {
            const qint64 id = orderIdOf(r);
            if (!_orders.contains(id)) return ScriptedResponse::json(404, Json::object());
            return ScriptedResponse::json(200, _orders.value(id));
        });
        // The alert is reached through static calls and does not belong to the fixture, so a
        // repeat left on would carry over into the next test. It is stopped here as well as in
        // cleanup(), because a failed check there returns before its own stop.
        NewOrderAlert::stop();
    }
    void cleanup() {
        // Fetches the controller started by itself end before the client goes.
        if (_wiring) QVERIFY(_wiring->settle());
        NewOrderAlert::stop();
        // Cleared before the fixture that owns the double is destroyed, so the pointer does not
        // outlive its target.
        _backend = nullptr;
        _wiring.reset();
    }

    // Three answers in a row: a good list that sets what is known, a failure that must change
    // nothing, and a good list with new ids.
    void onlyOrdersNewSinceTheLastGoodListRing() {
        start();
        serveList(Json::array({order(1, "pending", "delivery"), order(2, "pending", "take_away")}));
        refresh();
        QCOMPARE(idsOf(controller().currentOrderList()), (QList<qint64>{1, 2}));
        QCOMPARE(_wiring->audio().playCount(), 0);  // the first list only counts as known

        // A failed list keeps the board and is not a list the next one is compared with.
        _backend->respond("GET", currentOrders, ScriptedResponse::json(500, Json::object()));
        refresh();
        QCOMPARE(idsOf(controller().currentOrderList()), (QList<qint64>{1, 2}));
        QCOMPARE(_wiring->audio().playCount(), 0);

        // Order 2 only changes its status and stays a known id, while 3 and 4 are new. The two new
        // orders together give one sound, not two.
        serveList(Json::array({order(1, "pending", "delivery"), order(2, "confirmed", "take_away"),
                               order(3, "pending", "delivery", "ifood"),
                               order(4, "confirmed", "delivery")}));
        refresh();
        QCOMPARE(idsOf(controller().currentOrderList()), (QList<qint64>{1, 2, 3, 4}));
        QCOMPARE(_wiring->audio().played(), QStringList{"notification.mp3"});
        // No profile is loaded here, yet the alert repeats because of the ifood order. A lone
        // catalog_online order without a profile rings once and does not repeat, as the "no
        // profile" row further down shows.
        QVERIFY(NewOrderAlert::isRepeating());
        // The same list again rings no more.
        NewOrderAlert::stop();
        refresh();
        QCOMPARE(_wiring->audio().playCount(), 1);
    }

    // After a failure the list is still missing, not empty, and the first load is still open. The
    // next good list therefore takes the role of the first one: order 5 is pending and new to the
    // controller, but it is only noted as known.
    void failedFirstListDoesNotCountAsFirst() {
        start();
        _backend->respond("GET", currentOrders, ScriptedResponse::json(500, Json::object()));
        refresh();
        QVERIFY(!controller().currentOrderList());
        QVERIFY(!controller().firstLoadDone());
        serveList(Json::array({order(5, "pending", "delivery")}));
        refresh();
        QCOMPARE(_wiring->audio().playCount(), 0);
        QVERIFY(controller().firstLoadDone());
    }

    void vendorCreatedOrdersNeverRingAlsoAfterARestart() {
        // Ids are saved as text. "abc" is not a number and is dropped without losing its
        // neighbours, which leaves 12 and 15.
        _wiring->store().setStringList(AppConstants::vendorCreatedOrderIdsKey, {"12", "abc", "15"});
        start();
        // Checked before any refresh, so the saved ids must already be loaded by the time the
        // controller is first used.
        QCOMPARE(QList<qint64>(controller().vendorCreatedOrderIds().begin(),
                               controller().vendorCreatedOrderIds().end()),
                 (QList<qint64>{12, 15}));
        // The empty list uses up the silent first load. Without it, order 15 would stay quiet just
        // for being in the first list, and the test would prove nothing about vendor-created ids.
        serveList(Json::array());
        refresh();
        serveList(Json::array({order(15, "pending", "delivery")}));
        refresh();
        QCOMPARE(_wiring->audio().playCount(), 0);
    }

    // Each row gives the restaurant's switches and the expected sound, repeat and banner. Switches
    // a row leaves out show the defaults: with only the sound turned off, the banner is still
    // asked for.
    void catalogueOrdersFollowTheRestaurantSwitches_data() {
        QTest::addColumn<Json>("restaurant");  // null: no profile loaded
        QTest::addColumn<bool>("rings");
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<bool>("active");  // a banner was asked for

        QTest::newRow("no profile") << Json() << true << false << true;
        QTest::newRow("sound off, banner on")
            << Json{{"id", 1}, {"new_order_sound_enabled", false}} << false << false << true;
        // One switch is the number 0 and the other the boolean false, so both ways of writing
        // "off" must be understood.
        QTest::newRow("both off") << Json{{"id", 1},
                                          {"new_order_sound_enabled", 0},
                                          {"new_order_notification_enabled", false}}
                                  << false << false << false;
        // Here "on" is the number 1, and it turns the single ring into a repeating one.
        QTest::newRow("continuous sound")
            << Json{{"id", 1}, {"new_order_sound_continuous", 1}} << true << true << true;
    }
    void catalogueOrdersFollowTheRestaurantSwitches() {
        QFETCH(Json, restaurant);
        QFETCH(bool, rings);
        QFETCH(bool, repeats);
        QFETCH(bool, active);
        start();
        // The null row skips the profile request, so the controller has to decide without a
        // restaurant.
        if (!restaurant.is_null()) {
            _backend->respond("GET", profilePath,
                              ScriptedResponse::json(
                                  200, {{"id", 1}, {"restaurants", Json::array({restaurant})}}));
            awaitTask(ended(Get::find<ProfileController>().getProfile()));
            // Guards the rows below it: if the restaurant had not been loaded, they would test the
            // defaults instead of the switches.
            QVERIFY(Get::find<ProfileController>().currentRestaurant());
        }
        // Sets an empty known list, so that order 21 counts as new in the next refresh.
        serveList(Json::array());
        refresh();
        serveList(Json::array({order(21, "pending", "delivery", "catalog_online")}));
        refresh();
        QCOMPARE(_wiring->audio().playCount(), rings ? 1 : 0);
        QCOMPARE(NewOrderAlert::isRepeating(), repeats);
        QCOMPARE(NewOrderAlert::isActive(), active);
    }

    // With both switches off, a catalog_online order alone would neither ring nor show a banner,
    // as the "both off" row above shows.
    void anyOtherChannelRingsWhateverTheSwitches() {
        start();
        _backend->respond("GET", profilePath,
                          ScriptedResponse::json(
                              200, {{"id", 1},
                                    {"restaurants",
                                     Json::array({{{"id", 1},
                                                   {"new_order_sound_enabled", false},
                                                   {"new_order_notification_enabled", false}}})}}));
        awaitTask(ended(Get::find<ProfileController>().getProfile()));
        serveList(Json::array());
        refresh();
        // Both orders arrive in one refresh. The silenced catalogue order must not hold back the
        // alert for the ifood one, and the two give a single sound.
        serveList(Json::array({order(31, "pending", "delivery", "catalog_online"),
                               order(32, "pending", "delivery", "ifood")}));
        refresh();
        QCOMPARE(_wiring->audio().playCount(), 1);
        QVERIFY(NewOrderAlert::isRepeating());
        QVERIFY(NewOrderAlert::isActive());
    }

    // The list holds five entries, three of them unreadable in different ways: 42 has an amount
    // that is no number, the bare 7 is not an object, and the copy of 43 has no id. The readable
    // 41 and 44 must survive in their order.
    void oneMalformedOrderIsSkippedAndLogged() {
        start();
        Json bad = order(42, "pending", "delivery");
        // Text with a decimal comma cannot be read as a number, so the whole order is refused
        // rather than shown with a wrong amount.
        bad["order_amount"] = "45,90";
        Json noId = order(43, "pending", "delivery");
        noId.erase("id");
        noId["eat_in"] = 1;
        serveList(Json::array(
            {order(41, "pending", "delivery"), bad, 7, noId, order(44, "confirmed", "take_away")}));
        refresh();
        QCOMPARE(idsOf(controller().currentOrderList()), (QList<qint64>{41, 44}));
        bool withId = false;
        int errors = 0;
        for (const LogEntry& e : AppLogger::instance().memoryLogs()) {
            if (e.message != QStringLiteral("Pedido ilegível ignorado na lista")) continue;
            QCOMPARE(e.level, LogLevel::error);
            QCOMPARE(e.category, LogCategory::order);
            ++errors;
            // The space after 42 ends the number, so an id such as 420 would not match. Only this
            // entry is checked for its id; the bare 7 and the order without one have none to
            // report.
            if (e.detail && e.detail->startsWith(QLatin1String("order_id=42 "))) withId = true;
        }
        QCOMPARE(errors, 3);
        QVERIFY(withId);
    }

    // A refresh asked for while one runs (the board's button during the dashboard's poll) waits
    // for that one: one set of requests goes, and the screens see one change.
    void aRefreshAskedForMeanwhileSharesTheRunningOne() {
        // Order 50 is saved as delivered here but is not in the server's list, so one refresh
        // needs two requests: the list and the single order. Both are counted below.
        _wiring->store().setStringList(AppConstants::recentlyDeliveredOrderIdsKey, {"50"});
        _orders.insert(50, order(50, "delivered", "delivery"));
        start();
        ScriptedResponse list =
            ScriptedResponse::json(200, Json::array({order(1, "confirmed", "delivery")}));
        // A held answer keeps the first refresh running until releaseHeld(), which opens the
        // window for the second call.
        _backend->respond("GET", currentOrders, list.held());
        QSignalSpy changes(&controller(), &Controller::changed);
        const auto first = startTask(controller().getCurrentOrders());
        // Waits until the request has really reached the double; only then is it certain that the
        // second call overlaps the first.
        QTRY_COMPARE(_backend->heldCount(), 1);
        const auto second = startTask(controller().getCurrentOrders());
        QVERIFY(!second.done());
        _backend->releaseHeld();
        QVERIFY(first.wait());
        QVERIFY(second.wait());
        // Lets any leftover work end before counting, so that a late extra request or change
        // signal would be noticed.
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(currentOrders), 1);
        QCOMPARE(_backend->requestCount(singleOrder), 1);
        QCOMPARE(idsOf(controller().currentOrderList()), (QList<qint64>{1, 50}));
        QCOMPARE(changes.count(), 1);
        // Once it has ended, the next refresh asks again.
        serveList(Json::array({order(1, "confirmed", "delivery")}));
        refresh();
        QCOMPARE(_backend->requestCount(currentOrders), 2);
    }

    // The board is refreshed every 15 s all day: a refresh that brings nothing new leaves the
    // settings file alone.
    void refreshesWithNothingNewWriteNoSettings() {
        // The first refresh does have something to write: 51 turns out to be finalized and is
        // dropped from the saved ids. The measuring starts only after that.
        _wiring->store().setStringList(AppConstants::recentlyDeliveredOrderIdsKey, {"50", "51"});
        _orders.insert(50, order(50, "delivered", "delivery"));
        _orders.insert(51, order(51, "finalized", "delivery"));
        start();
        serveList(
            Json::array({order(1, "confirmed", "delivery"), order(2, "pending", "delivery")}));
        refresh();
        QCOMPARE(*_wiring->store().getStringList(AppConstants::recentlyDeliveredOrderIdsKey),
                 QStringList{"50"});
        // The write from the first refresh has to be over before a stamp is taken, or it would be
        // counted against a later one.
        QVERIFY(_wiring->settle());
        const QString settings = _wiring->store().filePath();
        const QString before = fileStampOf(settings);
        // An empty stamp would compare equal to itself in every round, and the test would pass
        // without having watched a file.
        QVERIFY(!before.isEmpty());
        int writes = 0;
        for (int i = 0; i < 10; ++i) {
            // A new stamp is taken in each round, so one write counts once and does not mark all
            // the rounds after it.
            const QString stamp = fileStampOf(settings);
            refresh();
            QVERIFY(_wiring->settle());
            if (fileStampOf(settings) != stamp) ++writes;
        }
        QCOMPARE(writes, 0);
        QCOMPARE(idsOf(controller().currentOrderList()), (QList<qint64>{1, 2, 50}));
    }

    void locallyKeptOrdersJoinTheServerList() {
        // Delivered here before a restart: 50 is still delivered, 51 was finalised elsewhere.
        _wiring->store().setStringList(AppConstants::recentlyDeliveredOrderIdsKey, {"50", "51"});
        _orders.insert(50, order(50, "delivered", "delivery"));
        _orders.insert(51, order(51, "finalized", "delivery"));
        start();
        serveList(Json::array({order(1, "confirmed", "delivery")}));
        refresh();
        // Order 50 is placed after the server's orders. Order 51 is finalized, so it leaves both
        // the board and the saved ids.
        QCOMPARE(idsOf(controller().currentOrderList()), (QList<qint64>{1, 50}));
        QCOMPARE(*_wiring->store().getStringList(AppConstants::recentlyDeliveredOrderIdsKey),
                 QStringList{"50"});
        // Held orders are not fetched again.
        const int fetches = _backend->requestCount(singleOrder);
        // The list still lacks 50, so the board must keep it from what the controller already
        // holds.
        refresh();
        QCOMPARE(_backend->requestCount(singleOrder), fetches);
        QCOMPARE(idsOf(controller().currentOrderList()), (QList<qint64>{1, 50}));
    }

    void injectedBeforeAnyRefreshComesWithTheFirstOne() {
        start();
        _orders.insert(60, order(60, "pending", "take_away"));
        // With an address the fetched order is complete, unlike the bare take-away in
        // takeAwayWithoutAddressIsCompletedOnce().
        _orders[60]["delivery_address"] = {{"address", "Balcão"}};
        serveList(Json::array({order(1, "confirmed", "delivery")}));
        // Nothing has been refreshed yet, but the board shows order 1 as well afterwards:
        // injecting before the first load also brings in the server's list.
        awaitTask(ended(controller().fetchAndInjectOrder(60)));
        QCOMPARE(idsOf(controller().currentOrderList()), (QList<qint64>{1, 60}));
        // Being vendor-created and being injected are kept apart. The first is saved and lasts,
        // which keeps order 60 silent; the second ends as soon as the server lists the order.
        QVERIFY(controller().isVendorCreated(60));
        QCOMPARE(*_wiring->store().getStringList(AppConstants::vendorCreatedOrderIdsKey),
                 QStringList{"60"});
        // Once the server's list carries it, it is no longer injected.
        serveList(
            Json::array({order(1, "confirmed", "delivery"), order(60, "pending", "take_away")}));
        refresh();
        QVERIFY(controller().injectedOrderIds().empty());
        QCOMPARE(_wiring->audio().playCount(), 0);
    }

    // The list gives order 70 without an address and the single-order answer gives it with one, so
    // an address on the board can only come from the extra fetch.
    void takeAwayWithoutAddressIsCompletedOnce() {
        start();
        Json full = order(70, "confirmed", "take_away");
        full["delivery_address"] = {{"contact_person_name", "Ana"}, {"address", "Balcão 2"}};
        _orders.insert(70, full);
        serveList(Json::array({order(70, "confirmed", "take_away")}));
        refresh();
        // The extra fetch is not part of the awaited refresh, so its result is polled for.
        QTRY_VERIFY(controller().orderCache().contains(70));
        QTRY_VERIFY(controller().currentOrderList()->at(0).deliveryAddress.has_value());
        QCOMPARE(controller().currentOrderList()->at(0).deliveryAddress->address,
                 QStringLiteral("Balcão 2"));
        // The list is still the bare one. The address must come from the cache and not be
        // overwritten, and the request count below shows that nothing was fetched again.
        refresh();
        QCOMPARE(controller().currentOrderList()->at(0).deliveryAddress->address,
                 QStringLiteral("Balcão 2"));
        QCOMPARE(_backend->requestCount(singleOrder), 1);
    }

    // Tells an empty list (0) from no list at all (-1). An answer of an unexpected shape gives an
    // empty list and a warning, while one unreadable line gives no list and an error.
    void itemLinesThatCannotAllBeReadAreNoList_data() {
        QTest::addColumn<Json>("body");
        QTest::addColumn<int>("lines");  // -1: no list
        QTest::addColumn<QString>("logged");

        QTest::newRow("a list") << Json::array(
                                       {line(1, 7, "Pizza", 30, 1), line(2, 7, "Suco", 8, 2)})
                                << 2 << QString();
        QTest::newRow("order with details")
            << Json{{"order", {{"id", 7}, {"details", Json::array({line(1, 7, "Pizza", 30, 1)})}}}}
            << 1 << QString();
        // Details that are present but empty are a valid answer, so nothing is logged.
        QTest::newRow("own details empty") << Json{{"details", Json::array()}} << 0 << QString();
        QTest::newRow("a number") << Json(5) << 0 << "Formato inesperado em /order-details";
        Json broken = line(2, 7, "Suco", 8, 2);
        broken["add_ons"] = Json::array({{{"name", "Gelo"}}});
        QTest::newRow("second line unreadable") << Json::array({line(1, 7, "Pizza", 30, 1), broken})
                                                << -1 << "Erro ao parsear detalhes do pedido";
    }
    void itemLinesThatCannotAllBeReadAreNoList() {
        QFETCH(Json, body);
        QFETCH(int, lines);
        QFETCH(QString, logged);
        start();
        _backend->respond("GET", orderDetails, ScriptedResponse::json(200, body));
        awaitTask(ended(controller().getOrderDetails(7)));
        const auto& list = controller().orderDetailsList();
        QCOMPARE(list ? int(list->size()) : -1, lines);
        // The local column hides the helper of the same name, hence the full qualification. The
        // level follows from how the text begins: "Erro" means error, anything else warning.
        if (!logged.isEmpty())
            QVERIFY(OrderControllerRefreshTest::logged(
                logged, logged.startsWith("Erro") ? LogLevel::error : LogLevel::warning));
    }

    // The first answer carries a subscription and the second is a bare list without one. The model
    // from the first must still be there after the second, although that one was asked for a
    // different order.
    void scheduleComesWithTheLinesAndStays() {
        start();
        _backend->respondSequence(
            "GET", orderDetails,
            {ScriptedResponse::json(200, {{"order",
                                           {{"details", Json::array()},
                                            {"subscription", {{"id", 4}, {"type", "daily"}}}}}}),
             ScriptedResponse::json(200, Json::array())});
        awaitTask(ended(controller().getOrderDetails(7)));
        QCOMPARE(controller().subscriptionModel()->id, 4);
        awaitTask(ended(controller().getOrderDetails(8)));
        QCOMPARE(controller().subscriptionModel()->id, 4);
    }

    void selectingAnOrderWithOnlyItsId() {
        start();
        _orders.insert(80, order(80, "confirmed", "delivery"));
        _orders[80]["delivery_man"] = {{"id", 3}, {"f_name", "Rui"}};
        // The order passed in has only its id, so the delivery man's name can only come from the
        // fetched order.
        awaitTask(ended(controller().setOrderDetails(OrderModel::withId(80))));
        QCOMPARE(controller().selectedOrder()->deliveryMan->fName, QStringLiteral("Rui"));
        // A fetch that fails leaves the selection.
        awaitTask(ended(controller().setOrderDetails(OrderModel::withId(81))));
        // Order 81 is not in _orders, so its fetch got a 404 and 80 stays selected.
        QCOMPARE(controller().selectedOrder()->id, 80);
    }

    void historyPagesByStatus() {
        start();
        _backend->on(
            "GET", QStringLiteral("/api/v1/vendor/completed-orders"), [](const RecordedRequest& r) {
                // The returned id shows which request it answers: 100 plus the page for completed
                // orders, 900 plus the page for refunded ones. Page 2 gives 102 or 902.
                const bool refunded = r.query.contains(QLatin1String("status=refunded"));
                const qint64 base = refunded ? 900 : 100;
                // Takes the text after "offset=" up to the next "&", so
                // "status=refunded&offset=1&limit=10" gives 1.
                const qint64 page =
                    r.query.section(QStringLiteral("offset="), 1).section('&', 0, 0).toLongLong();
                // The total is a number while limit and offset are text, and the controller must
                // read both. A total of 30 at 10 a page makes three pages.
                return ScriptedResponse::json(
                    200, {{"total_size", 30},
                          {"limit", "10"},
                          {"offset", std::to_string(page)},
                          {"orders", Json::array({order(base + page, "delivered", "delivery")})}});
            });
        for (int page = 1; page <= 3; ++page)
            awaitTask(ended(controller().getPaginatedOrders(page, false)));
        QCOMPARE(idsOf(controller().historyOrders()), (QList<qint64>{101, 102, 103}));
        // Switching the status drops the old list at once and starts fetching page 1 by itself, so
        // the list is first missing and then polled for.
        controller().setHistoryIndex(2);
        QVERIFY(!controller().historyOrders());
        QTRY_VERIFY(controller().historyOrders().has_value());
        QCOMPARE(idsOf(controller().historyOrders()), (QList<qint64>{901}));
        QCOMPARE(_backend->requests().last().query,
                 QStringLiteral("status=refunded&offset=1&limit=10"));
        // A page already asked for is not asked again until the next reset.
        const QString completed = QStringLiteral("/api/v1/vendor/completed-orders");
        // Page 2 was already fetched for the previous status, but the switch reset that record, so
        // this call does go out. The same call again sends nothing and does not add 902 twice.
        awaitTask(ended(controller().getPaginatedOrders(2, false)));
        const int asked = _backend->requestCount(completed);
        awaitTask(ended(controller().getPaginatedOrders(2, false)));
        QCOMPARE(_backend->requestCount(completed), asked);
        QCOMPARE(idsOf(controller().historyOrders()), (QList<qint64>{901, 902}));
    }
};

}  // namespace OrderControllerRefreshTest

// This main creates a core application without a GUI, which gives the tasks and the polling checks
// an event loop. The moc file is included because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(OrderControllerRefreshTest::TestOrderControllerRefresh)
#include "tst_order_controller_refresh.moc"
