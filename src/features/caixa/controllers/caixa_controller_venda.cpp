#include "features/caixa/controllers/caixa_controller.h"

#include "features/caixa/controllers/caixa_controller_private.h"
#include "features/caixa/domain/services/caixa_service_interface.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_rounding.h"
#include "util/troco_helper.h"

namespace {

const QString keyDinheiro = QStringLiteral("dinheiro");
const QString keyCrediario = QStringLiteral("crediario");
const QString falhaVendaBackend =
    QStringLiteral("Falha ao registrar venda no backend (ver logs da API)");
const QString excedenteSoDinheiro = QStringLiteral("Excedente so e permitido em dinheiro.");
const QString cartaoNaoPagoErro =
    QStringLiteral("Cartão não aprovado na maquininha: passe de novo ou remova o pagamento.");

// The orders of this many recent sales are known to be theirs.
constexpr qsizetype keptSaleOrders = 64;

// Entries and cart totals are sums of doubles: they are compared to the half cent, as the money
// they stand for, so that three lines of 0.10 paid with 0.30 count as paid in full.
constexpr double halfCent = 0.005;
bool moneyExceeds(double a, double b) {
    return a - b > halfCent;
}

// The order's method: the split's only key, "misto" for several, cash for a sale of nothing.
// Outside the coroutines: GCC 12 mishandles temporaries of conditional expressions in their bodies.
std::string posPaymentMethod(const CaixaPagamentos& split) {
    if (split.empty()) return "dinheiro";
    if (split.size() == 1) return json::toStd(split.begin()->first);
    return "misto";
}

Json vendaExternaPayments(const Json& pagamentos) {
    if (pagamentos.is_array()) return pagamentos;
    return Json::array();
}

void logVendaOrder(const QString& message, const std::optional<QString>& detail, LogLevel level) {
    AppLogger::instance().log(LogCategory::order, message, detail, level);
}

}  // namespace

double CaixaController::totalPago() const {
    double total = 0;
    for (const auto& [metodo, valor] : _pagamentos) total += valor;
    return total;
}

double CaixaController::totalSemDinheiro() const {
    double total = 0;
    for (const auto& [metodo, valor] : _pagamentos)
        if (metodo != keyDinheiro) total += valor;
    return total;
}

double CaixaController::trocoAtual() const {
    const auto cash = _pagamentos.find(keyDinheiro);
    if (cash == _pagamentos.end() || !(cash->second > 0)) return 0;
    const double troco = roundToCents(totalPago() - totalCarrinho());
    return troco > 0 ? troco : 0;
}

bool CaixaController::pagamentoCompleto() const {
    return _cartoesNaoPagos.isEmpty() && !moneyExceeds(totalCarrinho(), totalPago());
}

void CaixaController::setValorPagamento(const QString& metodo, double valor) {
    setErro(std::nullopt);
    if (valor > 0) {
        if (metodo != keyDinheiro) {
            double outros = 0;
            for (const auto& [key, amount] : _pagamentos)
                if (key != metodo) outros += amount;
            const double limite = std::max(roundToCents(totalCarrinho() - outros), 0.0);
            // Only cash can give change: any other method is held to what is still due.
            if (moneyExceeds(valor, limite)) {
                valor = limite;
                setErro(excedenteSoDinheiro);
            }
        }
        _pagamentos[metodo] = valor;
    } else {
        _pagamentos.erase(metodo);
        _cartoesAprovados.remove(metodo);
        if (metodo == keyCrediario) _crediarioCliente.reset();
    }
    notify();
}

void CaixaController::setCrediarioCliente(std::optional<CreditAccountCustomer> cliente) {
    _crediarioCliente = std::move(cliente);
    notify();
}

