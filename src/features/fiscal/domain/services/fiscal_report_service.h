/*
 * Declares the service through which the fiscal report, cancellation, reissue and XML calls pass.
 * It knows the repository by its interface alone, so another implementation can be put behind it.
 * The reference is not owned: the repository must outlive the service and its running tasks.
 */
#pragma once

#include "features/fiscal/domain/services/fiscal_report_service_interface.h"

class FiscalReportService final : public FiscalReportServiceInterface {
public:
    explicit FiscalReportService(FiscalReportRepositoryInterface& repository)
        : _repository(repository) {}

    QCoro::Task<std::optional<FiscalReportList>> getList(QDate start, QDate end, QString tipo,
                                                         FiscalReportFilters filters) override;
    QCoro::Task<std::optional<QString>> cancelar(qint64 orderId, QString justificativa) override;
    QCoro::Task<bool> temNotaCancelavel(qint64 orderId) override;
    QCoro::Task<bool> reemitir(qint64 orderId) override;
    QCoro::Task<std::optional<QString>> getXml(qint64 orderId) override;
    QCoro::Task<std::optional<QString>> getXmlEntrada(qint64 entradaId) override;

private:
    FiscalReportRepositoryInterface& _repository;
};
