/*
 * Reads one print-target link from the back end's JSON, keeping its id and the requester's name.
 */
#include "features/print_job/domain/models/print_target_model.h"

#include "util/json.h"
#include "util/json_reader.h"

PrintTargetModel PrintTargetModel::fromJson(const Json& json) {
    json::requireObject(json, "PrintTargetModel");
    const JsonReader r(json);
    PrintTargetModel target;
    // A missing id, or one that is no integer, becomes 0 instead of an error.
    if (const Json* id = r.value("id")) target.id = json::integerOrText(*id).value_or(0);
    target.requesterName = r.text("requester_name");
    // Checked, not kept: the screens show only the requester.
    (void)r.text("target_device_uuid");
    (void)r.text("target_device_name");
    (void)r.text("status");
    return target;
}
