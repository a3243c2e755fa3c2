#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "util/json_fwd.h"

// The house-account records as the back end sends them. Integers must be JSON integers, amounts
// any JSON number, texts JSON strings: a value of another type throws JsonReadError, and with it
// the whole answer that holds it fails. Landmarks are the one lenient field.

// One saved address of a credit customer.
struct CrediarioEndereco final {
    std::optional<qint64> id;
    QString apelido = QStringLiteral("Casa");
    QString endereco;
    QStringList pontosReferencia;
    // True only for JSON true or the integer 1.
    bool isPadrao = false;

    static CrediarioEndereco fromJson(const Json& json);
    // "id" only when there is one, then "apelido", "endereco", "pontos_referencia", "is_padrao".
    Json toJson() const;

    bool operator==(const CrediarioEndereco&) const = default;
};

// One credit customer with the running debt of the account.
struct CrediarioCliente final {
    std::optional<qint64> id;
    std::optional<QString> nome;
    std::optional<QString> email;
    std::optional<QString> telefone;
    std::optional<QString> image;
    // Below 0 is a credit in the customer's favour.
    std::optional<double> totalDivida;
    // 0 or none: no limit.
    std::optional<double> limiteCredito;
    std::optional<QString> endereco;
    std::optional<QStringList> pontosReferencia;
    QList<CrediarioEndereco> enderecos;

    static CrediarioCliente fromJson(const Json& json);
    // The nine values from "id" to "pontos_referencia", null where absent; no addresses.
    Json toJson() const;

    // An absent debt or limit counts as 0.
    double divida() const { return totalDivida.value_or(0); }
    double limite() const { return limiteCredito.value_or(0); }
    bool deve() const { return divida() > 0; }
    // A debt equal to the limit is not over it; without a limit nobody is.
    bool acimaDoLimite() const { return limite() > 0 && divida() > limite(); }

    bool operator==(const CrediarioCliente&) const = default;
};

// One item of a credit sale.
struct CrediarioVendaItem final {
    std::optional<qint64> id;
    std::optional<qint64> productId;
    std::optional<QString> nomeItem;
    std::optional<double> precoUnit;
    std::optional<qint64> quantidade;
    // As the back end computed it.
    std::optional<double> subtotal;

    static CrediarioVendaItem fromJson(const Json& json);
    // What a sale sends for the item: "product_id", "nome_item", "preco_unit", "quantidade".
    Json toJson() const;

    bool operator==(const CrediarioVendaItem&) const = default;
};

// One movement of an account: a payment, or a sale with its interest and items.
struct CrediarioTransacao final {
    std::optional<qint64> id;
    std::optional<qint64> clienteId;
    std::optional<QString> tipo;
    // With the interest, for a sale that has some.
    std::optional<double> valor;
    std::optional<double> valorOriginal;
    std::optional<double> jurosPercentual;
    std::optional<double> jurosValor;
    std::optional<QString> descricao;
    // Kept as received.
    std::optional<QString> dataVencimento;
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QList<CrediarioVendaItem>> itens;

    static CrediarioTransacao fromJson(const Json& json);
    // From "id" to "created_at", null where absent; no items.
    Json toJson() const;

    bool isPagamento() const { return tipo == QLatin1String("pagamento"); }

    bool operator==(const CrediarioTransacao&) const = default;
};

// A product offered by the credit-sale sheet.
struct CrediarioProduto final {
    qint64 id = 0;
    QString nome;
    double preco = 0;
    QString stockType = QStringLiteral("unlimited");
    std::optional<qint64> estoque;

    // Throws JsonReadError without an integer "id".
    static CrediarioProduto fromJson(const Json& json);
    // A limited product with less than one unit (none counts as 0) cannot be sold.
    bool semEstoque() const {
        return stockType == QLatin1String("limited") && estoque.value_or(0) < 1;
    }

    bool operator==(const CrediarioProduto&) const = default;
};

// The customer list's answer.
struct CrediarioPaginado final {
    std::optional<qint64> totalSize;
    // None when the answer held no list.
    std::optional<QList<CrediarioCliente>> data;

    static CrediarioPaginado fromJson(const Json& json);
};

// The movement list's answer.
struct CrediarioTransacaoPaginado final {
    std::optional<QList<CrediarioTransacao>> data;

    static CrediarioTransacaoPaginado fromJson(const Json& json);
};
