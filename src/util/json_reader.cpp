/*
 * Turns fields of a JSON object into typed C++ and Qt values, and converts between JSON values,
 * numbers, QString and JSON text. Field lookups go through value(), which remembers where the last
 * match was, so reading keys in member order costs about one comparison each. Strict accessors
 * pass a value of another type to wrongType(), which throws JsonReadError; the lenient ones fall
 * back to nothing or false, partly through the conversions in namespace json. Those conversions
 * try a short path for plain ASCII or short decimals before the general Qt one. The bracket scan
 * judges raw text by depth and open strings, without building a document.
 */
#include "util/json_reader.h"
#include "util/json.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace {

const char* typeName(const Json& v) {
    return v.type_name();
}

}  // namespace

// Only the address is kept, so the Json must outlive the reader and stay unmoved. For a non-object
// the pointer is null, and every lookup then finds the key absent.
JsonReader::JsonReader(const Json& object) : _object(object.is_object() ? &object : nullptr) {}

const Json* JsonReader::value(std::string_view key) const {
    if (!_object) return nullptr;
    // Keys are unique in an object, so starting the search anywhere finds the same member; the
    // whole object is still looked through before a key counts as absent.
    const Json::object_t& object = _object->get_ref<const Json::object_t&>();
    const auto* members = object.data();
    const std::size_t count = object.size();
    // After a match on the last member _next equals count, so the search wraps to 0. With members
    // a, b, c, reading a sets _next to 1; reading c then compares b and c and sets it to 3; the
    // next search starts at a again.
    std::size_t at = _next < count ? _next : 0;
    for (std::size_t looked = 0; looked < count; ++looked) {
        if (members[at].first == key) {
            // Written even though the method is const, so concurrent reads through one reader need
            // outside locking. A miss leaves the position as it was.
            _next = at + 1;
            return &members[at].second;
        }
        if (++at == count) at = 0;
    }
    return nullptr;
}

JsonPresence JsonReader::presence(std::string_view key) const {
    const Json* v = value(key);
    if (!v) return JsonPresence::Absent;
    if (v->is_null()) return JsonPresence::Null;
    // The match is exact: "NULL" or " null " counts as Value.
    if (v->is_string() && v->get_ref<const std::string&>() == "null") return JsonPresence::NullText;
    return JsonPresence::Value;
}

bool JsonReader::has(std::string_view key) const {
    const Json* v = value(key);
    return v && !v->is_null();
}

// Looks the key up again to name the type found, so the message reads like "count: expected
// integer, got string". An absent key gives "got nothing". The library calls integers and
// fractions alike "number", so 3.0 read as an integer reports "got number".
void JsonReader::wrongType(std::string_view key, const char* expected) const {
    const Json* v = value(key);
    throw JsonReadError(std::string(key), std::string("expected ") + expected + ", got " +
                                              (v ? typeName(*v) : "nothing"));
}

std::optional<qint64> JsonReader::integer(std::string_view key) const {
    const Json* v = value(key);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_number_integer()) {
        if (v->is_number_unsigned()) return static_cast<qint64>(v->get<quint64>());
        return v->get<qint64>();
    }
    wrongType(key, "integer");
}

std::optional<double> JsonReader::number(std::string_view key) const {
    const Json* v = value(key);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_number()) return v->get<double>();
    wrongType(key, "number");
}

std::optional<QString> JsonReader::text(std::string_view key) const {
    const Json* v = value(key);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_string()) return json::toQString(*v);
    wrongType(key, "string");
}

std::optional<bool> JsonReader::boolean(std::string_view key) const {
    const Json* v = value(key);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    wrongType(key, "boolean");
}

std::optional<Json> JsonReader::object(std::string_view key) const {
    const Json* v = value(key);
    if (!v || v->is_null()) return std::nullopt;
    // Copies the whole subtree, so the result stays valid after the source document is gone;
    // value() reaches the same field without a copy.
    if (v->is_object()) return *v;
    wrongType(key, "object");
}

std::optional<Json> JsonReader::array(std::string_view key) const {
    const Json* v = value(key);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_array()) return *v;
    wrongType(key, "array");
}

qint64 JsonReader::requireInteger(std::string_view key) const {
    if (auto v = integer(key)) return *v;
    // integer() has already thrown for another type, so this is reached only for an absent or null
    // field. The other required forms work the same way.
    wrongType(key, "integer");
}

double JsonReader::requireNumber(std::string_view key) const {
    if (auto v = number(key)) return *v;
    wrongType(key, "number");
}

QString JsonReader::requireText(std::string_view key) const {
    if (auto v = text(key)) return *v;
    wrongType(key, "string");
}

