/*
 * Checks how the end of a payment is read from the addresses a web view loads, and what the
 * program then does. The first test gives PaymentRedirect::outcomeOf a page address and the site's
 * own address, and compares the optional outcome it returns. The second drives a MyInAppBrowser
 * through onLoadStart, as page loads would, and reads the effect from the FakeNavigator's stack
 * and recorded calls and from a counter in the close callback.
 */
#include <QtTest>

#include "helper/route_helper.h"
#include "helper/web/my_in_app_browser.h"
#include "helper/web/payment_redirect.h"
#include "support/fake_navigator.h"

// Lets the optional outcome travel through QVariant as a column of test data. The macro
// specializes a Qt template, so it has to stand outside the test's namespace.
Q_DECLARE_METATYPE(std::optional<PaymentOutcome>)

namespace PaymentRedirectTest {

namespace {

// Written without a trailing slash, because the rows append paths that begin with one.
const QString web = QStringLiteral("https://pay.example.com");
const QString paymentRoute = RouteHelper::getPaymentRoute(
    QStringLiteral("digital_payment"), QStringLiteral("https://gateway.example.net/checkout/7"));

// Returns the optional rather than the bare outcome: a value streamed into a row must have exactly
// the type its column was declared with.
std::optional<PaymentOutcome> outcome(const char* status, bool wallet) {
    return PaymentOutcome{QString::fromLatin1(status), wallet};
}

}  // namespace

class TestPaymentRedirect : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void outcomeOfAnAddress_data() {
        QTest::addColumn<QString>("webAddress");
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::optional<PaymentOutcome>>("expected");
        // A typed empty optional, since std::nullopt would reach the row as a different type than
        // the column's.
        const std::optional<PaymentOutcome> none;
        QTest::newRow("success page")
            << web << web + "/payment-success" << outcome("success", false);
        QTest::newRow("success page with its query")
            << web << web + "/payment-success?order_id=7&amount=10" << outcome("success", false);
        QTest::newRow("fail page") << web << web + "/payment-fail" << outcome("fail", false);
        QTest::newRow("cancel page") << web << web + "/payment-cancel" << outcome("cancel", false);
        // On /success the result stands in the flag parameter and the payment counts as a
        // wallet's; the /payment-... pages name the result in the path itself.
        QTest::newRow("wallet success")
            << web << web + "/success?flag=success" << outcome("success", true);
        QTest::newRow("wallet fail with more")
            << web << web + "/success?flag=fail&token=ab" << outcome("fail", true);
        QTest::newRow("wallet cancel")
            << web << web + "/success?flag=cancel" << outcome("cancel", true);
        // Scheme and host are the same in either case, so a comparison of the plain texts would
        // miss this page.
        QTest::newRow("host in capitals")
            << web << "HTTPS://PAY.EXAMPLE.COM/payment-success" << outcome("success", false);
        QTest::newRow("default port written out")
            << web << "https://pay.example.com:443/payment-fail" << outcome("fail", false);
        QTest::newRow("setting with a trailing slash")
            << web + "/" << web + "/payment-cancel" << outcome("cancel", false);
        QTest::newRow("site under a path")
            << "https://example.com/loja"
            << "https://example.com/loja/success?flag=success" << outcome("success", true);
        // Plain http and an unusual port are accepted here because the setting itself has them:
        // the address is held against the setting, not against fixed values.
        QTest::newRow("double on loopback")
            << "http://127.0.0.1:41234"
            << "http://127.0.0.1:41234/payment-success" << outcome("success", false);

