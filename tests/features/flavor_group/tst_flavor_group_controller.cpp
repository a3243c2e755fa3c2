/*
 * Checks how the flavour-group controller loads its list, finds the groups that hold a food, and
 * carries out add, update and delete. Before each test row, init builds a fresh wiring fixture,
 * signs in and registers the feature, and the tests then reach the controller through Get. A test
 * scripts the backend double's answers first, runs a call, and compares the recorded requests, the
 * snackbars and the navigation. Held answers stop a request midway so that the state in between
 * can be inspected. cleanup waits for background work before the fixture is destroyed.
 */
#include <QtTest>

#include <QSignalSpy>

#include "api/api_checker.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/flavor_group/flavor_group_registration.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "support/wiring_fixture.h"
#include "util/json.h"

namespace FlavorGroupControllerTest {

namespace {

const QString listPath = QStringLiteral("/api/v1/vendor/flavor-group");
const QString storePath = QStringLiteral("/api/v1/vendor/flavor-group/store");
const QString updatePath = QStringLiteral("/api/v1/vendor/flavor-group/update");
const QString deletePath = QStringLiteral("/api/v1/vendor/flavor-group/delete");

// The entries differ in their food_ids: numbers, no key at all, and a number written as a string.
// The tests expect food 11 to match group 3 through "11", so reading must accept both forms, and
// group 2 must load without the key.
Json groups() {
    return Json::parse(
        "[{\"id\": 1, \"name\": \"Pizza Grande\", \"food_ids\": [10, 11, 12]},"
        " {\"id\": 2, \"name\": \"Sem sabores\"},"
        " {\"id\": 3, \"name\": \"Pizza Broto\", \"food_ids\": [\"11\"]}]");
}

// A group without a name becomes "-", so it still takes its place in the compared list instead of
// vanishing from it.
QStringList namesOf(const QList<FlavorGroup>& list) {
    QStringList out;
    for (const FlavorGroup& g : list) out.append(g.name.value_or("-"));
    return out;
}

FlavorGroup grande() {
    FlavorGroup g;
    g.id = 1;
    g.name = "Pizza Grande";
    g.pricingRule = "average";
    g.min = 1;
    g.max = 4;
    g.foodIds = {10, 11};
    return g;
}

}  // namespace

// Qt Test calls the private slots itself. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row with init and cleanup around it.
class TestFlavorGroupController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Points into _wiring and owns nothing, so it is usable only from init until cleanup resets
    // the fixture.
    BackendDouble* _backend = nullptr;

    FlavorGroupController& controller() { return Get::find<FlavorGroupController>(); }

    // Waits for the command itself, not for the list reload that a success starts. Any word other
    // than "add" or "update" runs the delete, so a new command needs its own branch here.
    void runCommand(const QString& which) {
        if (which == "add") {
            FlavorGroup g = grande();
            // A new group has no id yet; the request body is expected to carry it as null.
            g.id.reset();
            awaitTask(controller().addFlavorGroup(g));
        } else if (which == "update") {
            awaitTask(controller().updateFlavorGroup(grande()));
        } else {
            awaitTask(controller().deleteFlavorGroup(1));
        }
    }

private Q_SLOTS:
    void init() {
        ApiChecker::resetUnauthorizedCount();
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        // The form sits on top of the list page, so a successful command has a page to go back to.
        _wiring->navigator().stack = {"/flavor-groups", "form"};
        _backend = &_wiring->backend();
        // Has to be in place before the first lookup of the controller, which is when the
        // controller joins it.
        Get::putNew<BusySourceRegistry>();
        registerFlavorGroup();
    }

    void cleanup() {
        // The reload a command starts without waiting ends before the client goes.
        if (_wiring) QVERIFY(_wiring->settle());
        _backend = nullptr;
        _wiring.reset();
    }

    void groupsForAFood_data() {
        QTest::addColumn<std::optional<qint64>>("food");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("in two groups, in the back end's order")
            << std::optional<qint64>(11) << QStringList{}
            << QStringList{"Pizza Grande", "Pizza Broto"};
        QTest::newRow("in one") << std::optional<qint64>(12) << QStringList{}
                                << QStringList{"Pizza Grande"};
        QTest::newRow("in none") << std::optional<qint64>(99) << QStringList{} << QStringList{};
        QTest::newRow("no id") << std::optional<qint64>() << QStringList{} << QStringList{};
    }
    void groupsForAFood() {
        QFETCH(std::optional<qint64>, food);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // Before a first load the list is unset rather than empty. Asking for a food's groups then
        // gives no groups and must not trigger a request by itself.
        QVERIFY(!controller().flavorGroupList());
        QCOMPARE(namesOf(controller().groupsForFood(food)), before);
        QCOMPARE(_backend->requestCount(), 0);
        _backend->respond("GET", listPath, ScriptedResponse::json(200, groups()));
        // The spy is connected before the load starts; otherwise a signal sent during the load
        // would be missed.
        QSignalSpy changed(&controller(), &Controller::changed);
        awaitTask(ended(controller().getFlavorGroupList()));
        QCOMPARE(namesOf(controller().groupsForFood(food)), after);
        // The signal may arrive after the task has ended, so the check polls. A second signal for
        // the same load would make the count wrong.
        QTRY_COMPARE(changed.size(), 1);
    }

