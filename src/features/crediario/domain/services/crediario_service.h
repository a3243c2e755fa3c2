/*
 * Declares the concrete service behind CrediarioServiceInterface: calls on customers, addresses,
 * transactions and products arrive here and leave through the one repository reference it holds.
 * It keeps no other state, so nothing in this class ties one call to an earlier one.
 */
#pragma once

#include "features/crediario/domain/services/crediario_service_interface.h"

// A forward declaration is enough for a reference member; the code that defines the methods needs
// the full type.
class CrediarioRepositoryInterface;

// Hands every call to the repository unchanged.
class CrediarioService final : public CrediarioServiceInterface {
public:
    // The repository is borrowed, not owned: it must outlive this service and the tasks still
    // running from it. The explicit keyword stops a repository from turning into a service by
    // implicit conversion.
    explicit CrediarioService(CrediarioRepositoryInterface& repository);

    QCoro::Task<std::optional<CrediarioPaginado>> getClientes(
        std::optional<QString> search) override;
    QCoro::Task<std::optional<CrediarioCliente>> addCliente(
        QString nome, std::optional<QString> telefone, std::optional<QString> email,
        std::optional<QString> endereco, std::optional<QStringList> pontosReferencia) override;
    QCoro::Task<std::optional<CrediarioCliente>> editCliente(
        qint64 id, QString nome, std::optional<QString> telefone, std::optional<QString> email,
        std::optional<QString> endereco, std::optional<QStringList> pontosReferencia) override;
    QCoro::Task<bool> deleteCliente(qint64 id) override;
    QCoro::Task<std::optional<QList<CrediarioEndereco>>> getEnderecos(qint64 idCliente) override;
    QCoro::Task<std::optional<CrediarioEndereco>> addEndereco(
        QString apelido, qint64 idCliente, QString endereco, bool ehPadrao,
        std::optional<QStringList> pontosReferencia) override;
    QCoro::Task<std::optional<CrediarioEndereco>> updateEndereco(
        QString apelido, QString endereco, qint64 enderecoId, bool ehPadrao,
        std::optional<QStringList> pontosReferencia) override;
    QCoro::Task<bool> deleteEndereco(qint64 enderecoId) override;
    QCoro::Task<bool> setPadraoEndereco(qint64 enderecoId) override;
    QCoro::Task<std::optional<CrediarioTransacaoPaginado>> getTransacoes(qint64 idCliente) override;
    QCoro::Task<bool> addVenda(Json body) override;
    QCoro::Task<bool> addPagamento(Json body) override;
    QCoro::Task<bool> setLimite(qint64 idCliente, double limite) override;
    QCoro::Task<std::optional<QList<CrediarioProduto>>> getProdutos(
        std::optional<QString> search) override;

private:
    CrediarioRepositoryInterface& _repository;
};