        // From here on each row expects no outcome.
        QTest::newRow("the gateway's own page")
            << web << "https://gateway.example.net/checkout/7" << none;
        // The site's address and a result path are both in the text, but inside the query, so
        // searching the text for them would report a success that never happened.
        QTest::newRow("gateway carrying the return address")
            << web << "https://gateway.example.net/pay?return=" + web + "/payment-success" << none;
        QTest::newRow("return address in a fragment")
            << web << "https://gateway.example.net/pay#" + web + "/payment-success" << none;
        // What stands before the @ is a user name; the host is evil.example.org.
        QTest::newRow("platform host as user name")
            << web << "https://pay.example.com@evil.example.org/payment-success" << none;
        // The text begins with the site's whole address, so a prefix comparison would accept it;
        // the host has to match to its end.
        QTest::newRow("look-alike host")
            << web << "https://pay.example.com.evil.org/payment-success" << none;
        QTest::newRow("other scheme") << web << "http://pay.example.com/payment-success" << none;
        QTest::newRow("other port")
            << web << "https://pay.example.com:8443/payment-success" << none;
        QTest::newRow("other platform page") << web << web + "/wallet" << none;
        QTest::newRow("longer path") << web << web + "/payment-successful" << none;
        QTest::newRow("result path deeper down") << web << web + "/app/payment-success" << none;
        QTest::newRow("success without flag") << web << web + "/success" << none;
        QTest::newRow("unknown flag") << web << web + "/success?flag=pending" << none;
        // The flag counts only as the first parameter: ?flag=fail&token=ab gives an outcome above,
        // ?id=1&flag=success gives none.
        QTest::newRow("flag not first") << web << web + "/success?id=1&flag=success" << none;
        QTest::newRow("outside the site's path") << "https://example.com/loja"
                                                 << "https://example.com/payment-success" << none;
        QTest::newRow("no web address") << "" << web + "/payment-success" << none;
        QTest::newRow("not an address") << web << "payment-success" << none;
    }
    void outcomeOfAnAddress() {
        QFETCH(QString, webAddress);
        QFETCH(QString, address);
        QFETCH(std::optional<PaymentOutcome>, expected);
        const std::optional<PaymentOutcome> got = PaymentRedirect::outcomeOf(address, webAddress);
        // Compared first, because a failed QCOMPARE leaves the test: below, got is read only when
        // it holds a value.
        QCOMPARE(got.has_value(), expected.has_value());
        if (expected) {
            QCOMPARE(got->status, expected->status);
            QCOMPARE(got->isWalletPayment, expected->isWalletPayment);
        }
    }

    void resultOpensTheResultRoute_data() {
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("resultRoute");
        QTest::addColumn<QStringList>("stackAfter");
        // With the payment route on top, the result takes the place of both that route and /wallet
        // beneath it; with another route on top, as in the last row, /wallet stays.
        QTest::newRow("from the payment page")
            << QStringList{"/", "/wallet", paymentRoute} << web + "/payment-success"
            << "/success?status=success&is_wallet_payment=false"
            << QStringList{"/", "/success?status=success&is_wallet_payment=false"};
        QTest::newRow("wallet cancel")
            << QStringList{"/", "/wallet", paymentRoute} << web + "/success?flag=cancel"
            << "/success?status=cancel&is_wallet_payment=true"
            << QStringList{"/", "/success?status=cancel&is_wallet_payment=true"};
        // A dialog over the payment page has no route: only the top view is left.
        QTest::newRow("something else on top")
            << QStringList{"/", "/wallet", "/other"} << web + "/payment-fail"
            << "/success?status=fail&is_wallet_payment=false"
            << QStringList{"/", "/wallet", "/success?status=fail&is_wallet_payment=false"};
    }
    void resultOpensTheResultRoute() {
        QFETCH(QStringList, stack);
        QFETCH(QString, address);
        QFETCH(QString, resultRoute);
        QFETCH(QStringList, stackAfter);
        // A failed check returns early and skips the reset at the end, so each row also begins
        // with one.
        Get::reset();
        FakeNavigator navigator;
        navigator.stack = stack;
        int closed = 0;
        // The callback holds a reference to the counter, which is declared first and so outlives
        // the browser.
        MyInAppBrowser browser(web, [&closed] { ++closed; });

        // Neither the gateway's page nor a page of the site that carries no result may end the
        // payment: nothing navigates, nothing closes, and the browser still waits for a result.
        browser.onLoadStart("https://gateway.example.net/checkout/7");
        browser.onLoadStart(web + "/wallet");
        QVERIFY(navigator.calls.isEmpty());
        QCOMPARE(closed, 0);
        QVERIFY(browser.canHandleResult());

        browser.onLoadStart(address);
        QCOMPARE(closed, 1);
        QCOMPARE(navigator.routesOf("toNamed"), QStringList{resultRoute});
        QCOMPARE(navigator.stack, stackAfter);
        QVERIFY(!browser.canHandleResult());

        // The same page again, and a redirect chain's next result page: one payment, one result.
        const int calls = int(navigator.calls.size());
        // The second address differs from the first in most rows, so remembering the last address
        // would not be enough to keep a second result out.
        browser.onLoadStart(address);
        browser.onLoadStart(web + "/success?flag=success");
        QCOMPARE(int(navigator.calls.size()), calls);
        QCOMPARE(closed, 1);
        Get::reset();
    }
};

}  // namespace PaymentRedirectTest

// Runs with a QCoreApplication, without a GUI. The include below brings in the moc output that a
// Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(PaymentRedirectTest::TestPaymentRedirect)
#include "tst_payment_redirect.moc"