std::optional<QString> JsonReader::asText(std::string_view key) const {
    const Json* v = value(key);
    // Objects and lists must be turned away here, because scalarText() would write them out as
    // JSON text.
    if (!v || v->is_null() || v->is_object() || v->is_array()) return std::nullopt;
    return json::scalarText(*v);
}

std::optional<bool> JsonReader::optionalFlag(std::string_view key) const {
    const Json* v = value(key);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number_integer()) return v->get<qint64>() == 1;
    if (v->is_number_float()) return v->get<double>() == 1.0;
    if (v->is_string()) return v->get_ref<const std::string&>() == "1";
    // Objects and lists end here. They count as present, so the result is false and not nothing.
    return false;
}

bool JsonReader::flag(std::string_view key, bool defaultValue) const {
    // The default stands in only for absent or null: "yes" gives false even when defaultValue is
    // true.
    return optionalFlag(key).value_or(defaultValue);
}

std::optional<double> JsonReader::numberOrText(std::string_view key) const {
    const Json* v = value(key);
    if (!v) return std::nullopt;
    // JSON null needs no test here: the conversion gives nothing for it, as for any type but
    // number and string.
    return json::numberOrText(*v);
}

std::optional<qint64> JsonReader::integerOrText(std::string_view key) const {
    const Json* v = value(key);
    if (!v) return std::nullopt;
    return json::integerOrText(*v);
}

std::optional<QStringList> JsonReader::textList(std::string_view key) const {
    const Json* v = value(key);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_array()) wrongType(key, "list of strings");
    // An empty JSON list gives an empty QStringList, distinct from the nothing given for absent or
    // null.
    QStringList out;
    out.reserve(static_cast<qsizetype>(v->size()));
    for (const Json& e : *v) {
        // One bad entry fails the whole list. The message names the type of the field and not of
        // the entry, so it says "got array".
        if (!e.is_string()) wrongType(key, "list of strings");
        out.append(json::toQString(e));
    }
    return out;
}

bool JsonReader::trueOrOne(std::string_view key, bool whenAbsent) const {
    const Json* v = value(key);
    if (!v || v->is_null()) return whenAbsent;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() == 1.0;
    // Texts land here, so "1" is false although flag() takes it as true. whenAbsent plays no part
    // for a value of the wrong type.
    return false;
}

bool JsonReader::numberOne(std::string_view key) const {
    const Json* v = value(key);
    // The type test must come before get<double>(), which throws for a string.
    return v && v->is_number() && v->get<double>() == 1.0;
}

std::optional<QString> anyText(const JsonReader& reader, std::string_view key) {
    const Json* v = reader.value(key);
    if (!v || v->is_null()) return std::nullopt;
    // Unlike asText(), objects and lists pass through and come out as JSON text.
    return json::scalarText(*v);
}

namespace json {

QString toQString(const Json& stringValue) {
    // The value must be a string: get_ref throws the library's own type error otherwise, not
    // JsonReadError. Passing the size keeps embedded zero characters.
    const auto& s = stringValue.get_ref<const std::string&>();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string toStd(const QString& text) {
    // Most of what is written is ASCII: its bytes are its units, copied once into the string
    // instead of through a UTF-8 buffer of its own. Any other text takes the general way.
    const qsizetype size = text.size();
    const ushort* units = text.utf16();
    std::string out(static_cast<std::size_t>(size), '\0');
    for (qsizetype i = 0; i < size; ++i) {
        // One unit outside ASCII drops the partial copy and converts the whole text again from its
        // start.
        if (units[i] >= 0x80) return text.toStdString();
        out[static_cast<std::size_t>(i)] = static_cast<char>(units[i]);
    }
    return out;
}

QString scalarText(const Json& value) {
    // Strings and null are handled before toText(), which would put quotes around the one and
    // write "null" for the other.
    if (value.is_string()) return toQString(value);
    if (value.is_null()) return QString();
    return toText(value);
}

namespace {

// The plain decimal texts servers write for amounts ("12.50", "-3", " 7 "): an optional minus,
// digits, and a point with more digits. Read without making a QString of them; any other form
// goes the general way, so what is accepted does not change.
std::string_view plainDecimal(const std::string& text, bool allowFraction) {
    // The result is a view into text, so the caller's string must outlive it. An empty result
    // means "not in the plain form", not "not a number": "1e3" comes back empty and is left to Qt.
    std::string_view s(text);
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    std::size_t i = !s.empty() && s.front() == '-' ? 1 : 0;
    const std::size_t digitsFrom = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    // At most 15 digits before the point, which both qint64 and double hold exactly. A lone "-"
    // has no digits and stops here.
    if (i == digitsFrom || i > digitsFrom + 15) return {};
    if (i < s.size() && allowFraction && s[i] == '.') {
        const std::size_t fractionFrom = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        // "1." is refused for lack of fraction digits. The second limit counts digits and point
        // together, 30 characters at most.
        if (i == fractionFrom || i > digitsFrom + 30) return {};
    }
    // Anything left over refuses the text. "12.50" ends at 5 of 5 and is returned; "7.0" without
    // allowFraction stops at 1 of 3 and is not.
    return i == s.size() ? s : std::string_view();
}

}  // namespace

std::optional<double> numberOrText(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const std::string_view plain = plainDecimal(value.get_ref<const std::string&>(), true);
        double read = 0;
        // The end pointer from from_chars needs no check, since plainDecimal() has already matched
        // every character.
        if (!plain.empty() &&
            std::from_chars(plain.data(), plain.data() + plain.size(), read).ec == std::errc())
            return read;
        bool ok = false;
        const double d = toQString(value).trimmed().toDouble(&ok);
        if (ok && std::isfinite(d)) return d;
    }
    return std::nullopt;
}

std::optional<qint64> integerOrText(const Json& value) {
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_string()) {
        const std::string_view plain = plainDecimal(value.get_ref<const std::string&>(), false);
        qint64 read = 0;
        if (!plain.empty() &&
            std::from_chars(plain.data(), plain.data() + plain.size(), read).ec == std::errc())
            return read;
        bool ok = false;
        // Longer integers are read here: "9223372036854775807" has 19 digits, too many for the
        // plain form. One more than that overflows, clears ok and gives nothing.
        const qint64 i = toQString(value).trimmed().toLongLong(&ok);
        if (ok) return i;
    }
    return std::nullopt;
}

