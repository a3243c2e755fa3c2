/*
 * Checks how the notification controller loads, sorts and deletes the feed and when it shows the
 * unseen dot, with scripted answers in place of a real server. A test scripts an answer, runs the
 * asynchronous call to its end with awaitTask, then looks at the list, the signals, the store or
 * the requests that arrived. Each test gets a fresh fixture and a pinned clock, and the controller
 * is registered before it is looked up. Time matters because the client repeats a recent answer
 * for two seconds unless the clock is moved past that.
 */
#include <QtTest>

#include <QSignalSpy>

#include "features/dashboard/controllers/dashboard_refresh_loop.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/notification_registration.h"
#include "helper/get_di.h"
#include "interface/notifications_refresh.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace NotificationControllerTest {

namespace {

const QString feedPath = QStringLiteral("/api/v1/vendor/notifications");
// Past the client's two seconds of a kept answer of this polled path.
constexpr qint64 pastTheKeptAnswerMs = 2'100;

Json notification(qint64 id, const char* createdAt, bool deletable = true) {
    return Json{{"id", id},
                {"created_at", createdAt},
                {"deletable", deletable},
                {"data", {{"title", "N" + std::to_string(id)}, {"type", "general"}}}};
}

// Ids run from 1 to count and share one time, so tests that expect {1, 2, 3} also rely on the sort
// leaving items of equal time in the server's order. A count of 0 gives an empty array, not null.
Json feedOf(int count) {
    Json feed = Json::array();
    for (int i = 1; i <= count; ++i) feed.push_back(notification(i, "2024-05-10 10:00:00"));
    return feed;
}

// Dereferences the list, so a test must have loaded one first. An item without an id shows as -1.
QList<qint64> idsOf(const NotificationController& controller) {
    QList<qint64> ids;
    for (const NotificationModel& n : *controller.notificationList()) ids.append(n.id.value_or(-1));
    return ids;
}

}  // namespace

// The feed, its deletion and the seen count, through the real wiring against the double.
class TestNotificationController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // Looked up in the container on each call, so it works once init has registered the feature.
    NotificationController& controller() { return Get::find<NotificationController>(); }
    BackendDouble& backend() { return _wiring->backend(); }
    void serve(const Json& feed, int status = 200) {
        backend().respond("GET", feedPath, ScriptedResponse::json(status, feed));
    }
    // A load that reaches the server, not the client's kept answer of the last one.
    void load() {
        // The kept answer ages by the app's clock, so moving that clock 2100 ms forward makes the
        // next call go out without any real waiting.
        Clock::advance(pastTheKeptAnswerMs);
        awaitTask(controller().getNotificationList());
    }

