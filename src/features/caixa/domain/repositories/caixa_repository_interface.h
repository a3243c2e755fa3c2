#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/caixa/domain/models/caixa_transacao_model.h"
#include "interface/repository_interface.h"
#include "util/json_fwd.h"

// What the back end said of the open session: `answered` only for a read answer (status 200), so
// a failed request is never taken for "no session is open".
struct CaixaAtivoAnswer final {
    bool answered = false;
    std::optional<CaixaSessionModel> session;
};

// The cash register on the back end: the session (open, close, the open one, history) and its
// movements. Every failure answers none (false for a deletion); a record of the wrong shape throws
// JsonReadError out of every call but the opening.
class CaixaRepositoryInterface : public RepositoryInterface {
public:
    ~CaixaRepositoryInterface() override = default;

    // A session the restaurant already had open comes back as if it had just been opened.
    virtual QCoro::Task<std::optional<CaixaSessionModel>> abrirCaixa(double fundoInicial) = 0;
    virtual QCoro::Task<std::optional<CaixaSessionModel>> fecharCaixa(qint64 sessionId) = 0;
    // None also when the restaurant has no open session.
    virtual QCoro::Task<std::optional<CaixaSessionModel>> getCaixaAtivo() = 0;
    virtual QCoro::Task<CaixaAtivoAnswer> consultarCaixaAtivo() = 0;
    virtual QCoro::Task<std::optional<QList<CaixaTransacaoModel>>> getTransacoes(
        qint64 sessionId) = 0;
    // dados: the movement's JSON object, written as the body.
    virtual QCoro::Task<std::optional<CaixaTransacaoModel>> registrarTransacao(Json dados) = 0;
    virtual QCoro::Task<bool> excluirTransacao(qint64 id) = 0;
    // Dates as "yyyy-MM-dd"; an empty or absent one is left out of the query.
    virtual QCoro::Task<std::optional<QList<CaixaSessionModel>>> getHistorico(
        std::optional<QString> dataInicio, std::optional<QString> dataFim) = 0;
};
