/*
 * Runs card charges against a scripted back end: a POST starts the charge, repeated GETs read its
 * status and a DELETE cancels it. open() builds the session and records its signals in _statuses
 * and _finished, which the wait helpers and the cases read; nothing is sent until the case calls
 * start(). An approval finishes with a result and a cancel finishes without one, while a failure
 * stays on show until close(). The fake audio factory is registered before the session is built,
 * so the sounds can be checked too.
 */
#include <QtTest>

#include <memory>

#include "features/payment/controllers/pinpdv_charge_session.h"
#include "features/payment/controllers/pinpdv_controller.h"
#include "features/payment/domain/repositories/pinpdv_repository.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/event_loop.h"
#include "support/fake_audio_player.h"
#include "util/json.h"

namespace PinpdvChargeSessionTest {

namespace {

const QString chargePath = QStringLiteral("/api/v1/vendor/pinpdv/charge");
// Ends in the id that accepted() gives by default; the two have to change together, or the polls
// would go to a path with no scripted answer.
const QString statusPath = QStringLiteral("/api/v1/vendor/pinpdv/charge/abc");

// A start counts as accepted with status 201. Cases pass their own body to leave the id out or to
// give one that needs escaping.
ScriptedResponse accepted(const Json& body = Json{{"identificador", "abc"}}) {
    return ScriptedResponse::json(201, body);
}
ScriptedResponse status(const Json& body) {
    return ScriptedResponse::json(200, body);
}

}  // namespace

// One charge on the terminal against a scripted back end, on timers shortened to milliseconds.
class TestPinpdvChargeSession final : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    std::unique_ptr<PinpdvRepository> _repository;
    std::unique_ptr<PinpdvController> _terminal;
    std::unique_ptr<PinpdvChargeSession> _session;
    // Shared with the registry, so the case can still read what was played after handing the
    // factory over.
    std::shared_ptr<FakeAudioPlayerFactory> _audio;
    QStringList _statuses;
    // The outer optional tells whether the session has finished, the inner one whether it finished
    // with a result. Empty means still open; holding an empty value means ended without a payment.
    std::optional<std::optional<PinpdvChargeResult>> _finished;

    BackendDouble& backend() { return _api->backend(); }

    // A charge that never runs out of time on a busy machine, unless a case asks for a short one.
    PinpdvChargeSession& open(double valor = 50, int timeoutMs = 60'000) {
        PinpdvChargeRequest request;
        request.descricao = QStringLiteral("Venda Crédito");
        request.tipoPagamento = 2;
        request.valor = valor;
        PinpdvChargeOptions options;
        // The quiet waits in the cases are measured against this interval: 60 ms leaves room for
        // three polls, 100 ms for five.
        options.pollMs = 20;
        options.timeoutMs = timeoutMs;
        _session = std::make_unique<PinpdvChargeSession>(*_terminal, request, options);
        connect(_session.get(), &PinpdvChargeSession::changed, this, [this] {
            // A status that repeats is recorded once, so the list shows the changes and does not
            // depend on how many polls gave the same answer.
            if (_statuses.isEmpty() || _statuses.last() != _session->status())
                _statuses.append(_session->status());
        });
        // Assigning an empty r still fills the outer optional, so a finish without a result is
        // seen by waitFinished.
        connect(_session.get(), &PinpdvChargeSession::finished, this,
                [this](std::optional<PinpdvChargeResult> r) { _finished = r; });
        return *_session;
    }
    bool waitFinished() {
        return EventLoop::waitUntil([&] { return _finished.has_value(); });
    }
    // Reads the current session, so open() has to come first.
    bool waitStatus(const QString& s) {
        return EventLoop::waitUntil([&] { return _session->status() == s; });
    }

private Q_SLOTS:
    void init() {
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _audio = std::make_shared<FakeAudioPlayerFactory>();
        Get::put<AudioPlayerFactory>(_audio);
        _repository = std::make_unique<PinpdvRepository>(_api->client());
        _terminal = std::make_unique<PinpdvController>(*_repository);
        // Qt Test uses one object for all cases, so what the last session recorded has to be
        // cleared by hand.
        _statuses.clear();
        _finished.reset();
    }
    // The session goes first, as it is the one that polls; the requests already sent are then
    // settled while the client still exists. The registry is emptied last.
    void cleanup() {
        _session.reset();
        QVERIFY(_api->settle());
        _terminal.reset();
        _repository.reset();
        _api.reset();
        Get::reset();
    }

