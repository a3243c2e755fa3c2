#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// What the cash register prints: the receipt of a top-up or withdrawal. The print routing answers
// it; the wiring registers its implementation, and without one nothing is printed.
class CaixaPrinting {
public:
    virtual ~CaixaPrinting() = default;

    // Whether the receipt went to the default printer. With respectAutoPrintSettings the
    // automatic-print switches for cash movements decide whether it is printed at all.
    virtual QCoro::Task<bool> printCaixaMovimento(QString dataHora, QString descricao,
                                                  std::optional<QString> metodoLabel,
                                                  QString tipoLabel, double valor,
                                                  bool respectAutoPrintSettings) = 0;
};
