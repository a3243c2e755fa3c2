#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "util/json_fwd.h"

// A movement as a session lists it: the short form, whose items are kept exactly as received.
struct CaixaTransacaoResumoModel final {
    std::optional<qint64> id;
    std::optional<QString> tipo;
    std::optional<QString> metodoPagamento;
    std::optional<double> valor;
    std::optional<QString> descricao;
    // Whatever the back end sent under "itens"; null when it sent nothing. Shared because the
    // value is never changed once read.
    std::shared_ptr<const Json> itens;
    std::optional<QString> createdAt;

    static CaixaTransacaoResumoModel fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const CaixaTransacaoResumoModel& other) const;
};
