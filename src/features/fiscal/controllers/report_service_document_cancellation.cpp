/*
 * Hands both calls to the fiscal report's service and returns its answers unchanged, so the
 * meaning of none and false is set there.
 */
#include "features/fiscal/controllers/report_service_document_cancellation.h"

#include "features/fiscal/domain/services/fiscal_report_service_interface.h"

QCoro::Task<bool> ReportServiceDocumentCancellation::temNotaCancelavel(qint64 orderId) {
    co_return co_await _service.temNotaCancelavel(orderId);
}

QCoro::Task<std::optional<QString>> ReportServiceDocumentCancellation::cancelar(
    qint64 orderId, QString justificativa) {
    co_return co_await _service.cancelar(orderId, std::move(justificativa));
}
