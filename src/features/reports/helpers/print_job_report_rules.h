#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

#include "features/print_job/domain/models/print_job_report_model.h"

// The print-job report's texts and its one rule of who sees which job.
namespace PrintJobReportRules {

// The report's own colour, which the period picker takes.
inline constexpr QRgb accent = 0xFF1E88E5;

// What one card shows.
struct CardFace final {
    QString type;
    QString status;
    QColor statusColor;
    QString creator;
    std::optional<QString> device;
    std::optional<QString> error;
    QString createdAt;
};
CardFace cardFace(const PrintJobReportModel& job);

// From the 1st of the month at 00:00 to now.
QPair<QDateTime, QDateTime> initialPeriod(const QDateTime& now);
// The moment in local time as "dd/MM/yyyy HH:mm" (the year unpadded).
QString dateTimeText(const QDateTime& moment);
// The two days as "dd/MM/yyyy – dd/MM/yyyy".
QString periodText(const QDateTime& from, const QDateTime& to);

// Every job for whoever may see all of them; a restricted viewer only the jobs created under his
// own name.
QList<PrintJobReportModel> shownJobs(QList<PrintJobReportModel> jobs, bool restrictedViewer,
                                     const std::function<bool(const QString&)>& isOwnName);

}  // namespace PrintJobReportRules
