/*
 * Checks the courier repository against a scripted HTTP double: a test scripts the answer for a
 * path, awaits a repository call, then compares both the result and the request the double
 * recorded. One fixed record, storedCourier(), feeds the scripted list, the save and the expected
 * values, so they agree with each other. init() builds a new fixture and repository for each test
 * function and data row, and cleanup() takes them down, so requests counted in one test do not
 * come from another. The JSON and route forms of the record are checked here as well, without a
 * request.
 */
#include <QtTest>

#include <QFile>

#include "api/api_checker.h"
#include "api/api_client.h"
#include "features/deliveryman/domain/repositories/deliveryman_repository.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace DeliveryManRepositoryTest {

namespace {

const QString listPath = QStringLiteral("/api/v1/vendor/delivery-man/list");
const QString previewPath = QStringLiteral("/api/v1/vendor/delivery-man/preview");
const QString statusPath = QStringLiteral("/api/v1/vendor/delivery-man/status");
const QString deletePath = QStringLiteral("/api/v1/vendor/delivery-man/delete");
const QString storePath = QStringLiteral("/api/v1/vendor/delivery-man/store");
const QString assignPath = QStringLiteral("/api/v1/vendor/delivery-man/assign-deliveryman");

// Every part of a multipart body as "name=value", files as "name<-file name", in sent order.
QStringList courierParts(const RecordedRequest& request) {
    QStringList out;
    for (const RecordedPart& part : request.parts)
        out.append(part.isFile ? part.name + "<-" + part.fileName
                               : part.name + "=" + QString::fromUtf8(part.bytes));
    return out;
}

// Holds every key the round trip below expects, with identity_image as a list and avg_rating as
// the integer 4. A key added to the model's JSON needs a value here and a place in that test's
// expected key list.
Json storedCourier() {
    return Json{{"id", 7},
                {"f_name", "Rui"},
                {"l_name", "Alves"},
                {"phone", "+5511987654321"},
                {"email", "rui@exemplo.com.br"},
                {"identity_number", "123456789"},
                {"identity_type", "nid"},
                {"identity_image", Json::array({"frente.png", "verso.png"})},
                {"image", "rui.png"},
                {"status", true},
                {"active", 1},
                {"earning", 0},
                {"type", "restaurant_wise"},
                {"orders_count", 42},
                {"avg_rating", 4},
                {"rating_count", 9},
                {"cash_in_hands", 37.5}};
}

// Goes through fromJson rather than filling fields by hand, so a record read from the scripted
// list can be compared with this one directly.
DeliveryManModel courier() {
    return DeliveryManModel::fromJson(storedCourier());
}

}  // namespace

