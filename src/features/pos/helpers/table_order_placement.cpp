#include "features/pos/helpers/table_order_placement.h"

#include <QRegularExpression>

#include "features/auth/controllers/auth_controller.h"
#include "features/fiscal/helpers/fiscal_print_guard.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/cart_amounts.h"
#include "features/print_job/helpers/print_dispatcher.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/table/controllers/table_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "util/clock.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace TableOrderPlacement {

namespace {

QString joinedName(const std::optional<QString>& first, const std::optional<QString>& last) {
    return (first.value_or(QString()) + QLatin1Char(' ') + last.value_or(QString())).trimmed();
}

}  // namespace

std::shared_ptr<TableOrderItem> itemFor(const CartModel& line, const QDateTime& addedAt,
                                        const std::optional<EmployeeModel>& employee) {
    auto item = std::make_shared<TableOrderItem>();
    item->productId = line.product.id.value_or(0);
    item->productName = line.product.name.value_or(QString());
    item->quantity = line.quantity;
    item->price = line.price;
    item->discountedPrice = line.discounted_price;
    if (line.product.addOns) {
        double perUnit = 0;
        for (const CartModel::AddOn& selection : line.add_on_ids) {
            for (const AddOns& record : *line.product.addOns) {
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
        if (type.isEmpty()) continue;
        item->variationNames.append(entry.name.value_or(QString()) + QStringLiteral(": ") + type);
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

QString orderNoteFor(qint64 tableNumber, const QString& generalNote) {
    QString note = QStringLiteral("[MESA ") + QString::number(tableNumber) + QLatin1Char(']');
    const QString trimmed = generalNote.trimmed();
    if (!trimmed.isEmpty()) note += QLatin1Char(' ') + trimmed;
    return note;
}

Draft buildDraft(const PlacementInput& input) {
    const CartAmounts amounts = CartAmounts::of(input.cart, input.restaurant);
    auto order = std::make_shared<TableOrderData>();
    order->tableNumber = input.table.number;
    Json cart = Json::array();
    for (const std::shared_ptr<CartModel>& line : input.cart) {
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
    body["paid_amount"] = amounts.total();
    body["order_note"] = json::toStd(order->orderNote);
    body["restaurant_id"] = json::orNull(input.restaurant.id);
    body["payment_method"] = "cash_on_delivery";
    body["order_type"] = "pos";
    body["discount"] = amounts.discount;
    body["tax"] = amounts.tax;
    body["table_number"] = input.table.number;
    if (input.employee && input.employee->id) body["employee_id"] = *input.employee->id;
    return Draft{order, body};
}

QString creatorName() {
    QString name;
    const AuthController* auth = Get::tryFind<AuthController>();
    if (auth && auth->getUserType() == AccountType::employee) {
        name = joinedName(auth->getEmployeeFirstName(), auth->getEmployeeLastName());
    } else if (const ProfileController* profile = Get::tryFind<ProfileController>();
               profile && profile->profileModel()) {
        name = joinedName(profile->profileModel()->fName, profile->profileModel()->lName);
    }
    return name.isEmpty() ? QStringLiteral("Desconhecido") : name;
}

QString tableOrderLabel(const RestaurantTableModel& table) {
    if (!table.isAvulso)
        return Messages::text(QStringLiteral("table")) + QLatin1Char(' ') +
               QString::number(table.number);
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

namespace {

void printKitchenTickets(std::shared_ptr<TableOrderData> order, qint64 orderId) {
    const PrinterController* printer = Get::tryFind<PrinterController>();
    if (!printer || !printer->automationSettings().onComandaMesa) return;
    if (const FiscalPrintGuard* guard = Get::tryFind<FiscalPrintGuard>();
        guard && !guard->canPrintTableOrderItems(order->items))
        return;
    PrintRouting::TableFlags flags;
    flags.skipDefaultPrinter = true;
    runDetached(
        [](TableOrderData copy, qint64 id, PrintRouting::TableFlags f) -> QCoro::Task<> {
            QCoro::Task<bool> printing =
                PrintDispatcher::printTableOrder(std::move(copy), id, QList<TableFee>(), f);
            co_await std::move(printing);
        }(*order, orderId, flags),
        QStringLiteral("comanda da mesa"));
}

QCoro::Task<> sendToServer(qint64 tableId, qint64 tableNumber, Json body,
                           std::shared_ptr<TableOrderData> order) {
    PosController* pos = Get::tryFind<PosController>();
    if (!pos) co_return;
    std::function<void(qint64)> confirmed = [tableId, order](qint64 id) {
        if (TableController* tables = Get::tryFind<TableController>())
            tables->confirmOrderCreated(tableId, id);
        printKitchenTickets(order, id);
    };
    QCoro::Task<bool> sent = pos->placeOrderForTable(std::move(body), std::move(confirmed));
    const bool accepted = co_await std::move(sent);
    if (accepted) co_return;
    if (TableController* tables = Get::tryFind<TableController>())
        tables->markOrderSyncFailed(tableId);
    showCustomSnackBar(refusedOrderMessage(tableNumber));
}

void finish(const RestaurantTableModel& table, bool navigateToTables) {
    if (PosController* pos = Get::tryFind<PosController>()) pos->clearCartList();
    if (Navigation::topViewKind() == ViewKind::bottomSheet) Navigation::back();
    if (TableController* tables = Get::tryFind<TableController>()) tables->clearFilter();
    showCustomSnackBar(Messages::text(QStringLiteral("table_order_placed")) +
                           QStringLiteral(" - ") + Messages::text(QStringLiteral("table")) +
                           QLatin1Char(' ') + QString::number(table.number),
                       false);
    // The dashboard opens on its tables page.
    // The dashboard's plain route always opens its first page; its tables page is page 1.
    if (navigateToTables) Navigation::offAllNamed(RouteHelper::main + QStringLiteral("?page=1"));
}

}  // namespace

QCoro::Task<bool> recordCartOnTable(RestaurantTableModel table, PlacementOptions options) {
    PosController* pos = Get::tryFind<PosController>();
    ProfileController* profile = Get::tryFind<ProfileController>();
    TableController* tables = Get::tryFind<TableController>();
    if (!pos || !profile || !tables) co_return false;
    if (!profile->profileModel()) co_await profile->getProfile();
    const std::optional<Restaurant> restaurant =
        profile->profileModel() ? profile->profileModel()->currentRestaurant() : std::nullopt;
    if (!restaurant) {
        showCustomSnackBar(Messages::text(QStringLiteral("error_placing_order")));
        co_return false;
    }
    if (pos->cartList().isEmpty()) co_return false;
    // A table that left the floor meanwhile takes no order.
    if (!tables->getTable(table.id)) co_return false;

    PlacementInput input{
        table,         pos->cartList(), *restaurant, options.employee, options.generalNote,
        creatorName(), Clock::now()};
    const Draft draft = buildDraft(input);
    const QString trimmedNote = options.generalNote.trimmed();
    if (trimmedNote != table.tableNote.trimmed())
        runDetached(tables->updateTableNote(table.id, trimmedNote),
                    QStringLiteral("observação da mesa"));

    QCoro::Task<> adding = tables->addTableOrder(table.id, draft.order);
    co_await std::move(adding);
    const TableController::TablePtr placed = tables->getTable(table.id);
    if (!placed || !placed->currentOrder) co_return false;
    if (!table.orderId) {
        finish(table, options.navigateToTables);
        runDetached(sendToServer(table.id, table.number, draft.body, draft.order),
                    QStringLiteral("pedido PDV da mesa"));
        co_return true;
    }
    printKitchenTickets(draft.order, *table.orderId);
    finish(table, options.navigateToTables);
    co_return true;
}

QCoro::Task<> placeCartOnTable(RestaurantTableModel table, PlacementOptions options) {
    QCoro::Task<bool> recording = recordCartOnTable(std::move(table), std::move(options));
    co_await std::move(recording);
}

}  // namespace TableOrderPlacement
