#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// The partial payments of a table order as the back end answers them. Every reply is read key by
// key and never fails as a whole: a value of an unexpected kind reads as its field's empty value.

// One method's part of a payment.
struct PartialPaymentSplit final {
    QString method;
    double amount = 0;
    std::optional<QString> note;

    static PartialPaymentSplit fromJson(const Json& json);
    // "note" only when there is one.
    Json toJson() const;
    bool operator==(const PartialPaymentSplit&) const = default;
};

struct PartialPayment final {
    std::optional<qint64> id;
    qint64 order_id = 0;
    double amount = 0;
    QString payment_method;
    std::optional<QString> note;
    bool active = false;
    std::optional<QDateTime> created_at;
    std::optional<QDateTime> reversed_at;
    QList<PartialPaymentSplit> split;

    static PartialPayment fromJson(const Json& json);
    bool operator==(const PartialPayment&) const = default;
};

struct PartialPaymentSummary final {
    qint64 order_id = 0;
    double order_total = 0;
    double total_paid = 0;
    double remaining = 0;
    QList<PartialPayment> payments;

    static PartialPaymentSummary fromJson(const Json& json);
    bool operator==(const PartialPaymentSummary&) const = default;
};

// The lenient reading rules these replies share.
namespace PosReading {
qint64 integer(const Json& object, const char* key);
std::optional<qint64> optionalInteger(const Json& object, const char* key);
double decimal(const Json& object, const char* key);
std::optional<QString> text(const Json& object, const char* key);
std::optional<QDateTime> date(const Json& object, const char* key);
template <class T>
QList<T> list(const Json& object, const char* key);
}  // namespace PosReading
