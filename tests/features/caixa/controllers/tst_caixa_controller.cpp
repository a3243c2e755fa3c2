/*
 * Runs the cash register controller against a back-end double and checks what it holds after
 * opening, checking, moving money, closing, deleting and reading history. init() gives each case
 * its own harness, so what a case stores or scripts in the double is gone by the next one. A case
 * shapes the answers by editing the shared state or by scripting a path with respond(), awaits the
 * controller's task, then compares the controller's view with the requests and movements the
 * double recorded. Cases that check the open session again after a change first move the clock on,
 * and cleanup() puts the clock back.
 */
#include <QtTest>

#include "features/caixa/caixa_test_support.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/clock.h"

namespace CaixaControllerTest {

using namespace CaixaTestSupport;

namespace {

// Used both to script answers and to count requests, so the two cannot drift apart.
const QString abrirPath = QStringLiteral("/api/v1/vendor/caixa/abrir");
const QString ativoPath = QStringLiteral("/api/v1/vendor/caixa/ativo");
const QString transacaoPath = QStringLiteral("/api/v1/vendor/caixa/transacao");
const QString fecharPath = QStringLiteral("/api/v1/vendor/caixa/fechar");

}  // namespace

// The session and its movements as the cash register holds them, against the double's back end.
class TestCaixaController : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaHarness> _h;
    // This accessor and the next go through _h, which is set only between init() and cleanup().
    CaixaController& caixa() { return *_h->controller; }
    BackendDouble& backend() { return _h->backend(); }

    // The double answers the polled open-session path from the client's two-second reuse: a case
    // that asks again after a change waits it out.
    // Past the client's two-second reuse of the polled path, on the client's clock.
    static void pastPollingReuse() { Clock::set(Clock::now().addMSecs(2100)); }

private Q_SLOTS:
    void init() {
        _h = std::make_unique<CaixaHarness>();
        QVERIFY(_h->api.ready());
    }
    // Settling needs the harness alive, so it comes before the reset. The clock is static and
    // outlives the harness: left as a case set it, it would leak into the next one.
    void cleanup() {
        QVERIFY(_h->api.settle());
        _h.reset();
        Clock::reset();
    }

    void openingAdoptsTheSessionAnotherPcOpened() {
        // Another PC of the restaurant opened the register: the back end answers 409 with it.
        _h->state->sessions.push_back(
            Json{{"id", 77}, {"status", "open"}, {"fundo_inicial", "80.00"}});
        QVERIFY(awaitTask(caixa().abrirCaixa(150)));
        // One request is enough: the session comes out of the 409 answer itself, with no second
        // attempt to open.
        QCOMPARE(backend().requestCount(abrirPath), 1);
        QVERIFY(caixa().hasOpenSession());
        QCOMPARE(caixa().caixaAtivo()->id, std::optional<qint64>(77));
        // The float is the 80.00 the other PC opened with, read from text into a number, and not
        // the 150 asked for here.
        QCOMPARE(caixa().caixaAtivo()->fundoInicial, std::optional<double>(80.0));
        QVERIFY(caixa().transacoes().isEmpty());
        QVERIFY(!caixa().erro());
        QVERIFY(!caixa().isLoading());
        // The adopted session is the one movements go to.
        QVERIFY(awaitTask(caixa().registrarSuprimento("Troco", 10)));
        QCOMPARE(_h->state->movements.at(0)["caixa_session_id"], Json(77));
    }

