/*
 * Drives CaixaRepository through its HTTP calls against a scripted back end and checks what comes
 * back, what was sent and what was logged. In a typical case a reply is set for a method and path,
 * awaitTask waits for the repository's result, and then the result, the recorded request and the
 * new log entries are compared. The reply has to be in place before the call it is meant for. Qt
 * Test calls init and cleanup around each case and each data row, so the fixture and the
 * repository are fresh every time, while the logger is shared by the whole program.
 */
#include <QtTest>

#include "features/caixa/domain/repositories/caixa_repository.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace CaixaRepositoryTest {

namespace {

const QString abrirPath = QStringLiteral("/api/v1/vendor/caixa/abrir");
const QString fecharPath = QStringLiteral("/api/v1/vendor/caixa/fechar");
const QString ativoPath = QStringLiteral("/api/v1/vendor/caixa/ativo");
const QString transacoesPath = QStringLiteral("/api/v1/vendor/caixa/transacoes");
// Recording posts to this path as it stands; deleting appends a slash and the id, as in
// transacao/41.
const QString transacaoPath = QStringLiteral("/api/v1/vendor/caixa/transacao");
const QString historicoPath = QStringLiteral("/api/v1/vendor/caixa/historico");

// The opening amount is a text on purpose of the contract: the session reader has to accept
// "150.00" as money.
Json session(qint64 id) {
    return Json{{"id", id}, {"status", "open"}, {"fundo_inicial", "150.00"}};
}

// Entries written since the case began.
qsizetype logStart = 0;

// Looks for an api entry of exactly this level whose message begins with start; a match by prefix
// leaves the tail of the message free. Entries before logStart are skipped. Without that, the
// second 201 row of openingAnswers could pass on the line logged by the first.
bool logged(const QString& start, LogLevel level) {
    for (const LogEntry& e : AppLogger::instance().memoryLogs().mid(logStart))
        if (e.category == LogCategory::api && e.level == level && e.message.startsWith(start))
            return true;
    return false;
}

}  // namespace

// The cash register's calls against the double: which answers give a session or a movement, and
// what each request carries.
class TestCaixaRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    // Built on the fixture's client, so it must be gone before _api is.
    std::unique_ptr<CaixaRepository> _repository;
    // What the lookup handed to the repository returns; empty stands for a restaurant that isn't
    // known.
    std::optional<qint64> _restaurantId;
    // Makes that lookup throw instead, whatever _restaurantId holds.
    bool _lookupThrows = false;

    BackendDouble& backend() { return _api->backend(); }

