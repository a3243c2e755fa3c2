/*
 * Exercises the add-on controller through the real registration, with a scripted backend, a
 * recording navigator and recorded snackbars. A load replaces the controller's list only if the
 * whole answer can be read. A successful add, update or delete goes back one route, shows a
 * message and starts a reload that it doesn't wait for; a failed one leaves list and route alone.
 * Because of that unawaited reload, tests call settle before counting requests, and cleanup does
 * so before the fixture is destroyed.
 */
#include <QtTest>

#include <QSignalSpy>

#include "api/api_checker.h"
#include "features/addon/addon_registration.h"
#include "features/addon/controllers/addon_controller.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/messages.h"

namespace AddonControllerTest {

namespace {

const QString listPath = QStringLiteral("/api/v1/vendor/addon");
const QString storePath = QStringLiteral("/api/v1/vendor/addon/store");
const QString updatePath = QStringLiteral("/api/v1/vendor/addon/update");
const QString deletePath = QStringLiteral("/api/v1/vendor/addon/delete");

// The middle entry has a null id on purpose: it lets the tests check that the returned ids keep a
// gap at that position. The last entry alone carries stock and translations.
Json addonList() {
    return Json::parse(
        "[{\"id\": 4, \"name\": \"Bacon\", \"price\": 4, \"status\": 1},"
        " {\"id\": null, \"name\": \"Sem id\", \"price\": 1.5, \"status\": 1},"
        " {\"id\": 9, \"name\": \"Cheddar\", \"price\": 3.5, \"status\": 0, \"addon_stock\": 20,"
        " \"stock_type\": \"limited\", \"translations\": [{\"id\": 1, \"locale\": \"pt-BR\","
        " \"key\": \"name\", \"value\": \"Cheddar\"}]}]");
}

// An absent list and an empty one both come out as an empty QStringList, so tests that care about
// the difference check the optional itself. An add-on without a name shows as "-".
QStringList namesOf(const std::optional<QList<AddOns>>& list) {
    QStringList out;
    if (list)
        for (const AddOns& a : *list) out.append(a.name.value_or("-"));
    return out;
}

// Status is left unset, which is why the expected request bodies contain "status":null.
AddOns cheddar() {
    AddOns a;
    a.id = 9;
    a.name = "Cheddar";
    a.price = 3.5;
    a.addonStock = 20;
    a.stockType = "limited";
    return a;
}

}  // namespace

class TestAddonController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    BackendDouble* _backend = nullptr;

    // Looks the controller up in the registry on each call, so it works only after init has run
    // registerAddon.
    AddonController& controller() { return Get::find<AddonController>(); }

    // Lets the data tables choose a command by name and waits until it has finished. Whatever
    // isn't "add" or "update" runs the delete, so a misspelled name in a table would delete as
    // well.
    void runCommand(const QString& which) {
        if (which == "add") {
            AddOns a = cheddar();
            // A new add-on has no id yet, so the add request is expected to send "id":null.
            a.id.reset();
            awaitTask(controller().addAddon(a));
        } else if (which == "update") {
            awaitTask(controller().updateAddon(cheddar()));
        } else {
            awaitTask(controller().deleteAddon(9));
        }
    }

private Q_SLOTS:
    // The fixture comes first, since the later steps use it. The busy registry is put in place
    // before registerAddon, and theListIsAbsentUntilLoaded expects the controller to be counted
    // there as a source.
    void init() {
        ApiChecker::resetUnauthorizedCount();
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        // An open sheet on top of the add-on page gives a successful command something to close.
        _wiring->navigator().stack = {"/addons", "sheet"};
        _backend = &_wiring->backend();
        Get::putNew<BusySourceRegistry>();
        registerAddon();
        // Installs just the three success texts, so the snackbar tests compare against known
        // wording and don't depend on the application's translations.
        TranslationTable table;
        table[Messages::fallbackLocale().key()] = {
            {"addon_added_successfully", "Complemento adicionado"},
            {"addon_updated_successfully", "Complemento atualizado"},
            {"addon_removed_successfully", "Complemento removido"}};
        Messages::install(table);
        Messages::setLocale(Messages::fallbackLocale());
    }

    void cleanup() {
        // The reload a command starts without waiting ends before the client goes.
        if (_wiring) QVERIFY(_wiring->settle());
        Messages::install({});
        _backend = nullptr;
        _wiring.reset();
    }

