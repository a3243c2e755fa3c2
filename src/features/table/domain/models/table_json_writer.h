#pragma once

#include <cstddef>
#include <utility>

#include "util/json.h"

// Writes the keys of one record's object in their order. The floor is written whole on every
// change, two thousand lines and more: appending each key with its place reserved, without the
// ordered object's search for a key already there (each key is written once), keeps that cheap.
class TableJsonWriter final {
public:
    explicit TableJsonWriter(std::size_t keys) : _out(Json::object()) { entries().reserve(keys); }
    template <class Value>
    TableJsonWriter& add(const char* key, Value&& value) {
        entries().emplace_back(key, Json(std::forward<Value>(value)));
        return *this;
    }
    Json take() { return std::move(_out); }

private:
    using Entries = std::vector<std::pair<const std::string, Json>>;
    Entries& entries() { return static_cast<Entries&>(_out.get_ref<Json::object_t&>()); }

    Json _out;
};
