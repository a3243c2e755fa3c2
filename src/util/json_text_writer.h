#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Writes JSON text straight into bytes, value after value: the same text json::serialize makes
// of the tree of the same values (compact, numbers and escapes alike), without the tree. For a
// large document written on every change, whose tree would be built and freed only to be
// written.
//
// A record writes its keys through calls that a builder of its tree can offer as well, so one
// list of its fields serves both its tree and its text: field() for a value (an absent optional
// is null), object() for a record with writeJson(), records() for a list of them (or of pointers
// to them), values() for a list of numbers or texts.
class JsonTextWriter final {
public:
    JsonTextWriter& beginObject();
    JsonTextWriter& endObject();
    JsonTextWriter& beginArray();
    JsonTextWriter& endArray();
    // Begins the next key of the object being written; its value follows.
    JsonTextWriter& key(std::string_view name);

    JsonTextWriter& value(std::nullptr_t);
    JsonTextWriter& value(bool flag);
    JsonTextWriter& value(qint64 number);
    // A number that is not finite is null, as in the tree's text.
    JsonTextWriter& value(double number);
    JsonTextWriter& value(const QString& text);
    template <class T>
    JsonTextWriter& value(const std::optional<T>& maybe) {
        return maybe ? value(*maybe) : value(nullptr);
    }
    // Without these a literal or an int would pick bool or an ambiguous conversion.
    JsonTextWriter& value(const char*) = delete;
    JsonTextWriter& value(int number) { return value(qint64(number)); }

    template <class T>
    JsonTextWriter& field(std::string_view name, const T& v) {
        return key(name).value(v);
    }
    template <class Record>
    JsonTextWriter& object(std::string_view name, const Record& record) {
        key(name);
        record.writeJson(*this);
        return *this;
    }
    template <class List>
    JsonTextWriter& records(std::string_view name, const List& list) {
        key(name).beginArray();
        for (const auto& record : list) recordOf(record).writeJson(*this);
        return endArray();
    }
    template <class List>
    JsonTextWriter& values(std::string_view name, const List& list) {
        key(name).beginArray();
        for (const auto& v : list) value(v);
        return endArray();
    }

    const std::string& text() const { return _out; }
    std::string take() { return std::move(_out); }
    QByteArray takeBytes();

private:
    template <class T>
    static const T& recordOf(const T& record) {
        return record;
    }
    template <class T>
    static const T& recordOf(const std::shared_ptr<T>& record) {
        return *record;
    }
    // The comma before a value or key that follows another in its list or object.
    void separate() {
        if (_afterValue) _out.push_back(',');
    }
    void quoted(std::string_view utf8);

    std::string _out;
    bool _afterValue = false;
};
