/*
 * Drives the store settings form against a scripted back end: how the inputs are filled from the
 * store and the profile, how the pickers and switches behave, and what a save sends or refuses to
 * send. The form keeps part of its state in its input fields, part in its own copy of the store
 * record and part in the shared StoreSettingsController, and the tests check all three. Init loads
 * the profile before any form is opened, because the texts per language come from the profile
 * while the single inputs come from the store record. A save joins these sources into one
 * multipart request.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "common/controllers/theme_controller.h"
#include "common/controllers/theme_registration.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/search_chip_picker.h"
#include "common/widgets/switch_button_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/restaurant_test_helpers.h"
#include "features/restaurant/screens/restaurant_routes.h"
#include "features/restaurant/screens/restaurant_settings_screen.h"
#include "features/restaurant/widgets/daily_time_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/answer_bodies.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace RestaurantSettingsScreenTest {

namespace {

const QString cuisinePath = QStringLiteral("/api/v1/cuisine");
const QString suggestionPath = QStringLiteral("/api/v1/vendor/get-characteristic-suggestion");

QString key(const char* name) {
    return Messages::text(QString::fromLatin1(name));
}

// The two languages fix the order of the form's language fields: index 0 is Portuguese, index 1 is
// English. The flags below them decide which cards the form shows, and one test removes two of
// them to see the cards go.
Json config(const QString& base) {
    Json config = Json::parse(R"({
        "language": [{"key": "pt-BR", "value": "Português"}, {"key": "en", "value": "English"}],
        "toggle_veg_non_veg": true, "extra_packaging_charge": true, "schedule_order": true,
        "instant_order": true, "take_away": true, "timeformat": "24"})");
    // Addresses the double has no pictures for: they stand on their placeholder.
    config["base_urls"] = {{"restaurant_image_url", (base + "/logo").toStdString()},
                           {"restaurant_cover_photo_url", (base + "/cover").toStdString()}};
    return config;
}

// A store with own delivery but no delivery charges, one chosen cuisine, one characteristic and
// packaging switched off. Monday-style gaps are covered by three periods on day 1 and a single one
// on day 5. Tests change a copy, and the default argument of open() takes a fresh one.
Json storeJson() {
    return Json::parse(R"({
        "id": 10, "name": "Cantina da Maria", "phone": "+551133334444",
        "address": "Rua das Flores, 120", "logo": "logo.png", "cover_photo": "capa.png",
        "minimum_order": 25, "delivery": true, "cutlery": false, "take_away": true,
        "order_subscription_active": false, "gst_status": false, "self_delivery_system": 1,
        "veg": 1, "non_veg": 0, "extra_packaging_status": 0, "is_extra_packaging_active": false,
        "halal_tag_status": false, "characteristics": ["Wi-Fi"],
        "cuisine": [{"id": 12, "name": "Pizza", "status": 1}],
        "schedules": [
            {"id": 1, "restaurant_id": 10, "day": 1, "opening_time": "08:00:00", "closing_time": "11:00:00"},
            {"id": 2, "restaurant_id": 10, "day": 1, "opening_time": "12:00:00", "closing_time": "15:00:00"},
            {"id": 3, "restaurant_id": 10, "day": 1, "opening_time": "18:00:00", "closing_time": "23:00:00"},
            {"id": 4, "restaurant_id": 10, "day": 5, "opening_time": "11:00:00", "closing_time": "23:30:00"}]})");
}

// The entries are chosen for their edge cases: English has two names, of which the later one
// counts, and a null meta description; Spanish is not among the configured languages. The empty
// English description matters to every test that saves, because the save's checks stop on it until
// the test fills it in.
Json profileJson() {
    Json profile = Json::parse(R"({"id": 1, "f_name": "Maria", "translations": [
        {"id": 1, "locale": "pt-BR", "key": "name", "value": "Cantina da Maria"},
        {"id": 2, "locale": "pt-BR", "key": "address", "value": "Rua das Flores, 120"},
        {"id": 3, "locale": "pt-BR", "key": "meta_title", "value": "Cantina"},
        {"id": 4, "locale": "pt-BR", "key": "meta_description", "value": "Massas"},
        {"id": 5, "locale": "en", "key": "name", "value": "Maria's"},
        {"id": 6, "locale": "en", "key": "name", "value": "Maria's Canteen"},
        {"id": 7, "locale": "en", "key": "address", "value": "120 Flores Street"},
        {"id": 8, "locale": "en", "key": "meta_title", "value": "Canteen"},
        {"id": 9, "locale": "en", "key": "meta_description", "value": null},
        {"id": 10, "locale": "es", "key": "name", "value": "Cantina de María"}]})");
    profile["restaurants"] = Json::array({storeJson()});
    return profile;
}

// The order matters as much as the ids, because the controller keeps chosen cuisines as positions
// in this list: Árabe is position 0 with id 3, Pizza position 1 with id 12. Pizza doce has status
// 0 and must not be offered.
Json cuisines() {
    return Json::parse(R"({"Cuisines": [
        {"id": 3, "name": "Árabe", "status": 1}, {"id": 12, "name": "Pizza", "status": 1},
        {"id": 14, "name": "Pízzaria", "status": 1}, {"id": 15, "name": "Pizza doce", "status": 0},
        {"id": 16, "name": "Lanches", "status": 1}]})");
}

// Keeps the order and any duplicates of the parts, so a comparison pins the exact layout of the
// request.
QStringList partNames(const RecordedRequest& request) {
    QStringList out;
    for (const RecordedPart& part : request.parts) out.append(part.name);
    return out;
}

// QVERIFY here returns only from this helper: with a null widget the test is marked as failed, but
// its remaining lines still run.
void tap(QWidget* widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

}  // namespace

class TestRestaurantSettingsScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Borrowed from the fixture; cleanup clears it before the fixture is released.
    BackendDouble* _backend = nullptr;

    // Looks the controller up on each call instead of keeping a reference, since the registrations
    // are made anew for every test.
    StoreSettingsController& store() { return Get::find<StoreSettingsController>(); }
    RecordingSnackbarSink& snackbars() { return _wiring->snackbars(); }

    // Replaces the whole configuration, not single keys. A test that wants other flags calls this
    // before it opens the form.
    void setConfig(const Json& json) {
        Get::find<SplashController>().setConfigModel(ConfigModel::fromJson(json));
    }
    // The form opened with the store as the route hands it over, once its loads have ended.
    std::unique_ptr<RestaurantSettingsScreen> open(const Json& restaurant = storeJson()) {
        // The form gets its own record parsed from the JSON, so changes made through it do not
        // reach the test's JSON. It is not shown here: a test that asks isVisible() has to call
        // show() first, or use isVisibleTo() with the screen.
        auto screen = std::make_unique<RestaurantSettingsScreen>(Restaurant::fromJson(restaurant),
                                                                 restaurantScreenDeps());
        screen->resize(900, 800);
        // The cuisine and suggestion lists are loaded asynchronously. Without this wait the
        // pickers could still be empty when a test starts typing.
        if (!_wiring->settle(60'000)) return nullptr;
        return screen;
    }
    QString lastSnackbar() {
        return snackbars().custom.isEmpty() ? QString() : snackbars().custom.last().message;
    }

private Q_SLOTS:
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    // Sets up everything a form needs, in an order that has to hold: fixture, registrations,
    // configuration, scripted answers, and only then the profile load that uses them.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _backend = &_wiring->backend();
        // Two routes are on the stack, so closing the form has a page to go back to.
        _wiring->navigator().stack = {QStringLiteral("/"), QStringLiteral("/restaurant-settings")};
        registerSplash();
        registerProfile();
        registerRestaurant();
        registerTheme();
        setConfig(config(_backend->baseUrl()));
        _backend->respond("GET", cuisinePath, ScriptedResponse::json(200, cuisines()));
        _backend->respond(
            "GET", suggestionPath,
            ScriptedResponse::json(
                200, Json::array({"Wi-Fi", "Aceita cartão", "Estacionamento", "Espaço kids"})));
        _backend->respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, profileJson()));
        // This is the first profile request of each test. Later counts build on it: 1 means the
        // form did not reload the profile, 2 means it did so once.
        awaitTask(Get::find<ProfileController>().getProfile());
        QVERIFY(Get::find<ProfileController>().profileModel());
        // As the start does: the ordering switches from the configuration.
        store().setOrderStatus(true, true);
    }
    void cleanup() {
        // Outstanding requests are finished while the controllers and the back end they use still
        // exist.
        if (_wiring) QVERIFY(_wiring->settle(60'000));
        _backend = nullptr;
        _wiring.reset();
        RouteHelper::clearRoutes();
        qApp->setStyleSheet(QString());
    }

    void everyLanguageHasItsFourInputs() {
        const auto screen = open();
        QVERIFY(screen);
        const auto& fields = screen->languageFields();
        QCOMPARE(fields.size(), 2);
        // The expected titles differ in spacing: name and address have one space before the
        // language, the two meta titles have two.
        QCOMPARE(fields[0].name->titleLabel()->text(), key("restaurant_name") + " (Português)");
        QCOMPARE(fields[1].address->titleLabel()->text(), key("address") + " (English)");
        QCOMPARE(fields[1].metaTitle->titleLabel()->text(), key("meta_title") + "  (English)");
        QCOMPARE(fields[0].metaDescription->titleLabel()->text(),
                 key("meta_description") + "  (Português)");
        // The profile's texts, the last of a language and kind winning; a locale that is not
        // configured fills nothing, an entry without text leaves its input empty.
        QCOMPARE(fields[0].name->text(), QStringLiteral("Cantina da Maria"));
        // Entries 5 and 6 are both English names; "Maria's Canteen" comes second and wins over
        // "Maria's".
        QCOMPARE(fields[1].name->text(), QStringLiteral("Maria's Canteen"));
        QCOMPARE(fields[1].address->text(), QStringLiteral("120 Flores Street"));
        QCOMPARE(fields[1].metaDescription->text(), QString());
        // Enter walks the names, the contact, the addresses, the order and the charges.
        QCOMPARE(fields[1].name->options().nextFocus, screen->contactField());
        // The order goes by kind and not by language: after the last name comes the contact, then
        // the first address, and the last meta title leads to the first meta description.
        QCOMPARE(screen->contactField()->options().nextFocus, fields[0].address);
        QCOMPARE(screen->minimumOrderField()->options().nextFocus, screen->perKmField());
        // The maximum charge ends the walk, so its Enter key finishes instead of moving on.
        QCOMPARE(screen->maximumChargeField()->editor()->action(), TextInputAction::done);
        QCOMPARE(fields[1].metaTitle->options().nextFocus, fields[0].metaDescription);
    }

    // Each row gives JSON laid over the store record, whether the delivery charge inputs should
    // exist, and the texts expected in two amount inputs.
    void singleInputsStartFromTheRecord_data() {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<bool>("charges");
        QTest::addColumn<QString>("minimumOrder");
        QTest::addColumn<QString>("packaging");
        // Amounts appear with a decimal comma and two digits: 5 becomes "5,00" and 15.5 becomes
        // "15,50". The charge per kilometre is absent from the record, so its input stays empty.
        QTest::newRow("own delivery")
            << R"({"minimum_shipping_charge": 5, "maximum_shipping_charge": 15.5})" << true
            << "25,00"
            << "";
        // Absent amounts are not treated alike: a null minimum order shows as "0,00", while the
        // first row's missing packaging amount shows as an empty input.
        QTest::newRow("no own delivery, no minimum order")
            << R"({"self_delivery_system": 0, "minimum_order": null, "extra_packaging_amount": 2})"
            << false << "0,00"
            << "2,00";
    }
    void singleInputsStartFromTheRecord() {
        QFETCH(QString, changes);
        QFETCH(bool, charges);
        QFETCH(QString, minimumOrder);
        QFETCH(QString, packaging);
        Json record = storeJson();
        // The update overwrites keys one by one; a null in the changes stays in the record as null
        // and does not remove the key.
        record.update(Json::parse(changes.toStdString()));
        const auto screen = open(record);
        QVERIFY(screen);
        // Without own delivery the charge inputs are not built at all and their accessors return
        // null, which is why the texts below are read only when charges are expected.
        QCOMPARE(screen->perKmField() != nullptr, charges);
        QCOMPARE(screen->minimumChargeField() != nullptr, charges);
        if (charges) {
            QCOMPARE(screen->perKmField()->text(), QString());
            QCOMPARE(screen->minimumChargeField()->text(), QStringLiteral("5,00"));
            QCOMPARE(screen->maximumChargeField()->text(), QStringLiteral("15,50"));
        }
        QCOMPARE(screen->minimumOrderField()->text(), minimumOrder);
        QCOMPARE(screen->extraPackagingField()->text(), packaging);
        QCOMPARE(screen->contactField()->text(), QStringLiteral("+551133334444"));
    }

    // The whole road of a save: the form's values written into the record and sent as one
    // multipart update, the picked logo with it, then the page closed and the profile reloaded.
    void theSaveReachesTheBackEnd() {
        const auto screen = open();
        QVERIFY(screen);
        const QString logo = AppAssets::path(QStringLiteral("assets/image/placeholder.jpg"));
        // The fake picker hands out this file when it is asked, so it must be set before the tap
        // that opens it.
        _wiring->imagePicker().nextFile = logo;
        tap(screen->findChild<QWidget*>(QStringLiteral("storeLogoTap")));
        QTRY_VERIFY(store().pickedLogo());
        // The first language's empty text goes out empty; English is checked, so filled.
        screen->languageFields()[0].metaTitle->setText(QStringLiteral("  "));
        // The profile has no English meta description, and the save would be stopped without one.
        screen->languageFields()[1].metaDescription->setText(QStringLiteral("Handmade pasta"));
        // Typed with a comma, the amount has to leave as the number 30.5, which is checked in the
        // request below.
        screen->minimumOrderField()->setText(QStringLiteral("30,50"));
        // Own delivery with every charge empty: the charges are not sent.
        screen->minimumChargeField()->setText(QString());
        // The text without accent and capital must find Árabe, and Enter takes that offer.
        QTest::keyClicks(screen->cuisinePicker()->field(), QStringLiteral("arab"));
        QTest::keyClick(screen->cuisinePicker()->field(), Qt::Key_Return);
        // Positions in the loaded list, in the order chosen: 1 is the store's own Pizza, 0 the
        // Árabe just added. The request carries their ids instead, "12" and "3".
        QCOMPARE(*store().selectedCuisines(), (QList<int>{1, 0}));
        tap(screen->findChild<SwitchButtonWidget*>(QStringLiteral("storeService_cutlery")));
        // The answer has to be scripted before the save, which sends its request without further
        // prompting.
        _backend->respond("POST", businessPath, ScriptedResponse::json(200, Json::object()));

        screen->save();
        // First the request has to arrive, then the work that follows its answer has to end:
        // closing the page, the message and the profile reload.
        QVERIFY(_backend->waitForRequestsTo(businessPath, 1, 60'000));
        QVERIFY(_wiring->settle(60'000));
        const RecordedRequest sent = _backend->requestsTo(businessPath).first();
        // Names and order of all parts are fixed here. No delivery charge is among them, although
        // the store delivers itself, because all those inputs were empty.
        QCOMPARE(partNames(sent), (QStringList{"logo",
                                               "_method",
                                               "name",
                                               "contact_number",
                                               "schedule_order",
                                               "characteristics",
                                               "address",
                                               "minimum_order",
                                               "delivery",
                                               "take_away",
                                               "gst_status",
                                               "gst",
                                               "veg",
                                               "non_veg",
                                               "cuisine_ids",
                                               "order_subscription_active",
                                               "translations",
                                               "cutlery",
                                               "instant_order",
                                               "extra_packaging_status",
                                               "extra_packaging_amount",
                                               "is_extra_packaging_active"}));
        // Holds a reference to the recorded request, so it may only be used while that local is
        // alive.
        const auto field = [&sent](const char* name) {
            return sent.formField(QString::fromLatin1(name));
        };
        QCOMPARE(field("name"), QStringLiteral("Cantina da Maria"));
        QCOMPARE(field("minimum_order"), QStringLiteral("30.5"));
        QCOMPARE(field("schedule_order"), QStringLiteral("1"));
        QCOMPARE(field("take_away"), QStringLiteral("1"));
        QCOMPARE(field("cutlery"), QStringLiteral("1"));
        QCOMPARE(field("gst_status"), QStringLiteral("0"));
        QCOMPARE(field("veg"), QStringLiteral("1"));
        QCOMPARE(field("non_veg"), QStringLiteral("0"));
        // The packaging input was left empty, yet the part is still sent, as zero; an empty
        // delivery charge is left out instead.
        QCOMPARE(field("extra_packaging_amount"), QStringLiteral("0.0"));
        QCOMPARE(field("characteristics"), QStringLiteral("Wi-Fi"));
        // One form field holds a JSON array whose ids are strings, not numbers.
        QCOMPARE(field("cuisine_ids"), QStringLiteral("[\"12\",\"3\"]"));
        const Json translations = Json::parse(field("translations").toStdString());
        // Two languages with four texts each, grouped by language. Index 2 is the Portuguese meta
        // title, 4 the English name and 7 the English meta description.
        QCOMPARE(translations.size(), std::size_t(8));
        // The two blanks typed into the meta title are trimmed to an empty value, and the entry is
        // still sent so that no language loses a text silently.
        QCOMPARE(translations[2],
                 Json::parse(R"({"id":null,"locale":"pt-BR","key":"meta_title","value":""})"));
        QCOMPARE(translations[4]["value"], Json("Maria's Canteen"));
        QCOMPARE(translations[7]["value"], Json("Handmade pasta"));
        QVERIFY(sent.partsNamed(QStringLiteral("logo")).first().isFile);
        QCOMPARE(_wiring->navigator().routesOf(QStringLiteral("back")).size(), 1);
        QCOMPARE(lastSnackbar(), key("restaurant_settings_updated_successfully"));
        // One load from init and one after the save. The reload may come later than the message,
        // so the count is retried.
        QTRY_COMPARE(_backend->requestCount(AppConstants::profileUri), 2);
        // The empty charges must be unset in the record as well, not stored as zero.
        QVERIFY(!screen->record().minimumShippingCharge && !screen->record().perKmShippingCharge);
    }

    void aRefusedSaveLeavesTheFormAsTyped() {
        const auto screen = open();
        QVERIFY(screen);
        screen->contactField()->setText(QStringLiteral("+5511900001111"));
        screen->languageFields()[1].metaDescription->setText(QStringLiteral("Pasta"));
        // The 403 stands for a save the back end turns down after the form's own checks have
        // passed.
        _backend->respond("POST", businessPath,
                          ScriptedResponse::json(403, errorBody("O nome da loja é obrigatório.")));
        screen->save();
        QVERIFY(_backend->waitForRequestsTo(businessPath, 1, 60'000));
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(_wiring->navigator().routesOf(QStringLiteral("back")).isEmpty());
        QCOMPARE(screen->contactField()->text(), QStringLiteral("+5511900001111"));
        // The record already holds the typed phone although the save failed: the form's values are
        // written into it before the answer is known.
        QCOMPARE(screen->record().phone, std::optional<QString>("+5511900001111"));
        QVERIFY(!screen->showsSpinner());
        // The screen was never shown, so isVisible() would be false in any case; isVisibleTo()
        // tells whether the button would appear with its window.
        QVERIFY(screen->updateButton()->isVisibleTo(screen.get()));
        // Only the load from init: a refused save does not reload the profile.
        QCOMPARE(_backend->requestCount(AppConstants::profileUri), 1);
    }

    void aFailedCheckSendsNothing() {
        const auto screen = open();
        QVERIFY(screen);
        screen->languageFields()[1].name->setText(QStringLiteral("   "));
        // The store has non_veg 0, so switching veg off leaves no food type. Both faults are now
        // present at once, and the first save reports only the name, which shows that this check
        // comes first.
        store().setRestVeg(false);
        screen->save();
        QCOMPARE(lastSnackbar(), key("enter_your_restaurant_name"));
        QVERIFY(snackbars().custom.last().isError);
        screen->languageFields()[1].name->setText(QStringLiteral("Maria's"));
        // With the texts complete, the second save gets past the text checks and reaches the one
        // for the food type.
        screen->languageFields()[1].metaDescription->setText(QStringLiteral("Pasta"));
        screen->save();
        QCOMPARE(lastSnackbar(), key("select_at_least_one_food_type"));
        // A request sent by mistake could arrive late, so the count is taken only after everything
        // has settled.
        QVERIFY(_wiring->settle(60'000));
        QCOMPARE(_backend->requestCount(businessPath), 0);
    }

    // A save while the cuisine list could not be loaded keeps the store's own cuisines.
    void aSaveAfterAFailedCuisineLoadKeepsTheStoresCuisines() {
        // Replaces the answer from init before the form is opened, so the form never gets a
        // cuisine list.
        _backend->respond("GET", cuisinePath, ScriptedResponse::json(500, errorBody("x")));
        const auto screen = open();
        QVERIFY(screen);
        QVERIFY(!store().cuisineListLoaded());
        // No chip is shown, although the record does have a cuisine.
        QVERIFY(screen->cuisinePicker()->chipRow()->findChildren<QPushButton*>().isEmpty());
        screen->languageFields()[1].metaDescription->setText(QStringLiteral("Pasta"));
        _backend->respond("POST", businessPath, ScriptedResponse::json(200, Json::object()));
        screen->save();
        QVERIFY(_backend->waitForRequestsTo(businessPath, 1, 60'000));
        // Without the list there are no positions to turn into ids, so the id 12 has to come from
        // the store's own record.
        QCOMPARE(_backend->requestsTo(businessPath).first().formField("cuisine_ids"),
                 QStringLiteral("[\"12\"]"));
    }

    // Starts with four characteristics, one below the limit, and walks through adding by Enter, by
    // click and by button on both sides of it.
    void characteristicsStopAtFive() {
        Json record = storeJson();
        record["characteristics"] = Json::array({"Wi-Fi", "Pet", "Música ao vivo", "Delivery"});
        const auto screen = open(record);
        QVERIFY(screen);
        SearchChipPicker* picker = screen->characteristicPicker();
        QLineEdit* field = picker->field();
        QTest::keyClicks(field, QStringLiteral("es"));
        // Of the four suggestions, "es" matches Estacionamento and Espaço kids; Enter takes the
        // first of them, which makes five.
        QCOMPARE(picker->offerList()->count(), 2);
        QCOMPARE(picker->offerList()->item(0)->text(), QStringLiteral("Estacionamento"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QString());
        QCOMPARE(store().characteristics()->size(), 5);
        QCOMPARE(store().characteristics()->last(), QStringLiteral("Estacionamento"));

        // At five: Enter still clears, a click keeps the text, "add" refuses.
        QTest::keyClicks(field, QStringLiteral("cartao"));
        // "cartao" finds Aceita cartão without its accent, so there is an offer to take and it is
        // the limit that refuses it.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(lastSnackbar(), key("you_can_select_or_add_maximum_5_characteristics"));
        QCOMPARE(field->text(), QString());
        QTest::keyClicks(field, QStringLiteral("kids"));
        QListWidgetItem* kids = picker->offerList()->item(0);
        // An item view receives its mouse events on the viewport, and visualItemRect() gives the
        // position in the viewport's coordinates.
        QTest::mouseClick(picker->offerList()->viewport(), Qt::LeftButton, {},
                          picker->offerList()->visualItemRect(kids).center());
        QCOMPARE(field->text(), QStringLiteral("kids"));
        // The same message is expected again. Without clearing the sink, the one from the Enter
        // key would satisfy the next check.
        snackbars().clear();
        tap(picker->button());
        QCOMPARE(lastSnackbar(), key("you_can_select_or_add_maximum_5_characteristics"));
        QCOMPARE(store().characteristics()->size(), 5);

        // One chip removed makes room for one more; "add" takes the text trimmed.
        QTRY_COMPARE(picker->chipRow()->findChildren<QPushButton*>().size(), 5);
        // Chips are rebuilt after a change, which is why their number was waited for before the
        // second one is picked by index.
        tap(picker->chipRow()->findChildren<QPushButton*>().at(1));
        QCOMPARE(store().characteristics()->size(), 4);
        // This text is in no suggestion: the button accepts free text, while Enter only takes an
        // offer.
        field->setText(QStringLiteral("  Área externa "));
        tap(picker->button());
        QCOMPARE(store().characteristics()->last(), QStringLiteral("Área externa"));
        QCOMPARE(field->text(), QString());
        // Enter on a text no suggestion matches adds nothing.
        store().removeCharacteristic(0);
        // One characteristic was just removed, so there is room again. The count staying at 4 is
        // therefore due to the missing match and not to the limit.
        QTest::keyClicks(field, QStringLiteral("zzz"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QString());
        QCOMPARE(store().characteristics()->size(), 4);
    }

    void cuisinesOfferedForTheTypedText() {
        const auto screen = open();
        QVERIFY(screen);
        SearchChipPicker* picker = screen->cuisinePicker();
        // An empty input offers nothing, not the whole list.
        QVERIFY(picker->currentOffers().isEmpty());
        QTest::keyClicks(picker->field(), QStringLiteral("PIZZ"));
        // The chosen Pizza and the inactive one are not offered; the accented one is.
        QCOMPARE(picker->offerList()->count(), 1);
        QCOMPARE(picker->offerList()->item(0)->text(), QStringLiteral("Pízzaria"));
        // Choosing Pízzaria adds a second chip beside the store's Pizza and uses up the last
        // offer, so typing the same text again finds nothing.
        QTest::keyClick(picker->field(), Qt::Key_Return);
        QTRY_COMPARE(picker->chipRow()->findChildren<QPushButton*>().size(), 2);
        // The chip's text is the name, two spaces and the cross.
        QCOMPARE(picker->chipRow()->findChildren<QPushButton*>().at(1)->text(),
                 QStringLiteral("Pízzaria  ✕"));
        QTest::keyClicks(picker->field(), QStringLiteral("pizz"));
        QVERIFY(picker->currentOffers().isEmpty());
    }

    void bothOrderingModesCannotBeOff() {
        // The first argument is the instant order, the second the scheduled one. This overrides
        // what init set, before the form reads it.
        store().setOrderStatus(true, false);
        const auto screen = open();
        QVERIFY(screen);
        SwitchButtonWidget* instant = screen->instantOrderSwitch();
        SwitchButtonWidget* scheduled = screen->scheduleOrderSwitch();
        QVERIFY(instant->switchValue());
        QVERIFY(!scheduled->switchValue());
        // Instant is the only mode left on, so the tap is refused. The switch has to return to on,
        // and the controller must keep its value.
        instant->tap();
        QCOMPARE(lastSnackbar(), key("can_not_disable_both_instance_order_and_schedule_order"));
        QTRY_VERIFY(instant->switchValue());
        QVERIFY(store().instantOrder());
        // The order is the point: with scheduled ordering switched on first, instant ordering may
        // go off.
        scheduled->tap();
        instant->tap();
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(!instant->switchValue());
        QVERIFY(scheduled->switchValue());
        QVERIFY(!store().instantOrder());
        QVERIFY(store().scheduleOrder());
    }

    void packagingAmountOnlyWhileActive() {
        const auto screen = open();
        QVERIFY(screen);
        // The record has packaging inactive, so the amount cannot be edited yet.
        QVERIFY(!screen->extraPackagingField()->editor()->isEnabled());
        tap(screen->mandatoryPackaging());
        // The choice is stored as a number, 1 for mandatory and 0 for optional, and can be made
        // even while packaging is off.
        QCOMPARE(store().extraPackagingSelectedValue(), 1);
        screen->packagingSwitch()->tap();
        QTRY_VERIFY(screen->extraPackagingField()->editor()->isEnabled());
        tap(screen->optionalPackaging());
        QCOMPARE(store().extraPackagingSelectedValue(), 0);
        QVERIFY(!screen->gstField()->editor()->isEnabled());
        // The tax number follows the same rule as the packaging amount: its input is enabled only
        // once its switch is on.
        screen->gstSwitch()->tap();
        QTRY_VERIFY(screen->gstField()->editor()->isEnabled());
    }

    void cancellingTheLogoPickerBringsBackTheNetworkLogo() {
        const auto screen = open();
        QVERIFY(screen);
        // The checks below ask isVisible(), which needs a shown window.
        screen->show();
        // The address is the configured logo base, a slash and the file name from the store
        // record.
        QCOMPARE(screen->networkLogo()->image(), _backend->baseUrl() + "/logo/logo.png");
        _wiring->imagePicker().nextFile =
            AppAssets::path(QStringLiteral("assets/image/placeholder.jpg"));
        tap(screen->findChild<QWidget*>(QStringLiteral("storeLogoTap")));
        QTRY_VERIFY(screen->pickedLogo()->isVisible());
        QVERIFY(!screen->networkLogo()->isVisible());
        // With no next file the picker returns nothing, as when a user cancels it. That must also
        // discard the logo picked before, in the controller as well as on the page.
        _wiring->imagePicker().nextFile.reset();
        tap(screen->findChild<QWidget*>(QStringLiteral("storeLogoTap")));
        // The change comes after the picker's answer, so it is waited for; once the network logo
        // is back, the other two checks can be made directly.
        QTRY_VERIFY(screen->networkLogo()->isVisible());
        QVERIFY(!screen->pickedLogo()->isVisible());
        QVERIFY(!store().pickedLogo());
    }

    void serviceSwitchesFlipTheRecord() {
        Json record = storeJson();
        // Removes the key altogether, so the subscription state is unknown rather than off.
        record.erase("order_subscription_active");
        const auto screen = open(record);
        QVERIFY(screen);
        auto* delivery = screen->findChild<SwitchButtonWidget*>("storeService_delivery");
        // Two taps, there and back, show that the switch flips the record's value and does not
        // just set it.
        delivery->tap();
        QCOMPARE(screen->record().delivery, std::optional<bool>(false));
        delivery->tap();
        QCOMPARE(screen->record().delivery, std::optional<bool>(true));
        auto* subscription =
            screen->findChild<SwitchButtonWidget*>("storeService_subscription_order");
        // For an unknown state the card appears without a switch, and tapping it must not turn the
        // subscription on.
        QVERIFY(!subscription->hasSwitch());
        subscription->tap();
        QVERIFY(!screen->record().orderSubscriptionActive);
        // Without its configuration flag a card is not shown.
        Json bare = config(_backend->baseUrl());
        bare.erase("take_away");
        bare.erase("toggle_veg_non_veg");
        // Has to happen before the second form is opened, so that the new form is built with the
        // reduced flags.
        setConfig(bare);
        const auto plain = open(record);
        QVERIFY(!plain->findChild<SwitchButtonWidget*>("storeService_take_away"));
        // A card that is not built gives null here, so the check is for its absence and not for a
        // hidden widget.
        QVERIFY(!plain->vegBox());
    }

    // Saves two pictures for each mix of light or dark theme and own or platform delivery, eight
    // in all. The theme is toggled only when it differs from the wanted one.
    void screenshots() {
        auto& theme = Get::find<ThemeController>();
        for (const bool dark : {false, true}) {
            if (theme.darkTheme() != dark) theme.toggleTheme();
            applyApplicationTheme(theme.theme());
            for (const bool own : {true, false}) {
                Json record = storeJson();
                record["self_delivery_system"] = own ? 1 : 0;
                const auto screen = open(record);
                QVERIFY(screen);
                screen->resize(1000, 900);
                screen->show();
                QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
                // The typed letter matches at least Árabe, so the picture includes the picker with
                // offers open.
                QTest::keyClicks(screen->cuisinePicker()->field(), QStringLiteral("a"));
                QVERIFY(_wiring->settle(60'000));
                // The widget inside the scroll area has the height of the whole form, so the first
                // picture shows all of it, while the second shows only what fits the window.
                auto* content = screen->findChild<QScrollArea*>("storeSettingsScroll")->widget();
                // A name reads, for example, "store_settings_own_delivery_dark", with "_window"
                // added for the second picture.
                const QString name =
                    QStringLiteral("store_settings_%1_%2")
                        .arg(own ? "own_delivery" : "platform_delivery", dark ? "dark" : "light");
                QVERIFY(Screenshot::save(*content, name));
                QVERIFY(Screenshot::save(*screen, name + QStringLiteral("_window")));
            }
        }
    }
};

}  // namespace RestaurantSettingsScreenTest

// Supplies main() for this test program, so it can stand only once in an executable; the moc
// output follows because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(RestaurantSettingsScreenTest::TestRestaurantSettingsScreen)
#include "tst_restaurant_settings_screen.moc"
