/*
 * Holds the fixed table of permission modules and the categories that group them, and answers
 * lookups on it. Both lists are built at their first call and then shared by reference, so callers
 * see the same objects for the rest of the run. permissionModulesOf and isPermissionModule scan
 * the table in order and compare text exactly.
 */
#include "features/employee/domain/models/permission_module.h"

namespace {

// These texts are both the headings and the values that tie a module to its category, so the two
// lists must take them from here. The lists copy them at their first call, which therefore belongs
// after this file's constants are initialised, not in another file's static initialiser.
const QString vendas = QStringLiteral("Vendas & PDV");
const QString cardapio = QStringLiteral("Cardápio");
const QString impressao = QStringLiteral("Impressão");
const QString fiscal = QStringLiteral("Fiscal");
const QString financeiro = QStringLiteral("Financeiro");
const QString marketing = QStringLiteral("Marketing");
const QString equipe = QStringLiteral("Equipe & Clientes");
const QString loja = QStringLiteral("Loja & Configurações");

// Builds one table row. The literals go through fromUtf8 so that accented labels such as
// "Cardápio" decode correctly, and a null icon becomes an absent one, as in the "pos" row, instead
// of an empty path.
PermissionModule module(const char* key, const char* label, const char* icon,
                        const QString& category) {
    return PermissionModule{QString::fromUtf8(key), QString::fromUtf8(label),
                            icon ? std::optional<QString>(QString::fromUtf8(icon)) : std::nullopt,
                            category};
}

}  // namespace

const QStringList& permissionCategories() {
    // A category used in the module table but left out here would not be reached by code that
    // walks this list and asks permissionModulesOf for each entry.
    static const QStringList categories{vendas,     cardapio,  impressao, fiscal,
                                        financeiro, marketing, equipe,    loja};
    return categories;
}

const QList<PermissionModule>& permissionModules() {
    // Roles store the key, not the label: a label can be reworded freely, but a changed key leaves
    // stored roles holding a text that this table no longer knows. Rows of one category stand
    // together for reading only, since permissionModulesOf filters the whole table.
    static const QList<PermissionModule> modules{
        module("order", "Pedido", "assets/image/order.png", vendas),
        module("pos", "Pdv", nullptr, vendas),
        module("cashier", "Caixa", "assets/image/caixa.png", vendas),
        module("tables", "Mesas", "assets/image/table.png", vendas),
        module("table_config", "Configuração de Mesa e Taxas", "assets/image/table.png", vendas),
        module("table_transfer_group", "Transferência de Pedido entre Mesas e Agrupamento",
               "assets/image/table.png", vendas),
        module("table_delete", "Exclusão de Itens e Mesa", "assets/image/table.png", vendas),
        module("table_reopen", "Reabrir Mesa", "assets/image/table.png", vendas),
        module("table_reprint_conferencia", "Reimpressão de Conferência", "assets/image/table.png",
               vendas),
        module("table_reprint_comanda", "Reimpressão de Comanda", "assets/image/table.png", vendas),
        module("delivery", "Delivery", "assets/image/delivery.png", vendas),
        module("order_delete", "Exclusão de Pedido (Caixa/Delivery)", "assets/image/order.png",
               vendas),
        module("food", "Produtos", nullptr, cardapio),
        module("addon", "Complemento", "assets/image/addon.png", cardapio),
        module("stock", "Estoque", "assets/image/estoque.png", cardapio),
        module("catalogo_online", "Catálogo Online", "assets/image/restaurant.png", cardapio),
        module("printer", "Impressoras", "assets/image/printer.png", impressao),
        module("print_points", "Pontos de impressão", "assets/image/print_point.png", impressao),
        module("comprovantes", "Comprovantes", "assets/image/comprovante.png", impressao),
        module("print_sharing", "Compartilhamento de impressão", "assets/image/printer_shared.png",
               impressao),
        module("print_templates", "Modelos de impressão", "assets/image/printer_models.png",
               impressao),
        module("fiscal", "Fiscal", "assets/image/fiscal.png", fiscal),
        module("wallet", "Carteira", "assets/image/wallet.png", financeiro),
        module("crediario", "Crediário", "assets/image/credit_card.png", financeiro),
        module("report", "Relatório", "assets/image/reports.png", financeiro),
        module("campaign", "Campanha", "assets/image/campaign.png", marketing),
        module("coupon", "Cupom", "assets/image/coupon.png", marketing),
        module("reviews", "Avaliações", "assets/image/review.png", marketing),
        module("employee", "Funcionário", nullptr, equipe),
        module("access_control", "Controle de Acesso", nullptr, equipe),
        module("customers", "Clientes", "assets/image/cliente.png", equipe),
        module("deliveryman", "Entregadores", "assets/image/delivery_man.png", equipe),
        module("chat", "Chat", "assets/image/chat.png", equipe),
        module("restaurant_setup", "Config. do restaurante", "assets/image/restaurant.png", loja),
        module("restaurant_panel", "Restaurante", "assets/image/restaurant.png", loja),
        module("my_shop", "Minha loja", nullptr, loja),
        module("panel", "Painel", nullptr, loja),
    };
    return modules;
}

// Returns copies of the matching rows: "Marketing" gives campaign, coupon and reviews, in that
// order. A text that is no category gives an empty list.
QList<PermissionModule> permissionModulesOf(const QString& category) {
    QList<PermissionModule> out;
    for (const PermissionModule& m : permissionModules())
        if (m.category == category) out.append(m);
    return out;
}

// Case counts: "order" is a module and "Order" is not. legacyTableReprintModule also answers
// false, as it has no row in the table.
bool isPermissionModule(const QString& key) {
    for (const PermissionModule& m : permissionModules())
        if (m.key == key) return true;
    return false;
}
