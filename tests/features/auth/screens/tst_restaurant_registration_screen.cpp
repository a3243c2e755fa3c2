/*
 * Drives the restaurant registration screen in a hosted window, from the store step through the
 * owner step to the request that registers the account. The back end and the map's tile server are
 * local doubles, so zones, addresses, cuisines and map squares are whatever a case scripts. Cases
 * fill fields or call the controllers, press the screen's action button, and read the outcome from
 * the snackbars, the store status or the recorded request. A status of 0.4 is the store step and
 * 0.8 the owner step. Opening the screen starts lookups that must have ended before fields are
 * filled.
 */
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/navigator_host_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/screens/auth_routes.h"
#include "features/auth/screens/restaurant_registration_screen.h"
#include "features/auth/widgets/delivery_time_dialog.h"
#include "features/auth/widgets/min_max_time_picker_widget.h"
#include "features/location/controllers/location_controller.h"
#include "features/location/location_registration.h"
#include "features/location/widgets/location_search_dialog_widget.h"
#include "features/location/widgets/map_view_widget.h"
#include "features/location/widgets/select_location_view_widget.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/cuisine_selection.h"
#include "interface/server_config.h"
#include "support/held_port.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/tile_server_double.h"
#include "support/wiring_fixture.h"
#include "theme/app_theme.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/json.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace RestaurantRegistrationScreenTest {

namespace {

const QColor accent(0xFF, 0x7A, 0x00);

// Data functions call this before init has run for their first row, so it may rely on no more than
// what initTestCase has set up.
QString translated(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// The order of the lists matters. Language fields end in their position, so _0 is Portuguese and
// _1 English. The join-us fields are addressed by position as well: 0 is the required text, 1 the
// check boxes, 2 the date and 3 the file.
ConfigModel registrationConfig() {
    return ConfigModel::fromJson(Json::parse(R"({
        "country": "BR",
        "default_location": {"lat": "-23.550520", "lng": "-46.633308"},
        "language": [{"key": "pt-BR", "value": "Português"}, {"key": "en", "value": "English"}],
        "restaurant_additional_join_us_page_data": {"data": [
            {"field_type": "text", "input_data": "cnpj", "placeholder_data": "CNPJ do restaurante", "is_required": 1},
            {"field_type": "check_box", "input_data": "formas_de_entrega", "check_data": ["Própria", "Plataforma"], "is_required": 0},
            {"field_type": "date", "input_data": "data_de_abertura", "is_required": 0},
            {"field_type": "file", "input_data": "alvara", "media_data": {"upload_multiple_files": 1, "pdf": 1, "image": 1}, "is_required": 0}]}
    })"));
}

}  // namespace

class TestRestaurantRegistrationScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Its screen works with controllers that belong to the wiring, so cleanup destroys it first.
    std::unique_ptr<HostedNavigator> _hosted;
    std::unique_ptr<TileServerDouble> _tiles;
    QTemporaryDir _dir;

