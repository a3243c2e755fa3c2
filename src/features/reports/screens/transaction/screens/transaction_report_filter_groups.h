#pragma once

#include <QList>

#include <functional>

#include "features/reports/widgets/report_filter_panel.h"

class CaixaReportController;

// The cash transaction report's filter groups and what its filter panel reads and changes.
namespace TransactionReportFilterGroups {

// Type; the delivery origin while deliveries are chosen; the take-away mode while take-aways
// are chosen; payment.
QList<ReportFilterGroup> groups(CaixaReportController& controller);
ReportFilterPanelSource source(CaixaReportController& controller, std::function<void()> pickPeriod);

}  // namespace TransactionReportFilterGroups
