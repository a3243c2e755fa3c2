#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "common/screens/payment_routes.h"
#include "common/screens/payment_screen.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/navigator_host_widget.h"
#include "features/business/screens/business_routes.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"
#include "platform/in_app_browser_process.h"
#include "support/fake_in_app_browser.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "theme/app_fonts.h"
#include "theme/light_theme.h"
#include "util/app_assets.h"
#include "util/app_logger.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace PaymentScreenTest {

namespace {

// init stores this as the platform's web address; the result pages played in the tests lie under
// it.
const QString web = QStringLiteral("https://pay.example.com");
// The question mark, ampersand and blank are deliberate: the address travels inside a route's own
// query and arrives whole only if it is encoded there.
const QString gateway = QStringLiteral("https://gateway.example.net/checkout/77?amount=10&ref=a b");

QWidget* namedPage(const QString& name) {
    auto* page = new QLabel(name);
    page->setObjectName(name);
    return page;
}

// Uses the aliasing constructor with an empty owner: the pointer refers to the object but has no
// control block, so dropping it deletes nothing. The registry can thus hold objects owned by the
// test, which must outlive their registration.
template <class T>
std::shared_ptr<T> unownedPtr(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<T>(), &object);
}

}  // namespace

class TestPaymentScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<PreferencesStore> _store;
    FakeInAppBrowserFactory _browsers;
    // Members are destroyed from the last to the first, so the lease goes before the navigator and
    // the navigator before the host it was built on.
    std::unique_ptr<NavigatorHostWidget> _host;
    std::unique_ptr<Navigator> _navigator;
    std::unique_ptr<Get::Lease> _lease;

    // Lists the whole stack from the bottom up, so a comparison also notices a page left behind
    // underneath.
    QStringList routes() const {
        QStringList out;
        for (const NavEntry& entry : _navigator->entries()) out.append(entry.route);
        return out;
    }
    // Returns null when no payment page exists, which the tests use to see that it has gone.
    PaymentScreen* screen() const { return _host->findChild<PaymentScreen*>("paymentScreen"); }
    // Leaves three entries: start page, wallet, payment. The depths and routes expected by the
    // tests count from there.
    void openPayment() {
        _navigator->offAllNamed(RouteHelper::initial);
        _navigator->toNamed(RouteHelper::wallet);
        _navigator->toNamed(
            RouteHelper::getPaymentRoute(QStringLiteral("digital_payment"), gateway));
    }
    // QVERIFY returns from this helper alone: a failed save marks the test as failed, but the
    // caller carries on.
    static void save(QWidget& widget, const QString& name) {
        QVERIFY(Screenshot::save(widget, name));
    }

