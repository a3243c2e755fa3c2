#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/domain/models/caixa_session_model.h"

// The user's default printer as the movement actions check it before printing.
struct CaixaDefaultPrinter final {
    QString name;
    bool enabled = true;
    // False hides the counter sale's buttons that share and reprint the last sale.
    bool mostrarUltimaVenda = true;
};

// How a reprint of a sale's order ended.
enum class CaixaOrderReprint {
    sent,
    // The print routing answered that nothing was printed.
    notSent,
    orderNotFound,
    noItems,
    // The fiscal print guard refused and showed its own message.
    blockedByFiscalGuard,
};

// What the cash register prints: movement receipts, the opening and closing receipts and the
// reprint of a sale's order. The print routing answers it; the wiring registers its
// implementation, and without one nothing is printed.
class CaixaPrinting {
public:
    virtual ~CaixaPrinting() = default;

    // Whether the receipt went to the default printer. With respectAutoPrintSettings the
    // automatic-print switches for cash movements decide whether it is printed at all.
    virtual QCoro::Task<bool> printCaixaMovimento(QString dataHora, QString descricao,
                                                  std::optional<QString> metodoLabel,
                                                  QString tipoLabel, double valor,
                                                  bool respectAutoPrintSettings) = 0;

    // The routing's own answers; a routing that has not taken these over yet prints nothing.
    virtual QCoro::Task<bool> printCaixaAbertura(CaixaSessionModel session) {
        Q_UNUSED(session);
        co_return false;
    }
    virtual QCoro::Task<bool> printCaixaFechamento(qint64 sessionId) {
        Q_UNUSED(sessionId);
        co_return false;
    }
    virtual std::optional<CaixaDefaultPrinter> defaultPrinter() const { return std::nullopt; }
    // Fetches the order and its items and prints it on the default printer only. Throws when the
    // order cannot be fetched.
    virtual QCoro::Task<CaixaOrderReprint> reprintOrder(qint64 orderId) {
        Q_UNUSED(orderId);
        co_return CaixaOrderReprint::orderNotFound;
    }
};
