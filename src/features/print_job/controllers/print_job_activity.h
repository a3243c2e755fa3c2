#pragma once

#include <QDate>
#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/print_job/domain/models/print_job_report_model.h"

class PrintJobRepository;

// The shared print jobs as the gateway screen and the print-job report list them.
class PrintJobActivity final {
public:
    static constexpr int shownJobs = 10;

    explicit PrintJobActivity(PrintJobRepository& repository) : _repository(repository) {}

    // The day's jobs, at most shownJobs, as the back end orders them; empty when the list cannot
    // be had or read.
    QCoro::Task<QList<PrintJobReportModel>> jobsOfDay(QDate day);
    // Every job created from the first day to the last, as the back end orders them; empty when
    // the list cannot be had or read.
    QCoro::Task<QList<PrintJobReportModel>> jobsOfPeriod(QDate from, QDate to);

private:
    QCoro::Task<QList<PrintJobReportModel>> read(QDate from, QDate to, std::optional<int> limit);

    PrintJobRepository& _repository;
};