private Q_SLOTS:
    // Texts, fonts and the application style belong to the process, so they are set up once; the
    // style sheet is taken off again after the last test.
    void initTestCase() {
        ProgramAssets::installTexts();
        AppFonts::load();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        Get::reset();
        // The browser factory is one member shared by the tests, so its record of windows has to
        // be emptied or the counts would add up.
        _browsers.windows.clear();
        _dir = std::make_unique<QTemporaryDir>();
        _store = std::make_unique<PreferencesStore>(_dir->path() + "/settings.ini");
        _store->setString(PreferencesStore::platformWebUrlKey, web);
        Get::put<PreferencesStore>(unownedPtr(*_store));
        Get::put<InAppBrowserFactory>(unownedPtr<InAppBrowserFactory>(_browsers));

        RouteHelper::clearRoutes();
        RouteHelper::registerRoute(RouteHelper::initial, [](const RouteParams&, const QVariant&) {
            return namedPage("dashboardPage");
        });
        RouteHelper::registerRoute(RouteHelper::wallet, [](const RouteParams&, const QVariant&) {
            return namedPage("walletPage");
        });
        registerPaymentRoutes();
        registerBusinessRoutes();

        _host = std::make_unique<NavigatorHostWidget>(NavigatorHostOptions{0});
        _host->resize(1000, 700);
        _host->show();
        // The tests check isVisible on parts of the page, which requires the host window itself to
        // be shown.
        QVERIFY(QTest::qWaitForWindowExposed(_host.get()));
        // Host and navigator need each other: the navigator is built on the host, and the host
        // learns of it afterwards.
        _navigator = std::make_unique<Navigator>(_host.get());
        _host->setNavigator(_navigator.get());
        // Lends the navigator to the registry under its interface for as long as the lease lives;
        // the test keeps ownership.
        _lease = std::make_unique<Get::Lease>(Get::lend<NavigatorInterface>(*_navigator));
    }
    // The navigator is withdrawn from the registry before it is destroyed, and the host follows.
    // The store goes after Get::reset, because the registry holds a pointer to it without owning
    // it.
    void cleanup() {
        _lease.reset();
        _navigator.reset();
        _host.reset();
        // Objects given to deleteLater are destroyed now, while the store and the registry they
        // may still use exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RouteHelper::clearRoutes();
        Get::reset();
        _store.reset();
        _dir.reset();
    }

    void theRouteOpensTheAddressInTheBrowser() {
        openPayment();
        QVERIFY(screen());
        QCOMPARE(screen()->redirectUrl(), gateway);
        QCOMPARE(_browsers.windows.size(), 1);
        QCOMPARE(_browsers.last().opened, QList<QUrl>{QUrl(gateway)});
        QVERIFY(_browsers.last().isOpen());
        auto* bar = screen()->findChild<CustomAppBarWidget*>("paymentAppBar");
        QVERIFY(bar);
        QCOMPARE(bar->title(), QStringLiteral("Pagamento"));
        QVERIFY(bar->backButton()->isVisible());
        QVERIFY(screen()->findChild<QWidget*>("paymentWaiting")->isVisible());
        save(*_host, "payment_screen");
    }

    // A program whose browser program is missing keeps its page and says why in the log.
    void aMissingBrowserProgramLeavesThePageWithoutAWindow() {
        QTemporaryDir empty;
        InAppBrowserProcessFactory loader(empty.path());
        Get::put<InAppBrowserFactory>(unownedPtr<InAppBrowserFactory>(loader));
        // The log in memory is shared by the process; remembering its length lets the test look at
        // the new entries alone.
        const qsizetype before = AppLogger::instance().memoryLogs().size();
        openPayment();
        QVERIFY(screen());
        QVERIFY(!loader.hasStarted());
        QStringList logged;
        for (const LogEntry& entry : AppLogger::instance().memoryLogs().mid(before))
            logged.append(entry.message);
        // The order counts as well: the factory reports first that it has no browser, then the
        // page reports that it cannot open the payment.
        QCOMPARE(logged, (QStringList{QStringLiteral("Navegador interno indisponível"),
                                      QStringLiteral("Pagamento sem navegador para abrir")}));
    }

    void theRouteNeedsItsParameters_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("no payment method")
            << "/payment?redirect-url=" + RouteHelper::encodeText(gateway);
        // The text "null" counts as a given payment method, so the address is the one thing
        // lacking here.
        QTest::newRow("no address") << "/payment?payment-method=null";
    }
    void theRouteNeedsItsParameters() {
        QFETCH(QString, route);
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::payment);
        QVERIFY(builder);
        const RouteMatch match = RouteHelper::parse(route);
        // The builder is called directly to see the exception, as the navigator answers the same
        // route with an empty page instead of throwing.
        QVERIFY_THROWS_EXCEPTION(RouteValueError, (*builder)(match.params, QVariant()));
        QVERIFY(_browsers.windows.isEmpty());
        // Through the navigator: the empty page, no browser.
        _navigator->offAllNamed(route);
        QVERIFY(!screen());
        QVERIFY(_browsers.windows.isEmpty());
    }

    // The back end names the page; only a web page reaches the browser. Any other address
    // fails the payment, with a line in the log, and no browser window is made for it.
    void onlyAWebAddressReachesTheBrowser_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("logged");  // empty: opened
        QTest::newRow("https") << gateway << QString();
        QTest::newRow("http") << QStringLiteral("http://gateway.example.net/pay") << QString();
        QTest::newRow("local file")
            << QStringLiteral("file:///etc/passwd") << QStringLiteral("esquema: file");
        QTest::newRow("script") << QStringLiteral("javascript:alert(document.cookie)")
                                << QStringLiteral("esquema: javascript");
        QTest::newRow("data") << QStringLiteral("data:text/html,<script>alert(1)</script>")
                              << QStringLiteral("esquema: data");
        QTest::newRow("ftp") << QStringLiteral("ftp://files.example.com/pay")
                             << QStringLiteral("esquema: ftp");
        // The right scheme is not enough: without a host there is no page to open, and the log
        // still names https.
        QTest::newRow("web scheme, no host")
            << QStringLiteral("https://") << QStringLiteral("esquema: https");
        QTest::newRow("no scheme")
            << QStringLiteral("gateway.example.net/pay") << QStringLiteral("sem esquema");
    }
    void onlyAWebAddressReachesTheBrowser() {
        QFETCH(QString, address);
        QFETCH(QString, logged);
        const qsizetype before = AppLogger::instance().memoryLogs().size();
        _navigator->offAllNamed(RouteHelper::initial);
        _navigator->toNamed(RouteHelper::wallet);
        _navigator->toNamed(
            RouteHelper::getPaymentRoute(QStringLiteral("digital_payment"), address));
        // The rows with an empty log text are the accepted ones; they end here and the rest of the
        // method deals with refusals.
        if (logged.isEmpty()) {
            QCOMPARE(_browsers.windows.size(), 1);
            QCOMPARE(_browsers.last().opened, QList<QUrl>{QUrl(address)});
            return;
        }
        QVERIFY(_browsers.windows.isEmpty());
        // The address is refused while the page is still being opened, so the result route arrives
        // later and has to be awaited.
        QTRY_COMPARE(routes(), (QStringList{"/", "/success?status=fail&is_wallet_payment=false"}));
        const QList<LogEntry> logs = AppLogger::instance().memoryLogs().mid(before);
        QCOMPARE(logs.size(), 1);
        QCOMPARE(logs.first().message,
                 QStringLiteral("Pagamento: endereço recusado, não é uma página web"));
        // The log detail names the scheme and leaves out the address itself.
        QCOMPARE(logs.first().detail, std::optional<QString>(logged));
        QCOMPARE(logs.first().level, LogLevel::error);
    }

    // A page of the gateway that sends the browser to another scheme: the browser refuses it,
    // and the payment fails as when the back end had named it.
    void aLaterNavigationToAnotherSchemeFailsThePayment() {
        openPayment();
        // The state is held by the factory and not by the page, so it can still be read after the
        // browser has been closed.
        const FakeInAppBrowserState& browser = _browsers.last();
        browser.startLoading(gateway);
        // Taken after the gateway page has loaded, so the single new entry belongs to the refusal.
        const qsizetype before = AppLogger::instance().memoryLogs().size();
        browser.refuse(QStringLiteral("file:///home/caixa/.ssh/id_rsa"));
        // The page is fully open by now, so the failure shows at once, without the wait that a
        // refused first address needs.
        QCOMPARE(routes(), (QStringList{"/", "/success?status=fail&is_wallet_payment=false"}));
        QCOMPARE(browser.closeCount, 1);
        QCOMPARE(AppLogger::instance().memoryLogs().mid(before).size(), 1);
        // One payment, one result: a result page after it changes nothing.
        browser.startLoading(web + "/payment-success");
        QCOMPARE(routes(), (QStringList{"/", "/success?status=fail&is_wallet_payment=false"}));
    }

    // The browser's own layer keeps the rule too: the browser program is not even started for
    // another scheme.
    void theBrowserProgramIsNeverStartedForAnotherScheme() {
        QTemporaryDir folder;
        // An executable file under the expected name lets create() succeed. Then hasStarted()
        // being false means that no start was tried, not that there was nothing to start.
        QFile program(QDir(folder.path()).filePath(InAppBrowserProcessFactory::programName));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\nexit 0\n");
        program.close();
        QVERIFY(program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        InAppBrowserProcessFactory loader(folder.path());
        const std::unique_ptr<InAppBrowser> browser = loader.create();
        QVERIFY(browser);
        QStringList refused;
        browser->setOnRefused([&refused](const QString& address) { refused.append(address); });
        browser->open(QUrl(QStringLiteral("javascript:alert(1)")));
        browser->open(QUrl(QStringLiteral("file:///etc/passwd")));
        // Both addresses are reported during open itself, in order, without running the event
        // loop.
        QCOMPARE(refused, (QStringList{"javascript:alert(1)", "file:///etc/passwd"}));
        QVERIFY(!loader.hasStarted());
    }

    void leavingAsksFirst() {
        openPayment();
        auto* bar = screen()->findChild<CustomAppBarWidget*>("paymentAppBar");
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        auto* dialog = _host->findChild<QWidget*>("fundPaymentDialog");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(_host->findChild<QLabel*>("fundPaymentQuestion")->text(),
                 QStringLiteral("Deseja cancelar este pagamento?"));
        QVERIFY(!_host->findChild<QLabel*>("fundPaymentImage")->pixmap().isNull());
        auto* cancel = _host->findChild<QPushButton*>("cancelPaymentButton");
        QCOMPARE(cancel->text(), QStringLiteral("Cancelar pagamento"));
        // The dialog is an entry of its own on the stack: start page, wallet, payment, dialog.
        QCOMPARE(_navigator->depth(), 4);
        save(*_host, "payment_leave_confirmation");

        // Dismissed: the payment goes on.
        QTest::mouseClick(_host->findChild<QWidget*>("navigatorShade"), Qt::LeftButton, {},
                          QPoint(5, 5));
        QCOMPARE(_navigator->depth(), 3);
        // The stack has shrunk already, but the widget is deleted later, through the event loop.
        QTRY_VERIFY(!_host->findChild<QWidget*>("fundPaymentDialog"));
        QVERIFY(_navigator->currentRoute().startsWith("/payment?"));
        QVERIFY(_browsers.last().isOpen());

        // Asked again and confirmed: back where the payment was opened from, browser gone.
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        // Looked up again because the earlier button was deleted together with the first dialog.
        cancel = _host->findChild<QPushButton*>("cancelPaymentButton");
        QVERIFY(cancel && cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(routes(), (QStringList{"/", "/wallet"}));
        QTRY_VERIFY(!screen());
        QVERIFY(!_browsers.last().isOpen());
        QCOMPARE(_navigator->depth(), 2);
    }

    void theFirstResultPageEndsThePayment() {
        openPayment();
        const FakeInAppBrowserState& browser = _browsers.last();
        browser.startLoading(gateway);
        // The result address stands inside the gateway's query. A search through the whole text
        // would end the payment here, although the browser is still at the gateway.
        browser.startLoading("https://gateway.example.net/pay?return=" + web + "/payment-success");
        QVERIFY(_navigator->currentRoute().startsWith("/payment?"));
        QVERIFY(browser.isOpen());

        // A query after the result path does not disturb the match.
        browser.startLoading(web + "/payment-success?order=77");
        QCOMPARE(routes(), (QStringList{"/", "/success?status=success&is_wallet_payment=false"}));
        QCOMPARE(browser.closeCount, 1);
        // Reached again before the browser has gone: nothing more.
        browser.startLoading(web + "/payment-success?order=77");
        // A contrary result must not overturn the first one: the route keeps saying success.
        browser.startLoading(web + "/success?flag=fail");
        QCOMPARE(routes(), (QStringList{"/", "/success?status=success&is_wallet_payment=false"}));
        QTRY_VERIFY(!screen());
        // Closing is not enough; once the page is deleted its browser has to be destroyed too.
        QVERIFY(browser.destroyed);
    }
};

}  // namespace PaymentScreenTest

QTEST_MAIN(PaymentScreenTest::TestPaymentScreen)
#include "tst_payment_screen.moc"
