#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <span>

// A value with a fixed set of texts, as the back end writes it. A known text reads as its enum
// value; an unknown one is kept as it came, so the record writes it back unchanged and a screen can
// still show it. The enum's header gives `backendText(Enum)` and `readBackendText(text, Enum&)`.
template <typename Enum>
class BackendValue final {
public:
    // Implicit: a known value stands wherever the record takes one.
    BackendValue(Enum value) : _known(value), _text(backendText(value)) {}

    static BackendValue read(QString text) {
        BackendValue out;
        Enum value{};
        if (readBackendText(text, value)) out._known = value;
        out._text = std::move(text);
        return out;
    }

    const QString& text() const { return _text; }
    // None for a text this program does not know.
    const std::optional<Enum>& known() const { return _known; }

    friend bool operator==(const BackendValue& value, Enum known) { return value._known == known; }
    bool operator==(const BackendValue&) const = default;

private:
    BackendValue() = default;

    std::optional<Enum> _known;
    QString _text;
};

// Whether a value that may be absent is one of the known ones given.
template <typename Enum>
bool isOneOf(const std::optional<BackendValue<Enum>>& value, std::initializer_list<Enum> options) {
    for (Enum option : options)
        if (value == option) return true;
    return false;
}

// The back end's text of a value that may be absent.
template <typename Enum>
std::optional<QString> backendTextOf(const std::optional<BackendValue<Enum>>& value) {
    if (!value) return std::nullopt;
    return value->text();
}

// One row of an enum's table of texts: the value, the back end's text and what the screens call it.
template <typename Enum>
struct BackendTextRow {
    Enum value;
    const char* backend;
    const char* shown;
};

template <typename Enum>
struct BackendTexts {
    QString backend;
    QString shown;
};

// The texts of a value in its table, made into strings once: boards ask for them at every
// repaint. The first row's when the table lacks the value.
template <typename Enum>
const BackendTexts<Enum>& textsOf(std::span<const BackendTextRow<Enum>> table, Enum value) {
    static const QHash<Enum, BackendTexts<Enum>> texts = [table] {
        QHash<Enum, BackendTexts<Enum>> out;
        for (const BackendTextRow<Enum>& row : table)
            out.insert(row.value, {QString::fromLatin1(row.backend), QString::fromUtf8(row.shown)});
        return out;
    }();
    const auto found = texts.constFind(value);
    return found != texts.constEnd() ? *found : *texts.constFind(table.front().value);
}

// The value a text names in a table; false when no row has it.
template <typename Enum>
bool readFromTable(std::span<const BackendTextRow<Enum>> table, QStringView text, Enum& value) {
    for (const BackendTextRow<Enum>& row : table) {
        if (text == QLatin1String(row.backend)) {
            value = row.value;
            return true;
        }
    }
    return false;
}
