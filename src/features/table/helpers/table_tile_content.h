#pragma once

#include <QString>

#include <optional>

struct RestaurantTableModel;

// What one tile of the floor shows, read from the table and the floor's per-order state: its
// colour, icon and texts, and the badges laid over it. The elapsed time is not part of it: it
// moves on with the clock and is worked out when the tile is drawn.
struct TableTileContent final {
    quint32 colour = 0;
    QString icon;
    QString title;
    // A walk-in's "#" and order id, in smaller type.
    bool smallTitle = false;
    std::optional<QString> customer;
    std::optional<QString> note;
    bool showsOrder = false;
    QString itemsLine;
    QString totalLine;
    std::optional<QString> paidLine;
    // Shown instead of the order lines.
    QString label;
    std::optional<QString> syncError;
    bool groupBadge = false;
    bool waiterBadge = false;
    bool memberLabel = false;

    bool operator==(const TableTileContent&) const = default;

    // paid: the amount paid in parts cached for the table's order; waiterSaved: a waiter saved
    // the order's payment for the cashier.
    static TableTileContent of(const RestaurantTableModel& table, double paid, bool waiterSaved);
};
