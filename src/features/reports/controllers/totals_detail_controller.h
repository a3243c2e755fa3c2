#pragma once

#include <QDateTime>
#include <QList>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/commission/domain/models/commission_record.h"
#include "features/service_fee/domain/models/service_fee_record.h"
#include "helper/text/report_period.h"

class CommissionRepository;
class ServiceFeeRepository;

// One employee's commission and service-fee records of the period the overall summary showed,
// asked together; one per opening of the detail.
class TotalsDetailController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TotalsDetailController)

public:
    TotalsDetailController(CommissionRepository& commissions, ServiceFeeRepository& fees,
                           qint64 employeeId, const QDateTime& from, const QDateTime& to,
                           QObject* parent = nullptr);
    ~TotalsDetailController() override;

    qint64 employeeId() const { return _employeeId; }
    const QDateTime& dateFrom() const { return _period.from; }
    const QDateTime& dateTo() const { return _period.to; }
    // True from creation until the first load has ended.
    bool isLoading() const { return _isLoading; }
    // Empty for a kind whose request failed or whose answer could not be read.
    const QList<CommissionRecord>& commissions() const { return _commissionRecords; }
    const QList<ServiceFeeRecord>& fees() const { return _feeRecords; }

    // Both lists asked at once; both replaced once both have answered, by the latest load only.
    QCoro::Task<> load();

private:
    CommissionRepository& _commissions;
    ServiceFeeRepository& _fees;
    qint64 _employeeId;
    ReportPeriod _period;
    QList<CommissionRecord> _commissionRecords;
    QList<ServiceFeeRecord> _feeRecords;
    bool _isLoading = true;
    quint64 _loads = 0;
};
