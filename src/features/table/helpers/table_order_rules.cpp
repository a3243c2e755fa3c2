/*
 * Works out order totals, merged notes, line matches, new ids and number ranges from the values
 * passed in. Only recalculateOrderTotals writes to its argument; the other functions return a
 * result that the caller has to store. The two line comparisons answer different questions: one
 * ties a line to the instant it was added, the other ignores that instant and looks at flavours
 * instead.
 */
#include "features/table/helpers/table_order_rules.h"

#include <QPair>
#include <QRegularExpression>

#include <algorithm>

#include "features/table/domain/models/restaurant_table_model.h"
#include "features/table/domain/models/table_fee_model.h"
#include "util/money_rounding.h"
#include "util/money_text.h"
#include "util/percent_text.h"

// A line of 2 at 10.00 cut to 8.00, without add-ons, gives a subtotal of 16.00 and linesOwn 4.00.
// With an order discount of 5.00 only 1.00 is left to take off, so the total is 15.00 plus tax.
// The discount itself is not changed, so a repeated call gives the same result.
void TableOrderRules::recalculateOrderTotals(TableOrderData& order) {
    double subtotal = 0;
    // The order's discount holds its lines' own discounts (a product's price cut, which each
    // line's discounted price already counts) besides anything given to the order as a whole:
    // only the rest is taken from the lines' sum, or a discounted product would be cut twice. A
    // removed line's discount is in the order's as well, and goes with its line.
    double linesOwn = 0;
    for (const auto& item : order.items) {
        // A line whose discounted price is not below its price adds nothing, so a raised price
        // cannot offset another line's cut.
        if (item->price > item->discountedPrice)
            linesOwn += roundToCents((item->price - item->discountedPrice) *
                                     static_cast<double>(item->quantity));
        if (!item->removed) subtotal += item->lineTotal();
    }
    order.subtotal = roundToCents(subtotal);
    // The floor of zero matters when the lines' cuts exceed the order's discount: 0.00 - 4.00
    // would otherwise raise the total by 4.00.
    const double orderWide = std::max(0.0, roundToCents(order.discount - linesOwn));
    order.total = roundToCents(order.subtotal - orderWide + order.tax);
}

QString TableOrderRules::withoutTableTags(const QString& note) {
    // The pattern is built once, on the first call, and matches the tag of whichever table number.
    static const QRegularExpression tag(QStringLiteral(R"(\[MESA \d+\]\s*)"));
    return QString(note).remove(tag).trimmed();
}

// Both notes lose their tags before joining, so tags do not pile up: "[MESA 3] sem gelo" and
// "[MESA 5] sem sal" on table 5 give "[MESA 5] sem gelo | sem sal".
QString TableOrderRules::mergedOrderNote(const QString& currentNote, const QString& addedNote,
                                         qint64 tableNumber) {
    const QString added = withoutTableTags(addedNote);
    if (added.isEmpty()) return currentNote;
    const QString old = withoutTableTags(currentNote);
    const QString tag = QStringLiteral("[MESA %1]").arg(tableNumber);
    if (old.isEmpty()) return tag + QLatin1Char(' ') + added;
    return tag + QLatin1Char(' ') + old + QStringLiteral(" | ") + added;
}

bool TableOrderRules::isSamePlacementLine(const TableOrderItem& a, const TableOrderItem& b) {
    return a.productId == b.productId && a.note == b.note && a.addedAt == b.addedAt &&
           a.addOnNames == b.addOnNames && a.variationNames == b.variationNames;
}

// Price and quantity take no part in the match.
bool TableOrderRules::isSameGroupLine(const TableOrderItem& a, const TableOrderItem& b) {
    return a.productId == b.productId && a.variationNames == b.variationNames &&
           a.addOnNames == b.addOnNames && a.flavorSplit == b.flavorSplit &&
           a.flavorSizeLabel == b.flavorSizeLabel && a.note == b.note;
}

// Walk-ins -1 and -3 give -4: gaps are not filled, and going below the smallest avoids the walk-in
// ids in the list. The list must therefore hold all walk-ins in use.
qint64 TableOrderRules::nextWalkInId(const QList<std::shared_ptr<RestaurantTableModel>>& tables) {
    std::optional<qint64> smallest;
    for (const auto& table : tables)
        if (table->isAvulso && (!smallest || table->id < *smallest)) smallest = table->id;
    return smallest ? *smallest - 1 : -1;
}

QList<QPair<qint64, qint64>> TableOrderRules::rangesOf(QList<qint64> numbers) {
    std::sort(numbers.begin(), numbers.end());
    QList<QPair<qint64, qint64>> runs;
    for (qint64 n : numbers) {
        // Sorting first lets a single look at the last run suffice: 3, 1, 2, 7 become [1, 3] and
        // [7, 7], while 2, 2, 3 become [2, 2] and [2, 3].
        if (!runs.isEmpty() && n == runs.last().second + 1)
            runs.last().second = n;
        else
            runs.append({n, n});
    }
    return runs;
}

// The id is as unique as its instant: two fees stamped with the same microsecond would share it.
QString TableOrderRules::feeId(qint64 microsSinceEpoch) {
    return QStringLiteral("fee_") + QString::number(microsSinceEpoch, 36);
}

bool TableOrderRules::mayBeDefaultFee(const QString& name) {
    return name.trimmed().toLower() == QStringLiteral("taxa de serviço");
}

QString TableOrderRules::feeAmountLabel(const TableFee& fee) {
    if (fee.type == TableFeeType::value) return pointMoney(fee.amount);
    return percentTwoDecimals(fee.amount) + QLatin1Char('%');
}
