// Reading JSON text into the program's JSON type. The type's own parser reads about 50 MB/s here,
// which holds the UI thread for a tenth of a second on a large list of orders; most of that is
// its character-by-character lexer and its insertion of each member into an ordered map, which
// looks for the key among the members already there. The text is read instead with a fast SAX
// reader, and each object and array is built once, at its end, at its exact size.
//
// The result must be the one the type's own parser gives. Whatever the fast reader does not take
// (a byte order mark, a number out of range, any error) is handed to that parser, which then
// decides; what the fast reader takes is read with the same rules: integers without sign are
// unsigned, those with a minus sign signed, integers too large for 64 bits and every number with
// a fraction or exponent become doubles (correctly rounded, non-finite refused), and a key that
// comes twice keeps its first place and its last value.

#include <rapidjson/error/error.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "util/json.h"
#include "util/json_reader.h"

namespace {

class TreeBuilder final {
public:
    Json takeRoot() { return std::move(_root); }

    bool Null() { return put(Json()); }
    bool Bool(bool b) { return put(Json(b)); }
    // With the numbers-as-text flag the reader hands every number over as its text.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        return number(text, text + length);
    }
    bool String(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        if (holdsSurrogate(text, length)) return false;
        return put(Json(std::string(text, length)));
    }
    bool StartObject() {
        _frames.push_back({true, _members.size()});
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        if (holdsSurrogate(text, length)) return false;
        _keys.emplace_back(text, length);
        return true;
    }
    bool EndObject(rapidjson::SizeType /*memberCount*/) {
        const size_t base = _frames.back().base;
        _frames.pop_back();
        Json object(Json::value_t::object);
        Json::object_t& members = object.get_ref<Json::object_t&>();
        const size_t count = _members.size() - base;
        if (hasRepeatedKey(base)) {
            // The map's own insertion gives the type's rule for repeated keys.
            for (size_t i = base; i < _members.size(); ++i)
                members[_members[i].first] = std::move(_members[i].second);
        } else {
            members.reserve(count);
            for (size_t i = base; i < _members.size(); ++i)
                members.emplace_back(std::move(_members[i].first), std::move(_members[i].second));
        }
        _members.resize(base);
        return put(std::move(object));
    }
    bool StartArray() {
        _frames.push_back({false, _items.size()});
        return true;
    }
    bool EndArray(rapidjson::SizeType /*elementCount*/) {
        const size_t base = _frames.back().base;
        _frames.pop_back();
        Json array(Json::value_t::array);
        Json::array_t& items = array.get_ref<Json::array_t&>();
        items.reserve(_items.size() - base);
        for (size_t i = base; i < _items.size(); ++i) items.push_back(std::move(_items[i]));
        _items.resize(base);
        return put(std::move(array));
    }

private:
    struct Frame {
        bool object;
        size_t base;
    };

    bool put(Json&& value) {
        if (_frames.empty()) {
            _root = std::move(value);
        } else if (_frames.back().object) {
            _members.emplace_back(std::move(_keys.back()), std::move(value));
            _keys.pop_back();
        } else {
            _items.push_back(std::move(value));
        }
        return true;
    }

    // The reader writes an escaped low surrogate with no high one before it as the three bytes
    // of that code point, which are not UTF-8; the type's parser refuses such text.
    static bool holdsSurrogate(const char* text, rapidjson::SizeType length) {
        const char* p = text;
        const char* const end = text + length;
        while (
            (p = static_cast<const char*>(std::memchr(p, '\xed', static_cast<size_t>(end - p))))) {
            if (++p == end) return false;
            if (static_cast<unsigned char>(*p) >= 0xa0) return true;
        }
        return false;
    }

    bool number(const char* begin, const char* end) {
        bool integral = true;
        for (const char* p = begin; p != end; ++p)
            if (*p == '.' || *p == 'e' || *p == 'E') integral = false;
        if (integral) {
            if (*begin == '-') {
                std::int64_t value = 0;
                const auto [at, error] = std::from_chars(begin, end, value);
                if (error == std::errc() && at == end) return put(Json(value));
            } else {
                std::uint64_t value = 0;
                const auto [at, error] = std::from_chars(begin, end, value);
                if (error == std::errc() && at == end) return put(Json(value));
            }
        }
        double value = 0;
        const auto [at, error] = std::from_chars(begin, end, value);
        if (error != std::errc() || at != end || !std::isfinite(value)) return false;
        return put(Json(value));
    }

    // Two keys of one object that are the same. A 64-bit mask of a cheap hash sends only
    // possible repeats to the exact comparison.
    bool hasRepeatedKey(size_t base) const {
        std::uint64_t seen = 0;
        for (size_t i = base; i < _members.size(); ++i) {
            const std::string& key = _members[i].first;
            const unsigned bit = (static_cast<unsigned>(key.size()) * 31u +
                                  (key.empty() ? 0u
                                               : static_cast<unsigned char>(key.front()) * 7u +
                                                     static_cast<unsigned char>(key.back()))) &
                                 63u;
            const std::uint64_t mask = std::uint64_t{1} << bit;
            if (seen & mask) {
                for (size_t j = base; j < i; ++j)
                    if (_members[j].first == key) return true;
            }
            seen |= mask;
        }
        return false;
    }

    std::vector<Frame> _frames;
    std::vector<std::pair<std::string, Json>> _members;
    std::vector<std::string> _keys;
    std::vector<Json> _items;
    Json _root;
};

constexpr unsigned fastReaderFlags =
    rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

}  // namespace

namespace json {

std::optional<Json> parse(std::string_view text) {
    if (nestsTooDeep(text)) return std::nullopt;
    {
        TreeBuilder builder;
        rapidjson::MemoryStream stream(text.data(), text.size());
        rapidjson::Reader reader;
        if (!reader.Parse<fastReaderFlags>(stream, builder).IsError()) return builder.takeRoot();
    }
    Json out = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) return std::nullopt;
    return out;
}

}  // namespace json
