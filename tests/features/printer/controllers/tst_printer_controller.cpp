/*
 * Checks that the printer controller keeps three sets of settings (the user's printer, the print
 * points and the automation switches) consistent between memory, the local store and the server.
 * Most tests seed the store, script the backend's answers, call onInit or an edit, and then
 * compare the controller's lists with the stored JSON and the recorded requests. Seeding has to
 * come before onInit, because the stored values are read during that call and the server's answers
 * replace them later. Checks placed straight after a call, with no wait, prove what is visible
 * before the event loop turns.
 */
#include <QtTest>

#include "features/printer/printer_test_support.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrinterControllerTest {

using namespace PrinterTestSupport;

namespace {

const QString userPrinter = QStringLiteral("/api/v1/vendor/user-printer");
const QString printPoints = QStringLiteral("/api/v1/vendor/print-points");
const QString automation = QStringLiteral("/api/v1/vendor/user-print-automation");

void storeJson(PreferencesStore& store, const QString& key, const Json& value) {
    store.setString(key, json::toText(value));
}

// A missing key gives a null value, which differs from an empty array. Comparing with
// Json::array() therefore proves that an empty list was really written, not that the key is gone.
Json storedJson(const PreferencesStore& store, const QString& key) {
    const std::optional<QString> text = store.getString(key);
    return text ? Json::parse(text->toStdString()) : Json();
}

// The newest entry of the application log with that message (the client logs its requests too).
LogEntry logged(const QString& message) {
    // The log belongs to the whole process and may still hold entries from earlier tests, so the
    // search runs from the newest back. If nothing matches, the blank entry makes the caller's
    // comparison of the detail text fail.
    const QList<LogEntry> entries = AppLogger::instance().memoryLogs();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->message == message) return *it;
    }
    return LogEntry{};
}

QStringList ids(const QList<PrintPointModel>& points) {
    QStringList out;
    for (const PrintPointModel& p : points) out.append(p.id);
    return out;
}

}  // namespace

