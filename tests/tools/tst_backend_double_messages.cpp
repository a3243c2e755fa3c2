#include <QtTest>

#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/notification/domain/repositories/notification_repository.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/double_program.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/preferences_store.h"

namespace BackendDoubleMessagesTest {

// The standalone double's notification feed, spoken to by the program's own repository, so the
// fixtures stay readable by the program's rules. The cases build on each other in order.
class TestBackendDoubleMessages : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    DoubleProgram _double;
    std::unique_ptr<PreferencesStore> _store;
    std::unique_ptr<FakeSecretStore> _secrets;
    std::unique_ptr<ApiClient> _client;
    std::unique_ptr<NotificationRepository> _notifications;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    QList<NotificationModel> feed() {
        // Past the client's kept answer of the last read.
        Clock::advance(2'100);
        return awaitTask(_notifications->getNotificationList())
            .value_or(QList<NotificationModel>());
    }

private Q_SLOTS:
    void initTestCase() {
        Clock::set(DoubleProgram::fixtureMoment());
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _store = std::make_unique<PreferencesStore>(_dir.path() + "/settings.ini");
        _secrets = std::make_unique<FakeSecretStore>();
        _secrets->values.insert(AppConstants::tokenKey, "token-do-teste");
        ApiClientOptions options = ApiFixture::fastOptions();
        // The double runs as a program of its own: on a loaded machine its answers take longer
        // than those of the one inside the test.
        options.tryTimeoutMs = 2000;
        _client = std::make_unique<ApiClient>(_double.baseUrl(), *_store, _secrets.get(), options);
        _notifications = std::make_unique<NotificationRepository>(*_client, *_store);
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }
    void cleanupTestCase() {
        _notifications.reset();
        _client.reset();
        _double.stop();
        Get::reset();
        Clock::reset();
    }

    void theFeedReadsWhole() {
        const QList<NotificationModel> list = feed();
        QCOMPARE(list.size(), 6);
        QCOMPARE(list.first().type, QStringLiteral("new_order"));
        QCOMPARE(list.first().orderId, 1001);
        QVERIFY(!list.first().deletable);
        QCOMPARE(list.at(3).image, QStringLiteral("inverno.png"));
        // The empty order id of a status reads as none.
        QCOMPARE(list.at(4).type, QStringLiteral("order_status"));
        QVERIFY(!list.at(4).orderId);
    }

    void aDeletionIsKeptAndAMissingOneRefused() {
        QVERIFY(awaitTask(_notifications->deleteNotification(4)));
        QCOMPARE(feed().size(), 5);
        QVERIFY(!awaitTask(_notifications->deleteNotification(4)));
        // One the restaurant may not delete stays.
        QVERIFY(!awaitTask(_notifications->deleteNotification(1)));
        QCOMPARE(feed().size(), 5);
        QCOMPARE(_snackbar->custom.size(), 2);
    }
};

}  // namespace BackendDoubleMessagesTest

QTEST_GUILESS_MAIN(BackendDoubleMessagesTest::TestBackendDoubleMessages)
#include "tst_backend_double_messages.moc"
