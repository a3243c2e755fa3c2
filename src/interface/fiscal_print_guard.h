#pragma once

#include <QList>
#include <QString>

#include <optional>

// One line about to be printed, as the fiscal print guard judges it: the product behind it.
struct FiscalPrintLine final {
    std::optional<qint64> productId;
    QString productName;
};

// Whether lines may be printed while fiscal emission is on (every product needs its NCM). The
// fiscal feature registers it and shows its own message when it refuses; where none is
// registered, printing is always allowed.
class FiscalPrintGuard {
public:
    virtual ~FiscalPrintGuard() = default;
    virtual bool canPrintOrderDetails(const QList<FiscalPrintLine>& lines) = 0;
    virtual bool canPrintTableOrderItems(const QList<FiscalPrintLine>& lines) = 0;
};