    // Walks through four loads: a 500 leaves the list unset, a 200 stores three groups, and then
    // another 500 and an unreadable 200 must both leave those three in place.
    void aFailedLoadKeepsThePreviousGroups() {
        _backend->respond("GET", listPath, ScriptedResponse::json(500, Json::object()));
        awaitTask(ended(controller().getFlavorGroupList()));
        QVERIFY(!controller().flavorGroupList());
        _backend->respond("GET", listPath, ScriptedResponse::json(200, groups()));
        awaitTask(ended(controller().getFlavorGroupList()));
        _backend->respond("GET", listPath, ScriptedResponse::json(500, Json::object()));
        awaitTask(ended(controller().getFlavorGroupList()));
        // The status is fine but the element is a number, not a group object. It has to count as a
        // failed load, not as a list of one.
        _backend->respond("GET", listPath, ScriptedResponse::json(200, Json::parse("[7]")));
        awaitTask(ended(controller().getFlavorGroupList()));
        QCOMPARE(controller().flavorGroupList()->size(), 3);
        QCOMPARE(namesOf(controller().groupsForFood(10)), QStringList({"Pizza Grande"}));
    }

    void commandsSendTheirRequests_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("body");
        // The body is compared as exact text, so the order of the keys matters as well as their
        // values.
        QTest::newRow("add")
            << "add" << QByteArray("POST") << storePath
            << "{\"id\":null,\"name\":\"Pizza Grande\",\"pricing_rule\":\"average\","
               "\"min\":1,\"max\":4,\"food_ids\":[10,11]}";
        QTest::newRow("update")
            << "update" << QByteArray("PUT") << updatePath
            << "{\"id\":1,\"name\":\"Pizza Grande\",\"pricing_rule\":\"average\","
               "\"min\":1,\"max\":4,\"food_ids\":[10,11]}";
        // The delete travels as a POST: the id goes in the query and the intended method in the
        // body.
        QTest::newRow("delete") << "delete" << QByteArray("POST") << deletePath + "?id=1"
                                << "{\"_method\":\"delete\"}";
    }
    void commandsSendTheirRequests() {
        QFETCH(QString, command);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QString, body);
        // The answer is scripted under the path alone, so "?id=1" is cut off here, while the
        // comparison below uses the full target.
        _backend->respond(method, target.section('?', 0, 0),
                          ScriptedResponse::json(403, Json::object()));
        runCommand(command);
        const RecordedRequest sent = _backend->requests().first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target(), target);
        QCOMPARE(QString::fromUtf8(sent.body), body);
        // A failure closes nothing, reloads nothing and adds no message to the client's own.
        QVERIFY(_wiring->navigator().routesOf("back").isEmpty());
        QCOMPARE(_backend->requestCount(listPath), 0);
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
    }

    void aSuccessfulCommandClosesShowsAndReloads_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << "add" << QByteArray("POST") << storePath << 200
                             << "Grupo de sabores adicionado com sucesso.";
        // A 201 must be treated as a success just like a 200.
        QTest::newRow("add answered 201") << "add" << QByteArray("POST") << storePath << 201
                                          << "Grupo de sabores adicionado com sucesso.";
        QTest::newRow("update") << "update" << QByteArray("PUT") << updatePath << 200
                                << "Grupo de sabores atualizado com sucesso.";
        QTest::newRow("delete") << "delete" << QByteArray("POST") << deletePath << 200
                                << "Grupo de sabores removido com sucesso.";
    }
    void aSuccessfulCommandClosesShowsAndReloads() {
        QFETCH(QString, command);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, message);
        _backend->respond(method, path, ScriptedResponse::json(status, {{"message", "ok"}}));
        // Holding the reload's answer keeps the list unset while the checks below run, which
        // proves that the command does not wait for the reload.
        _backend->respond("GET", listPath, ScriptedResponse::json(200, groups()).held());
        runCommand(command);
        QVERIFY(!controller().isBusy());
        QCOMPARE(_wiring->navigator().routesOf("back").size(), 1);
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        // The text comes from the controller, not from the "ok" in the answer's own message.
        QCOMPARE(_wiring->snackbars().custom.first().message, message);
        QVERIFY(!_wiring->snackbars().custom.first().isError);
        QVERIFY(_backend->waitForHeld(1));
        _backend->releaseHeld();
        QTRY_VERIFY(controller().flavorGroupList());
        QCOMPARE(_backend->requestCount(listPath), 1);
    }

    void aCommandInFlightIsBusy() {
        _backend->respond("PUT", updatePath, ScriptedResponse::json(200, Json::object()).held());
        _backend->respond("GET", listPath, ScriptedResponse::json(200, groups()));
        // The controller joins the registry when it is first looked up.
        FlavorGroupController& groups = controller();
        QCOMPARE(Get::find<BusySourceRegistry>().sourceCount(), 1);
        QVERIFY(!groups.isBusy());
        // Started without waiting, because awaiting it here would block on the answer that is
        // released only further down.
        auto updating = startTask(controller().updateFlavorGroup(grande()));
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(Get::find<BusySourceRegistry>().isAnyBusy());
        _backend->releaseHeld();
        QVERIFY(updating.wait());
        QVERIFY(!Get::find<BusySourceRegistry>().isAnyBusy());
    }
};

}  // namespace FlavorGroupControllerTest

QTEST_GUILESS_MAIN(FlavorGroupControllerTest::TestFlavorGroupController)
#include "tst_flavor_group_controller.moc"