    AuthController& auth() { return Get::find<AuthController>(); }
    LocationController& location() { return Get::find<LocationController>(); }
    // Null when the view on top is of another type, which is how open notices that the route did
    // not lead here.
    RestaurantRegistrationScreen* screen() const {
        return qobject_cast<RestaurantRegistrationScreen*>(_hosted->topView());
    }
    // Searches below the host by object name and type, and gives null as long as the widget does
    // not exist. Widgets that appear later are therefore polled with QTRY_VERIFY before use.
    template <class T>
    T* child(const char* name) const {
        return _hosted->host().findChild<T*>(QLatin1String(name));
    }
    QStringList snackbars() const {
        QStringList out;
        for (const auto& s : _wiring->snackbars().custom) out.append(s.message);
        return out;
    }
    // With no snackbar the index is -1, for which value returns an empty string, so a comparison
    // fails with a readable message and the program does not stop.
    QString lastSnackbar() const { return snackbars().value(snackbars().size() - 1); }
    // Writes a real picture to the temporary directory, with the format taken from the name's
    // suffix, so the picker double can hand out a path that exists.
    QString image(const char* name) {
        const QString path = _dir.filePath(QString::fromLatin1(name));
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(QColor(0xC0, 0x60, 0x30));
        picture.save(path);
        return path;
    }
    // zoneIds is sent as a text that holds a list, such as "[1]", not as a JSON array; "[]" stands
    // for a position outside the zones. Calling this again changes the answer for later lookups.
    // The address found stays the same wherever the pin is.
    void answerZones(const char* zoneIds) {
        auto& backend = _wiring->backend();
        backend.respond("GET", "/api/v1/config/get-zone-id",
                        ScriptedResponse::json(200, {{"zone_id", zoneIds}}));
        backend.respond(
            "GET", "/api/v1/config/geocode-api",
            ScriptedResponse::json(
                200, {{"status", "OK"},
                      {"results", Json::array({{{"formatted_address",
                                                 "Praça da Sé, 100 - Sé, São Paulo - SP"}}})}}));
    }
    void open() {
        Navigation::toNamed(RouteHelper::restaurantRegistration);
        QVERIFY(screen());
        QTRY_VERIFY(child<SelectLocationViewWidget>("smallLocationView"));
        // The address lookup for the starting position ends some time after the screen appears. It
        // writes into the first language's address field, so a case that started typing earlier
        // could lose its text.
        QTRY_VERIFY(location().pickedAddress());
        QVERIFY(_wiring->settle());
    }
    CustomTextFieldWidget* text(const char* name) const {
        return child<CustomTextFieldWidget>(name);
    }
    // Fills the store step up to (not including) the rule of the given position.
    void fillStoreStep(int upTo) {
        // The steps add up, so a higher number includes the lower ones. With 5, logo, cover, name,
        // address and VAT are filled and the times are not; 6 and 7 would give the same.
        if (upTo > 0) {
            // The file is set before the pick, since the picker double returns it at once or not
            // at all for that call.
            _wiring->imagePicker().nextFile = image("logo.png");
            auth().pickImageForRegistration(true);
        }
        if (upTo > 1) {
            _wiring->imagePicker().nextFile = image("capa.png");
            auth().pickImageForRegistration(false);
        }
        QVERIFY(_wiring->settle());
        // Filling the English name alone satisfies the name rule, which is why field _0 is left as
        // it is; the address below works the same way.
        if (upTo > 2) text("registrationName_1")->setText(QStringLiteral("Cantina da Maria"));
        if (upTo > 3) text("registrationAddress_1")->setText(QStringLiteral("Sé Square, 100"));
        if (upTo > 4) text("registrationVat")->setText(QStringLiteral("10"));
        if (upTo > 7) {
            // The times are first set the wrong way round, 30 to 20, for the case about order. The
            // next step lowers the minimum to 20 and makes them equal.
            auth().minTimeChange(QStringLiteral("30"));
            auth().maxTimeChange(QStringLiteral("20"));
        }
        if (upTo > 8) auth().minTimeChange(QStringLiteral("20"));
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() {
        // Comes before anything asks for a standard path, so settings and cache go to test
        // directories. The case that deletes the map's cache depends on this.
        QStandardPaths::setTestModeEnabled(true);
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(accent));
        QVERIFY(_dir.isValid());
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _tiles = std::make_unique<TileServerDouble>();
        QVERIFY(_tiles->ready());
        // The map takes its tile address from the store, so it is set before a screen can open.
        _wiring->store().setString(QStringLiteral("map_tile_server"), _tiles->urlTemplate());
        auto& splash = Get::putNew<SplashController>(nullptr);
        // The configuration is handed over directly, without a request, and before the features
        // that read it are registered.
        splash.setConfigModel(registrationConfig());
        // Makes the same controller answer for the ServerConfig interface.
        Get::alias<ServerConfig, SplashController>();
        registerAuth();
        registerLocation();
        registerRestaurant();
        Get::createStartObjects();
        auto& backend = _wiring->backend();
        // The screen works with positions in this list, the request with ids: zone 2 is at
        // position 1.
        backend.respond(
            "GET", "/api/v1/zone/list",
            ScriptedResponse::json(200, Json::array({{{"id", 1}, {"name", "Centro"}},
                                                     {{"id", 2}, {"name", "Zona Sul"}}})));
        // Positions, not ids, are what the cuisine cases compare: 0 is Brasileira, 1 Japonesa and
        // 3 Bar e Petiscos. The inactive entry still occupies position 2.
        backend.respond(
            "GET", "/api/v1/cuisine",
            ScriptedResponse::json(
                200, {{"Cuisines",
                       Json::array({{{"id", 3}, {"name", "Brasileira"}, {"status", 1}},
                                    {{"id", 7}, {"name", "Japonesa"}, {"status", 1}},
                                    {{"id", 9}, {"name", "Árabe"}, {"status", 0}},
                                    {{"id", 11}, {"name", "Bar e Petiscos"}, {"status", 1}}})}}));
        answerZones("[1]");
        registerAuthRoutes();
        // The window comes last, when routes, controllers and answers are in place.
        _hosted = std::make_unique<HostedNavigator>(QSize(1000, 900));
        QVERIFY(_hosted->exposed());
    }
    void cleanup() {
        // Requests still running are awaited while the objects that receive their answers are
        // alive. Then the window goes, before the controllers it uses, and the tile server after
        // both.
        QVERIFY(_wiring->settle());
        _hosted.reset();
        _wiring.reset();
        _tiles.reset();
        // A case that fails halfway may leave the dark theme on, so the light one is restored here
        // for the next.
        applyApplicationTheme(buildLightTheme(accent));
    }

