#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>
#include <tsl/ordered_map.h>

#include "common/controller.h"
#include "features/caixa/controllers/caixa_sale_seams.h"
#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/caixa/domain/models/caixa_transacao_model.h"
#include "features/caixa/domain/models/carrinho_item.h"
#include "features/caixa/domain/repositories/caixa_restaurant_lookup.h"
#include "interface/cash_register_gate.h"
#include "interface/cash_session_check.h"
#include "interface/credit_accounts.h"
#include "interface/sale_finishing.h"
#include "util/json_fwd.h"

class CaixaPrinting;
class CaixaServiceInterface;
class SaleFinishing;

// The neighbours the controller reaches, each looked up when it is needed, so that a neighbour
// registered after the controller was made is still found; an empty function or a null answer is
// a missing neighbour.
struct CaixaControllerDeps final {
    std::function<CaixaPrinting*()> printing;
    std::function<CaixaOrderTaking*()> orderTaking;
    std::function<CreditAccounts*()> creditAccounts;
    CaixaRestaurantLookup restaurantId;
    // The signed-in employee's id; none for an owner or when it cannot be found.
    std::function<QCoro::Task<std::optional<qint64>>()> currentEmployeeId;
    // The end of a registered sale: its fiscal document and receipt.
    std::function<SaleFinishing*()> saleFinishing;
};

struct CaixaControllerOptions final {
    // Between the payment page closing and the print of the sale it registered.
    int printAfterPaymentViewMs = ::printAfterPaymentViewMs;
};

using CaixaPagamentos = tsl::ordered_map<QString, double>;

// The cash register of the whole program: the open session, its movements, the session history
// and the counter sale in progress (cart, payment entries, credit customer). Other features ask it
// whether a session is open before they finish a sale.
class CaixaController final : public Controller, public CashRegisterGate, public CashSessionCheck {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaController)

public:
    // A last sale may be reprinted or shared for this long.
    static constexpr qint64 ultimaVendaJanelaMs = 900'000;

    CaixaController(CaixaServiceInterface& service, CaixaControllerDeps deps,
                    CaixaControllerOptions options = {}, QObject* parent = nullptr);
    ~CaixaController() override;

    const std::optional<CaixaSessionModel>& caixaAtivo() const { return _caixaAtivo; }
    const std::optional<CaixaSessionModel>& ultimoCaixaFechado() const {
        return _ultimoCaixaFechado;
    }
    // While an opening, closing, check or history load runs.
    bool isLoading() const { return _sessionCallsRunning > 0; }
    bool isRegistrandoVenda() const { return _isRegistrandoVenda; }
    const std::optional<QString>& erro() const { return _erro; }
    // Newest first.
    const QList<CaixaTransacaoModel>& transacoes() const { return _transacoes; }
    const QList<CaixaSessionModel>& historico() const { return _historico; }
    const QList<CarrinhoItem>& carrinho() const { return _carrinho; }
    const CaixaPagamentos& pagamentos() const { return _pagamentos; }
    const std::optional<CreditAccountCustomer>& crediarioCliente() const {
        return _crediarioCliente;
    }
    int proximoItemId() const { return _proximoItemId; }
    std::optional<qint64> ultimaVendaOrderId() const { return _ultimaVendaOrderId; }
    std::optional<QDateTime> ultimaVendaEm() const { return _ultimaVendaEm; }

    bool hasOpenSession() const override { return _caixaAtivo.has_value(); }

    // Session and movements.
    // Loads the open session and its movements. When the back end answers that no session is
    // open, the one held here closes too (it was closed on another PC); a failed answer keeps it.
    QCoro::Task<> verificarCaixaAtivo() override;
    QCoro::Task<> carregarTransacoes();
    QCoro::Task<bool> abrirCaixa(double fundoInicial);
    QCoro::Task<bool> fecharCaixa();
    QCoro::Task<> carregarHistorico(std::optional<QString> dataInicio = std::nullopt,
                                    std::optional<QString> dataFim = std::nullopt);
    QCoro::Task<bool> registrarSangria(QString descricao, double valor,
                                       std::optional<qint64> orderId = std::nullopt);
    QCoro::Task<bool> registrarSuprimento(QString descricao, double valor);
    QCoro::Task<bool> excluirTransacao(qint64 id);
    // "dd/MM/yyyy HH:mm" of the local time now, for the movement receipt.
    static QString _formatarDataHoraAgora();

    // Counter-sale cart.
    void adicionarAoCarrinho(const QString& nome, qint64 productId, double precoUnitario,
                             const QString& observacao = QString());
    void adicionarCartModelAoCarrinho(const CaixaCartModel& cartModel,
                                      std::optional<int> cartItemId = std::nullopt);
    void alterarQuantidade(int id, int quantidade);
    void removerDoCarrinho(int id);
    void setDesconto(int id, double desconto);
    void limparCarrinho();
    double totalCarrinho() const;
    bool temUltimaVenda() const;
    // The one-line summary of a customised line's choices.
    static QString complementosDe(const CaixaCartModel& cartModel);

    // Counter-sale payment.
    double totalPago() const;
    double totalSemDinheiro() const;
    double trocoAtual() const;
    // Paid in full, and no card entry is waiting for a charge that was not approved.
    bool pagamentoCompleto() const;
    void setValorPagamento(const QString& metodo, double valor);
    // Takes an entry out of the payment together with what its card charge left on it.
    void removerPagamento(const QString& metodo);
    // The outcome of a terminal charge of a card entry: an approved charge stores the amount
    // charged; any other outcome clears the amount and leaves the entry unpaid, which holds the
    // sale back until the entry is charged again or removed.
    void registrarCobrancaCartao(const QString& metodo, std::optional<double> valorAprovado);
    bool cartaoAprovado(const QString& metodo) const { return _cartoesAprovados.contains(metodo); }
    bool cartaoNaoPago(const QString& metodo) const { return _cartoesNaoPagos.contains(metodo); }
    bool temCartaoNaoPago() const { return !_cartoesNaoPagos.isEmpty(); }
    void setCrediarioCliente(std::optional<CreditAccountCustomer> cliente);
    // Registers the cart as a sale. A registration that failed part-way resumes on the next call
    // for the same sale: the POS order, the credit sale and every movement already stored are not
    // sent again.
    QCoro::Task<bool> registrarVenda();
    // The last sale registered, printed with its fiscal document once the payment page has
    // closed (printAfterPaymentViewMs later); `pageShown` says for the trace whether the page
    // still stands then.
    QCoro::Task<> printSaleAfterPaymentView(std::function<bool()> pageShown);
    // Records in the open session a sale made elsewhere: one "venda" movement per payment (maps
    // of "method" and "amount"), every one tried.
    QCoro::Task<bool> registrarVendaExterna(QString descricao, Json itens, Json pagamentos);

