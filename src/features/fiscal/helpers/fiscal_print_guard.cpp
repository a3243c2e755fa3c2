/*
 * Holds a print back while fiscal emission is enabled and some product on it has no NCM. Each
 * public check turns its lines into pairs of name and NCM, then hands them to one shared decision,
 * which shows the snackbar and returns false when an NCM is missing. Settings and catalogue are
 * fetched again through the injected functions on each call, so the answer follows their current
 * state.
 */
#include "features/fiscal/helpers/fiscal_print_guard.h"

#include "features/fiscal/models/fiscal_settings_model.h"
#include "helper/alerts/snackbar.h"

QString FiscalPrintGuard::missingNcmMessage(const QStringList& names) {
    return QStringLiteral("Emissão fiscal está habilitada, mas falta o NCM de: ") +
           names.join(QStringLiteral(", ")) +
           QStringLiteral(". Cadastre o NCM em Adicionar/Atualizar Produto antes de imprimir.");
}

// A linear scan that returns a copy of the product, so the result stays usable even if the
// catalogue is replaced afterwards.
std::optional<Product> FiscalPrintGuard::_lookupProductById(std::optional<qint64> id) const {
    if (!id) return std::nullopt;
    const QList<Product>* products = _deps.products ? _deps.products() : nullptr;
    if (!products) return std::nullopt;
    for (const Product& product : *products) {
        if (product.id == id) return product;
    }
    return std::nullopt;
}

bool FiscalPrintGuard::_canPrintFiscally(const QList<_FiscalPrintItem>& items) const {
    const FiscalSettingsModel* settings = _deps.settings ? _deps.settings() : nullptr;
    // Absent settings count as emission off, so nothing is held back.
    if (!settings || !settings->enabled) return true;
    QStringList missing;
    for (const _FiscalPrintItem& item : items) {
        // An NCM made of blanks counts as missing. So does that of a table line whose product is
        // not in the catalogue, or when no catalogue is loaded.
        if (item.ncm && !item.ncm->trimmed().isEmpty()) continue;
        // Lines sharing a name are reported once, even if they are different products.
        if (!missing.contains(item.name)) missing.append(item.name);
    }
    if (missing.isEmpty()) return true;
    showCustomSnackBar(missingNcmMessage(missing), true);
    return false;
}

bool FiscalPrintGuard::canPrintOrderDetails(const QList<OrderDetailsModel>& lines) const {
    QList<_FiscalPrintItem> items;
    items.reserve(lines.size());
    for (const OrderDetailsModel& line : lines) {
        // The order's own snapshot of the product comes before the catalogue's.
        const std::optional<Product> product =
            line.foodDetails ? line.foodDetails : _lookupProductById(line.foodId);
        std::optional<QString> name = product ? product->name : std::nullopt;
        if (!name && line.foodDetails) name = line.foodDetails->name;
        // With id 42 and no name the message says "produto #42"; without an id it says just
        // "produto #".
        if (!name)
            name = QStringLiteral("produto #") +
                   (line.foodId ? QString::number(*line.foodId) : QString());
        items.append({*name, product ? product->ncm : std::nullopt});
    }
    return _canPrintFiscally(items);
}

// The name comes from the line itself, so a product the catalogue no longer holds can still be
// named in the message.
FiscalPrintGuard::_FiscalPrintItem FiscalPrintGuard::_tableItem(const TableOrderItem& line) const {
    const std::optional<Product> product = _lookupProductById(line.productId);
    return {line.productName, product ? product->ncm : std::nullopt};
}

bool FiscalPrintGuard::canPrintTableOrderItems(const QList<TableOrderItem>& lines) const {
    QList<_FiscalPrintItem> items;
    items.reserve(lines.size());
    for (const TableOrderItem& line : lines) items.append(_tableItem(line));
    return _canPrintFiscally(items);
}

bool FiscalPrintGuard::canPrintTableOrderItems(
    const QList<std::shared_ptr<TableOrderItem>>& lines) const {
    QList<_FiscalPrintItem> items;
    items.reserve(lines.size());
    for (const auto& line : lines) {
        // Null entries are skipped and never hold the print back.
        if (line) items.append(_tableItem(*line));
    }
    return _canPrintFiscally(items);
}
