/*
 * Builds the controllers over the two repositories it holds by reference, which must outlive
 * whatever it makes. Neither controller starts loading by itself, and neither gets a parent, so
 * the caller has to delete it or give it one.
 */
#include "features/reports/controllers/totals_openings.h"

#include "features/reports/controllers/totals_detail_controller.h"
#include "features/reports/controllers/totals_report_controller.h"

TotalsOpenings::TotalsOpenings(CommissionRepository& commissions, ServiceFeeRepository& fees)
    : _commissions(commissions), _fees(fees) {}

TotalsReportController* TotalsOpenings::newReport(const QDateTime& openedAt) const {
    return new TotalsReportController(_commissions, _fees, openedAt);
}

TotalsDetailController* TotalsOpenings::newDetail(qint64 employeeId, const QDateTime& from,
                                                  const QDateTime& to) const {
    return new TotalsDetailController(_commissions, _fees, employeeId, from, to);
}
