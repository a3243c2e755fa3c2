/*
 * Recognises an order or a payment whose answer was lost by comparing what the back end lists with
 * what was sent. mayBe() filters an order by its head fields and sameLines() compares its details,
 * while holdsNewPayment() does the same for a table's payments. Missing or unreadable data counts
 * as no match.
 */
#include "features/pos/helpers/pos_order_lookup.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_rounding.h"

namespace {

// "yyyy-MM-dd HH:mm:ss" in the back end's local time, or an ISO-8601 text.
QDateTime createdAtOf(const Json& order) {
    const auto it = order.find("created_at");
    if (it == order.end() || !it->is_string()) return {};
    const QString text = json::toQString(*it);
    QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid()) at = QDateTime::fromString(text, Qt::ISODateWithMs);
    return at;
}

}  // namespace

bool PosOrderLookup::mayBe(const Json& order, const PosOrderTrace& trace) {
    if (!order.is_object()) return false;
    const std::optional<qint64> id = json::integerOrText(order.value("id", Json()));
    // An order that belongs to another sale is ruled out at once, even if its amount and time fit.
    if (!id || trace.otherSalesOrders.contains(*id)) return false;
    if (order.value("order_type", Json()) != "pos") return false;
    const std::optional<double> amount = JsonReader(order).numberOrText("order_amount");
    // Half a cent of tolerance absorbs the noise of doubles and still tells 10.00 from 10.01.
    if (!amount || std::abs(*amount - trace.amount) >= 0.005) return false;
    const QDateTime at = createdAtOf(order);
    // With a first try at 12:00:00, an order stamped 11:58:00 still passes and one stamped
    // 11:57:59 does not.
    return at.isValid() && at >= trace.sentAt.addSecs(-clockMarginSecs);
}

bool PosOrderLookup::sameLines(const Json& details, const PosOrderTrace& trace) {
    if (!details.is_array()) return false;
    QList<QPair<qint64, qint64>> lines;
    for (const Json& line : details) {
        if (!line.is_object()) return false;
        const std::optional<qint64> food = json::integerOrText(line.value("food_id", Json()));
        const std::optional<qint64> quantity = json::integerOrText(line.value("quantity", Json()));
        if (!food || !quantity) return false;
        lines.append({*food, *quantity});
    }
    // Both lists are sorted as food and quantity pairs, so order is ignored but repeats count: a
    // food in two lines of 1 does not equal one line of 2.
    QList<QPair<qint64, qint64>> wanted = trace.items;
    std::sort(lines.begin(), lines.end());
    std::sort(wanted.begin(), wanted.end());
    return lines == wanted;
}

bool PosOrderLookup::holdsNewPayment(const PartialPaymentSummary& listed,
                                     const QList<qint64>& knownIds, double amount,
                                     const QString& method) {
    for (const PartialPayment& payment : listed.payments) {
        if (!payment.id || knownIds.contains(*payment.id) || !payment.active) continue;
        // Compared as cents, because equal amounts may differ slightly as doubles.
        if (centsOf(payment.amount) == centsOf(amount) && payment.payment_method == method)
            return true;
    }
    return false;
}
