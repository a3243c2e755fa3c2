/*
 * Maps the raw codes of stock items and movements to what the screens draw: a colour role, a
 * Portuguese text and an icon. Each function is a plain lookup with a fallback for codes it does
 * not list. Only the picture address reads outside state, the loaded server configuration.
 */
#include "features/stock/helpers/stock_item_look.h"

#include "features/stock/domain/models/stock_item.h"
#include "interface/server_config.h"
#include "theme/material_icons.h"

const QList<StockChoice>& StockItemLook::itemTypeChoices() {
    // Built once on the first call and kept, so the returned reference stays valid for callers.
    static const QList<StockChoice> all{{QString(), QStringLiteral("Todos")},
                                        {QStringLiteral("food"), QStringLiteral("Produtos")},
                                        {QStringLiteral("addon"), QStringLiteral("Adicionais")},
                                        {QStringLiteral("variation"), QStringLiteral("Variações")}};
    return all;
}

StockLook StockItemLook::level(const QString& stockStatus) {
    if (stockStatus == StockStatus::inStock)
        return {QStringLiteral("stockGreenText"), QStringLiteral("Em estoque"),
                MaterialIcons::checkCircle};
    if (stockStatus == StockStatus::lowStock)
        return {QStringLiteral("stockOrangeText"), QStringLiteral("Estoque baixo"),
                MaterialIcons::warning};
    if (stockStatus == StockStatus::outOfStock)
        return {QStringLiteral("stockRedText"), QStringLiteral("Sem estoque"),
                MaterialIcons::removeCircle};
    // Every status other than the three above lands here, so a new status code shows as unlimited
    // until it gets its own branch.
    return {QStringLiteral("primaryText"), QStringLiteral("Ilimitado"),
            MaterialIcons::allInclusive};
}

// Differs from historyTypeLabel() only in the fallback: a food is "Prato" among the levels and
// "Produto" in the history, so the two cannot be merged.
QString StockItemLook::levelTypeLabel(const QString& itemType) {
    if (itemType == QLatin1String("addon")) return QStringLiteral("Adicional");
    if (itemType == QLatin1String("variation")) return QStringLiteral("Variação");
    return QStringLiteral("Prato");
}

QString StockItemLook::typeIcon(const QString& itemType) {
    if (itemType == QLatin1String("addon")) return MaterialIcons::addCircleOutline;
    if (itemType == QLatin1String("variation")) return MaterialIcons::tune;
    return MaterialIcons::fastfood;
}

QString StockItemLook::historyTypeLabel(const QString& itemType) {
    if (itemType == QLatin1String("addon")) return QStringLiteral("Adicional");
    if (itemType == QLatin1String("variation")) return QStringLiteral("Variação");
    return QStringLiteral("Produto");
}

StockLook StockItemLook::movement(const QString& movementType) {
    // The rows point at the icon constants, and a glyph is copied only for the row that matches.
    static const struct {
        const char* type;
        const char* role;
        const QString* icon;
        const char* label;
    } table[] = {
        {"order", "stockDarkOrangeText", &MaterialIcons::shoppingCart, "Pedido"},
        {"cancel", "stockBlueText", &MaterialIcons::highlightOff, "Cancelado"},
        {"manual_entry", "stockGreenText", &MaterialIcons::addBox, "Entrada Manual"},
        {"entry", "stockGreenText", &MaterialIcons::arrowDownward, "Entrada"},
        {"exit", "stockRedText", &MaterialIcons::arrowUpward, "Saída"},
        {"adjustment", "primaryText", &MaterialIcons::tune, "Ajuste"},
    };
    for (const auto& row : table)
        if (movementType == QLatin1String(row.type))
            return {QString::fromLatin1(row.role), QString::fromUtf8(row.label), *row.icon};
    return {QStringLiteral("disabledText"), movementType, MaterialIcons::swapHoriz};
}

QString StockItemLook::signedQuantity(qint64 quantity) {
    return quantity > 0 ? u'+' + QString::number(quantity) : QString::number(quantity);
}

std::optional<QString> StockItemLook::pictureAddress(const std::optional<QString>& image) {
    if (!image || image->isEmpty()) return std::nullopt;
    const ConfigModel* config = ServerConfig::current();
    // Asked at each call, so a picture without an address now can get one once the configuration
    // is loaded.
    if (!config || !config->baseUrls) return std::nullopt;
    // The slash is added here, so the configured base is expected without one at its end.
    return config->baseUrls->productImageUrl.value_or(QString()) + u'/' + *image;
}