// The courier requests as the double receives them, and the records as they read and travel.
class TestDeliveryManRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;
    std::unique_ptr<DeliverymanRepository> _repository;

    DeliverymanRepository& repo() { return *_repository; }
    BackendDouble& backend() { return _api->backend(); }

    // The name is part of the content, so two files written in one test differ in their bytes as
    // well as in their names. The fixture's folder must exist, so call this only after init().
    QString writeFile(const QString& name) {
        const QString path = _api->folder() + "/" + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("\x89PNG-" + name.toUtf8());
        return path;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row. The container
    // and the unauthorized count are global, so they are reset first; otherwise state from the
    // previous test would reach this one.
    void init() {
        Get::reset();
        ApiChecker::resetUnauthorizedCount();
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _api->storeToken(QStringLiteral("token-entregadores"));
        _repository = std::make_unique<DeliverymanRepository>(_api->restartClient());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }
    // The repository goes first because it was built on a client handed out by the fixture, and
    // the fixture must outlive it.
    void cleanup() {
        _repository.reset();
        _api.reset();
        _snackbar.reset();
        Get::reset();
    }

    // The record writes back its keys in its own order, and travels in a route as base64.
    void aCourierTravelsWholeThroughItsRoute() {
        const DeliveryManModel man = courier();
        // The record holds the integer 4, and the model reads it as a floating-point number.
        QCOMPARE(man.avgRating, 4.0);
        QCOMPARE(man.identityImage, (QStringList{"frente.png", "verso.png"}));
        QStringList keys;
        const Json written = man.toJson();
        for (const auto& item : written.items()) keys.append(QString::fromStdString(item.key()));
        // This comparison depends on order. The expected order is not alphabetical (id comes
        // before f_name), so the model must write its keys in this order and Json must keep the
        // order of insertion.
        QCOMPARE(keys, (QStringList{"id", "f_name", "l_name", "phone", "email", "identity_number",
                                    "identity_type", "identity_image", "image", "status", "active",
                                    "earning", "type", "orders_count", "avg_rating", "rating_count",
                                    "cash_in_hands"}));
        const QString route = RouteHelper::getDeliveryManDetailsRoute(man);
        QVERIFY(route.startsWith(QStringLiteral("/delivery-man-details?data=")));
        // The full round trip: the model is written into the route, the route is parsed into
        // parameters, and the object read back must equal the one that went in. A field lost on
        // the way would make the two differ.
        const RouteParams params = RouteHelper::parse(route).params;
        QCOMPARE(RouteHelper::readObjectAs<DeliveryManModel>(params, QStringLiteral("data")), man);
        QVERIFY(RouteHelper::getAddDeliveryManRoute().endsWith(QStringLiteral("?data=null")));
        // A record without a list of identity pictures reads as none; null reads as absent.
        Json bare = storedCourier();
        // Two kinds of absence are tried together: one key is removed and another is present with
        // null. Both must end as an unset field, not as an empty list or false.
        bare.erase("identity_image");
        bare["status"] = nullptr;
        const DeliveryManModel read = DeliveryManModel::fromJson(bare);
        QVERIFY(!read.identityImage);
        QVERIFY(!read.status);
    }

    void theReadsAskTheirPathsAndKeepOnlyA200() {
        backend().respond("GET", listPath,
                          ScriptedResponse::json(200, Json::array({storedCourier()})));
        const auto list = awaitTask(repo().getDeliveryManList());
        QVERIFY(list && list->size() == 1);
        QCOMPARE(list->first(), courier());
        backend().respond(
            "GET", previewPath,
            ScriptedResponse::json(
                200, {{"id", 7},
                      {"reviews",
                       Json::array({{{"id", 1},
                                     {"comment", "Rápido"},
                                     {"rating", 5},
                                     {"customer",
                                      {{"id", 9}, {"f_name", "Ana"}, {"l_name", "Prado"}}}}})}}));
        const auto reviews = awaitTask(repo().getDeliveryManReviews(7));
        QVERIFY(reviews && reviews->size() == 1);
        QCOMPARE(reviews->first().comment, QStringLiteral("Rápido"));
        QCOMPARE(backend().requestsTo(previewPath).last().query,
                 QStringLiteral("delivery_man_id=7"));
        // A 200 whose reviews are null yields no result at all, which a caller can tell apart from
        // an empty list of reviews.
        backend().respond("GET", previewPath,
                          ScriptedResponse::json(200, {{"id", 7}, {"reviews", nullptr}}));
        QVERIFY(!awaitTask(repo().getDeliveryManReviews(8)));
        // The same path answered 200 above, so the missing result here comes from the status
        // alone.
        backend().respond("GET", listPath,
                          ScriptedResponse::json(404, {{"errors", Json::array()}}));
        QVERIFY(!awaitTask(repo().getDeliveryManList()));
    }

    void theCommandsSendTheirIdsAndBodies() {
        backend().respond("GET", statusPath, ScriptedResponse::json(200, {{"message", "ok"}}));
        // The one scripted answer serves both calls. The state travels as the number 0 or 1 in the
        // query of a GET, not as a boolean or in a body.
        QVERIFY(awaitTask(repo().updateDeliveryManStatus(7, 0)));
        QVERIFY(awaitTask(repo().updateDeliveryManStatus(7, 1)));
        const auto status = backend().requestsTo(statusPath);
        QCOMPARE(status.size(), 2);
        QCOMPARE(status.at(0).query, QStringLiteral("delivery_man_id=7&status=0"));
        QCOMPARE(status.at(1).query, QStringLiteral("delivery_man_id=7&status=1"));

        // The deletion goes out as a POST whose _method field names the real verb, and a 201
        // counts as success here. The body is compared as text, so the key order and the lack of
        // spaces are fixed too.
        backend().respond("POST", deletePath, ScriptedResponse::json(201, {{"message", "ok"}}));
        QVERIFY(awaitTask(repo().deleteDeliveryMan(7)));
        QCOMPARE(QString::fromUtf8(backend().requestsTo(deletePath).last().body),
                 QStringLiteral("{\"_method\":\"delete\",\"delivery_man_id\":7}"));
        // The generic deletion is the same request.
        QCOMPARE(awaitTask(repo().deleteItem(8)), Json(true));
        QCOMPARE(backend().requestsTo(deletePath).last().json()["delivery_man_id"], Json(8));

        // A refusal gives false, yet the request was sent. The recorded query shows that the first
        // argument is the courier and the second the order.
        backend().respond("GET", assignPath,
                          ScriptedResponse::json(403, {{"errors", Json::array()}}));
        QVERIFY(!awaitTask(repo().assignDeliveryMan(3, 1001)));
        QCOMPARE(backend().requestsTo(assignPath).last().query,
                 QStringLiteral("delivery_man_id=3&order_id=1001"));
    }

    // The isAdd column decides the path: a new courier goes to the store path, while an edit puts
    // the record's id, 7, at the end of the update path.
    void theSaveSendsItsFieldsInOrderWithThePictures_data() {
        QTest::addColumn<bool>("isAdd");
        QTest::addColumn<bool>("withPhoto");
        QTest::addColumn<QString>("path");
        QTest::newRow("new, with photo") << true << true << storePath;
        QTest::newRow("edit, stored photo kept")
            << false << false << QStringLiteral("/api/v1/vendor/delivery-man/update/7");
    }
    void theSaveSendsItsFieldsInOrderWithThePictures() {
        QFETCH(bool, isAdd);
        QFETCH(bool, withPhoto);
        QFETCH(QString, path);
        backend().respond("POST", path, ScriptedResponse::json(200, {{"message", "ok"}}));
        DeliveryManUploads uploads;
        // Without a photo the upload's field stays unset, and the expected file list below then
        // has no image part.
        if (withPhoto) uploads.photo = writeFile(QStringLiteral("rosto.png"));
        uploads.identityImages = {writeFile(QStringLiteral("frente.png")),
                                  writeFile(QStringLiteral("verso.png"))};
        QVERIFY(awaitTask(
            repo().addDeliveryMan(courier(), QStringLiteral("segredo1"), isAdd, uploads)));
        // Message and detail of each log entry are joined into one text, so the checks at the end
        // find the password or the identity number wherever it was written.
        QString logged;
        for (const LogEntry& entry : AppLogger::instance().memoryLogs())
            logged += entry.message + entry.detail.value_or(QString());
        const RecordedRequest sent = backend().requestsTo(path).last();
        QStringList fields;
        QStringList files;
        // Fields and files are split by the "<-" that courierParts() puts between a file's part
        // name and its file name. A field value containing "<-" would land among the files; the
        // values used here have none.
        for (const QString& part : courierParts(sent))
            (part.contains(QStringLiteral("<-")) ? files : fields).append(part);
        QCOMPARE(fields, (QStringList{"f_name=Rui", "l_name=Alves", "email=rui@exemplo.com.br",
                                      "password=segredo1", "phone=+5511987654321",
                                      "identity_type=nid", "identity_number=123456789"}));
        // The photo comes before the identity pictures, which share one part name ending in [] and
        // keep the order of the upload list.
        QStringList expected;
        if (withPhoto) expected.append("image<-rosto.png");
        expected.append({"identity_image[]<-frente.png", "identity_image[]<-verso.png"});
        QCOMPARE(files, expected);
        QVERIFY(!logged.contains(QStringLiteral("segredo1")));
        QVERIFY(!logged.contains(QStringLiteral("123456789")));
    }

    // An update names its courier in the path; without an id nothing is sent.
    void anUpdateWithoutAnIdSendsNothing() {
        // Only the id is missing and isAdd is false, so the update path cannot be formed. The
        // check counts requests to every path, which also rules out a fallback to the store path.
        DeliveryManModel man = courier();
        man.id.reset();
        QVERIFY(!awaitTask(repo().addDeliveryMan(man, QStringLiteral("segredo1"), false, {})));
        QCOMPARE(backend().requests().size(), 0);
    }

    void theOtherGenericOperationsAreUnimplemented() {
        bool threw = false;
        // The exception has to come out of awaitTask() to be seen here; another exception type
        // would not be caught and would fail the test.
        try {
            awaitTask(repo().add(Json::object()));
        } catch (const UnimplementedError&) {
            threw = true;
        }
        QVERIFY(threw);
    }
};

}  // namespace DeliveryManRepositoryTest

// Runs on a QCoreApplication, which gives the event loop the requests need without a display.
QTEST_GUILESS_MAIN(DeliveryManRepositoryTest::TestDeliveryManRepository)
#include "tst_delivery_man_repository.moc"
