#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The forgiving search of every search box: case- and accent-free, word by word in any order, and
// also across blanks and hyphens that the user left out ("cocacola" finds "Coca-Cola").
class TextNormalizeHelper final {
public:
    TextNormalizeHelper() = delete;

    // Lower case, trimmed, the Portuguese accents (and å, ñ) folded to their base letters. No other
    // character changes.
    static QString normalize(QStringView text);
    // A separator is any character of normalised text other than a–z and 0–9; runs of them split
    // the words of a query.
    static bool isSeparator(QChar c) {
        const char16_t u = c.unicode();
        return !((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'));
    }
    static bool matches(QStringView text, const QString& query);
    // Normalised text without its separators, as a query's compact form is matched against:
    // what a list prepares once per row to search it at every keystroke.
    static QString compact(QStringView normalized);
};

// A query parsed once and matched against many texts, as list screens do at every keystroke.
class SearchTerms final {
public:
    // The empty terms: no filter, everything matches.
    SearchTerms() = default;

    static SearchTerms parse(const QString& query);

    const QString& normalized() const { return _normalized; }
    const QStringList& tokens() const { return _tokens; }
    const QString& compact() const { return _compact; }
    bool isNotEmpty() const { return !_normalized.isEmpty(); }

    bool matches(QStringView text) const;
    // True when one present, non-empty text matches; an empty query matches even an empty list.
    bool matchesAny(std::span<const std::optional<QString>> texts) const;
    bool matchesAny(std::initializer_list<std::optional<QString>> texts) const {
        return matchesAny(std::span<const std::optional<QString>>(texts.begin(), texts.size()));
    }

private:
    bool matchesNormalized(QStringView text) const;

    QString _normalized;
    QStringList _tokens;
    QString _compact;
    // The same tokens and compact form in bytes (they hold only a-z and 0-9), for the fast path.
    std::vector<std::string> _asciiTokens;
    std::string _asciiCompact;
};
