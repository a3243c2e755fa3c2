/*
 * Lays out the documents of a table order: the full bill, the partial receipt for a station, and
 * the receipts for one cancelled item. The helpers in ReceiptTableLines work out the fees and
 * write the bill's item and total rows, while the ReceiptBuilder methods before the builders write
 * the label and details of an item, which all the documents share. The bill works out its grand
 * total first and then passes it to the totals rows. Most documents reach _framed through a
 * callback keyed by section name; the station's cancel receipt is joined directly from a fixed
 * list.
 */
#include "features/print_template/domain/models/print_size_helper.h"
#include "features/print_template/helpers/receipt_builder.h"
#include "util/clock.h"
#include "util/money_rounding.h"
#include "util/percent_text.h"

namespace ReceiptTableLines {

// An order without a table number gives an empty text, not a 0.
QString tableNumberText(const TableReceiptOrder& order) {
    return order.tableNumber ? QString::number(*order.tableNumber) : QString();
}

// A non-empty label replaces the whole heading, including the word "MESA".
QString headerOf(const TableReceiptOrder& order) {
    if (!order.headerLabel.isEmpty()) return order.headerLabel;
    return QStringLiteral("MESA ") + tableNumberText(order);
}

// A percent fee is taken on the subtotal passed in, not on the running total, so fees do not
// compound and their order does not matter: 10 percent on a subtotal of 80.00 is 8.00. A value fee
// is its amount as it stands.
double feeWorth(const TableReceiptFee& fee, double subtotal) {
    return fee.kind == TableReceiptFee::Kind::percent ? percentInCents(subtotal, fee.amount)
                                                      : fee.amount;
}

// Only percent fees show their rate after the name; for a value fee the row's price already says
// everything.
QString feeLabel(const TableReceiptFee& fee) {
    if (fee.kind != TableReceiptFee::Kind::percent) return fee.name;
    return fee.name + QStringLiteral(" (") + percentOneDecimal(fee.amount) + QStringLiteral("%)");
}

QStringList billItemLines(const QList<TableReceiptItem>& items, int w) {
    QStringList out{ReceiptBuilder::_sep(w)};
    for (const TableReceiptItem& item : items) {
        // Removed lines are skipped here only for printing. The subtotal and total come ready from
        // the order and are not recomputed from the lines left.
        if (item.removed) continue;
        // The add-on total covers all units, so only the unit price is multiplied: 3 at 12.50 with
        // 4.00 of add-ons is 41.50. Rounding comes last, on the whole line, so that unit fractions
        // are not rounded once per unit.
        const QString price = ReceiptBuilder::_fmtPrice(
            roundToCents(item.discountedPrice * item.quantity + item.totalAddOnPrice));
        const QString quantity = QString::number(item.quantity) + QStringLiteral("x ");
        // Keeps the price and one space clear of the label. At width 32, "10x " and a price text
        // of 8 characters leave 32 - 4 - 8 - 1 = 19 columns for it, and never less than 0.
        const int room = qMax(0, int(w - quantity.size() - price.size() - 1));
        out.append(ReceiptBuilder::_lr(quantity + ReceiptBuilder::_tableItemLabel(item).left(room),
                                       price, w));
        out.append(ReceiptBuilder::_tableItemDetailLines(item));
    }
    out.append(ReceiptBuilder::_sep(w));
    return out;
}

// The grand total arrives already including the fees. Each fee row calls feeWorth again with the
// same subtotal as the caller used, so the rows shown match what was added; changing the base in
// one place means changing it in the other.
QStringList billTotalsLines(const QList<TableReceiptFee>& fees, const TableReceiptOrder& order,
                            double grandTotal, int w) {
    QStringList out{ReceiptBuilder::_lr(QStringLiteral("Subtotal"),
                                        ReceiptBuilder::_fmtPrice(order.subtotal), w)};
    if (order.discount > 0)
        out.append(ReceiptBuilder::_lr(
            QStringLiteral("Desconto"),
            QStringLiteral("- ") + ReceiptBuilder::_fmtPrice(order.discount), w));
    if (order.tax > 0)
        out.append(
            ReceiptBuilder::_lr(QStringLiteral("Taxa"), ReceiptBuilder::_fmtPrice(order.tax), w));
    if (order.deliveryFee > 0)
        out.append(ReceiptBuilder::_lr(QStringLiteral("Taxa de entrega"),
                                       ReceiptBuilder::_fmtPrice(order.deliveryFee), w));
    // Unlike the discount, tax and delivery rows, a fee is printed even when it is worth zero.
    for (const TableReceiptFee& fee : fees)
        out.append(ReceiptBuilder::_lr(
            feeLabel(fee), ReceiptBuilder::_fmtPrice(feeWorth(fee, order.subtotal)), w));
    out.append(ReceiptBuilder::_sep(w));
    out.append(
        ReceiptBuilder::_lr(QStringLiteral("TOTAL"), ReceiptBuilder::_fmtPrice(grandTotal), w));
    // Change of half a cent or less is treated as none. The received amount is the grand total,
    // fees included, plus the change: 88.00 with 12.00 of change prints 100.00.
    if (order.troco > 0.005) {
        out.append(ReceiptBuilder::_lr(QStringLiteral("Recebido"),
                                       ReceiptBuilder::_fmtPrice(order.troco + grandTotal), w));
        out.append(ReceiptBuilder::_lr(QStringLiteral("TROCO"),
                                       ReceiptBuilder::_fmtPrice(order.troco), w));
    }
    out.append(ReceiptBuilder::_sep(w));
    return out;
}

QStringList operatorLines(const TableReceiptOrder& order, int w) {
    // An order without an operator's name prints nothing, not an empty label.
    if (order.createdBy.isEmpty()) return {};
    return {ReceiptBuilder::_center(QStringLiteral("Operador: ") + order.createdBy, w)};
}

QString cancelBannerText() {
    return QStringLiteral(">>>> CANCELAMENTO <<<<");
}

}  // namespace ReceiptTableLines

