#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "util/json_fwd.h"

// The fiscal document the back end holds for an order: what the printed fiscal block, the
// sale-finishing dialog and the document's reprint read. The fiscal feature reads it
// (features/fiscal/models/fiscal_document_status_model), under the name it gives it there.
struct FiscalDocumentStatus final {
    // Empty when the back end sent none; "created" and "requested" while it is being issued.
    QString status;
    std::optional<QString> chaveAcesso;
    std::optional<QString> protocolo;
    std::optional<QString> qrCodeUrl;
    std::optional<QString> urlConsultaChave;
    std::optional<qint64> serie;
    // The back end's reason when issuing failed.
    std::optional<QString> errorMessage;

    // The "data" object of the back end's answer, keys as it writes them. A value of another type
    // than the record's throws JsonReadError: such an answer is not a document.
    static FiscalDocumentStatus fromJson(const Json& data);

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
