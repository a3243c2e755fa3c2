/*
 * Checks the add-on group controller against a scripted backend: loading the groups, finding them
 * by sub-category, and the add, update and delete commands. init builds a fixture and registers
 * the feature for each row. A test scripts its answers, runs a controller task to its end, and
 * then reads the list, the recorded requests, the navigator and the snackbars. Some answers are
 * held back, so that the state between two steps can be looked at. A successful command begins a
 * reload that it does not wait for, which is why cleanup settles before the fixture goes.
 */
#include <QtTest>

#include <QSignalSpy>

#include "api/api_checker.h"
#include "features/addon_group/addon_group_registration.h"
#include "features/addon_group/addon_group_test_paths.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/messages.h"

namespace AddonGroupControllerTest {

namespace {

// Sub-category 7 appears as a number in group 1 and as the text "7" in group 3, and both have to
// be found. Group 2 lacks both lists and must match nothing.
Json groups() {
    return Json::parse(
        "[{\"id\": 1, \"name\": \"Molhos\", \"category_ids\": [7, 9], \"addon_ids\": []},"
        " {\"id\": 2, \"name\": \"Sem categorias\"},"
        " {\"id\": 3, \"name\": \"Turbine\", \"category_ids\": [\"7\"], \"addon_ids\": [1, 2]}]");
}

// A group without a name shows as "-", so it still takes its place in the comparison.
QStringList namesOf(const QList<AddonGroup>& list) {
    QStringList out;
    for (const AddonGroup& g : list) out.append(g.name.value_or("-"));
    return out;
}

// Sets every field that the expected bodies list, so a value lost on the way out shows up in the
// comparison.
AddonGroup molhos() {
    AddonGroup g;
    g.id = 1;
    g.name = "Molhos";
    g.min = 1;
    g.max = 2;
    g.required_flag = true;
    g.addon_ids = {4, 5};
    g.category_ids = {7};
    return g;
}

}  // namespace

class TestAddonGroupController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Points into _wiring and owns nothing, so it is valid from init until cleanup clears it.
    BackendDouble* _backend = nullptr;

    AddonGroupController& controller() { return Get::find<AddonGroupController>(); }

    // Returns when the command has ended, though the reload it begins may still be running. For
    // "add" the id is taken out, so the body carries a null id; a name other than "add" or
    // "update" means delete.
    void runCommand(const QString& which) {
        if (which == "add") {
            AddonGroup g = molhos();
            g.id.reset();
            awaitTask(controller().addAddonGroup(g));
        } else if (which == "update") {
            awaitTask(controller().updateAddonGroup(molhos()));
        } else {
            awaitTask(controller().deleteAddonGroup(1));
        }
    }

private Q_SLOTS:
    void init() {
        // This count is static and would otherwise pass from one test to the next.
        ApiChecker::resetUnauthorizedCount();
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _wiring->navigator().stack = {"/addons", "/add-addon-group"};
        _backend = &_wiring->backend();
        // Registered ahead of the feature, so the controller finds it when it is built and can
        // enter itself as a source.
        Get::putNew<BusySourceRegistry>();
        registerAddonGroup();
        // A small table of its own keeps the expected snackbar texts independent of the program's
        // real wording.
        TranslationTable table;
        table[Messages::fallbackLocale().key()] = {
            {"addon_group_added_successfully", "Grupo adicionado"},
            {"addon_group_updated_successfully", "Grupo atualizado"},
            {"addon_group_removed_successfully", "Grupo removido"}};
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
    }

    void cleanup() {
        // The reload a command starts without waiting ends before the client goes.
        if (_wiring) QVERIFY(_wiring->settle());
        // The messages belong to the whole process, so the table is emptied by hand.
        Messages::install({});
        _backend = nullptr;
        _wiring.reset();
    }

    // Building the controller must not load anything, and a lookup without a list gives an empty
    // result and sends no request. The one busy source is the controller itself.
    void beforeAnyLoadNoSubCategoryHasGroups() {
        QVERIFY(!controller().addonGroupList());
        QVERIFY(controller().groupsForSubcategory(7).isEmpty());
        QCOMPARE(_backend->requestCount(), 0);
        QCOMPARE(Get::find<BusySourceRegistry>().sourceCount(), 1);
    }

    void groupsAreFoundByTheirSubCategories_data() {
        QTest::addColumn<qint64>("subcategory");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("tied to two groups, in the server's order")
            << qint64(7) << QStringList{"Molhos", "Turbine"};
        QTest::newRow("tied to one") << qint64(9) << QStringList{"Molhos"};
        QTest::newRow("tied to none") << qint64(8) << QStringList{};
    }
    void groupsAreFoundByTheirSubCategories() {
        QFETCH(qint64, subcategory);
        QFETCH(QStringList, found);
        _backend->respond("GET", groupListPath, ScriptedResponse::json(200, groups()));
        QSignalSpy changed(&controller(), &Controller::changed);
        awaitTask(ended(controller().getAddonGroupList()));
        QCOMPARE(controller().addonGroupList()->size(), 3);
        QCOMPARE(namesOf(controller().groupsForSubcategory(subcategory)), found);
        // The signal may arrive after the task has ended, hence the wait. One load must give one
        // signal.
        QTRY_COMPARE(changed.size(), 1);
    }

