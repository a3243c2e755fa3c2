/*
 * Passes loads and commands to the service and keeps the last answers for the screens, calling
 * notify as the state changes. A load of a kept list takes a number before it waits and drops its
 * answer if a newer load of that list has begun. Commands that succeed bring the kept lists up to
 * date before they return, so a caller that awaits one resumes afterwards.
 */
#include "features/crediario/controllers/crediario_controller.h"

#include "features/crediario/domain/services/crediario_service_interface.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

constexpr int crediarioPrimeiraPagina = 1;

// In the back end's order: the customer, the description as typed, the items or else the value,
// then the interest and the due date only when there are some.
Json crediarioVendaBody(qint64 idCliente, const QString& descricao, double valor,
                        const std::optional<QString>& dataVencimento,
                        const std::optional<QList<CrediarioVendaItem>>& itens,
                        double jurosPercentual) {
    Json body = Json::object();
    body["cliente_id"] = idCliente;
    body["descricao"] = json::toStd(descricao);
    // An empty item list counts as no items, so valor is sent for it; items and valor do not go
    // out together.
    if (itens && !itens->isEmpty()) {
        Json list = Json::array();
        for (const CrediarioVendaItem& item : *itens) list.push_back(item.toJson());
        body["itens"] = std::move(list);
    } else {
        body["valor"] = valor;
    }
    // Interest of 0 or below is left out of the body, as is an empty due date, which counts the
    // same as an absent one.
    if (jurosPercentual > 0) body["juros_percentual"] = jurosPercentual;
    if (dataVencimento && !dataVencimento->isEmpty())
        body["data_vencimento"] = json::toStd(*dataVencimento);
    return body;
}

Json crediarioPagamentoBody(qint64 idCliente, const QString& descricao, double valor) {
    Json body = Json::object();
    body["cliente_id"] = idCliente;
    body["valor"] = valor;
    body["descricao"] = json::toStd(descricao);
    return body;
}

}  // namespace

