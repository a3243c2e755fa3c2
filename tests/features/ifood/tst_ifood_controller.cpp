/*
 * Checks the iFood controller without widgets: scripted HTTP answers go in, and the parsed status,
 * the notices, the stored preference and the requests made are compared. init() signs in on a new
 * fixture and builds the controller on the registered repository; cleanup() settles before it
 * destroys them. awaitTask() runs each asynchronous call to its end, so the checks after it see
 * the final state. A catalogue job takes two calls, startCatalogJob() for the id and
 * followCatalogJob() for the polling, and the controller counts as busy from the first until the
 * second is done.
 */
#include <QtTest>

#include "features/ifood/controllers/ifood_controller.h"
#include "features/ifood/domain/repositories/ifood_repository_interface.h"
#include "features/ifood/ifood_registration.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/preferences_store.h"

namespace IfoodControllerTest {

namespace {

const QString statusPath = QStringLiteral("/api/v1/vendor/ifood/status");
const QString linkPath = QStringLiteral("/api/v1/vendor/ifood/link");
const QString settingsPath = QStringLiteral("/api/v1/vendor/ifood/settings");
const QString syncPath = QStringLiteral("/api/v1/vendor/ifood/catalog/sync");
const QString togglePath = QStringLiteral("/api/v1/vendor/ifood/catalog/toggle");
const QString jobPath = QStringLiteral("/api/v1/vendor/ifood/catalog/job/7");

// auto_accept is false so that saveAutoAccept(true) has something to change, and the order count
// of 37 cannot be mistaken for a default.
Json connected() {
    return Json::parse(R"({"connected": true, "api_ok": true, "orders_count": 37,
        "link": {"name": "Cantina", "auto_accept": false, "sync_catalog": true},
        "loja": {"aberta": false, "validacoes": [{"ok": true, "titulo": "Cardápio"},
                                                 {"ok": false, "titulo": "Horário", "texto": "x"}]}})");
}

ScriptedResponse answer(int status, const Json& body) {
    return ScriptedResponse::json(status, body);
}

}  // namespace

class TestIfoodController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Built on the repository from the container, so it must go before _wiring does.
    std::unique_ptr<IfoodController> _controller;
    // Owned by _wiring; usable between init() and cleanup().
    BackendDouble* _backend = nullptr;

    IfoodController& controller() { return *_controller; }
    // Reads the preference straight from the store, not through the controller, so a test sees
    // what was really written.
    std::optional<bool> remembered() {
        return _wiring->store().getBool(AppConstants::ifoodConnectedKey);
    }

