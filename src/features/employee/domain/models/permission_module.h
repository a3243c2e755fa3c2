#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One permission module: a key that a screen or an action tests before it opens
// (AuthController::canAccess) and that roles grant.
struct PermissionModule final {
    QString key;
    // The Portuguese name the role editor shows.
    QString label;
    // An icon asset; the role editor shows none.
    std::optional<QString> icon;
    QString category;
};

// The eight categories, in the order the role editor shows them.
const QStringList& permissionCategories();
// The one table of modules: their order is the order of the tiles in each category and the order
// in which selecting everything adds keys.
const QList<PermissionModule>& permissionModules();
// The modules of one category, in table order.
QList<PermissionModule> permissionModulesOf(const QString& category);
bool isPermissionModule(const QString& key);

// The older module that granted both table reprints. The table no longer offers it, but the
// reprints still pass for a role that holds it, and the role editor keeps it in such a role as it
// keeps any key it does not know.
inline const QString legacyTableReprintModule = QStringLiteral("table_reprint");