    void approvedAfterWaitingAndProcessing() {
        backend().respond("POST", chargePath, accepted());
        // Gives one answer per poll, in this order.
        backend().respondSequence(
            "GET", statusPath,
            {status({{"status", "aguardando"}}), status({{"status", "processando"}}),
             status({{"status", "aprovada"},
                     {"valor", 49.9},
                     {"nsu", "000123"},
                     {"bandeira", "VISA"},
                     {"autorizacao", "A1"}})});
        PinpdvChargeSession& session = open();
        session.start();
        session.start();  // a second press
        QVERIFY(waitFinished());
        // The approval does not show up as a status: it is reported through finished alone.
        QCOMPARE(_statuses, (QStringList{"aguardando", "processando"}));
        QVERIFY(_finished->has_value());
        // The amount the server confirms wins over the 50 that was asked for.
        QCOMPARE((*_finished)->valor, 49.9);
        QCOMPARE((*_finished)->nsu, std::optional<QString>(QStringLiteral("000123")));
        QCOMPARE((*_finished)->bandeira, std::optional<QString>(QStringLiteral("VISA")));
        // The second start() changed nothing, so a double press charges once.
        QCOMPARE(backend().requestCount(chargePath), 1);
        const Json body = backend().requestsTo(chargePath).first().json();
        // The instalment count was not set in open(), so 1 is what the request carries by default.
        QCOMPARE(body, (Json{{"valor", 50.0},
                             {"tipo_pagamento", 2},
                             {"parcelas", 1},
                             {"descricao", "Venda Crédito"}}));
        // The accepted start is what marks the terminal as active.
        QVERIFY(_terminal->pinpdvAtivo());
        QCOMPARE(_audio->played(), QStringList{QStringLiteral("notification.mp3")});
    }

    void approvedWithoutAmountKeepsRequested() {
        backend().respond("POST", chargePath, accepted());
        backend().respond("GET", statusPath, status({{"status", "aprovada"}}));
        open(72.3).start();
        QVERIFY(waitFinished());
        // An approval that names no amount falls back to the requested one, and the missing "nsu"
        // stays empty instead of becoming an empty text.
        QCOMPARE((*_finished)->valor, 72.3);
        QCOMPARE((*_finished)->nsu, std::nullopt);
    }

