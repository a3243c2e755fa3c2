/*
 * Turns the floor's table records into the plain input that table receipts are built from. An
 * order asked for without separate lines gathers its own and goes through the overload that takes
 * them, which converts each line in turn. Fees are converted apart and are not part of the order's
 * result. No state is kept, and missing optional texts become empty strings, so absent and blank
 * look the same to the receipt.
 */
#include "features/print_job/helpers/table_receipt_input_builder.h"

#include "features/table/domain/models/table_fee_model.h"
#include "features/table/domain/models/table_order_data.h"
#include "features/table/domain/models/table_order_item.h"

namespace TableReceiptInputBuilder {

TableReceiptItem item(const TableOrderItem& line) {
    TableReceiptItem out;
    out.productName = line.productName;
    out.quantity = static_cast<int>(line.quantity);
    out.discountedPrice = line.discountedPrice;
    out.totalAddOnPrice = line.totalAddOnPrice;
    out.note = line.note;
    out.addOnNames = line.addOnNames;
    out.variationNames = line.variationNames;
    for (const FlavorSplitEntry& flavor : line.flavorSplit)
        out.flavorSplit.append({flavor.name.value_or(QString()), flavor.note.value_or(QString())});
    out.flavorSizeLabel = line.flavorSizeLabel.value_or(QString());
    out.removed = line.removed;
    return out;
}

QList<TableReceiptItem> items(const QList<TableOrderItem>& lines) {
    QList<TableReceiptItem> out;
    out.reserve(lines.size());
    for (const TableOrderItem& line : lines) out.append(item(line));
    return out;
}

// Just the items follow the given lines. Subtotal, discount, tax, total and delivery fee are
// copied from the record, so a share of two lines still carries the sums of the whole order.
TableReceiptOrder order(const TableOrderData& tableOrder, const QList<TableOrderItem>& lines) {
    TableReceiptOrder out;
    out.tableNumber = tableOrder.tableNumber;
    out.items = items(lines);
    out.orderNote = tableOrder.orderNote;
    out.subtotal = tableOrder.subtotal;
    out.discount = tableOrder.discount;
    out.tax = tableOrder.tax;
    out.total = tableOrder.total;
    out.deliveryFee = tableOrder.deliveryFee;
    out.createdAt = tableOrder.createdAt.dateTime;
    out.createdBy = tableOrder.createdBy.value_or(QString());
    out.headerLabel = tableOrder.headerLabel.value_or(QString());
    out.troco = tableOrder.troco;
    return out;
}

TableReceiptOrder order(const TableOrderData& tableOrder) {
    QList<TableOrderItem> lines;
    for (const auto& line : tableOrder.items) {
        // An entry may be empty and must not be dereferenced then; it is left out.
        if (line) lines.append(*line);
    }
    return order(tableOrder, lines);
}

QList<TableReceiptFee> fees(const QList<TableFee>& fees) {
    QList<TableReceiptFee> out;
    for (const TableFee& fee : fees) {
        // A type other than percent is taken as a plain value.
        out.append({fee.name,
                    fee.type == TableFeeType::percent ? TableReceiptFee::Kind::percent
                                                      : TableReceiptFee::Kind::value,
                    fee.amount});
    }
    return out;
}

}  // namespace TableReceiptInputBuilder