private Q_SLOTS:
    // Scripts no answers: each test sets those for the paths it uses before it calls the
    // controller.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        _backend = &_wiring->backend();
        registerIfood();
        // Polls a millisecond apart: the schedule's rule is the count, not the wait.
        _controller = std::make_unique<IfoodController>(Get::find<IfoodRepositoryInterface>(),
                                                        IfoodControllerOptions{90, 1});
    }
    void cleanup() {
        // Ends outstanding requests while the controller is still there to receive them.
        QVERIFY(_wiring->settle(60'000));
        _controller.reset();
        _backend = nullptr;
        _wiring.reset();
    }

    // Rows give a status body and the values expected from it, with the defaults for fields that
    // are missing or of the wrong type.
    void theStatusAsRead_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("apiOk");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("autoAccept");
        QTest::addColumn<bool>("published");
        QTest::addColumn<qint64>("orders");
        QTest::newRow("no api_ok: unreachable, even when connected")
            << R"({"connected": true, "link": {"name": "Cantina", "auto_accept": true}})" << true
            << false << "Cantina" << true << false << qint64(0);
        QTest::newRow("connected without a link")
            << R"({"connected": true, "api_ok": true, "orders_count": 4})" << true << true << ""
            << false << false << qint64(4);
        // 1, "true" and "1" are not JSON booleans and read as false; a null orders_count reads as
        // 0.
        QTest::newRow("flags only for a JSON true")
            << R"({"connected": 1, "api_ok": "true", "link": {"auto_accept": 1, "sync_catalog": "1"},
                  "orders_count": null})"
            << false << false << "" << false << false << qint64(0);
    }
    // Also holds that the flag is stored in both directions: a status that is not connected writes
    // false and does not leave the preference unset.
    void theStatusAsRead() {
        QFETCH(QString, body);
        QFETCH(bool, connected);
        QFETCH(bool, apiOk);
        QFETCH(QString, name);
        QFETCH(bool, autoAccept);
        QFETCH(bool, published);
        QFETCH(qint64, orders);
        _backend->respond("GET", statusPath, answer(200, Json::parse(body.toStdString())));
        awaitTask(controller().load());
        const IfoodStatus& s = controller().status();
        QCOMPARE(s.connected, connected);
        QCOMPARE(s.apiOk, apiOk);
        QCOMPARE(s.linkName(), name);
        QCOMPARE(s.autoAccept(), autoAccept);
        QCOMPARE(s.syncCatalog(), published);
        QCOMPARE(s.ordersCount, orders);
        QCOMPARE(remembered(), std::optional<bool>(connected));
        QVERIFY(!controller().isLoading());
    }

    // A failed load after a good one keeps what was shown and what the menu remembers.
    void aFailedLoadKeepsTheLastStatus() {
        _backend->respond("GET", statusPath, answer(200, connected()));
        awaitTask(controller().load());
        // Both validations are kept, the passed one and the failed one, and also the one that has
        // no "texto".
        QCOMPARE(controller().status().validacoes().size(), 2);
        // From here the status read fails, while the earlier status with its 37 orders has to stay
        // in place beside the error text.
        _backend->respond("GET", statusPath, answer(500, Json::object()));
        awaitTask(controller().load(true));
        QVERIFY(controller().status().connected);
        QCOMPARE(controller().status().ordersCount, 37);
        QCOMPARE(controller().loadError(), std::optional<QString>(IfoodController::loadFailedText));
        QCOMPARE(remembered(), std::optional<bool>(true));
        // The next good answer must clear the error, or the page would go on showing its error
        // card.
        _backend->respond("GET", statusPath, answer(200, connected()));
        awaitTask(controller().load(true));
        QVERIFY(!controller().loadError());
    }

    // A refusal shows the message of the first error. When the list is empty, the message is null
    // or the body itself is null, the same fallback text takes its place.
    void linking_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("isError");
        QTest::newRow("linked") << 200 << "{}"
                                << "Loja conectada ao iFood." << false;
        // Success goes by more than the code 200: a 201 leads to the same notice.
        QTest::newRow("201 is linked too") << 201 << "{}"
                                           << "Loja conectada ao iFood." << false;
        QTest::newRow("the back end's reason")
            << 422 << R"({"errors": [{"code": "x", "message": "Código inválido"}]})"
            << "Código inválido" << true;
        QTest::newRow("an empty list of errors") << 422 << R"({"errors": []})"
                                                 << "Não foi possível conectar." << true;
        QTest::newRow("a message that is null") << 500 << R"({"errors": [{"message": null}]})"
                                                << "Não foi possível conectar." << true;
        QTest::newRow("no body") << 500 << "null"
                                 << "Não foi possível conectar." << true;
    }
    // Runs a link from the request to the notice. The status answer is scripted for refusals too,
    // so a needless read would show up in the count and not as a missing answer.
    void linking() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, notice);
        QFETCH(bool, isError);
        _backend->respond("POST", linkPath, answer(status, Json::parse(body.toStdString())));
        _backend->respond("GET", statusPath, answer(200, connected()));
        const IfoodNotice told = awaitTask(controller().link(QStringLiteral("abc-123")));
        QCOMPARE(told, (IfoodNotice{notice, isError}));
        // The body is compared byte for byte: the name is sent as an explicit null, not left out.
        QCOMPARE(_backend->requestsTo(linkPath).first().body,
                 QByteArray(R"({"merchant_id":"abc-123","name":null})"));
        // Linked: the status was read again before the notice; refused: not at all.
        QCOMPARE(_backend->requestCount(statusPath), isError ? 0 : 1);
        // The saving flag has to drop after a refusal as well as after a success.
        QVERIFY(!controller().isSaving());
    }

    // The flag follows the server's consent: a refused save leaves it off and gives an error
    // notice, an accepted one turns it on and gives no notice.
    void autoAcceptMovesOnlyOnceTaken() {
        _backend->respond("GET", statusPath, answer(200, connected()));
        awaitTask(controller().load());
        // The loaded status has auto_accept false, so the value still being false afterwards shows
        // that the refused change was not applied.
        _backend->respond("PUT", settingsPath, answer(500, Json::object()));
        std::optional<IfoodNotice> told = awaitTask(controller().saveAutoAccept(true));
        QCOMPARE(told, std::optional<IfoodNotice>(IfoodNotice{"Não foi possível salvar.", true}));
        QVERIFY(!controller().status().autoAccept());
        // The scripted status still says false, so the true seen below comes from the accepted
        // save and not from another read.
        _backend->respond("PUT", settingsPath, answer(200, Json::object()));
        told = awaitTask(controller().saveAutoAccept(true));
        QVERIFY(!told);
        QVERIFY(controller().status().autoAccept());
        // Just the changed setting is sent, without the other fields of the link.
        QCOMPARE(_backend->requestsTo(settingsPath).last().body,
                 QByteArray(R"({"auto_accept":true})"));
        // Changing the flag must leave the rest of the loaded link as it was.
        QCOMPARE(controller().status().linkName(), QStringLiteral("Cantina"));
    }

    // Each poll's answer as "status|body".
    void aCatalogueJob_data() {
        QTest::addColumn<QStringList>("polls");
        QTest::addColumn<int>("pollsMade");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("isError");
        // The answer of a job that has not ended; shared by the rows that keep polling.
        const QString running = R"(200|{"status": "processando"})";
        // A failed poll uses up one try but does not end the job: running, 500, finished makes
        // three polls, and the notice takes 12 and 3 from "resumo".
        QTest::newRow("running twice, then finished")
            << QStringList{running, "500|{}",
                           R"(200|{"status": "concluido", "resumo": {"atualizados": 12, "criados": 3}})"}
            << 3 << "Cardápio sincronizado: 12 atualizados, 3 criados." << false;
        // A null "erro" still ends the job as failed, with a fixed text in place of the detail.
        QTest::newRow("failed without detail")
            << QStringList{R"(200|{"status": "erro", "erro": null})"} << 1 << "Falhou sem detalhe."
            << true;
        QTest::newRow("failed with its text")
            << QStringList{R"(200|{"status": "erro", "erro": "Sem token"})"} << 1 << "Sem token"
            << true;
        // One scripted answer serves all 90 polls, as the last of a sequence is repeated. 90 is
        // the limit given in init(), and reaching it is no error, since the job may still be
        // running.
        QTest::newRow("the polls run out")
            << QStringList{running} << 90 << IfoodController::stillRunningText << false;
    }
    // Takes a job through both calls, from the start request to the final notice, with the polls
    // answered in the order of the row.
    void aCatalogueJob() {
        QFETCH(QStringList, polls);
        QFETCH(int, pollsMade);
        QFETCH(QString, notice);
        QFETCH(bool, isError);
        QList<ScriptedResponse> answers;
        // Splits at the first bar: "500|{}" gives the code 500 and the body "{}". The second
        // section runs to the end of the text, so a bar inside the JSON would be kept.
        for (const QString& poll : polls)
            answers.append(answer(poll.section(u'|', 0, 0).toInt(),
                                  Json::parse(poll.section(u'|', 1).toStdString())));
        _backend->respondSequence("GET", jobPath, answers);
        // A start is accepted with 202 and an id; the 7 matches the end of jobPath, where the
        // polls go.
        _backend->respond("POST", syncPath, answer(202, {{"job_id", 7}}));
        _backend->respond("GET", statusPath, answer(200, connected()));
        const IfoodController::JobStart start =
            awaitTask(controller().startCatalogJob(IfoodCatalogAction::resync));
        QCOMPARE(start.jobId, std::optional<qint64>(7));
        // Already busy between the two calls, before the first poll is made.
        QVERIFY(controller().isCatalogBusy());
        // The callback tells whether the screen is still open; here it stays so, and the job's
        // answers or the limit decide the end.
        const std::optional<IfoodNotice> told = awaitTask(
            controller().followCatalogJob(IfoodCatalogAction::resync, 7, [] { return true; }));
        QCOMPARE(told, std::optional<IfoodNotice>(IfoodNotice{notice, isError}));
        QCOMPARE(_backend->requestCount(jobPath), pollsMade);
        // The status is read again before the notice, whatever the outcome.
        QCOMPARE(_backend->requestCount(statusPath), 1);
        // Busy ends with the following, whether the job finished, failed or ran out of polls.
        QVERIFY(!controller().isCatalogBusy());
        QCOMPARE(_backend->requestsTo(syncPath).first().body, QByteArray("{}"));
    }

    // A job has started only if the code is 202 and an id is present: 200 with an id and 202 with
    // a null id are both refusals.
    void aStartThatIsNotAJob_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("notice");
        QTest::newRow("200 with a job id") << 200 << R"({"job_id": 5})"
                                           << "Não foi possível iniciar.";
        QTest::newRow("202 without one") << 202 << R"({"job_id": null})"
                                         << "Não foi possível iniciar.";
        QTest::newRow("refused with a reason")
            << 409 << R"({"errors": [{"message": "Loja não conectada"}]})"
            << "Loja não conectada";
    }
    // A refused start returns no id but an error notice, and leaves nothing to follow.
    void aStartThatIsNotAJob() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, notice);
        _backend->respond("POST", togglePath, answer(status, Json::parse(body.toStdString())));
        const IfoodController::JobStart start =
            awaitTask(controller().startCatalogJob(IfoodCatalogAction::publish));
        QVERIFY(!start.jobId);
        QCOMPARE(start.refusal, std::optional<IfoodNotice>(IfoodNotice{notice, true}));
        // A refused start must release the busy flag itself, because followCatalogJob() will not
        // be called to do it.
        QVERIFY(!controller().isCatalogBusy());
        // Publishing goes to the toggle path with "ativo" true.
        QCOMPARE(_backend->requestsTo(togglePath).first().body, QByteArray(R"({"ativo":true})"));
        QCOMPARE(_backend->requestCount(jobPath), 0);
    }

    // Closing the screen ends the polling without a notice and without the status read that
    // otherwise follows a job.
    void aScreenThatWentStopsThePolling() {
        _backend->respond("GET", jobPath, answer(200, {{"status", "processando"}}));
        bool open = true;
        int asked = 0;
        const std::optional<IfoodNotice> told =
            awaitTask(controller().followCatalogJob(IfoodCatalogAction::publish, 7, [&] {
                // The question comes before each poll: the first two answers are yes and lead to
                // one request each, the third is no, so two requests are counted.
                if (++asked == 3) open = false;
                return open;
            }));
        QVERIFY(!told);
        QCOMPARE(_backend->requestCount(jobPath), 2);
        QCOMPARE(_backend->requestCount(statusPath), 0);
    }

    // The action travels as an int and is cast back in theSummaries(); each action has its own
    // wording and its own field for the count.
    void theSummaries_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("resumo");  // empty: none
        QTest::addColumn<QString>("message");
        // Without a summary the count is 0 and the message still appears.
        QTest::newRow("publish without a summary")
            << int(IfoodCatalogAction::publish) << ""
            << "Cardápio ativo no iFood (0 produtos atualizados).";
        // Taking the menu off sale counts "itens_desativados", so the 40 ends up in the message.
        QTest::newRow("off sale") << int(IfoodCatalogAction::takeOffSale)
                                  << R"({"itens_desativados": 40})"
                                  << "Cardápio indisponível no iFood (40 produtos).";
        // A rebuild takes its count from the nested "sincronizacao". The 9 at the top level is
        // therefore ignored and 0 is shown; the next row has it in the right place.
        QTest::newRow("rebuild without its part")
            << int(IfoodCatalogAction::rebuild) << R"({"atualizados": 9})"
            << "Catálogo apagado e ressincronizado (0 produtos).";
        QTest::newRow("rebuild") << int(IfoodCatalogAction::rebuild)
                                 << R"({"sincronizacao": {"atualizados": 9}})"
                                 << "Catálogo apagado e ressincronizado (9 produtos).";
    }
    void theSummaries() {
        QFETCH(int, action);
        QFETCH(QString, resumo);
        QFETCH(QString, message);
        // An empty text is not valid JSON, so it is turned into "no summary" before anything is
        // parsed.
        const std::optional<Json> summary =
            resumo.isEmpty() ? std::nullopt
                             : std::optional<Json>(Json::parse(resumo.toStdString()));
        QCOMPARE(IfoodCatalog::finishedMessage(IfoodCatalogAction(action), summary), message);
    }
};

}  // namespace IfoodControllerTest

// No widget is created here, so the test runs on a plain core application without a display.
QTEST_GUILESS_MAIN(IfoodControllerTest::TestIfoodController)
#include "tst_ifood_controller.moc"
