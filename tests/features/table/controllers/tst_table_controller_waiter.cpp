#include <QtTest>

#include "features/table/table_test_support.h"
#include "helper/alerts/alert_banner_factory.h"
#include "helper/alerts/payment_request_alert.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "support/fake_audio_player.h"
#include "support/task_runner.h"

namespace TableControllerWaiterTest {

using namespace TableTestSupport;

namespace {

char waiterBannerTokens[16];

// Records the texts the payment-request banners were made with.
class RecordingBanners final : public AlertBannerFactory {
public:
    ViewFactory newOrderBanner(std::function<void()>) override { return {}; }
    ViewFactory paymentRequestBanner(QString message, std::function<void()>) override {
        messages.append(message);
        return [this]() -> QWidget* {
            return reinterpret_cast<QWidget*>(&waiterBannerTokens[messages.size() % 16]);
        };
    }
    QStringList messages;
};

class SilentHost final : public NavigatorHost {
public:
    void attach(const NavEntry&) override {}
    void detach(const NavEntry&) override {}
};

Json note(qint64 id, const char* status = "requested", const char* waiter = "Rui",
          qint64 table = 4) {
    Json n{{"id", id}, {"status", status}, {"table_number", table}};
    if (waiter) n["employee_name"] = waiter;
    return n;
}

QStringList sinceIds(BackendDouble& backend) {
    QStringList out;
    for (const RecordedRequest& r : backend.requestsTo(AppConstants::waiterPaymentPendingUri))
        out.append(r.query);
    return out;
}

}  // namespace

// The cashier's side of the waiters' payment requests: one announced at a time, only while the
// cash register is open, the others kept for a later poll.
class TestTableControllerWaiter : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeAudioPlayerFactory> _audio;
    std::shared_ptr<RecordingBanners> _banners;
    std::unique_ptr<SilentHost> _host;
    std::unique_ptr<Navigator> _navigator;
    Get::Lease _lease;

private Q_SLOTS:
    void init() {
        Get::reset();
        _audio = std::make_shared<FakeAudioPlayerFactory>();
        _banners = std::make_shared<RecordingBanners>();
        Get::put<AudioPlayerFactory>(_audio);
        Get::put<AlertBannerFactory>(_banners);
        _host = std::make_unique<SilentHost>();
        _navigator = std::make_unique<Navigator>(_host.get());
        _navigator->offAllNamed(QStringLiteral("/"));
        _lease = Get::lend<NavigatorInterface>(*_navigator);
    }
    void cleanup() {
        PaymentRequestAlert::stop();
        _lease.release();
        _navigator.reset();
        Get::reset();
    }

    void aPcThatNeverPolledAnnouncesNothingOld() {
        FloorServer server;
        QVERIFY(server.ready);
        for (qint64 id : {1, 2, 3}) TableFloorDouble::addWaiterNote(server.backend, 10, note(id));
        FloorPc pc(server.backend);
        QVERIFY(awaitTask(ended(pc.controller->pollWaiterPaymentNotes())));
        QVERIFY(_banners->messages.isEmpty());
        QCOMPARE(pc.store().getInt(QStringLiteral("restaurant_10_waiter_note_last_seen_id")), 3);
        QVERIFY(awaitTask(ended(pc.controller->pollWaiterPaymentNotes())));
        QCOMPARE(sinceIds(server.backend), (QStringList{"since_id=0", "since_id=3"}));
    }

    void requestsPassedOverAreAnnouncedLater() {
        FloorServer server;
        QVERIFY(server.ready);
        FloorPc pc(server.backend);
        pc.store().setInt(QStringLiteral("restaurant_10_waiter_note_last_seen_id"), 6);
        TableFloorDouble::addWaiterNote(server.backend, 10, note(7, "requested", "Rui", 4));
        TableFloorDouble::addWaiterNote(server.backend, 10, note(8, "requested", nullptr, 9));
        QVERIFY(awaitTask(ended(pc.controller->pollWaiterPaymentNotes())));
        QCOMPARE(_banners->messages,
                 QStringList{"Garçom Rui solicitou receber pagamento na mesa 4."});
        QCOMPARE(_audio->played(), QStringList{"payment_request_alert.wav"});
        // Note 8 came in the same poll: it stays pending.
        QCOMPARE(pc.controller->lastSeenWaiterNoteId(), 7);
        // While the banner is up nothing more is announced, and nothing is marked seen.
        QVERIFY(awaitTask(ended(pc.controller->pollWaiterPaymentNotes())));
        QCOMPARE(_banners->messages.size(), 1);
        QCOMPARE(pc.controller->lastSeenWaiterNoteId(), 7);
        PaymentRequestAlert::stop();
        QVERIFY(awaitTask(ended(pc.controller->pollWaiterPaymentNotes())));
        QCOMPARE(_banners->messages.last(),
                 QStringLiteral("Garçom Garçom solicitou receber pagamento na mesa 9."));
        QCOMPARE(pc.controller->lastSeenWaiterNoteId(), 8);
        QCOMPARE(sinceIds(server.backend), (QStringList{"since_id=6", "since_id=7", "since_id=7"}));
        // Down before the PC goes: the banner's showing waits for it to close, and the PC's
        // settling waits for that, a minute in vain while the banner stayed up.
        PaymentRequestAlert::stop();
    }

