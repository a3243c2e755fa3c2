/*
 * Checks how the notification repository turns the server's JSON into models, which answers it
 * accepts, and how it stores the seen count. Most tests are tables: a row holds a fragment of JSON
 * text, which is built into a body, scripted as the answer to the feed path and read back through
 * the repository's own call. Absent results are written as "-" or -1 in the tables, so one column
 * can hold both a value and its absence. The repository is built on the fixture's client and
 * store, so it is created after the fixture and released before it.
 */
#include <QtTest>

#include "features/notification/domain/repositories/notification_repository.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace NotificationRepositoryTest {

namespace {

const QString feedPath = QStringLiteral("/api/v1/vendor/notifications");

// Dereferences the parse result without a check, so the text handed in has to be valid JSON.
Json parse(const QString& text) {
    return *json::parse(text.toStdString());
}

// A feed item with its own keys around the given "data" (a JSON text, or none for no key).
Json item(const QString& data, const QString& own = QString()) {
    // The extra keys are spliced in as text after a comma: own = "deletable": 1 gives an object
    // with id, created_at and deletable. Passing nothing adds no comma, which keeps the JSON
    // valid.
    Json out = parse(QStringLiteral("{\"id\": 1, \"created_at\": \"2024-05-10 10:00:00\"%1}")
                         .arg(own.isEmpty() ? QString() : QStringLiteral(", ") + own));
    // An empty text leaves the key out, while the text null adds the key with a null value; the
    // tables use both cases.
    if (!data.isEmpty()) out["data"] = parse(data);
    return out;
}

}  // namespace

// The feed as the back end sends it, read through the real client; the seen count in the store.
class TestNotificationRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    std::unique_ptr<NotificationRepository> _repository;

    // Gives nothing when the repository reports no feed, which is different from a feed of no
    // items.
    std::optional<QList<NotificationModel>> loadFeed(const Json& body, int status = 200) {
        _api->backend().respond("GET", feedPath, ScriptedResponse::json(status, body));
        return awaitTask(_repository->getNotificationList());
    }

