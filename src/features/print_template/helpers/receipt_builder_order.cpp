/*
 * Turns an order and its item lines into the full receipt, with prices and totals, and the partial
 * one, which lists the items without prices. The free functions in ReceiptOrderLines each produce
 * the lines of one section or a piece of them, and the two build methods pick among them in a
 * callback keyed by section name that they pass to _framed. Both receipts share the item naming,
 * the flavour block and the customer and address lines, so a change to one of those helpers shows
 * on both.
 */
#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/print_template/helpers/receipt_builder.h"
#include "util/payment_method_resolver.h"

namespace ReceiptOrderLines {

// Falls back to the food id when there is no name, and to "Item #0" when the id is missing too.
QString nameOf(const OrderDetailsModel& item) {
    if (item.foodDetails && item.foodDetails->name && !item.foodDetails->name->isEmpty())
        return *item.foodDetails->name;
    return QStringLiteral("Item #") + QString::number(item.foodId.value_or(0));
}

// Only a missing quantity counts as one unit; a stored 0 stays 0 and makes the price part of
// lineAmount zero.
qint64 quantityOf(const OrderDetailsModel& item) {
    return item.quantity.value_or(1);
}

bool hasFlavors(const OrderDetailsModel& item) {
    return item.flavors && !item.flavors->isEmpty();
}

// A generic name counts only on a line with flavours, because the flavours below it then say what
// was ordered. labelOf and detailLines both rely on this answer, so that the size is shown either
// in the label or in the block's header.
bool isGeneric(const OrderDetailsModel& item, const QString& name) {
    return hasFlavors(item) && ReceiptBuilder::_isGenericFlavorName(name);
}

// The size is added after the generic name: with a size of "M", the label is the name followed by
// " M". Other names are returned unchanged.
QString labelOf(const OrderDetailsModel& item, const QString& name) {
    return isGeneric(item, name) ? name + QLatin1Char(' ') + ReceiptBuilder::_sizeFromOD(item)
                                 : name;
}

// The line's price with its add-ons: the add-on total already holds every unit's add-ons.
double lineAmount(const OrderDetailsModel& item) {
    // With price 40, quantity 2 and an add-on total of 6 this gives 86; multiplying the add-ons by
    // the quantity as well would give 92.
    return item.price.value_or(0) * double(quantityOf(item)) + item.totalAddOnPrice.value_or(0);
}

// The variation lines of a line without flavours, new form then old form.
QStringList variationLines(const OrderDetailsModel& item, const QString& prefix) {
    QStringList out;
    for (const Variation& variation : item.variation) {
        const QString name = variation.name.value_or(QString());
        // A variation needs both a name and its values to print; the test also guards the
        // dereference in the loop below.
        if (name.isEmpty() || !variation.variationValues) continue;
        for (const VariationOption& value : *variation.variationValues) {
            const QString text = value.label.value_or(QString());
            if (!text.isEmpty()) out.append(prefix + name + QStringLiteral(": ") + text);
        }
    }
    // The old form has no separate name and value, so its type is printed alone after the prefix.
    for (const OldVariation& variation : item.oldVariation)
        if (variation.type && !variation.type->isEmpty()) out.append(prefix + *variation.type);
    return out;
}

// A line with flavours gets the flavour block in place of its variation lines. The block's header
// is asked for only when the name is not generic, since a generic name already carries the size in
// its label.
QStringList detailLines(const OrderDetailsModel& item, const QString& name, const QString& indent) {
    if (hasFlavors(item))
        return ReceiptBuilder::_flavorSplitBlockOD(item, name, indent, !isGeneric(item, name));
    return variationLines(item, indent + QStringLiteral("> "));
}

QStringList fullItemLines(const QList<OrderDetailsModel>& items, int w) {
    QStringList out{ReceiptBuilder::_lr(QStringLiteral("ITEM"), QStringLiteral("PRECO"), w),
                    ReceiptBuilder::_sep(w)};
    for (const OrderDetailsModel& item : items) {
        const QString name = nameOf(item);
        const QString price = ReceiptBuilder::_fmtPrice(lineAmount(item));
        const QString quantity = QString::number(quantityOf(item)) + QStringLiteral("x ");
        // Columns left for the label after the quantity, the price and one space between them. At
        // width 32, with "2x " and a price text of 8 characters, that is 32 - 3 - 8 - 1 = 20. The
        // floor of 0 matters because QString::left returns the whole string for a negative count.
        const int room = qMax(0, int(w - quantity.size() - price.size() - 1));
        // Only the label is cut, so the quantity and the price stay whole however long the name
        // is.
        out.append(ReceiptBuilder::_lr(quantity + labelOf(item, name).left(room), price, w));
        out.append(detailLines(item, name, QStringLiteral("   ")));
        // value_or returns a list by value, which the loop keeps alive; a line without add-ons
        // simply iterates over nothing.
        for (const AddOn& addOn : item.addOns.value_or(QList<AddOn>())) {
            // Skipping a nameless add-on does not change the line's price, which comes from
            // totalAddOnPrice and not from this loop.
            if (!addOn.name || addOn.name->isEmpty()) continue;
            const QString left = QStringLiteral("   + ") + QString::number(addOn.quantity) +
                                 QStringLiteral("x ") + *addOn.name;
            // These amounts break down what the line's price above already includes, so they must
            // not be added to the subtotal again.
            out.append(ReceiptBuilder::_lr(
                left, ReceiptBuilder::_fmtPrice(addOn.price.value_or(0) * double(addOn.quantity)),
                w));
        }
    }
    out.append(ReceiptBuilder::_sep(w));
    return out;
}

// Prints quantities, labels, details and add-ons but no amounts. Without a price column to
// protect, the labels are not cut to the width here.
QStringList partialItemLines(const QList<OrderDetailsModel>& items, int w) {
    QStringList out{ReceiptBuilder::_sep(w), QStringLiteral("ITENS:"), ReceiptBuilder::_sep(w)};
    for (const OrderDetailsModel& item : items) {
        const QString name = nameOf(item);
        out.append(QStringLiteral("  ") + QString::number(quantityOf(item)) +
                   QStringLiteral("x  ") + labelOf(item, name));
        out.append(detailLines(item, name, QStringLiteral("      ")));
        for (const AddOn& addOn : item.addOns.value_or(QList<AddOn>()))
            if (addOn.name && !addOn.name->isEmpty())
                out.append(QStringLiteral("      + ") + QString::number(addOn.quantity) +
                           QStringLiteral("x ") + *addOn.name);
    }
    out.append(ReceiptBuilder::_sep(w));
    return out;
}

// The subtotal is passed in by the caller, while the discounts, charges and the final total are
// read from the order. The TOTAL row is therefore the stored order amount and not a sum of the
// rows above it.
QStringList totalsLines(const OrderModel& order, int w, double subtotal) {
    QStringList out{
        ReceiptBuilder::_lr(QStringLiteral("Subtotal"), ReceiptBuilder::_fmtPrice(subtotal), w)};
    // Missing, zero and negative amounts print no row. Discounts are stored as positive numbers
    // for this purpose, and the minus flag puts the sign in front of the formatted price.
    const auto ifPositive = [&](const char* label, std::optional<double> amount, bool minus) {
        if (amount.value_or(0) <= 0) return;
        out.append(ReceiptBuilder::_lr(
            QString::fromUtf8(label),
            (minus ? QStringLiteral("- ") : QString()) + ReceiptBuilder::_fmtPrice(amount), w));
    };
    ifPositive("Desconto rest.", order.restaurantDiscountAmount, true);
    ifPositive("Desconto cupom", order.couponDiscountAmount, true);
    ifPositive("Taxa", order.totalTaxAmount, false);
    ifPositive("Taxa adicional", order.additionalCharge, false);
    ifPositive("Taxa de entrega", order.deliveryCharge, false);
    ifPositive("Gorjeta entregador", order.dmTips, false);
    out.append(ReceiptBuilder::_sep(w));
    const double total = order.orderAmount.value_or(0);
    out.append(ReceiptBuilder::_lr(QStringLiteral("TOTAL"), ReceiptBuilder::_fmtPrice(total), w));
    const double troco = order.troco.value_or(0);
    // Half a cent is the threshold, so a tiny floating-point remainder such as 0.004 does not
    // count as change. The amount received is worked out backwards: a total of 87.50 with 12.50 of
    // change prints 100.00 as received.
    if (troco > 0.005) {
        out.append(ReceiptBuilder::_lr(QStringLiteral("Recebido"),
                                       ReceiptBuilder::_fmtPrice(total + troco), w));
        out.append(
            ReceiptBuilder::_lr(QStringLiteral("TROCO"), ReceiptBuilder::_fmtPrice(troco), w));
    }
    out.append(ReceiptBuilder::_sep(w));
    return out;
}

QStringList customerLines(const OrderModel& order) {
    // The space before the colon makes this label 10 characters long, like "Telefone: ", so the
    // two values line up.
    QStringList out{QStringLiteral("Cliente : ") + ReceiptBuilder::_customerName(order)};
    if (const auto phone = ReceiptBuilder::_customerPhone(order))
        out.append(QStringLiteral("Telefone: ") + *phone);
    return out;
}

QStringList addressLines(const OrderModel& order, int w) {
    const bool delivery =
        order.orderType && order.orderType->text().toLower() == QLatin1String("delivery");
    // Returns before the dereference below unless the order is a delivery, compared without regard
    // to case, and has an address.
    if (!delivery || !order.deliveryAddress) return {};
    return ReceiptBuilder::_addressLines(*order.deliveryAddress, w);
}

// The iFood pickup code under the conferência. Spaced out when that fits the width; otherwise
// unspaced, and when even that is too wide the code goes on a line of its own: the person at the
// counter reads the whole code off the paper.
QStringList pickupLines(const QString& code, int width) {
    const QString text = QStringLiteral("COD. RETIRADA: ") + code;
    QStringList out{ReceiptBuilder::_sepDouble(width)};
    // Spacing out n characters takes n letters and n - 1 gaps. The label is 15 characters, so a
    // 4-character code makes 19 and needs 37 columns: it is spaced out at width 48 but printed
    // plain at width 32.
    if (text.size() * 2 - 1 <= width) {
        out.append(ReceiptBuilder::_bigCenter(text, width));
    } else if (text.size() <= width) {
        out.append(ReceiptBuilder::_center(text, width));
    } else {
        out.append(ReceiptBuilder::_center(QStringLiteral("COD. RETIRADA:"), width));
        // The same choice again for the code alone. At width 32, a code of 16 characters needs 31
        // columns and is spaced out, one of 20 is centred plain, and one longer than 32 is added
        // as it stands, without cutting.
        if (code.size() * 2 - 1 <= width)
            out.append(ReceiptBuilder::_bigCenter(code, width));
        else
            out.append(code.size() <= width ? ReceiptBuilder::_center(code, width) : code);
    }
    out.append(ReceiptBuilder::_sepDouble(width));
    return out;
}

}  // namespace ReceiptOrderLines

