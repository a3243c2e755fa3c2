#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/neighborhood_report/domain/models/neighborhood_report_model.h"
#include "helper/text/date_basis.h"
#include "helper/text/report_period.h"

class NeighborhoodReportRepository;

// The neighbourhood report's period, date basis and last answer, kept for the life of the
// process so each opening of the screen asks again for what the user chose last.
class NeighborhoodReportController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NeighborhoodReportController)

public:
    // The period starts as the month up to `createdAt`.
    NeighborhoodReportController(NeighborhoodReportRepository& repository,
                                 const QDateTime& createdAt, QObject* parent = nullptr);
    ~NeighborhoodReportController() override;

    const QDateTime& dateFrom() const { return _period.from; }
    const QDateTime& dateTo() const { return _period.to; }
    QString dateFromStr() const { return _period.fromText(); }
    QString dateToStr() const { return _period.toText(); }
    DateBasis dateBasis() const { return _basis; }
    // None before the first answer and after a failed one.
    const std::optional<NeighborhoodReportResponse>& response() const { return _response; }
    bool isLoading() const { return _isLoading; }

    // Only the answer of the latest fetch is taken, and the loading flag follows that fetch; an
    // unreadable answer leaves none and ends the call with its error.
    QCoro::Task<> fetchSummary();
    // Stores the period and starts fetchSummary without waiting for it.
    void setDateRange(const QDateTime& from, const QDateTime& to);
    // Stores the basis only: the period set next carries it.
    void setDateBasis(DateBasis basis) { _basis = basis; }

private:
    NeighborhoodReportRepository& _repository;
    ReportPeriod _period;
    DateBasis _basis = DateBasis::lancamento;
    std::optional<NeighborhoodReportResponse> _response;
    bool _isLoading = false;
    quint64 _fetches = 0;
};
