#include "features/print_job/controllers/print_job_activity.h"

#include <QLocale>

#include "features/print_job/domain/repositories/print_job_repository.h"
#include "util/app_logger.h"
#include "util/json_reader.h"

QCoro::Task<QList<PrintJobReportModel>> PrintJobActivity::jobsOfDay(QDate day) {
    const QString text = QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd"));
    try {
        co_return co_await _repository.listReport(text, text, shownJobs);
    } catch (const JsonReadError& error) {
        AppLogger::instance().log(LogCategory::print,
                                  QStringLiteral("Atividade de impressão ilegível"),
                                  QString::fromUtf8(error.what()), LogLevel::warning);
        co_return {};
    }
}
