#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/models/response_model.h"
#include "features/disbursement/domain/models/disbursement_method_model.h"
#include "features/disbursement/domain/models/disbursement_report_model.h"
#include "util/json.h"

// The payout side's calls as the controller makes them; each goes to the repository unchanged.
class DisbursementServiceInterface {
public:
    virtual ~DisbursementServiceInterface() = default;

    // One page of saved methods, counted from 1.
    virtual QCoro::Task<std::optional<DisbursementMethodBody>> getDisbursementMethodList(
        int offset) = 0;
    virtual QCoro::Task<std::optional<ResponseModel>> addWithdraw(Json body) = 0;
    virtual QCoro::Task<std::optional<ResponseModel>> makeDefaultMethod(Json body) = 0;
    virtual QCoro::Task<std::optional<ResponseModel>> deleteMethod(qint64 id) = 0;
    virtual QCoro::Task<std::optional<DisbursementReportModel>> getDisbursementReport(
        int offset) = 0;
};
