#include <QtTest>

#include <QFileInfo>

#include "helper/alerts/alert_banner_factory.h"
#include "helper/alerts/new_order_alert.h"
#include "helper/alerts/payment_request_alert.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "support/fake_audio_player.h"
#include "util/app_assets.h"

namespace AlertsTest {

namespace {

// Stands for the banners' widgets: the base library never builds one, and nothing here looks
// inside them; the navigator tells views apart by their address alone.
char bannerTokens[64];

class FakeBannerFactory final : public AlertBannerFactory {
public:
    ViewFactory newOrderBanner(std::function<void()> onOk) override {
        return make(QStringLiteral("new order"), std::move(onOk));
    }
    ViewFactory paymentRequestBanner(QString message, std::function<void()> onOk) override {
        return make(message, std::move(onOk));
    }

    QStringList made;
    std::function<void()> lastOk;

private:
    ViewFactory make(const QString& what, std::function<void()> onOk) {
        lastOk = onOk;
        return [this, what]() -> QWidget* {
            made.append(what);
            return reinterpret_cast<QWidget*>(&bannerTokens[made.size() % 64]);
        };
    }
};

class RecordingHost final : public NavigatorHost {
public:
    void attach(const NavEntry& entry) override { attached.append(entry.kind); }
    void detach(const NavEntry& entry) override { detached.append(entry.kind); }
    QList<ViewKind> attached;
    QList<ViewKind> detached;
};

int overlaysOn(const Navigator& nav) {
    int n = 0;
    for (const NavEntry& e : nav.entries()) n += e.kind == ViewKind::overlay ? 1 : 0;
    return n;
}

}  // namespace

// The two alarms with a recording sound output and banner factory over the real navigator.
class TestAlerts : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeAudioPlayerFactory> _audio;
    std::shared_ptr<FakeBannerFactory> _banners;
    std::unique_ptr<RecordingHost> _host;
    std::unique_ptr<Navigator> _navigator;
    Get::Lease _lease;

    void installNavigator() {
        _lease.release();
        _navigator.reset();
        _host = std::make_unique<RecordingHost>();
        _navigator = std::make_unique<Navigator>(_host.get());
        _navigator->offAllNamed(QStringLiteral("/"));
        _lease = Get::lend<NavigatorInterface>(*_navigator);
    }

private Q_SLOTS:
    void init() {
        Get::reset();
        _audio = std::make_shared<FakeAudioPlayerFactory>();
        _banners = std::make_shared<FakeBannerFactory>();
        Get::put<AudioPlayerFactory>(_audio);
        Get::put<AlertBannerFactory>(_banners);
        NewOrderAlert::setOptions({.repeatIntervalMs = 40, .overlayRetryMs = 20});
        PaymentRequestAlert::setOptions({.overlayRetryMs = 20});
        installNavigator();
    }
    void cleanup() {
        NewOrderAlert::stop();
        PaymentRequestAlert::stop();
        _lease.release();
        _navigator.reset();
        Get::reset();
    }

    void soundAssetsLieBesideTheProgram() {
        for (const char* name : {NewOrderAlert::soundAsset, PaymentRequestAlert::soundAsset}) {
            const QFileInfo file(AppAssets::path(QStringLiteral("assets/") + name));
            QVERIFY2(file.isFile() && file.size() > 1000, qPrintable(file.filePath()));
        }
    }

    void triggerTwiceRingsOnceWithOneBanner() {
        NewOrderAlert::trigger();
        NewOrderAlert::trigger();
        QCOMPARE(_audio->played(), QStringList{"notification.mp3"});
        QCOMPARE(_banners->made.size(), 1);
        QCOMPARE(overlaysOn(*_navigator), 1);
        QVERIFY(NewOrderAlert::isActive());
        QVERIFY(NewOrderAlert::hasBanner());
    }

    void continuousSoundRepeatsUntilOk() {
        NewOrderAlert::trigger();
        QTRY_VERIFY(_audio->playCount() >= 3);
        QCOMPARE(_audio->record->created, 1);  // one player rings again and again
        _banners->lastOk();
        const int rung = _audio->playCount();
        // Several repeats' time: none may ring.
        QTest::qWait(150);
        QCOMPARE(_audio->playCount(), rung);
        QVERIFY(!NewOrderAlert::isActive());
        QCOMPARE(overlaysOn(*_navigator), 0);
        QCOMPARE(_audio->record->alive, 0);

        // After "ok" the next order rings and shows its banner again.
        NewOrderAlert::trigger();
        QCOMPARE(_audio->playCount(), rung + 1);
        QCOMPARE(overlaysOn(*_navigator), 1);
    }

