#include "features/print_job/domain/models/print_job_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Ids come as numbers or as their text; anything else is no id at all.
std::optional<qint64> jobLenientInteger(const JsonReader& r, std::string_view key) {
    const Json* value = r.value(key);
    return value ? json::integerOrText(*value) : std::nullopt;
}

bool jobOnlyTrue(const JsonReader& r, std::string_view key) {
    const Json* value = r.value(key);
    return value && value->is_boolean() && value->get<bool>();
}

}  // namespace

PrintJobModel PrintJobModel::fromJson(const Json& json) {
    json::requireObject(json, "PrintJobModel");
    const JsonReader r(json);
    PrintJobModel job;
    job.id = jobLenientInteger(r, "id").value_or(0);
    if (std::optional<QString> type = r.text("job_type")) job.jobType = std::move(*type);
    // Kept by the back end only, but a value of the wrong type means the entry is not a job.
    (void)r.text("status");
    (void)r.text("error_code");
    (void)r.text("error_message");
    job.orderId = jobLenientInteger(r, "order_id");
    job.caixaSessionId = jobLenientInteger(r, "caixa_session_id");
    job.isCancelled = jobOnlyTrue(r, "is_cancelled");
    job.defaultPrinterOnly = jobOnlyTrue(r, "default_printer_only");
    if (const Json* payload = r.value("payload"); payload && payload->is_array()) {
        QList<PrintJobSegment> segments;
        segments.reserve(static_cast<qsizetype>(payload->size()));
        for (const Json& segment : *payload) segments.append(PrintJobSegment::fromJson(segment));
        job.payload = std::move(segments);
    }
    return job;
}
