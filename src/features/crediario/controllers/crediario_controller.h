#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/crediario/domain/models/crediario_model.h"

class CrediarioServiceInterface;

// The one holder of the house accounts for every screen of the process: the customers of page 1
// with their search text, the history, addresses and products last loaded, and the flags of what
// runs. Every credit operation of the program goes through it. A failed load leaves an empty list;
// a failed command changes no list and shows nothing: its caller says what went wrong.
class CrediarioController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CrediarioController)

public:
    explicit CrediarioController(CrediarioServiceInterface& service, QObject* parent = nullptr);
    ~CrediarioController() override;

    // Page 1 of the list for the search text, at most 20; absent before the first load and while
    // a reset load waits for its answer.
    const std::optional<QList<CrediarioCliente>>& clientes() const { return _clientes; }
    const QString& busca() const { return _busca; }
    const QSet<int>& paginasCarregadas() const { return _paginasCarregadas; }
    bool isLoading() const { return _isLoading; }
    // One flag for every command, so each open sheet holds its button back while any runs.
    bool isSaving() const { return _savingCount > 0; }
    // Absent while a history load runs.
    const std::optional<QList<CrediarioTransacao>>& transacoes() const { return _transacoes; }
    const std::optional<QList<CrediarioEndereco>>& enderecos() const { return _enderecos; }
    bool isLoadingEnderecos() const { return _isLoadingEnderecos; }
    const std::optional<QList<CrediarioProduto>>& produtos() const { return _produtos; }
    bool isLoadingProdutos() const { return _isLoadingProdutos; }

    // Over the loaded customers only; an absent debt counts as 0.
    double totalEmDivida() const;
    int totalDevedores() const;

    // Without reset, nothing is asked once page 1 was; a given busca is kept for the next load
    // either way.
    QCoro::Task<> loadClientes(std::optional<QString> busca = std::nullopt, bool reset = false);
    // No id creates a customer.
    QCoro::Task<std::optional<CrediarioCliente>> saveCliente(
        QString nome, std::optional<QString> telefone = std::nullopt,
        std::optional<QString> endereco = std::nullopt, std::optional<QString> email = std::nullopt,
        std::optional<qint64> id = std::nullopt,
        std::optional<QStringList> pontosReferencia = std::nullopt);
    QCoro::Task<bool> deleteCliente(qint64 id);
    QCoro::Task<> loadEnderecos(qint64 idCliente);
    // No enderecoId adds an address.
    QCoro::Task<std::optional<CrediarioEndereco>> saveEndereco(
        QString apelido, qint64 idCliente, QString endereco, bool ehPadrao,
        std::optional<QStringList> pontosReferencia = std::nullopt,
        std::optional<qint64> enderecoId = std::nullopt);
    QCoro::Task<bool> removerEndereco(qint64 idCliente, qint64 enderecoId);
    QCoro::Task<bool> definirEnderecoPadrao(qint64 idCliente, qint64 enderecoId);
    QCoro::Task<> loadTransacoes(qint64 idCliente);
    // With items the sale is their sum on the server and valor is not sent. The limit is never
    // checked here: a customer over it can still buy.
    QCoro::Task<bool> addVenda(qint64 idCliente, QString descricao, double valor,
                               std::optional<QString> dataVencimento = std::nullopt,
                               std::optional<QList<CrediarioVendaItem>> itens = std::nullopt,
                               double jurosPercentual = 0);
    QCoro::Task<bool> addPagamento(qint64 idCliente, QString descricao, double valor);
    // Whether the customer's latest movements hold a sale of this description; read without
    // touching the movements a screen shows. None when they cannot be read.
    QCoro::Task<std::optional<bool>> holdsVenda(qint64 idCliente, QString descricao);
    // 0 means no limit.
    QCoro::Task<bool> updateLimite(qint64 idCliente, double limite);
    QCoro::Task<> loadProdutos(std::optional<QString> busca = std::nullopt);

private:
    void beginSaving();
    void endSaving();

    CrediarioServiceInterface& _service;
    std::optional<QList<CrediarioCliente>> _clientes;
    QString _busca;
    QSet<int> _paginasCarregadas;
    bool _isLoading = false;
    int _savingCount = 0;
    std::optional<QList<CrediarioTransacao>> _transacoes;
    std::optional<QList<CrediarioEndereco>> _enderecos;
    bool _isLoadingEnderecos = false;
    std::optional<QList<CrediarioProduto>> _produtos;
    bool _isLoadingProdutos = false;
    // Raised by every load of a list: an answer that comes after a newer load of the same list was
    // asked for is dropped, so the list shows what the last load asked for.
    quint64 _clientesLoad = 0;
    quint64 _transacoesLoad = 0;
    quint64 _enderecosLoad = 0;
    quint64 _produtosLoad = 0;
};
