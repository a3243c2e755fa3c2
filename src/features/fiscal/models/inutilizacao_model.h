#pragma once

#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The document model of a voided range.
enum class InutilizacaoModelo { nfce, nfe };

// "NFC-e" or "NF-e".
QString inutilizacaoModeloLabel(InutilizacaoModelo modelo);

// One request to void a range of unused document numbers.
struct InutilizacaoModel final {
    std::optional<qint64> id;
    InutilizacaoModelo modelo = InutilizacaoModelo::nfce;
    qint64 serie = 0;
    qint64 numeroInicial = 0;
    qint64 numeroFinal = 0;
    QString justificativa;
    QString status = QStringLiteral("pendente");
    std::optional<QString> createdAt;

    // Throws JsonReadError for a key of another type.
    static InutilizacaoModel fromJson(const Json& json);
    // All eight keys in order, unset ones as null.
    Json toJson() const;

    bool operator==(const InutilizacaoModel&) const = default;
};