    // filled goes to fillStoreStep, and message is the complaint of the first rule that is still
    // unmet. The order of the rows is thus the order of the checks.
    void storeStepChecksInOrder_data() {
        QTest::addColumn<int>("filled");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << 0 << translated("select_restaurant_logo");
        QTest::newRow("logo") << 1 << translated("select_restaurant_cover_photo");
        QTest::newRow("images") << 2 << translated("enter_restaurant_name");
        QTest::newRow("english name") << 3 << translated("enter_restaurant_address");
        QTest::newRow("english address") << 4 << translated("enter_vat_amount");
        // A fresh run: the times still read "--".
        QTest::newRow("vat, no delivery time")
            << 5 << translated("please_enter_the_max_min_delivery_time");
        QTest::newRow("minimum above maximum")
            << 8
            << translated("maximum_delivery_time_can_not_be_smaller_then_minimum_delivery_time");
    }
    void storeStepChecksInOrder() {
        QFETCH(int, filled);
        QFETCH(QString, message);
        open();
        fillStoreStep(filled);
        // Messages from the filling are dropped, so the one read below comes from the press.
        _wiring->snackbars().clear();
        screen()->pressAction();
        QCOMPARE(lastSnackbar(), message);
        // A refused press leaves the screen on the store step.
        QCOMPARE(auth().storeStatus(), 0.4);
    }

    // Equal times pass the store step (the dialog refuses them); a position outside every zone
    // stops it at the location; inside one it moves on to the owner step.
    void storeStepLocationAndPassing() {
        // Set before opening, because opening already looks up the zone of the configured default
        // position.
        answerZones("[]");
        open();
        QVERIFY(!location().restaurantLocation());
        QCOMPARE(
            child<QWidget>("zoneSelection")->findChild<QLabel*>("zoneSelectionMessage")->text(),
            translated("service_not_available_in_this_area"));
        fillStoreStep(9);
        // The filling ends with 20 as both minimum and maximum, and this keeps them equal. The
        // complaint that follows is about the location, so the time rule has let them through.
        auth().maxTimeChange(QStringLiteral("20"));
        QCoreApplication::processEvents();
        screen()->pressAction();
        QCOMPARE(lastSnackbar(), translated("set_restaurant_location"));

        // Scripted before the camera moves, since the move itself starts the lookup.
        answerZones("[2]");
        child<MapViewWidget>("mapView")->handle()->moveCamera(
            CameraPosition{{-23.6, -46.64}, 16, 0, 0});
        QTRY_VERIFY(location().restaurantLocation());
        QVERIFY(_wiring->settle());
        // The found address replaces what was typed in the first language's address.
        QCOMPARE(text("registrationAddress_0")->text(),
                 QStringLiteral("Praça da Sé, 100 - Sé, São Paulo - SP"));
        QCOMPARE(location().selectedZoneIndex(), 1);
        _wiring->snackbars().clear();
        screen()->pressAction();
        QVERIFY(snackbars().isEmpty());
        QCOMPARE(auth().storeStatus(), 0.8);
        QTRY_VERIFY(child<QWidget>("registrationOwnerStep")->isVisible());
        QCOMPARE(child<CustomButtonWidget>("registrationAction")->label(), translated("submit"));
    }

