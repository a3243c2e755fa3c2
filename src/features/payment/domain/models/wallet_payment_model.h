#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One payment made from the wallet.
struct Transactions final {
    std::optional<qint64> id;
    std::optional<QString> fromType;
    std::optional<qint64> fromId;
    std::optional<double> currentBalance;
    std::optional<double> amount;
    // A key with underscores ("digital_payment").
    std::optional<QString> method;
    std::optional<QString> ref;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> type;
    std::optional<QString> createdBy;
    std::optional<QString> paymentMethod;
    std::optional<QString> status;
    // Shown as it comes.
    std::optional<QString> paymentTime;

    static Transactions fromJson(const Json& json);
    // The fourteen keys, absent values as null.
    Json toJson() const;

    bool operator==(const Transactions&) const = default;
};

// The answer of the wallet payment list.
struct WalletPaymentModel final {
    std::optional<qint64> totalSize;
    std::optional<qint64> limit;
    std::optional<qint64> offset;
    // Set only when the key is present and not null.
    std::optional<QList<Transactions>> transactions;

    static WalletPaymentModel fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const WalletPaymentModel&) const = default;
};