QCoro::Task<bool> CaixaController::registrarVenda() {
    if (_isRegistrandoVenda) co_return false;
    _isRegistrandoVenda = true;
    notify();
    bool result = false;
    try {
        // A session closed on another PC must refuse the sale here too, before anything is sent.
        co_await verificarCaixaAtivo();
        result = co_await _doRegistrarVenda();
    } catch (...) {
        _isRegistrandoVenda = false;
        notify();
        throw;
    }
    _isRegistrandoVenda = false;
    notify();
    co_return result;
}

Json CaixaController::saleItemsJson() const {
    Json itens = Json::array();
    for (const CarrinhoItem& line : _carrinho) {
        Json item = Json::object();
        item["product_id"] = line.productId;
        item["nome"] = json::toStd(line.nome);
        item["quantidade"] = line.quantidade;
        item["preco_unitario"] = line.precoUnitario;
        item["subtotal"] = line.subtotal();
        if (!line.complementos.isEmpty()) item["complementos"] = json::toStd(line.complementos);
        if (!line.observacao.isEmpty()) item["note"] = json::toStd(line.observacao);
        itens.push_back(std::move(item));
    }
    return itens;
}

Json CaixaController::posOrderItemsJson(const CaixaOrderTaking* orderTaking) const {
    Json cart = Json::array();
    for (const CarrinhoItem& line : _carrinho) {
        if (line.cartModel && orderTaking) {
            cart.push_back(orderTaking->cartModelToOrderItemJson(*line.cartModel));
            continue;
        }
        Json item = Json::object();
        item["food_id"] = line.productId;
        item["price"] = line.precoUnitario;
        item["quantity"] = line.quantidade;
        item["variant"] = Json::array({""});
        item["variation"] = Json::array();
        item["add_on_ids"] = Json::array();
        item["add_on_qtys"] = Json::array();
        if (!line.observacao.isEmpty()) item["note"] = json::toStd(line.observacao);
        cart.push_back(std::move(item));
    }
    return cart;
}

PosOrderTrace CaixaController::traceOf(const Json& body) const {
    PosOrderTrace trace;
    trace.amount = totalCarrinho();
    for (const Json& item : body["cart"])
        trace.items.append({json::integerOrText(item.value("food_id", Json())).value_or(0),
                            json::integerOrText(item.value("quantity", Json())).value_or(1)});
    trace.sentAt = Clock::now();
    trace.otherSalesOrders = QSet<qint64>(_vendaOrderIds.begin(), _vendaOrderIds.end());
    return trace;
}

QCoro::Task<> CaixaController::placePosOrder(std::shared_ptr<VendaEmAndamento> venda) {
    const double troco = venda->troco;
    try {
        const std::optional<qint64> restaurantId =
            _deps.restaurantId ? _deps.restaurantId() : std::nullopt;
        if (!restaurantId) co_return;
        CaixaOrderTaking* orderTaking = _deps.orderTaking ? _deps.orderTaking() : nullptr;
        if (!orderTaking) throw std::runtime_error("pedidos PDV indisponíveis");
        if (venda->unansweredOrder) {
            // The first try's order may be on the back end: a second one would sell twice.
            const PosOrderSearch search =
                co_await orderTaking->findPlacedOrder(*venda->unansweredOrder);
            if (search.orderId) {
                venda->orderDone = true;
                venda->orderId = search.orderId;
                co_return;
            }
            // Not read: the order stays unknown, and the sale goes on without placing one.
            if (!search.answered) co_return;
        }
        Json body = Json::object();
        body["cart"] = posOrderItemsJson(orderTaking);
        body["order_amount"] = totalCarrinho();
        body["paid_amount"] = totalCarrinho();
        body["restaurant_id"] = *restaurantId;
        body["payment_method"] = posPaymentMethod(venda->split);
        body["order_type"] = "pos";
        body["discount"] = 0;
        body["tax"] = 0;
        if (troco > 0) body["troco"] = troco;
        std::optional<qint64> employeeId;
        if (_deps.currentEmployeeId) employeeId = co_await _deps.currentEmployeeId();
        if (employeeId) body["employee_id"] = *employeeId;
        std::optional<qint64> orderId;
        PosOrderTrace trace = traceOf(body);
        // The earliest try that went unanswered is the one whose order may exist.
        if (venda->unansweredOrder) trace.sentAt = venda->unansweredOrder->sentAt;
        QCoro::Task<PosOrderPlacement> placing = orderTaking->placeOrderForTable(
            std::move(body), [&orderId](qint64 id) { orderId = id; });
        const PosOrderPlacement placement = co_await std::move(placing);
        if (placement == PosOrderPlacement::placed) {
            venda->orderDone = true;
            venda->orderId = orderId;
            venda->unansweredOrder.reset();
        } else if (placement == PosOrderPlacement::unanswered) {
            venda->unansweredOrder = std::move(trace);
        }
    } catch (const std::exception& error) {
        logVendaOrder(
            QStringLiteral("Falha ao criar pedido de verdade pra venda de PDV (venda segue "
                           "sem nota fiscal)"),
            QString::fromUtf8(error.what()), LogLevel::warning);
    }
}