class TestPrinterController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The stored and the served data differ on purpose: printer "local" against "server", and
    // point A against an empty list. Each check can then tell which source is showing.
    void theStartReadsTheStoreAtOnceAndTheServerWins() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        storeJson(f.api.store(), AppConstants::savedPrintersKey,
                  json::list(QList<SavedPrinter>{
                      printer(QStringLiteral("local"), PrinterConnectionType::bluetooth, {})}));
        storeJson(f.api.store(), AppConstants::printPointsKey,
                  json::list(QList<PrintPointModel>{
                      point(QStringLiteral("A"), PrinterConnectionType::bluetooth)}));
        f.answer("/api/v1/vendor/user-printer", 200,
                 printer(QStringLiteral("server"), PrinterConnectionType::bluetooth, {}).toJson());
        f.answer("/api/v1/vendor/print-points", 200, Json{{"data", Json::array()}});
        f.controller->onInit();
        // Before any answer: what this PC had.
        QCOMPARE(f.controller->printers().size(), 1);
        QCOMPARE(f.controller->printers().first().id, QStringLiteral("local"));
        QCOMPARE(ids(f.controller->printPoints()), QStringList{QStringLiteral("A")});

        QTRY_COMPARE(f.controller->printers().first().id, QStringLiteral("server"));
        // The server's record was built without the default mark, so the controller must have set
        // it on loading.
        QVERIFY(f.controller->printers().first().isDefault);
        QTRY_VERIFY(f.controller->printPoints().isEmpty());
        // Lets outstanding work finish before the store is read, since the controller's lists can
        // change before the store is written.
        QVERIFY(f.api.settle());
        QCOMPARE(storedJson(f.api.store(), AppConstants::printPointsKey), Json::array());
        QCOMPARE(storedJson(f.api.store(), AppConstants::savedPrintersKey)[0]["id"], "server");
        // No server load of the switches at the start.
        QCOMPARE(f.api.backend().requestsTo(automation).size(), 0);
    }

    // Separates "the server says there is no printer" from "the answer cannot be used". An empty
    // object, a null id or a list with status 200 removes the local printer; a 500, or an id of
    // the wrong type, leaves it in place. The number is checked both in memory and in the store.
    void serverAnswersThatCarryNoRecord_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("printersAfter");
        QTest::newRow("empty object drops the printer") << 200 << "{}" << 0;
        QTest::newRow("null id drops the printer") << 200 << R"({"id":null})" << 0;
        QTest::newRow("a list is no printer") << 200 << "[]" << 0;
        QTest::newRow("server error keeps it") << 500 << "{}" << 1;
        QTest::newRow("unreadable record keeps it") << 200 << R"({"id":5})" << 1;
    }
    void serverAnswersThatCarryNoRecord() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, printersAfter);
        ControllerFixture f;
        QVERIFY(f.api.ready());
        storeJson(f.api.store(), AppConstants::savedPrintersKey,
                  json::list(QList<SavedPrinter>{
                      printer(QStringLiteral("local"), PrinterConnectionType::bluetooth, {})}));
        f.answer("/api/v1/vendor/user-printer", status, Json::parse(body.toStdString()));
        // The print points answer with an error so that this load brings in no data of its own.
        f.answer("/api/v1/vendor/print-points", 500, Json::object());
        f.controller->onInit();
        // Waits for the request itself first. Otherwise the rows that expect the printer to stay
        // could pass simply because nothing had been asked yet.
        QTRY_COMPARE(f.api.backend().requestsTo(userPrinter).size(), 1);
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller->printers().size(), printersAfter);
        QCOMPARE(storedJson(f.api.store(), AppConstants::savedPrintersKey).size(),
                 std::size_t(printersAfter));
    }

    void anUnreachableServerLeavesEverythingInUse() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        storeJson(f.api.store(), AppConstants::savedPrintersKey,
                  json::list(QList<SavedPrinter>{
                      printer(QStringLiteral("p"), PrinterConnectionType::bluetooth, {})}));
        storeJson(f.api.store(), AppConstants::printPointsKey,
                  json::list(QList<PrintPointModel>{
                      point(QStringLiteral("A"), PrinterConnectionType::bluetooth, {7})}));
        PrintAutomationSettings off;
        // One switch is turned off so that the stored settings differ from the defaults; with
        // defaults, the last check could not show that the store had been read.
        off.onComandaMesa = false;
        storeJson(f.api.store(), AppConstants::printAutomationSettingsKey, off.toJson());
        f.api.backend().close();
        f.controller->onInit();
        QVERIFY(f.api.settle());
        QCOMPARE(f.controller->printers().size(), 1);
        // Product 7 is found through the list stored with point A, so the lookup also works
        // offline.
        QCOMPARE(f.controller->getPrintPointIdForProduct(7), QStringLiteral("A"));
        QCOMPARE(f.controller->automationSettings(), off);
    }

    // Three ways a stored value can be unusable: valid JSON with a number where the id should be
    // text, text that is not JSON at all, and a switch holding a string. Each falls back on its
    // own to an empty list or the default settings, and onInit must not fail.
    void anUnreadableStoredValueIsIgnored() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.api.store().setString(AppConstants::printPointsKey, QStringLiteral("[{\"id\":3}]"));
        f.api.store().setString(AppConstants::savedPrintersKey, QStringLiteral("not json"));
        f.api.store().setString(AppConstants::printAutomationSettingsKey,
                                QStringLiteral("{\"on_comanda_mesa\":\"no\"}"));
        // With the backend closed no answer can replace these values, so what the checks see comes
        // from the store alone.
        f.api.backend().close();
        f.controller->onInit();
        QVERIFY(f.api.settle());
        QVERIFY(f.controller->printers().isEmpty());
        QVERIFY(f.controller->printPoints().isEmpty());
        QCOMPARE(f.controller->automationSettings(), PrintAutomationSettings{});
    }

    void twoStoredPrintersUntilTheNextLoad() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        SavedPrinter first = printer(QStringLiteral("1"), PrinterConnectionType::bluetooth, {});
        SavedPrinter second = printer(QStringLiteral("2"), PrinterConnectionType::bluetooth, {});
        // Marks the second entry, so that a default chosen by position would give "1" and fail the
        // check.
        second.isDefault = true;
        storeJson(f.api.store(), AppConstants::savedPrintersKey,
                  json::list(QList<SavedPrinter>{first, second}));
        // The answer is held back to keep the moment between reading the store and hearing from
        // the server open. Until it is released both stored printers must show; afterwards only
        // the server's one remains.
        f.api.backend().respond("GET", userPrinter,
                                ScriptedResponse::json(200, first.toJson()).held());
        f.controller->onInit();
        QTRY_COMPARE(f.api.backend().heldRequests().size(), 1);
        QCOMPARE(f.controller->printers().size(), 2);
        QCOMPARE(f.controller->defaultPrinter()->id, QStringLiteral("2"));
        f.api.backend().releaseHeld();
        QTRY_COMPARE(f.controller->printers().size(), 1);
        QCOMPARE(f.controller->defaultPrinter()->id, QStringLiteral("1"));
        // The printer "1" was sent without the mark, so it became the default when the load left
        // it as the only printer.
        QVERIFY(f.controller->defaultPrinter()->isDefault);
    }

    void theDefaultPrinterIsTheMarkedOneElseTheFirst() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.api.backend().close();
        // Before onInit nothing has been read, and the lookup returns an empty optional instead of
        // a printer.
        QVERIFY(!f.controller->defaultPrinter());
        storeJson(f.api.store(), AppConstants::savedPrintersKey,
                  json::list(QList<SavedPrinter>{
                      printer(QStringLiteral("1"), PrinterConnectionType::bluetooth, {}),
                      printer(QStringLiteral("2"), PrinterConnectionType::bluetooth, {})}));
        f.controller->onInit();
        // Neither stored printer is marked, so the first in stored order is taken. No wait is
        // needed because this comes from the store.
        QCOMPARE(f.controller->defaultPrinter()->id, QStringLiteral("1"));
    }

    void addingChangingAndDeletingKeepOnePrinter() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.acceptWrites();
        SavedPrinter added = printer(QStringLiteral("a"), PrinterConnectionType::bluetooth, {});
        // Confirms that the printer goes in unmarked. The two later checks for the mark, in memory
        // and in the posted body, then show that addPrinter sets it.
        QVERIFY(!added.isDefault);
        awaitTask(f.controller->addPrinter(added));
        QCOMPARE(f.controller->printers().size(), 1);
        QVERIFY(f.controller->printers().first().isDefault);
        const QList<RecordedRequest> posts = f.api.backend().requestsTo(userPrinter);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().json()["id"], "a");
        QCOMPARE(posts.first().json()["is_default"], true);
        QCOMPARE(logged(QStringLiteral("Impressora adicionada")).detail.value_or(QString()),
                 QStringLiteral("Impressora a (bluetooth)"));

        // The id is a new one, and "b" still takes the place of "a". An update replaces the single
        // printer without matching ids, and no second entry may appear.
        awaitTask(f.controller->updatePrinter(
            printer(QStringLiteral("b"), PrinterConnectionType::bluetooth, {})));
        QCOMPARE(f.controller->printers().size(), 1);
        QCOMPARE(f.controller->printers().first().id, QStringLiteral("b"));
        QCOMPARE(logged(QStringLiteral("Impressora atualizada")).detail.value_or(QString()),
                 QStringLiteral("Impressora b (bluetooth)"));

        // An unknown id must send nothing, so the count stays at two: one request from the add and
        // one from the update.
        awaitTask(f.controller->togglePrinterEnabled(QStringLiteral("unknown")));
        QCOMPARE(f.api.backend().requestsTo(userPrinter).size(), 2);
        awaitTask(f.controller->togglePrinterEnabled(QStringLiteral("b")));
        QVERIFY(!f.controller->printers().first().enabled);
        QCOMPARE(f.api.backend().requestsTo(userPrinter).last().json()["enabled"], false);

        // Any id empties the list: a user has one printer.
        awaitTask(f.controller->deletePrinter(QStringLiteral("other")));
        QVERIFY(f.controller->printers().isEmpty());
        QCOMPARE(f.api.backend().requestsTo(userPrinter).last().method, QByteArray("DELETE"));
        QCOMPARE(logged(QStringLiteral("Impressora removida")).detail.value_or(QString()),
                 QStringLiteral("id: other"));
        // Deleting writes an empty list and does not remove the key; a missing key would read back
        // as null here.
        QCOMPARE(storedJson(f.api.store(), AppConstants::savedPrintersKey), Json::array());
    }

    // Each row starts from A:1,7 B:9 C:7, with product 7 deliberately held by two points. Moving
    // it to B takes it out of A and C and appends it to B, giving "A:1 B:9,7 C:". Moving it to C
    // only clears A. An unknown target behaves like no target: the product leaves every point and
    // joins none. However many points change, a single save is expected.
    void assigningAProductMovesItToOnePoint_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("saves");
        QTest::newRow("to B") << "B"
                              << "A:1 B:9,7 C:" << 1;
        QTest::newRow("to the point that holds it only") << "C"
                                                         << "A:1 B:9 C:7" << 1;
        QTest::newRow("to no point") << ""
                                     << "A:1 B:9 C:" << 1;
        QTest::newRow("to an unknown point") << "Z"
                                             << "A:1 B:9 C:" << 1;
    }
    void assigningAProductMovesItToOnePoint() {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QFETCH(int, saves);
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.acceptWrites();
        f.answer("/api/v1/vendor/user-printer", 200, Json::object());
        f.answer("/api/v1/vendor/print-points", 200,
                 json::list(QList<PrintPointModel>{
                     point(QStringLiteral("A"), PrinterConnectionType::wifi, {1, 7}),
                     point(QStringLiteral("B"), PrinterConnectionType::wifi, {9}),
                     point(QStringLiteral("C"), PrinterConnectionType::wifi, {7})}));
        f.controller->onInit();
        QTRY_COMPARE(f.controller->printPoints().size(), 3);
        QVERIFY(f.api.settle());
        // Drops the requests made by the start, so the counts below cover only the assignment.
        f.api.backend().clearRequests();

        const std::optional<QString> to =
            target.isEmpty() ? std::nullopt : std::optional<QString>(target);
        awaitTask(f.controller->assignProductToPrintPoint(7, to));
        QStringList shown;
        for (const PrintPointModel& p : f.controller->printPoints()) {
            QStringList products;
            for (qint64 id : p.productIds) products.append(QString::number(id));
            shown.append(p.id + QLatin1Char(':') + products.join(QLatin1Char(',')));
        }
        QCOMPARE(shown.join(QLatin1Char(' ')), expected);
        const QList<RecordedRequest> posts = f.api.backend().requestsTo(printPoints);
        QCOMPARE(posts.size(), saves);
        // The whole list under "points", as stored.
        QCOMPARE(posts.last().json(),
                 Json({{"points", storedJson(f.api.store(), AppConstants::printPointsKey)}}));
        // An unknown point must not be remembered as the product's place, so "Z" gives the same
        // empty answer as no point.
        QCOMPARE(f.controller->getPrintPointIdForProduct(7),
                 to && *to != QLatin1String("Z") ? to : std::nullopt);

        // The same call again changes nothing and touches neither the store nor the server.
        f.api.store().remove(AppConstants::printPointsKey);
        awaitTask(f.controller->assignProductToPrintPoint(7, to));
        // The key was removed just before the repeated call, so even a rewrite of identical data
        // would bring it back and be noticed. The request count likewise has to stay at its
        // earlier value.
        QCOMPARE(f.api.backend().requestsTo(printPoints).size(), saves);
        QVERIFY(!f.api.store().contains(AppConstants::printPointsKey));
    }

    // Follows the running number of saves: two adds make 2, the edits of the missing point add
    // nothing, and an update, a toggle and a delete bring it to 5. Any extra or lost request
    // shifts a later count.
    void pointEditsSaveOnlyWhatChanged() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.acceptWrites();
        awaitTask(
            f.controller->addPrintPoint(point(QStringLiteral("A"), PrinterConnectionType::wifi)));
        awaitTask(
            f.controller->addPrintPoint(point(QStringLiteral("B"), PrinterConnectionType::wifi)));
        QCOMPARE(f.api.backend().requestsTo(printPoints).size(), 2);

        // A point that no longer exists saves nothing.
        awaitTask(f.controller->updatePrintPoint(
            point(QStringLiteral("gone"), PrinterConnectionType::usb)));
        QCOMPARE(f.api.backend().requestsTo(printPoints).size(), 2);
        awaitTask(f.controller->togglePrintPointEnabled(QStringLiteral("gone")));
        QCOMPARE(f.api.backend().requestsTo(printPoints).size(), 2);

        PrintPointModel changed = point(QStringLiteral("A"), PrinterConnectionType::usb);
        awaitTask(f.controller->updatePrintPoint(changed));
        QCOMPARE(f.controller->printPoints().first().connectionType, PrinterConnectionType::usb);
        awaitTask(f.controller->togglePrintPointEnabled(QStringLiteral("B")));
        QVERIFY(!f.controller->printPoints().last().enabled);
        // Editing a point must keep its place in the list: A was replaced and B toggled, and the
        // order is unchanged.
        QCOMPARE(ids(f.controller->printPoints()), (QStringList{"A", "B"}));
        awaitTask(f.controller->deletePrintPoint(QStringLiteral("A")));
        QCOMPARE(ids(f.controller->printPoints()), QStringList{"B"});
        QCOMPARE(f.api.backend().requestsTo(printPoints).size(), 5);
        // With A deleted, index 0 is now B, so this shows that the earlier toggle was saved and
        // survived the delete.
        QCOMPARE(storedJson(f.api.store(), AppConstants::printPointsKey)[0]["enabled"], false);
        QCOMPARE(f.controller->printPointName(QStringLiteral("B")), QStringLiteral("Ponto B"));
        QCOMPARE(f.controller->printPointName(QStringLiteral("A")), std::nullopt);
    }

    void theSwitchesShowAtOnceThenReachTheServer() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        f.acceptWrites();
        QSignalSpy changed(f.controller.get(), &PrinterController::changed);
        PrintAutomationSettings settings;
        settings.onFechamentoCaixa = false;
        // Starts the update without waiting for it, so the next check sees the state before any
        // server answer. Using awaitTask here would run the event loop and hide whether the
        // switches were announced immediately.
        StartedTask<void> update = startTask(f.controller->updateAutomationSettings(settings));
        // Announced before the event loop turns, unlike the other edits.
        QCOMPARE(changed.size(), 1);
        QTRY_VERIFY(update.done());
        QCOMPARE(f.controller->automationSettings(), settings);
        QCOMPARE(storedJson(f.api.store(), AppConstants::printAutomationSettingsKey),
                 settings.toJson());
        QCOMPARE(f.api.backend().requestsTo(automation).last().json(), settings.toJson());
    }

    void aSignInStartsCleanAndFetchesAllThree() {
        ControllerFixture f;
        QVERIFY(f.api.ready());
        storeJson(f.api.store(), AppConstants::savedPrintersKey,
                  json::list(QList<SavedPrinter>{
                      printer(QStringLiteral("old"), PrinterConnectionType::bluetooth, {})}));
        storeJson(f.api.store(), AppConstants::printPointsKey,
                  json::list(QList<PrintPointModel>{
                      point(QStringLiteral("old"), PrinterConnectionType::bluetooth)}));
        PrintAutomationSettings stored;
        // A value other than the default, so the last check can tell kept switches from reset
        // ones.
        stored.onAberturaCaixa = false;
        storeJson(f.api.store(), AppConstants::printAutomationSettingsKey, stored.toJson());
        // An empty object keeps the switches as they were.
        const auto answerAllThree = [&f](bool hold) {
            for (const QString& path : {userPrinter, printPoints, automation}) {
                ScriptedResponse empty = ScriptedResponse::json(200, Json::object());
                // Only the second round is held. The first has to complete so that onInit is over
                // and its requests can be cleared before the reload is observed.
                if (hold) empty.held();
                f.api.backend().respond("GET", path, empty);
            }
        };
        answerAllThree(false);
        f.controller->onInit();
        QVERIFY(f.api.settle());
        f.api.backend().clearRequests();
        answerAllThree(true);

        // The checks that follow run before any answer is released. Both lists must already be
        // empty, so the data of the previous sign-in is not visible while the new data loads. The
        // store is cleared at the same point but in two ways: the printers become an empty list,
        // while the key of the print points is removed.
        StartedTask<void> reload = startTask(f.controller->reloadFromServer());
        QVERIFY(f.controller->printers().isEmpty());
        QVERIFY(f.controller->printPoints().isEmpty());
        QCOMPARE(storedJson(f.api.store(), AppConstants::savedPrintersKey), Json::array());
        QVERIFY(!f.api.store().contains(AppConstants::printPointsKey));
        // The three loads run together.
        QTRY_COMPARE(f.api.backend().heldRequests().size(), 3);
        // Loads run one after another would have stopped at a single held request. All three are
        // now waiting, and the reload may not count as done until they are answered.
        QVERIFY(!reload.done());
        f.api.backend().releaseHeld();
        QTRY_VERIFY(reload.done());
        // Unlike the two lists, the switches are not cleared on reload. The empty answer carries
        // no values, so the stored setting with onAberturaCaixa off must still be there.
        QCOMPARE(f.controller->automationSettings(), stored);
    }
};

}  // namespace PrinterControllerTest

QTEST_GUILESS_MAIN(PrinterControllerTest::TestPrinterController)
#include "tst_printer_controller.moc"