// A missing or blank size label becomes "G", so the labels and flavour rows always have a size to
// show.
QString ReceiptBuilder::_sizeFromTOI(const TableReceiptItem& item) {
    const QString size = item.flavorSizeLabel.trimmed();
    return size.isEmpty() ? QStringLiteral("G") : size;
}

// The table counterpart of _flavorSplitBlockOD, with a fixed indent of three spaces. The line's
// note comes first and each flavour's note follows its flavour, which is how the reader tells them
// apart.
QStringList ReceiptBuilder::_flavorSplitBlockTOI(const TableReceiptItem& item, bool withHeader) {
    const QString indent = QStringLiteral("   ");
    const QString size = _sizeFromTOI(item);
    QStringList out;
    if (withHeader) {
        out.append(indent + QStringLiteral("Pizza Meio a Meio (") + size + QLatin1Char(')'));
        out.append(
            (indent + QStringLiteral("> ") + item.productName + QLatin1Char(' ') + size).trimmed());
    }
    const QString note = item.note.trimmed();
    if (!note.isEmpty()) out.append(indent + QLatin1Char('*') + note);
    for (const TableReceiptFlavor& flavor : item.flavorSplit) {
        out.append(
            (indent + QStringLiteral("> ") + flavor.name + QLatin1Char(' ') + size).trimmed());
        const QString flavorNote = flavor.note.trimmed();
        if (!flavorNote.isEmpty()) out.append(indent + QLatin1Char('*') + flavorNote);
    }
    return out;
}

// The size joins the name only when the line has flavours and its name is generic. For other
// flavoured lines the size shows in the header of the flavour block instead.
QString ReceiptBuilder::_tableItemLabel(const TableReceiptItem& item) {
    const bool generic = !item.flavorSplit.isEmpty() && _isGenericFlavorName(item.productName);
    return generic ? item.productName + QLatin1Char(' ') + _sizeFromTOI(item) : item.productName;
}

