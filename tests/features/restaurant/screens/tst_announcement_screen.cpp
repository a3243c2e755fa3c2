/*
 * Tests the page on which a store writes an announcement and switches it on or off. The page is
 * built from its route with a status and a message, then publish() either refuses an empty message
 * or sends the form to a scripted backend. A successful answer closes the page and reads the
 * profile again. Because requests finish later, the tests wait for them or let the fixture settle
 * before they compare counts.
 */
#include <QtTest>

#include <QApplication>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/controllers/theme_registration.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/toggle_switch.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/restaurant/screens/announcement_screen.h"
#include "features/restaurant/screens/restaurant_routes.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"

namespace AnnouncementScreenTest {

namespace {

const QString announcementPath = QStringLiteral("/api/v1/vendor/update-announcment");

}  // namespace

class TestAnnouncementScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // The screen as the route builds it from the store page's values.
    std::unique_ptr<QWidget> page(int status, const QString& message) {
        // The builder exists only after registerRestaurantRoutes(). Without it the result is null,
        // and the cast in a test then gives null as well.
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::announcement);
        if (!builder) return nullptr;
        // Writes the values into a route and parses them back, so each test also covers the
        // encoding of the message.
        const QString route = RouteHelper::getAnnouncementRoute(message, status);
        return std::unique_ptr<QWidget>((*builder)(RouteHelper::parse(route).params, {}));
    }

private Q_SLOTS:
    // Runs once before all tests, as assets and texts do not depend on the fixture that init()
    // renews.
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        // Puts the announcement page on top of the root page, as it is when opened from the store
        // page.
        _wiring->navigator().stack = {QStringLiteral("/"), QStringLiteral("/announcement")};
        registerSplash();
        registerProfile();
        registerRestaurant();
        registerTheme();
        registerRestaurantRoutes();
    }
    void cleanup() {
        // Waits for work still under way before the fixture is destroyed. Otherwise a late answer
        // could reach objects that are gone.
        if (_wiring) QVERIFY(_wiring->settle(60'000));
        _wiring.reset();
        RouteHelper::clearRoutes();
        // The style sheet belongs to the application, not to the fixture, so the one set for the
        // screenshots has to be removed by hand.
        qApp->setStyleSheet(QString());
    }

    void theSwitchStartsFromTheStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("on");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("0") << 0 << false;
        // The switch is on for exactly 1. A test for "not zero" would get this row wrong.
        QTest::newRow("any other number") << 5 << false;
    }
    void theSwitchStartsFromTheStatus() {
        QFETCH(int, status);
        QFETCH(bool, on);
        // The ampersand separates parameters in a query and the ã is not ASCII, so this text
        // arrives whole only if the route encodes it.
        const auto widget = page(status, QStringLiteral("Fechado & aberto amanhã"));
        auto* screen = qobject_cast<AnnouncementScreen*>(widget.get());
        QVERIFY(screen);
        QCOMPARE(screen->isOn(), on);
        QCOMPARE(screen->statusSwitch()->isChecked(), on);
        QCOMPARE(screen->messageField()->text(), QStringLiteral("Fechado & aberto amanhã"));
    }

    // Switching the announcement off does not lift the need for a message: status 0 is refused
    // just like status 1.
    void anEmptyMessageIsRefusedWhateverTheSwitch() {
        for (const int status : {1, 0}) {
            const auto widget = page(status, QString());
            auto* screen = qobject_cast<AnnouncementScreen*>(widget.get());
            screen->publish();
            QCOMPARE(_wiring->snackbars().custom.last().message,
                     Messages::text("enter_announcement"));
        }
        // Lets queued work finish before counting. A request sent slightly later would otherwise
        // be missed, and the zero would prove nothing.
        QVERIFY(_wiring->settle(60'000));
        QCOMPARE(_wiring->backend().requestCount(announcementPath), 0);
    }

    // Switched off with the message kept and blanks around it: "0" and the message as typed go
    // out, the page closes and the profile is read again.
    void publishingSendsTheStatusAndTheMessage() {
        // Both answers are scripted before publishing, because the profile is read again as a
        // result of the first answer.
        _wiring->backend().respond("POST", announcementPath,
                                   ScriptedResponse::json(200, {{"message", "ok"}}));
        _wiring->backend().respond("GET", AppConstants::profileUri,
                                   ScriptedResponse::json(200, {{"id", 1}}));
        const auto widget = page(1, QStringLiteral(" Fechado no feriado "));
        auto* screen = qobject_cast<AnnouncementScreen*>(widget.get());
        // The page opens with status 1, so one click turns it to 0, the value expected in the
        // request.
        QTest::mouseClick(screen->statusSwitch(), Qt::LeftButton);
        QVERIFY(!screen->isOn());
        screen->publish();
        QVERIFY(_wiring->backend().waitForRequestsTo(announcementPath, 1, 60'000));
        // The status goes out as a string, the blanks around the message stay, and "_method" asks
        // for a put although the request itself is a POST.
        QCOMPARE(_wiring->backend().requestsTo(announcementPath).first().json(),
                 Json::parse(R"({"announcement_status": "0",
                                 "announcement_message": " Fechado no feriado ",
                                 "_method": "put"})"));
        // The profile request follows the update, so it needs a wait of its own before the
        // navigation and the snackbar are compared.
        QVERIFY(_wiring->backend().waitForRequestsTo(AppConstants::profileUri, 1, 60'000));
        QCOMPARE(_wiring->navigator().routesOf("back").size(), 1);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 Messages::text("announcement_updated_successfully"));
        QVERIFY(!_wiring->snackbars().custom.last().isError);
    }

    void screenshots() {
        auto& theme = Get::find<ThemeController>();
        for (const bool dark : {false, true}) {
            // Toggles only when the current theme differs from the wanted one, so the loop gives
            // light, then dark, whatever theme it starts from.
            if (theme.darkTheme() != dark) theme.toggleTheme();
            applyApplicationTheme(theme.theme());
            const auto widget = page(1, QStringLiteral("Fechado no feriado de 7 de setembro."));
            widget->resize(800, 600);
            widget->show();
            QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
            QVERIFY(Screenshot::save(*widget, dark ? "announcement_dark" : "announcement_light"));
        }
    }
};

}  // namespace AnnouncementScreenTest

QTEST_MAIN(AnnouncementScreenTest::TestAnnouncementScreen)
#include "tst_announcement_screen.moc"
