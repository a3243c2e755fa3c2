#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "util/json.h"

// A record whose reading rules say it fails as a whole throws this; its caller catches it and keeps
// what it had before.
class JsonReadError final : public std::runtime_error {
public:
    JsonReadError(std::string key, const std::string& what)
        : std::runtime_error(key.empty() ? what : key + ": " + what), _key(std::move(key)) {}
    const std::string& key() const { return _key; }

private:
    std::string _key;
};

// How a key stands in an object: the server tells "not sent", JSON null and the text "null" apart
// in some records, so readers must be able to as well.
enum class JsonPresence { Absent, Null, NullText, Value };

// Reads the fields of one JSON object by the rules the models share. Strict readers (integer,
// number, text, boolean, object, array) answer nothing for an absent or null field and throw
// JsonReadError for a field of another type; lenient readers (asText, flag, ...OrNull variants)
// never throw.
class JsonReader final {
public:
    // A value that is not an object reads as an object with no keys.
    explicit JsonReader(const Json& object);

    bool isObject() const { return _object != nullptr; }
    JsonPresence presence(std::string_view key) const;
    // Present and not JSON null.
    bool has(std::string_view key) const;
    // The raw value, or nullptr when absent.
    const Json* value(std::string_view key) const;

    // A whole number written as a JSON integer; 3.0 and "3" are of another type.
    std::optional<qint64> integer(std::string_view key) const;
    // Any JSON number, integer or fraction.
    std::optional<double> number(std::string_view key) const;
    // A JSON string.
    std::optional<QString> text(std::string_view key) const;
    // A JSON true or false.
    std::optional<bool> boolean(std::string_view key) const;
    // A nested object or list, copied.
    std::optional<Json> object(std::string_view key) const;
    std::optional<Json> array(std::string_view key) const;

    // Required forms: absent or null throws as a wrong type does.
    qint64 requireInteger(std::string_view key) const;
    double requireNumber(std::string_view key) const;
    QString requireText(std::string_view key) const;

    // A string as it is, a number as its own JSON text (3 → "3", 2.5 → "2.5"), a boolean as
    // "true"/"false"; absent, null, objects and lists give nothing.
    std::optional<QString> asText(std::string_view key) const;
    // true, 1 and "1" are true; any other present value is false; absent or null gives the default.
    bool flag(std::string_view key, bool defaultValue = false) const;
    // Three states: absent or null gives nothing, else as flag().
    std::optional<bool> optionalFlag(std::string_view key) const;

    // Lenient numbers: a JSON number, or a string that reads fully as a number; else nothing.
    std::optional<double> numberOrText(std::string_view key) const;
    std::optional<qint64> integerOrText(std::string_view key) const;

    // A list of strings; non-string entries are of another type.
    std::optional<QStringList> textList(std::string_view key) const;

    // Named boolean rules beyond flag(), for records whose servers write booleans their own way.
    // JSON true or the number 1 (integer or fraction) is true; texts never are; absent or null
    // gives whenAbsent.
    bool trueOrOne(std::string_view key, bool whenAbsent = false) const;
    // Only the number 1 is true; true, "1" and absence are false.
    bool numberOne(std::string_view key) const;

    // A nested record read by T::fromJson; a value that is not an object is of another type.
    template <class T>
    std::optional<T> record(std::string_view key) const {
        const Json* v = value(key);
        if (!v || v->is_null()) return std::nullopt;
        if (!v->is_object()) wrongType(key, "object");
        return T::fromJson(*v);
    }
    // A list of records read by T::fromJson; every element must be an object.
    template <class T>
    std::optional<QList<T>> records(std::string_view key) const {
        const Json* v = value(key);
        if (!v || v->is_null()) return std::nullopt;
        if (!v->is_array()) wrongType(key, "list of objects");
        QList<T> out;
        out.reserve(static_cast<qsizetype>(v->size()));
        for (const Json& element : *v) {
            if (!element.is_object()) wrongType(key, "list of objects");
            out.append(T::fromJson(element));
        }
        return out;
    }

private:
    [[noreturn]] void wrongType(std::string_view key, const char* expected) const;

    const Json* _object = nullptr;
    // Where the search for the next key starts: models read their fields in the order the
    // server writes them, so the next key is usually the member after the last one found.
    mutable std::size_t _next = 0;
};

// Any present value as text: a string as it is, a number or boolean as its JSON text, an object
// or list as its JSON text; absent or null gives nothing.
std::optional<QString> anyText(const JsonReader& reader, std::string_view key);

namespace json {

// Conversions at the one seam between JSON text and QString.
QString toQString(const Json& stringValue);
std::string toStd(const QString& text);
// "3" for 3, "2.5" for 2.5, the text itself for a string, "true"/"false", "" for null.
QString scalarText(const Json& value);
// A JSON integer, or a string that reads fully as a decimal integer once trimmed ("7" → 7); a
// fraction (7.5, also 7.0), any other text and any other type give nothing.
std::optional<qint64> integerOrText(const Json& value);
// Any JSON number, or a string that reads fully as a finite number once trimmed ("7.5" → 7.5);
// any other text and any other type give nothing.
std::optional<double> numberOrText(const Json& value);
// Deeper documents are refused: copying, printing or comparing one recurses once per level, and
// a damaged or hostile document a hundred thousand levels deep would overflow the stack.
inline constexpr int maxDepth = 512;

// Whether arrays and objects nest deeper than maxDepth, brackets inside strings not counted.
bool nestsTooDeep(std::string_view text);
// Whether a text that begins as a JSON object, list or string ends with one of them still open:
// the end of the document is missing. Other texts are not judged.
bool looksCutOff(std::string_view text);

// Parses text; a parse failure or a document nested deeper than maxDepth gives std::nullopt
// instead of throwing. Every JSON read from outside the program (answers, local files, route
// data) goes through here.
std::optional<Json> parse(std::string_view text);

// The one writer of JSON text: compact, in the value's own key order; text that is not valid
// UTF-8 is written with replacement characters instead of failing.
std::string serialize(const Json& value);
QString toText(const Json& value);
QByteArray toUtf8(const Json& value);

// A record whose reading rules say it must be an object throws JsonReadError(record) otherwise.
void requireObject(const Json& value, const char* record);

// Writing: an absent value is JSON null.
Json orNull(const std::optional<qint64>& value);
Json orNull(const std::optional<double>& value);
Json orNull(const std::optional<bool>& value);
Json orNull(const std::optional<QString>& value);
Json orNull(const std::optional<QStringList>& value);
// Each record's toJson(), in order.
template <class T>
Json list(const QList<T>& records) {
    Json out = Json::array();
    for (const T& record : records) out.push_back(record.toJson());
    return out;
}

}  // namespace json
