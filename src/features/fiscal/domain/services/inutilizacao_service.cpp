/*
 * Forwards the voiding calls to the repository and awaits them; the model is moved, not copied
 * again.
 */
#include "features/fiscal/domain/services/inutilizacao_service.h"

QCoro::Task<std::optional<QList<InutilizacaoModel>>> InutilizacaoService::getList() {
    co_return co_await _repository.getList();
}

QCoro::Task<std::optional<QString>> InutilizacaoService::add(InutilizacaoModel model) {
    co_return co_await _repository.add(std::move(model));
}
