#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/reports/domain/models/food_report_model.h"
#include "features/reports/domain/models/order_report_model.h"
#include "interface/repository_interface.h"

// One page of the campaign and the food reports. A refused answer has been shown to the user by
// the REST client; these give nothing for it. offset is the page counted from 1, from and to are
// "yyyy-MM-dd".
class ReportRepositoryInterface : public RepositoryInterface {
public:
    ~ReportRepositoryInterface() override = default;

    // Throw JsonReadError for a 200 answer that does not read as the report's page.
    virtual QCoro::Task<std::optional<OrderReportModel>> getCampaignReportList(QString from,
                                                                               QString offset,
                                                                               QString to) = 0;
    virtual QCoro::Task<std::optional<FoodReportModel>> getFoodReportList(QString from,
                                                                          QString offset,
                                                                          QString to) = 0;
};
