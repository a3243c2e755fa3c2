#pragma once

#include <QList>
#include <QString>

#include "features/caixa/controllers/caixa_sale_seams.h"
#include "features/pos/domain/models/partial_payment_model.h"
#include "util/json_fwd.h"

// How a counter sale's order whose answer was lost is known among the back end's orders: the
// counter sale sends no reference of its own (the order's only free text, its note, is printed on
// the receipt and the kitchen ticket), so it is known by its type, its amount, its lines and the
// time of the first try.
namespace PosOrderLookup {

// The back end's clock and this PC's may differ by this much.
inline constexpr qint64 clockMarginSecs = 120;

// Whether an order of the back end's lists may be the traced one: a POS order of the amount,
// made since the first try, of no other sale.
bool mayBe(const Json& order, const PosOrderTrace& trace);
// Whether an order-details answer holds the traced lines, in any order.
bool sameLines(const Json& details, const PosOrderTrace& trace);

// Whether a table's payments, listed after a booking whose answer was lost, hold that booking:
// an active payment of the amount (to the cent) and method that is none of the ids listed before.
bool holdsNewPayment(const PartialPaymentSummary& listed, const QList<qint64>& knownIds,
                     double amount, const QString& method);

}  // namespace PosOrderLookup
