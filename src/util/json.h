#pragma once

#include <nlohmann/json.hpp>

// Keeps the key order of what the server sent and of what we write, and tells 3 from 3.0.
using Json = nlohmann::ordered_json;
