#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The campaign report's counters of the whole period. Kept as the back end sends them and shown
// nowhere.
struct OtherData final {
    std::optional<qint64> totalCanceledCount;
    std::optional<qint64> totalDeliveredCount;
    std::optional<qint64> totalProgressCount;
    std::optional<qint64> totalFailedCount;
    std::optional<qint64> totalRefundedCount;
    std::optional<qint64> totalOnTheWayCount;
    std::optional<qint64> totalAcceptedCount;
    std::optional<qint64> totalPendingCount;
    std::optional<qint64> totalScheduledCount;

    // Throws JsonReadError for a counter that is not a JSON integer.
    static OtherData fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const OtherData&) const = default;
};

// One order that came through a platform campaign. Every field may be missing; a text where a
// number is expected is a format error.
struct Orders final {
    std::optional<qint64> orderId;
    std::optional<double> totalItemAmount;
    std::optional<double> itemDiscount;
    std::optional<double> couponDiscount;
    std::optional<double> discountedAmount;
    std::optional<double> tax;
    std::optional<double> deliveryCharge;
    std::optional<double> additionalCharge;
    std::optional<double> orderAmount;
    std::optional<QString> amountReceivedBy;
    // The key as the back end sends it ("cash_on_delivery", "digital_payment", ...).
    std::optional<QString> paymentMethod;
    std::optional<QString> orderStatus;
    // "paid", "unpaid" or another key.
    std::optional<QString> paymentStatus;

    static Orders fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Orders&) const = default;
};

// One page of the campaign report.
struct OrderReportModel final {
    // The orders of the whole period: it decides how many pages there are.
    std::optional<qint64> totalSize;
    std::optional<qint64> limit;
    // The page as the back end writes it, a text; an integer there is a format error.
    std::optional<QString> offset;
    std::optional<OtherData> otherData;
    std::optional<QList<Orders>> orders;

    // Throws JsonReadError when a field is of another type than the report's.
    static OrderReportModel fromJson(const Json& json);
    // "other_data" and "orders" only when present.
    Json toJson() const;

    bool operator==(const OrderReportModel&) const = default;
};