    void singleSoundSetsNoFlagAndReplacesThePlayer() {
        const NewOrderAlert::Trigger once{
            .continuousSound = false, .playSound = true, .showBanner = false};
        NewOrderAlert::trigger(once);
        NewOrderAlert::trigger(once);
        QCOMPARE(_audio->playCount(), 2);
        QVERIFY(!NewOrderAlert::isActive());
        QCOMPARE(_banners->made.size(), 0);
        // The first player stopped and went before the second was made.
        QCOMPARE(_audio->record->events,
                 (QStringList{"create 1", "play 1 notification.mp3", "stop 1", "release 1",
                              "create 2", "play 2 notification.mp3"}));
        // Several repeats' time: a single sound does not repeat.
        QTest::qWait(120);
        QCOMPARE(_audio->playCount(), 2);
    }

    void silentBanner() {
        NewOrderAlert::trigger({.continuousSound = true, .playSound = false, .showBanner = true});
        QCOMPARE(_audio->playCount(), 0);
        QVERIFY(NewOrderAlert::hasBanner());
        _banners->lastOk();
        QVERIFY(!NewOrderAlert::hasBanner());
        QCOMPARE(overlaysOn(*_navigator), 0);
    }

    void singleSoundDuringAContinuousAlarm() {
        NewOrderAlert::trigger();
        QVERIFY(NewOrderAlert::isRepeating());
        NewOrderAlert::trigger({.continuousSound = false, .playSound = true, .showBanner = false});
        QCOMPARE(_audio->record->created, 2);
        QVERIFY(!NewOrderAlert::isRepeating());
        QVERIFY(NewOrderAlert::isActive());
        QVERIFY(NewOrderAlert::hasBanner());
        const int rung = _audio->playCount();
        // Several repeats' time: none may ring.
        QTest::qWait(150);
        QCOMPARE(_audio->playCount(), rung);
    }

    void bannerWaitsForTheWindow() {
        _lease.release();
        NewOrderAlert::trigger();
        QVERIFY(!NewOrderAlert::hasBanner());
        // Some retries go by without a window: the retry schedule itself is under test.
        QTest::qWait(60);
        installNavigator();
        QTRY_VERIFY(NewOrderAlert::hasBanner());
        QCOMPARE(_banners->made.size(), 1);
    }

    void stopEndsTheRetries() {
        _lease.release();
        NewOrderAlert::trigger({.continuousSound = false, .playSound = false, .showBanner = true});
        // Some retries go by without a window, then after the stop with one: none may show.
        QTest::qWait(50);
        NewOrderAlert::stop();
        installNavigator();
        QTest::qWait(100);
        QCOMPARE(_banners->made.size(), 0);
        QCOMPARE(overlaysOn(*_navigator), 0);
    }

    void bannerOutlivesNavigation() {
        NewOrderAlert::trigger();
        _navigator->toNamed(QStringLiteral("/tables"));
        _navigator->back();
        _navigator->offAllNamed(QStringLiteral("/sign-in"));
        QCOMPARE(overlaysOn(*_navigator), 1);
        QVERIFY(NewOrderAlert::hasBanner());
        // A banner closed by someone else is forgotten, so the next alarm can show its own.
        const NavEntry overlay = _navigator->entries().first();
        QVERIFY(_navigator->closeView(overlay.view));
        QTRY_VERIFY(!NewOrderAlert::hasBanner());
    }

    void paymentRequestOnceAndIgnoredWhileUp() {
        PaymentRequestAlert::trigger(
            QStringLiteral("Garçom Rui solicitou receber pagamento na mesa 4."));
        PaymentRequestAlert::trigger(
            QStringLiteral("Garçom Ana solicitou receber pagamento na mesa 2."));
        QCOMPARE(_audio->played(), QStringList{"payment_request_alert.wav"});
        QCOMPARE(_banners->made, QStringList{"Garçom Rui solicitou receber pagamento na mesa 4."});
        // A repeat's time: the payment request rings once.
        QTest::qWait(80);
        QCOMPARE(_audio->playCount(), 1);
        // The two alarms share nothing.
        NewOrderAlert::trigger();
        QCOMPARE(overlaysOn(*_navigator), 2);
        _banners->lastOk();  // the new-order banner's
        QVERIFY(PaymentRequestAlert::hasBanner());
        PaymentRequestAlert::stop();
        QCOMPARE(overlaysOn(*_navigator), 0);
        PaymentRequestAlert::trigger(QStringLiteral("de novo"));
        QCOMPARE(_audio->played().last(), QStringLiteral("payment_request_alert.wav"));
    }
};

}  // namespace AlertsTest

QTEST_GUILESS_MAIN(AlertsTest::TestAlerts)
#include "tst_alerts.moc"
