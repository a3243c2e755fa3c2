/*
 * Finds the products of an order that lack an NCM, CFOP or CSOSN/CST, in the order of their first
 * active line. None covers both a check that does not apply and an order with nothing to complete.
 */
#include "features/fiscal/helpers/fiscal_closing_check.h"

#include <QSet>

#include "features/fiscal/models/fiscal_settings_model.h"
#include "features/fiscal/models/ncm_invalid_product_model.h"

std::optional<QList<Product>> fiscalProductsToComplete(
    const FiscalSettingsModel* settings, const QList<Product>* catalogue,
    const QList<std::shared_ptr<TableOrderItem>>& lines) {
    if (!settings || !settings->enabled || settings->ambienteHomologacao || !catalogue)
        return std::nullopt;
    QList<Product> out;
    QSet<qint64> seen;
    for (const std::shared_ptr<TableOrderItem>& line : lines) {
        // Lines for products 5, 5 and 8 search the catalogue twice. A removed line is skipped
        // before it is marked as seen, so a later active line of that product still counts.
        if (!line || line->removed || seen.contains(line->productId)) continue;
        seen.insert(line->productId);
        for (const Product& product : *catalogue) {
            if (product.id != line->productId) continue;
            if (fiscalCodeMissing(product.ncm) || fiscalCodeMissing(product.cfop) ||
                fiscalCodeMissing(product.csosnCst))
                out.append(product);
            break;
        }
    }
    if (out.isEmpty()) return std::nullopt;
    return out;
}
