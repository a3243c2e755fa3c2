/*
 * Forwards each cash-register call to the repository and hands back the task the repository made.
 * The forwarding functions are not coroutines themselves, as they hold no co_await or co_return,
 * so a result, a none or an exception reaches the caller just as the repository's task delivers
 * it.
 */
#include "features/caixa/domain/services/caixa_service.h"

#include "features/caixa/domain/repositories/caixa_repository_interface.h"
#include "util/json.h"

CaixaService::CaixaService(CaixaRepositoryInterface& repository) : _repository(repository) {}

QCoro::Task<std::optional<CaixaSessionModel>> CaixaService::abrirCaixa(double fundoInicial) {
    return _repository.abrirCaixa(fundoInicial);
}

QCoro::Task<std::optional<CaixaSessionModel>> CaixaService::fecharCaixa(qint64 sessionId) {
    return _repository.fecharCaixa(sessionId);
}

QCoro::Task<std::optional<CaixaSessionModel>> CaixaService::getCaixaAtivo() {
    return _repository.getCaixaAtivo();
}

QCoro::Task<CaixaAtivoAnswer> CaixaService::consultarCaixaAtivo() {
    return _repository.consultarCaixaAtivo();
}

QCoro::Task<std::optional<QList<CaixaTransacaoModel>>> CaixaService::getTransacoes(
    qint64 sessionId) {
    return _repository.getTransacoes(sessionId);
}

QCoro::Task<std::optional<CaixaTransacaoModel>> CaixaService::registrarTransacao(Json dados) {
    // Passed on as an rvalue, since the body is not read here again.
    return _repository.registrarTransacao(std::move(dados));
}

QCoro::Task<bool> CaixaService::excluirTransacao(qint64 id) {
    return _repository.excluirTransacao(id);
}

QCoro::Task<std::optional<QList<CaixaSessionModel>>> CaixaService::getHistorico(
    std::optional<QString> dataInicio, std::optional<QString> dataFim) {
    // Both dates are given up here, so nothing may read them after this call.
    return _repository.getHistorico(std::move(dataInicio), std::move(dataFim));
}