private:
    struct VendaEmAndamento;
    struct SessionCall;
    // A top-up or withdrawal that did not come back stored: its answer may have been lost after
    // the back end stored it. The session's movements alike (kind, description, cents) that
    // were there before it was sent.
    struct FailedMovement final {
        QString tipo;
        QString descricao;
        qint64 cents = 0;
        qint64 sessionId = 0;
        QSet<qint64> known;
    };

    QCoro::Task<bool> _registrarMovimento(QString descricao, QString tipo, double valor,
                                          std::optional<qint64> orderId);
    // The ids of the session's movements of that kind, description and amount.
    static QSet<qint64> movementsAlike(const QList<CaixaTransacaoModel>& list, const QString& tipo,
                                       const QString& descricao, qint64 cents);
    QCoro::Task<bool> _doRegistrarVenda();
    QCoro::Task<bool> runRegistration();
    void adoptStoredMovements(VendaEmAndamento& venda) const;
    QCoro::Task<> placePosOrder(std::shared_ptr<VendaEmAndamento> venda);
    // The trace of a POS order body: its amount and lines, sent now.
    PosOrderTrace traceOf(const Json& body) const;
    QCoro::Task<bool> bookCreditSale(std::shared_ptr<VendaEmAndamento> venda);
    QCoro::Task<bool> recordSaleMovements(std::shared_ptr<VendaEmAndamento> venda);
    Json saleItemsJson() const;
    Json posOrderItemsJson(const CaixaOrderTaking* orderTaking) const;
    void printMovimento(const QString& descricao, const QString& tipo, double valor);
    void forgetLastSaleWhenCartEmpty();
    void setErro(std::optional<QString> erro);

    CaixaServiceInterface& _service;
    CaixaControllerDeps _deps;
    CaixaControllerOptions _options;

    std::optional<CaixaSessionModel> _caixaAtivo;
    std::optional<CaixaSessionModel> _ultimoCaixaFechado;
    int _sessionCallsRunning = 0;
    // Raised by every opening and closing that lands: a check that started before one of them
    // answers about a state the user has already changed, and is dropped.
    quint64 _sessionEpoch = 0;
    bool _isRegistrandoVenda = false;
    std::optional<QString> _erro;
    QList<CaixaTransacaoModel> _transacoes;
    QList<CaixaSessionModel> _historico;
    QList<CarrinhoItem> _carrinho;
    CaixaPagamentos _pagamentos;
    std::optional<CreditAccountCustomer> _crediarioCliente;
    // Card entries whose terminal charge was approved, and those whose charge was not.
    QSet<QString> _cartoesAprovados;
    QSet<QString> _cartoesNaoPagos;
    int _proximoItemId = 0;
    std::optional<qint64> _ultimaVendaOrderId;
    std::optional<QDateTime> _ultimaVendaEm;
    // Shared with the registration that runs for it: clearing the cart meanwhile must not free it.
    std::shared_ptr<VendaEmAndamento> _vendaEmAndamento;
    std::optional<FailedMovement> _failedMovement;
    // The POS orders of the sales registered here: a later sale's lost order is none of them.
    QList<qint64> _vendaOrderIds;
};
