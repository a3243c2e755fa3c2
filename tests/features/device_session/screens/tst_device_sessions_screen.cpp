/*
 * Drives the connected devices page through the real registrations, with a scripted back end and a
 * recording navigator in place of the network and the dialogs. A test scripts the list answer,
 * opens the screen with a fixed clock, lets the event loop run until the cards or the empty text
 * appear, and then reads the labels by object name. Removal is followed from the card's button
 * through the navigator's answer to the DELETE request and the cards left. The last test saves
 * pictures of the page and the dialog in both themes.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/device_session/device_session_controller.h"
#include "features/device_session/device_session_registration.h"
#include "features/device_session/screens/device_session_routes.h"
#include "features/device_session/screens/device_sessions_screen.h"
#include "features/device_session/widgets/remove_device_dialog.h"
#include "features/device_session/widgets/session_card.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace DeviceSessionsScreenTest {

namespace {

const QString listPath = QStringLiteral("/api/v1/vendor/device-sessions");
// The screen gets this moment as its clock, so the relative texts do not depend on when the test
// runs. Against it, 11:59:30 is 30 seconds ago and reads as just now, 11:15 is 45 minutes ago, and
// noon on 8 May is two days ago.
const QDateTime now(QDate(2024, 5, 10), QTime(12, 0), Qt::UTC);

// Three devices as the back end lists them: the owner's PC, an employee's without a name or a
// model, and a phone seen two days ago.
const char* threeSessions =
    "{\"data\": ["
    "{\"id\": 1, \"device_uuid\": \"aaa-1\", \"device_name\": \"Caixa 1\", \"user_type\": "
    "\"vendor\", \"user_name\": \"Maria Souza\", \"user_email\": \"maria@example.com\", "
    "\"platform\": \"WINDOWS\", \"os_version\": \"Windows 11 23H2\", \"model\": \"Dell Vostro\", "
    "\"login_at\": \"2024-05-09T08:30:00Z\", \"last_seen_at\": \"2024-05-10T11:59:30Z\"},"
    "{\"id\": 2, \"device_uuid\": \"bbb-2\", \"device_name\": \"\", \"user_type\": "
    "\"vendor_employee\", \"user_name\": \"Joao Lima\", \"platform\": \"linux\", "
    "\"os_version\": \"Ubuntu 22.04\", \"login_at\": \"2024-05-10T09:00:00Z\", "
    "\"last_seen_at\": \"2024-05-10T11:15:00Z\"},"
    "{\"id\": 3, \"device_uuid\": \"ccc-3\", \"device_name\": \"Celular do gerente\", "
    "\"platform\": \"android\", \"model\": \"Moto G\", "
    "\"last_seen_at\": \"2024-05-08T12:00:00Z\"}"
    "]}";

// A row the card did not create gives "-", while a label that exists with no text gives an empty
// string, so the two cases stay distinct in the comparisons.
QStringList labelTexts(QWidget* card, const QStringList& names) {
    QStringList out;
    for (const QString& name : names) {
        auto* label = card->findChild<QLabel*>(name);
        out.append(label ? label->text() : QStringLiteral("-"));
    }
    return out;
}

}  // namespace

class TestDeviceSessionsScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // Resolves from the container on each call, so it works only after init() has registered the
    // device session feature.
    DeviceSessionController& controller() { return Get::find<DeviceSessionController>(); }
    // The screen is sized but not shown. Tests that need a real window, for wheel input or a
    // picture, call show() themselves.
    std::unique_ptr<DeviceSessionsScreen> openScreen() {
        auto screen = std::make_unique<DeviceSessionsScreen>(controller(), [] { return now; });
        screen->resize(700, 800);
        return screen;
    }
    void serveList(int status, const QByteArray& body) {
        _wiring->backend().respond("GET", listPath,
                                   ScriptedResponse::text(status, body, "application/json"));
    }

private Q_SLOTS:
    // Login times are displayed in local time, so the zone is fixed to UTC for the whole run;
    // 08:30Z in the record must read 08:30 on the card. In another zone the expected texts would
    // shift.
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        qputenv("TZ", "UTC");
    }
    // The order matters: the fixture comes first, the sign-in and the stored device id are in
    // place before the features are registered, and createStartObjects() runs last because it
    // works from those registrations.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("tok-dono"));
        _wiring->store().setString(AppConstants::deviceSessionUuidKey,
                                   QStringLiteral("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9"));
        registerDashboard();
        registerDeviceSession();
        Get::createStartObjects();
    }
    // Requests still under way are finished before the fixture goes. The style sheet belongs to
    // the application, not the fixture, so the theme applied by the picture test must be removed
    // here or it would reach the tests after it.
    void cleanup() {
        QVERIFY(_wiring->settle());
        _wiring.reset();
        qApp->setStyleSheet(QString());
    }

    // The page asks for the list once it is drawn, shows the spinner meanwhile, then a card per
    // record in the list's order with the rows that record has.
    void theListShowsEveryDevice() {
        serveList(200, QByteArray(threeSessions));
        _wiring->backend().respond(
            "GET", listPath,
            ScriptedResponse::text(200, QByteArray(threeSessions), "application/json")
                .delayed(200));
        auto screen = openScreen();
        // Building the screen must not send the request itself. The check comes before the event
        // loop runs, so a load started in the constructor and recorded at once would show up here.
        QCOMPARE(_wiring->backend().requestCount(listPath), 0);
        // The 200 ms delay on the answer keeps the load open long enough for the spinner to be
        // observed.
        QTRY_VERIFY(screen->showsProgress());
        QVERIFY(_wiring->backend().waitForRequestsTo(listPath, 1));
        QTRY_COMPARE(screen->cards().size(), 3);
        QVERIFY(!screen->showsProgress());
        QCOMPARE(screen->findChild<CustomAppBarWidget*>()->title(),
                 QString("Dispositivos Conectados"));

        const QStringList rows{"sessionName",        "sessionBadge",      "sessionUserText",
                               "sessionEmailText",   "sessionDeviceText", "sessionLoginText",
                               "sessionLastSeenText"};
        const QList<SessionCard*> cards = screen->cards();
        // The model and the system version share one row, joined by a middle dot, and the type
        // vendor is shown as the owner.
        QCOMPARE(labelTexts(cards[0], rows),
                 QStringList({"Caixa 1", "Dono", "Maria Souza", "maria@example.com",
                              "Dell Vostro · Windows 11 23H2", "Login: 09/05/2024 08:30",
                              "Último acesso: agora mesmo"}));
        // An empty device name is replaced by the text for an unnamed device. This record has a
        // system version but no model, and the device row is then missing as a whole.
        QCOMPARE(labelTexts(cards[1], rows),
                 QStringList({"Sem nome", "Funcionário", "Joao Lima", "-", "-",
                              "Login: 10/05/2024 09:00", "Último acesso: há 45 min"}));
        // A record without a user type counts as the owner's. The model stands alone when there is
        // no system version, and a missing login time leaves out its row.
        QCOMPARE(labelTexts(cards[2], rows),
                 QStringList({"Celular do gerente", "Dono", "-", "-", "Moto G", "-",
                              "Último acesso: há 2 dias"}));
        // The icon is a glyph in a label's text, so it is compared as a string. The record spells
        // its platform "WINDOWS" in capitals and still gets the desktop icon.
        QCOMPARE(cards[0]->findChild<QLabel*>("sessionPlatform")->text(),
                 MaterialIcons::desktopWindows);
        QCOMPARE(cards[0]->removeButton()->toolTip(), QString("Remover dispositivo"));
    }

    // Three different causes must look the same to the user. In the last row the id is a text
    // instead of a number, and that one record is enough to leave the page without cards.
    void aListThatCannotBeLoadedIsEmpty_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no devices") << 200 << QByteArray("{\"data\": []}");
        QTest::newRow("server error") << 500 << QByteArray("{}");
        QTest::newRow("unreadable record")
            << 200 << QByteArray("{\"data\": [{\"id\": \"one\", \"device_uuid\": \"x\"}]}");
    }

    void aListThatCannotBeLoadedIsEmpty() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        serveList(status, body);
        auto screen = openScreen();
        // Waiting for the request first ties the empty text to a load that was really asked for,
        // not to a page that has not tried yet.
        QVERIFY(_wiring->backend().waitForRequestsTo(listPath, 1));
        QTRY_VERIFY(screen->showsEmptyText());
        QVERIFY(screen->cards().isEmpty());
        QCOMPARE(screen->findChild<QLabel*>("deviceSessionsEmptyText")->text(),
                 QString("Nenhum dispositivo registrado"));
    }

    // The wheel turned upwards at the top of the list loads it again.
    void pullingDownLoadsAgain() {
        serveList(200, QByteArray(threeSessions));
        auto screen = openScreen();
        // The wheel event below carries window coordinates and needs a laid-out viewport, so this
        // test shows the screen for real.
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QTRY_COMPARE(screen->cards().size(), 3);
        // The event goes to the viewport because that is the widget a scroll area receives wheel
        // input on.
        QWidget* viewport = screen->findChild<QScrollArea*>("deviceSessionsList")->viewport();
        // An angle delta of 120 is one notch of a common wheel, and the positive sign means
        // upwards. The list has not been scrolled, so it stands at its top, where this gesture
        // asks for a reload.
        QWheelEvent up(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(),
                       QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &up);
        // The count includes the load made on opening, so two requests mean exactly one reload has
        // been seen at this point.
        QVERIFY(_wiring->backend().waitForRequestsTo(listPath, 2));
        QTRY_COMPARE(screen->cards().size(), 3);
    }

    // The model has an id but no name, so the question must fall back to the text for an unnamed
    // device and not show the id.
    void theConfirmationTellsTheDevice() {
        DeviceSessionModel unnamed;
        unnamed.deviceUuid = QStringLiteral("bbb-2");
        std::unique_ptr<QWidget> dialog(createRemoveDeviceDialog(unnamed));
        QCOMPARE(dialog->findChild<QLabel*>("removeDeviceTitle")->text(),
                 QString("Remover dispositivo"));
        QCOMPARE(dialog->findChild<QLabel*>("removeDeviceText")->text(),
                 QString("Remover \"Sem nome\" da lista?\n\nO dispositivo poderá se reconectar "
                         "ao fazer login novamente."));
        QCOMPARE(dialog->findChild<QPushButton*>("removeDeviceCancel")->text(),
                 QString("Cancelar"));
        QCOMPARE(dialog->findChild<QPushButton*>("removeDeviceConfirm")->text(),
                 QString("Remover"));
        // The dialog does not remove anything itself. It closes with true as its result, and the
        // screen acts on that answer, as the removal test below shows from the other side.
        dialog->findChild<QPushButton*>("removeDeviceConfirm")->click();
        QCOMPARE(_wiring->navigator().calls.last().method, QString("closeView"));
        QCOMPARE(_wiring->navigator().calls.last().argument, QVariant(true));
    }

    // In the first two rows the status is not used, since no DELETE may be sent. The last row
    // confirms but the back end refuses, so all three cards must stay.
    void removingAsksFirst_data() {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("cancelled")
            << QVariant(false) << 200 << QStringList{"aaa-1", "bbb-2", "ccc-3"};
        QTest::newRow("dialog closed otherwise")
            << QVariant() << 200 << QStringList{"aaa-1", "bbb-2", "ccc-3"};
        QTest::newRow("removed") << QVariant(true) << 200 << QStringList{"aaa-1", "ccc-3"};
        QTest::newRow("removal refused")
            << QVariant(true) << 500 << QStringList{"aaa-1", "bbb-2", "ccc-3"};
    }

    void removingAsksFirst() {
        QFETCH(QVariant, answer);
        QFETCH(int, status);
        QFETCH(QStringList, left);
        serveList(200, QByteArray(threeSessions));
        _wiring->backend().respond("DELETE", listPath + "/bbb-2",
                                   ScriptedResponse::json(status, {{"message", "ok"}}));
        auto screen = openScreen();
        QTRY_COMPARE(screen->cards().size(), 3);
        // Nobody presses a button in this test: the navigator double hands this value back as the
        // dialog's result, so it must be set before the click.
        _wiring->navigator().nextResult = answer;
        screen->cards()[1]->removeButton()->click();
        QTRY_VERIFY(!_wiring->navigator().routesOf("showView").isEmpty());
        // An invalid QVariant stands for a dialog closed without an answer and counts as a no, the
        // same as false.
        const bool sent = answer.isValid() && answer.toBool();
        // The wait would fail where no DELETE is expected, so it runs only for a confirmed
        // removal. settle() then lets the answer reach the cards before they are read.
        if (sent) QVERIFY(_wiring->backend().waitForRequestsTo(listPath + "/bbb-2", 1));
        QVERIFY(_wiring->settle());
        QStringList shown;
        for (SessionCard* card : screen->cards()) shown.append(card->session().deviceUuid);
        QCOMPARE(shown, left);
        QCOMPARE(_wiring->backend().requestCount(listPath + "/bbb-2"), sent ? 1 : 0);
        // A removal changes the list in place: no second load.
        QCOMPARE(_wiring->backend().requestCount(listPath), 1);
    }

    void theRouteOpensTheScreen() {
        registerDeviceSessionRoutes();
        // The route table holds a builder, not a screen. The caller owns the widget it returns,
        // hence the unique_ptr around the call.
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::deviceSessions);
        QVERIFY(builder);
        serveList(200, QByteArray("{\"data\": []}"));
        std::unique_ptr<QWidget> screen((*builder)(RouteParams(), QVariant()));
        QCOMPARE(screen->objectName(), QString("deviceSessionsScreen"));
        QVERIFY(_wiring->backend().waitForRequestsTo(listPath, 1));
        // Routes are global and outlive the fixture, so the test removes what it registered.
        RouteHelper::clearRoutes();
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void screenshots() {
        QFETCH(bool, dark);
        // The choice is stored before the theme controller is created on that store, so the
        // controller starts with the row's theme, and the style is applied before the screen is
        // built.
        _wiring->store().setBool(AppConstants::themeKey, dark);
        auto& theme = Get::putNew<ThemeController>(_wiring->store());
        applyApplicationTheme(theme.theme());
        serveList(200, QByteArray(threeSessions));
        auto screen = openScreen();
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QTRY_COMPARE(screen->cards().size(), 3);
        QVERIFY(_wiring->settle());
        QVERIFY(Screenshot::save(
            *screen, QStringLiteral("device_sessions_%1").arg(dark ? "dark" : "light")));
        DeviceSessionModel named;
        named.deviceName = QStringLiteral("Caixa 1");
        std::unique_ptr<QWidget> dialog(createRemoveDeviceDialog(named));
        // Outside the navigator no one lays the dialog out, so it takes its preferred size before
        // the picture is made.
        dialog->resize(dialog->sizeHint());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(Screenshot::save(
            *dialog, QStringLiteral("device_sessions_remove_%1").arg(dark ? "dark" : "light")));
    }
};

}  // namespace DeviceSessionsScreenTest

// Widgets need a QApplication, which this macro creates; the variant without a GUI would not do
// here.
QTEST_MAIN(DeviceSessionsScreenTest::TestDeviceSessionsScreen)
#include "tst_device_sessions_screen.moc"
