/*
 * Sets the asynchronous contract for customers, their addresses, their transactions and the
 * products on sale. Each call returns a QCoro task to be awaited. Calls that yield data give an
 * optional, which keeps a missing result apart from an empty list, while deletions, settings,
 * sales and payments give only a bool.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/crediario/domain/models/crediario_model.h"
#include "util/json_fwd.h"

// The house accounts as the controller uses them; see CrediarioRepositoryInterface.
class CrediarioServiceInterface {
public:
    virtual ~CrediarioServiceInterface() = default;

    // Arguments go by value throughout: a coroutine copies its parameters into its frame, whereas
    // a reference parameter could outlive the caller's object.
    virtual QCoro::Task<std::optional<CrediarioPaginado>> getClientes(
        std::optional<QString> search) = 0;
    virtual QCoro::Task<std::optional<CrediarioCliente>> addCliente(
        QString nome, std::optional<QString> telefone, std::optional<QString> email,
        std::optional<QString> endereco, std::optional<QStringList> pontosReferencia) = 0;
    virtual QCoro::Task<std::optional<CrediarioCliente>> editCliente(
        qint64 id, QString nome, std::optional<QString> telefone, std::optional<QString> email,
        std::optional<QString> endereco, std::optional<QStringList> pontosReferencia) = 0;
    virtual QCoro::Task<bool> deleteCliente(qint64 id) = 0;
    virtual QCoro::Task<std::optional<QList<CrediarioEndereco>>> getEnderecos(qint64 idCliente) = 0;
    virtual QCoro::Task<std::optional<CrediarioEndereco>> addEndereco(
        QString apelido, qint64 idCliente, QString endereco, bool ehPadrao,
        std::optional<QStringList> pontosReferencia) = 0;
    // The id here is the address's, in third place, whereas addEndereco takes the customer's id
    // second. Both are qint64, so the compiler can't tell one kind from the other.
    virtual QCoro::Task<std::optional<CrediarioEndereco>> updateEndereco(
        QString apelido, QString endereco, qint64 enderecoId, bool ehPadrao,
        std::optional<QStringList> pontosReferencia) = 0;
    virtual QCoro::Task<bool> deleteEndereco(qint64 enderecoId) = 0;
    virtual QCoro::Task<bool> setPadraoEndereco(qint64 enderecoId) = 0;
    virtual QCoro::Task<std::optional<CrediarioTransacaoPaginado>> getTransacoes(
        qint64 idCliente) = 0;
    virtual QCoro::Task<bool> addVenda(Json body) = 0;
    virtual QCoro::Task<bool> addPagamento(Json body) = 0;
    virtual QCoro::Task<bool> setLimite(qint64 idCliente, double limite) = 0;
    virtual QCoro::Task<std::optional<QList<CrediarioProduto>>> getProdutos(
        std::optional<QString> search) = 0;
};
