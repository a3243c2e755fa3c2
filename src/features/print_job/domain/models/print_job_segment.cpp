#include "features/print_job/domain/models/print_job_segment.h"

#include "util/json.h"
#include "util/json_reader.h"

PrintJobSegment PrintJobSegment::fromJson(const Json& json) {
    json::requireObject(json, "PrintJobSegment");
    const JsonReader r(json);
    PrintJobSegment segment;
    if (std::optional<QString> target = r.text("target")) segment.target = std::move(*target);
    // The back end writes a point's id as a number or as text; both name the same point.
    if (const Json* point = r.value("print_point_id");
        point && (point->is_string() || point->is_number()))
        segment.printPointId = json::scalarText(*point);
    // A receipt text that is not text would print as its JSON dump.
    segment.text = r.text("text").value_or(QString());
    const Json* logo = r.value("print_logo");
    segment.printLogo = logo && logo->is_boolean() && logo->get<bool>();
    return segment;
}

Json PrintJobSegment::toJson() const {
    Json out = Json::object();
    out["target"] = json::toStd(target);
    if (printPointId) out["print_point_id"] = json::toStd(*printPointId);
    out["text"] = json::toStd(text);
    out["print_logo"] = printLogo;
    return out;
}