QCoro::Task<bool> CaixaController::bookCreditSale(std::shared_ptr<VendaEmAndamento> venda) {
    const auto share = venda->split.find(keyCrediario);
    if (share == venda->split.end() || !(share->second > 0) || !_crediarioCliente ||
        !_crediarioCliente->id)
        co_return true;
    std::optional<QList<CreditSaleLine>> itens;
    // Items only for a sale wholly on credit: of a shared sale the account books the value alone.
    if (std::abs(share->second - totalCarrinho()) <= halfCent && venda->split.size() == 1) {
        itens.emplace();
        for (const CarrinhoItem& line : _carrinho)
            itens->append(CreditSaleLine{line.productId, line.nome, line.precoUnitario,
                                         line.quantidade, line.subtotal()});
    }
    CreditAccounts* credit = _deps.creditAccounts ? _deps.creditAccounts() : nullptr;
    try {
        bool booked = false;
        if (credit && venda->creditSent) {
            // An earlier try's answer was lost: sent again, the customer would owe it twice.
            const std::optional<bool> held =
                co_await credit->holdsSale(*_crediarioCliente->id, venda->descricao);
            if (held && *held) {
                venda->creditDone = true;
                co_return true;
            }
            if (!held) credit = nullptr;
        }
        if (credit) {
            venda->creditSent = true;
            booked = co_await credit->addSale(*_crediarioCliente->id, venda->descricao,
                                              share->second, std::move(itens));
        }
        if (!booked) {
            setErro(QStringLiteral("Falha ao registrar a venda no crediário."));
            notify();
            co_return false;
        }
    } catch (const std::exception& error) {
        setErro(QStringLiteral("Erro ao registrar crediário: ") + QString::fromUtf8(error.what()));
        notify();
        co_return false;
    }
    venda->creditDone = true;
    co_return true;
}

QCoro::Task<bool> CaixaController::recordSaleMovements(std::shared_ptr<VendaEmAndamento> venda) {
    bool result = true;
    const Json itens = saleItemsJson();
    for (const auto& [metodo, valor] : venda->split) {
        if (venda->movimentosGravados.contains(metodo)) continue;
        if (!_caixaAtivo || !_caixaAtivo->id) co_return false;
        Json movimento = Json::object();
        movimento["caixa_session_id"] = *_caixaAtivo->id;
        movimento["tipo"] = "venda";
        movimento["metodo_pagamento"] = json::toStd(metodo);
        movimento["valor"] = valor;
        movimento["descricao"] = json::toStd(venda->descricao);
        if (venda->orderId) movimento["order_id"] = *venda->orderId;
        if (metodo == keyCrediario && _crediarioCliente && _crediarioCliente->id)
            movimento["crediario_cliente_id"] = *_crediarioCliente->id;
        movimento["itens"] = itens;
        std::optional<CaixaTransacaoModel> stored;
        try {
            stored = co_await _service.registrarTransacao(std::move(movimento));
        } catch (const JsonReadError&) {
            // Only an accepted answer is read: the back end holds this movement, whatever its
            // record looks like, and a retry must not send it again.
            venda->movimentosGravados.insert(metodo);
            venda->orderDone = true;
            throw;
        }
        if (stored) {
            venda->movimentosGravados.insert(metodo);
            // Movements already went out without an order: a later order would not be theirs.
            venda->orderDone = true;
            _transacoes.prepend(*stored);
            continue;
        }
        if (metodo == keyCrediario)
            logVendaOrder(QStringLiteral("Crediário não registrado em caixa_transacoes (backend "
                                         "rejeitou). Venda preservada em crediario_transacoes."),
                          std::nullopt, LogLevel::warning);
        setErro(falhaVendaBackend);
        result = false;
    }
    co_return result;
}

