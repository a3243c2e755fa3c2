#include "util/json_text_writer.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "util/json.h"

JsonTextWriter& JsonTextWriter::beginObject() {
    separate();
    _out.push_back('{');
    _afterValue = false;
    return *this;
}

JsonTextWriter& JsonTextWriter::endObject() {
    _out.push_back('}');
    _afterValue = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::beginArray() {
    separate();
    _out.push_back('[');
    _afterValue = false;
    return *this;
}

JsonTextWriter& JsonTextWriter::endArray() {
    _out.push_back(']');
    _afterValue = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::key(std::string_view name) {
    separate();
    quoted(name);
    _out.push_back(':');
    _afterValue = false;
    return *this;
}

JsonTextWriter& JsonTextWriter::value(std::nullptr_t) {
    separate();
    _out.append("null");
    _afterValue = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::value(bool flag) {
    separate();
    _out.append(flag ? "true" : "false");
    _afterValue = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::value(qint64 number) {
    separate();
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
    _out.append(digits, written.ptr);
    _afterValue = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::value(double number) {
    if (!std::isfinite(number)) return value(nullptr);
    separate();
    // The library's own shortest form ("6.0", "49.9", "1e+16"), so the text is the tree's.
    char digits[64];
    char* end = nlohmann::detail::to_chars(std::begin(digits), std::end(digits), number);
    _out.append(digits, std::size_t(end - digits));
    _afterValue = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::value(const QString& text) {
    separate();
    // Most of what is written is ASCII, taken unit by unit; any other text as the tree's
    // conversion makes its UTF-8.
    const auto* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && units[i] < 0x80) ++i;
    if (i == size) {
        thread_local std::string ascii;
        ascii.resize(std::size_t(size));
        for (qsizetype k = 0; k < size; ++k) ascii[std::size_t(k)] = char(units[k]);
        quoted(ascii);
    } else {
        const QByteArray utf8 = text.toUtf8();
        quoted(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    }
    _afterValue = true;
    return *this;
}

QByteArray JsonTextWriter::takeBytes() {
    QByteArray bytes(_out.data(), qsizetype(_out.size()));
    _out.clear();
    return bytes;
}

void JsonTextWriter::quoted(std::string_view utf8) {
    _out.push_back('"');
    std::size_t plain = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        _out.append(utf8.data() + plain, i - plain);
        plain = i + 1;
        _out.push_back('\\');
        switch (byte) {
            case '"':
                _out.push_back('"');
                break;
            case '\\':
                _out.push_back('\\');
                break;
            case '\b':
                _out.push_back('b');
                break;
            case '\t':
                _out.push_back('t');
                break;
            case '\n':
                _out.push_back('n');
                break;
            case '\f':
                _out.push_back('f');
                break;
            case '\r':
                _out.push_back('r');
                break;
            default: {
                static constexpr char hex[] = "0123456789abcdef";
                const char escaped[] = {'u', '0', '0', hex[byte >> 4], hex[byte & 0xf]};
                _out.append(escaped, sizeof escaped);
            }
        }
    }
    _out.append(utf8.data() + plain, utf8.size() - plain);
    _out.push_back('"');
}
