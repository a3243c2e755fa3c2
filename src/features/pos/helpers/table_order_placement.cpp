/*
 * Converts a POS cart into the two forms a table order needs: the local order shown on the table
 * and the JSON body for the server. buildDraft computes the amounts once, then walks the cart,
 * giving each line to itemFor for the local order and to the JSON converter for the body, so both
 * sides carry the same lines, note and totals. The remaining functions produce texts: the order
 * note, the creator's name, the table label and the refusal message.
 */
#include "features/pos/helpers/table_order_placement.h"

#include <QRegularExpression>

#include "features/auth/controllers/auth_controller.h"
#include "features/pos/helpers/cart_amounts.h"
#include "features/profile/controllers/profile_controller.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace TableOrderPlacement {

namespace {

// Trimming removes the joining space when either name is missing, and two missing names give an
// empty text, which creatorName relies on.
QString joinedName(const std::optional<QString>& first, const std::optional<QString>& last) {
    return (first.value_or(QString()) + QLatin1Char(' ') + last.value_or(QString())).trimmed();
}

}  // namespace

// Flattens a cart line into plain names and prices, so the item can be read without its product. A
// missing id becomes 0 and a missing name an empty text.
std::shared_ptr<TableOrderItem> itemFor(const CartModel& line, const QDateTime& addedAt,
                                        const std::optional<EmployeeModel>& employee) {
    auto item = std::make_shared<TableOrderItem>();
    item->productId = line.product.id.value_or(0);
    item->productName = line.product.name.value_or(QString());
    item->quantity = line.quantity;
    item->price = line.price;
    item->discountedPrice = line.discounted_price;
    if (line.product.addOns) {
        // Sums the add-ons of one unit first, then multiplies by the line's quantity. An add-on of
        // 2.50 taken twice gives 5.00 per unit, so a line of 3 units carries 15.00.
        double perUnit = 0;
        for (const CartModel::AddOn& selection : line.add_on_ids) {
            for (const AddOns& record : *line.product.addOns) {
                // The cart stores only the add-on's id and count; its name and price come from the
                // product's record. A selection with no matching record adds nothing, and a
                // missing count means 1.
                if (record.id != selection.id) continue;
                const int count = selection.quantity.value_or(1);
                perUnit += record.price.value_or(0) * count;
                item->addOnNames.append(record.name.value_or(QString()) + QStringLiteral(" x") +
                                        QString::number(count));
                break;
            }
        }
        // Every unit carries its add-ons.
        item->totalAddOnPrice = perUnit * line.quantity;
    }
    for (const Variation& entry : line.variation) {
        const QString type = entry.type.value_or(QString());
        // A variation without a chosen type is left out of the names and cannot supply the size
        // label either.
        if (type.isEmpty()) continue;
        item->variationNames.append(entry.name.value_or(QString()) + QStringLiteral(": ") + type);
        // The first variation named "tamanho", ignoring case and outer spaces, sets the size
        // label; later ones do not replace it.
        if (!item->flavorSizeLabel &&
            entry.name.value_or(QString()).trimmed().toLower() == QStringLiteral("tamanho"))
            item->flavorSizeLabel = type;
    }
    if (line.flavors)
        for (const CartFlavor& flavor : *line.flavors)
            item->flavorSplit.append(FlavorSplitEntry{flavor.name, flavor.note});
    item->note = line.note.value_or(QString());
    item->addedAt = TableMoment::of(addedAt);
    item->removed = false;
    if (employee) {
        item->employeeId = employee->id;
        item->employeeName = employeeFullName(*employee);
    }
    return item;
}

QString employeeFullName(const EmployeeModel& employee) {
    return joinedName(employee.fName, employee.lName);
}

// Table 7 with the note " sem gelo " gives "[MESA 7] sem gelo"; a blank note gives just "[MESA
// 7]".
QString orderNoteFor(qint64 tableNumber, const QString& generalNote) {
    QString note = QStringLiteral("[MESA ") + QString::number(tableNumber) + QLatin1Char(']');
    const QString trimmed = generalNote.trimmed();
    if (!trimmed.isEmpty()) note += QLatin1Char(' ') + trimmed;
    return note;
}

// Every cart pointer is dereferenced, so the cart must hold no null lines. An empty cart would
// still yield a draft; the check for that belongs to the caller.
Draft buildDraft(const PlacementInput& input) {
    const CartAmounts amounts = CartAmounts::of(input.cart, input.restaurant);
    auto order = std::make_shared<TableOrderData>();
    order->tableNumber = input.table.number;
    Json cart = Json::array();
    for (const std::shared_ptr<CartModel>& line : input.cart) {
        // Items take the caller's time, so all lines of one placement share the same moment.
        order->items.append(itemFor(*line, input.addedAt, input.employee));
        cart.push_back(cartModelToOrderItemJson(*line));
    }
    order->orderNote = orderNoteFor(input.table.number, input.generalNote);
    order->subtotal = amounts.subtotal();
    order->discount = amounts.discount;
    order->tax = amounts.tax;
    order->total = amounts.total();
    order->createdAt = TableMoment::now();
    order->createdBy = input.creatorName;

    Json body = Json::object();
    body["cart"] = cart;
    body["order_amount"] = amounts.total();
    // The full total is sent as paid, equal to the order amount.
    body["paid_amount"] = amounts.total();
    body["order_note"] = json::toStd(order->orderNote);
    body["restaurant_id"] = json::orNull(input.restaurant.id);
    body["payment_method"] = "cash_on_delivery";
    body["order_type"] = "pos";
    body["discount"] = amounts.discount;
    body["tax"] = amounts.tax;
    body["table_number"] = input.table.number;
    // The key is left out, not sent as null, when no employee or employee id is given.
    if (input.employee && input.employee->id) body["employee_id"] = *input.employee->id;
    return Draft{order, body};
}

// An employee session takes its name from the auth controller and does not fall back to the
// profile, even when that name is blank. Any blank result becomes unknownCreator.
QString creatorName(const AuthController* auth, const ProfileController* profile) {
    QString name;
    if (auth && auth->getUserType() == AccountType::employee) {
        name = joinedName(auth->getEmployeeFirstName(), auth->getEmployeeLastName());
    } else if (profile && profile->profileModel()) {
        name = joinedName(profile->profileModel()->fName, profile->profileModel()->lName);
    }
    return name.isEmpty() ? unknownCreator : name;
}

QString tableOrderLabel(const RestaurantTableModel& table) {
    if (!table.isAvulso)
        return Messages::text(QStringLiteral("table")) + QLatin1Char(' ') +
               QString::number(table.number);
    // An "avulso" table is labelled by its order instead of its number: order 42 gives "Avulso
    // #42", no order yet gives "Avulso novo", and a non-empty customer text is added after " - ".
    QString label = QStringLiteral("Avulso ") +
                    (table.orderId ? QStringLiteral("#") + QString::number(*table.orderId)
                                   : QStringLiteral("novo"));
    if (table.clienteAvulso && !table.clienteAvulso->isEmpty())
        label += QStringLiteral(" - ") + *table.clienteAvulso;
    return label;
}

QString refusedOrderMessage(qint64 tableNumber) {
    return QStringLiteral("Pedido da mesa %1 não chegou ao servidor — reenvie pela mesa.")
        .arg(tableNumber);
}

}  // namespace TableOrderPlacement