    // A good load is followed by a 500 and then by a 200 whose id "x" cannot be read. The three
    // groups have to stay, so the list may be replaced only once an answer has been parsed.
    void aFailedLoadKeepsThePreviousGroups() {
        _backend->respond("GET", groupListPath, ScriptedResponse::json(200, groups()));
        awaitTask(ended(controller().getAddonGroupList()));
        _backend->respond("GET", groupListPath, ScriptedResponse::json(500, Json::object()));
        awaitTask(ended(controller().getAddonGroupList()));
        _backend->respond("GET", groupListPath,
                          ScriptedResponse::json(200, Json::parse("[{\"id\": \"x\"}]")));
        awaitTask(ended(controller().getAddonGroupList()));
        QCOMPARE(controller().addonGroupList()->size(), 3);
        QCOMPARE(namesOf(controller().groupsForSubcategory(9)), QStringList({"Molhos"}));
    }

    void commandsSendTheirRequests_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("body");
        QTest::newRow("add") << "add" << QByteArray("POST") << groupStorePath
                             << "{\"id\":null,\"name\":\"Molhos\",\"min\":1,\"max\":2,"
                                "\"required_flag\":true,\"addon_ids\":[4,5],\"category_ids\":[7]}";
        QTest::newRow("update")
            << "update" << QByteArray("PUT") << groupUpdatePath
            << "{\"id\":1,\"name\":\"Molhos\",\"min\":1,\"max\":2,"
               "\"required_flag\":true,\"addon_ids\":[4,5],\"category_ids\":[7]}";
        // A delete goes out as a POST with the id in the query and the real method named in the
        // body.
        QTest::newRow("delete") << "delete" << QByteArray("POST") << groupDeletePath + "?id=1"
                                << "{\"_method\":\"delete\"}";
    }
    void commandsSendTheirRequests() {
        QFETCH(QString, command);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QString, body);
        // Answers are scripted by path alone, so everything from the "?" on is cut off the target.
        // The 422 makes the command fail, so the request is checked together with the rule that a
        // failure neither closes the page nor reloads.
        _backend->respond(method, target.section('?', 0, 0),
                          ScriptedResponse::json(422, Json::object()));
        runCommand(command);
        const RecordedRequest sent = _backend->requests().first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target(), target);
        QCOMPARE(QString::fromUtf8(sent.body), body);
        QVERIFY(_wiring->navigator().routesOf("back").isEmpty());
        QCOMPARE(_backend->requestCount(groupListPath), 0);
    }

    void aSuccessfulCommandClosesShowsAndReloads_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << "add" << QByteArray("POST") << groupStorePath << 200
                             << "Grupo adicionado";
        // A 201 counts as success just like a 200.
        QTest::newRow("add answered 201")
            << "add" << QByteArray("POST") << groupStorePath << 201 << "Grupo adicionado";
        QTest::newRow("update") << "update" << QByteArray("PUT") << groupUpdatePath << 200
                                << "Grupo atualizado";
        QTest::newRow("delete") << "delete" << QByteArray("POST") << groupDeletePath << 200
                                << "Grupo removido";
    }
    void aSuccessfulCommandClosesShowsAndReloads() {
        QFETCH(QString, command);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, message);
        _backend->respond(method, path, ScriptedResponse::json(status, {{"message", "ok"}}));
        // The reload is held back, so runCommand can return only if the command does not wait for
        // it. The checks up to waitForHeld therefore see the page closed, the message shown and
        // the controller idle while the list is still on its way.
        _backend->respond("GET", groupListPath, ScriptedResponse::json(200, groups()).held());
        runCommand(command);
        QVERIFY(!controller().isBusy());
        QCOMPARE(_wiring->navigator().routesOf("back").size(), 1);
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message, message);
        QVERIFY(!_wiring->snackbars().custom.first().isError);
        QVERIFY(_backend->waitForHeld(1));
        _backend->releaseHeld();
        // The list was never loaded before in this test, so having one proves that the released
        // reload filled it.
        QTRY_VERIFY(controller().addonGroupList());
        QCOMPARE(namesOf(controller().groupsForSubcategory(7)), QStringList({"Molhos", "Turbine"}));
    }

    void aCommandInFlightIsBusy() {
        _backend->respond("POST", groupStorePath,
                          ScriptedResponse::json(200, Json::object()).held());
        _backend->respond("GET", groupListPath, ScriptedResponse::json(200, groups()));
        // Started without waiting, because its answer is held and awaiting it here would never get
        // to the release below.
        auto adding = startTask(controller().addAddonGroup(molhos()));
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(Get::find<BusySourceRegistry>().isAnyBusy());
        _backend->releaseHeld();
        QVERIFY(adding.wait());
        // The controller has to be idle once the command has ended, so the busy mark does not stay
        // behind.
        QVERIFY(!Get::find<BusySourceRegistry>().isAnyBusy());
    }
};

}  // namespace AddonGroupControllerTest

// No widgets are built here, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(AddonGroupControllerTest::TestAddonGroupController)
#include "tst_addon_group_controller.moc"
