/*
 * Collects a record's fields into a JSON object in the order of the calls, which chain because
 * each returns the writer. Every overload ends in one private append, and nested records are
 * turned into trees through their own toJson. When all fields are in, take hands the finished
 * object over.
 */
#pragma once

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "util/json.h"
#include "util/json_reader.h"

// Builds one record's object key after key, through the same calls as JsonTextWriter's, so a
// record's one list of fields makes both its tree (toJson) and its text (writeJson). Each key is
// appended in its place, without the ordered object's search for a key already there.
class TableJsonWriter final {
public:
    explicit TableJsonWriter(std::size_t keys = 16) : _out(Json::object()) {
        // Reserving up front avoids moving the entries as keys arrive; a low count costs only a
        // reallocation.
        entries().reserve(keys);
    }

    TableJsonWriter& field(std::string_view name, std::nullptr_t) { return add(name, Json()); }
    TableJsonWriter& field(std::string_view name, bool flag) { return add(name, Json(flag)); }
    TableJsonWriter& field(std::string_view name, qint64 number) { return add(name, Json(number)); }
    TableJsonWriter& field(std::string_view name, int number) { return add(name, Json(number)); }
    TableJsonWriter& field(std::string_view name, double number) { return add(name, Json(number)); }
    TableJsonWriter& field(std::string_view name, const QString& text) {
        return add(name, Json(json::toStd(text)));
    }
    // Without this deletion a string literal would convert to bool and be stored as true instead
    // of as text.
    TableJsonWriter& field(std::string_view name, const char*) = delete;
    template <class T>
    TableJsonWriter& field(std::string_view name, const std::optional<T>& maybe) {
        // An empty optional still writes its key, with null as the value.
        return maybe ? field(name, *maybe) : field(name, nullptr);
    }
    template <class Record>
    TableJsonWriter& object(std::string_view name, const Record& record) {
        return add(name, record.toJson());
    }
    template <class List>
    TableJsonWriter& records(std::string_view name, const List& list) {
        Json out = Json::array();
        out.get_ref<Json::array_t&>().reserve(static_cast<std::size_t>(list.size()));
        // The list may hold records or shared pointers to them; recordOf gives a plain reference
        // for both.
        for (const auto& record : list) out.push_back(recordOf(record).toJson());
        return add(name, std::move(out));
    }
    template <class List>
    TableJsonWriter& values(std::string_view name, const List& list) {
        Json out = Json::array();
        for (const auto& v : list) out.push_back(valueOf(v));
        return add(name, std::move(out));
    }

    // Moves the object out, so the writer is finished after this call.
    Json take() { return std::move(_out); }

private:
    using Entries = std::vector<std::pair<const std::string, Json>>;
    // The ordered object derives from this vector, and the cast reaches its plain append. Nothing
    // checks for repeats, so callers must give each key once.
    Entries& entries() { return static_cast<Entries&>(_out.get_ref<Json::object_t&>()); }
    TableJsonWriter& add(std::string_view name, Json value) {
        entries().emplace_back(std::string(name), std::move(value));
        return *this;
    }
    template <class T>
    static const T& recordOf(const T& record) {
        return record;
    }
    template <class T>
    static const T& recordOf(const std::shared_ptr<T>& record) {
        // The pointer is dereferenced unchecked, so lists of shared records must hold no null
        // entries.
        return *record;
    }
    static Json valueOf(const QString& text) { return Json(json::toStd(text)); }
    static Json valueOf(qint64 number) { return Json(number); }

    Json _out;
};
