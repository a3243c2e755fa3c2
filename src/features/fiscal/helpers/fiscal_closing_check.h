#pragma once

#include <QList>

#include <memory>
#include <optional>

#include "features/restaurant/domain/models/product.h"
#include "features/table/domain/models/table_order_item.h"

struct FiscalSettingsModel;

// Whether closing a table must first offer the fiscal missing-data dialog, and for which
// products: none when it need not be asked (no fiscal controller, emission off, the test
// environment, no catalogue loaded, or nothing missing); else the catalogue's products of the
// lines still on the order that lack NCM, CFOP or CSOSN, once each, in the order they first
// appear. A line whose product is not in the catalogue counts as complete.
std::optional<QList<Product>> fiscalProductsToComplete(
    const FiscalSettingsModel* settings, const QList<Product>* catalogue,
    const QList<std::shared_ptr<TableOrderItem>>& lines);
