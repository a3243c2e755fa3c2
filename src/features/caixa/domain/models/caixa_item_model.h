#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "util/json_fwd.h"

// One sold item inside a sale movement.
struct CaixaItemModel final {
    std::optional<qint64> productId;
    std::optional<QString> nome;
    std::optional<qint64> quantidade;
    std::optional<double> precoUnitario;
    // The line total after its discount.
    std::optional<double> subtotal;
    std::optional<QString> note;
    std::optional<QStringList> addOnNames;
    std::optional<QStringList> variationNames;

    static CaixaItemModel fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const CaixaItemModel&) const = default;
};
