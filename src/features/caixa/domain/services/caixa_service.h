/*
 * Declares the layer between the users of CaixaServiceInterface and the repository. Its one piece
 * of state is a reference, so it has no session data that could fall out of step with the back
 * end.
 */
#pragma once

#include "features/caixa/domain/services/caixa_service_interface.h"

class CaixaRepositoryInterface;

// Hands every call to the repository unchanged.
class CaixaService final : public CaixaServiceInterface {
public:
    explicit CaixaService(CaixaRepositoryInterface& repository);

    QCoro::Task<std::optional<CaixaSessionModel>> abrirCaixa(double fundoInicial) override;
    QCoro::Task<std::optional<CaixaSessionModel>> fecharCaixa(qint64 sessionId) override;
    QCoro::Task<std::optional<CaixaSessionModel>> getCaixaAtivo() override;
    QCoro::Task<CaixaAtivoAnswer> consultarCaixaAtivo() override;
    QCoro::Task<std::optional<QList<CaixaTransacaoModel>>> getTransacoes(qint64 sessionId) override;
    QCoro::Task<std::optional<CaixaTransacaoModel>> registrarTransacao(Json dados) override;
    QCoro::Task<bool> excluirTransacao(qint64 id) override;
    QCoro::Task<std::optional<QList<CaixaSessionModel>>> getHistorico(
        std::optional<QString> dataInicio, std::optional<QString> dataFim) override;

private:
    // Not owned: the repository must outlive the service, as each call goes through it.
    CaixaRepositoryInterface& _repository;
};
