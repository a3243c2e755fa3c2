#pragma once

#include <QString>

#include <functional>

class QWidget;

// The screens the dashboard shows in its bar slots. A slot whose screen is also a route's own
// screen, made the same way (the wallet, the printers, the reports, the reviews, the campaigns,
// the coupons, the categories, the add-ons, the chat list), is built by that route; the screens
// that stand embedded in a slot (the order board, the tables, the order history, the cash
// register, the products, the settings) are registered by their features here. A slot whose
// screen nobody serves shows an empty page.
namespace DashboardSlotScreens {

// Builds the embedded screen of a slot: no back arrow of its own.
using SlotScreenFactory = std::function<QWidget*()>;

void registerEmbedded(const QString& slotId, SlotScreenFactory factory);

// The route whose screen a slot shows; empty for the slots that register their embedded screen.
QString routeOf(const QString& slotId);

// The screen of a slot, or null when nobody serves it (the caller shows its empty page).
QWidget* build(const QString& slotId);

// The restaurant panel of the centre button: the route "/restaurant"'s screen, or null.
QWidget* buildRestaurantPanel();

// Tests only.
void clear();

}  // namespace DashboardSlotScreens
