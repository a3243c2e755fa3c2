#pragma once

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "features/menu/domain/models/menu_model.h"

class AdvancedPrintController;
class AuthController;
class NavCustomizationController;
class ProfileController;
class SearchTerms;
class ServerConfig;

// The controllers the main menu reads its facts from; any may be missing.
struct MainMenuOwners final {
    AuthController* auth = nullptr;
    ProfileController* profile = nullptr;
    NavCustomizationController* nav = nullptr;
    AdvancedPrintController* advancedPrint = nullptr;
    const ServerConfig* config = nullptr;
};

// What the main menu is built from, read from the controllers that hold each value when the menu
// builds.
struct MainMenuFacts final {
    bool isEmployee = false;
    bool isLoggedIn = false;
    // The module test of the signed-in user; always true for the owner.
    std::function<bool(const QString& module)> canAccess;
    // The owner's current restaurant, when the owner's profile is loaded with at least one
    // restaurant: its "id", "food_section" and "self_delivery_system".
    bool ownerHasRestaurant = false;
    std::optional<qint64> restaurantId;
    std::optional<bool> foodSection;
    std::optional<qint64> selfDeliverySystem;
    // The stored slot ids of the bottom bar (not an employee's replacements).
    std::array<QString, 3> slotIds;
    bool advancedPrint = false;
    bool paymentMethodsModule = false;
    std::optional<QString> disbursementType;

    // The facts as the owners hold them now; an absent owner gives its default.
    static MainMenuFacts of(const MainMenuOwners& owners);
};

// What tapping an entry does.
enum class MenuTap {
    // "Em breve." in the success snackbar; nothing opens.
    comingSoon,
    // The blocked message in the error snackbar; nothing opens.
    blocked,
    // The sheet closes and the log-out runs.
    logout,
    // The sheet closes and the entry's screen or route opens.
    open,
};

// The entries of the main menu and its filters, free of widgets.
namespace MainMenu {

inline const QString noMatchText = QStringLiteral("Nenhum item encontrado");
inline const QString comingSoonText = QStringLiteral("Em breve.");
inline const QString searchHint = QStringLiteral("Pesquisar no menu");
inline const QString signInRoute = QStringLiteral("/sign-in");
// The restaurant whose iFood link is offered.
inline constexpr qint64 ifoodRestaurantId = 8;

// The ten sections with the entries the facts show, before the permission and search filters;
// sections may be empty here.
QList<MenuSection> sections(const MainMenuFacts& facts);

// Whether the entry is shown: its module passes (no module, one of the modules the opened screens
// test themselves, or canAccess), and the search is empty or matches its title or subtitle.
bool passesFilters(const MenuModel& entry, const SearchTerms& search,
                   const std::function<bool(const QString& module)>& canAccess);

// The sections to draw: the entries that pass the filters, sections left empty dropped. Nothing
// left means "Nenhum item encontrado".
QList<MenuSection> shown(const MainMenuFacts& facts, const QString& query);

MenuTap tapOf(const MenuModel& entry);

}  // namespace MainMenu
