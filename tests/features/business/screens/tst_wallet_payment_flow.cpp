/*
 * Replays the wallet's pay-now path against a double served from answers captured beforehand.
 * initTestCase runs the double program once, keeps its JSON answers and edits the profile so that
 * there is cash to pay in. Each case then calls wire(), which builds a fresh fixture, routes and
 * navigator, and openSheet(), which walks to the gateway sheet; the case itself picks a gateway
 * and checks what follows. cleanup() takes all of that down again, so cases share only the
 * captured answers.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "common/screens/payment_routes.h"
#include "common/screens/payment_screen.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_button_widget.h"
#include "features/auth/auth_registration.h"
#include "features/business/screens/business_routes.h"
#include "features/business/screens/payment_successful_screen.h"
#include "features/business/widgets/payment_method_bottom_sheet_widget.h"
#include "features/payment/payment_registration.h"
#include "features/payment/screens/wallet_routes.h"
#include "features/payment/screens/wallet_screen.h"
#include "features/profile/profile_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/double_program_client.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace WalletPaymentFlowTest {

namespace {

// Shared by the link the double hands out, the check on the program's own link and the address
// expected in the browser, so the three cannot drift apart.
const QString gatewayPagePath = QStringLiteral("/wallet-gateway/pay");

}  // namespace

// Paying in the collected cash from the wallet to its result, on a real navigator: the double
// program's wallet (its profile with the cash over the balance) served by the case's double, the
// gateway sheet, the payment page in the fake browser and the result page.
class TestWalletPaymentFlow : public QObject {
    Q_OBJECT

    Json _profile;
    // Not served over HTTP like its neighbours: wire() parses it straight into the
    // SplashController.
    Json _config;
    Json _requests;
    Json _methods;
    Json _payments;
    QString _programLink;
    // Made anew by wire() for each case. The navigator below is built on top of it and has to be
    // destroyed first, which cleanup() does.
    std::unique_ptr<WiringFixture> _wiring;
    std::unique_ptr<HostedNavigator> _hosted;

    // Valid only between wire() and cleanup(), as it dereferences the fixture.
    BackendDouble& backend() { return _wiring->backend(); }

    // Scripts the wallet's reads with the captured answers and its payment with a computed one.
    // With holdPayment the payment's answer stays back until releaseHeld(), which leaves the
    // request in flight for as long as a case needs.
    void serve(bool holdPayment = false) {
        backend().respond("GET", AppConstants::profileUri, ScriptedResponse::json(200, _profile));
        backend().respond("GET", AppConstants::withdrawListUri,
                          ScriptedResponse::json(200, _requests));
        backend().respond("GET", AppConstants::withdrawMethodListUri,
                          ScriptedResponse::json(200, _methods));
        backend().respond("GET", AppConstants::walletPaymentListUri,
                          ScriptedResponse::json(200, _payments));
        // The program's link, on this double: its own gateway page.
        const QString base = backend().baseUrl();
        // The base address is captured by value because the handler runs long after serve() has
        // returned. The gateway in the body is echoed into the link, so a choice of "mercadopago"
        // gives the base followed by "/wallet-gateway/pay?gateway=mercadopago", and the address
        // opened later proves which gateway was sent.
        backend().on("POST", AppConstants::makeCollectedCashPaymentUri,
                     [base, holdPayment](const RecordedRequest& r) {
                         const Json body = r.json();
                         ScriptedResponse answer = ScriptedResponse::json(
                             200, {{"redirect_link",
                                    json::toStd(base + gatewayPagePath + "?gateway=" +
                                                QString::fromStdString(
                                                    body["payment_gateway"].get<std::string>()))}});
                         if (holdPayment) answer.held();
                         return answer;
                     });
    }
    // Builds the case's world in dependency order: the fixture first, then the session and stored
    // address, the registrations, the scripted answers, and last the navigator with its routes. No
    // screen is opened here, so everything is in place before the first request of the wallet.
    void wire(bool holdPayment = false) {
        _wiring = std::make_unique<WiringFixture>(ApiFixture::heldAnswerOptions());
        QVERIFY(_wiring->ready());
        _wiring->signIn(DoubleProgramClient::signedInToken);
        _wiring->store().setString(PreferencesStore::platformWebUrlKey, backend().baseUrl());
        registerSplash();
        registerAuth();
        registerProfile();
        registerPayment();
        // Needs registerSplash() to have run, since the controller is looked up in the registry.
        Get::find<SplashController>().setConfigModel(ConfigModel::fromJson(_config));
        serve(holdPayment);
        // The "dashboard" root is the view that the result page's button must lead back to.
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 1100), QStringLiteral("dashboard"));
        QVERIFY(_hosted->exposed());
        registerPaymentRoutes();
        registerWalletRoutes();
        registerBusinessRoutes();
    }
    // Opens the wallet and clicks its pay button as a user would. Each step that fails returns
    // null instead of asserting, because an assertion in a helper would leave only the helper; the
    // caller verifies the pointer.
    PaymentMethodBottomSheetWidget* openSheet() {
        Navigation::toNamed(RouteHelper::wallet);
        WalletScreen* wallet = _hosted->waitForTop<WalletScreen>();
        if (!wallet) return nullptr;
        // The button is looked up only once the body has switched to index 1, as the wallet's
        // reads are answered asynchronously.
        if (!EventLoop::waitUntil([wallet] { return wallet->body()->currentIndex() == 1; }))
            return nullptr;
        EventLoop::runQueued();
        QWidget* payNow = wallet->findChild<QWidget*>(QStringLiteral("walletPayNow"));
        if (!payNow) return nullptr;
        QTest::mouseClick(payNow, Qt::LeftButton);
        return _hosted->waitForTop<PaymentMethodBottomSheetWidget>();
    }
    // Saves the current view in both themes: "wallet_payment_result_fail" becomes that name with
    // "_light" and then with "_dark".
    void shoot(const QString& name) {
        for (const bool dark : {false, true}) {
            applyApplicationTheme(dark ? buildDarkTheme(QColor(0xFF, 0x7A, 0x00))
                                       : buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
            EventLoop::runQueued();
            QVERIFY(Screenshot::saveAtRest(_hosted->host(), name + (dark ? "_dark" : "_light")));
        }
        // The loop ends on the dark theme, so the light one is put back for the steps that follow.
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }

private Q_SLOTS:
    // Runs once, before the first case. Besides capturing the answers it checks their shape, so a
    // change in the double program fails here and not as an odd failure inside a case.
    void initTestCase() {
        ProgramAssets::load(false);
        ProgramAssets::installTexts();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
        DoubleProgramClient program;
        QVERIFY2(program.start(), qPrintable(program.error()));
        ApiClient& client = program.client();
        // A status other than 200 yields a null Json, which the object, array and key checks below
        // then reject.
        const auto read = [&client](const QString& path) {
            const Response answer = awaitTask(client.getData(path));
            return answer.hasStatus(200) ? answer.body : Json();
        };
        _profile = read(AppConstants::profileUri);
        _config = read(QStringLiteral("/api/v1/config"));
        _requests = read(AppConstants::withdrawListUri);
        _methods = read(AppConstants::withdrawMethodListUri);
        _payments = read(AppConstants::walletPaymentListUri);
        QVERIFY(_profile.is_object() && _requests.is_array() && _methods.is_array());
        QVERIFY(_payments.contains("transactions"));
        // The double's statuses keep their case, and its methods come in both shapes.
        QVERIFY(json::toText(_requests).contains("\"approved\""));
        QVERIFY(_methods.at(1)["method_fields"].front().is_string());
        // One payment against the running program shows that its link has the same path as the one
        // serve() imitates.
        const Response paid = awaitTask(client.postData(AppConstants::makeCollectedCashPaymentUri,
                                                        Json{{"amount", 120.5},
                                                             {"payment_gateway", "mercadopago"},
                                                             {"callback", "/success"},
                                                             {"token", "x"}}));
        QVERIFY(paid.hasStatus(200));
        _programLink = QString::fromStdString(paid.body["redirect_link"].get<std::string>());
        QVERIFY(_programLink.startsWith(program.baseUrl() + gatewayPagePath));
        // The link is absolute while the client is given a path, so the base address is cut off
        // the front, leaving the part from "/wallet-gateway/pay" on.
        const Response page = awaitTask(client.getData(_programLink.mid(program.baseUrl().size())));
        QVERIFY(page.bodyText().value_or(QString()).contains(program.baseUrl() +
                                                             "/success?flag=success"));
        program.stop();
        // The cash in hand over the balance, paying now offered.
        _profile["cash_in_hands"] = 2500.0;
        // The 2500.0 set above is also the amount that the payment request is expected to carry.
        _profile["show_pay_now_button"] = true;
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Runs after every case, failed ones included, hence the test for a fixture that may not
    // exist. Screens go first, then the fixture once it has settled, then the registry and the
    // routes, so that nothing is removed while a screen still stands on it.
    void cleanup() {
        _hosted.reset();
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        Get::reset();
        RouteHelper::clearRoutes();
    }

    // The flag goes into the address the browser is sent to; done is the outcome the result page
    // must show. Only "success" counts as paid.
    void aPaymentEndsOnItsResult_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("done");
        QTest::newRow("success") << "success" << true;
        QTest::newRow("fail") << "fail" << false;
        QTest::newRow("cancel") << "cancel" << false;
    }
    void aPaymentEndsOnItsResult() {
        QFETCH(QString, flag);
        QFETCH(bool, done);
        wire();
        PaymentMethodBottomSheetWidget* sheet = openSheet();
        QVERIFY(sheet);
        // The first entry is the gateway that the browser's address is checked for further down.
        QTest::mouseClick(sheet->findChild<QWidget*>("gatewayEntry_0"), Qt::LeftButton);
        QTest::mouseClick(sheet->selectButton(), Qt::LeftButton);
        PaymentScreen* payment = _hosted->waitForTop<PaymentScreen>();
        QVERIFY(payment);
        // The payment page appears only after the answer with the link, so a recorded request is
        // sure to exist for first().
        const RecordedRequest sent =
            backend().requestsTo(AppConstants::makeCollectedCashPaymentUri).first();
        QCOMPARE(sent.json()["amount"], Json(2500.0));
        QCOMPARE(sent.json()["token"], Json(json::toStd(DoubleProgramClient::signedInToken)));
        // The sheet went; the payment page stands over the wallet.
        QVERIFY(!_hosted->host().findChild<PaymentMethodBottomSheetWidget*>());
        FakeInAppBrowserState& browser = _wiring->inAppBrowsers().last();
        QCOMPARE(browser.opened.first().toString(),
                 backend().baseUrl() + gatewayPagePath + "?gateway=mercadopago");
        // The case plays the gateway's redirect itself. All three outcomes use the same path and
        // differ only in the flag, so the page has to read the flag.
        browser.startLoading(backend().baseUrl() + "/success?flag=" + flag);
        PaymentSuccessfulScreen* result = _hosted->waitForTop<PaymentSuccessfulScreen>();
        QVERIFY(result);
        QCOMPARE(result->isSuccess(), done);
        QCOMPARE(result->findChild<QLabel*>("paymentResultText")->text(),
                 Messages::text(done ? "your_payment_is_successfully_done"
                                     : "your_payment_is_not_done"));
        shoot(done ? "wallet_payment_result_success" : "wallet_payment_result_" + flag);
        QTest::mouseClick(result->findChild<QWidget*>("paymentResultOkay"), Qt::LeftButton);
        // Polls, since the way back may need turns of the event loop. A depth of 1 means that the
        // wallet, the payment page and the result have all left the stack.
        QTRY_COMPARE(_hosted->navigator().depth(), 1);
        QCOMPARE(_hosted->topView()->objectName(), QStringLiteral("dashboard"));
    }

    // W1: a second tap while the request is on its way starts no second payment.
    void twoTapsSendOneRequest() {
        wire(true);
        PaymentMethodBottomSheetWidget* sheet = openSheet();
        QVERIFY(sheet);
        QTest::mouseClick(sheet->findChild<QWidget*>("gatewayEntry_0"), Qt::LeftButton);
        QTest::mouseClick(sheet->selectButton(), Qt::LeftButton);
        // Waits until the first request has reached the double; without this the next taps could
        // come before there is anything in flight.
        QVERIFY(backend().waitForHeld(1));
        QTest::mouseClick(sheet->selectButton(), Qt::LeftButton);
        QTest::mouseClick(sheet->selectButton(), Qt::LeftButton);
        // Gives the extra taps their chance to start a request while the first answer is still
        // held.
        EventLoop::runQueued();
        backend().releaseHeld();
        QVERIFY(_hosted->waitForTop<PaymentScreen>());
        // Counting comes after settling, so that a late second request would still be seen.
        QVERIFY(_wiring->settle());
        QCOMPARE(backend().requestCount(AppConstants::makeCollectedCashPaymentUri), 1);
        QCOMPARE(_wiring->inAppBrowsers().windows.size(), 1);
    }
};

}  // namespace WalletPaymentFlowTest

// The class is defined in a source file, so its moc output has to be included here for Q_OBJECT to
// link.
QTEST_MAIN(WalletPaymentFlowTest::TestWalletPaymentFlow)
#include "tst_wallet_payment_flow.moc"
