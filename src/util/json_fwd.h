#pragma once

#include <nlohmann/json_fwd.hpp>

// The JSON type by name only, for headers that pass it by reference or return it: the whole
// library is read only by the sources that build or take apart a document (util/json.h).
using Json = nlohmann::ordered_json;
