/*
 * Deletes cash register movements through CaixaMovimentoExclusao and checks which requests go out,
 * in what order, and what the user is asked and told. The fiscal and order collaborators send real
 * requests to the back-end double, while the prompts and the authorization answer from fixture
 * fields and log each call. init() seeds a session with one sale of three movements and one
 * unrelated top-up, scripts success for the fiscal and order routes, and clears the request log.
 * Each case then changes an answer, runs excluir() and reads the log, the messages and the
 * movements left.
 */
#include <QtTest>

#include "api/api_client.h"
#include "features/caixa/caixa_test_support.h"
#include "features/caixa/controllers/caixa_movimento_exclusao.h"
#include "features/caixa/controllers/pedido_sale_cancellation.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"

namespace CaixaMovimentoExclusaoTest {

using namespace CaixaTestSupport;

namespace {

// The order number 812 in these paths has to match the one in saleInfo(), since the deletion
// builds its requests from there and init() scripts answers for these routes only.
const QString statusPath = QStringLiteral("/api/v1/vendor/fiscal-report/812/status");
const QString cancelarPath = QStringLiteral("/api/v1/vendor/fiscal-report/812/cancelar");
const QString orderStatusPath = QStringLiteral("/api/v1/vendor/update-order-status");
// Recording a movement posts to exactly this path, while deleting one adds "/" and the id.
// requestCount() matches the whole path, so a count of 0 here means no new movement was sent,
// however many were deleted.
const QString transacaoPrefix = QStringLiteral("/api/v1/vendor/caixa/transacao");
const QString descricao = QStringLiteral("Venda PDV #812 1711900000000");

// The fiscal documents as their feature asks the back end.
class HttpFiscal final : public SaleDocumentCancellation {
public:
    // The client is kept by reference and belongs to the harness, so this object must go before
    // the harness does.
    explicit HttpFiscal(ApiClient& client) : _client(client) {}
    // Says yes only to a 200 whose data has cancelable set to true. An error, a missing status, no
    // data or no cancelable field all count as no document to cancel.
    QCoro::Task<bool> temNotaCancelavel(qint64 orderId) override {
        const Response r = co_await _client.getData(
            "/api/v1/vendor/fiscal-report/" + QString::number(orderId) + "/status", false);
        co_return r.statusCode == 200 && r.body.is_object() && r.body.contains("data") &&
            r.body["data"].value("cancelable", false);
    }
    // An empty result means success and a text is the reason for failure: a 500 gives "HTTP 500",
    // which the deletion shows after its own wording, and an answer with no status gives "HTTP 0".
    QCoro::Task<std::optional<QString>> cancelar(qint64 orderId, QString justificativa) override {
        Json body = Json::object();
        body["justificativa"] = justificativa.toStdString();
        const Response r = co_await _client.postData(
            "/api/v1/vendor/fiscal-report/" + QString::number(orderId) + "/cancelar", body,
            std::nullopt, false);
        if (r.statusCode == 200) co_return std::nullopt;
        co_return QStringLiteral("HTTP %1").arg(r.statusCode.value_or(0));
    }

private:
    ApiClient& _client;
};

// Stands in for the dialogs: each question is added to asked as a tagged text, then answered from
// the fields below, which a case may change between attempts.
class ScriptedPrompts final : public CaixaExclusaoPrompts {
public:
    QCoro::Task<bool> confirmarExclusao(QString nome) override {
        asked << "confirmar:" + nome;
        co_return confirma;
    }
    QCoro::Task<std::optional<QString>> perguntarCancelamentoVenda(double valor, QString titulo,
                                                                   bool temNota) override {
        // For example, 65 with a cancelable document is logged as "venda:65:Venda PDV #812:1"; the
        // last figure is 0 when there is none.
        asked << QStringLiteral("venda:%1:%2:%3").arg(valor).arg(titulo).arg(temNota);
        // A copy: the compiler moves a member named in co_return.
        const std::optional<QString> answer = escolha;
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> pedirJustificativa() override {
        asked << "justificativa";
        const std::optional<QString> answer = justificativa;
        co_return answer;
    }
    QStringList asked;
    bool confirma = true;
    // "venda_fiscal" cancels the document along with the sale, "venda" leaves the document alone,
    // and no value means the user went back.
    std::optional<QString> escolha = QStringLiteral("venda_fiscal");
    std::optional<QString> justificativa = QStringLiteral("Cliente desistiu da compra");
};

}  // namespace

// Deleting movement blocks against the double: a sale's fiscal document, its order and its
// movements, in that order, and a deletion that stopped part-way resuming where it stopped.
class TestCaixaMovimentoExclusao : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaHarness> _h;
    std::unique_ptr<RecordingSnackbarSink> _snacks;
    std::unique_ptr<HttpFiscal> _fiscal;
    std::unique_ptr<PedidoSaleCancellation> _vendas;
    std::unique_ptr<CaixaMovimentoExclusao> _exclusao;
    ScriptedPrompts _prompts;
    // Modules and key of each authorization asked for, kept even when the answer is no.
    QList<QPair<QStringList, QString>> _authorizations;
    bool _authorized = true;
    // In the order they were seeded, which is also the order in which the deletion is expected to
    // remove them.
    QList<qint64> _saleIds;