QStringList ReceiptBuilder::_tableItemDetailLines(const TableReceiptItem& item) {
    QStringList out;
    if (!item.flavorSplit.isEmpty()) {
        // The flavour block prints the item's note itself, so the note is handled again only in
        // the other branch; moving that step out of the branch would print it twice. Variation
        // names are not printed for a line with flavours.
        out = _flavorSplitBlockTOI(item, !_isGenericFlavorName(item.productName));
    } else {
        for (const QString& variation : item.variationNames)
            out.append(QStringLiteral("   > ") + variation);
        if (!item.note.isEmpty()) out.append(QStringLiteral("   * ") + item.note);
    }
    // Add-ons close the details in both cases. Their texts come ready made, so no quantity or
    // price is put together here.
    for (const QString& addOn : item.addOnNames) out.append(QStringLiteral("   + ") + addOn);
    return out;
}

QString ReceiptBuilder::buildTableOrderFullReceipt(
    const QList<TableReceiptFee>& fees, const TableReceiptOrder& tableOrder, const QString& orderId,
    const QString& restaurantName, const Sections& sections, int width, bool isCancelled) {
    using namespace ReceiptTableLines;
    double grandTotal = tableOrder.total;
    // Fees go on top of the order's total but are worked out on its subtotal. With a total of 80,
    // a subtotal of 90 and a 10 percent fee, the fee is 9 and the bill comes to 89.
    for (const TableReceiptFee& fee : fees) grandTotal += feeWorth(fee, tableOrder.subtotal);
    // Rounded once after the last fee, so the TOTAL row and the received amount start from the
    // same cents.
    grandTotal = roundToCents(grandTotal);
    const QString date = _localDateTime(tableOrder.createdAt);
    const std::optional<QString> note = _formatOrderNote(tableOrder);
    const auto linesOf = [&](const QString& key, int w) -> QStringList {
        if (key == QLatin1String("restaurantName"))
            return {_center(restaurantName.toUpper(), w), _sepDouble(w)};
        if (key == QLatin1String("orderId"))
            return {_center(QStringLiteral("PEDIDO  #") + orderId, w)};
        if (key == QLatin1String("datetime")) return {_center(date, w)};
        if (key == QLatin1String("tableName"))
            return {_center(headerOf(tableOrder), w), _sepDouble(w)};
        if (key == QLatin1String("operator")) return operatorLines(tableOrder, w);
        if (key == QLatin1String("items")) return billItemLines(tableOrder.items, w);
        if (key == QLatin1String("totals")) return billTotalsLines(fees, tableOrder, grandTotal, w);
        if (key == QLatin1String("note") && note) return {*note};
        if (key == QLatin1String("footer")) return _footerLines(w);
        return {};
    };
    return _framed(isCancelled ? _cancelledBanner(width) : QStringList(), sections,
                   QStringLiteral("table_receipt"), width, linesOf);
}

// The lines come from the items argument and not from tableOrder.items, and the removed flag is
// not looked at: the caller decides what this station gets.
QString ReceiptBuilder::buildTableOrderPartialReceipt(const QList<TableReceiptItem>& items,
                                                      const TableReceiptOrder& tableOrder,
                                                      const QString& orderId,
                                                      const Sections& sections,
                                                      const QString& stationName, int width,
                                                      bool isCancelled, bool isReprint) {
    using namespace ReceiptTableLines;
    const QString date = _localDateTime(tableOrder.createdAt);
    const std::optional<QString> note = _formatOrderNote(tableOrder);
    // Both banners can appear on one receipt, the cancellation above the reprint.
    QStringList banners = isCancelled ? _cancelledBanner(width) : QStringList();
    if (isReprint)
        banners << _sepDouble(width) << _bigCenter(QStringLiteral("REIMPRESSAO"), width)
                << _sepDouble(width);
    const auto linesOf = [&](const QString& key, int w) -> QStringList {
        if (key == QLatin1String("stationName"))
            return {_sepDouble(w), _center(stationName.toUpper(), w), _sepDouble(w)};
        // The date shares the row with the order number, so this document has no separate date
        // key.
        if (key == QLatin1String("orderId"))
            return {_lr(QStringLiteral("Pedido #") + orderId, date, w)};
        if (key == QLatin1String("tableName")) return {_center(headerOf(tableOrder), w)};
        if (key == QLatin1String("operator")) return operatorLines(tableOrder, w);
        if (key == QLatin1String("items")) {
            QStringList out{_sep(w), QStringLiteral("ITENS:"), _sep(w)};
            for (const TableReceiptItem& item : items) {
                out.append(QString::number(item.quantity) + QStringLiteral("x  ") +
                           _tableItemLabel(item));
                out.append(_tableItemDetailLines(item));
            }
            out.append(_sep(w));
            return out;
        }
        // The section prints its rule even when there is no note.
        if (key == QLatin1String("note"))
            return note ? QStringList{_sep(w), *note} : QStringList{_sep(w)};
        return {};
    };
    return _framed(banners, sections, QStringLiteral("table_partial"), width, linesOf,
                   {_sepDouble(width)});
}

