/*
 * Sets the contract for cash-register work, with results delivered through QCoro tasks that the
 * caller awaits. It borrows CaixaAtivoAnswer from the repository's header, so a change to that
 * struct reaches both layers.
 */
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/caixa/domain/models/caixa_transacao_model.h"
#include "features/caixa/domain/repositories/caixa_repository_interface.h"
#include "util/json_fwd.h"

// The cash register as CaixaController uses it; see CaixaRepositoryInterface for each call.
class CaixaServiceInterface {
public:
    virtual ~CaixaServiceInterface() = default;

    virtual QCoro::Task<std::optional<CaixaSessionModel>> abrirCaixa(double fundoInicial) = 0;
    virtual QCoro::Task<std::optional<CaixaSessionModel>> fecharCaixa(qint64 sessionId) = 0;
    virtual QCoro::Task<std::optional<CaixaSessionModel>> getCaixaAtivo() = 0;
    // Use this where "no open session" must be told from a failed request: the first gives
    // answered true with an empty session, the second answered false.
    virtual QCoro::Task<CaixaAtivoAnswer> consultarCaixaAtivo() = 0;
    virtual QCoro::Task<std::optional<QList<CaixaTransacaoModel>>> getTransacoes(
        qint64 sessionId) = 0;
    virtual QCoro::Task<std::optional<CaixaTransacaoModel>> registrarTransacao(Json dados) = 0;
    virtual QCoro::Task<bool> excluirTransacao(qint64 id) = 0;
    virtual QCoro::Task<std::optional<QList<CaixaSessionModel>>> getHistorico(
        std::optional<QString> dataInicio, std::optional<QString> dataFim) = 0;
};
