#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/models/response_model.h"
#include "features/disbursement/domain/models/disbursement_method_model.h"
#include "features/disbursement/domain/models/disbursement_report_model.h"
#include "interface/repository_interface.h"
#include "util/json.h"

// The payout side of the wallet on the back end: the saved payout methods and the payout report.
// A failed answer has been reported by the REST client by the time these see it; reads succeed on
// 200 alone, commands on 200 or 201, each with its own message (translated).
class DisbursementRepositoryInterface : public RepositoryInterface {
public:
    ~DisbursementRepositoryInterface() override = default;

    // One page of 10 saved methods, counted from 1; none after a failure.
    virtual QCoro::Task<std::optional<DisbursementMethodBody>> getMethodPage(int offset) = 0;
    // The body as it is given, in its key order.
    virtual QCoro::Task<std::optional<ResponseModel>> addWithdraw(Json body) = 0;
    virtual QCoro::Task<std::optional<ResponseModel>> makeDefaultMethod(Json body) = 0;
    virtual QCoro::Task<std::optional<ResponseModel>> deleteMethod(qint64 id) = 0;
    // The first page of payouts, whatever the offset; none after a failure.
    virtual QCoro::Task<std::optional<DisbursementReportModel>> getDisbursementReport(
        int offset) = 0;
};
