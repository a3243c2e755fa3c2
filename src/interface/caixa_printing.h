#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

struct CaixaSessionModel;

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
// reprint of a sale's order. The print routing answers it (it reads the cash register's records,
// so the cash register cannot call it directly); the wiring registers its implementation, and
// without one nothing is printed.
class CaixaPrinting {
public:
    virtual ~CaixaPrinting() = default;

    // Whether the receipt went to the default printer. With respectAutoPrintSettings the
    // automatic-print switches for cash movements decide whether it is printed at all.
    virtual QCoro::Task<bool> printCaixaMovimento(QString dataHora, QString descricao,
                                                  std::optional<QString> metodoLabel,
                                                  QString tipoLabel, double valor,
                                                  bool respectAutoPrintSettings) = 0;
    virtual QCoro::Task<bool> printCaixaAbertura(CaixaSessionModel session) = 0;
    virtual QCoro::Task<bool> printCaixaFechamento(qint64 sessionId) = 0;
    virtual std::optional<CaixaDefaultPrinter> defaultPrinter() const = 0;
    // Fetches the order and its items and prints it on the default printer only. Throws when the
    // order cannot be fetched.
    virtual QCoro::Task<CaixaOrderReprint> reprintOrder(qint64 orderId) = 0;
};