// Looks first for an old-form variation with a type, then for a new-form variation named
// "tamanho", whatever its case or surrounding spaces. The first match in each list wins, and "G"
// is the default, so callers never get an empty size.
QString ReceiptBuilder::_sizeFromOD(const OrderDetailsModel& item) {
    QString size;
    for (const OldVariation& variation : item.oldVariation)
        if (variation.type && !variation.type->isEmpty()) {
            size = *variation.type;
            break;
        }
    if (size.isEmpty())
        for (const Variation& variation : item.variation)
            if (variation.name.value_or(QString()).trimmed().toLower() ==
                    QLatin1String("tamanho") &&
                variation.type && !variation.type->isEmpty()) {
                // The size is the variation's own type, not the label of one of its options.
                size = *variation.type;
                break;
            }
    size = size.trimmed();
    return size.isEmpty() ? QStringLiteral("G") : size;
}

// Lists the flavours of one line, each with the line's size, since a flavour has none of its own
// here. The line's note comes before the flavours and each flavour's note right after its flavour,
// so the order of these appends tells the reader what a note belongs to.
QStringList ReceiptBuilder::_flavorSplitBlockOD(const OrderDetailsModel& item, const QString& name,
                                                const QString& indent, bool withHeader) {
    const QString size = _sizeFromOD(item);
    QStringList out;
    if (withHeader) {
        out.append(indent + QStringLiteral("Pizza Meio a Meio (") + size + QLatin1Char(')'));
        out.append((indent + QStringLiteral("> ") + name + QLatin1Char(' ') + size).trimmed());
    }
    const QString note = item.note.value_or(QString()).trimmed();
    // Notes are trimmed before this test, so one made only of spaces leaves no lone asterisk.
    if (!note.isEmpty()) out.append(indent + QLatin1Char('*') + note);
    for (const Flavor& flavor : item.flavors.value_or(QList<Flavor>())) {
        out.append((indent + QStringLiteral("> ") + flavor.name.value_or(QString()) +
                    QLatin1Char(' ') + size)
                       .trimmed());
        const QString flavorNote = flavor.note.value_or(QString()).trimmed();
        if (!flavorNote.isEmpty()) out.append(indent + QLatin1Char('*') + flavorNote);
    }
    return out;
}