    // The status decides the title, and a message from the server replaces only the text: both
    // "negada" rows share one title.
    void failedOutcomes_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("negada, no message")
            << QByteArray(R"({"status":"negada"})") << QStringLiteral("Pagamento não aprovado")
            << QStringLiteral("Pagamento não aprovado.");
        QTest::newRow("erro, no message")
            << QByteArray(R"({"status":"erro"})") << QStringLiteral("Erro")
            << QStringLiteral("Falha no pagamento.");
        QTest::newRow("cancelada, no message")
            << QByteArray(R"({"status":"cancelada"})") << QStringLiteral("Pagamento cancelado")
            << QStringLiteral("Pagamento cancelado.");
        QTest::newRow("negada with message")
            << QByteArray(R"({"status":"negada","mensagem":"Saldo insuficiente"})")
            << QStringLiteral("Pagamento não aprovado") << QStringLiteral("Saldo insuficiente");
    }
    void failedOutcomes() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, title);
        QFETCH(QString, text);
        backend().respond("POST", chargePath, accepted());
        backend().respond("GET", statusPath, status(Json::parse(answer.toStdString())));
        PinpdvChargeSession& session = open();
        session.start();
        QVERIFY(EventLoop::waitUntil([&] { return session.isFailed(); }));
        QCOMPARE(session.title(), title);
        QCOMPARE(session.hint(), text);
        // The poll stops with the outcome; the dialog waits for "Fechar".
        const int polls = backend().requestCount(statusPath);
        // Five poll intervals, long enough for a further poll to show up in the count.
        QTest::qWait(100);
        QCOMPARE(backend().requestCount(statusPath), polls);
        QVERIFY(!_finished);
        QCOMPARE(_audio->played(), QStringList{QStringLiteral("payment_request_alert.wav")});
        session.close();
        // Closing a failed charge finishes it without a result, just as a cancel does.
        QVERIFY(_finished && !_finished->has_value());
    }

    // The first row alone expects the active flag to be lowered; the other refusals say nothing
    // about the terminal service being off.
    void refusedStart_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ativoAfter");
        QTest::newRow("terminal service off")
            << QByteArray(R"({"errors":[{"code":"pinpdv_off","message":"Maquininha desativada"}]})")
            << 422 << QStringLiteral("Maquininha desativada") << false;
        QTest::newRow("other refusal keeps the flag")
            << QByteArray(R"({"errors":[{"code":"x","message":"Terminal ocupado"}]})") << 409
            << QStringLiteral("Terminal ocupado") << true;
        // With no error entry to quote, the session shows its own general text.
        QTest::newRow("no errors")
            << QByteArray("{}") << 500 << QStringLiteral("Não foi possível iniciar o pagamento.")
            << true;
        // The body is that of a good start, id included, so it is the status code that makes this
        // a refusal.
        QTest::newRow("200 is not an accepted start")
            << QByteArray(R"({"identificador":"abc"})") << 200
            << QStringLiteral("Não foi possível iniciar o pagamento.") << true;
    }
    void refusedStart() {
        QFETCH(QByteArray, answer);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(bool, ativoAfter);
        // Raises the active flag through an earlier accepted answer, so that a false at the end
        // can only come from this refusal.
        PinpdvStartAnswer earlier;
        earlier.accepted = true;
        _terminal->noteStartAnswer(earlier);
        backend().respond("POST", chargePath,
                          ScriptedResponse::json(code, Json::parse(answer.toStdString())));
        PinpdvChargeSession& session = open();
        session.start();
        QVERIFY(waitStatus(QStringLiteral("erro")));
        QCOMPARE(session.title(), QStringLiteral("Erro"));
        QCOMPARE(session.hint(), text);
        QCOMPARE(_terminal->pinpdvAtivo(), ativoAfter);
        QTest::qWait(60);
        // A refused start leaves no charge to ask about, so no poll may follow within three
        // intervals.
        QCOMPARE(backend().requestCount(statusPath), 0);
    }

    void startWithoutIdTimesOut() {
        // Accepted, but without an id: the session shows that it is waiting yet has nothing to
        // poll, so only the 150 ms limit can end it.
        backend().respond("POST", chargePath, accepted(Json{{"ok", true}}));
        PinpdvChargeSession& session = open(50, 150);
        session.start();
        QVERIFY(waitStatus(QStringLiteral("aguardando")));
        QVERIFY(waitStatus(QStringLiteral("erro")));
        QCOMPARE(session.hint(),
                 QStringLiteral("Tempo esgotado. Cancele na maquininha se necessário."));
        QCOMPARE(backend().requestCount(statusPath), 0);
        QCOMPARE(backend().requestCount(), 1);  // nothing sent for the time-out
    }

    void unknownStatusOutlivesTheTimeout() {
        backend().respond("POST", chargePath, accepted());
        backend().respond("GET", statusPath, status({{"status", "em_analise"}}));
        PinpdvChargeSession& session = open(50, 150);
        session.start();
        QVERIFY(waitStatus(QStringLiteral("em_analise")));
        // Twice the time limit. A status the session does not know is kept as the server sent it,
        // under the general waiting title, and the limit does not turn it into an error.
        QTest::qWait(300);
        QCOMPARE(session.status(), QStringLiteral("em_analise"));
        QCOMPARE(session.title(), QStringLiteral("Aguardando cartão na maquininha"));
        const int polls = backend().requestCount(statusPath);
        // The count has to grow past the one just taken, which shows that polling goes on after
        // the limit.
        QVERIFY(EventLoop::waitUntil([&] { return backend().requestCount(statusPath) > polls; }));
    }

    void failedStatusReadsAreRetried() {
        backend().respond("POST", chargePath, accepted());
        // A server error and a body that is a list instead of an object are both passed over; the
        // third poll then brings the approval.
        backend().respondSequence("GET", statusPath,
                                  {ScriptedResponse::json(500, Json::object()),
                                   ScriptedResponse::text(200, "[]", "application/json"),
                                   status({{"status", "aprovada"}, {"valor", 50}})});
        open().start();
        QVERIFY(waitFinished());
        QVERIFY(_finished->has_value());
    }

    void cancelBeforeTheStartAnswers() {
        // The answer is held back, so the cancel falls between sending the start and learning the
        // id.
        backend().respond("POST", chargePath, accepted().held());
        PinpdvChargeSession& session = open();
        session.start();
        QVERIFY(backend().waitForHeld(1));
        session.cancel();
        // Checked without waiting: with no id known, cancel() finishes the session at once.
        QVERIFY(_finished && !_finished->has_value());
        // Now the acceptance arrives after the cancel. It must not bring the session back to life,
        // so the status stays at "iniciando" and no poll starts.
        backend().releaseHeld();
        QVERIFY(_api->settle());
        QTest::qWait(60);
        QCOMPARE(session.status(), QStringLiteral("iniciando"));
        QCOMPARE(backend().requestCount(), 1);  // no cancel, no poll
    }

    void cancelWhileWaitingForcesIt() {
        backend().respond("POST", chargePath, accepted(Json{{"identificador", "a/b c"}}));
        // The slash and the space of the id are escaped; a bare slash would split it into two path
        // segments.
        const QString encoded = QStringLiteral("/api/v1/vendor/pinpdv/charge/a%2Fb%20c");
        backend().respond("GET", encoded, status({{"status", "aguardando"}}));
        // The server refuses the cancel, and the session still has to finish without a result.
        backend().respond("DELETE", encoded, ScriptedResponse::json(500, Json::object()));
        PinpdvChargeSession& session = open();
        session.start();
        // A poll to this path proves that the session has the id, so the cancel takes the route
        // with a DELETE.
        QVERIFY(backend().waitForRequestsTo(encoded, 1));
        session.cancel();
        QVERIFY(session.cancelando());
        QVERIFY(waitFinished());
        QVERIFY(!_finished->has_value());
        // Polls and the cancel share one path, so the requests have to be told apart by method.
        const QList<RecordedRequest> deletes = [&] {
            QList<RecordedRequest> out;
            for (const RecordedRequest& r : backend().requestsTo(encoded))
                if (r.method == "DELETE") out.append(r);
            return out;
        }();
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(deletes.first().query, QStringLiteral("forca=true"));
    }
};

}  // namespace PinpdvChargeSessionTest

QTEST_GUILESS_MAIN(PinpdvChargeSessionTest::TestPinpdvChargeSession)
#include "tst_pinpdv_charge_session.moc"
