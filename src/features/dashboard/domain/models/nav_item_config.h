#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Who is asking for the catalogue: an employee is offered only the items of the modules the role
// allows; any other user everything.
struct NavAccess final {
    bool isEmployee = false;
    std::function<bool(const QString& module)> canAccess;
};

// One item that a bottom-bar slot can hold.
struct NavItemConfig final {
    // The key stored in the slots.
    QString id;
    QString label;
    // A Material icon font code point.
    QString icon;
    // Drawn, tinted like the icon, in place of the icon when set.
    std::optional<QString> imageAsset;
    // The permission module an employee needs to be offered the item; none: always offered.
    std::optional<QString> module;

    // The fixed catalogue, in the order of the customise grid.
    static const QList<NavItemConfig>& all();
    // The first item with that id; the "home" item for an id the catalogue does not hold.
    static NavItemConfig getById(const QString& id);
    // The items offered to the user, in catalogue order.
    static QList<NavItemConfig> availableFor(const NavAccess& access);

    bool operator==(const NavItemConfig&) const = default;
};
