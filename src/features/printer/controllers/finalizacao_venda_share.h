#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "interface/fiscal_document_lookup.h"

class ShareSheet;

// The fiscal document of a finished sale handed to the customer: its summary with the QR-code
// address, or its XML as the back end keeps it.
class FinalizacaoVendaShare final {
public:
    struct Deps {
        std::function<ShareSheet*()> shareSheet;
        // The XML of the order's document; none when there is none yet. May throw.
        std::function<QCoro::Task<std::optional<QString>>(qint64)> xmlDoPedido;
    };

    explicit FinalizacaoVendaShare(Deps deps) : _deps(std::move(deps)) {}

    // The summary's lines: order, amount, then the key, protocol and QR-code address that are
    // there.
    static QString resumo(const FiscalDocumentStatus& status, qint64 orderId, double total);

    QCoro::Task<> compartilharResumo(std::optional<FiscalDocumentStatus> status, qint64 orderId,
                                     double total);
    QCoro::Task<> compartilharXml(qint64 orderId);

private:
    Deps _deps;
};
