/*
 * Prepares print jobs for display: the texts of a card, the report's first period, and the filter
 * on who sees which job. Moments are turned into local time before their day or hour is read, so
 * the texts and the period agree on where a day begins. The labels, colours and the test for a
 * failed status come from PrintJobLabels.
 */
#include "features/reports/helpers/print_job_report_rules.h"

#include "features/print_job/helpers/print_job_labels.h"

namespace PrintJobReportRules {

namespace {

QString twoDigits(int value) {
    // Pads with a leading zero to at least two digits: 7 gives "07", while 12 stays as it is.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString dateText(const QDate& date) {
    return twoDigits(date.day()) + QLatin1Char('/') + twoDigits(date.month()) + QLatin1Char('/') +
           QString::number(date.year());
}

}  // namespace

CardFace cardFace(const PrintJobReportModel& job) {
    CardFace face;
    face.type = PrintJobLabels::jobTypeLabel(job.jobType);
    face.status = PrintJobLabels::statusLabel(job.status);
    face.statusColor = QColor::fromRgba(PrintJobLabels::statusColor(job.status));
    face.creator = QStringLiteral("Criado por: ") + job.creatorName;
    // The device stays unset when the job has none, so a card can leave the line out.
    if (job.deviceName) face.device = QStringLiteral("Impresso em: ") + *job.deviceName;
    // An error is set only for a failed job with a non-empty message; a message left on a job in
    // another status is not shown.
    if (PrintJobLabels::isFailed(job.status) && job.errorMessage && !job.errorMessage->isEmpty())
        face.error = QStringLiteral("Erro: ") + *job.errorMessage;
    face.createdAt = dateTimeText(job.createdAt);
    return face;
}

QPair<QDateTime, QDateTime> initialPeriod(const QDateTime& now) {
    // Convert first, then take the month: at UTC-3, 1 April 01:00 UTC is still 31 March, so the
    // period starts on 1 March.
    const QDateTime local = now.toLocalTime();
    const QDate first(local.date().year(), local.date().month(), 1);
    return {QDateTime(first, QTime(0, 0)), local};
}

QString dateTimeText(const QDateTime& moment) {
    // Without this check an invalid moment would be written out as a date made of zeros.
    if (!moment.isValid()) return {};
    const QDateTime local = moment.toLocalTime();
    return dateText(local.date()) + QLatin1Char(' ') + twoDigits(local.time().hour()) +
           QLatin1Char(':') + twoDigits(local.time().minute());
}

QString periodText(const QDateTime& from, const QDateTime& to) {
    return dateText(from.toLocalTime().date()) + QStringLiteral(" – ") +
           dateText(to.toLocalTime().date());
}

QList<PrintJobReportModel> shownJobs(QList<PrintJobReportModel> jobs, bool restrictedViewer,
                                     const std::function<bool(const QString&)>& isOwnName) {
    // The list is taken by value, so it can be handed back whole here or have its jobs moved out
    // below.
    if (!restrictedViewer) return jobs;
    QList<PrintJobReportModel> own;
    for (PrintJobReportModel& job : jobs)
        if (isOwnName && isOwnName(job.creatorName)) own.append(std::move(job));
    return own;
}

}  // namespace PrintJobReportRules
