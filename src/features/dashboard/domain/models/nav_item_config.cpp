#include "features/dashboard/domain/models/nav_item_config.h"

#include "features/auth/controllers/auth_controller.h"
#include "helper/get_di.h"

namespace {

NavItemConfig item(const char* id, const QString& label, char16_t icon,
                   std::optional<QString> image, std::optional<QString> module) {
    return {QString::fromLatin1(id), label, QString(QChar(icon)), std::move(image),
            std::move(module)};
}

}  // namespace

const QList<NavItemConfig>& NavItemConfig::all() {
    static const QList<NavItemConfig> catalogue{
        item("home", QStringLiteral("Delivery"), u'\xe88a' /* home */,
             QStringLiteral("assets/image/delivery.png"), QStringLiteral("delivery")),
        item("tables", QStringLiteral("Mesas"), u'\xeac6' /* table_restaurant */, std::nullopt,
             QStringLiteral("tables")),
        item("wallet", QStringLiteral("Carteira"), u'\xe263' /* monetization_on */,
             QStringLiteral("assets/image/wallet.png"), QStringLiteral("wallet")),
        item("orders", QStringLiteral("Pedidos"), u'\xef6e' /* receipt_long */, std::nullopt,
             QStringLiteral("order")),
        item("printer", QStringLiteral("Impressora"), u'\xe8ad' /* print */, std::nullopt,
             QStringLiteral("printer")),
        item("reports", QStringLiteral("Relatórios"), u'\xe26b' /* bar_chart */, std::nullopt,
             QStringLiteral("report")),
        item("reviews", QStringLiteral("Avaliações"), u'\xe838' /* star */, std::nullopt,
             QStringLiteral("reviews")),
        item("campaign", QStringLiteral("Campanhas"), u'\xef49' /* campaign */, std::nullopt,
             QStringLiteral("campaign")),
        item("coupon", QStringLiteral("Cupons"), u'\xe54e' /* local_offer */, std::nullopt,
             QStringLiteral("coupon")),
        item("categories", QStringLiteral("Categorias"), u'\xe574' /* category */, std::nullopt,
             QStringLiteral("food")),
        item("addons", QStringLiteral("Adicionais"), u'\xe148' /* add_circle_outline */,
             std::nullopt, QStringLiteral("addon")),
        item("conversation", QStringLiteral("Chat"), u'\xe0cb' /* chat_bubble_outline */,
             std::nullopt, QStringLiteral("chat")),
        item("caixa", QStringLiteral("Caixa (PDV)"), u'\xf17e' /* point_of_sale */, std::nullopt,
             QStringLiteral("cashier")),
        item("produtos", QStringLiteral("Produtos"), u'\xe1a1' /* inventory_2 */, std::nullopt,
             QStringLiteral("food")),
        item("configuracoes", QStringLiteral("Configurações"), u'\xe8b8' /* settings */,
             std::nullopt, std::nullopt),
    };
    return catalogue;
}

NavItemConfig NavItemConfig::getById(const QString& id) {
    for (const NavItemConfig& config : all()) {
        if (config.id == id) return config;
    }
    return all().first();
}

QList<NavItemConfig> NavItemConfig::availableFor(const NavAccess& access) {
    if (!access.isEmployee) return all();
    QList<NavItemConfig> out;
    for (const NavItemConfig& config : all()) {
        if (!config.module || (access.canAccess && access.canAccess(*config.module))) {
            out.append(config);
        }
    }
    return out;
}

NavAccess NavAccess::current() {
    AuthController* auth = Get::tryFind<AuthController>();
    if (!auth) return {};
    return {auth->isEmployee(), [auth](const QString& module) { return auth->canAccess(module); }};
}
