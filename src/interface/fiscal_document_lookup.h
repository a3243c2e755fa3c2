#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The fiscal document the back end holds for an order, as far as printing reads it.
struct FiscalDocumentStatus final {
    // Empty when the back end sent none; "created" and "requested" while it is being issued.
    QString status;
    std::optional<QString> chaveAcesso;
    std::optional<QString> protocolo;
    std::optional<QString> qrCodeUrl;
    std::optional<QString> urlConsultaChave;

    bool isAutorizada() const {
        return status == QLatin1String("authorized") || status == QLatin1String("autorizada");
    }
    // The back end has not finished issuing it yet.
    bool isBeingIssued() const {
        return status == QLatin1String("created") || status == QLatin1String("requested");
    }
};

// The fiscal documents' repository as printing asks it. Registered by the fiscal documents
// feature; where none is registered, no receipt carries a fiscal block.
class FiscalDocumentLookup {
public:
    virtual ~FiscalDocumentLookup() = default;
    // None when the back end has no document for the order (or did not answer); may throw when
    // the answer cannot be read.
    virtual QCoro::Task<std::optional<FiscalDocumentStatus>> getByOrderId(qint64 orderId) = 0;
};