QString ReceiptBuilder::buildFullReceipt(const QList<OrderDetailsModel>& items, bool isCancelled,
                                         const OrderModel& order, const QString& restaurantName,
                                         const Sections& sections, int width) {
    using namespace ReceiptOrderLines;
    double subtotal = 0;
    // Uses the same lineAmount as the item rows, so the subtotal is built from the amounts printed
    // there, before any discount or charge.
    for (const OrderDetailsModel& item : items) subtotal += lineAmount(item);
    const std::optional<QString> change = PaymentMethodResolver::changeInfo(order.paymentView());
    const QString orderId = QString::number(order.id.value_or(0));
    const auto linesOf = [&](const QString& key, int w) -> QStringList {
        if (key == QLatin1String("restaurantName"))
            return {_center(restaurantName.toUpper(), w), _sepDouble(w)};
        if (key == QLatin1String("orderId"))
            return {_center(QStringLiteral("PEDIDO  #") + orderId, w)};
        if (key == QLatin1String("datetime")) return {_center(_dateTime(order.createdAt), w)};
        if (key == QLatin1String("orderType"))
            return {_center(_orderTypeLabelWithEatIn(order).toUpper(), w), _sepDouble(w)};
        if (key == QLatin1String("customer")) return customerLines(order);
        if (key == QLatin1String("address")) return addressLines(order, w);
        if (key == QLatin1String("items")) return fullItemLines(items, w);
        if (key == QLatin1String("totals")) return totalsLines(order, w, subtotal);
        if (key == QLatin1String("payment"))
            return {QStringLiteral("Pagamento: ") +
                    PaymentMethodResolver::label(order.paymentView())};
        // Without change information the key falls through to the empty list.
        if (key == QLatin1String("change") && change) return {*change};
        if (key == QLatin1String("note") && !order.orderNote.value_or(QString()).isEmpty())
            return {_sep(w), QStringLiteral("Obs: ") + *order.orderNote};
        if (key == QLatin1String("footer")) return _footerLines(w);
        return {};
    };
    const QString code = order.ifoodPickupCode.value_or(QString());
    // The pickup code is not a section: it goes to _framed as a separate trailer, so linesOf has
    // no key for it. It needs both the exact text "ifood" as the order's origin and a non-empty
    // code.
    const QStringList trailer = order.createdVia == QLatin1String("ifood") && !code.isEmpty()
                                    ? pickupLines(code, width)
                                    : QStringList();
    return _framed(isCancelled ? _cancelledBanner(width) : QStringList(), sections,
                   QStringLiteral("full_receipt"), width, linesOf, trailer);
}

