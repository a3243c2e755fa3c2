/*
 * Reads one document's status from JSON: a status without a value becomes an empty text, while the
 * other fields stay unset, so callers can tell a missing value from one that came.
 */
#include "features/fiscal/models/fiscal_document_status_model.h"

#include "util/json_reader.h"

FiscalDocumentStatus FiscalDocumentStatus::fromJson(const Json& data) {
    const JsonReader reader(data);
    FiscalDocumentStatus document;
    document.status = reader.text("status").value_or(QString());
    document.chaveAcesso = reader.text("chaveAcesso");
    document.protocolo = reader.text("protocolo");
    document.serie = reader.integer("serie");
    document.qrCodeUrl = reader.text("qrCodeUrl");
    document.urlConsultaChave = reader.text("urlConsultaChave");
    document.errorMessage = reader.text("errorMessage");
    return document;
}
