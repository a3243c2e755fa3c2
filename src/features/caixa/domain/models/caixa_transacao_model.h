#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/caixa/domain/models/caixa_item_model.h"
#include "util/json_fwd.h"

// One movement of a session: a sale share of one payment method ("venda"), cash put in
// ("suprimento") or cash taken out ("sangria"). Amounts are positive for every kind.
struct CaixaTransacaoModel final {
    std::optional<qint64> id;
    std::optional<qint64> caixaSessionId;
    std::optional<QString> tipo;
    std::optional<QString> metodoPagamento;
    std::optional<double> valor;
    std::optional<QString> descricao;
    std::optional<QString> createdAt;
    // Lenient: some back-end listings write the order id as a text.
    std::optional<qint64> orderId;
    std::optional<QString> orderStatus;
    std::optional<QString> employeeName;
    std::optional<QList<CaixaItemModel>> itens;

    static CaixaTransacaoModel fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const CaixaTransacaoModel&) const = default;
};