QCoro::Task<bool> CaixaController::_doRegistrarVenda() {
    if (!_caixaAtivo || !_caixaAtivo->id || _carrinho.isEmpty()) co_return false;
    const double total = totalCarrinho();
    if (moneyExceeds(total, totalPago())) co_return false;
    setErro(std::nullopt);
    _ultimaVendaOrderId.reset();
    const auto refuse = [this](const QString& text) {
        setErro(text);
        notify();
        return false;
    };
    // A declined charge leaves money the customer never paid: the sale waits for a new charge.
    if (!_cartoesNaoPagos.isEmpty()) co_return refuse(cartaoNaoPagoErro);
    if (moneyExceeds(totalSemDinheiro(), total))
        co_return refuse(QStringLiteral("Voce nao pode ultrapassar o total em cartao ou PIX."));
    const auto cash = _pagamentos.find(keyDinheiro);
    const double cashAmount = cash == _pagamentos.end() ? 0 : cash->second;
    if (moneyExceeds(totalPago(), total) && !(cashAmount > 0))
        co_return refuse(
            QStringLiteral("Excedente so e permitido quando ha pagamento em dinheiro."));
    const auto credit = _pagamentos.find(keyCrediario);
    if (credit != _pagamentos.end() && credit->second > 0 &&
        (!_crediarioCliente || !_crediarioCliente->id))
        co_return refuse(
            QStringLiteral("Selecione um cliente do crediário para concluir a venda."));

    QList<QString> keys;
    QList<double> amounts;
    QList<bool> cashFlags;
    for (const auto& [metodo, valor] : _pagamentos) {
        if (metodo == keyDinheiro) continue;
        keys << metodo;
        amounts << valor;
        cashFlags << false;
    }
    if (cash != _pagamentos.end()) {
        keys << keyDinheiro;
        amounts << cash->second;
        cashFlags << true;
    }
    const TrocoAjuste ajuste = TrocoCalc::ajustar(amounts, cashFlags, total);
    if (ajuste.excedente > halfCent) co_return refuse(excedenteSoDinheiro);
    CaixaPagamentos split;
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (ajuste.valores.at(i) > 0) split[keys.at(i)] = ajuste.valores.at(i);

    Json fingerprint = Json::object();
    fingerprint["session"] = *_caixaAtivo->id;
    for (const auto& [metodo, valor] : split) fingerprint["split"][json::toStd(metodo)] = valor;
    fingerprint["troco"] = ajuste.troco;
    fingerprint["itens"] = saleItemsJson();
    fingerprint["cliente"] = json::orNull(_crediarioCliente ? _crediarioCliente->id : std::nullopt);
    if (!_vendaEmAndamento || _vendaEmAndamento->fingerprint != fingerprint) {
        _vendaEmAndamento = std::make_shared<VendaEmAndamento>();
        _vendaEmAndamento->fingerprint = std::move(fingerprint);
        _vendaEmAndamento->descricao =
            QStringLiteral("Venda PDV ") + QString::number(Clock::nowMs());
        _vendaEmAndamento->split = split;
        _vendaEmAndamento->troco = ajuste.troco;
        for (const CaixaTransacaoModel& t : _transacoes)
            if (t.id && t.tipo == QLatin1String("venda") &&
                t.descricao == _vendaEmAndamento->descricao)
                _vendaEmAndamento->othersAlike.insert(*t.id);
    }
    co_return co_await runRegistration();
}