// The service is held by reference and must outlive the controller and the coroutines still
// waiting on it.
CrediarioController::CrediarioController(CrediarioServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

CrediarioController::~CrediarioController() = default;

// Gives 0 while the list is absent, so the total drops to 0 while a reset load waits.
double CrediarioController::totalEmDivida() const {
    double total = 0;
    if (_clientes)
        for (const CrediarioCliente& c : *_clientes) total += c.divida();
    return total;
}

int CrediarioController::totalDevedores() const {
    int count = 0;
    if (_clientes)
        for (const CrediarioCliente& c : *_clientes) count += c.deve() ? 1 : 0;
    return count;
}

// A count rather than a flag, because commands can overlap: with two running it is 2, the first to
// end leaves 1 and isSaving stays true until the second ends. Each call needs its endSaving.
void CrediarioController::beginSaving() {
    ++_savingCount;
    notify();
}

// The commands call this before their reload, so isSaving can be false again while the lists are
// still being read.
void CrediarioController::endSaving() {
    --_savingCount;
    notify();
}

QCoro::Task<> CrediarioController::loadClientes(std::optional<QString> busca, bool reset) {
    // Forgetting the page lets the check below pass, and dropping the list tells readers that no
    // answer is there yet.
    if (reset) {
        _paginasCarregadas.clear();
        _clientes.reset();
    }
    // Without a busca the last search stays, which is how the commands reload the same view; an
    // empty text removes the search.
    if (busca) _busca = *busca;
    if (_paginasCarregadas.contains(crediarioPrimeiraPagina)) co_return;
    // Marked before the wait, so a second call in the meantime returns instead of asking twice.
    // The mark stays after a failed load, and only a reset asks again.
    _paginasCarregadas.insert(crediarioPrimeiraPagina);
    const quint64 load = ++_clientesLoad;
    _isLoading = true;
    notify();
    const std::optional<QString> search =
        _busca.isEmpty() ? std::nullopt : std::optional<QString>(_busca);
    const std::optional<CrediarioPaginado> page = co_await _service.getClientes(search);
    // If load 1 is waiting when a reset starts load 2, the answer to load 1 finds 2 here and
    // leaves. It must not touch _isLoading, which by then belongs to load 2.
    if (load != _clientesLoad) co_return;
    // The list is absent here after a first or reset load, so the append fills an empty list; a
    // failed answer leaves it empty but present.
    if (!_clientes) _clientes = QList<CrediarioCliente>();
    if (page && page->data) _clientes->append(*page->data);
    _isLoading = false;
    notify();
}

// The texts are taken by value because the coroutine goes on after its first wait, when references
// to a caller's temporaries would be gone.
QCoro::Task<std::optional<CrediarioCliente>> CrediarioController::saveCliente(
    QString nome, std::optional<QString> telefone, std::optional<QString> endereco,
    std::optional<QString> email, std::optional<qint64> id,
    std::optional<QStringList> pontosReferencia) {
    beginSaving();
    std::optional<CrediarioCliente> stored;
    if (id) {
        // The service takes the e-mail before the address, the reverse of this method's
        // parameters. Both have the same type, so a swap would still compile.
        stored = co_await _service.editCliente(*id, std::move(nome), std::move(telefone),
                                               std::move(email), std::move(endereco),
                                               std::move(pontosReferencia));
    } else {
        stored =
            co_await _service.addCliente(std::move(nome), std::move(telefone), std::move(email),
                                         std::move(endereco), std::move(pontosReferencia));
    }
    endSaving();
    // The list is read again with the kept search instead of being patched; a failure leaves it as
    // it was.
    if (stored) co_await loadClientes(std::nullopt, true);
    notify();
    co_return stored;
}

QCoro::Task<bool> CrediarioController::deleteCliente(qint64 id) {
    beginSaving();
    const bool deleted = co_await _service.deleteCliente(id);
    endSaving();
    // Takes the row out locally without a reload, so a list of 20 shows 19 until the next load.
    // The list may be absent while a reset load waits.
    if (deleted && _clientes)
        _clientes->removeIf([id](const CrediarioCliente& c) { return c.id == id; });
    notify();
    co_return deleted;
}

QCoro::Task<> CrediarioController::loadEnderecos(qint64 idCliente) {
    const quint64 load = ++_enderecosLoad;
    // Dropped before the wait, so one customer's addresses do not stay visible while another's are
    // fetched.
    _enderecos.reset();
    _isLoadingEnderecos = true;
    notify();
    std::optional<QList<CrediarioEndereco>> list = co_await _service.getEnderecos(idCliente);
    // An overtaken load leaves the list and the loading flag to the newer one.
    if (load != _enderecosLoad) co_return;
    _enderecos = list ? std::move(*list) : QList<CrediarioEndereco>();
    _isLoadingEnderecos = false;
    notify();
}

QCoro::Task<std::optional<CrediarioEndereco>> CrediarioController::saveEndereco(
    QString apelido, qint64 idCliente, QString endereco, bool ehPadrao,
    std::optional<QStringList> pontosReferencia, std::optional<qint64> enderecoId) {
    beginSaving();
    std::optional<CrediarioEndereco> stored;
    if (enderecoId) {
        // An update names only the address; idCliente is sent when adding and otherwise serves the
        // reload below.
        stored =
            co_await _service.updateEndereco(std::move(apelido), std::move(endereco), *enderecoId,
                                             ehPadrao, std::move(pontosReferencia));
    } else {
        stored = co_await _service.addEndereco(std::move(apelido), idCliente, std::move(endereco),
                                               ehPadrao, std::move(pontosReferencia));
    }
    endSaving();
    if (stored) {
        // The two reloads run one after the other, and the result is returned only after both.
        co_await loadEnderecos(idCliente);
        co_await loadClientes(std::nullopt, true);
    }
    notify();
    co_return stored;
}

// The service needs just the address id; idCliente says whose addresses to read again.
QCoro::Task<bool> CrediarioController::removerEndereco(qint64 idCliente, qint64 enderecoId) {
    beginSaving();
    const bool removed = co_await _service.deleteEndereco(enderecoId);
    endSaving();
    if (removed) {
        co_await loadEnderecos(idCliente);
        co_await loadClientes(std::nullopt, true);
    }
    notify();
    co_return removed;
}

QCoro::Task<bool> CrediarioController::definirEnderecoPadrao(qint64 idCliente, qint64 enderecoId) {
    const bool done = co_await _service.setPadraoEndereco(enderecoId);
    // A refusal reloads nothing and sends no notification, so the caller has only the returned
    // false to go by.
    if (done) {
        co_await loadEnderecos(idCliente);
        co_await loadClientes(std::nullopt, true);
    }
    co_return done;
}

QCoro::Task<> CrediarioController::loadTransacoes(qint64 idCliente) {
    const quint64 load = ++_transacoesLoad;
    _transacoes.reset();
    notify();
    const std::optional<CrediarioTransacaoPaginado> page =
        co_await _service.getTransacoes(idCliente);
    if (load != _transacoesLoad) co_return;
    // No answer and an answer without data both end as an empty list, so readers see the load as
    // finished.
    _transacoes = page && page->data ? *page->data : QList<CrediarioTransacao>();
    notify();
}

QCoro::Task<bool> CrediarioController::addVenda(qint64 idCliente, QString descricao, double valor,
                                                std::optional<QString> dataVencimento,
                                                std::optional<QList<CrediarioVendaItem>> itens,
                                                double jurosPercentual) {
    // A valor of 50 with no items, date or interest gives a body of cliente_id, descricao and
    // valor alone.
    Json body =
        crediarioVendaBody(idCliente, descricao, valor, dataVencimento, itens, jurosPercentual);
    beginSaving();
    const bool recorded = co_await _service.addVenda(std::move(body));
    endSaving();
    // Only the customers are read again; a history on show stays as it was until loadTransacoes is
    // called.
    if (recorded) co_await loadClientes(std::nullopt, true);
    co_return recorded;
}

QCoro::Task<std::optional<bool>> CrediarioController::holdsVenda(qint64 idCliente,
                                                                 QString descricao) {
    const std::optional<CrediarioTransacaoPaginado> page =
        co_await _service.getTransacoes(idCliente);
    // Not knowing is kept apart from false. A caller must test for a value first: an optional
    // holding false still counts as true in a plain condition.
    if (!page || !page->data) co_return std::nullopt;
    for (const CrediarioTransacao& t : *page->data)
        if (!t.isPagamento() && t.descricao == descricao) co_return true;
    co_return false;
}

QCoro::Task<bool> CrediarioController::addPagamento(qint64 idCliente, QString descricao,
                                                    double valor) {
    // The value goes out as given; it is not compared with the customer's debt here.
    Json body = crediarioPagamentoBody(idCliente, descricao, valor);
    beginSaving();
    const bool recorded = co_await _service.addPagamento(std::move(body));
    endSaving();
    if (recorded) co_await loadClientes(std::nullopt, true);
    co_return recorded;
}

QCoro::Task<bool> CrediarioController::updateLimite(qint64 idCliente, double limite) {
    beginSaving();
    // The limit is passed on unchanged, 0 included.
    const bool stored = co_await _service.setLimite(idCliente, limite);
    endSaving();
    if (stored) co_await loadClientes(std::nullopt, true);
    co_return stored;
}

QCoro::Task<> CrediarioController::loadProdutos(std::optional<QString> busca) {
    // The previous products stay readable while the new ones load, so isLoadingProdutos is what
    // tells readers that they are being replaced. The search text goes straight to the service and
    // is not kept for a later load.
    const quint64 load = ++_produtosLoad;
    _isLoadingProdutos = true;
    notify();
    std::optional<QList<CrediarioProduto>> list = co_await _service.getProdutos(std::move(busca));
    if (load != _produtosLoad) co_return;
    _produtos = list ? std::move(*list) : QList<CrediarioProduto>();
    _isLoadingProdutos = false;
    notify();
}
