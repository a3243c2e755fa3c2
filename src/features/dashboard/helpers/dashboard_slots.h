#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

// What one bottom-bar slot of the dashboard shows in one build: the item whose look the bar
// shows and whose screen the page holds, or, when `blank`, that item's look over an empty page.
struct DashboardSlot final {
    QString id;
    bool blank = false;

    bool operator==(const DashboardSlot&) const = default;
};

using DashboardSlotTriple = std::array<DashboardSlot, 3>;

// The rules of the dashboard's pages and bar slots, free of widgets.
namespace DashboardSlots {

// The pages, by index: slot 0, slot 1, the restaurant panel, slot 2, the empty page of "Menu".
inline constexpr int pageCount = 5;
inline constexpr int restaurantPage = 2;
inline constexpr int menuPage = 4;
// The tab id of the restaurant panel and of the menu's page.
inline const QString restaurantTab = QStringLiteral("restaurant");

// Whether an employee may see the slot item: "tables" needs the module "tables", "wallet" the
// module "wallet", "home" the module "delivery"; every other item passes.
bool hasAccessToSlot(const QString& id, const std::function<bool(const QString&)>& canAccess);

// What stands in slot 0, 1 or 2 for an employee whose stored item fails: "orders", "printer",
// "reports".
const QString& replacementFor(int slotIndex);

// The three slots of one build. The owner keeps the stored ids. For an employee a stored item
// that fails hasAccessToSlot gives way, for this build only, to its slot's replacement, which must
// pass the module its own catalogue item needs; when it does not either, the slot is blank.
DashboardSlotTriple effectiveSlots(const std::array<QString, 3>& storedIds, bool isEmployee,
                                   const std::function<bool(const QString&)>& canAccess);

// The slot shown on a page (0, 1, 3); none for pages 2 and 4.
std::optional<int> slotOfPage(int pageIndex);
// The page of slot 0, 1 or 2: 0, 1, 3.
int pageOfSlot(int slotIndex);

// The tab id of the page shown: its slot's id, or "restaurant" for the panel and the menu's page.
QString currentTabId(int pageIndex, const DashboardSlotTriple& slots);

// The starting page of the route "/main" from its "page" parameter: "home" 0, "cart" 2, "order"
// 3, "menu" 4, or the page's number "0" to "4"; absent or anything else 0.
int pageForMainRoute(const std::optional<QString>& page);

// An index the dashboard can show: 0 to 4, anything else 0.
int validPage(int pageIndex);

}  // namespace DashboardSlots
