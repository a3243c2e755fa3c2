/*
 * Drives DeliveryManController through its real registration while a scripted backend double
 * stands in for the server. Tests queue an answer for a method and path, call the controller, then
 * compare its public state with what the double, the navigator and the snackbar sink recorded.
 * Calls go through awaitTask when just the outcome matters, and through startTask, with a held or
 * delayed answer, when the state in mid-flight matters too. The fixture is rebuilt around each
 * test function and data row, so scripts, recorded calls and controller state start afresh.
 */
#include <QtTest>

#include <QSignalSpy>

#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/deliveryman/deliveryman_registration.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_registration.h"
#include "helper/get_di.h"
#include "support/fake_image_picker.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace DeliveryManControllerTest {

namespace {

// The paths carry no query string: answers are scripted by method and path, and the query is
// compared apart, from the recorded request.
const QString freeListPath = QStringLiteral("/api/v1/vendor/delivery-man/get-delivery-man-list");
const QString assignPath = QStringLiteral("/api/v1/vendor/delivery-man/assign-deliveryman");
const QString singleOrderPath = QStringLiteral("/api/v1/vendor/order");
const QString listPath = QStringLiteral("/api/v1/vendor/delivery-man/list");
const QString previewPath = QStringLiteral("/api/v1/vendor/delivery-man/preview");
const QString statusPath = QStringLiteral("/api/v1/vendor/delivery-man/status");
const QString storePath = QStringLiteral("/api/v1/vendor/delivery-man/store");
// Ends in a slash because the record's id is appended, so courier 7 is updated at a path ending in
// update/7.
const QString updatePath = QStringLiteral("/api/v1/vendor/delivery-man/update/");
const QString deletePath = QStringLiteral("/api/v1/vendor/delivery-man/delete");

// One row of the free list as the server sends it. The coordinates are text while current_orders
// is a number, and that type matters: the same count sent as text makes the load fail.
Json freeMan(qint64 id, const char* name, qint64 orders) {
    return Json{
        {"id", id},       {"name", name},   {"image", "m.png"},     {"current_orders", orders},
        {"lat", "-23.5"}, {"lng", "-46.6"}, {"location", "Centro"}, {"distance", "1.5 km"}};
}

}  // namespace

