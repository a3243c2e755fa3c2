#pragma once

#include "interface/sale_document_cancellation.h"

class FiscalReportServiceInterface;

// The sale's document as the cash register's deletion reaches it, answered by the fiscal report's
// service: whether the order's document can still be cancelled, and its cancellation.
class ReportServiceDocumentCancellation final : public SaleDocumentCancellation {
public:
    explicit ReportServiceDocumentCancellation(FiscalReportServiceInterface& service)
        : _service(service) {}

    QCoro::Task<bool> temNotaCancelavel(qint64 orderId) override;
    QCoro::Task<std::optional<QString>> cancelar(qint64 orderId, QString justificativa) override;

private:
    FiscalReportServiceInterface& _service;
};