    void ownerStepChecksInOrder_data() {
        QTest::addColumn<QStringList>("fields");  // first, last, phone, e-mail, password, confirm
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("message");
        const QStringList all{"Maria",   "Souza",  "11987654321", "maria@cantina.com.br",
                              "segredo", "segredo"};
        // Blanks the fields from the given position to the end: without(3) keeps names and phone
        // and empties e-mail and both passwords. Two spaces are used in place of an empty text, so
        // the rows also prove that blanks do not count as filled.
        const auto without = [&all](int from) {
            QStringList out = all;
            for (int i = from; i < out.size(); ++i) out[i] = "  ";
            return out;
        };
        QTest::newRow("no first name") << without(0) << "1" << translated("enter_your_first_name");
        QTest::newRow("no last name") << without(1) << "1" << translated("enter_your_last_name");
        QTest::newRow("no phone") << without(2) << "1" << translated("enter_your_phone_number");
        QTest::newRow("no e-mail") << without(3) << "1" << translated("enter_your_email_address");
        QStringList badEmail = all;
        // One field is broken and the rest stay valid, so no earlier or later rule can explain the
        // message.
        badEmail[3] = "maria@";
        QTest::newRow("malformed e-mail")
            << badEmail << "1" << translated("enter_a_valid_email_address");
        QTest::newRow("no password") << without(4) << "1" << translated("enter_password");
        QStringList five = all;
        // Both passwords change together; otherwise the confirmation would differ as well. What is
        // left to refuse is the length of five.
        five[4] = five[5] = "Ab1!x";
        QTest::newRow("five characters, rules met")
            << five << "1" << translated("password_should_be");
        QStringList differ = all;
        // Long enough at six characters, so the difference is what gets reported.
        differ[5] = "outra1";
        QTest::newRow("confirmation differs")
            << differ << "1" << translated("confirm_password_does_not_matched");
        // The required extra field is checked after the fixed ones, and its message starts with
        // the field's configured placeholder.
        QTest::newRow("join-us field empty")
            << all << ""
            << "CNPJ do restaurante " + translated("can_not_be_empty");
    }
    void ownerStepChecksInOrder() {
        QFETCH(QStringList, fields);
        QFETCH(QString, cnpj);
        QFETCH(QString, message);
        open();
        // Goes straight to the owner step; the store step's rules are not run again when the
        // button is pressed there.
        auth().storeStatusChange(0.8);
        QCoreApplication::processEvents();
        const char* names[] = {"registrationFirstName", "registrationLastName",
                               "registrationPhone",     "registrationEmail",
                               "registrationPassword",  "registrationConfirmPassword"};
        for (int i = 0; i < 6; ++i) text(names[i])->setText(fields[i]);
        auth().setAdditionalText(0, cnpj);
        _wiring->snackbars().clear();
        screen()->pressAction();
        QCOMPARE(lastSnackbar(), message);
        // Whatever the rule, a refused press must not reach the back end.
        QCOMPARE(_wiring->backend().requestCount("/api/v1/auth/vendor/register"), 0);
    }