    void aClosedCashRegisterAnnouncesLater() {
        FloorServer server;
        QVERIFY(server.ready);
        FloorPc pc(server.backend);
        pc.store().setInt(QStringLiteral("restaurant_10_waiter_note_last_seen_id"), 0);
        pc.cashRegisterOpen = false;
        TableFloorDouble::addWaiterNote(server.backend, 10, note(1, "paid"));
        TableFloorDouble::addWaiterNote(server.backend, 10, note(2));
        QVERIFY(awaitTask(ended(pc.controller->pollWaiterPaymentNotes())));
        QVERIFY(_banners->messages.isEmpty());
        // A note that is not a request is passed by; the request waits for the open register.
        QCOMPARE(pc.controller->lastSeenWaiterNoteId(), 1);
        pc.cashRegisterOpen = true;
        QVERIFY(awaitTask(ended(pc.controller->pollWaiterPaymentNotes())));
        QCOMPARE(_banners->messages.size(), 1);
        QCOMPARE(pc.controller->lastSeenWaiterNoteId(), 2);
        // Down before the PC goes: the banner's showing waits for it to close, and the PC's
        // settling waits for that, a minute in vain while the banner stayed up.
        PaymentRequestAlert::stop();
    }

    void noteIds_data() {
        QTest::addColumn<QByteArray>("notes");
        QTest::addColumn<qint64>("seen");
        QTest::newRow("id as text")
            << QByteArray(R"([{"id": "15", "status": "paid"}])") << qint64(15);
        QTest::newRow("id not a number does not lower the mark")
            << QByteArray(R"([{"id": "x", "status": "paid"}])") << qint64(5);
        QTest::newRow("a note that is not an object")
            << QByteArray(R"([{"id": 9, "status": "paid"}, 3])") << qint64(5);
    }
    void noteIds() {
        QFETCH(QByteArray, notes);
        QFETCH(qint64, seen);
        FloorServer server;
        QVERIFY(server.ready);
        FloorPc pc(server.backend);
        pc.store().setInt(QStringLiteral("restaurant_10_waiter_note_last_seen_id"), 5);
        server.backend.respond(
            "GET", AppConstants::waiterPaymentPendingUri,
            ScriptedResponse::json(200, {{"notes", Json::parse(notes.toStdString())}}));
        QVERIFY(awaitTask(ended(pc.controller->pollWaiterPaymentNotes())));
        QCOMPARE(pc.store().getInt(QStringLiteral("restaurant_10_waiter_note_last_seen_id")), seen);
    }

    void outstandingConfirmations() {
        FloorServer server;
        QVERIFY(server.ready);
        FloorPc pc(server.backend);
        TableFloorDouble::setOutstanding(server.backend, 10, Json::parse(R"([10, "11", "x", 0])"));
        QVERIFY(awaitTask(ended(pc.controller->refreshPendingConfirmations())));
        QCOMPARE(pc.controller->pendingConfirmationOrderIds(), (QSet<qint64>{10, 11}));
        QVERIFY(pc.controller->hasPendingConfirmation(11));
        QVERIFY(!pc.controller->hasPendingConfirmation(std::nullopt));
        // A poll whose notes list is empty leaves the set as it was.
        TableFloorDouble::setOutstanding(server.backend, 10, Json::array());
        QVERIFY(awaitTask(ended(pc.controller->pollWaiterPaymentNotes())));
        QCOMPARE(pc.controller->pendingConfirmationOrderIds().size(), 2);
        pc.controller->clearPendingConfirmation(10);
        pc.controller->markPendingConfirmation(12);
        QCOMPARE(pc.controller->pendingConfirmationOrderIds(), (QSet<qint64>{11, 12}));
    }
};

}  // namespace TableControllerWaiterTest

QTEST_GUILESS_MAIN(TableControllerWaiterTest::TestTableControllerWaiter)
#include "tst_table_controller_waiter.moc"
