#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "helper/navigation/menu_direct_screens.h"

// One entry of the main menu.
struct MenuModel final {
    // An image asset path, or one of the icon keys below.
    QString icon;
    QString title;
    // The named route the entry opens, query included; empty for an entry that opens a screen
    // directly and for the log-out.
    QString route;
    // The platform's administrator switched the feature off for this restaurant.
    bool isBlocked = false;
    // The permission module an employee needs; none: no test.
    std::optional<QString> module;
    // Opened in place of the route.
    MenuDirectScreen screen = MenuDirectScreen::none;
    std::optional<QString> subtitle;
    // Announced, not yet available.
    bool comingSoon = false;
    bool isLogout = false;

    static inline const QString homeIcon = QStringLiteral("__home__");
    static inline const QString empresaIcon = QStringLiteral("__empresa__");
    static inline const QString configuracoesIcon = QStringLiteral("__configuracoes__");
    static inline const QString produtosIcon = QStringLiteral("__produtos__");

    bool operator==(const MenuModel&) const = default;
};

// One titled group of entries; the last section has no title.
struct MenuSection final {
    std::optional<QString> title;
    QList<MenuModel> items;

    bool operator==(const MenuSection&) const = default;
};
