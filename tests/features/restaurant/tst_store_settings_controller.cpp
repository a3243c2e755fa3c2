/*
 * Drives the store settings controller through its real registration, with a scripted backend, a
 * recording snackbar and a fake navigator from the wiring fixture. A test scripts answers, calls
 * the controller and then checks the state it exposes, the requests sent, the messages shown and
 * the moves back. Several tests hold answers on the backend and release them in a chosen order, to
 * check what happens when openings or searches overlap. The catalogue controller takes part too,
 * because announcements and catalogue visibility show in its state.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QUrlQuery>

#include "api/api_checker.h"
#include "features/profile/domain/models/restaurant.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/restaurant_test_helpers.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "support/answer_bodies.h"
#include "support/event_loop.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/messages.h"

namespace StoreSettingsControllerTest {

namespace {

const QString schedulePath = QStringLiteral("/api/v1/vendor/schedule/store");
const QString announcementPath = QStringLiteral("/api/v1/vendor/update-announcment");
const QString visibilityPath = QStringLiteral("/api/v1/vendor/product/update-catalog-visibility");
const QString storeReviewsPath = QStringLiteral("/api/v1/vendor/product/reviews");

// A missing parameter and an empty one both give an empty text, so the review handler treats them
// alike as "no search".
QString queryItem(const RecordedRequest& request, const char* key) {
    return QUrlQuery(request.query).queryItemValue(QString::fromLatin1(key));
}

}  // namespace

class TestStoreSettingsController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // These three pointers are borrowed from the wiring fixture and are set again by init for each
    // test function.
    BackendDouble* _backend = nullptr;
    RecordingSnackbarSink* _snackbars = nullptr;
    FakeNavigator* _navigator = nullptr;

    // Looks the controller up on each use and holds no reference. The test of the ordering modes
    // relies on this: its first lookup comes after the configuration has been set.
    StoreSettingsController& controller() { return Get::find<StoreSettingsController>(); }
    RestaurantController& catalogue() { return Get::find<RestaurantController>(); }

    // The number of rebuilds the controller asks for while the events run.
    int rebuildsOf(const std::function<void()>& step) { return ::rebuildsOf(controller(), step); }

private Q_SLOTS:
    void init() {
        ApiChecker::resetUnauthorizedCount();
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _backend = &_wiring->backend();
        _snackbars = &_wiring->snackbars();
        _navigator = &_wiring->navigator();
        // The settings page lies above the root page, and the tests count how often a command
        // moves back from it.
        _navigator->stack = {QStringLiteral("/"), QStringLiteral("/store-settings")};
        registerRestaurant();

        // Holds just the messages that the tests compare. They are installed under the fallback
        // locale, which is then made the current one so that lookups find them.
        TranslationTable table;
        table[Messages::fallbackLocale().key()] = {
            {"schedule_added_successfully", "Horário adicionado"},
            {"can_not_disable_both_instance_order_and_schedule_order",
             "Não é possível desativar os dois"},
            {"something_went_wrong", "Algo deu errado"}};
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
    }

    void cleanup() {
        // Answers that a test still holds are let go first, because a request waiting on one could
        // not finish while the wiring settles.
        if (_backend) _backend->releaseHeld();
        // The reloads a successful command starts without waiting end before the wiring goes.
        if (_wiring) QVERIFY(_wiring->settle());
        Messages::install({});
        _backend = nullptr;
        _wiring.reset();
    }

    void bothWaysOfOrderingCannotBeOff() {
        StoreSettingsController& c = controller();
        // The first argument is the instant switch and the second the scheduled one, so only
        // instant ordering is on here. Turning it off is refused: the switch stays on and an error
        // message is shown.
        c.setOrderStatus(true, false);
        c.setInstantOrder(false);
        QVERIFY(c.instantOrder());
        QCOMPARE(_snackbars->custom.size(), 1);
        QCOMPARE(_snackbars->custom.first().message,
                 QStringLiteral("Não é possível desativar os dois"));
        QVERIFY(_snackbars->custom.first().isError);
        // With the scheduled way on, the instant one may go off, and no second message appears.
        // Turning off the scheduled way, by then the last one left, is refused in the same manner.
        c.setScheduleOrder(true);
        c.setInstantOrder(false);
        QVERIFY(!c.instantOrder());
        QVERIFY(c.scheduleOrder());
        QCOMPARE(_snackbars->custom.size(), 1);
        c.setScheduleOrder(false);
        QVERIFY(c.scheduleOrder());
        QCOMPARE(_snackbars->custom.size(), 2);

        _snackbars->clear();
        // The rule guards the two single switches. Setting both states at once accepts both off,
        // without a message.
        c.setOrderStatus(false, false);
        QVERIFY(!c.instantOrder());
        QVERIFY(!c.scheduleOrder());
        QVERIFY(_snackbars->custom.isEmpty());
    }

    // The form's two ordering switches start from the configuration fetched, never from the
    // store record: the one held when the controller is made, then every later fetch.
    void orderingModesFollowTheConfiguration() {
        registerSplash();
        auto& splash = Get::find<SplashController>();
        ConfigModel config;
        // The scheduled mode is left unset in the configuration, and the controller reads that as
        // off.
        config.instantOrder = true;
        splash.setConfigModel(config);
        QVERIFY(controller().instantOrder());
        QVERIFY(!controller().scheduleOrder());

        controller().setScheduleOrder(true);
        QVERIFY(controller().scheduleOrder());
        // Both modes are off in this record while both switches are on, so any influence of the
        // record would show as a change.
        Restaurant store;
        store.instantOrder = false;
        store.scheduleOrder = false;
        controller().initRestaurantData(store);
        QVERIFY(controller().instantOrder());
        QVERIFY(controller().scheduleOrder());

        // The answer names just the scheduled mode. The missing instant mode counts as off, so
        // that switch goes from on to off without being mentioned.
        _backend->respond("GET", QStringLiteral("/api/v1/config"),
                          ScriptedResponse::json(200, {{"schedule_order", true}}));
        QVERIFY(awaitTask(splash.getConfigData()));
        QVERIFY(!controller().instantOrder());
        QVERIFY(controller().scheduleOrder());
        // A failed fetch leaves the switches as they were.
        controller().setInstantOrder(true);
        _backend->respond("GET", QStringLiteral("/api/v1/config"),
                          ScriptedResponse::json(500, errorBody("x")));
        QVERIFY(!awaitTask(splash.getConfigData()));
        QVERIFY(controller().instantOrder());
    }

    void theAddedPeriodsBody() {
        _backend->respond("POST", schedulePath,
                          ScriptedResponse::json(200, Json{{"id", "41"}, {"message", "ok"}}));
        Schedules period;
        period.day = 1;
        period.openingTime = QStringLiteral("08:30");
        period.closingTime = QStringLiteral("17:00");
        // The times go in as 08:30 and 17:00 and are sent with seconds added. The store id was not
        // set on the period, and it is sent as null.
        QVERIFY(awaitTask(ended(controller().addSchedule(period))));
        QCOMPARE(_backend->requestsTo(schedulePath).last().body,
                 QByteArray(R"({"id":null,"restaurant_id":null,"day":1,)"
                            R"("opening_time":"08:30:00","closing_time":"17:00:00"})"));
        // The id may come as its text.
        QCOMPARE(controller().scheduleList()->last().id, 41);
    }

    // Only the cuisine list of the form opened last fills the choice, and only a list that
    // arrived counts as loaded: the save then sends the choice, else the store's own cuisines.
    void theLastOpeningsCuisinesCount() {
        const QString cuisinePath = QStringLiteral("/api/v1/cuisine");
        // Makes a list of two cuisines whose second id is always 2, the store's own cuisine. The
        // first id varies, 7 or 8, and shows which answer was taken.
        const auto list = [](qint64 id) {
            return Json{{"Cuisines", Json::array({{{"id", id}, {"name", "A"}, {"status", 1}},
                                                  {{"id", 2}, {"name", "B"}, {"status", 1}}})}};
        };
        Restaurant store;
        Cuisine two;
        two.id = 2;
        store.cuisine = QList<Cuisine>{two};
        // After a failed fetch the choice is an empty list, not an absent one, and the list does
        // not count as loaded.
        _backend->respond("GET", cuisinePath, ScriptedResponse::json(500, errorBody("x")));
        controller().initRestaurantData(store);
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(!controller().cuisineListLoaded());
        QVERIFY(controller().selectedCuisines()->isEmpty());

        // The first of the two answers is held, which leaves time for another opening while the
        // request is under way.
        _backend->respondSequence(
            "GET", cuisinePath,
            {ScriptedResponse::json(200, list(7)).held(), ScriptedResponse::json(200, list(8))});
        controller().initRestaurantData(store);
        QVERIFY(_backend->waitForHeld(1, 60'000));
        // A second opening while the list is on its way shares that answer.
        controller().initRestaurantData(store);
        EventLoop::runQueued();
        // Two requests so far: the failed one and the held one. The opening just before added
        // none.
        QCOMPARE(_backend->requestsTo(cuisinePath).size(), 2);
        _backend->releaseHeld();
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(controller().cuisineListLoaded());
        QCOMPARE(controller().cuisineModel()->cuisines->first().id, 7);
        // The choice holds positions in the list, not cuisine ids: the store's cuisine 2 stands
        // second, so its position is 1.
        QCOMPARE(*controller().selectedCuisines(), QList<int>{1});
        // A later opening reads the list afresh.
        controller().initRestaurantData(store);
        QVERIFY(_wiring->settle(60'000));
        QCOMPARE(_backend->requestsTo(cuisinePath).size(), 3);
        QCOMPARE(controller().cuisineModel()->cuisines->first().id, 8);
        QCOMPARE(*controller().selectedCuisines(), QList<int>{1});
    }

    void aPeriodIsSentWithSeconds() {
        _backend->respond("POST", schedulePath, ScriptedResponse::json(200, Json{{"id", 88}}));
        Schedules period;
        period.day = 1;
        period.openingTime = QStringLiteral("08:00");
        period.closingTime = QStringLiteral("12:00");
        QVERIFY(awaitTask(ended(controller().addSchedule(period))));
        const Json body = _backend->requestsTo(schedulePath).last().json();
        QCOMPARE(body["opening_time"].get<std::string>(), std::string("08:00:00"));
        QCOMPARE(body["closing_time"].get<std::string>(), std::string("12:00:00"));
        // The new period joins the list under the id from the answer, 88, and with the completed
        // times, without a reload of the store.
        QCOMPARE(controller().scheduleList()->size(), 1);
        QCOMPARE(controller().scheduleList()->first().id, 88);
        QCOMPARE(controller().scheduleList()->first().openingTime, QStringLiteral("08:00:00"));
        QCOMPARE(_navigator->routesOf("back").size(), 1);
        QCOMPARE(_snackbars->custom.first().message, QStringLiteral("Horário adicionado"));
        QVERIFY(!controller().scheduleLoading());

        // A refused period leaves the list as it was and does not move back, so the user can
        // correct the entry. The loading flag must still be cleared.
        _backend->respond("POST", schedulePath, ScriptedResponse::json(422, Json::object()));
        QVERIFY(awaitTask(ended(controller().addSchedule(period))));
        QCOMPARE(controller().scheduleList()->size(), 1);
        QCOMPARE(_navigator->routesOf("back").size(), 1);
        QVERIFY(!controller().scheduleLoading());

        // The deletion names the period by its path. On success it is taken out of the list and
        // the page moves back, the second time in this test.
        _backend->respond("POST", QStringLiteral("/api/v1/vendor/schedule/88"),
                          ScriptedResponse::json(200, Json::object()));
        QVERIFY(awaitTask(ended(controller().deleteSchedule(88))));
        QVERIFY(controller().scheduleList()->isEmpty());
        QCOMPARE(_navigator->routesOf("back").size(), 2);
    }

    void announcementBody() {
        _backend->respond("POST", announcementPath, ScriptedResponse::json(200, Json::object()));
        QVERIFY(awaitTask(ended(controller().updateAnnouncement(1, QStringLiteral("Fechado")))));
        QCOMPARE(_backend->requestsTo(announcementPath).last().json(),
                 Json::parse("{\"announcement_status\": \"1\", \"announcement_message\": "
                             "\"Fechado\", \"_method\": \"put\"}"));
        QCOMPARE(_navigator->routesOf("back").size(), 1);
        // The loading flag checked for an announcement is the catalogue controller's, not one of
        // the settings controller.
        QVERIFY(!catalogue().isLoading());

        // After a failure there is no further move back, but the loading flag still has to be
        // cleared, or the page would stay blocked.
        _backend->respond("POST", announcementPath, ScriptedResponse::json(500, Json::object()));
        QVERIFY(awaitTask(ended(controller().updateAnnouncement(0, QString()))));
        QCOMPARE(_navigator->routesOf("back").size(), 1);
        QVERIFY(!catalogue().isLoading());
    }

    void storeFormAndItsSave() {
        _backend->respond(
            "GET", QStringLiteral("/api/v1/cuisine"),
            ScriptedResponse::json(
                200, Json::parse("{\"Cuisines\": [{\"id\": 1, \"name\": \"Italiana\"},"
                                 " {\"id\": 2, \"name\": \"Árabe\"}]}")));
        Restaurant store;
        Cuisine arabe;
        arabe.id = 2;
        store.cuisine = QList<Cuisine>{arabe};
        store.veg = 1;
        store.nonVeg = 0;
        store.halalTagStatus = true;
        // The blank inside "Wi Fi" is removed when the form is saved, and the entries are joined
        // with a comma into one field.
        store.characteristics = QStringList{"Wi Fi", "Estacionamento"};
        controller().initRestaurantData(store);
        // The store record has no schedules, which gives an empty list and not an absent one.
        QVERIFY(controller().scheduleList()->isEmpty());
        QVERIFY(controller().isRestVeg());
        QVERIFY(!controller().isRestNonVeg());
        QCOMPARE(controller().isHalalActive(), std::optional<bool>(true));
        // Opening the form only starts the cuisine request, so the test keeps processing events
        // until the list has arrived.
        QTRY_VERIFY(controller().cuisineModel().has_value());
        QCOMPARE(*controller().selectedCuisines(), QList<int>{1});
        QCOMPARE(
            rebuildsOf([] { Get::find<StoreSettingsController>().setSelectedCuisineIndex(1); }), 0);

        _backend->respond("POST", businessPath, ScriptedResponse::json(200, Json::object()));
        QVERIFY(awaitTask(ended(controller().updateRestaurant(store, {"2"}, {}))));
        QCOMPARE(_backend->requestsTo(businessPath).last().formField("characteristics"),
                 QStringLiteral("WiFi,Estacionamento"));
        QCOMPARE(_navigator->routesOf("back").size(), 1);

        // Opening the form for a store without details must clear the characteristics kept from
        // the one before.
        Restaurant bare;
        controller().initRestaurantData(bare);
        QVERIFY(controller().scheduleList()->isEmpty());
        QVERIFY(controller().characteristics()->isEmpty());
    }

    void catalogVisibility() {
        _backend->respond(
            "GET", listPath,
            ScriptedResponse::json(
                200, Json::parse("{\"total_size\": 2, \"products\": [{\"id\": 1,"
                                 " \"name\": \"A\"}, {\"id\": 2, \"name\": \"B\"}]}")));
        // The products have to be loaded first, because a successful visibility update is applied
        // to the catalogue's own list.
        awaitTask(catalogue().getProductList("1", "all"));
        _backend->respond("POST", visibilityPath, ScriptedResponse::json(200, Json::object()));
        // The ids are the complete set to be shown, not a change to it: sending {2} hides product
        // 1 and keeps product 2 visible. An empty set then hides product 2 as well.
        QVERIFY(awaitTask(controller().updateCatalogVisibility({2})));
        QVERIFY(!catalogue().productList()->at(0).showInCatalog);
        QVERIFY(catalogue().productList()->at(1).showInCatalog);
        QVERIFY(awaitTask(controller().updateCatalogVisibility({})));
        QVERIFY(!catalogue().productList()->at(1).showInCatalog);

        // This error body has no message of its own, so the general text is shown and the call
        // gives false.
        _backend->respond("POST", visibilityPath, ScriptedResponse::json(500, Json::object()));
        _snackbars->clear();
        QVERIFY(!awaitTask(controller().updateCatalogVisibility({1})));
        QCOMPARE(_snackbars->custom.last().message, QStringLiteral("Algo deu errado"));
        QVERIFY(!controller().catalogVisibilityLoading());
    }

    void switchesAndPictures() {
        StoreSettingsController& c = controller();
        // The switch has no value before the first toggle, and toggling counts that as off, so the
        // result is true.
        c.toggleGst();
        QCOMPARE(c.isGstEnabled(), std::optional<bool>(true));
        c.toggleExtraPackaging();
        QCOMPARE(c.isExtraPackagingActive(), std::optional<bool>(true));
        // Setting the tab that is already current asks for no rebuild, while a real change asks
        // for exactly one.
        QCOMPARE(rebuildsOf([&c] { c.setTabIndex(0); }), 0);
        QCOMPARE(rebuildsOf([&c] { c.setTabIndex(1); }), 1);

        _wiring->imagePicker().nextFile = QStringLiteral("/tmp/capa.png");
        QVERIFY(awaitTask(ended(c.pickImage(false, false))));
        QCOMPARE(c.pickedCover(), std::optional<QString>("/tmp/capa.png"));
        QVERIFY(!c.pickedLogo());
        // With both flags set the call clears the cover and does not open the picker, so the count
        // of questions asked stays at 1.
        QVERIFY(awaitTask(ended(c.pickImage(true, true))));
        QVERIFY(!c.pickedCover());
        QCOMPARE(_wiring->imagePicker().asked.size(), 1);
    }

    void storeReviewsFillTheirOwnList() {
        const Json all = Json::parse(R"([{"id":1,"rating":5},{"id":2,"rating":3}])");
        const Json found = Json::parse(R"([{"id":2,"rating":3}])");
        // The answer depends on the search text: one review for a search and two without. The
        // sizes checked below therefore show which request filled which list.
        _backend->on("GET", storeReviewsPath, [&](const RecordedRequest& r) {
            return ScriptedResponse::json(200, queryItem(r, "search").isEmpty() ? all : found);
        });
        awaitTask(ended(controller().getRestaurantReviewList(10, QStringLiteral("pizza"))));
        QVERIFY(controller().isSearching());
        QCOMPARE(controller().searchReviewList()->size(), 1);
        // The unfiltered list was never requested, so it is still absent and not empty.
        QVERIFY(!controller().reviewList());

        awaitTask(ended(controller().getRestaurantReviewList(10, QString())));
        QVERIFY(!controller().isSearching());
        QCOMPARE(controller().reviewList()->size(), 2);
        // The search results stay as they were.
        QCOMPARE(controller().searchReviewList()->size(), 1);
        QCOMPARE(controller().tabIndex(), 0);

        // A failed reload leaves the list absent.
        _backend->respond("GET", storeReviewsPath, ScriptedResponse::json(500, errorBody("x")));
        awaitTask(ended(controller().getRestaurantReviewList(10, QString())));
        QVERIFY(!controller().reviewList());
    }

    void anOlderSearchAnsweringLateIsDropped() {
        _backend->on("GET", storeReviewsPath, [](const RecordedRequest& r) {
            // The id records which search an answer belongs to: 1 for "pi" and 2 for "pizza". Both
            // answers are held so that the test can choose their order.
            const Json one = Json::array({{{"id", queryItem(r, "search") == "pi" ? 1 : 2}}});
            return ScriptedResponse::json(200, one).held();
        });
        auto older = startTask(controller().getRestaurantReviewList(10, QStringLiteral("pi")));
        auto newer = startTask(controller().getRestaurantReviewList(10, QStringLiteral("pizza")));
        // Both requests must have reached the backend before one is released, otherwise the order
        // of the answers would not be certain.
        QVERIFY(_backend->waitForHeld(2));
        // The newer search is answered first and finishes. The older answer is released after that
        // and finishes too, yet the list still holds id 2, the result for "pizza".
        QVERIFY(_backend->releaseHeldWhere(
            [](const RecordedRequest& r) { return queryItem(r, "search") == "pizza"; }));
        QVERIFY(newer.wait());
        _backend->releaseHeld();
        QVERIFY(older.wait());
        QCOMPARE(controller().searchReviewList()->size(), 1);
        QCOMPARE(controller().searchReviewList()->first().id, 2);
    }
};

}  // namespace StoreSettingsControllerTest

QTEST_GUILESS_MAIN(StoreSettingsControllerTest::TestStoreSettingsController)
#include "tst_store_settings_controller.moc"