    // A six-character password meeting no rule goes; typing and deleting it hides the rules.
    void ownerStepSubmitsAndShowsTheRules() {
        open();
        auth().storeStatusChange(0.8);
        QCoreApplication::processEvents();
        // Keys have to go to the inner edit widget, which is the one that takes the focus and the
        // typing.
        auto* password = text("registrationPassword")->editor()->editWidget();
        password->setFocus();
        QTest::keyClicks(password, QStringLiteral("abc"));
        QTRY_VERIFY(child<QWidget>("passView")->isVisible());
        // One backspace for each letter of abc, which leaves the field empty again.
        for (int i = 0; i < 3; ++i) QTest::keyClick(password, Qt::Key_Backspace);
        QTRY_VERIFY(!child<QWidget>("passView")->isVisible());
        text("registrationFirstName")->setText(QStringLiteral("Maria"));
        text("registrationLastName")->setText(QStringLiteral("Souza"));
        text("registrationPhone")->setText(QStringLiteral("11987654321"));
        text("registrationEmail")->setText(QStringLiteral("maria@cantina.com.br"));
        // Six dots contain no letter and no digit, yet are accepted: the length decides, and the
        // rules shown on screen are advice.
        text("registrationPassword")->setText(QStringLiteral("......"));
        text("registrationConfirmPassword")->setText(QStringLiteral("......"));
        auth().setAdditionalText(0, QStringLiteral("12.345.678/0001-90"));
        _wiring->backend().respond("POST", "/api/v1/auth/vendor/register",
                                   ScriptedResponse::json(201, {{"message", "ok"}}));
        screen()->pressAction();
        QVERIFY(_wiring->backend().waitForRequestsTo("/api/v1/auth/vendor/register", 1));
        const RecordedRequest sent =
            _wiring->backend().requestsTo("/api/v1/auth/vendor/register").first();
        // The number is typed without a country code; +55 is put in front, in line with the
        // configured country BR.
        QCOMPARE(sent.formField("phone"), QStringLiteral("+5511987654321"));
        // The id of the zone, not its position, which would be 0.
        QCOMPARE(sent.formField("zone_id"), QStringLiteral("1"));
        // The configured text -23.550520 loses its last zero, as the position is kept as a number
        // on the way.
        QCOMPARE(sent.formField("lat"), QStringLiteral("-23.55052"));
        // Answers are keyed by the field's input_data. Unticked check boxes are sent as an empty
        // list, while the empty date and file are left out.
        QCOMPARE(sent.formField("additional_data"),
                 QStringLiteral(R"({"cnpj":"12.345.678/0001-90","formas_de_entrega":[]})"));
        // The route changes after the answer has arrived, so it is polled.
        QTRY_COMPARE(Navigation::currentRoute(), RouteHelper::signIn);
    }

    void cuisineSearchAndChips() {
        open();
        // The list has no value until its request is answered, and a search before that would have
        // nothing to offer.
        QTRY_VERIFY(Get::find<CuisineSelection>().cuisines());
        auto* search = child<QLineEdit>("registrationCuisineSearch");
        search->setText(QStringLiteral("ar"));
        // "Árabe" is inactive; the accent-free search finds "Bar e Petiscos".
        QCOMPARE(screen()->offeredCuisines(), QList<int>{3});
        // Return takes the offered cuisine and empties the search field, ready for the next word.
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(search->text(), QString());
        search->setText(QStringLiteral("jap"));
        QTest::keyClick(search, Qt::Key_Return);
        search->setText(QStringLiteral("petis"));
        // petis matches a cuisine that is already chosen, and chosen ones are not offered a second
        // time.
        QVERIFY(screen()->offeredCuisines().isEmpty());
        search->clear();
        // The chosen positions stay in the order they were picked: Bar e Petiscos at 3, then
        // Japonesa at 1.
        QTRY_COMPARE(Get::find<CuisineSelection>().selectedCuisines(), (QList<int>{3, 1}));
        QTRY_COMPARE(
            child<QWidget>("registrationCuisineChips")->findChildren<QPushButton*>().size(), 2);
    }

