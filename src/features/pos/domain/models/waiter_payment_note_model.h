#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/pos/domain/models/partial_payment_model.h"
#include "util/json_fwd.h"

// The payment a waiter recorded for an order for the cashier to check.
struct WaiterPaymentNoteModel final {
    qint64 id = 0;
    qint64 order_id = 0;
    std::optional<QString> table_number;
    std::optional<QString> employee_name;
    // "requested" or "saved".
    QString status = QStringLiteral("requested");
    std::optional<double> total_amount;
    // Only whether the server holds a confirmation time.
    bool confirmed_at = false;
    QList<PartialPaymentSplit> split;

    static WaiterPaymentNoteModel fromJson(const Json& json);
    bool operator==(const WaiterPaymentNoteModel&) const = default;
};