    // Both rows answer with an empty object. A 409 is adopted only when it brings a session, so
    // without one it ends in the same error as a 500.
    void aFailedOpeningSaysWhy_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("erro");
        QTest::newRow("refused") << 500 << "Resposta vazia da API";
        QTest::newRow("409 without a session") << 409 << "Resposta vazia da API";
    }
    void aFailedOpeningSaysWhy() {
        QFETCH(int, status);
        QFETCH(QString, erro);
        backend().respond("POST", abrirPath, ScriptedResponse::json(status, Json::object()));
        QVERIFY(!awaitTask(caixa().abrirCaixa(150)));
        QCOMPARE(caixa().erro(), std::optional<QString>(erro));
        QVERIFY(!caixa().hasOpenSession());
        QVERIFY(!caixa().isLoading());
    }

    // An HTTP error and a dropped connection both leave the question unanswered. Either one
    // clearing the session would stop sales here because of a single bad poll.
    void checkingKeepsTheSessionWhenTheBackEndCannotSay() {
        QVERIFY(awaitTask(caixa().abrirCaixa(150)));
        backend().respond("GET", ativoPath, ScriptedResponse::json(500, Json::object()));
        pastPollingReuse();
        awaitTask(caixa().verificarCaixaAtivo());
        QVERIFY(caixa().hasOpenSession());
        backend().respond("GET", ativoPath, ScriptedResponse::dropped());
        awaitTask(caixa().verificarCaixaAtivo());
        QVERIFY(caixa().hasOpenSession());
        QVERIFY(!caixa().isLoading());
    }

    void aSessionClosedElsewhereClosesHere() {
        QVERIFY(awaitTask(caixa().abrirCaixa(150)));
        QVERIFY(awaitTask(caixa().registrarSuprimento("Troco", 20)));
        CaixaBackendDouble::closeElsewhere(*_h->state);
        // Without this step the check could be given the earlier answer, in which the session is
        // still open.
        pastPollingReuse();
        awaitTask(caixa().verificarCaixaAtivo());
        QVERIFY(!caixa().hasOpenSession());
        // Sales are refused from here on, as every other feature asks the same gate.
        const CashRegisterGate& gate = caixa();
        QVERIFY(!gate.hasOpenSession());
        // And a movement is not recorded in the closed session: the check finds none open.
        QVERIFY(!awaitTask(caixa().registrarSangria("Depósito", 10)));
        // The one body is the top-up of 20 made before the closing; the withdrawal sent nothing.
        QCOMPARE(_h->state->movementBodies.size(), 1);
    }

    void checkingFindsTheSessionAndItsMovements() {
        QVERIFY(awaitTask(caixa().abrirCaixa(150)));
        const qint64 id = *caixa().caixaAtivo()->id;
        // These go straight into the double's state, behind the controller's back, so only the
        // check can bring them into its list.
        CaixaBackendDouble::addMovement(*_h->state, id, "venda", "pix", 30, "Venda PDV 1");
        CaixaBackendDouble::addMovement(*_h->state, id, "sangria", "dinheiro", 5, "Lanche");
        pastPollingReuse();
        awaitTask(caixa().verificarCaixaAtivo());
        QCOMPARE(methodsOf(caixa().transacoes()), (QStringList{"dinheiro", "pix"}));
    }

    // Here the answer to a check is overtaken by a closing: it says the session is open, but was
    // asked for before the closing and must not bring the session back.
    void aLateCheckDoesNotUndoAClosing() {
        QVERIFY(awaitTask(caixa().abrirCaixa(150)));
        pastPollingReuse();
        // The body is built now, while the session is still open, and held() keeps the answer back
        // until releaseHeld().
        backend().respond(
            "GET", ativoPath,
            ScriptedResponse::json(200, Json{{"caixa", caixa().caixaAtivo()->toJson()}}).held());
        auto check = startTask(caixa().verificarCaixaAtivo());
        // The check has to reach the back end before the closing starts; otherwise the two might
        // not overlap and the case would prove nothing.
        QVERIFY(backend().waitForHeld(1));
        QVERIFY(awaitTask(caixa().fecharCaixa()));
        // The closing is done but the check is still out, so loading stays on until the last of
        // the two ends.
        QVERIFY(caixa().isLoading());
        backend().releaseHeld();
        QVERIFY(check.wait());
        QVERIFY(!caixa().hasOpenSession());
        QVERIFY(caixa().ultimoCaixaFechado());
        QVERIFY(!caixa().isLoading());
    }

    void closingThatTheBackEndRefusesKeepsTheSession() {
        // With no session held, closing fails without sending a request.
        QVERIFY(!awaitTask(caixa().fecharCaixa()));
        QCOMPARE(backend().requestCount(fecharPath), 0);
        QVERIFY(awaitTask(caixa().abrirCaixa(150)));
        backend().respond("POST", fecharPath, ScriptedResponse::json(500, Json::object()));
        QVERIFY(!awaitTask(caixa().fecharCaixa()));
        QVERIFY(caixa().hasOpenSession());
        QVERIFY(!caixa().ultimoCaixaFechado());
    }

    // Only withdrawals take an order id, so the refund row is the one whose body carries order_id.
    void topUpsAndWithdrawalsCarryTheirBodiesAndReceipts_data() {
        QTest::addColumn<bool>("sangria");
        QTest::addColumn<std::optional<qint64>>("orderId");
        QTest::addColumn<QString>("tipoLabel");
        QTest::newRow("top-up") << false << std::optional<qint64>() << "Suprimento";
        QTest::newRow("withdrawal") << true << std::optional<qint64>() << "Sangria";
        QTest::newRow("refund of an order") << true << std::optional<qint64>(88) << "Sangria";
    }
    void topUpsAndWithdrawalsCarryTheirBodiesAndReceipts() {
        QFETCH(bool, sangria);
        QFETCH(std::optional<qint64>, orderId);
        QFETCH(QString, tipoLabel);
        QVERIFY(awaitTask(caixa().abrirCaixa(150)));
        // A fixed time makes the receipt's date predictable: 09:07:41 on 5 March prints as
        // 05/03/2031 09:07, without the seconds.
        Clock::set(QDateTime(QDate(2031, 3, 5), QTime(9, 7, 41)));
        const bool ok =
            sangria ? awaitTask(caixa().registrarSangria("Devolução de Pedido", 12.5, orderId))
                    : awaitTask(caixa().registrarSuprimento("Devolução de Pedido", 12.5));
        QVERIFY(ok);
        QVERIFY(_h->api.settle());
        Json expected = {{"caixa_session_id", *caixa().caixaAtivo()->id},
                         {"tipo", sangria ? "sangria" : "suprimento"},
                         {"metodo_pagamento", "dinheiro"},
                         {"valor", 12.5},
                         {"descricao", "Devolução de Pedido"}};
        if (orderId) expected["order_id"] = *orderId;
        // The whole body is compared, so order_id must be absent, and not null, when there is no
        // order.
        QCOMPARE(backend().requestsTo(transacaoPath).at(0).json(), expected);
        QCOMPARE(caixa().transacoes().size(), 1);
        QCOMPARE(caixa().transacoes().at(0).valor, std::optional<double>(12.5));
        QCOMPARE(_h->printing.receipts.size(), 1);
        const RecordingCaixaPrinting::Receipt& r = _h->printing.receipts.at(0);
        QCOMPARE(r.dataHora, QStringLiteral("05/03/2031 09:07"));
        QCOMPARE(r.descricao, QStringLiteral("Devolução de Pedido"));
        QCOMPARE(r.metodoLabel, std::optional<QString>("Dinheiro"));
        QCOMPARE(r.tipoLabel, tipoLabel);
        QCOMPARE(r.valor, 12.5);
        QVERIFY(r.respectAutoPrintSettings);
    }

    void aRefusedMovementIsNeitherListedNorPrinted() {
        QVERIFY(awaitTask(caixa().abrirCaixa(150)));
        // The double refuses by payment method, and the withdrawal goes out as dinheiro.
        _h->state->refusedMethods.insert("dinheiro");
        QVERIFY(!awaitTask(caixa().registrarSangria("Depósito", 10)));
        QCOMPARE(
            caixa().erro(),
            std::optional<QString>("Falha ao registrar movimentação no backend (ver logs da API)"));
        QVERIFY(caixa().transacoes().isEmpty());
        // Settled first, so that a receipt arriving late would still be caught by the check below.
        QVERIFY(_h->api.settle());
        QVERIFY(_h->printing.receipts.isEmpty());
    }

    // A withdrawal stored but whose answer was lost, pressed again: the session's movements are
    // read first and the one stored is taken, not sent twice; one that was refused is sent
    // again; one alike made before (the same description and amount) is not taken for it.
    void aMovementPressedAgainIsLookedForFirst_data() {
        // The sent column counts the requests of the second and third presses together. With the
        // answer lost, the third press finds the stored movement and sends nothing, giving 1;
        // refused, it sends again, giving 2.
        QTest::addColumn<bool>("lost");
        QTest::addColumn<int>("sent");
        QTest::newRow("answer lost") << true << 1;
        QTest::newRow("refused") << false << 2;
    }
    void aMovementPressedAgainIsLookedForFirst() {
        QFETCH(bool, lost);
        QFETCH(int, sent);
        QVERIFY(awaitTask(caixa().abrirCaixa(150)));
        // This twin, same description and amount, is already listed. Taking it for the lost one
        // would leave the refused withdrawal unrecorded.
        QVERIFY(awaitTask(caixa().registrarSangria("Depósito", 10)));
        (lost ? _h->state->lostAnswerMethods : _h->state->refusedMethods).insert("dinheiro");
        QVERIFY(!awaitTask(caixa().registrarSangria("Depósito", 10)));
        _h->state->lostAnswerMethods.clear();
        _h->state->refusedMethods.clear();
        QVERIFY(awaitTask(caixa().registrarSangria("Depósito", 10)));
        // The 1 is the twin's own request, so the totals are 2 for a lost answer and 3 for a
        // refusal.
        QCOMPARE(backend().requestCount(transacaoPath), 1 + sent);
        int stored = 0;
        for (const Json& m : _h->state->movements) stored += m["descricao"] == "Depósito";
        // Either way two are stored: the twin and exactly one from the later presses.
        QCOMPARE(stored, 2);
        QCOMPARE(caixa().transacoes().size(), qsizetype(2));
        QVERIFY(!caixa().erro());
        QVERIFY(_h->api.settle());
        // A movement found on the back end instead of sent again still prints its receipt.
        QCOMPARE(_h->printing.receipts.size(), qsizetype(2));
    }

    void aWithdrawalWithNoSessionHeldLooksForOneFirst() {
        // The register was opened on another PC; this one has not looked yet.
        Json open = {{"id", 3}, {"status", "open"}};
        _h->state->sessions.push_back(open);
        QVERIFY(!caixa().hasOpenSession());
        QVERIFY(awaitTask(caixa().registrarSangria("Depósito", 40)));
        // A single look finds session 3, and the withdrawal then goes to it.
        QCOMPARE(backend().requestCount(ativoPath), 1);
        QCOMPARE(backend().requestsTo(transacaoPath).at(0).json()["caixa_session_id"], Json(3));
        // With none open anywhere there is nothing to record and no error text.
        CaixaBackendDouble::closeElsewhere(*_h->state);
        CaixaHarness fresh;
        QVERIFY(!awaitTask(fresh.controller->registrarSuprimento("Troco", 5)));
        QVERIFY(!fresh.controller->erro());
        QCOMPARE(fresh.backend().requestCount(transacaoPath), 0);
    }

    void deletingAMovement_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("deleted") << true;
        QTest::newRow("refused") << false;
    }
    void deletingAMovement() {
        QFETCH(bool, exists);
        QVERIFY(awaitTask(caixa().abrirCaixa(150)));
        QVERIFY(awaitTask(caixa().registrarSuprimento("Troco", 20)));
        QVERIFY(awaitTask(caixa().registrarSangria("Depósito", 5)));
        // The list runs newest first, so the top-up made first sits at index 1, and deleting it
        // leaves the withdrawal.
        const qint64 first = *caixa().transacoes().at(1).id;
        // 999 is an id the double holds no movement for, so the deletion fails and both entries
        // stay.
        const qint64 target = exists ? first : 999;
        QCOMPARE(awaitTask(caixa().excluirTransacao(target)), exists);
        QCOMPARE(caixa().transacoes().size(), exists ? 1 : 2);
        if (exists) QCOMPARE(caixa().transacoes().at(0).tipo, std::optional<QString>("sangria"));
    }

    void historyLoadsSessionsAndFailsToEmpty() {
        QVERIFY(awaitTask(caixa().abrirCaixa(150)));
        QVERIFY(awaitTask(caixa().fecharCaixa()));
        QVERIFY(awaitTask(caixa().abrirCaixa(50)));
        awaitTask(caixa().carregarHistorico());
        // The two are the session closed with 150 and the one opened after it with 50; the last
        // closed one is still the first.
        QCOMPARE(caixa().historico().size(), 2);
        QVERIFY(caixa().ultimoCaixaFechado());
        QCOMPARE(caixa().ultimoCaixaFechado()->status, std::optional<QString>("closed"));
        backend().respond("GET", "/api/v1/vendor/caixa/historico",
                          ScriptedResponse::json(500, Json::object()));
        // A failed load empties the list instead of leaving the two sessions from before, which
        // would pass for the result of the new dates. The open session is treated the other way: a
        // failed check keeps it.
        awaitTask(caixa().carregarHistorico(QString("2026-01-01"), QString("2026-01-31")));
        QVERIFY(caixa().historico().isEmpty());
        QVERIFY(!caixa().isLoading());
    }
};

}  // namespace CaixaControllerTest

// Runs on a core application with no GUI. The moc include below is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(CaixaControllerTest::TestCaixaController)
#include "tst_caixa_controller.moc"
