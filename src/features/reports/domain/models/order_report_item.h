#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// What the order report's rows and export rows share: the order, its amount and state, and how
// it came in. Every field may be missing; a number sent as text, or an integer written as a
// numeric text, is read as its number.
struct OrderReportOrder {
    std::optional<qint64> orderId;
    std::optional<double> orderAmount;
    std::optional<QString> orderStatus;
    std::optional<QString> paymentStatus;
    std::optional<QString> createdAt;
    std::optional<QString> paymentBucketLabel;
    std::optional<QString> orderType;
    std::optional<QString> tableNumber;
    std::optional<bool> isGuest;
    std::optional<QString> createdVia;

    // A table order ("pos"); anything else came by delivery.
    bool isMesa() const;
    // Made in the restaurant's own app.
    bool isFromVendorApp() const;
};

// One order of the order report's list.
struct OrderReportItem final : OrderReportOrder {
    static OrderReportItem fromJson(const Json& json);
};

// One page of the order report, with the server's totals of the whole filtered period.
struct OrderReportResponse final {
    std::optional<qint64> totalSize;
    std::optional<qint64> mesaCount;
    std::optional<double> mesaAmount;
    std::optional<double> mesaReceivedAmount;
    std::optional<double> mesaWaitingAmount;
    std::optional<qint64> deliveryCount;
    std::optional<double> deliveryAmount;
    std::optional<double> deliveryReceivedAmount;
    std::optional<double> deliveryWaitingAmount;
    std::optional<QList<OrderReportItem>> orders;

    // Throws JsonReadError for a row of "orders" that is not an object.
    static OrderReportResponse fromJson(const Json& json);
};

// One order as the export holds it, with the columns the list does not show.
struct OrderExportRow final : OrderReportOrder {
    std::optional<QString> customerName;
    std::optional<QString> employeeName;
    std::optional<QString> items;
    std::optional<QString> paymentMethod;
    std::optional<double> commissionAmount;
    std::optional<QString> commissionStatus;
    std::optional<double> serviceFeeAmount;
    std::optional<QString> serviceFeeStatus;

    static OrderExportRow fromJson(const Json& json);
};
