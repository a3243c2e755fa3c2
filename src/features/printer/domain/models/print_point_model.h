#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/printer/domain/models/printer_connection_type.h"
#include "util/json_fwd.h"

struct SavedPrinter;

// A print point: a station printer (kitchen, bar, grill) that receives the comandas with the items
// of the products assigned to it. Built with every field (designated initialisers; only enabled
// has a default) and never changed in place: copyWith makes the changed point.
struct PrintPointModel final {
    QString id;
    QString printerName;
    PrinterConnectionType connectionType = PrinterConnectionType::wifi;
    QString address;
    QString port = QStringLiteral("9100");
    QString paperSize = QStringLiteral("80mm");
    QList<qint64> productIds;
    bool comandaCaixa = true;
    bool comandaMesa = true;
    bool comandaDelivery = true;
    bool comandaRetirada = true;
    bool receiveCancelamentoCaixa = true;
    bool receiveCancelamentoMesa = true;
    bool receiveCancelamentoDelivery = true;
    bool receiveCancelamentoRetirada = true;
    bool enabled = true;
    bool beepOnPrint = true;

    // The same point with enabled and/or the product list replaced; the rest copied.
    [[nodiscard]] PrintPointModel copyWith(std::optional<bool> enabled,
                                           std::optional<QList<qint64>> productIds = {}) const;
    // The printer through which the point is printed to and checked: its identity, transport,
    // paper and beep; every other field the printer's defaults (not default, enabled, one copy).
    SavedPrinter toSavedPrinter() const;
    int columns() const { return printColumnsForPaper(paperSize); }

    // Throws JsonReadError when the value is not an object or a key holds another JSON type (an
    // id that is a number, a product id that is not an integer).
    static PrintPointModel fromJson(const Json& json);
    // All 17 keys, in writing order; never the legacy key.
    Json toJson() const;

    bool operator==(const PrintPointModel&) const = default;
};
