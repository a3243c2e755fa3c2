#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "features/order/domain/models/order_details_model.h"
#include "features/restaurant/domain/models/product.h"
#include "features/table/domain/models/table_order_item.h"

struct FiscalSettingsModel;

struct FiscalPrintGuardDeps final {
    // The held fiscal settings; none when no fiscal controller is registered (emission off).
    std::function<const FiscalSettingsModel*()> settings;
    // The loaded catalogue; none when no catalogue is registered or it has not loaded yet.
    std::function<const QList<Product>*()> products;
};

// Right before an order, a table order or one item is printed: while fiscal emission is on, every
// product the print names must carry its NCM, else the print is held back with a message naming
// them. The sale that led to the print stands either way; the guard keeps no state and sends
// nothing.
class FiscalPrintGuard final {
public:
    explicit FiscalPrintGuard(FiscalPrintGuardDeps deps) : _deps(std::move(deps)) {}

    bool canPrintOrderDetails(const QList<OrderDetailsModel>& lines) const;
    bool canPrintTableOrderItems(const QList<TableOrderItem>& lines) const;
    bool canPrintTableOrderItems(const QList<std::shared_ptr<TableOrderItem>>& lines) const;

    static QString missingNcmMessage(const QStringList& names);

private:
    struct _FiscalPrintItem {
        QString name;
        std::optional<QString> ncm;
    };

    bool _canPrintFiscally(const QList<_FiscalPrintItem>& items) const;
    std::optional<Product> _lookupProductById(std::optional<qint64> id) const;
    _FiscalPrintItem _tableItem(const TableOrderItem& line) const;

    FiscalPrintGuardDeps _deps;
};
