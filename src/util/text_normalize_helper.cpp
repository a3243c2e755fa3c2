#include "util/text_normalize_helper.h"

#include <array>
#include <string>
#include <string_view>

namespace {

// Lower case and accent folding of every Latin-1 character in one table, built at compile time.
constexpr std::array<char16_t, 256> latin1Table() {
    std::array<char16_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = char16_t(i);
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = char16_t(c + 32);
    // Latin-1 capitals sit 32 below their small letters, but for × (0xD7).
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) table[c] = char16_t(c + 32);
    }
    const auto fold = [&table](std::u16string_view letters, char16_t base) {
        for (const char16_t letter : letters) {
            table[letter] = base;
            table[letter - 32] = base;  // its capital, once lower-cased
        }
    };
    fold(u"áàâãäå", u'a');
    fold(u"éèêë", u'e');
    fold(u"íìîï", u'i');
    fold(u"óòôõö", u'o');
    fold(u"úùûü", u'u');
    fold(u"ç", u'c');
    fold(u"ñ", u'n');
    return table;
}

constexpr std::array<char16_t, 256> latin1 = latin1Table();

// The fold alone, for text already lower-cased by the full Unicode mapping.
char16_t foldAccent(char16_t u) {
    if (u < 0xE0 || u > 0xFF) return u;
    const char16_t folded = latin1[u];
    return folded < 0x80 ? folded : u;
}

bool isLatin1(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() > 0xff) return false;
    }
    return true;
}

// Writes normalize(text) into out, reusing its storage: the search runs this for every row.
void normalizeInto(QStringView text, QString& out) {
    QString lowered;
    if (!isLatin1(text)) {
        // Outside Latin-1 a lower-case form may differ in length; let the full mapping do it.
        lowered = text.toString().toLower();
        text = lowered;
    }
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].isSpace()) ++begin;
    while (end > begin && text[end - 1].isSpace()) --end;
    out.resize(end - begin);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t u = text[i].unicode();
        *o++ = lowered.isNull() ? latin1[u] : foldAccent(u);
    }
}

void compactInto(QStringView normalized, QString& out) {
    out.resize(normalized.size());
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    qsizetype n = 0;
    for (const QChar c : normalized) {
        if (!TextNormalizeHelper::isSeparator(c)) o[n++] = c.unicode();
    }
    out.resize(n);
}

// The common case of a row in Latin-1: its normalised form fits in bytes, and the tokens of a
// query are ASCII, so the row is normalised and compacted in one pass into byte buffers and
// searched bytewise. Trimming is left out: it cannot change whether an ASCII token or the compact
// form occurs. False when the row holds a character beyond Latin-1.
bool normalizeLatin1(QStringView text, std::string& normalized, std::string& compacted,
                     std::string_view& t, std::string_view& c) {
    const auto size = size_t(text.size());
    if (normalized.size() < size) {
        normalized.resize(size);
        compacted.resize(size);
    }
    char* n = normalized.data();
    char* k = compacted.data();
    size_t count = 0;
    size_t kept = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u > 0xff) return false;
        const char16_t folded = latin1[u];
        n[count++] = char(folded);
        if (!TextNormalizeHelper::isSeparator(QChar(folded))) k[kept++] = char(folded);
    }
    t = std::string_view(n, count);
    c = std::string_view(k, kept);
    return true;
}

}  // namespace

QString TextNormalizeHelper::normalize(QStringView text) {
    QString out;
    normalizeInto(text, out);
    return out;
}

QString TextNormalizeHelper::compact(QStringView normalized) {
    QString out;
    compactInto(normalized, out);
    return out;
}

bool TextNormalizeHelper::matches(QStringView text, const QString& query) {
    return SearchTerms::parse(query).matches(text);
}

SearchTerms SearchTerms::parse(const QString& query) {
    SearchTerms terms;
    const QString n = TextNormalizeHelper::normalize(query);
    if (n.isEmpty()) return terms;
    terms._normalized = n;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= n.size(); ++i) {
        const bool separator = i == n.size() || TextNormalizeHelper::isSeparator(n.at(i));
        if (!separator && start < 0) start = i;
        if (separator && start >= 0) {
            terms._tokens.append(n.mid(start, i - start));
            start = -1;
        }
    }
    compactInto(n, terms._compact);
    for (const QString& token : terms._tokens) terms._asciiTokens.push_back(token.toStdString());
    terms._asciiCompact = terms._compact.toStdString();
    return terms;
}

bool SearchTerms::matchesNormalized(QStringView t) const {
    if (_normalized.isEmpty()) return true;
    if (_tokens.isEmpty()) return t.contains(_normalized);
    bool all = true;
    for (const QString& token : _tokens) {
        if (!t.contains(token)) {
            all = false;
            break;
        }
    }
    if (all) return true;
    thread_local QString compacted;
    compactInto(t, compacted);
    return QStringView(compacted).contains(_compact);
}

bool SearchTerms::matches(QStringView text) const {
    if (_normalized.isEmpty()) return true;
    // Buffers per thread, reused row after row, so matching a list allocates nothing.
    if (!_tokens.isEmpty()) {
        thread_local std::string normalized8;
        thread_local std::string compacted8;
        std::string_view t;
        std::string_view c;
        if (normalizeLatin1(text, normalized8, compacted8, t, c)) {
            bool all = true;
            for (const std::string& token : _asciiTokens) {
                if (t.find(token) == std::string_view::npos) {
                    all = false;
                    break;
                }
            }
            return all || c.find(_asciiCompact) != std::string_view::npos;
        }
    }
    thread_local QString normalized;
    normalizeInto(text, normalized);
    return matchesNormalized(normalized);
}

bool SearchTerms::matchesAny(std::span<const std::optional<QString>> texts) const {
    if (_normalized.isEmpty()) return true;
    for (const auto& text : texts) {
        if (text && !text->isEmpty() && matches(*text)) return true;
    }
    return false;
}
