/*
 * Runs one standalone double for the whole suite and checks its notification and chat answers
 * through the repositories built on its client. Each call blocks in awaitTask until the answer is
 * in, and the cases compare the parsed models with fixed fixture values. The double, the clock and
 * the snackbar recorder are shared, so a deletion or a clock step in one case is still in force in
 * the next.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/chat/domain/models/message_model.h"
#include "features/chat/domain/repositories/chat_repository.h"
#include "features/notification/domain/repositories/notification_repository.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/double_program_client.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/preferences_store.h"

namespace BackendDoubleMessagesTest {

// The standalone double's notification feed and chat, spoken to by the program's own
// repositories, so the fixtures stay readable by the program's rules. The cases build on each other
// in order.
class TestBackendDoubleMessages : public QObject {
    Q_OBJECT

    DoubleProgramClient _double;
    std::unique_ptr<NotificationRepository> _notifications;
    std::unique_ptr<ChatRepository> _chat;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    // A failed read becomes an empty list, which the callers' size checks then catch as 0 instead
    // of 6 or 5.
    QList<NotificationModel> feed() {
        // Past the client's kept answer of the last read.
        Clock::advance(2'100);
        return awaitTask(_notifications->getNotificationList())
            .value_or(QList<NotificationModel>());
    }

private Q_SLOTS:
    void initTestCase() {
        // The clock is fixed before the double starts and stays under the tests' control until
        // cleanup; feed() moves it on by 2.1 seconds per read.
        Clock::set(DoubleProgram::fixtureMoment());
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _notifications =
            std::make_unique<NotificationRepository>(_double.client(), _double.store());
        _chat = std::make_unique<ChatRepository>(_double.client());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }
    void cleanupTestCase() {
        // The repositories were built on the double's client, so they are released before it
        // stops. If the start failed they are still null, and resetting them does nothing.
        _notifications.reset();
        _chat.reset();
        _double.stop();
        Get::reset();
        Clock::reset();
    }

    void theFeedReadsWhole() {
        const QList<NotificationModel> list = feed();
        // A wrong size ends the case here, so the reads at indexes 3 and 4 below stay in range.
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
        // One notice for each refusal: the repeated deletion of 4 and the forbidden one of 1. The
        // recorder counts from initTestCase, so a custom notice raised in an earlier case would
        // change this figure.
        QCOMPARE(_snackbar->custom.size(), 2);
    }

    // Twelve conversations in pages, the search by name, a conversation's messages in pages by
    // its id or by the other party, and a send kept with its image.
    void theChatReadsAndKeepsASend() {
        const auto second = awaitTask(_chat->getConversationList(2));
        QVERIFY(second && second->conversation);
        QCOMPARE(second->totalSize, 12);
        // Twelve in all with two on page 2 means ten on the first page.
        QCOMPARE(second->conversation->size(), 2);
        const auto found = awaitTask(_chat->searchConversationList(QStringLiteral("fábio")));
        QVERIFY(found && found->conversation);
        QCOMPARE(found->conversation->size(), 1);
        QCOMPARE(found->conversation->first().receiver->fName, QStringLiteral("Fábio"));

        // Conversation 1 asked by its own id: 15 messages, of which page 2 holds the remaining 5.
        const Response older = awaitTask(_chat->getMessages(2, std::nullopt, UserType::user, 1));
        const MessageModel olderPage = MessageModel::fromJson(older.body);
        QCOMPARE(olderPage.totalSize, 15);
        QCOMPARE(olderPage.messages->size(), 5);
        // The same conversation reached without its id, through user 500.
        const Response byCustomer =
            awaitTask(_chat->getMessages(1, 500, UserType::user, std::nullopt));
        QCOMPARE(MessageModel::fromJson(byCustomer.body).conversation->id, 1);

        // The folder is deleted when this goes out of scope, so it has to outlive the send that
        // reads the picture from disk.
        QTemporaryDir files;
        QImage photo(8, 8, QImage::Format_RGB32);
        photo.fill(Qt::green);
        QVERIFY(photo.save(files.filePath("recibo.jpg")));
        const Response sent = awaitTask(_chat->sendMessage(
            QStringLiteral("Chegando"),
            {MultipartBody{QStringLiteral("image[]"), files.filePath("recibo.jpg")}}, std::nullopt,
            101, UserType::deliveryMan));
        QVERIFY(sent.hasStatus(200));
        // The send is answered with a page of messages, the new one at its head.
        const MessageModel first = MessageModel::fromJson(sent.body);
        QCOMPARE(first.conversation->id, 2);
        QCOMPARE(first.messages->first().message, QStringLiteral("Chegando"));
        QCOMPARE(first.messages->first().file, QStringList{"recibo.jpg"});
        QCOMPARE(first.messages->first().senderId, 1);
    }
};

}  // namespace BackendDoubleMessagesTest

QTEST_GUILESS_MAIN(BackendDoubleMessagesTest::TestBackendDoubleMessages)
#include "tst_backend_double_messages.moc"
