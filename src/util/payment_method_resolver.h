#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "util/payment_order_view.h"

// Reduces the overlapping payment fields of an order to one key: "cash", "pix", "credit", "debit"
// or "crediario"; when nothing fits, the normalised payment-method text itself.
class PaymentMethodResolver final {
public:
    PaymentMethodResolver() = delete;

    using Translate = std::function<QString(const QString& key)>;

    static QString key(const PaymentOrderView& order);
    // The key's Portuguese label; any other key shows the order's payment method through the
    // translation table (`translate`; the program's table when none is given).
    static QString label(const PaymentOrderView& order, const Translate& translate = {});
    // "Troco para R$ 50,00" for a cash order with a change-for amount; nothing otherwise.
    static std::optional<QString> changeInfo(const PaymentOrderView& order);

    // Accents folded (not å or ñ), then lower case; no trimming.
    static QString _normalize(const QString& text);
};
