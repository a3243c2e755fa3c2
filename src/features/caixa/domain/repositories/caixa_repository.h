/*
 * Declares the cash-register repository, which works through an ApiClient and a lookup for the
 * restaurant, both kept for as long as the object lives. The calls are reached as coroutines
 * through CaixaRepositoryInterface, while the history address is built by a static function that
 * needs no instance.
 */
#pragma once

#include "features/caixa/domain/repositories/caixa_repository_interface.h"
#include "features/caixa/domain/repositories/caixa_restaurant_lookup.h"

class ApiClient;

class CaixaRepository final : public CaixaRepositoryInterface {
public:
    CaixaRepository(ApiClient& apiClient, CaixaRestaurantLookup restaurantId);

    QCoro::Task<std::optional<CaixaSessionModel>> abrirCaixa(double fundoInicial) override;
    QCoro::Task<std::optional<CaixaSessionModel>> fecharCaixa(qint64 sessionId) override;
    QCoro::Task<std::optional<CaixaSessionModel>> getCaixaAtivo() override;
    QCoro::Task<CaixaAtivoAnswer> consultarCaixaAtivo() override;
    QCoro::Task<std::optional<QList<CaixaTransacaoModel>>> getTransacoes(qint64 sessionId) override;
    QCoro::Task<std::optional<CaixaTransacaoModel>> registrarTransacao(Json dados) override;
    QCoro::Task<bool> excluirTransacao(qint64 id) override;
    QCoro::Task<std::optional<QList<CaixaSessionModel>>> getHistorico(
        std::optional<QString> dataInicio, std::optional<QString> dataFim) override;

    // "/api/v1/vendor/caixa/historico" with the query of the dates that are given and not empty.
    static QString historicoUri(const std::optional<QString>& dataInicio,
                                const std::optional<QString>& dataFim);

private:
    static std::optional<CaixaSessionModel> readOpened(const Json& body, int status);

    // Held by reference and not owned: the client must outlive this object.
    ApiClient& _apiClient;
    // A callable, not a fixed id, so its answer can differ between calls; it may also be none.
    CaixaRestaurantLookup _restaurantId;
};
