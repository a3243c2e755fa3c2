/*
 * Works out what the bar slots show for the current user and translates between slot numbers and
 * page indexes. effectiveSlots tests the stored ids and fills in replacements; currentTabId takes
 * that result and finds the shown page's slot through slotOfPage. The functions work on their
 * arguments and constant tables, so the stored ids stay as they were.
 */
#include "features/dashboard/helpers/dashboard_slots.h"

#include "features/dashboard/domain/models/nav_item_config.h"

namespace DashboardSlots {

bool hasAccessToSlot(const QString& id, const std::function<bool(const QString&)>& canAccess) {
    // An empty canAccess counts as a refusal, so the three guarded items then fail for an
    // employee.
    const auto allowed = [&canAccess](const QString& module) {
        return canAccess && canAccess(module);
    };
    if (id == QLatin1String("tables")) return allowed(QStringLiteral("tables"));
    if (id == QLatin1String("wallet")) return allowed(QStringLiteral("wallet"));
    if (id == QLatin1String("home")) return allowed(QStringLiteral("delivery"));
    return true;
}

const QString& replacementFor(int slotIndex) {
    static const std::array<QString, 3> replacements{
        QStringLiteral("orders"), QStringLiteral("printer"), QStringLiteral("reports")};
    // at() throws std::out_of_range for an index outside 0 to 2; a negative one becomes a huge
    // value in the cast and throws too.
    return replacements.at(static_cast<size_t>(slotIndex));
}

DashboardSlotTriple effectiveSlots(const std::array<QString, 3>& storedIds, bool isEmployee,
                                   const std::function<bool(const QString&)>& canAccess) {
    DashboardSlotTriple out;
    for (int i = 0; i < 3; ++i) {
        const QString& stored = storedIds.at(static_cast<size_t>(i));
        DashboardSlot& slot = out.at(static_cast<size_t>(i));
        if (!isEmployee || hasAccessToSlot(stored, canAccess)) {
            slot.id = stored;
            continue;
        }
        // For example, an employee without the module "tables" who has that item in slot 1 gets
        // "printer". If the module "printer" is refused as well, the slot keeps that id for its
        // look and is marked blank.
        slot.id = replacementFor(i);
        const std::optional<QString> module = NavItemConfig::getById(slot.id).module;
        slot.blank = module && !(canAccess && canAccess(*module));
    }
    return out;
}

std::optional<int> slotOfPage(int pageIndex) {
    switch (pageIndex) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 3:
            return 2;
        default:
            return std::nullopt;
    }
}

// The inverse of slotOfPage: the restaurant panel sits at page 2, between slots 1 and 2, which
// pushes slot 2 to page 3. Change both together.
int pageOfSlot(int slotIndex) {
    return slotIndex == 2 ? 3 : slotIndex;
}

QString currentTabId(int pageIndex, const DashboardSlotTriple& slots) {
    const std::optional<int> slot = slotOfPage(pageIndex);
    if (!slot) return restaurantTab;
    return slots.at(static_cast<size_t>(*slot)).id;
}

// "home" needs no branch of its own, since it falls through to the final 0, as does a longer
// number such as "12".
int pageForMainRoute(const std::optional<QString>& page) {
    if (!page) return 0;
    if (*page == QLatin1String("cart")) return 2;
    if (*page == QLatin1String("order")) return 3;
    if (*page == QLatin1String("menu")) return 4;
    // A page by its number, for the openers that know the slot rather than its tab.
    if (page->size() == 1 && page->at(0) >= QLatin1Char('0') && page->at(0) <= QLatin1Char('4'))
        return page->at(0).digitValue();
    return 0;
}

int validPage(int pageIndex) {
    return pageIndex >= 0 && pageIndex < pageCount ? pageIndex : 0;
}

}  // namespace DashboardSlots