    BackendDouble& backend() { return _h->backend(); }

    // The sale as the movements screen would hand it over: one block covering several stored
    // movements.
    CaixaMovimentoInfo saleInfo() const {
        CaixaMovimentoInfo info;
        info.isVenda = true;
        info.titulo = QStringLiteral("Venda PDV #812");
        info.descricao = info.titulo;
        info.transacaoIds = _saleIds;
        // The net of the three seeded movements: 50 in cash plus 20 in pix, less 5 of change.
        info.valor = 65;
        info.tipoLabel = QStringLiteral("Venda");
        return info;
    }

    // The writes and fiscal reads the deletion made, in order; reloads and voids left out.
    QStringList steps() const {
        // Cutting the path at its fourth slash-separated section drops "/api/v1/vendor/", so a
        // deletion reads "DELETE caixa/transacao/" and the id.
        QStringList out;
        for (const RecordedRequest& r : _h->backend().requests()) {
            if (r.path.startsWith("/api/v1/vendor/fiscal-report") || r.path == orderStatusPath ||
                r.path.startsWith(transacaoPrefix))
                out << QString::fromLatin1(r.method) + " " + r.path.section('/', 4);
        }
        return out;
    }
    QStringList messages() const {
        QStringList out;
        for (const auto& c : _snacks->custom) out << c.message;
        return out;
    }

private Q_SLOTS:
    void init() {
        _h = std::make_unique<CaixaHarness>();
        QVERIFY(_h->api.ready());
        _snacks = std::make_unique<RecordingSnackbarSink>();
        _fiscal = std::make_unique<HttpFiscal>(_h->api.client());
        PedidoSaleCancellation::Deps vendaDeps;
        // Only a 200 counts as cancelled; the false from any other status is what stops the
        // deletion before the movements.
        vendaDeps.cancelarPedido = [this](qint64 orderId, QString motivo) -> QCoro::Task<bool> {
            Json body = Json::object();
            body["order_id"] = orderId;
            body["status"] = "canceled";
            body["reason"] = motivo.toStdString();
            const Response r =
                co_await _h->api.client().postData(orderStatusPath, body, std::nullopt, false);
            co_return r.statusCode == 200;
        };
        _vendas = std::make_unique<PedidoSaleCancellation>(*_h->controller, std::move(vendaDeps));
        CaixaExclusaoDeps deps;
        // The dependencies are getters returning plain pointers. Ownership stays with the fixture,
        // so the objects must live as long as _exclusao can call them.
        deps.fiscal = [this]() -> SaleDocumentCancellation* { return _fiscal.get(); };
        deps.vendas = [this]() -> CaixaSaleCancellation* { return _vendas.get(); };
        deps.prompts = [this]() -> CaixaExclusaoPrompts* { return &_prompts; };
        deps.authorize = [this](QStringList modules, QString key) -> QCoro::Task<bool> {
            // Logged before answering, so a case can tell a refused authorization from one never
            // asked for.
            _authorizations.append({modules, key});
            co_return _authorized;
        };
        _exclusao = std::make_unique<CaixaMovimentoExclusao>(*_h->controller, std::move(deps));
        // Qt Test runs all cases on one object, so answers and logs changed by a case are put back
        // here. The prompts are assigned in place because the getter above returns the address of
        // this member.
        _prompts = ScriptedPrompts{};
        _authorizations.clear();
        _authorized = true;

        QVERIFY(awaitTask(_h->controller->abrirCaixa(100)));
        const qint64 session = *_h->controller->caixaAtivo()->id;
        auto& s = *_h->state;
        // The change given back is a withdrawal of its own, yet it belongs to the sale and its id
        // goes with the other two.
        _saleIds = {
            CaixaBackendDouble::addMovement(s, session, "venda", "dinheiro", 50, descricao)["id"]
                .get<qint64>(),
            CaixaBackendDouble::addMovement(s, session, "venda", "pix", 20, descricao)["id"]
                .get<qint64>(),
            CaixaBackendDouble::addMovement(s, session, "sangria", "dinheiro", 5,
                                            "Troco de " + descricao)["id"]
                .get<qint64>()};
        // Not part of the sale: this is the one movement that must be left when the sale has been
        // deleted.
        CaixaBackendDouble::addMovement(s, session, "suprimento", "dinheiro", 30, "Reforço");
        backend().respond(
            "GET", statusPath,
            ScriptedResponse::json(200, Json::parse(R"({"data":{"cancelable":true}})")));
        backend().respond("POST", cancelarPath, ScriptedResponse::json(200, Json::object()));
        backend().respond("POST", orderStatusPath, ScriptedResponse::json(200, Json::object()));
        // The movements were seeded behind the controller's back, so it has to load them before a
        // case starts.
        awaitTask(_h->controller->carregarTransacoes());
        QCOMPARE(_h->controller->transacoes().size(), 4);
        // Drops the requests made by this setup, so that steps() and the counts show the deletion
        // alone.
        backend().clearRequests();
    }
    void cleanup() {
        // Users go before what they use: _exclusao reaches _vendas and _fiscal, and those work
        // through the controller and client inside _h.
        QVERIFY(_h->api.settle());
        _exclusao.reset();
        _vendas.reset();
        _fiscal.reset();
        _snacks.reset();
        _h.reset();
    }

