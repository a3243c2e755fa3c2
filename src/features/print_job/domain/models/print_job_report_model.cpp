#include "features/print_job/domain/models/print_job_report_model.h"

#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// A zone designator makes the time an instant (kept in UTC); without one it is the PC's local
// time. A text that is no date stands for now.
QDateTime reportCreatedAtOf(const std::optional<QString>& text) {
    if (!text) return Clock::now();
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(*text, Qt::ISODate);
    if (!parsed.isValid()) return Clock::now();
    if (parsed.timeSpec() != Qt::LocalTime) return parsed.toUTC();
    return parsed;
}

}  // namespace

PrintJobReportModel PrintJobReportModel::fromJson(const Json& json) {
    json::requireObject(json, "PrintJobReportModel");
    const JsonReader r(json);
    PrintJobReportModel row;
    if (const Json* id = r.value("id"); id && !id->is_null())
        row.id = json::integerOrText(*id).value_or(0);
    row.createdAt = reportCreatedAtOf(r.text("created_at"));
    if (std::optional<QString> type = r.text("job_type")) row.jobType = std::move(*type);
    if (std::optional<QString> status = r.text("status")) row.status = std::move(*status);
    row.creatorName = r.text("creator_name").value_or(QString());
    row.deviceName = r.text("device_name");
    row.errorMessage = r.text("error_message");
    return row;
}