// The free delivery men and the assignment, against the double.
class TestDeliveryManController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    // Looked up at each call instead of being kept in a member, so a test cannot hold on to a
    // controller from an earlier fixture.
    DeliveryManController& controller() { return Get::find<DeliveryManController>(); }
    BackendDouble& backend() { return _wiring->backend(); }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row. The fixture has
    // to exist before the sign-in, which goes through it. The order feature is registered as well
    // because a successful assignment selects the order through OrderController.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-1"));
        registerDeliveryMan();
        registerOrder();
    }
    // Outstanding work has to settle while the fixture still exists, and a test whose work does
    // not settle fails here. The null check covers a fixture that was never built.
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
    }

    // The kept column is the number of rows expected, with -1 for no list at all. Zero is a
    // different result: the list is present and empty.
    void theListIsAbsentWhileItLoadsAndKeptOnlyFromA200_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("kept");
        QTest::newRow("two free") << 200
                                  << json::toText(
                                         Json::array({freeMan(3, "Rui", 1), freeMan(4, "Ana", 0)}))
                                  << 2;
        QTest::newRow("none free") << 200 << "[]" << 0;
        QTest::newRow("refused") << 403 << "{\"errors\": []}" << -1;
        QTest::newRow("not a list") << 200 << "{\"data\": []}" << -1;
        // One badly typed field costs the whole list. The expected -1 means it is absent, where
        // skipping just that row would have left an empty list and a 0.
        QTest::newRow("a count as text")
            << 200 << "[{\"id\": 3, \"name\": \"Rui\", \"current_orders\": \"1\"}]" << -1;
    }
    void theListIsAbsentWhileItLoadsAndKeptOnlyFromA200() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, kept);
        // The answer is held until releaseHeld, which gives the test a stable moment with the
        // request sent and nothing received.
        backend().respond("GET", freeListPath,
                          ScriptedResponse::json(status, *json::parse(body.toStdString())).held());
        auto first = startTask(controller().getAvailableDeliveryManList());
        // Waiting for the held request proves that the call reached the double, so the absence
        // checked next is that of a load under way.
        QVERIFY(backend().waitForHeld(1));
        QVERIFY(!controller().availableDeliveryManList().has_value());
        backend().releaseHeld();
        QTRY_VERIFY(first.done());
        // For "none free", kept is 0, so the list must be present and its size 0. For -1 it must
        // be absent, and the second comparison is skipped because there is nothing to dereference.
        QCOMPARE(controller().availableDeliveryManList().has_value(), kept >= 0);
        if (kept >= 0) QCOMPARE(int(controller().availableDeliveryManList()->size()), kept);
    }

    void aRowReadsEveryField() {
        backend().respond("GET", freeListPath,
                          ScriptedResponse::json(200, Json::array({freeMan(3, "Rui Alves", 2)})));
        awaitTask(controller().getAvailableDeliveryManList());
        // Taking the first row relies on the 200 above having been kept with its single row; an
        // absent list could not be dereferenced.
        const DeliveryManListModel row = controller().availableDeliveryManList()->first();
        QCOMPARE(row.id, 3);
        QCOMPARE(row.name, QStringLiteral("Rui Alves"));
        QCOMPARE(row.image, QStringLiteral("m.png"));
        QCOMPARE(row.currentOrders, 2);
        QCOMPARE(row.distance, QStringLiteral("1.5 km"));
        QCOMPARE(row.location, QStringLiteral("Centro"));
    }

    // A success selects the order again by its id and closes the sheet with true.
    void anAssignmentSelectsTheOrderAgainAndClosesTheSheet() {
        // The delay keeps the assignment running after startTask returns; an immediate answer
        // could end it before the busy flag is read.
        backend().respond("GET", assignPath,
                          ScriptedResponse::json(200, {{"message", "ok"}}).delayed(50));
        backend().respond(
            "GET", singleOrderPath,
            ScriptedResponse::json(200, {{"id", 55},
                                         {"order_status", "processing"},
                                         {"order_type", "delivery"},
                                         {"delivery_man", {{"id", 3}, {"f_name", "Rui"}}}}));
        auto& orders = Get::find<OrderController>();
        // Connected before the start so that both changes are counted: one to busy and one back,
        // hence the 2 expected below.
        QSignalSpy busy(&controller(), &DeliveryManController::isLoadingChanged);
        auto assign = startTask(controller().assignDeliveryMan(3, 55));
        // Read straight after the start, with no wait in between, so the flag has to be raised
        // before the task first suspends.
        QVERIFY(controller().isLoading());
        QTRY_VERIFY(assign.done());
        QVERIFY(assign.result());
        QVERIFY(!controller().isLoading());
        QCOMPARE(busy.count(), 2);
        const auto sent = backend().requestsTo(assignPath);
        QCOMPARE(sent.size(), 1);
        // The whole query is compared, so the order of the parameters counts too: courier 3 first,
        // then order 55.
        QCOMPARE(sent.first().query, QStringLiteral("delivery_man_id=3&order_id=55"));
        QCOMPARE(_wiring->navigator().routesOf(QStringLiteral("back")).size(), 1);
        // Being the last recorded call, the back must also be the final navigation: selecting the
        // order again may not open anything after it.
        QCOMPARE(_wiring->navigator().calls.last().argument, QVariant(true));
        // The wait allows the order to arrive after the assignment's own task has finished.
        QTRY_VERIFY(orders.selectedOrder().has_value());
        QCOMPARE(orders.selectedOrder()->id, 55);
        QCOMPARE(backend().requestsTo(singleOrderPath).first().query,
                 QStringLiteral("order_id=55"));
    }

    void aFailedAssignmentLeavesTheSheetOpen_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << 403;
        QTest::newRow("server error") << 500;
    }
    void aFailedAssignmentLeavesTheSheetOpen() {
        QFETCH(int, status);
        backend().respond("GET", assignPath, ScriptedResponse::json(status, fixtureError()));
        const bool assigned = awaitTask(controller().assignDeliveryMan(4, 56));
        QVERIFY(!assigned);
        QVERIFY(!controller().isLoading());
        QVERIFY(_wiring->navigator().routesOf(QStringLiteral("back")).isEmpty());
        // No request for the order at all: a refused assignment must not reload the selection.
        QCOMPARE(backend().requestCount(singleOrderPath), 0);
    }

    // The assignment is a command: a 201 counts as a 200 does.
    void aCreatedAnswerAssignsToo() {
        backend().respond("GET", assignPath, ScriptedResponse::json(201, {{"message", "ok"}}));
        QVERIFY(awaitTask(controller().assignDeliveryMan(4, 56)));
        QCOMPARE(_wiring->navigator().routesOf(QStringLiteral("back")).size(), 1);
    }

    // Each command is busy while it runs; on success it closes the topmost view, shows its
    // message and reads the list again; a failure does none of it.
    void theCommandsCarryOutTheirSuccessSteps_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("status");
        // This column also decides the outcome expected: a message key stands for success, an
        // empty text for a refusal with no message, no closing and no reload.
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << "add" << 200 << "delivery_man_added_successfully";
        QTest::newRow("update, created") << "update" << 201 << "delivery_man_updated_successfully";
        QTest::newRow("delete") << "delete" << 200 << "delivery_man_deleted_successfully";
        QTest::newRow("add refused") << "add" << 403 << "";
        QTest::newRow("delete refused") << "delete" << 404 << "";
    }
    void theCommandsCarryOutTheirSuccessSteps() {
        QFETCH(QString, command);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Json answer = status < 300 ? Json{{"message", "ok"}} : fixtureError();
        // All three commands get the same answer, and a row uses just the one its command posts
        // to.
        backend().respond("POST", storePath, ScriptedResponse::json(status, answer).delayed(40));
        // The 7 is the id of the record built from man(7) below, which an update puts at the end
        // of its path.
        backend().respond("POST", updatePath + "7", ScriptedResponse::json(status, answer));
        backend().respond("POST", deletePath, ScriptedResponse::json(status, answer));
        backend().respond("GET", listPath, ScriptedResponse::json(200, Json::array({man(7)})));
        DeliveryManModel record = DeliveryManModel::fromJson(man(7));
        // Declared empty here because the task is started in one of two branches but has to
        // outlive both.
        std::optional<StartedTask<bool>> run;
        // Add and update share one method, told apart by its last argument: true stores a new
        // courier, false updates the record's own id.
        if (command == "delete")
            run = startTask(controller().deleteDeliveryMan(7));
        else
            run = startTask(
                controller().addDeliveryMan(record, QStringLiteral("segredo1"), command == "add"));
        QVERIFY(controller().isLoading());
        QTRY_VERIFY(run->done());
        const bool ok = !message.isEmpty();
        QCOMPARE(run->result(), ok);
        QVERIFY(!controller().isLoading());
        QCOMPARE(_wiring->navigator().routesOf(QStringLiteral("back")).size(), ok ? 1 : 0);
        // The list may still be loading when the command is done. Settling first makes the count
        // final, which matters most for the zero expected after a refusal.
        QVERIFY(_wiring->settle());
        QCOMPARE(backend().requestCount(listPath), ok ? 1 : 0);
        const auto& shown = _wiring->snackbars().custom;
        if (ok) {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().message, Messages::text(message));
            QVERIFY(!shown.first().isError);
            // The single row is man(7) from the scripted list, so the reload was applied and not
            // merely requested.
            QCOMPARE(controller().deliveryManList()->size(), 1);
        } else {
            // Nothing loaded the list earlier in this test, so after a refusal it is still absent,
            // not empty.
            QVERIFY(!controller().deliveryManList());
        }
    }

    // Suspending and letting the courier work again on one page: status 0 then 1, both
    // messages, the flag turning each time.
    void theSuspensionTogglesWithTheFlag() {
        backend().respond("GET", statusPath, ScriptedResponse::json(200, {{"message", "ok"}}));
        // Each successful toggle reads the list again, so that request needs an answer too.
        backend().respond("GET", listPath, ScriptedResponse::json(200, Json::array()));
        // Sets a known starting point, since the status sent depends on the flag.
        controller().setSuspended(false);
        QVERIFY(awaitTask(controller().toggleSuspensionDeliveryMan(7)));
        QVERIFY(controller().isSuspended());
        QVERIFY(awaitTask(controller().toggleSuspensionDeliveryMan(7)));
        QVERIFY(!controller().isSuspended());
        const auto sent = backend().requestsTo(statusPath);
        QCOMPARE(sent.size(), 2);
        // The status sent matches the flag as it stood before the call: false sends 0 and turns
        // true, then true sends 1 and turns false.
        QCOMPARE(sent.at(0).query, QStringLiteral("delivery_man_id=7&status=0"));
        QCOMPARE(sent.at(1).query, QStringLiteral("delivery_man_id=7&status=1"));
        const auto& shown = _wiring->snackbars().custom;
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).message,
                 Messages::text(QStringLiteral("delivery_man_suspended_successfully")));
        QCOMPARE(shown.at(1).message,
                 Messages::text(QStringLiteral("delivery_man_unsuspended_successfully")));
        // A refusal keeps the flag.
        backend().respond("GET", statusPath, ScriptedResponse::json(403, fixtureError()));
        // The 403 takes the place of the 200 scripted earlier for the same path.
        QVERIFY(!awaitTask(controller().toggleSuspensionDeliveryMan(7)));
        QVERIFY(!controller().isSuspended());
        // Still two, one for each successful toggle: the refusal closes nothing.
        QCOMPARE(_wiring->navigator().routesOf(QStringLiteral("back")).size(), 2);
    }

    // The reviews are dropped while they load; a failed load leaves them absent, and a failed
    // list load keeps the list held.
    void theReviewsLoadFromNothingAndTheListKeepsWhatItHad() {
        backend().respond("GET", previewPath,
                          ScriptedResponse::json(200, {{"reviews", Json::array({{{"id", 1}}})}}));
        awaitTask(controller().getDeliveryManReviewList(7));
        QCOMPARE(controller().reviewList()->size(), 1);
        // Held so that the state during the second load can be seen, with one entry already loaded
        // for courier 7.
        backend().respond("GET", previewPath, ScriptedResponse::json(500, fixtureError()).held());
        auto again = startTask(controller().getDeliveryManReviewList(8));
        // Checked before any wait, so the old entries must go as soon as the load starts.
        // Otherwise those of courier 7 would show under courier 8 until the answer came.
        QVERIFY(!controller().reviewList());
        QVERIFY(backend().waitForHeld(1));
        backend().releaseHeld();
        QTRY_VERIFY(again.done());
        QVERIFY(!controller().reviewList());
        QCOMPARE(backend().requestsTo(previewPath).last().query,
                 QStringLiteral("delivery_man_id=8"));

        // The same path succeeds once and then fails, so the one row counted at the end can only
        // come from the first load.
        backend().respond("GET", listPath, ScriptedResponse::json(200, Json::array({man(1)})));
        awaitTask(controller().getDeliveryManList());
        backend().respond("GET", listPath, ScriptedResponse::json(500, fixtureError()));
        awaitTask(controller().getDeliveryManList());
        QCOMPARE(controller().deliveryManList()->size(), 1);
    }

    // The index is the position in identityTypeList. Text that matches none of the three gives 0,
    // the same as passport.
    void anIdentityTypeOutsideTheThreeIsPassport_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("index");
        QTest::newRow("passport") << "passport" << 0;
        QTest::newRow("driving licence") << "driving_license" << 1;
        QTest::newRow("nid") << "nid" << 2;
        QTest::newRow("unknown") << "rg" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void anIdentityTypeOutsideTheThreeIsPassport() {
        QFETCH(QString, type);
        QFETCH(int, index);
        // Starting from nid, index 2, shows that an unknown type moves the choice back to 0
        // instead of leaving it where it was.
        controller().setIdentityTypeIndex(QStringLiteral("nid"), false);
        controller().setIdentityTypeIndex(type, false);
        QCOMPARE(controller().identityTypeIndex(), index);
        // The index and the text must stay in step, because both describe the same choice.
        QCOMPARE(controller().identityType(), DeliveryManController::identityTypeList().at(index));
    }

    // Three identity pictures picked and the second removed leave the first and the third; a
    // photo picker closed without a choice leaves no photo; the clear forgets both.
    void thePickedFilesFollowThePicker() {
        FakeImagePicker& picker = _wiring->imagePicker();
        for (const char* file : {"/tmp/a.png", "/tmp/b.png", "/tmp/c.png"}) {
            picker.nextFile = QString::fromLatin1(file);
            // The first argument picks the target, true for the photo and false for the identity
            // pictures; the second asks for a clear. Identity pictures add up, one for each pick.
            awaitTask(controller().pickImage(false, false));
        }
        // An empty nextFile plays a picker closed without a choice. For identity pictures this
        // adds nothing and keeps the three already held.
        picker.nextFile.reset();
        awaitTask(controller().pickImage(false, false));
        QCOMPARE(controller().pickedIdentities(),
                 (QStringList{"/tmp/a.png", "/tmp/b.png", "/tmp/c.png"}));
        // The index counts from zero, so 1 removes b.png and c.png moves up into its place.
        controller().removeIdentityImage(1);
        QCOMPARE(controller().pickedIdentities(), (QStringList{"/tmp/a.png", "/tmp/c.png"}));
        picker.nextFile = QStringLiteral("/tmp/rosto.png");
        awaitTask(controller().pickImage(true, false));
        QCOMPARE(controller().pickedImage(), QStringLiteral("/tmp/rosto.png"));
        picker.nextFile.reset();
        // Unlike the identity list, the photo does not survive a cancelled pick: the one chosen
        // just before is dropped.
        awaitTask(controller().pickImage(true, false));
        QVERIFY(!controller().pickedImage());
        picker.nextFile = QStringLiteral("/tmp/rosto.png");
        awaitTask(controller().pickImage(true, false));
        // With the second argument true the call forgets the photo and the identity pictures
        // without opening the picker.
        awaitTask(controller().pickImage(false, true));
        QVERIFY(!controller().pickedImage());
        QVERIFY(controller().pickedIdentities().isEmpty());
        // Three identity picks, one cancelled, then photo, cancelled photo and photo again make 7.
        // The clear would have been the eighth.
        QCOMPARE(picker.asked.size(), 7);
    }

private:
    // The same record serves as a list row and, through fromJson, as the model handed to an
    // update. Its status is a boolean while active is a number.
    static Json man(qint64 id) {
        return Json{
            {"id", id}, {"f_name", "Rui"}, {"l_name", "Alves"}, {"status", true}, {"active", 1}};
    }
    // The body sent with a failing status: an errors array with one entry holding a code and a
    // message.
    static Json fixtureError() {
        return {{"errors", Json::array({{{"code", "dm"}, {"message", "Entregador ocupado"}}})}};
    }
};

}  // namespace DeliveryManControllerTest

// The class sits in a .cpp file with Q_OBJECT, so its generated moc code is included below, after
// the full definition.
QTEST_MAIN(DeliveryManControllerTest::TestDeliveryManController)
#include "tst_delivery_man_controller.moc"
