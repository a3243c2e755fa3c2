#pragma once

#include <QDateTime>
#include <QString>

#include "features/printer/domain/models/printer_connection_type.h"
#include "util/clock.h"
#include "util/json_fwd.h"

// The user's own printer, the default printer: it receives the full receipts, the fiscal block,
// the cash-register documents and every raw text. Built with its identity and transport
// (designated initialisers); every switch defaults to on, one copy, not default, created now.
// Only isDefault and enabled are changed on a record once made; any other change builds a new one.
struct SavedPrinter final {
    QString id;
    QString name;
    PrinterConnectionType connectionType = PrinterConnectionType::wifi;
    QString address;
    QString port = QStringLiteral("9100");
    QString paperSize = QStringLiteral("80mm");
    bool beepOnPrint = true;

    bool isDefault = false;
    bool autoPrintConferencia = true;
    bool autoPrintComprovanteCaixa = true;
    bool autoPrintComprovanteMesa = true;
    bool autoPrintComprovanteDelivery = true;
    bool autoPrintComprovanteRetirada = true;
    bool autoPrintFiscal = true;
    bool autoPrintFechamento = true;
    bool autoPrintAbertura = true;
    bool autoPrintMovimento = true;
    bool mostrarUltimaVenda = true;
    // Kept as stored; copiesToPrint() is what the routing sends.
    qint64 viasImpressao = 1;
    bool receiveCancelamentoCaixa = true;
    bool receiveCancelamentoMesa = true;
    bool receiveCancelamentoDelivery = true;
    bool receiveCancelamentoRetirada = true;
    bool enabled = true;
    QDateTime createdAt = Clock::now();

    // At least one copy, whatever is stored.
    qint64 copiesToPrint() const;
    // 32 on the "58mm" roll, 48 on any other.
    int columns() const { return printColumnsForPaper(paperSize); }

    // Throws JsonReadError when the value is not an object or a key holds a value of another JSON
    // type; absent and null keys take their defaults, the legacy keys filling the per-origin ones.
    static SavedPrinter fromJson(const Json& json);
    // All 25 keys, in the order the back end and the store keep them; never the legacy keys.
    Json toJson() const;

    bool operator==(const SavedPrinter&) const = default;
};
