/*
 * Forwards the report's calls to the repository, awaiting the inner task and returning its answer
 * as it is. No error is caught and no input is checked here, so an exception from the repository
 * reaches the caller through the task.
 */
#include "features/fiscal/domain/services/fiscal_report_service.h"

QCoro::Task<std::optional<FiscalReportList>> FiscalReportService::getList(
    QDate start, QDate end, QString tipo, FiscalReportFilters filters) {
    // Both by-value arguments end their use here, so they are moved into the repository's call
    // instead of being copied a second time.
    co_return co_await _repository.getList(start, end, std::move(tipo), std::move(filters));
}

QCoro::Task<std::optional<QString>> FiscalReportService::cancelar(qint64 orderId,
                                                                  QString justificativa) {
    co_return co_await _repository.cancelar(orderId, std::move(justificativa));
}

QCoro::Task<bool> FiscalReportService::temNotaCancelavel(qint64 orderId) {
    co_return co_await _repository.temNotaCancelavel(orderId);
}

QCoro::Task<bool> FiscalReportService::reemitir(qint64 orderId) {
    co_return co_await _repository.reemitir(orderId);
}

QCoro::Task<std::optional<QString>> FiscalReportService::getXml(qint64 orderId) {
    co_return co_await _repository.getXml(orderId);
}

QCoro::Task<std::optional<QString>> FiscalReportService::getXmlEntrada(qint64 entradaId) {
    co_return co_await _repository.getXmlEntrada(entradaId);
}
