#pragma once

#include "features/caixa/controllers/caixa_exclusao_seams.h"

class FiscalReportServiceInterface;

// The cash register's deletion of a sale asks here whether the order's document can still be
// cancelled, and cancels it, through the fiscal report's service.
class FiscalCaixaCancellation final : public CaixaFiscalCancellation {
public:
    explicit FiscalCaixaCancellation(FiscalReportServiceInterface& service) : _service(service) {}

    QCoro::Task<bool> temNotaCancelavel(qint64 orderId) override;
    QCoro::Task<std::optional<QString>> cancelar(qint64 orderId, QString justificativa) override;

private:
    FiscalReportServiceInterface& _service;
};
