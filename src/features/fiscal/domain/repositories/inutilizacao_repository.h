/*
 * Carries the voiding requests to and from the back end over a borrowed ApiClient, which must
 * outlive the repository and its unfinished tasks.
 */
#pragma once

#include "features/fiscal/domain/repositories/inutilizacao_repository_interface.h"

class ApiClient;

class InutilizacaoRepository final : public InutilizacaoRepositoryInterface {
public:
    explicit InutilizacaoRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

    QCoro::Task<std::optional<QList<InutilizacaoModel>>> getList() override;
    QCoro::Task<std::optional<QString>> add(InutilizacaoModel model) override;

private:
    ApiClient& _apiClient;
};
