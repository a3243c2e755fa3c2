#pragma once

#include <QList>

#include "features/print_template/helpers/table_receipt_input.h"

struct TableFee;
struct TableOrderData;
struct TableOrderItem;

// What the table documents print, taken from the floor's records.
namespace TableReceiptInputBuilder {

TableReceiptItem item(const TableOrderItem& line);
// The order with the given lines in place of its own (a station's share of them).
TableReceiptOrder order(const TableOrderData& tableOrder, const QList<TableOrderItem>& lines);
TableReceiptOrder order(const TableOrderData& tableOrder);
QList<TableReceiptItem> items(const QList<TableOrderItem>& lines);
QList<TableReceiptFee> fees(const QList<TableFee>& fees);

}  // namespace TableReceiptInputBuilder