    void theListIsAbsentUntilLoaded() {
        // The list is an optional: no value means "not loaded yet", which differs from a loaded
        // store without add-ons.
        QVERIFY(!controller().addonList());
        QVERIFY(!controller().isLoading());
        // The controller has already been looked up by the lines above, so it is the one source
        // counted here.
        QCOMPARE(Get::find<BusySourceRegistry>().sourceCount(), 1);
    }

    // The returned ids match the list by position. The entry without an id gives nullopt instead
    // of being left out; otherwise 9 would move to index 1 and point at the wrong add-on.
    void idsStayAlignedWithTheList() {
        _backend->respond("GET", listPath, ScriptedResponse::json(200, addonList()));
        QSignalSpy changed(&controller(), &Controller::changed);
        const QList<std::optional<qint64>> ids = awaitTask(controller().getAddonList());
        QCOMPARE(ids, (QList<std::optional<qint64>>{4, std::nullopt, 9}));
        QCOMPARE(namesOf(controller().addonList()), QStringList({"Bacon", "Sem id", "Cheddar"}));
        QCOMPARE(controller().addonList()->at(2).translations->first().value,
                 std::optional<QString>("Cheddar"));
        // Waits for the signal instead of checking at once, because it may arrive after the task
        // has ended. One load is expected to report one change.
        QTRY_COMPARE(changed.size(), 1);
    }

    // The counterpart of the unloaded state: after an empty answer the optional holds a value, and
    // that value is an empty list.
    void anEmptyAnswerIsAnEmptyStore() {
        _backend->respond("GET", listPath, ScriptedResponse::json(200, Json::array()));
        QVERIFY(awaitTask(controller().getAddonList()).isEmpty());
        QVERIFY(controller().addonList());
        QVERIFY(controller().addonList()->isEmpty());
    }

