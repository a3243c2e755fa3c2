#pragma once

#include <QString>

#include <optional>

#include "api/api_client.h"

// The order status-update request as the controller fills it; the repository adds the token.
struct UpdateStatusModel final {
    std::optional<QString> token;
    std::optional<qint64> orderId;
    std::optional<QString> status;
    std::optional<QString> otp;
    std::optional<QString> processingTime;
    QString method = QStringLiteral("put");
    std::optional<QString> reason;
    // JSON text of the cash-register split.
    std::optional<QString> caixaSplit;
    // JSON text of the item lines.
    std::optional<QString> itens;

    // The form fields in the order the back end reads them; every value a text. "reason",
    // "caixa_split" and "itens" go only when they hold something.
    FormFields toFormFields() const;
};
