// The counter sale's client work: registering a 50-line sale paid with pix and cash, with every
// body built (the POS order, each movement with the sale's items, the stored movements read back),
// against a back end and an order taking that answer at once, so only the program's own work is
// measured.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench_main.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/domain/services/caixa_service_interface.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Keeps one session, id 1 and status "open", for the opening, the lookup and the active-session
// query alike, whatever amount is passed in. Its coroutines hold no co_await, so each one has its
// result as soon as it has run.
class InstantCaixaService final : public CaixaServiceInterface {
public:
    QCoro::Task<std::optional<CaixaSessionModel>> abrirCaixa(double) override {
        co_return session();
    }
    QCoro::Task<std::optional<CaixaSessionModel>> fecharCaixa(qint64) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<CaixaSessionModel>> getCaixaAtivo() override { co_return session(); }
    QCoro::Task<CaixaAtivoAnswer> consultarCaixaAtivo() override {
        co_return CaixaAtivoAnswer{.answered = true, .session = session()};
    }
    QCoro::Task<std::optional<QList<CaixaTransacaoModel>>> getTransacoes(qint64) override {
        co_return QList<CaixaTransacaoModel>{};
    }
    QCoro::Task<std::optional<CaixaTransacaoModel>> registrarTransacao(Json dados) override {
        // What the back end sends back: the movement as stored, read as the program reads it.
        dados["id"] = ++_nextId;
        // Writing the movement out and parsing it back puts both costs inside the timed sale. The
        // parsed value can be dereferenced directly because its text was serialised just above.
        const std::string text = json::serialize(Json{{"transacao", dados}});
        const std::optional<Json> answer = json::parse(text);
        co_return CaixaTransacaoModel::fromJson((*answer)["transacao"]);
    }
    QCoro::Task<bool> excluirTransacao(qint64) override { co_return true; }
    QCoro::Task<std::optional<QList<CaixaSessionModel>>> getHistorico(
        std::optional<QString>, std::optional<QString>) override {
        co_return std::nullopt;
    }

private:
    static CaixaSessionModel session() {
        CaixaSessionModel s;
        s.id = 1;
        s.status = QStringLiteral("open");
        return s;
    }
    // Raised before use, so the first movement gets id 1; it keeps counting across iterations
    // because the service outlives the timed loop.
    qint64 _nextId = 0;
};

class InstantOrderTaking final : public CaixaOrderTaking {
public:
    QCoro::Task<PosOrderPlacement> placeOrderForTable(
        Json body, std::function<void(qint64)> onOrderId) override {
        // Keeps the compiler from dropping the serialised text, which nothing else here reads.
        benchmark::DoNotOptimize(json::serialize(body));
        // The caller hears the order's id before the task reports the order as placed.
        onOrderId(900);
        co_return PosOrderPlacement::placed;
    }
    QCoro::Task<PosOrderSearch> findPlacedOrder(PosOrderTrace) override {
        co_return PosOrderSearch{true, std::nullopt};
    }
    Json cartModelToOrderItemJson(const CaixaCartModel& m) const override {
        // A line without a product, or whose product has no id, goes out with food_id 0; a missing
        // price becomes 0 and a missing quantity 1.
        return Json{{"food_id", m.product ? m.product->id.value_or(0) : 0},
                    {"price", m.price.value_or(0)},
                    {"quantity", m.quantity.value_or(1)}};
    }
    QCoro::Task<bool> placeLinesOnTable(QList<CaixaCartModel>, RestaurantTableModel) override {
        co_return false;
    }
};

// Runs a task to its end from ordinary code: a small coroutine awaits it and stores the value,
// while this function turns the event loop until the value is there. The lambda and the result are
// locals that the coroutine refers to, so the function must not return earlier. A task that never
// finishes keeps it here for good.
template <class T>
T finished(QCoro::Task<T> task) {
    std::optional<T> result;
    auto run = [&]() -> QCoro::Task<> { result = co_await std::move(task); };
    QCoro::Task<> runner = run();
    while (!result) QCoreApplication::processEvents();
    return *result;
}

void BM_RegisterFiftyLineSale(benchmark::State& state) {
    // The service and the order taking are declared before the controller that refers to them, so
    // they are destroyed after it.
    InstantCaixaService service;
    InstantOrderTaking orders;
    CaixaControllerDeps deps;
    deps.orderTaking = [&orders]() -> CaixaOrderTaking* { return &orders; };
    deps.restaurantId = [] { return std::optional<qint64>(7); };
    CaixaController caixa(service, deps);
    finished(caixa.abrirCaixa(100));
    for (auto _ : state) {
        // Prices run from 4.5 to 53.5 and add up to 1450 before discounts. Ten lines carry a note
        // (i = 0, 5, ... 45) and eight a discount (i = 0, 7, ... 49).
        for (int i = 0; i < 50; ++i) {
            caixa.adicionarAoCarrinho(QStringLiteral("Produto %1").arg(i), i + 1, 4.5 + i,
                                      i % 5 == 0 ? QStringLiteral("sem gelo") : QString());
            if (i % 7 == 0) caixa.setDesconto(i, 10);
        }
        caixa.setValorPagamento(QStringLiteral("pix"), 500);
        // The total is read once the lines and discounts are in, so the cash alone covers the
        // sale.
        caixa.setValorPagamento(QStringLiteral("dinheiro"), caixa.totalCarrinho());
        if (!finished(caixa.registrarVenda())) state.SkipWithError("the sale was not registered");
    }
}
BENCHMARK(BM_RegisterFiftyLineSale)->Unit(benchmark::kMillisecond);

}  // namespace

// A core application is enough, since the sale draws no widgets and needs only an event loop.
int main(int argc, char** argv) {
    return benchMain<QCoreApplication>(argc, argv);
}
