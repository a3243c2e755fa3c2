// Reading JSON text into the program's JSON type. The type's own parser reads about 50 MB/s here,
// which holds the UI thread for a tenth of a second on a large list of orders; most of that is
// its character-by-character lexer and its insertion of each member into an ordered map, which
// looks for the key among the members already there (so an object of n members costs n² key
// comparisons). The text is read instead with a fast SAX reader, and each object and array is
// built once, at its end, at its exact size.
//
// The result must be the one the type's own parser gives. Whatever the fast reader does not take
// (a byte order mark, a number out of range, any error) is handed to the type's own lexer, which
// then decides; its events build the tree the same way, so a wide object costs linear time on
// that path too. What the fast reader takes is read with the same rules: integers without sign
// are unsigned, those with a minus sign signed, integers too large for 64 bits and every number
// with a fraction or exponent become doubles (correctly rounded, non-finite refused), and a key
// that comes twice keeps its first place and its last value.

#include <rapidjson/error/error.h>
#include <rapidjson/internal/stack.h>
#include <rapidjson/memorystream.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Names the reader's scratch stack below; nothing is allocated through it.
struct SaxScratch final {};

}  // namespace

// The reader keeps the text of each string and number on a stack of its own. Its stock stack
// starts with no memory and, on its first growth, adds an offset to that null pointer (undefined
// behaviour, which clang's sanitizer stops on). This one holds memory from the start and compares
// sizes, never pointers past its end; it offers the operations the non-destructive reader uses.
template <>
class rapidjson::internal::Stack<SaxScratch> {
public:
    Stack(SaxScratch* /*allocator*/, size_t capacity) : _bytes(std::max<size_t>(capacity, 64)) {}

    void Clear() { _top = 0; }

    template <typename T>
    T* Push(size_t count = 1) {
        const size_t needed = sizeof(T) * count;
        if (_bytes.size() - _top < needed)
            _bytes.resize(std::max(_bytes.size() + _bytes.size() / 2, _top + needed));
        T* at = reinterpret_cast<T*>(_bytes.data() + _top);
        _top += needed;
        return at;
    }
    template <typename T>
    T* Pop(size_t count) {
        _top -= sizeof(T) * count;
        return reinterpret_cast<T*>(_bytes.data() + _top);
    }
    template <typename T>
    T* Top() {
        return reinterpret_cast<T*>(_bytes.data() + _top - sizeof(T));
    }

private:
    std::vector<char> _bytes;
    size_t _top = 0;
};

