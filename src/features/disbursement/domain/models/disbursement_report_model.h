#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

namespace PayoutMethod {

// The one value the back end keeps of the method a payout went to.
struct MethodFields final {
    std::optional<QString> transactionId;

    static MethodFields fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const MethodFields&) const = default;
};

}  // namespace PayoutMethod

// The saved method a payout went to, as the payout carries it.
struct WithdrawMethod final {
    std::optional<qint64> id;
    std::optional<qint64> restaurantId;
    std::optional<qint64> deliveryManId;
    std::optional<qint64> withdrawalMethodId;
    std::optional<QString> methodName;
    // "method_fields" is an object here, not a list.
    std::optional<PayoutMethod::MethodFields> methodFields;
    std::optional<qint64> isDefault;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static WithdrawMethod fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const WithdrawMethod&) const = default;
};

// One payout of the platform to the restaurant.
struct Disbursements final {
    // The record's id: what the payment information shows as the disbursement id.
    std::optional<qint64> id;
    std::optional<qint64> disbursementId;
    std::optional<qint64> restaurantId;
    std::optional<qint64> deliveryManId;
    std::optional<double> disbursementAmount;
    std::optional<qint64> paymentMethod;
    // "completed" is the state the screens single out; the text is also its translation key.
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // Absent when the method has been deleted since.
    std::optional<WithdrawMethod> withdrawMethod;

    bool isCompleted() const { return status == QStringLiteral("completed"); }

    static Disbursements fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Disbursements&) const = default;
};

// The payout report: the totals by state and the first page of payouts.
struct DisbursementReportModel final {
    std::optional<qint64> totalSize;
    std::optional<QString> limit;
    std::optional<QString> offset;
    std::optional<double> pending;
    std::optional<double> completed;
    std::optional<double> canceled;
    std::optional<qint64> completeDay;
    // None when "disbursements" is absent or null.
    std::optional<QList<Disbursements>> disbursements;

    static DisbursementReportModel fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const DisbursementReportModel&) const = default;
};
