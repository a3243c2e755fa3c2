#pragma once

#include <optional>

#include <QtGlobal>

class JsonReader;

// The back end's "status" of staff records: a JSON integer, or true and false as 1 and 0; null
// or absent gives none; any other type throws JsonReadError.
std::optional<qint64> employeeStatus(const JsonReader& reader);