    void aSaleGoesDocumentFirstThenOrderThenMovements() {
        QVERIFY(awaitTask(_exclusao->excluir(saleInfo())));
        const QString id0 = QString::number(_saleIds[0]), id1 = QString::number(_saleIds[1]),
                      id2 = QString::number(_saleIds[2]);
        // The order matters because each step is harder to explain if an earlier one fails: the
        // movements leave only once document and order are cancelled.
        QCOMPARE(steps(),
                 (QStringList{"GET fiscal-report/812/status", "POST fiscal-report/812/cancelar",
                              "POST update-order-status", "DELETE caixa/transacao/" + id0,
                              "DELETE caixa/transacao/" + id1, "DELETE caixa/transacao/" + id2}));
        QCOMPARE(backend().requestsTo(cancelarPath).first().json()["justificativa"],
                 Json("Cliente desistiu da compra"));
        QCOMPARE(backend().requestsTo(orderStatusPath).first().json()["reason"],
                 Json("Excluído via Movimentos do Caixa"));
        // The movements leaving take the sale out of the balance: no refund withdrawal besides.
        QCOMPARE(backend().requestCount(transacaoPrefix), 0);
        QCOMPARE(_h->state->movements.size(), size_t(1));
        QCOMPARE(_h->controller->transacoes().size(), 1);
        QCOMPARE(messages(), QStringList{"Movimento excluído com sucesso."});
        QCOMPARE(_prompts.asked.first(), QStringLiteral("venda:65:Venda PDV #812:1"));
        // A completed deletion leaves nothing behind to resume.
        QVERIFY(!_exclusao->temExclusaoPendente(saleInfo()));
    }