// Shares the customer, address and payment content with the full receipt, but opens with the
// station's name and has no totals or footer key.
QString ReceiptBuilder::buildPartialReceipt(const QList<OrderDetailsModel>& items, bool isCancelled,
                                            const OrderModel& order, const Sections& sections,
                                            const QString& stationName, int width) {
    using namespace ReceiptOrderLines;
    const auto linesOf = [&](const QString& key, int w) -> QStringList {
        if (key == QLatin1String("stationName"))
            return {_sepDouble(w), _center(stationName.toUpper(), w), _sepDouble(w)};
        if (key == QLatin1String("orderId"))
            return {QStringLiteral("Pedido #") + QString::number(order.id.value_or(0))};
        if (key == QLatin1String("datetime")) return {_dateTime(order.createdAt)};
        if (key == QLatin1String("orderType"))
            return {_center(_orderTypeLabelWithEatIn(order).toUpper(), w)};
        if (key == QLatin1String("customer")) return customerLines(order);
        if (key == QLatin1String("address")) return addressLines(order, w);
        if (key == QLatin1String("items")) return partialItemLines(items, w);
        if (key == QLatin1String("payment"))
            return {QStringLiteral("Pagamento: ") +
                    PaymentMethodResolver::label(order.paymentView())};
        if (key == QLatin1String("change")) {
            const std::optional<QString> change =
                PaymentMethodResolver::changeInfo(order.paymentView());
            return change ? QStringList{*change} : QStringList();
        }
        // The rule follows the note here, while the full receipt puts it before the note.
        if (key == QLatin1String("note") && !order.orderNote.value_or(QString()).isEmpty())
            return {QStringLiteral("Obs: ") + *order.orderNote, _sep(w)};
        return {};
    };
    return _framed(isCancelled ? _cancelledBanner(width) : QStringList(), sections,
                   QStringLiteral("partial_receipt"), width, linesOf);
}
