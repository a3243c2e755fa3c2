/*
 * Passes each house-account operation on to the repository and returns its result unchanged. It
 * adds no checks, state or error handling, so none and false mean here what they mean in the
 * repository. The repository is reached through its interface, which lets the registration decide
 * on the implementation. Texts, lists and bodies are taken by value and moved onward, so a step
 * added after a call must not read them again.
 */
#include "features/crediario/domain/services/crediario_service.h"

#include "features/crediario/domain/repositories/crediario_repository_interface.h"
#include "util/json.h"

// Only a reference is kept, so the repository must outlive the service and the operations still
// running on it.
CrediarioService::CrediarioService(CrediarioRepositoryInterface& repository)
    : _repository(repository) {}

QCoro::Task<std::optional<CrediarioPaginado>> CrediarioService::getClientes(
    std::optional<QString> search) {
    co_return co_await _repository.getClientes(std::move(search));
}

QCoro::Task<std::optional<CrediarioCliente>> CrediarioService::addCliente(
    QString nome, std::optional<QString> telefone, std::optional<QString> email,
    std::optional<QString> endereco, std::optional<QStringList> pontosReferencia) {
    co_return co_await _repository.addCliente(std::move(nome), std::move(telefone),
                                              std::move(email), std::move(endereco),
                                              std::move(pontosReferencia));
}

// The same arguments as addCliente after the id, but none and an empty landmark list differ here:
// the repository sends the empty one and leaves out none.
QCoro::Task<std::optional<CrediarioCliente>> CrediarioService::editCliente(
    qint64 id, QString nome, std::optional<QString> telefone, std::optional<QString> email,
    std::optional<QString> endereco, std::optional<QStringList> pontosReferencia) {
    co_return co_await _repository.editCliente(id, std::move(nome), std::move(telefone),
                                               std::move(email), std::move(endereco),
                                               std::move(pontosReferencia));
}

QCoro::Task<bool> CrediarioService::deleteCliente(qint64 id) {
    co_return co_await _repository.deleteCliente(id);
}

QCoro::Task<std::optional<QList<CrediarioEndereco>>> CrediarioService::getEnderecos(
    qint64 idCliente) {
    co_return co_await _repository.getEnderecos(idCliente);
}

// The customer's id stands between the two texts here, whereas updateEndereco takes both texts
// first and then the address's id.
QCoro::Task<std::optional<CrediarioEndereco>> CrediarioService::addEndereco(
    QString apelido, qint64 idCliente, QString endereco, bool ehPadrao,
    std::optional<QStringList> pontosReferencia) {
    co_return co_await _repository.addEndereco(std::move(apelido), idCliente, std::move(endereco),
                                               ehPadrao, std::move(pontosReferencia));
}

QCoro::Task<std::optional<CrediarioEndereco>> CrediarioService::updateEndereco(
    QString apelido, QString endereco, qint64 enderecoId, bool ehPadrao,
    std::optional<QStringList> pontosReferencia) {
    // The label and the address are neighbouring arguments of the same type, so swapping them
    // would still compile.
    co_return co_await _repository.updateEndereco(
        std::move(apelido), std::move(endereco), enderecoId, ehPadrao, std::move(pontosReferencia));
}

QCoro::Task<bool> CrediarioService::deleteEndereco(qint64 enderecoId) {
    co_return co_await _repository.deleteEndereco(enderecoId);
}

QCoro::Task<bool> CrediarioService::setPadraoEndereco(qint64 enderecoId) {
    co_return co_await _repository.setPadraoEndereco(enderecoId);
}

QCoro::Task<std::optional<CrediarioTransacaoPaginado>> CrediarioService::getTransacoes(
    qint64 idCliente) {
    co_return co_await _repository.getTransacoes(idCliente);
}

// Takes the finished JSON, so the caller is the one that decides on its keys; the same holds for
// addPagamento.
QCoro::Task<bool> CrediarioService::addVenda(Json body) {
    co_return co_await _repository.addVenda(std::move(body));
}

QCoro::Task<bool> CrediarioService::addPagamento(Json body) {
    co_return co_await _repository.addPagamento(std::move(body));
}

QCoro::Task<bool> CrediarioService::setLimite(qint64 idCliente, double limite) {
    co_return co_await _repository.setLimite(idCliente, limite);
}

// None means a failed or unreadable call, and an empty list an answer without products.
QCoro::Task<std::optional<QList<CrediarioProduto>>> CrediarioService::getProdutos(
    std::optional<QString> search) {
    co_return co_await _repository.getProdutos(std::move(search));
}