void CaixaController::adoptStoredMovements(VendaEmAndamento& venda) const {
    // A movement whose answer was lost may be stored all the same. The session's movements were
    // just read again: one of this sale and method is already there, and is not sent twice.
    // Only a retry can find its own movements; one of another sale with the same description
    // (another PC, the same millisecond) is no proof this sale's money is booked.
    if (!venda.tried) return;
    for (const CaixaTransacaoModel& t : _transacoes) {
        if (t.tipo != QLatin1String("venda") || t.descricao != venda.descricao ||
            !t.metodoPagamento || !t.id || !t.valor || venda.othersAlike.contains(*t.id))
            continue;
        const auto sent = venda.split.find(*t.metodoPagamento);
        if (sent != venda.split.end() &&
            std::llround(*t.valor * 100) == std::llround(sent->second * 100)) {
            venda.movimentosGravados.insert(*t.metodoPagamento);
            venda.orderDone = true;
        }
    }
}

QCoro::Task<bool> CaixaController::runRegistration() {
    const std::shared_ptr<VendaEmAndamento> venda = _vendaEmAndamento;
    adoptStoredMovements(*venda);
    venda->tried = true;
    if (!venda->orderDone) co_await placePosOrder(venda);
    // An order whose answer was lost may be on the back end all the same: looked for once more
    // before the money goes out, so that the sale's movements name it (a movement stored without
    // its order never gets it).
    if (!venda->orderDone && venda->unansweredOrder) co_await placePosOrder(venda);
    _ultimaVendaOrderId = venda->orderId;
    if (!venda->creditDone) {
        const bool booked = co_await bookCreditSale(venda);
        if (!booked) co_return false;
    }
    const bool result = co_await recordSaleMovements(venda);
    if (venda->orderId && !_vendaOrderIds.contains(*venda->orderId)) {
        _vendaOrderIds.append(*venda->orderId);
        if (_vendaOrderIds.size() > keptSaleOrders) _vendaOrderIds.removeFirst();
    }
    if (result) {
        if (_ultimaVendaOrderId) _ultimaVendaEm = Clock::now();
        limparCarrinho();
    }
    notify();
    co_return result;
}

QCoro::Task<bool> CaixaController::registrarVendaExterna(QString descricao, Json itens,
                                                         Json pagamentos) {
    // The session may have been closed on another PC since this one last looked.
    co_await verificarCaixaAtivo();
    if (!_caixaAtivo || !_caixaAtivo->id) {
        logVendaOrder(
            QStringLiteral("Venda recusada: caixa fechado (") + descricao + QLatin1Char(')'),
            std::nullopt, LogLevel::warning);
        co_return false;
    }
    bool result = true;
    const Json list = vendaExternaPayments(pagamentos);
    for (const Json& pagamento : list) {
        if (!_caixaAtivo || !_caixaAtivo->id) {
            result = false;
            break;
        }
        const JsonReader r(pagamento);
        Json movimento = Json::object();
        movimento["caixa_session_id"] = *_caixaAtivo->id;
        movimento["tipo"] = "venda";
        movimento["metodo_pagamento"] = json::orNull(anyText(r, "method"));
        movimento["valor"] = r.numberOrText("amount").value_or(0);
        movimento["descricao"] = json::toStd(descricao);
        movimento["itens"] = itens;
        const std::optional<CaixaTransacaoModel> stored =
            co_await _service.registrarTransacao(std::move(movimento));
        if (stored) {
            _transacoes.prepend(*stored);
        } else {
            result = false;
        }
    }
    notify();
    co_return result;
}