    // The counts cover both attempts together. The step that fails once is sent twice, or, for a
    // movement, its own deletion is; steps already done are sent once, and later ones wait for the
    // retry.
    void aFailedStepResumesOnRetry_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("fiscalCancels");
        QTest::addColumn<int>("orderCancels");
        QTest::newRow("document refused") << "fiscal"
                                          << "Erro ao cancelar a nota fiscal: HTTP 500" << 2 << 1;
        QTest::newRow("order refused")
            << "order"
            << "A nota fiscal foi cancelada, mas o pedido não. Toque em Excluir de novo para "
               "continuar sem cancelar a nota outra vez."
            << 1 << 2;
        QTest::newRow("a movement refused")
            << "movement"
            << "O pedido foi cancelado, mas parte dos movimentos não saiu do caixa. Toque em "
               "Excluir de novo para concluir."
            << 1 << 1;
    }
    void aFailedStepResumesOnRetry() {
        QFETCH(QString, failing);
        QFETCH(QString, message);
        QFETCH(int, fiscalCancels);
        QFETCH(int, orderCancels);
        const QString firstDelete = transacaoPrefix + "/" + QString::number(_saleIds[0]);
        if (failing == "fiscal")
            backend().respondSequence("POST", cancelarPath,
                                      {ScriptedResponse::json(500, Json::object()),
                                       ScriptedResponse::json(200, Json::object())});
        if (failing == "order")
            backend().respondSequence("POST", orderStatusPath,
                                      {ScriptedResponse::json(500, Json::object()),
                                       ScriptedResponse::json(200, Json::object())});
        if (failing == "movement") {
            auto state = _h->state;
            // The handler is kept by the double and called after this block has ended, so the
            // counter is shared instead of being a local captured by reference.
            auto calls = std::make_shared<int>(0);
            const qint64 id = _saleIds[0];
            // This handler takes over the double's answer for that id, so on the second call it
            // must remove the movement itself, or two would remain instead of one.
            backend().on("DELETE", firstDelete, [state, calls, id](const RecordedRequest&) {
                if ((*calls)++ == 0) return ScriptedResponse::json(500, Json::object());
                Json& list = state->movements;
                for (auto it = list.begin(); it != list.end(); ++it)
                    if ((*it)["id"] == id) {
                        list.erase(it);
                        // Erasing invalidates the iterator, so the loop has to end here.
                        break;
                    }
                return ScriptedResponse::empty(204);
            });
        }
        awaitTask(_exclusao->excluir(saleInfo()));
        QCOMPARE(messages(), QStringList{message});
        const bool documentDone = failing != "fiscal";
        // The document once cancelled is not offered again: the retry asks no justification.
        _prompts.asked.clear();
        _snacks->clear();
        QVERIFY(awaitTask(_exclusao->excluir(saleInfo())));
        // Only the row where the document was refused asks for the justification again.
        QVERIFY2(_prompts.asked.contains("justificativa") == !documentDone,
                 qPrintable(_prompts.asked.join(", ")));
        QCOMPARE(backend().requestCount(cancelarPath), fiscalCancels);
        QCOMPARE(backend().requestCount(orderStatusPath), orderCancels);
        // When the document or the order fails, the first attempt stops before the movements, so
        // this deletion is sent once, by the retry.
        QCOMPARE(backend().requestCount(firstDelete), failing == "movement" ? 2 : 1);
        QCOMPARE(backend().requestCount(transacaoPrefix), 0);
        QCOMPARE(_h->state->movements.size(), size_t(1));
        QCOMPARE(messages(), QStringList{"Movimento excluído com sucesso."});
        QVERIFY(!_exclusao->temExclusaoPendente(saleInfo()));
    }

