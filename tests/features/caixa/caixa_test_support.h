#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "features/caixa/caixa_backend_double.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_sale_seams.h"
#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/caixa/domain/repositories/caixa_repository.h"
#include "features/caixa/domain/services/caixa_service.h"
#include "interface/caixa_printing.h"
#include "support/api_fixture.h"
#include "util/json.h"

namespace CaixaTestSupport {

// The receipts the cash register asked for.
class RecordingCaixaPrinting final : public CaixaPrinting {
public:
    struct Receipt {
        QString dataHora;
        QString descricao;
        std::optional<QString> metodoLabel;
        QString tipoLabel;
        double valor = 0;
        bool respectAutoPrintSettings = false;
    };
    QCoro::Task<bool> printCaixaMovimento(QString dataHora, QString descricao,
                                          std::optional<QString> metodoLabel, QString tipoLabel,
                                          double valor, bool respectAutoPrintSettings) override {
        receipts.append(
            Receipt{dataHora, descricao, metodoLabel, tipoLabel, valor, respectAutoPrintSettings});
        co_return true;
    }
    QCoro::Task<bool> printCaixaAbertura(CaixaSessionModel) override { co_return false; }
    QCoro::Task<bool> printCaixaFechamento(qint64) override { co_return false; }
    std::optional<CaixaDefaultPrinter> defaultPrinter() const override { return printer; }
    QCoro::Task<CaixaOrderReprint> reprintOrder(qint64) override {
        co_return CaixaOrderReprint::orderNotFound;
    }
    QList<Receipt> receipts;
    std::optional<CaixaDefaultPrinter> printer;
};

// Order taking as the counter sale sees it: every POS order body it was handed, answered with the
// next order id or refused while `refuse` is set.
class RecordingOrderTaking final : public CaixaOrderTaking {
public:
    QCoro::Task<PosOrderPlacement> placeOrderForTable(
        Json body, std::function<void(qint64)> onOrderId) override {
        bodies.append(body);
        if (refuse) co_return PosOrderPlacement::refused;
        onOrderId(nextOrderId++);
        co_return PosOrderPlacement::placed;
    }
    QCoro::Task<PosOrderSearch> findPlacedOrder(PosOrderTrace trace) override {
        searches.append(trace);
        co_return PosOrderSearch{true, std::nullopt};
    }
    Json cartModelToOrderItemJson(const CaixaCartModel& cartModel) const override {
        return Json{{"food_id", cartModel.product ? cartModel.product->id.value_or(0) : 0},
                    {"price", cartModel.price.value_or(0)},
                    {"quantity", cartModel.quantity.value_or(1)},
                    {"customised", true}};
    }
    QCoro::Task<bool> placeLinesOnTable(QList<CaixaCartModel> lines,
                                        RestaurantTableModel table) override {
        placements.append({lines, table.number});
        co_return !refuseTable;
    }
    QList<Json> bodies;
    QList<PosOrderTrace> searches;
    bool refuse = false;
    qint64 nextOrderId = 500;
    QList<std::pair<QList<CaixaCartModel>, qint64>> placements;
    bool refuseTable = false;
};

// Customer credit with a fixed customer list; every sale booked is recorded and accepted unless
// `refuse` is set; with `loseAnswer` a sale is booked but answered as failed, as when its answer
// never came back.
class FakeCreditAccounts final : public CreditAccounts {
public:
    struct Sale {
        qint64 clienteId = 0;
        QString descricao;
        double valor = 0;
        std::optional<QList<CreditSaleLine>> itens;
        // On the account: not refused.
        bool booked = true;
    };
    std::optional<QList<CreditAccountCustomer>> customers() const override { return list; }
    bool isLoading() const override { return loading; }
    QCoro::Task<> loadCustomers(bool reset) override {
        loads.append(reset);
        co_return;
    }
    QCoro::Task<bool> addSale(qint64 customerId, QString description, double amount,
                              std::optional<QList<CreditSaleLine>> lines) override {
        sales.append(Sale{customerId, description, amount, lines, !refuse});
        co_return !refuse && !loseAnswer;
    }
    QCoro::Task<std::optional<bool>> holdsSale(qint64 customerId, QString description) override {
        ++holdsReads;
        if (unreadable) co_return std::nullopt;
        for (const Sale& sale : sales)
            if (sale.booked && sale.clienteId == customerId && sale.descricao == description)
                co_return true;
        co_return false;
    }
    void watch(QObject* context, std::function<void()> onChange) override {
        watchers.append({QPointer<QObject>(context), std::move(onChange)});
    }
    // Tells the watchers that still live.
    void changed() {
        for (const auto& [context, onChange] : watchers)
            if (context) onChange();
    }

