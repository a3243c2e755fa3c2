/*
 * Sets the contract through which callers ask for a page of the campaign or food report without
 * depending on the repository behind it. Both calls are asynchronous, and their optional result
 * leaves room for an answer without a page.
 */
#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/reports/domain/models/food_report_model.h"
#include "features/reports/domain/models/order_report_model.h"

class ReportServiceInterface {
public:
    /* Virtual, so that an implementation can be deleted through a pointer to this interface. */
    virtual ~ReportServiceInterface() = default;

    virtual QCoro::Task<std::optional<OrderReportModel>> getCampaignReportList(QString from,
                                                                               QString offset,
                                                                               QString to) = 0;
    virtual QCoro::Task<std::optional<FoodReportModel>> getFoodReportList(QString from,
                                                                          QString offset,
                                                                          QString to) = 0;
};
