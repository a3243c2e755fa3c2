#include "util/json.h"

// The one copy of the JSON type's members that util/json.h promises to every other source.
template class nlohmann::basic_json<nlohmann::ordered_map>;
