/*
 * Declares the voiding service over a borrowed repository interface; the repository must stay
 * alive while the service or one of its tasks is in use.
 */
#pragma once

#include "features/fiscal/domain/services/inutilizacao_service_interface.h"

class InutilizacaoService final : public InutilizacaoServiceInterface {
public:
    explicit InutilizacaoService(InutilizacaoRepositoryInterface& repository)
        : _repository(repository) {}

    QCoro::Task<std::optional<QList<InutilizacaoModel>>> getList() override;
    QCoro::Task<std::optional<QString>> add(InutilizacaoModel model) override;

private:
    InutilizacaoRepositoryInterface& _repository;
};
