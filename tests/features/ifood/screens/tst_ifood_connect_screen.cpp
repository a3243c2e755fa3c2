/*
 * Drives the iFood connection page through its widgets against scripted HTTP answers and checks
 * the cards, notices and requests that result. Each test runs between init(), which builds a new
 * wiring fixture, the registrations and a controller of the test's own, and cleanup(), which lets
 * pending work finish before it tears them down. serve() sets what the next status reads return,
 * open() builds a page on the test's controller and waits for its load, and told() reads back the
 * notices. Where a dialog has to lie over the page, the page is opened by route in a hosted
 * navigator and works with the container's controller instead.
 */
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/controllers/theme_controller.h"
#include "common/controllers/theme_registration.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/toggle_switch.h"
#include "features/ifood/controllers/ifood_controller.h"
#include "features/ifood/domain/repositories/ifood_repository_interface.h"
#include "features/ifood/ifood_registration.h"
#include "features/ifood/screens/ifood_connect_screen.h"
#include "features/ifood/screens/ifood_routes.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/json.h"

namespace IfoodConnectScreenTest {

namespace {

const QString statusPath = QStringLiteral("/api/v1/vendor/ifood/status");
const QString linkPath = QStringLiteral("/api/v1/vendor/ifood/link");
const QString syncPath = QStringLiteral("/api/v1/vendor/ifood/catalog/sync");

// A linked store with iFood reachable and one of two validations failing. With is_test set the
// page is expected to carry the "ifoodTestNote" label.
Json connected(bool published) {
    Json status = Json::parse(R"({"connected": true, "api_ok": true, "orders_count": 37,
        "link": {"name": "Cantina da Maria", "auto_accept": true, "is_test": true},
        "loja": {"aberta": true, "titulo": "Loja aberta no iFood", "validacoes": [
            {"ok": true, "titulo": "Cardápio publicado", "texto": ""},
            {"ok": false, "titulo": "Horário de funcionamento",
             "texto": "Cadastre os horários no Portal do Parceiro."}]}})");
    // The menu switch follows this flag, so connected(true) gives a checked switch and an enabled
    // sync button.
    status["link"]["sync_catalog"] = published;
    return status;
}

}  // namespace

class TestIfoodConnectScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Pages from open() are built on this object. They are locals of the test functions, so they
    // are gone before cleanup() resets it.
    std::unique_ptr<IfoodController> _controller;
    // Borrowed from _wiring and valid just as long as it; cleanup() clears it before the fixture
    // goes.
    BackendDouble* _backend = nullptr;

    // Replaces the answer for later status reads, so it has to come before open() or before the
    // click that makes the page read again.
    void serve(const Json& status) {
        _backend->respond("GET", statusPath, ScriptedResponse::json(200, status));
    }
    // Returns null when the load does not end in time, because QVERIFY leaves with a plain return
    // and cannot be used in a function that returns a value. Callers check the pointer first. The
    // page is sized but not shown; a test that needs a window shows it itself.
    std::unique_ptr<IfoodConnectScreen> open() {
        auto screen = std::make_unique<IfoodConnectScreen>(*_controller);
        screen->resize(900, 1000);
        if (!QTest::qWaitFor([this] { return !_controller->isLoading(); }, 60'000)) return nullptr;
        // The controller tells its followers in the next turn, they redraw in the one after.
        for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
        return screen;
    }
    // Messages of the app snackbars since init(), oldest first, so last() is the newest notice. It
    // fails on an empty list, so tests wait or check for emptiness accordingly.
    QStringList told() {
        QStringList out;
        for (const AppSnackbarRequest& r : _wiring->snackbars().app) out.append(r.message);
        return out;
    }

private Q_SLOTS:
    // Runs once for the class: the asset directory and the texts are set through static calls and
    // serve every test after it.
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    // Builds everything anew for each test and data row, so request counts and notices start from
    // zero.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _backend = &_wiring->backend();
        registerIfood();
        registerIfoodRoutes();
        registerTheme();
        // At most 90 polls, one millisecond apart. This object is separate from the controller
        // registered in the container, which keeps its own slower pace.
        _controller = std::make_unique<IfoodController>(Get::find<IfoodRepositoryInterface>(),
                                                        IfoodControllerOptions{90, 1});
        // The default is a store that is not linked; a test that needs another state calls serve()
        // again before it opens the page.
        serve(Json{{"connected", false}, {"api_ok", true}});
    }
    void cleanup() {
        // Requests still under way must end while the controller they report to exists, so this
        // comes before any reset.
        QVERIFY(_wiring->settle(60'000));
        _controller.reset();
        _backend = nullptr;
        _wiring.reset();
        // Routes and the application style sheet belong to the process, not to the fixture, and
        // would otherwise carry over into the next test.
        RouteHelper::clearRoutes();
        qApp->setStyleSheet(QString());
    }

    // The second row leaves out api_ok, which counts as false: the unreachable card is then added
    // on top while the other cards of a linked store stay.
    void theCardsOfEachState_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("not connected")
            << R"({"connected": false, "api_ok": true})"
            << "Conectar ao iFood" << QStringList{"ifoodStatusCard", "ifoodHowToCard"};
        QTest::newRow("connected, iFood unreachable")
            << R"({"connected": true})"
            << "iFood"
            << QStringList{"ifoodUnreachableCard", "ifoodStatusCard", "ifoodSettingsCard",
                           "ifoodMenuCard", "ifoodOrdersCard"};
    }
    // shownCards() is compared as a list, so the order of the cards counts as well as their
    // presence.
    void theCardsOfEachState() {
        QFETCH(QString, status);
        QFETCH(QString, title);
        QFETCH(QStringList, cards);
        serve(Json::parse(status.toStdString()));
        const auto screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->shownCards(), cards);
        QCOMPARE(screen->appBar()->title(), title);
    }

    // A connected status may lack its "link" object. The name then falls back to a fixed text and
    // both flags read as false; with the menu unpublished, syncing is disabled but rebuilding
    // stays possible.
    void connectedWithoutALink() {
        serve(Json{{"connected", true}, {"api_ok", true}});
        const auto screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->findChild<QLabel*>("ifoodStatusLine")->text(),
                 QStringLiteral("Loja do iFood"));
        QVERIFY(!screen->autoAcceptSwitch()->isChecked());
        QVERIFY(!screen->menuSwitch()->isChecked());
        QVERIFY(!screen->syncButton()->isEnabled());
        QVERIFY(screen->rebuildButton()->isEnabled());
        // A load that fails later adds its card and keeps the rest.
        _backend->respond("GET", statusPath, ScriptedResponse::json(500, Json::object()));
        // The click returns before the answer is in, hence the waiting comparison on the first
        // card below.
        QTest::mouseClick(screen->refreshButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(screen->shownCards().first(),
                                  QStringLiteral("ifoodLoadErrorCard"), 60'000);
        QVERIFY(screen->shownCards().contains("ifoodMenuCard"));
    }

    // Follows the code from a blank field through the clipboard to a linked store.
    void theStoreCode() {
        const auto screen = open();
        QVERIFY(screen);
        // Spaces alone count as no code: the page answers with a notice and link requests stay at
        // zero.
        screen->codeField()->setText(QStringLiteral("   "));
        screen->connectStore();
        QCOMPARE(told(), QStringList{"Cole o código da sua loja."});
        // An error notice is told by its strongly red background; testing one colour channel
        // leaves the exact shade free.
        QVERIFY(_wiring->snackbars().app.last().backgroundColor->red() > 150);
        QCOMPARE(_backend->requestCount(linkPath), 0);

        // Pasting trims the text, so "  1f2e-99  " becomes "1f2e-99".
        QGuiApplication::clipboard()->setText(QStringLiteral("  1f2e-99  "));
        screen->pasteCode();
        QCOMPARE(screen->codeField()->text(), QStringLiteral("1f2e-99"));
        // With nothing on the clipboard, pasting must leave the code already in the field alone.
        QGuiApplication::clipboard()->clear();
        screen->pasteCode();
        QCOMPARE(screen->codeField()->text(), QStringLiteral("1f2e-99"));

        _backend->respond("POST", linkPath, ScriptedResponse::json(200, Json::object()));
        // Set before the click because a successful link reads the status again, and that read has
        // to find the store linked.
        serve(connected(false));
        QTest::mouseClick(screen->connectButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(told().last(), QStringLiteral("Loja conectada ao iFood."),
                                  60'000);
        // Four cards are status, settings, menu and orders: the five of the unreachable state less
        // the unreachable card, as api_ok is true here. The redraw comes in a later turn, so the
        // check retries.
        QTRY_COMPARE(screen->shownCards().size(), 4);
        QVERIFY(screen->findChild<QLabel*>("ifoodTestNote"));
    }

    // The answer of a link that arrives after the screen went shows nothing.
    void aClosedScreenSaysNothing() {
        auto screen = open();
        QVERIFY(screen);
        // held() keeps the answer back until releaseHeld(), which leaves time to close the page in
        // between.
        _backend->respond("POST", linkPath, ScriptedResponse::json(200, Json::object()).held());
        screen->codeField()->setText(QStringLiteral("abc"));
        screen->connectStore();
        // The request must have reached the back end before the page goes, otherwise the test
        // would close it before there was anything to answer.
        QVERIFY(_backend->waitForHeld(1, 60'000));
        // Just the page is destroyed; _controller lives on and still receives the answer.
        screen.reset();
        _backend->releaseHeld();
        // Lets the late answer run its full course. Without this wait the list of notices would be
        // empty simply because nothing had arrived yet.
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(told().isEmpty());
    }

    // "Cancelar" in either menu question sends nothing and leaves the switch as it was; the
    // unlink question's "Desconectar" unlinks, and the silent status read shows the how-to card.
    void theQuestions() {
        // The questions are views on a navigator's stack, so the page is opened by its route here
        // and not through open().
        HostedNavigator hosted(QSize(900, 1000));
        QVERIFY(hosted.exposed());
        serve(connected(true));
        hosted.navigator().toNamed(RouteHelper::ifoodConectar);
        QTRY_VERIFY_WITH_TIMEOUT(
            hosted.top<IfoodConnectScreen>() && !Get::find<IfoodController>().isLoading(), 60'000);
        IfoodConnectScreen* page = hosted.top<IfoodConnectScreen>();
        QTRY_VERIFY(page->menuSwitch()->isChecked());
        // Waits for the question, clicks its right button for yes or its left one for no, and
        // returns once the same page is on top again, so that the next click meets the page and
        // not the dialog.
        const auto answer = [&](bool yes) {
            QTRY_VERIFY(hosted.top<ConfirmationDialogWidget>());
            auto* question = hosted.top<ConfirmationDialogWidget>();
            if (yes)
                QTest::mouseClick(question->rightButton(), Qt::LeftButton);
            else
                QTest::mouseClick(question->leftButton(), Qt::LeftButton);
            QTRY_COMPARE(hosted.top<IfoodConnectScreen>(), page);
        };
        // The menu is published, so this click asks about taking it off; the switch has to be
        // still on after the refusal.
        QTest::mouseClick(page->menuSwitch(), Qt::LeftButton);
        answer(false);
        QTest::mouseClick(page->rebuildButton(), Qt::LeftButton);
        answer(false);
        // A request sent by mistake would need time to arrive, so the zero counts below mean
        // something only after settling.
        QVERIFY(_wiring->settle(60'000));
        QVERIFY(page->menuSwitch()->isChecked());
        QCOMPARE(_backend->requestCount(QStringLiteral("/api/v1/vendor/ifood/catalog/toggle")), 0);
        QCOMPARE(_backend->requestCount(QStringLiteral("/api/v1/vendor/ifood/catalog")), 0);

        _backend->respond("DELETE", linkPath, ScriptedResponse::json(200, Json::object()));
        // Scripted ahead of the click, since the page reads the status again once the unlink has
        // succeeded.
        serve(Json{{"connected", false}, {"api_ok", true}});
        QTest::mouseClick(page->unlinkButton(), Qt::LeftButton);
        answer(true);
        QTRY_VERIFY_WITH_TIMEOUT(told().contains(QStringLiteral("Loja desconectada.")), 60'000);
        // No link was posted in this test, so the single request to this path is the DELETE.
        QCOMPARE(_backend->requestsTo(linkPath).size(), 1);
        QTRY_COMPARE(page->shownCards(), (QStringList{"ifoodStatusCard", "ifoodHowToCard"}));
        QCOMPARE(page->appBar()->title(), QStringLiteral("Conectar ao iFood"));
    }

    // Saves the unlinked page, the linked page and the progress dialog in the light and then the
    // dark theme, checking along the way that each state is reached.
    void screenshots() {
        HostedNavigator hosted(QSize(900, 1000));
        QVERIFY(hosted.exposed());
        auto& theme = Get::find<ThemeController>();
        for (const bool dark : {false, true}) {
            // toggleTheme() only flips the theme, so it is called just when the current one
            // differs from the one wanted.
            if (theme.darkTheme() != dark) theme.toggleTheme();
            applyApplicationTheme(theme.theme());
            const QString mode = dark ? "dark" : "light";
            serve(Json{{"connected", false}, {"api_ok", true}});
            auto screen = open();
            QVERIFY(screen);
            screen->show();
            QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
            QVERIFY(Screenshot::save(*screen, "ifood_not_connected_" + mode));
            serve(connected(true));
            QTest::mouseClick(screen->refreshButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(screen->shownCards().contains("ifoodMenuCard"), 60'000);
            QVERIFY(Screenshot::save(*screen, "ifood_connected_" + mode));
            screen.reset();

            // The progress dialog over the page while the job runs.
            _backend->respond("POST", syncPath, ScriptedResponse::json(202, {{"job_id", 3}}));
            // Holding the job's answer keeps the progress dialog open for the picture. The path
            // ends in the job_id given above, and as the answer has no summary the final notice
            // reports 0 and 0.
            _backend->respond("GET", "/api/v1/vendor/ifood/catalog/job/3",
                              ScriptedResponse::json(200, {{"status", "concluido"}}).held());
            hosted.navigator().toNamed(RouteHelper::ifoodConectar);
            auto& registered = Get::find<IfoodController>();
            QTRY_VERIFY_WITH_TIMEOUT(hosted.top<IfoodConnectScreen>() && !registered.isLoading(),
                                     60'000);
            IfoodConnectScreen* page = hosted.top<IfoodConnectScreen>();
            QTRY_VERIFY(page->syncButton()->isEnabled());
            page->syncButton()->click();
            QVERIFY(_backend->waitForHeld(1, 60'000));
            // Something other than the page on top means that the progress dialog is showing.
            QTRY_VERIFY_WITH_TIMEOUT(hosted.topView() != page, 60'000);
            QVERIFY(Screenshot::save(hosted.host(), "ifood_progress_" + mode));
            _backend->releaseHeld();
            // The registered controller polls at its own pace: the first poll follows a wait.
            QTRY_VERIFY_WITH_TIMEOUT(
                told().contains("Cardápio sincronizado: 0 atualizados, 0 criados."), 60'000);
            QTRY_COMPARE_WITH_TIMEOUT(hosted.topView(), page, 60'000);
            // Takes the page off the stack so that the second theme starts by opening a new one.
            hosted.navigator().back();
        }
    }
};

}  // namespace IfoodConnectScreenTest

QTEST_MAIN(IfoodConnectScreenTest::TestIfoodConnectScreen)
#include "tst_ifood_connect_screen.moc"
