#pragma once

#include <QDate>
#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/domain/repositories/caixa_pendencias_repository.h"

// The closing screen's look at sales that are not in the session yet. It keeps nothing: the
// screen holds what it was told while it is shown.
class CaixaPendenciasController final {
public:
    explicit CaixaPendenciasController(CaixaPendenciasRepository& repository)
        : _repository(repository) {}

    QCoro::Task<std::optional<CaixaExpressPendente>> checarExpressaPendente(QDate hoje);
    QCoro::Task<std::optional<CaixaIfoodPendente>> checarIfoodPendente();
    // Pushes the sales one after the other, each after the previous answer; answers how many the
    // session took. An entry without an id is passed over.
    QCoro::Task<int> incluirIfood(QList<std::optional<qint64>> ids, qint64 sessionId);

private:
    CaixaPendenciasRepository& _repository;
};
