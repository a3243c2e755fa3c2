#pragma once

#include <nlohmann/json.hpp>

// Keeps the key order of what the server sent and of what we write, and tells 3 from 3.0.
using Json = nlohmann::ordered_json;

// Compiled once, in util/json.cpp: every source that reads or writes JSON would otherwise compile
// (and a sanitizer build instrument) the same members of the type again.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
