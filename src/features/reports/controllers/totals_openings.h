#pragma once

#include <QDateTime>

class CommissionRepository;
class ServiceFeeRepository;
class TotalsDetailController;
class TotalsReportController;

// Makes the overall summary's controllers, one per opening of the summary or of an employee's
// detail, over the two kinds' repositories; the screen that gets one takes it over.
class TotalsOpenings final {
public:
    TotalsOpenings(CommissionRepository& commissions, ServiceFeeRepository& fees);

    // The month up to `openedAt`.
    TotalsReportController* newReport(const QDateTime& openedAt) const;
    TotalsDetailController* newDetail(qint64 employeeId, const QDateTime& from,
                                      const QDateTime& to) const;

private:
    CommissionRepository& _commissions;
    ServiceFeeRepository& _fees;
};