    void deliveryTimeDialog() {
        // The dialog is created first and the view factory only hands it over, so the case keeps a
        // pointer to turn its wheels.
        auto* dialog = new DeliveryTimeDialog(auth());
        auto shown = Navigation::showView(ViewKind::dialog, [dialog] { return dialog; });
        QTRY_VERIFY(dialog->isVisible());
        // These are wheel positions, not minutes. Counting starts at 0 and the values at 1, so
        // position 19 is 20 and position 44 is 45.
        QCOMPARE(dialog->minimum()->current(), 10);
        QCOMPARE(dialog->maximum()->current(), 10);
        QCOMPARE(dialog->unit()->current(), 1);
        // Opening the dialog changes nothing in the controller, whose time still reads as unset.
        QCOMPARE(auth().storeMinTime(), QStringLiteral("--"));
        // Both wheels stand at the same position, and the dialog refuses equal times although the
        // store step lets them pass.
        dialog->save();
        QCOMPARE(lastSnackbar(),
                 translated("maximum_delivery_time_can_not_be_smaller_then_minimum_delivery_time"));
        dialog->minimum()->turnTo(19);
        dialog->maximum()->turnTo(19);
        dialog->unit()->turnTo(0);
        QTRY_COMPARE(dialog->summary(), QStringLiteral("20 - 20 minute"));
        _wiring->snackbars().clear();
        dialog->save();
        // Another refusal at 20 and 20, after the unit was changed, shows that equality is judged
        // whatever the unit.
        QCOMPARE(snackbars().size(), 1);
        dialog->maximum()->turnTo(44);
        QTRY_COMPARE(dialog->summary(), QStringLiteral("20 - 45 minute"));
        QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("registration_delivery_time")));
        dialog->save();
        // The future gets ready when the view closes, which a refused save must not cause.
        QTRY_VERIFY(shown.isReady());
        QCOMPARE(auth().storeMaxTime(), QStringLiteral("45"));
    }

    // Without the internet the map says it cannot be shown; the address search and the centre
    // pin, which picks the position, keep working.
    void anUnreachableMapSaysSoAndKeepsTheSearch() {
        const HeldPort refused;
        // Port 0 would mean that no port could be held, and the case would then prove nothing
        // about a refused connection.
        QVERIFY(refused.port() != 0);
        _wiring->store().setString(
            QStringLiteral("map_tile_server"),
            QStringLiteral("http://127.0.0.1:%1/tiles/{z}/{x}/{y}.png").arg(refused.port()));
        // Squares kept on disk by an earlier case would hide the missing server.
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
             QStringLiteral("/map_tiles"))
            .removeRecursively();
        open();
        auto* map = child<MapViewWidget>("mapView");
        QTRY_VERIFY(map->unavailableNotice()->isVisible());
        QCOMPARE(map->unavailableNotice()->text(),
                 QStringLiteral("Não foi possível carregar o mapa. Verifique a conexão com a "
                                "internet. A busca de endereço e o marcador continuam "
                                "funcionando."));
        QCOMPARE(map->drawnTiles(), 0);
        // The notice is pictured in both themes while the server is still away.
        for (const bool dark : {false, true}) {
            applyApplicationTheme(dark ? buildDarkTheme(accent) : buildLightTheme(accent));
            QCoreApplication::processEvents();
            QVERIFY(Screenshot::save(
                _hosted->host(),
                QStringLiteral("registration_map_offline_%1").arg(dark ? "dark" : "light")));
        }
        applyApplicationTheme(buildLightTheme(accent));
        // The pin still picks: a move of the camera checks the new position's zone.
        answerZones("[2]");
        map->handle()->moveCamera(CameraPosition{{-23.6, -46.64}, 16, 0, 0});
        // Zone 2 is at position 1, so the lookup followed the pin although no square of the map
        // was drawn.
        QTRY_COMPARE(location().selectedZoneIndex(), 1);
        child<QPushButton>("mapSearchBox")->click();
        QTRY_VERIFY(child<LocationSearchDialogWidget>("locationSearchDialog"));
        Navigation::closeView(child<LocationSearchDialogWidget>("locationSearchDialog"));
        // The connection comes back: the map's next try draws it and the notice goes.
        _wiring->store().setString(QStringLiteral("map_tile_server"), _tiles->urlTemplate());
        // The screen is not opened again: the map reads the address from the store anew when it
        // retries.
        QTRY_VERIFY(map->drawnTiles() > 0);
        QTRY_VERIFY(!map->unavailableNotice()->isVisible());
    }

    void screenshots() {
        open();
        // Leaves the store step complete, with equal times of 20.
        fillStoreStep(9);
        text("registrationName_0")->setText(QStringLiteral("Cantina da Maria"));
        Get::find<CuisineSelection>().setSelectedCuisineIndex(0);
        Get::find<CuisineSelection>().setSelectedCuisineIndex(1);
        // Squares arrive one by one from the tile server; a picture taken earlier could show an
        // empty map.
        QTRY_VERIFY(child<MapViewWidget>("mapView")->drawnTiles() > 0);
        QVERIFY(_wiring->settle());
        QCOMPARE(child<QWidget>("zoneSelection")->findChild<QLabel*>("zoneSelectionChosen")->text(),
                 QStringLiteral("Centro"));
        QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("registration_store_step")));
        applyApplicationTheme(buildDarkTheme(accent));
        // Lets the widgets repaint in the new theme before they are captured.
        QCoreApplication::processEvents();
        QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("registration_store_step_dark")));
        applyApplicationTheme(buildLightTheme(accent));

        _wiring->backend().respond(
            "GET", "/api/v1/config/place-api-autocomplete",
            ScriptedResponse::json(
                200, {{"status", "OK"},
                      {"predictions",
                       Json::array(
                           {{{"description", "Avenida Paulista, 1578, Bela Vista, São Paulo - SP"},
                             {"place_id", "p1"}},
                            {{"description", "Avenida Paulista, 900, Bela Vista, São Paulo - SP"},
                             {"place_id", "p2"}}})}}));
        child<QPushButton>("mapSearchBox")->click();
        QTRY_VERIFY(child<LocationSearchDialogWidget>("locationSearchDialog"));
        auto* search = child<LocationSearchDialogWidget>("locationSearchDialog");
        search->field()->setText(QStringLiteral("paulista"));
        // Starts the search directly, so the case does not depend on when typing would have
        // started it.
        search->searchNow();
        QTRY_COMPARE(search->suggestions()->count(), 2);
        QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("registration_search_dialog")));
        // The dialog would otherwise lie over the owner step in the next pictures.
        Navigation::closeView(search);
        QVERIFY(_wiring->settle());

        auth().storeStatusChange(0.8);
        _documentsFor();
        // Typing with real key events brings up the password rules, which belong in the picture.
        QTest::keyClicks(text("registrationPassword")->editor()->editWidget(),
                         QStringLiteral("Senha1"));
        QTRY_VERIFY(child<QWidget>("passView")->isVisible());
        QWidget* section = child<QWidget>("additionalDataSection");
        // The file field is the last of the four, so once it exists the section has been built to
        // its end.
        QTRY_VERIFY(section->findChild<QWidget*>("joinUsField3"));
        QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("registration_owner_step")));
        applyApplicationTheme(buildDarkTheme(accent));
        QCoreApplication::processEvents();
        QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("registration_owner_step_dark")));
    }

private:
    // Ticks the first check box option and sets a date, so the extra fields are not pictured
    // empty. It stands outside the slots because Qt Test would run a private slot as a case of its
    // own.
    void _documentsFor() {
        auth().setAdditionalCheckData(1, 0, QStringLiteral("Própria"));
        auth().setAdditionalDate(2, QStringLiteral("2027-03-01"));
        QCoreApplication::processEvents();
    }
};

}  // namespace RestaurantRegistrationScreenTest

// Starts a full widget application, which the windows, focus and key events here need.
QTEST_MAIN(RestaurantRegistrationScreenTest::TestRestaurantRegistrationScreen)
#include "tst_restaurant_registration_screen.moc"
