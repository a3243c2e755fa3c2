#pragma once

#include "interface/caixa_printing.h"

// The cash register's receipts and reprints printed through the print dispatcher, so they follow
// the printers and automatic-print switches every other receipt follows.
class DispatchedCaixaPrinting final : public CaixaPrinting {
public:
    QCoro::Task<bool> printCaixaMovimento(QString dataHora, QString descricao,
                                          std::optional<QString> metodoLabel, QString tipoLabel,
                                          double valor, bool respectAutoPrintSettings) override;
    QCoro::Task<bool> printCaixaAbertura(CaixaSessionModel session) override;
    QCoro::Task<bool> printCaixaFechamento(qint64 sessionId) override;
    std::optional<CaixaDefaultPrinter> defaultPrinter() const override;
    QCoro::Task<CaixaOrderReprint> reprintOrder(qint64 orderId) override;
};
