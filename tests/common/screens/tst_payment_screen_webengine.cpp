/*
 * Runs a card payment through a real browser process against a scripted HTTP server and checks
 * where the app's navigator ends up; a table test beside it pins the start-up flags of the engine.
 * In the payment run the screen opens the checkout address, the server's redirect leads the
 * browser to the result path, and the screen turns that into navigator calls which the fake
 * records. The server has to listen before its base address is read, and the navigator's stack has
 * to be filled before the screen can report a result.
 */
#include <QtTest>

#include <QApplication>

#include "common/screens/payment_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "platform/in_app_browser_process.h"
#include "platform/widgets/web_engine_startup.h"
#include "support/backend_double.h"
#include "support/fake_navigator.h"

// The payment page on the real web engine, in the browser program beside the test as beside the
// program, on the offscreen platform, as the administrator and without a graphics device: the
// pages come from the back-end double over loopback.
class TestPaymentScreenWebEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUpEnvironment_data() {
        QTest::addColumn<bool>("root");
        QTest::addColumn<bool>("gpu");
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<bool>("disableSandbox");
        QTest::addColumn<QByteArray>("flags");
        QTest::newRow("administrator without a GPU")
            << true << false << QByteArray() << true << QByteArray("--disable-gpu");
        QTest::newRow("user with a GPU") << false << true << QByteArray() << false << QByteArray();
        // Spaces around the given flags are dropped, and with a GPU nothing is added to them.
        QTest::newRow("own flags kept")
            << true << true << QByteArray(" --lang=pt-BR ") << true << QByteArray("--lang=pt-BR");
        // The extra flag goes behind the caller's own, parted by one space.
        QTest::newRow("own flags and no GPU") << false << false << QByteArray("--lang=pt-BR")
                                              << false << QByteArray("--lang=pt-BR --disable-gpu");
        // A flag already given is not added a second time, and the order of the others stays.
        QTest::newRow("GPU already off") << false << false << QByteArray("--disable-gpu --x")
                                         << false << QByteArray("--disable-gpu --x");
    }
    void startUpEnvironment() {
        QFETCH(bool, root);
        QFETCH(bool, gpu);
        QFETCH(QByteArray, given);
        QFETCH(bool, disableSandbox);
        QFETCH(QByteArray, flags);
        // Root and GPU come in as arguments, so a row needs neither administrator rights nor a
        // graphics device to be checked.
        const auto environment = WebEngineStartup::environmentFor(root, gpu, given);
        QCOMPARE(environment.disableSandbox, disableSandbox);
        QCOMPARE(environment.chromiumFlags, flags);
    }

    void aGatewayRedirectEndsOnTheResultRouteOnce() {
        Get::reset();
        BackendDouble backend;
        QVERIFY(backend.listen());
        // The gateway sends the browser on to the platform's result page, which would send it
        // there once more: one payment still has one result.
        backend.respond(
            "GET", "/checkout",
            ScriptedResponse::empty(302).withHeader("Location", "/payment-success?order=9"));
        backend.respond(
            "GET", "/payment-success",
            ScriptedResponse::text(200,
                                   "<html><body>Pagamento aprovado<script>"
                                   "location.replace('/payment-success?order=9&again=1');"
                                   "</script></body></html>",
                                   "text/html; charset=utf-8"));
        FakeNavigator navigator;
        const QString paymentRoute = RouteHelper::getPaymentRoute(QStringLiteral("digital_payment"),
                                                                  backend.baseUrl() + "/checkout");
        navigator.stack = {"/", "/wallet", paymentRoute};

        InAppBrowserProcessFactory browsers;
        QVERIFY(!browsers.hasStarted());
        auto screen = std::make_unique<PaymentScreen>(backend.baseUrl() + "/checkout",
                                                      backend.baseUrl(), &browsers, ViewFactory());
        screen->resize(800, 600);
        screen->show();

        // No event loop has run since the screen was built, so the browser must have been started
        // directly by building or showing it.
        QVERIFY(browsers.hasStarted());
        // The limit is wide because a whole browser process has to start and load two pages; the
        // wait ends with the first route recorded.
        QTRY_VERIFY_WITH_TIMEOUT(!navigator.routesOf("toNamed").isEmpty(), 60000);
        QVERIFY(backend.requestCount("/checkout") >= 1);
        // Time for anything the page would still do.
        QTest::qWait(1500);
        QCOMPARE(navigator.routesOf("toNamed"),
                 QStringList{"/success?status=success&is_wallet_payment=false"});
        QCOMPARE(navigator.routesOf("back").size(), 2);
        // Two steps back take the payment page and the wallet off the three routes, leaving "/",
        // and the result page then goes on top of it.
        QCOMPARE(navigator.stack,
                 (QStringList{"/", "/success?status=success&is_wallet_payment=false"}));
        // The browser window is gone with its process.
        QTRY_COMPARE(browsers.runningCount(), 0);

        screen.reset();
        // Objects left to deleteLater are destroyed here, while the browser factory, the server
        // and the navigator are still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Get::reset();
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestPaymentScreenWebEngine test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_payment_screen_webengine.moc"