#include <rapidjson/reader.h>

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Builds the tree from the events of either reader: a value, the start and end of an object or
// an array, a member's key.
class TreeBuilder final {
public:
    Json takeRoot() { return std::move(_root); }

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
    bool startObject() {
        if (tooDeepForAnother()) return false;
        _frames.push_back({true, _members.size()});
        return true;
    }
    bool key(std::string&& text) {
        _keys.push_back(std::move(text));
        return true;
    }
    bool endObject() {
        const size_t base = _frames.back().base;
        _frames.pop_back();
        Json object(Json::value_t::object);
        Json::object_t& members = object.get_ref<Json::object_t&>();
        if (repeatsAKey(base)) {
            mergeRepeatedKeys(base, members);
        } else {
            members.reserve(_members.size() - base);
            for (size_t i = base; i < _members.size(); ++i)
                members.emplace_back(std::move(_members[i].first), std::move(_members[i].second));
        }
        _members.resize(base);
        return put(std::move(object));
    }
    bool startArray() {
        if (tooDeepForAnother()) return false;
        _frames.push_back({false, _items.size()});
        return true;
    }
    bool endArray() {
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

    // Deeper documents are refused as they are read, by both readers: the fast one recurses once
    // per level and stops there, and no separate pass over the text looks for them first.
    bool tooDeepForAnother() const { return _frames.size() >= static_cast<size_t>(json::maxDepth); }

    // Up to this many members the keys are compared among themselves (at most a few thousand
    // comparisons, most ended by a cheap mask); wider objects go through a table.
    static constexpr size_t narrowObject = 64;
    static constexpr size_t noMember = ~size_t{0};

    // Two keys of a narrow object that are the same. A 64-bit mask of a cheap hash sends only
    // possible repeats to the exact comparison.
    bool narrowObjectRepeatsAKey(size_t base) const {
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

    // For each member of the object from base on, the number of the first member with its key
    // (its own when it is the first); false when every key comes once. One pass through an
    // open-addressed table of member numbers at most half full, so the cost stays in proportion
    // to the member count.
    bool findFirstPlaces(size_t base) {
        const size_t count = _members.size() - base;
        size_t tableSize = 16;
        while (tableSize < count * 2) tableSize *= 2;
        _table.assign(tableSize, noMember);
        _firstOf.resize(count);
        const std::hash<std::string_view> hash;
        bool repeated = false;
        for (size_t i = 0; i < count; ++i) {
            const std::string& key = _members[base + i].first;
            for (size_t slot = hash(key) & (tableSize - 1);; slot = (slot + 1) & (tableSize - 1)) {
                const size_t at = _table[slot];
                if (at == noMember) {
                    _table[slot] = i;
                    _firstOf[i] = i;
                    break;
                }
                if (_members[base + at].first == key) {
                    _firstOf[i] = at;
                    repeated = true;
                    break;
                }
            }
        }
        return repeated;
    }

    bool repeatsAKey(size_t base) {
        if (_members.size() - base > narrowObject) return findFirstPlaces(base);
        return narrowObjectRepeatsAKey(base) && findFirstPlaces(base);
    }

    // The type's rule for a repeated key: the member stays where the key first came and takes
    // the last value given. Needs findFirstPlaces; a first member's entry is turned into its
    // place in the object as it is placed, which the later members with its key then read.
    void mergeRepeatedKeys(size_t base, Json::object_t& members) {
        const size_t count = _members.size() - base;
        for (size_t i = 0; i < count; ++i) {
            auto& [key, value] = _members[base + i];
            if (_firstOf[i] == i) {
                _firstOf[i] = members.size();
                members.emplace_back(std::move(key), std::move(value));
            } else {
                const size_t place = _firstOf[_firstOf[i]];
                (members.begin() + static_cast<std::ptrdiff_t>(place))->second = std::move(value);
            }
        }
    }

    std::vector<Frame> _frames;
    std::vector<std::pair<std::string, Json>> _members;
    std::vector<std::string> _keys;
    std::vector<Json> _items;
    std::vector<size_t> _table;
    std::vector<size_t> _firstOf;
    Json _root;
};

// The fast reader's events.
class FastEvents final {
public:
    explicit FastEvents(TreeBuilder& tree) : _tree(tree) {}

    bool Null() { return _tree.put(Json()); }
    bool Bool(bool b) { return _tree.put(Json(b)); }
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
        return _tree.put(Json(std::string(text, length)));
    }
    bool StartObject() { return _tree.startObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        if (holdsSurrogate(text, length)) return false;
        return _tree.key(std::string(text, length));
    }
    bool EndObject(rapidjson::SizeType /*memberCount*/) { return _tree.endObject(); }
    bool StartArray() { return _tree.startArray(); }
    bool EndArray(rapidjson::SizeType /*elementCount*/) { return _tree.endArray(); }

private:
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
                if (error == std::errc() && at == end) return _tree.put(Json(value));
            } else {
                std::uint64_t value = 0;
                const auto [at, error] = std::from_chars(begin, end, value);
                if (error == std::errc() && at == end) return _tree.put(Json(value));
            }
        }
        double value = 0;
        const auto [at, error] = std::from_chars(begin, end, value);
        if (error != std::errc() || at != end || !std::isfinite(value)) return false;
        return _tree.put(Json(value));
    }

    TreeBuilder& _tree;
};

// The type's own lexer and grammar, whose events build the tree as the fast reader's do instead
// of inserting each member into the ordered map.
class TypeEvents final {
public:
    explicit TypeEvents(TreeBuilder& tree) : _tree(tree) {}

    bool null() { return _tree.put(Json()); }
    bool boolean(bool b) { return _tree.put(Json(b)); }
    bool number_integer(Json::number_integer_t n) { return _tree.put(Json(n)); }
    bool number_unsigned(Json::number_unsigned_t n) { return _tree.put(Json(n)); }
    bool number_float(Json::number_float_t n, const Json::string_t& /*text*/) {
        return _tree.put(Json(n));
    }
    bool string(Json::string_t& text) { return _tree.put(Json(std::move(text))); }
    bool binary(Json::binary_t& /*bytes*/) { return false; }
    bool start_object(std::size_t /*count*/) { return _tree.startObject(); }
    bool key(Json::string_t& text) { return _tree.key(std::move(text)); }
    bool end_object() { return _tree.endObject(); }
    bool start_array(std::size_t /*count*/) { return _tree.startArray(); }
    bool end_array() { return _tree.endArray(); }
    bool parse_error(std::size_t /*at*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*why*/) {
        return false;
    }

private:
    TreeBuilder& _tree;
};

constexpr unsigned fastReaderFlags =
    rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

using FastReader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, SaxScratch>;

}  // namespace

namespace json {

std::optional<Json> parse(std::string_view text) {
    {
        TreeBuilder tree;
        FastEvents events(tree);
        rapidjson::MemoryStream stream(text.data(), text.size());
        FastReader reader;
        if (!reader.Parse<fastReaderFlags>(stream, events).IsError()) return tree.takeRoot();
    }
    TreeBuilder tree;
    TypeEvents events(tree);
    if (!Json::sax_parse(text.begin(), text.end(), &events)) return std::nullopt;
    return tree.takeRoot();
}

}  // namespace json
