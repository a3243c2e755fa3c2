/*
 * Holds the fixed list of items a bar slot can show and answers lookups over it. The list is built
 * once in all(); getById and availableFor walk it from the front and return copies, so the order
 * of the entries decides both the fallback item and the order in which items are offered.
 */
#include "features/dashboard/domain/models/nav_item_config.h"

#include "theme/material_icons.h"

namespace {

NavItemConfig item(const char* id, const QString& label, const QString& icon,
                   std::optional<QString> image, std::optional<QString> module) {
    return {QString::fromLatin1(id), label, icon, std::move(image), std::move(module)};
}

}  // namespace

const QList<NavItemConfig>& NavItemConfig::all() {
    // The ids are what the preferences store keeps, so renaming one makes slots saved under the
    // old id resolve to the first entry. The module is a separate key and often differs from the
    // id: "orders" asks for "order", while "categories" and "produtos" both ask for "food".
    static const QList<NavItemConfig> catalogue{
        item("home", QStringLiteral("Delivery"), MaterialIcons::home,
             QStringLiteral("assets/image/delivery.png"), QStringLiteral("delivery")),
        item("tables", QStringLiteral("Mesas"), MaterialIcons::tableRestaurant, std::nullopt,
             QStringLiteral("tables")),
        item("wallet", QStringLiteral("Carteira"), MaterialIcons::monetizationOn,
             QStringLiteral("assets/image/wallet.png"), QStringLiteral("wallet")),
        item("orders", QStringLiteral("Pedidos"), MaterialIcons::receiptLong, std::nullopt,
             QStringLiteral("order")),
        item("printer", QStringLiteral("Impressora"), MaterialIcons::print, std::nullopt,
             QStringLiteral("printer")),
        item("reports", QStringLiteral("Relatórios"), MaterialIcons::barChart, std::nullopt,
             QStringLiteral("report")),
        item("reviews", QStringLiteral("Avaliações"), MaterialIcons::star, std::nullopt,
             QStringLiteral("reviews")),
        item("campaign", QStringLiteral("Campanhas"), MaterialIcons::campaign, std::nullopt,
             QStringLiteral("campaign")),
        item("coupon", QStringLiteral("Cupons"), MaterialIcons::localOffer, std::nullopt,
             QStringLiteral("coupon")),
        item("categories", QStringLiteral("Categorias"), MaterialIcons::category, std::nullopt,
             QStringLiteral("food")),
        item("addons", QStringLiteral("Adicionais"), MaterialIcons::addCircleOutline, std::nullopt,
             QStringLiteral("addon")),
        item("conversation", QStringLiteral("Chat"), MaterialIcons::chatBubbleOutline, std::nullopt,
             QStringLiteral("chat")),
        item("caixa", QStringLiteral("Caixa (PDV)"), MaterialIcons::pointOfSale, std::nullopt,
             QStringLiteral("cashier")),
        item("produtos", QStringLiteral("Produtos"), MaterialIcons::inventory2, std::nullopt,
             QStringLiteral("food")),
        item("configuracoes", QStringLiteral("Configurações"), MaterialIcons::settings,
             std::nullopt, std::nullopt),
    };
    return catalogue;
}

NavItemConfig NavItemConfig::getById(const QString& id) {
    for (const NavItemConfig& config : all()) {
        if (config.id == id) return config;
    }
    // An id that matches nothing, the empty string included, ends here. The result is "home"
    // because that entry stands first; putting another entry in front would change the fallback.
    return all().first();
}

QList<NavItemConfig> NavItemConfig::availableFor(const NavAccess& access) {
    // For anyone but an employee canAccess is not consulted, so it may be left empty.
    if (!access.isEmployee) return all();
    QList<NavItemConfig> out;
    for (const NavItemConfig& config : all()) {
        // The module is dereferenced only after it is known to be set. An employee with an empty
        // canAccess is left with the entries that have no module, which is "configuracoes" alone.
        if (!config.module || (access.canAccess && access.canAccess(*config.module))) {
            out.append(config);
        }
    }
    return out;
}