    std::optional<QList<CreditAccountCustomer>> list;
    bool loading = false;
    QList<bool> loads;
    QList<Sale> sales;
    bool refuse = false;
    bool loseAnswer = false;
    bool unreadable = false;
    int holdsReads = 0;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> watchers;
};

// One PC's cash register against the double's back end: the real client, repository, service
// and controller, with recording neighbours.
class CaixaHarness final {
public:
    CaixaHarness() {
        state = CaixaBackendDouble::install(api.backend());
        repository = std::make_unique<CaixaRepository>(api.client(), [this] {
            if (restaurantLookupThrows) throw std::runtime_error("lista de restaurantes vazia");
            return restaurantId;
        });
        service = std::make_unique<CaixaService>(*repository);
        CaixaControllerDeps deps;
        deps.printing = [this]() -> CaixaPrinting* { return &printing; };
        deps.orderTaking = [this]() -> CaixaOrderTaking* {
            return orderTaking ? orderTaking : &orders;
        };
        deps.creditAccounts = [this]() -> CreditAccounts* { return &credit; };
        deps.saleFinishing = [this] { return saleFinishing; };
        deps.restaurantId = [this] {
            if (restaurantLookupThrows) throw std::runtime_error("lista de restaurantes vazia");
            return restaurantId;
        };
        deps.currentEmployeeId = [this]() -> QCoro::Task<std::optional<qint64>> {
            co_return employeeId;
        };
        controller = std::make_unique<CaixaController>(*service, std::move(deps));
    }
    ~CaixaHarness() { api.settle(); }

    BackendDouble& backend() { return api.backend(); }

    ApiFixture api;
    std::shared_ptr<CaixaBackendDouble::State> state;
    std::optional<qint64> restaurantId = 7;
    bool restaurantLookupThrows = false;
    std::optional<qint64> employeeId;
    RecordingCaixaPrinting printing;
    RecordingOrderTaking orders;
    // Order taking in place of the recording one: the real one, for the road to the double.
    CaixaOrderTaking* orderTaking = nullptr;
    FakeCreditAccounts credit;
    // The sale finishing the sale's printing goes through; none prints nothing.
    SaleFinishing* saleFinishing = nullptr;
    std::unique_ptr<CaixaRepository> repository;
    std::unique_ptr<CaixaService> service;
    std::unique_ptr<CaixaController> controller;
};

inline QStringList methodsOf(const QList<CaixaTransacaoModel>& list) {
    QStringList out;
    for (const CaixaTransacaoModel& t : list) out << t.metodoPagamento.value_or("-");
    return out;
}

// A busy session's movements: `count` counter sales paid in cash and PIX with their change
// taken out, a top-up, a withdrawal, a cancelled table sale and a refund, all stored in the same
// second. The list puts a later second first and keeps the order of one second, so movements the
// clock spread over two seconds while a busy machine added them would come in another order.
inline void addSales(CaixaBackendDouble::State& s, qint64 session, int count) {
    const std::size_t first = s.movements.size();
    for (int i = 0; i < count; ++i) {
        const QString d = QStringLiteral("Venda PDV #%1 17119%2").arg(800 + i).arg(i);
        const Json itens = Json::parse(
            R"([{"nome":"Coxinha","quantidade":2,"preco_unitario":4.5,"subtotal":9,
                 "add_on_names":["Catupiry",""],"variation_names":["Grande"],"note":"sem sal"},
                {"nome":"Suco","quantidade":1,"preco_unitario":36,"subtotal":36,"note":"  "}])");
        for (const auto& [metodo, valor] : {std::pair{"dinheiro", 50.0}, std::pair{"pix", 10.0}}) {
            Json& m = CaixaBackendDouble::addMovement(s, session, "venda", metodo, valor, d);
            m["order_id"] = 800 + i;
            m["employee_name"] = "Ana";
            m["itens"] = itens;
        }
        CaixaBackendDouble::addMovement(s, session, "sangria", "dinheiro", 15, "Troco de " + d);
    }
    CaixaBackendDouble::addMovement(s, session, "suprimento", "dinheiro", 20, "Reforço");
    CaixaBackendDouble::addMovement(s, session, "sangria", "dinheiro", 10, "Pagamento do gás");
    Json& mesa = CaixaBackendDouble::addMovement(s, session, "venda", "credito", 80, "Mesa 4");
    mesa["order_status"] = "canceled";
    mesa["order_id"] = 31;
    Json& refund = CaixaBackendDouble::addMovement(s, session, "sangria", "dinheiro", 12,
                                                   "Devolução de Venda PDV #790");
    refund["order_id"] = 790;
    refund["order_status"] = "canceled";
    const Json at = s.movements[first]["created_at"];
    for (std::size_t i = first; i < s.movements.size(); ++i) s.movements[i]["created_at"] = at;
}

}  // namespace CaixaTestSupport
