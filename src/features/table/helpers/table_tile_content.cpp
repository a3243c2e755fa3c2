/*
 * Maps one table to the values its tile draws, in a single pass without side effects on the table.
 * Group membership, or else the status, settles colour, icon and label; being a walk-in settles
 * the title; the order and the paid amount then add their lines. Fields that do not apply keep
 * their defaults, so two results can be compared to tell whether the tile changed.
 */
#include "features/table/helpers/table_tile_content.h"

#include "features/table/domain/models/restaurant_table_model.h"
#include "features/table/helpers/table_floor_rules.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

QString statusIcon(TableStatus status) {
    switch (status) {
        case TableStatus::free:
            return MaterialIcons::checkCircleOutline;
        case TableStatus::occupied:
            return MaterialIcons::localDining;
        case TableStatus::awaitingPayment:
            return MaterialIcons::payment;
        case TableStatus::reserved:
            return MaterialIcons::eventSeat;
        case TableStatus::cancelled:
            return MaterialIcons::highlightOff;
    }
    return MaterialIcons::checkCircleOutline;
}

}  // namespace

TableTileContent TableTileContent::of(const RestaurantTableModel& table, double paid,
                                      bool waiterSaved) {
    TableTileContent c;
    // Membership outranks the status: a table grouped with another shows the link icon and group
    // colour even while occupied.
    const bool member = table.groupedWithTableId.has_value();
    if (member) {
        // The mask clears groupColour's own opaque alpha, which would otherwise swallow the new
        // one: 179 is 0xB3, giving 0xB39C27B0. The cast comes before the shift because 179 << 24
        // does not fit a signed int.
        c.colour = (quint32(TableFloorRules::alphaFor(0.7)) << 24) |
                   (TableFloorRules::groupColour & 0x00FFFFFF);
        c.icon = MaterialIcons::link;
        c.label = Messages::text(QStringLiteral("grouped"));
    } else {
        c.colour = TableFloorRules::statusColour(table.status);
        // A walk-in keeps the receipt icon in whatever status; its colour and label still follow
        // the status.
        c.icon = table.isAvulso ? MaterialIcons::receiptLong : statusIcon(table.status);
        c.label = TableFloorRules::statusLabel(table.status);
    }
    if (table.isAvulso) {
        if (table.orderId) {
            c.title = QLatin1Char('#') + QString::number(*table.orderId);
            c.smallTitle = true;
        } else {
            c.title = QStringLiteral("Novo");
        }
        // An empty name is treated like a missing one, so `customer` is never set to blank text.
        if (table.clienteAvulso && !table.clienteAvulso->isEmpty())
            c.customer = table.clienteAvulso;
    } else {
        c.title = QString::number(table.number);
    }
    if (!table.tableNote.isEmpty()) c.note = table.tableNote;
    // Both conditions count: an order still attached to a free table stays hidden, and the check
    // for an order guards the accesses to it below.
    c.showsOrder = table.currentOrder && table.status != TableStatus::free;
    if (c.showsOrder) {
        c.itemsLine = QString::number(table.currentOrder->totalItems()) + QLatin1Char(' ') +
                      Messages::text(QStringLiteral("items"));
        c.totalLine = PriceConverter::convertPrice(table.currentOrder->total);
        // Without an order id the paid amount is left out, even if one was passed in.
        if (table.orderId && TableFloorRules::showsPaidAmount(paid))
            c.paidLine = QStringLiteral("Pago ") + PriceConverter::convertPrice(paid);
    }
    c.syncError = table.syncError;
    c.groupBadge = table.isGrouped();
    // A saved payment shows its badge only while the table awaits payment.
    c.waiterBadge = table.status == TableStatus::awaitingPayment && waiterSaved;
    c.memberLabel = member;
    return c;
}
