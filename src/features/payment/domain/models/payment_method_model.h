#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One of the restaurant's accepted payment methods.
struct PaymentMethodModel final {
    std::optional<qint64> id;
    QString method_key;
    QString method_name;
    bool enabled = false;
    qint64 sort_order = 0;

    // Throws JsonReadError when a key or name is missing or a value has another type.
    static PaymentMethodModel fromJson(const Json& json);
    Json toJson() const;

    // The six built-in methods, only cash on; a fresh list on every call.
    static QList<PaymentMethodModel> defaults();

    // "D", "P", "C", "DB", "VA", "N"; the key's first letter upper-cased for any other key, "?"
    // for an empty key.
    QString shortcut() const;
    // A Material icon of the method.
    QString icon() const;
    QColor color() const;
    // "D – Dinheiro".
    QString displayLabel() const;
    // "cash_on_delivery" for cash, "digital_payment" for the rest.
    QString apiMethod() const;
    bool isMandatory() const;
    bool isPix() const;

    bool operator==(const PaymentMethodModel&) const = default;
};