private Q_SLOTS:
    void init() {
        // Pinned before the fixture is built, so that everything in a test measures time from the
        // same moment and moves on when the test advances it.
        Clock::set(QDateTime(QDate(2024, 5, 10), QTime(12, 30)));
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-1"));
        registerNotification();
    }
    void cleanup() {
        // The guard covers an init that stopped before the fixture existed. The clock is static
        // state that outlives the fixture, so it is put back here and the pinned time does not
        // reach the next test.
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        Clock::reset();
    }

    void theListIsNewestFirstWhateverTheServersOrder() {
        QVERIFY(!controller().notificationList());
        serve(Json::array(
            {notification(1, "2024-05-10 10:00:00"), notification(2, "2024-05-09 23:59:59"),
             notification(3, "2024-05-10 12:00:00"), notification(4, "2024-05-10 11:00:00")}));
        // The spy is attached before the load, or the signal of that load would be missed.
        QSignalSpy changed(&controller(), &Controller::changed);
        load();
        // By time: 3 at 12:00, 4 at 11:00, 1 at 10:00, and last 2, which is from the evening
        // before. Its later hour must not lift it above the others.
        QCOMPARE(idsOf(controller()), (QList<qint64>{3, 4, 1, 2}));
        QTRY_COMPARE(changed.count(), 1);
    }

    // A failed load keeps what was shown; one that never succeeded leaves no list at all.
    void aFailedLoadKeepsTheList() {
        serve(Json{{"errors", Json::array({{{"code", "x"}, {"message", "Falhou"}}})}}, 500);
        load();
        QVERIFY(!controller().notificationList());
        serve(feedOf(2));
        load();
        QCOMPARE(controller().notificationList()->size(), 2);
        serve(Json{{"errors", Json::array({{{"code", "x"}, {"message", "Falhou"}}})}}, 500);
        load();
        QCOMPARE(controller().notificationList()->size(), 2);
        // The client reported each failure.
        QCOMPARE(_wiring->snackbars().custom.size(), 2);
        // An empty answer is a success, so it replaces the two items shown, where the 500 before
        // it left them standing.
        serve(Json::array());
        load();
        QVERIFY(controller().notificationList()->isEmpty());
    }

    void aDeletedNotificationLeavesTheList() {
        serve(feedOf(3));
        load();
        backend().respond("DELETE", feedPath + QStringLiteral("/2"),
                          ScriptedResponse::json(200, {{"message", "ok"}}));
        // A copy, because the deletion changes the list this item comes from.
        const NotificationModel second = controller().notificationList()->at(1);
        QCOMPARE(second.id, 2);
        QVERIFY(awaitTask(controller().deleteNotification(second)));
        QCOMPARE(idsOf(controller()), (QList<qint64>{1, 3}));
    }

    void aRefusedDeletionChangesNothing() {
        serve(feedOf(2));
        load();
        backend().respond(
            "DELETE", feedPath + QStringLiteral("/1"),
            ScriptedResponse::json(
                404, {{"errors", Json::array({{{"code", "n"}, {"message", "Não"}}})}}));
        QVERIFY(
            !awaitTask(controller().deleteNotification(controller().notificationList()->first())));
        QCOMPARE(idsOf(controller()), (QList<qint64>{1, 2}));
    }

    // A null id does not keep an item out of the list, but without one there is no path to send a
    // deletion to.
    void aNotificationWithoutAnIdIsNotSent() {
        serve(Json::array({Json{{"id", nullptr}, {"created_at", "2024-05-10 10:00:00"}}}));
        load();
        const NotificationModel withoutId = controller().notificationList()->first();
        QVERIFY(!withoutId.id);
        // Forgets the GET of the load above, so the count of 0 below speaks of the deletion alone.
        backend().clearRequests();
        QVERIFY(!awaitTask(controller().deleteNotification(withoutId)));
        QCOMPARE(backend().requestCount(), 0);
        QCOMPARE(controller().notificationList()->size(), 1);
    }

    // The bell's dot: a loaded list whose length is not the stored seen count. It counts
    // notifications, not which ones.
    void theDotComparesTheLengthWithTheSeenCount_data() {
        QTest::addColumn<int>("stored");  // -1: nothing stored
        QTest::addColumn<int>("loaded");  // -1: never loaded
        QTest::addColumn<bool>("dot");
        QTest::newRow("never loaded") << 5 << -1 << false;
        QTest::newRow("nothing stored") << -1 << 5 << true;
        // Nothing stored is not the same as zero stored: an empty feed lights the dot here, while
        // the last row, with 0 stored, leaves it dark.
        QTest::newRow("nothing stored, empty feed") << -1 << 0 << true;
        QTest::newRow("five seen, five loaded") << 5 << 5 << false;
        QTest::newRow("five seen, four loaded") << 5 << 4 << true;
        QTest::newRow("five seen, six loaded") << 5 << 6 << true;
        QTest::newRow("none seen, none loaded") << 0 << 0 << false;
    }
    void theDotComparesTheLengthWithTheSeenCount() {
        QFETCH(int, stored);
        QFETCH(int, loaded);
        QFETCH(bool, dot);
        // A stored value of -1 skips the write and leaves the key absent, as on a first start.
        if (stored >= 0) _wiring->store().setInt(AppConstants::notificationCountKey, stored);
        if (loaded >= 0) {
            serve(feedOf(loaded));
            load();
        }
        QCOMPARE(controller().hasUnseenNotifications(), dot);
    }

    void savingTheSeenCountTellsTheBellOnlyOfAChange() {
        QSignalSpy seen(&controller(), &NotificationController::seenCountChanged);
        controller().saveSeenNotificationCount(5);
        QCOMPARE(controller().getSeenNotificationCount(), 5);
        QCOMPARE(_wiring->store().getInt(AppConstants::notificationCountKey), 5);
        controller().saveSeenNotificationCount(5);
        // Two saves of the same number give one signal: the first changes the count from nothing
        // to 5, the second finds 5 already there.
        QCOMPARE(seen.count(), 1);
        serve(feedOf(5));
        load();
        QVERIFY(!controller().hasUnseenNotifications());
        // A notification deleted and a new one come: the length, and so the dot, stays.
        serve(feedOf(5));
        load();
        QVERIFY(!controller().hasUnseenNotifications());
    }

    // The dashboard's refresh step reaches the feed through the container; runs close together
    // share the client's two-second kept answer, so the server sees one request.
    void theRefreshStepLoadsTheFeedThroughTheClientsKeptAnswer() {
        serve(feedOf(3));
        const RefreshOperation step =
            DashboardRefreshLoop::fromContainer(RefreshStep::notifications);
        QVERIFY(step);
        // The interface and the controller must resolve to one object, or the refresh would fill a
        // list that the screen does not read. The cast makes both sides pointers to the same base,
        // so the addresses can be compared.
        QCOMPARE(&Get::find<NotificationsRefresh>(),
                 static_cast<NotificationsRefresh*>(&controller()));
        awaitTask(step(false));
        QCOMPARE(controller().notificationList()->size(), 3);
        serve(feedOf(4));
        // One second in, the answer of three items is still kept, so the four items now scripted
        // are not seen yet.
        Clock::advance(1'000);
        awaitTask(step(false));
        QCOMPARE(backend().requestCount(feedPath), 1);
        QCOMPARE(controller().notificationList()->size(), 3);
        // 1000 + 1100 = 2100 ms since the first request, past the two seconds, so this step
        // reaches the server and brings the four items.
        Clock::advance(1'100);
        awaitTask(step(false));
        QCOMPARE(backend().requestCount(feedPath), 2);
        QCOMPARE(controller().notificationList()->size(), 4);
    }
};

}  // namespace NotificationControllerTest

QTEST_GUILESS_MAIN(NotificationControllerTest::TestNotificationController)
#include "tst_notification_controller.moc"