namespace {

struct BracketScan {
    bool tooDeep = false;
    // Openers minus closers seen so far; after an early stop it is the depth at that point, not at
    // the end of the text.
    int endDepth = 0;
    bool inString = false;
};

// Follows the brackets of a JSON text, strings skipped; stops once deeper than `stopAbove`.
BracketScan scanBrackets(std::string_view text, int stopAbove) {
    // Strings are skipped with memchr: an answer of several megabytes is mostly text, and this
    // scan runs before every parse.
    BracketScan scan;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            for (;;) {
                const auto* quote =
                    static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
                if (!quote) {
                    scan.inString = true;
                    return scan;
                }
                // Counts the backslashes right before the quote, never going back past p. In
                // "a\"b" the inner quote has one, so the search goes on; in "a\\" the last quote
                // has two, so the string ends.
                const char* back = quote;
                while (back > p && back[-1] == '\\') --back;
                p = quote + 1;
                // An even run of backslashes escapes itself, not the quote.
                if ((quote - back) % 2 == 0) break;
            }
        } else if (c == '[' || c == '{') {
            // Depth equal to stopAbove still passes: with a limit of 512, the 513th open bracket
            // stops the scan.
            if (++scan.endDepth > stopAbove) {
                scan.tooDeep = true;
                return scan;
            }
        } else if (c == ']' || c == '}') {
            // Kinds are not matched, so "[}" comes back to 0, and a surplus closer takes the depth
            // below zero.
            --scan.endDepth;
        }
    }
    return scan;
}

}  // namespace

bool nestsTooDeep(std::string_view text) {
    return scanBrackets(text, maxDepth).tooDeep;
}

bool looksCutOff(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    const char c = text[first];
    if (c != '{' && c != '[' && c != '"') return false;
    // The largest int as limit keeps depth from ending the scan early. {"a":[1 ends at depth 2 and
    // {"a":"b ends inside a string, so both look cut off; {"a":1} ends at 0.
    const BracketScan scan = scanBrackets(text, std::numeric_limits<int>::max());
    return scan.inString || scan.endDepth > 0;
}

std::string serialize(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QString toText(const Json& value) {
    return QString::fromStdString(serialize(value));
}

QByteArray toUtf8(const Json& value) {
    const std::string text = serialize(value);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void requireObject(const Json& value, const char* record) {
    // The record name takes the place of the key in the error, and must not be a null pointer.
    if (!value.is_object()) throw JsonReadError(record, "expected an object");
}

Json orNull(const std::optional<qint64>& value) {
    // The test is on the optional, not its content, so 0 is written as 0; likewise false and empty
    // text in the overloads below.
    return value ? Json(*value) : Json();
}
Json orNull(const std::optional<double>& value) {
    return value ? Json(*value) : Json();
}
Json orNull(const std::optional<bool>& value) {
    return value ? Json(*value) : Json();
}
Json orNull(const std::optional<QString>& value) {
    return value ? Json(toStd(*value)) : Json();
}
Json orNull(const std::optional<QStringList>& value) {
    if (!value) return Json();
    // Starting from an array makes an empty list come out as [] and not as null.
    Json out = Json::array();
    for (const QString& s : *value) out.push_back(toStd(s));
    return out;
}

}  // namespace json