QString ReceiptBuilder::buildSingleItemCancelReceipt(const TableReceiptItem& item,
                                                     const TableReceiptOrder& tableOrder,
                                                     const QString& orderId,
                                                     const QString& restaurantName,
                                                     const Sections& sections, int width) {
    using namespace ReceiptTableLines;
    // Both cancel receipts show the time of printing, not the time the order was created.
    const QString now = _localDateTime(Clock::now());
    const auto linesOf = [&](const QString& key, int w) -> QStringList {
        if (key == QLatin1String("cancelBanner"))
            return {_sepDouble(w), _center(cancelBannerText(), w), _sepDouble(w)};
        if (key == QLatin1String("restaurantName"))
            return {_center(restaurantName.toUpper(), w), _sepDouble(w)};
        if (key == QLatin1String("orderId"))
            return {_center(QStringLiteral("PEDIDO #") + orderId, w)};
        if (key == QLatin1String("datetime")) return {_center(now, w)};
        if (key == QLatin1String("tableOrType"))
            return {_center(QStringLiteral("MESA ") + tableNumberText(tableOrder), w),
                    _sepDouble(w), _center(QStringLiteral("*** ITEM REMOVIDO DO PEDIDO ***"), w),
                    _sepDouble(w)};
        if (key == QLatin1String("cancelItem")) {
            const QString quantity = QString::number(item.quantity) + QStringLiteral("x ");
            // There is no price on this row, so only the quantity takes columns from the label:
            // "2x " at width 32 leaves 29.
            const int room = qMax(0, int(w - quantity.size()));
            QStringList out{quantity + _tableItemLabel(item).left(room)};
            out.append(_tableItemDetailLines(item));
            out.append(_sepDouble(w));
            return out;
        }
        return {};
    };
    return _framed({}, sections, QStringLiteral("cancel_receipt"), width, linesOf);
}

QString ReceiptBuilder::buildSingleItemCancelPartialReceipt(const TableReceiptItem& item,
                                                            const TableReceiptOrder& tableOrder,
                                                            const QString& orderId,
                                                            const QString& stationName, int width) {
    using namespace ReceiptTableLines;
    // Takes no sections argument, so this layout is fixed by the order of the list. The blank
    // entries at the start and end become the margins once the lines are joined.
    QStringList lines{
        QString(),
        _sepDouble(width),
        _center(cancelBannerText(), width),
        _sepDouble(width),
        _center(stationName.toUpper(), width),
        _sepDouble(width),
        _lr(QStringLiteral("Pedido #") + orderId, _localDateTime(Clock::now()), width),
        _center(QStringLiteral("MESA ") + tableNumberText(tableOrder), width),
        _sep(width),
        _center(QStringLiteral("*** ITEM CANCELADO ***"), width),
        _sep(width),
        QString::number(item.quantity) + QStringLiteral("x  ") + _tableItemLabel(item)};
    lines.append(_tableItemDetailLines(item));
    lines << _sepDouble(width) << QString() << QString();
    return lines.join(QLatin1Char('\n'));
}
