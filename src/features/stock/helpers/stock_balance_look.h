#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "features/stock/helpers/stock_category_names_helper.h"
#include "features/stock/helpers/stock_item_look.h"

struct Product;
struct StockBalanceDetail;
struct StockBalanceItemResult;

// How the stock count screens write their quantities, states and questions. The texts live here
// and nowhere else.
namespace StockBalanceLook {

// A count's moment in local time, "dd/MM/yyyy HH:mm"; "-" for none.
QString dateTime(const std::optional<QDateTime>& moment);
// The period pills of the count list: the controller's keys with their labels, in order.
const QList<StockChoice>& periodChoices();
// The status pills: "Pendente", "Finalizado".
const QList<StockChoice>& statusChoices();

// A quantity without a fractional part as a whole number (2.0 as "2"), any other in its shortest
// decimal form with a point ("2.5").
QString quantity(double value);
// A typed quantity, "," read as the decimal point; 0 for a text that is not a number.
double readQuantity(const QString& text);
// The difference with "+" above 0 ("+2.5", "0", "-3").
QString difference(double value);
// The look of a difference: grey at 0, blue above, the error colour below.
QString differenceRole(double value);
// "Sistema 5 → contado 7".
QString systemAndCounted(const StockBalanceItemResult& line);
// The stock the back end holds as it came: one sent as a fraction keeps its point ("5.0").
QString plainStockBefore(const StockBalanceItemResult& line);

// A count's state chip: "Finalizado" green for "finalized", "Pendente" orange for any other.
StockLook statusChip(const QString& status);
// The band over a saved count: its colour, icon and sentence with its date.
StockLook statusHeader(const StockBalanceDetail& detail);

// The product search's second line: the group of its "category_id" and its stock.
QString suggestionDetail(const Product& product, const StockGroupNames& groupNames);
// The name of an uncounted line: its own, else the product's of its id, else "".
QString uncountedName(const StockBalanceItemResult& line, const StockProductsById& products);

// The question before leaving a count that is not saved.
QString leaveQuestion(bool editing, qsizetype products);
// What saving from that question says: a new count or a saved one edited.
QString savedPending(bool editing);
// The question before counting the uncounted products as 0.
QString zeroAllQuestion(qsizetype products);

}  // namespace StockBalanceLook
