#include "features/print_job/helpers/dispatched_caixa_printing.h"

#include "features/print_job/helpers/print_dispatcher.h"

QCoro::Task<bool> DispatchedCaixaPrinting::printCaixaMovimento(QString dataHora, QString descricao,
                                                               std::optional<QString> metodoLabel,
                                                               QString tipoLabel, double valor,
                                                               bool respectAutoPrintSettings) {
    co_return co_await PrintDispatcher::printCaixaMovimento(
        std::move(dataHora), std::move(descricao), std::move(metodoLabel), std::move(tipoLabel),
        valor, respectAutoPrintSettings);
}

QCoro::Task<bool> DispatchedCaixaPrinting::printCaixaAbertura(CaixaSessionModel session) {
    co_return co_await PrintDispatcher::printCaixaAbertura(std::move(session));
}

QCoro::Task<bool> DispatchedCaixaPrinting::printCaixaFechamento(qint64 sessionId) {
    co_return co_await PrintDispatcher::printCaixaFechamento(sessionId);
}