private Q_SLOTS:
    // The log mark is taken before the fixture is built, so entries written while it starts count
    // as part of the case.
    void init() {
        logStart = AppLogger::instance().memoryLogs().size();
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _restaurantId = 7;
        _lookupThrows = false;
        // The lambda reads the members at the time of the call, not now. A case can therefore
        // change _restaurantId or _lookupThrows after init and still affect the next request.
        _repository = std::make_unique<CaixaRepository>(_api->client(), [this] {
            if (_lookupThrows) throw std::runtime_error("lista vazia");
            return _restaurantId;
        });
    }
    // Order matters: the fixture settles while both objects still exist, then the repository goes,
    // then the fixture whose client it was given. The clock is reset last because one case moves
    // it, and later cases would otherwise inherit the shift.
    void cleanup() {
        QVERIFY(_api->settle());
        _repository.reset();
        _api.reset();
        Clock::reset();
    }

    void openingAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("gotSession");
        QTest::newRow("201 wrapped") << 201 << QByteArray(R"({"caixa": {"id": 5}})") << true;
        // Without a "caixa" key the body itself is read as the session.
        QTest::newRow("201 bare session")
            << 201 << QByteArray(R"({"id": 5, "status": "open"})") << true;
        // A null "caixa" counts as missing, so the body is read here too and gives id 5.
        QTest::newRow("200 caixa null, body is it")
            << 200 << QByteArray(R"({"caixa": null, "id": 5})") << true;
        // A "caixa" that is neither an object nor null gives no session, and the body is not tried
        // in its place.
        QTest::newRow("200 caixa a text") << 200 << QByteArray(R"({"caixa": "aberto"})") << false;
        QTest::newRow("409 adopts the open one")
            << 409 << QByteArray(R"({"message": "já aberto", "caixa": {"id": 5}})") << true;
        // On 409 the body is not taken for a session. Every session field may be absent, so
        // reading it would give a record without an id instead of no result.
        QTest::newRow("409 without session")
            << 409 << QByteArray(R"({"message": "já aberto"})") << false;
        // The status decides before the body does: a readable session under 422 is still not
        // returned.
        QTest::newRow("422") << 422 << QByteArray(R"({"caixa": {"id": 5}})") << false;
        // The id is a strict field, so the text "5" makes the read throw. The repository catches
        // that, and the caller sees an empty result.
        QTest::newRow("wrong type is caught")
            << 201 << QByteArray(R"({"caixa": {"id": "5"}})") << false;
    }
    void openingAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, gotSession);
        backend().respond("POST", abrirPath,
                          ScriptedResponse::text(status, body, "application/json"));
        const std::optional<CaixaSessionModel> s = awaitTask(_repository->abrirCaixa(150));
        QCOMPARE(s.has_value(), gotSession);
        if (gotSession) QCOMPARE(s->id, std::optional<qint64>(5));
        QVERIFY(logged("[CaixaRepository.abrirCaixa] Response status: " + QString::number(status),
                       LogLevel::info));
    }

    // Runs three openings in a row and ties each outcome to a log level: an adopted session is
    // info, a refused status is a warning and an unreadable answer is an error. The replies are
    // set one at a time, each just before its call.
    void openingLogsWhatItAdopts() {
        backend().respond("POST", abrirPath,
                          ScriptedResponse::json(409, Json{{"caixa", session(5)}}));
        QVERIFY(awaitTask(_repository->abrirCaixa(150)).has_value());
        QVERIFY(logged("[CaixaRepository.abrirCaixa] 409 com sessao existente — adotando: ",
                       LogLevel::info));
        backend().respond("POST", abrirPath, ScriptedResponse::json(500, Json::object()));
        QVERIFY(!awaitTask(_repository->abrirCaixa(150)).has_value());
        QVERIFY(logged("[CaixaRepository.abrirCaixa] Failed with status: 500", LogLevel::warning));
        backend().respond("POST", abrirPath,
                          ScriptedResponse::json(201, Json{{"caixa", {{"id", "x"}}}}));
        QVERIFY(!awaitTask(_repository->abrirCaixa(150)).has_value());
        QVERIFY(logged("[CaixaRepository.abrirCaixa] Exception", LogLevel::error));
    }

    void openingSendsTheRestaurantOnlyWhenKnown_data() {
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("lookupThrows");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("known") << true << false
                               << QByteArray(R"({"fundo_inicial":150.5,"restaurant_id":7})");
        QTest::newRow("unknown") << false << false << QByteArray(R"({"fundo_inicial":150.5})");
        // The id stays 7 in this row, so only the exception can keep it out of the body. A failing
        // lookup must not stop the opening itself.
        QTest::newRow("empty restaurant list")
            << true << true << QByteArray(R"({"fundo_inicial":150.5})");
    }
    void openingSendsTheRestaurantOnlyWhenKnown() {
        QFETCH(bool, known);
        QFETCH(bool, lookupThrows);
        QFETCH(QByteArray, body);
        if (!known) _restaurantId.reset();
        _lookupThrows = lookupThrows;
        backend().respond("POST", abrirPath, ScriptedResponse::json(201, session(5)));
        QVERIFY(awaitTask(_repository->abrirCaixa(150.5)).has_value());
        // Compares raw bytes, which pins the key order, the absence of blanks and the amount being
        // sent as a number.
        QCOMPARE(backend().requestsTo(abrirPath).at(0).body, body);
    }

    // Closing comes first, then three answers about the open session that must stay distinct:
    // answered without a session, not answered at all, and a session.
    void closingAndTheOpenSession() {
        backend().respond(
            "POST", fecharPath,
            ScriptedResponse::json(200, Json{{"caixa", {{"id", 5}, {"status", "closed"}}}}));
        const std::optional<CaixaSessionModel> closed = awaitTask(_repository->fecharCaixa(5));
        // The check for a value comes first and short-circuits, so an empty result fails the test
        // instead of being dereferenced.
        QVERIFY(closed && !closed->isOpen());
        QCOMPARE(backend().requestsTo(fecharPath).at(0).body, QByteArray(R"({"session_id":5})"));
        backend().respond("POST", fecharPath, ScriptedResponse::json(404, Json::object()));
        QVERIFY(!awaitTask(_repository->fecharCaixa(5)).has_value());

        backend().respond("GET", ativoPath, ScriptedResponse::json(200, Json{{"caixa", nullptr}}));
        const CaixaAtivoAnswer none = awaitTask(_repository->consultarCaixaAtivo());
        QVERIFY(none.answered);
        QVERIFY(!none.session);
        backend().respond("GET", ativoPath, ScriptedResponse::json(500, Json::object()));
        // Past the client's two-second reuse of the polled path, on the client's clock.
        Clock::set(Clock::now().addMSecs(2100));
        // A failed request is not an answer that no session is open.
        QVERIFY(!awaitTask(_repository->consultarCaixaAtivo()).answered);
        backend().respond("GET", ativoPath,
                          ScriptedResponse::json(200, Json{{"caixa", session(5)}}));
        // The clock is not moved again here, so the failed reply just before must not be reused
        // for this request. getCaixaAtivo gives the session directly, without the answered flag.
        QCOMPARE(awaitTask(_repository->getCaixaAtivo())->id, std::optional<qint64>(5));
    }

    void movementsAreListedInTheServersOrder() {
        backend().respond(
            "GET", transacoesPath,
            ScriptedResponse::json(200, Json{{"transacoes", {{{"id", 2}}, {{"id", 1}}}}}));
        const auto list = awaitTask(_repository->getTransacoes(5));
        QVERIFY(list);
        QCOMPARE(list->size(), 2);
        // Id 2 comes before id 1 in the reply and must stay first, so sorting by id would fail
        // here.
        QCOMPARE(list->at(0).id, std::optional<qint64>(2));
        QCOMPARE(backend().requestsTo(transacoesPath).at(0).query, QStringLiteral("session_id=5"));
        backend().respond("GET", transacoesPath,
                          ScriptedResponse::json(200, Json{{"transacoes", {{{"id", "2"}}}}}));
        QTest::qWait(10);
        // Unlike opening, listing lets the read error reach its caller: the text id "2" ends in
        // JsonReadError, not in an empty result.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, awaitTask(_repository->getTransacoes(6)));
    }

    void recordingAMovement_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("stored");
        QTest::newRow("201 under transacao")
            << 201 << QByteArray(R"({"transacao": {"id": 9, "valor": "10.00"}})") << true;
        // The movement may stand under "transacao" or be the body itself; both forms must give id
        // 9 and 10.0, whether valor is a text or a number.
        QTest::newRow("200 at the top level")
            << 200 << QByteArray(R"({"id": 9, "valor": 10})") << true;
        QTest::newRow("422") << 422 << QByteArray(R"({"message": "Caixa fechado"})") << false;
        // The body would read as a movement, but a 500 still gives none.
        QTest::newRow("500") << 500 << QByteArray(R"({"id": 9})") << false;
    }
    void recordingAMovement() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, stored);
        backend().respond("POST", transacaoPath,
                          ScriptedResponse::text(status, body, "application/json"));
        const Json dados = {{"caixa_session_id", 5},
                            {"tipo", "suprimento"},
                            {"metodo_pagamento", "dinheiro"},
                            {"valor", 10.0},
                            {"descricao", "Troco"}};
        const auto movement = awaitTask(_repository->registrarTransacao(dados));
        QCOMPARE(movement.has_value(), stored);
        if (stored) {
            QCOMPARE(movement->id, std::optional<qint64>(9));
            QCOMPARE(movement->valor, std::optional<double>(10.0));
        }
        // The request is compared as parsed JSON, so the caller's fields must go out with nothing
        // added or left out.
        QCOMPARE(backend().requestsTo(transacaoPath).at(0).json(), dados);
        // The same line is logged for success and failure, and only the level changes: 201 at
        // info, 422 and 500 at error.
        QVERIFY(logged("[CaixaRepository.registrarTransacao] status=" + QString::number(status),
                       status < 400 ? LogLevel::info : LogLevel::error));
    }

    void deletingAMovement_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("deleted");
        // A 204 has no body, so success has to be judged by status alone; parsing the answer would
        // have nothing to read.
        QTest::newRow("204 without body") << 204 << true;
        QTest::newRow("200") << 200 << true;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }
    void deletingAMovement() {
        QFETCH(int, status);
        QFETCH(bool, deleted);
        backend().respond("DELETE", transacaoPath + "/41",
                          status == 204 ? ScriptedResponse::empty(204)
                                        : ScriptedResponse::json(status, Json::object()));
        QCOMPARE(awaitTask(_repository->excluirTransacao(41)), deleted);
        // Exactly one request, in the 500 row too: a failed delete is not repeated.
        QCOMPARE(backend().requestCount(transacaoPath + "/41"), 1);
        QVERIFY(logged("[CaixaRepository.excluirTransacao] id=41 status=" + QString::number(status),
                       deleted ? LogLevel::info : LogLevel::error));
    }

    void historyQuery_data() {
        QTest::addColumn<std::optional<QString>>("from");
        QTest::addColumn<std::optional<QString>>("to");
        QTest::addColumn<QString>("uri");
        const QString base = historicoPath;
        QTest::newRow("no dates") << std::optional<QString>() << std::optional<QString>() << base;
        // An empty text counts as no date; otherwise the address would end in a parameter without
        // a value.
        QTest::newRow("empty dates")
            << std::optional<QString>("") << std::optional<QString>("") << base;
        // With no start date, the end date becomes the first parameter and takes the question
        // mark; in the row below it follows an ampersand.
        QTest::newRow("end only") << std::optional<QString>()
                                  << std::optional<QString>("2026-12-16")
                                  << base + "?data_fim=2026-12-16";
        QTest::newRow("both") << std::optional<QString>("2026-12-01")
                              << std::optional<QString>("2026-12-16")
                              << base + "?data_inicio=2026-12-01&data_fim=2026-12-16";
        // The ampersand becomes %26 and the equals sign %3D, so the text stays inside data_inicio
        // and can't add a parameter x.
        QTest::newRow("outside text is encoded")
            << std::optional<QString>("2026-12-01&x=1") << std::optional<QString>()
            << base + "?data_inicio=2026-12-01%26x%3D1";
    }
    void historyQuery() {
        QFETCH(std::optional<QString>, from);
        QFETCH(std::optional<QString>, to);
        QFETCH(QString, uri);
        // Called on the class, without a repository or a scripted reply, because the address is
        // built from the two dates alone.
        QCOMPARE(CaixaRepository::historicoUri(from, to), uri);
    }

    void historyListsOpenAndClosedSessions() {
        backend().respond(
            "GET", historicoPath,
            ScriptedResponse::json(
                200, Json{{"caixas",
                           {{{"id", 2}, {"status", "open"}}, {{"id", 1}, {"status", "closed"}}}}}));
        const auto list = awaitTask(_repository->getHistorico(std::nullopt, QString("2026-12-16")));
        QVERIFY(list);
        QCOMPARE(list->size(), 2);
        QVERIFY(list->at(0).isOpen());
        // target() is compared with path and query together, which shows that the request really
        // uses the address built for these dates.
        QCOMPARE(backend().requestsTo(historicoPath).at(0).target(),
                 historicoPath + "?data_fim=2026-12-16");
        backend().respond("GET", historicoPath,
                          ScriptedResponse::json(200, Json{{"caixas", nullptr}}));
        // A 200 whose "caixas" is null gives no list at all, which a caller can tell apart from an
        // empty history.
        QVERIFY(!awaitTask(_repository->getHistorico(std::nullopt, std::nullopt)));
    }
};

}  // namespace CaixaRepositoryTest

// Starts a core application without a GUI, which supplies the event loop that QTest::qWait runs
// on.
QTEST_GUILESS_MAIN(CaixaRepositoryTest::TestCaixaRepository)
#include "tst_caixa_repository.moc"
