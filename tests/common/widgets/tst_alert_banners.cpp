/*
 * Checks the two alarm cards, first each on its own and then one raised by its alarm over a
 * navigator window. The first test builds a banner directly with a counting callback and measures
 * its card; the second registers audio and banner factories, lends a navigator, triggers the alarm
 * and follows the banner until OK removes it. The alarms are reached through static calls and the
 * factories through Get, so both outlive a test function unless cleanup clears them.
 */
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "common/widgets/alert_banner_widget_factory.h"
#include "common/widgets/navigator_host_widget.h"
#include "common/widgets/new_order_banner_widget.h"
#include "common/widgets/payment_request_banner_widget.h"
#include "helper/alerts/new_order_alert.h"
#include "helper/alerts/payment_request_alert.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "support/fake_audio_player.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "theme/light_theme.h"
#include "util/messages.h"

namespace AlertBannersTest {

namespace {

QString textOf(const QWidget& w, const char* name) {
    auto* label = w.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

}  // namespace

// The alarms' banners as the window shows them: their texts, roles and corners, and the new-order
// alarm end to end over the window's navigator.
class TestAlertBanners : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Texts and theme are installed once for the whole run, before a banner is built: the expected
    // strings are the Portuguese ones, and palette and style sheet are taken from the application.
    void initTestCase() {
        ProgramAssets::installTexts();
        const AppTheme theme = buildLightTheme(QColor(0x3A, 0xA8, 0x43));
        QApplication::setPalette(theme.palette());
        qApp->setStyleSheet(theme.styleSheet());
    }
    // Runs after each row as well, even a failed one. The alarms stop first, while the factories
    // they were started with are still registered.
    void cleanup() {
        NewOrderAlert::stop();
        PaymentRequestAlert::stop();
        Get::reset();
    }

    void cardsInTheirCorners_data() {
        QTest::addColumn<bool>("newOrder");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("new order") << true << "Novo pedido recebido"
                                   << "O alerta sonoro para ao tocar em OK";
        QTest::newRow("payment request") << false << "Solicitação de pagamento"
                                         << "Garçom Rui solicitou receber pagamento na mesa 4.";
    }
    void cardsInTheirCorners() {
        QFETCH(bool, newOrder);
        QFETCH(QString, title);
        QFETCH(QString, line);
        int oks = 0;
        // Only the payment request is handed its line; the new-order banner has to bring its own
        // text, which the row then compares.
        std::unique_ptr<AlertBannerWidget> banner;
        if (newOrder)
            banner = std::make_unique<NewOrderBannerWidget>([&oks] { ++oks; });
        else
            banner = std::make_unique<PaymentRequestBannerWidget>(line, [&oks] { ++oks; });
        banner->resize(900, 600);
        banner->show();
        QVERIFY(QTest::qWaitForWindowExposed(banner.get()));

        QCOMPARE(textOf(*banner, "alertBannerTitle"), title);
        QCOMPARE(textOf(*banner, "alertBannerLine"), line);
        auto* ok = banner->findChild<QPushButton*>("alertBannerOk");
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->property("themeRole").toString(), QStringLiteral("primaryButton"));
        QCOMPARE(ok->height(), 44);
        QCOMPARE(banner->card()->property("themeRole").toString(), QStringLiteral("card"));
        QCOMPARE(banner->findChild<QLabel*>("alertBannerLine")->property("themeRole").toString(),
                 QStringLiteral("disabledText"));

        const QRect card = banner->card()->geometry();
        QCOMPARE(card.width(), 320);
        // QRect::right() is the last pixel inside, so one is added to get the edge: 900 - 24 =
        // 876, which puts the left edge of the 320 wide card at 556.
        QCOMPARE(card.right() + 1, 900 - 24);
        if (newOrder)
            QCOMPARE(card.bottom() + 1, 600 - 24);
        else
            QCOMPARE(card.top(), 16);
        // Only the card takes input: the screens below stay usable.
        QVERIFY(banner->mask().contains(card.center()));
        // A point at the far left, well away from a card that starts at x = 556.
        QVERIFY(!banner->mask().contains(QPoint(10, 300)));

        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(oks, 1);
        QVERIFY(Screenshot::save(
            *banner,
            QString::fromLatin1(newOrder ? "new_order_banner" : "payment_request_banner")));
    }

    void newOrderAlarmOverTheWindow() {
        // The test keeps its own pointer to the factory, so the record of players can still be
        // read at the end.
        auto audio = std::make_shared<FakeAudioPlayerFactory>();
        Get::put<AudioPlayerFactory>(audio);
        Get::put<AlertBannerFactory>(std::make_shared<AlertBannerWidgetFactory>());
        NavigatorHostWidget host(NavigatorHostOptions{0});
        Navigator nav(&host);
        host.setNavigator(&nav);
        // Declared after the navigator and the host, the lease is given up before either of them
        // is destroyed.
        auto lease = Get::lend<NavigatorInterface>(nav);
        host.resize(1000, 700);
        host.show();
        nav.offAllNamed(QStringLiteral("/"));

        NewOrderAlert::trigger();
        auto* banner = host.findChild<NewOrderBannerWidget*>("newOrderBanner");
        QVERIFY(banner);
        QVERIFY(banner->isVisible());
        // A screen opened afterwards stays below the banner.
        nav.toNamed(QStringLiteral("/tables"));
        QVERIFY(banner->isVisible());
        // Qt paints later children above earlier ones, so the last child is the topmost widget.
        QCOMPARE(host.children().last(), banner);
        QVERIFY(Screenshot::save(host, QStringLiteral("new_order_banner_over_window")));

        QTest::mouseClick(banner->findChild<QPushButton*>("alertBannerOk"), Qt::LeftButton);
        QVERIFY(!NewOrderAlert::isActive());
        QVERIFY(!NewOrderAlert::hasBanner());
        // The alarm lets go of its banner at once, but the widget itself may live until the event
        // loop turns, hence the wait.
        QTRY_VERIFY(!host.findChild<NewOrderBannerWidget*>("newOrderBanner"));
        QCOMPARE(audio->record->alive, 0);
        // Answering the alarm leaves the user on the screen that was open below it.
        QCOMPARE(nav.currentRoute(), QStringLiteral("/tables"));
    }
};

}  // namespace AlertBannersTest

QTEST_MAIN(AlertBannersTest::TestAlertBanners)
#include "tst_alert_banners.moc"
