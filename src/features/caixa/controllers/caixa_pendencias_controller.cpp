#include "features/caixa/controllers/caixa_pendencias_controller.h"

#include <exception>

QCoro::Task<std::optional<CaixaExpressPendente>> CaixaPendenciasController::checarExpressaPendente(
    QDate hoje) {
    try {
        co_return co_await _repository.expressPendente(hoje);
    } catch (const std::exception&) {
        // A check that cannot be answered shows no warning; the closing goes on.
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<CaixaIfoodPendente>> CaixaPendenciasController::checarIfoodPendente() {
    try {
        co_return co_await _repository.ifoodPendente();
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<int> CaixaPendenciasController::incluirIfood(QList<std::optional<qint64>> ids,
                                                        qint64 sessionId) {
    int incluidas = 0;
    for (const std::optional<qint64>& id : ids) {
        if (!id) continue;
        try {
            if (co_await _repository.incluirIfood(*id, sessionId)) ++incluidas;
        } catch (const std::exception&) {
            // A push that failed is simply not counted.
        }
    }
    co_return incluidas;
}