    void deletingASaleNeedsTheCancelRule() {
        _authorized = false;
        QVERIFY(!awaitTask(_exclusao->excluir(saleInfo())));
        QCOMPARE(_authorizations.size(), 1);
        QCOMPARE(_authorizations.first().first, QStringList{"cancel_items"});
        QCOMPARE(_authorizations.first().second, QStringLiteral("cancel_items"));
        // The status is read to word the question, and the refusal comes before anything is
        // written, so all four movements stay.
        QCOMPARE(steps(), QStringList{"GET fiscal-report/812/status"});
        QCOMPARE(_h->state->movements.size(), size_t(4));
        // Going back from the question summons nobody.
        _prompts.escolha.reset();
        QVERIFY(!awaitTask(_exclusao->excluir(saleInfo())));
        // Still the one from the first attempt: the question comes before the authorization, so
        // going back never reaches it.
        QCOMPARE(_authorizations.size(), 1);
    }

    // The document could be cancelled here, but the choice leaves it alone while the order and the
    // movements still go.
    void onlyTheSaleSkipsTheDocument() {
        _prompts.escolha = QStringLiteral("venda");
        QVERIFY(awaitTask(_exclusao->excluir(saleInfo())));
        QVERIFY(!_prompts.asked.contains("justificativa"));
        QCOMPARE(backend().requestCount(cancelarPath), 0);
        QCOMPARE(backend().requestCount(orderStatusPath), 1);
        QCOMPARE(_h->state->movements.size(), size_t(1));
    }

    void aSaleWithoutAnOrderOnlyLosesItsMovements() {
        CaixaMovimentoInfo info = saleInfo();
        // The order is taken from this text and not from the stored movements, which still name
        // 812. With no number in it, neither the fiscal nor the order route is called, and the
        // question is put with no document.
        info.titulo = info.descricao = QStringLiteral("Venda PDV avulso");
        _prompts.escolha = QStringLiteral("venda");
        QVERIFY(awaitTask(_exclusao->excluir(info)));
        QCOMPARE(_prompts.asked, QStringList{"venda:65:Venda PDV avulso:0"});
        QCOMPARE(backend().requestCount(statusPath), 0);
        QCOMPARE(backend().requestCount(orderStatusPath), 0);
        QCOMPARE(_h->state->movements.size(), size_t(1));
    }

    void singleMovements() {
        CaixaMovimentoInfo info;
        info.tipoLabel = QStringLiteral("Suprimento");
        // A movement without an id cannot be deleted.
        QVERIFY(!awaitTask(_exclusao->excluir(info)));
        QCOMPARE(messages(), QStringList{"Falha ao excluir movimento do caixa."});
        // The confirmation comes before the missing id is noticed, and it names the type because
        // the description is empty; further down, the description is used instead.
        QCOMPARE(_prompts.asked, QStringList{"confirmar:Suprimento"});
        // A refused confirmation sends nothing; none of them asks for a supervisor.
        const qint64 id = _h->controller->transacoes().first().id.value();
        info.transacaoIds = {id};
        info.descricao = QStringLiteral("Reforço");
        _prompts.confirma = false;
        QVERIFY(!awaitTask(_exclusao->excluir(info)));
        QCOMPARE(_h->state->movements.size(), size_t(4));
        _prompts.confirma = true;
        QVERIFY(awaitTask(_exclusao->excluir(info)));
        QCOMPARE(_prompts.asked.last(), QStringLiteral("confirmar:Reforço"));
        QCOMPARE(_h->state->movements.size(), size_t(3));
        QVERIFY(_authorizations.isEmpty());
    }
};

}  // namespace CaixaMovimentoExclusaoTest

// No GUI is needed, as the prompts and the snackbar are doubles.
QTEST_GUILESS_MAIN(CaixaMovimentoExclusaoTest::TestCaixaMovimentoExclusao)
#include "tst_caixa_movimento_exclusao.moc"
