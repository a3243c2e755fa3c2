#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

struct RestaurantTableModel;
struct TableFee;
struct TableOrderData;
struct TableOrderItem;

// The rules of the floor's operations that need no controller: totals, the note tags, which lines
// fold together, the walk-in ids, the ranges of table numbers and the fees' ids.
namespace TableOrderRules {

// subtotal = Σ (discounted price × quantity + add-ons) over the lines not removed; total =
// subtotal − discount + tax. Changes only the order given.
void recalculateOrderTotals(TableOrderData& order);

// The note without any "[MESA <digits>]" tag (and the blanks after each), trimmed.
QString withoutTableTags(const QString& note);
// The current order's note once an order with `addedNote` was placed on table `tableNumber`:
// "[MESA n] old | new", or "[MESA n] new" when the old note holds nothing but tags; an added note
// that holds nothing but tags leaves the current note as it is.
QString mergedOrderNote(const QString& currentNote, const QString& addedNote, qint64 tableNumber);

// Whether a line handed over again is the same line of the same placement: product, note,
// instant, add-ons and variations.
bool isSamePlacementLine(const TableOrderItem& a, const TableOrderItem& b);
// Whether two lines of a group's orders may become one: product, variations, add-ons, flavours
// and note alike.
bool isSameGroupLine(const TableOrderItem& a, const TableOrderItem& b);

// The id of a new walk-in pseudo-table: one less than the smallest walk-in id, -1 when none.
qint64 nextWalkInId(const QList<std::shared_ptr<RestaurantTableModel>>& tables);

// The runs of consecutive numbers of the given ones, sorted: [first, last] each. A number given
// twice ends a run and starts a new one.
QList<QPair<qint64, qint64>> rangesOf(QList<qint64> numbers);

// "fee_" followed by the microseconds since the epoch in base 36.
QString feeId(qint64 microsSinceEpoch);
// Whether a fee of that name may be the default one: "taxa de serviço" once trimmed and in lower
// case.
bool mayBeDefaultFee(const QString& name);

// The text of the amount of a fee as the settings list it: "10%" or "12.50%", "R$ 5.00".
QString feeAmountLabel(const TableFee& fee);

}  // namespace TableOrderRules