private Q_SLOTS:
    void init() {
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _api->storeToken(QStringLiteral("token-1"));
        _repository = std::make_unique<NotificationRepository>(_api->client(), _api->store());
    }
    void cleanup() {
        if (_api) QVERIFY(_api->settle());
        // The repository goes first, since it was built on the client and store that the fixture
        // owns.
        _repository.reset();
        _api.reset();
    }

    // Title, description, image and type come from "data" in their text form; false, null or a
    // missing "data" give none; what stands at the item's top level never survives.
    void theTextsComeFromData_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QStringList>("expected");  // title, description, image, type; "-": none
        QTest::newRow("all four")
            << R"({"title": "Novo pedido", "description": "Mesa 4", "image": "a.png",
                   "type": "new_order"})"
            << QString() << QStringList{"Novo pedido", "Mesa 4", "a.png", "new_order"};
        // The two booleans differ: false counts as no text, while true is kept and reads "true".
        QTest::newRow("title false") << R"({"title": false, "description": true})" << QString()
                                     << QStringList{"-", "true", "-", "-"};
        QTest::newRow("numbers in text form") << R"({"title": 12, "description": 2.5})" << QString()
                                              << QStringList{"12", "2.5", "-", "-"};
        QTest::newRow("nulls") << R"({"title": null, "type": null})" << QString()
                               << QStringList{"-", "-", "-", "-"};
        QTest::newRow("only at the top level")
            << QString() << R"("title": "Topo", "description": "Fora")"
            << QStringList{"-", "-", "-", "-"};
        QTest::newRow("data null, title at the top")
            << "null"
            << R"("title": "Topo")" << QStringList{"-", "-", "-", "-"};
        // Data of the wrong kind costs the item its texts, not its place: the test still expects a
        // feed of one.
        QTest::newRow("data not an object")
            << R"("texto")" << QString() << QStringList{"-", "-", "-", "-"};
    }
    void theTextsComeFromData() {
        QFETCH(QString, data);
        QFETCH(QString, own);
        QFETCH(QStringList, expected);
        const auto feed = loadFeed(Json::array({item(data, own)}));
        QVERIFY(feed);
        QCOMPARE(feed->size(), 1);
        const NotificationModel& n = feed->first();
        // Makes a missing value visible, so the four fields can be compared as one list and a
        // failure prints them together.
        const auto shown = [](const std::optional<QString>& v) {
            return v ? *v : QStringLiteral("-");
        };
        QCOMPARE((QStringList{shown(n.title), shown(n.description), shown(n.image), shown(n.type)}),
                 expected);
    }

    void theOrderIdOfData_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("expected");  // -1: none
        QTest::newRow("a number") << "42" << qint64(42);
        // Digits inside a text are accepted for this field, unlike the item's own id, where a text
        // makes the whole item unreadable.
        QTest::newRow("a numeric text") << R"("1001")" << qint64(1001);
        QTest::newRow("the empty text") << R"("")" << qint64(-1);
        QTest::newRow("null") << "null" << qint64(-1);
        QTest::newRow("not a number") << R"("abc")" << qint64(-1);
        // Not cut down to 42: a number that is not whole gives no order id.
        QTest::newRow("a fraction") << "42.5" << qint64(-1);
        QTest::newRow("false") << "false" << qint64(-1);
    }
    void theOrderIdOfData() {
        QFETCH(QString, value);
        QFETCH(qint64, expected);
        const auto feed =
            loadFeed(Json::array({item(QStringLiteral("{\"order_id\": %1}").arg(value))}));
        // A bad order id must not drop the item, so the feed still has a first entry to look at in
        // every row.
        QVERIFY(feed);
        const std::optional<qint64> id = feed->first().orderId;
        QCOMPARE(id.value_or(-1), expected);
    }

    void deletableIsOnlyJsonTrue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("deletable");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("false") << "false" << false;
        // No conversion takes place: a text or a 1 that other code might take for true leaves the
        // item not deletable.
        QTest::newRow("a text holding true") << R"("true")" << false;
        QTest::newRow("one") << "1" << false;
        QTest::newRow("null") << "null" << false;
    }
    void deletableIsOnlyJsonTrue() {
        QFETCH(QString, value);
        QFETCH(bool, deletable);
        const auto feed = loadFeed(Json::array({item("{}", "\"deletable\": " + value)}));
        QVERIFY(feed);
        QCOMPARE(feed->first().deletable, deletable);
    }

    // An item that cannot be read or placed in time is left out and logged; the rest stay, in
    // the server's order.
    void anUnreadableItemIsSkippedAndLogged_data() {
        QTest::addColumn<QString>("bad");
        QTest::newRow("id as text") << R"({"id": "7", "created_at": "2024-05-10 10:00:00"})";
        // Whole in value, but written with a fraction, so it is read as a floating-point number
        // and refused as an id.
        QTest::newRow("id with a fraction")
            << R"({"id": 7.0, "created_at": "2024-05-10 10:00:00"})";
        QTest::newRow("no time") << R"({"id": 7})";
        QTest::newRow("time null") << R"({"id": 7, "created_at": null})";
        QTest::newRow("another time form") << R"({"id": 7, "created_at": "10/05/2024 10:00"})";
        QTest::newRow("not an object") << R"("texto")";
    }
    void anUnreadableItemIsSkippedAndLogged() {
        QFETCH(QString, bad);
        // The log is shared by the whole process and may hold entries of earlier rows, so the test
        // remembers its length and examines what was added after it.
        const qsizetype logged = AppLogger::instance().memoryLogs().size();
        Json body = Json::array();
        body.push_back(parse(R"({"id": 1, "created_at": "2024-05-10 09:00:00"})"));
        body.push_back(parse(bad));
        body.push_back(parse(R"({"id": null, "created_at": "2024-05-10 11:00:00"})"));
        const auto feed = loadFeed(body);
        QVERIFY(feed);
        // Three items went in and the bad middle one is gone. The item with a null id stays, and
        // it comes second although its 11:00 is later than 09:00: the repository does not sort.
        QCOMPARE(feed->size(), 2);
        QCOMPARE(feed->at(0).id, 1);
        QVERIFY(!feed->at(1).id);
        const QList<LogEntry> entries = AppLogger::instance().memoryLogs().mid(logged);
        const auto skipped = std::count_if(entries.begin(), entries.end(), [](const LogEntry& e) {
            return e.message == QStringLiteral("Notificação ilegível ignorada na lista") &&
                   e.level == LogLevel::error;
        });
        QCOMPARE(skipped, 1);
    }

    void onlyA200ListIsAFeed_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("size");  // -1: no list
        QTest::newRow("refused") << 403 << R"({"errors": [{"code": "x", "message": "Não"}]})" << -1;
        // A read takes 200 alone, whereas a deletion further down also takes 201 as done.
        QTest::newRow("created is not a read's success") << 201 << "[]" << -1;
        // A list wrapped in an object is not unwrapped; the body itself has to be the array.
        QTest::newRow("not a list") << 200 << R"({"data": []})" << -1;
        QTest::newRow("empty") << 200 << "[]" << 0;
    }
    void onlyA200ListIsAFeed() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, size);
        const auto feed = loadFeed(parse(body), status);
        // An expected size of -1 means no feed at all, and 0 means a feed that is present and
        // empty.
        QCOMPARE(feed.has_value(), size >= 0);
        if (feed) QCOMPARE(int(feed->size()), size);
    }

    void aDeletionGoesToTheNotificationsPath_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("ok") << 200 << true;
        QTest::newRow("created counts as done") << 201 << true;
        QTest::newRow("not found") << 404 << false;
        QTest::newRow("server error") << 500 << false;
    }
    void aDeletionGoesToTheNotificationsPath() {
        QFETCH(int, status);
        QFETCH(bool, deleted);
        _api->backend().respond("DELETE", feedPath + QStringLiteral("/15"),
                                ScriptedResponse::json(status, {{"message", "ok"}}));
        QCOMPARE(awaitTask(_repository->deleteNotification(15)), deleted);
        const auto sent = _api->backend().requestsTo(feedPath + QStringLiteral("/15"));
        // One request for the one call, also in the rows with 404 and 500: a failed deletion is
        // not tried again.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("DELETE"));
    }

    void theSeenCountLivesInTheStore() {
        // Before the first save there is no count, rather than a count of zero.
        QVERIFY(!_repository->getSeenNotificationCount());
        _repository->saveSeenNotificationCount(5);
        QCOMPARE(_api->store().getInt(AppConstants::notificationCountKey), 5);
        // Another start reads what the last one stored.
        const NotificationRepository again(_api->client(), _api->store());
        // A second repository over the same store sees the 5, so the count cannot be living in a
        // member of the first.
        QCOMPARE(again.getSeenNotificationCount(), 5);
    }
};

}  // namespace NotificationRepositoryTest

QTEST_GUILESS_MAIN(NotificationRepositoryTest::TestNotificationRepository)
#include "tst_notification_repository.moc"
