#pragma once

#include <QDate>
#include <QList>

#include <qcoro/qcorotask.h>

#include "features/print_job/domain/models/print_job_report_model.h"

class PrintJobRepository;

// The shared print jobs of one day as the gateway screen lists them.
class PrintJobActivity final {
public:
    static constexpr int shownJobs = 10;

    explicit PrintJobActivity(PrintJobRepository& repository) : _repository(repository) {}

    // The day's jobs, at most shownJobs, as the back end orders them; empty when the list cannot
    // be had or read.
    QCoro::Task<QList<PrintJobReportModel>> jobsOfDay(QDate day);

private:
    PrintJobRepository& _repository;
};
