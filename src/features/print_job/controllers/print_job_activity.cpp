/*
 * Lists print jobs between two dates, either one day capped at a fixed number or a whole period
 * without a cap. Both public methods go through one private read, which turns the dates into text,
 * asks the repository and makes an unreadable answer an empty list. No state is kept between
 * calls.
 */
#include "features/print_job/controllers/print_job_activity.h"

#include <QLocale>

#include "features/print_job/domain/repositories/print_job_repository.h"
#include "util/app_logger.h"
#include "util/json_reader.h"

QCoro::Task<QList<PrintJobReportModel>> PrintJobActivity::jobsOfDay(QDate day) {
    co_return co_await read(day, day, shownJobs);
}

QCoro::Task<QList<PrintJobReportModel>> PrintJobActivity::jobsOfPeriod(QDate from, QDate to) {
    co_return co_await read(from, to, std::nullopt);
}

QCoro::Task<QList<PrintJobReportModel>> PrintJobActivity::read(QDate from, QDate to,
                                                               std::optional<int> limit) {
    // The C locale keeps the digits plain whatever the system language: 5 March 2024 goes out as
    // 2024-03-05.
    const QString pattern = QStringLiteral("yyyy-MM-dd");
    try {
        co_return co_await _repository.listReport(QLocale::c().toString(from, pattern),
                                                  QLocale::c().toString(to, pattern), limit);
    } catch (const JsonReadError& error) {
        // Only a JsonReadError ends here as a logged warning and an empty list; any other
        // exception reaches the caller.
        AppLogger::instance().log(LogCategory::print,
                                  QStringLiteral("Atividade de impressão ilegível"),
                                  QString::fromUtf8(error.what()), LogLevel::warning);
        co_return {};
    }
}