    void aFailedLoadKeepsThePreviousList_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray("{}");
        QTest::newRow("created is not a read") << 201 << QByteArray("[]");
        QTest::newRow("not a list") << 200 << QByteArray("{\"id\": 1}");
        // One add-on with its id as text spoils the whole answer. This reader is strict, unlike
        // the access control models, which accept an id as text.
        QTest::newRow("an unreadable add-on") << 200 << QByteArray("[{\"id\": \"4\"}]");
    }
    void aFailedLoadKeepsThePreviousList() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        _backend->respond("GET", listPath, ScriptedResponse::json(200, addonList()));
        awaitTask(controller().getAddonList());
        _backend->respond("GET", listPath,
                          ScriptedResponse::text(status, body, "application/json"));
        // The call returns no ids although the old list stays in place, so after a failed load the
        // result and the stored list no longer match by position.
        QVERIFY(awaitTask(controller().getAddonList()).isEmpty());
        QCOMPARE(namesOf(controller().addonList()), QStringList({"Bacon", "Sem id", "Cheddar"}));
    }

    // Bodies are compared as text, so field order counts, and unset fields must be sent as null,
    // not omitted.
    void commandsSendTheirRequests_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("body");
        QTest::newRow("add") << "add" << QByteArray("POST") << storePath
                             << "{\"id\":null,\"name\":\"Cheddar\",\"price\":3.5,\"status\":null,"
                                "\"addon_stock\":20,\"stock_type\":\"limited\"}";
        QTest::newRow("update") << "update" << QByteArray("PUT") << updatePath
                                << "{\"id\":9,\"name\":\"Cheddar\",\"price\":3.5,\"status\":null,"
                                   "\"addon_stock\":20,\"stock_type\":\"limited\"}";
        // Delete is sent as a POST: the id travels in the query and the body names the real method
        // in _method.
        QTest::newRow("delete") << "delete" << QByteArray("POST") << deletePath + "?id=9"
                                << "{\"_method\":\"delete\"}";
    }
    void commandsSendTheirRequests() {
        QFETCH(QString, command);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QString, body);
        // The backend is scripted by path, so section cuts the target at the question mark;
        // "delete?id=9" is registered without "?id=9". The answer is an error because this test
        // looks only at what was sent.
        _backend->respond(method, target.section('?', 0, 0),
                          ScriptedResponse::json(500, Json::object()));
        runCommand(command);
        const RecordedRequest sent = _backend->requests().first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target(), target);
        QCOMPARE(QString::fromUtf8(sent.body), body);
    }

    // 200 and 201 both count as success for commands, whereas loading the list accepts only 200.
    void aSuccessfulCommandClosesShowsAndReloadsOnce_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << "add" << QByteArray("POST") << storePath << 200
                             << "Complemento adicionado";
        QTest::newRow("add answered 201")
            << "add" << QByteArray("POST") << storePath << 201 << "Complemento adicionado";
        QTest::newRow("update") << "update" << QByteArray("PUT") << updatePath << 200
                                << "Complemento atualizado";
        QTest::newRow("delete answered 201")
            << "delete" << QByteArray("POST") << deletePath << 201 << "Complemento removido";
    }
    void aSuccessfulCommandClosesShowsAndReloadsOnce() {
        QFETCH(QString, command);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, message);
        _backend->respond(method, path, ScriptedResponse::json(status, {{"message", "ok"}}));
        // The reload is held: the command ends without waiting for it.
        _backend->respond("GET", listPath, ScriptedResponse::json(200, addonList()).held());
        runCommand(command);
        // Loading is already over while the reload is still held, so the flag covers the command
        // itself and not the reload it starts.
        QVERIFY(!controller().isLoading());
        QCOMPARE(_wiring->navigator().routesOf("back").size(), 1);
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message, message);
        QVERIFY(!_wiring->snackbars().custom.first().isError);
        QVERIFY(_backend->waitForHeld(1));
        // The list was never loaded in this test, so it stays absent until the held answer is
        // released. That shows the list comes from the reload and not from the command's own
        // answer.
        QVERIFY(!controller().addonList());
        _backend->releaseHeld();
        QTRY_VERIFY(controller().addonList());
        QVERIFY(_wiring->settle());
        // Counted after settle, so that a second reload starting late would be noticed.
        QCOMPARE(_backend->requestCount(listPath), 1);
    }

    // The last column is the number of snackbars expected. Refusals with 403 or 404 show one
    // message, while 204 is no success for the controller and yet shows nothing.
    void aFailedCommandLeavesEverythingAsItWas_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("clientMessages");
        QTest::newRow("add refused") << "add" << QByteArray("POST") << storePath << 403 << 1;
        QTest::newRow("update answered 204")
            << "update" << QByteArray("PUT") << updatePath << 204 << 0;
        QTest::newRow("delete refused") << "delete" << QByteArray("POST") << deletePath << 404 << 1;
    }
    void aFailedCommandLeavesEverythingAsItWas() {
        QFETCH(QString, command);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(int, clientMessages);
        _backend->respond("GET", listPath, ScriptedResponse::json(200, addonList()));
        awaitTask(controller().getAddonList());
        // Forgets the initial load, so the zero expected below covers only requests made from the
        // command onward.
        _backend->clearRequests();
        _backend->respond(
            method, path,
            ScriptedResponse::json(
                status, {{"errors", Json::array({{{"code", "x"}, {"message", "Recusado"}}})}}));
        runCommand(command);
        QVERIFY(_wiring->settle());
        QVERIFY(!controller().isLoading());
        QCOMPARE(_backend->requestCount(listPath), 0);
        QVERIFY(_wiring->navigator().routesOf("back").isEmpty());
        QCOMPARE(_wiring->snackbars().custom.size(), clientMessages);
        QCOMPARE(namesOf(controller().addonList()), QStringList({"Bacon", "Sem id", "Cheddar"}));
    }

    // Holds the answer to freeze a delete halfway, when both the controller's loading flag and the
    // shared busy registry must report work in progress.
    void aCommandInFlightIsBusy() {
        _backend->respond("POST", deletePath, ScriptedResponse::json(200, Json::object()).held());
        _backend->respond("GET", listPath, ScriptedResponse::json(200, addonList()));
        QSignalSpy loading(&controller(), &AddonController::isLoadingChanged);
        // Started without waiting, because awaiting it here would block: the answer is released
        // only further down.
        auto deleting = startTask(controller().deleteAddon(9));
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(controller().isLoading());
        QVERIFY(Get::find<BusySourceRegistry>().isAnyBusy());
        _backend->releaseHeld();
        QVERIFY(deleting.wait());
        QVERIFY(!controller().isLoading());
        QVERIFY(!Get::find<BusySourceRegistry>().isAnyBusy());
        // Two signals, one when loading turns on and one when it turns off. More would mean that
        // the flag flickered during the command or its reload.
        QCOMPARE(loading.size(), 2);
    }
};

}  // namespace AddonControllerTest

// The controller is tested without a GUI application, as navigation and snackbars are recorded by
// the fixture and not drawn.
QTEST_GUILESS_MAIN(AddonControllerTest::TestAddonController)
#include "tst_addon_controller.moc"
