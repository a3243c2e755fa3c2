/*
 * Indexes fiscal documents for text search and sums up the sales among those found. The
 * constructor packs order digits and supplier names into shared buffers and gives each document an
 * entry at its own position. A search scans the entries and returns positions, which can then be
 * passed to summarise. Those positions hold only for the list the index was built from, so a
 * changed list needs a new index.
 */
#include "features/fiscal/helpers/fiscal_report_search.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <numeric>
#include <string_view>

#include "util/text_normalize_helper.h"

FiscalReportSearch::FiscalReportSearch(const QList<FiscalReportItemModel>& documents) {
    // Both vectors get their full size first, so index i means document i in each, even for a
    // document without order, supplier or amount.
    _entries.resize(std::size_t(documents.size()));
    _amounts.resize(std::size_t(documents.size()));
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const FiscalReportItemModel& document = documents[i];
        Entry& entry = _entries[std::size_t(i)];
        if (document.orderId) {
            // A 64-bit integer needs at most 20 characters, sign included, so the conversion
            // always fits.
            char digits[24];
            const auto written =
                std::to_chars(std::begin(digits), std::end(digits), *document.orderId);
            // Offsets are kept instead of pointers because the buffer may move as it grows. Ids 12
            // and 345 are stored as "12345", the second at offset 2 with length 3.
            entry.digitsAt = quint32(_digits.size());
            entry.digitsLength = quint8(written.ptr - digits);
            _digits.append(digits, written.ptr);
        }
        if (document.supplierName) {
            const QString normalized = TextNormalizeHelper::normalize(*document.supplierName);
            const QString compacted = TextNormalizeHelper::compact(normalized);
            Name name;
            name.at = _nameText.size();
            name.length = normalized.size();
            _nameText.append(normalized);
            name.compactAt = _nameText.size();
            name.compactLength = compacted.size();
            _nameText.append(compacted);
            entry.name = qint32(_names.size());
            _names.push_back(name);
        }
        // A purchase keeps sale at 0 and is counted in neither group, as is a sale neither
        // authorised nor failed.
        if (!document.isEntrada()) {
            if (document.isAutorizada()) {
                entry.sale = Entry::authorisedSale;
                // An authorised sale without an order amount is still counted, but adds 0.
                _amounts[std::size_t(i)] = document.orderAmount.value_or(0);
            } else if (document.isFalha()) {
                entry.sale = Entry::failedSale;
            }
        }
    }
}

QList<int> FiscalReportSearch::search(const std::optional<QString>& text) const {
    QList<int> kept;
    const QString needle = text ? text->trimmed() : QString();
    if (needle.isEmpty()) {
        kept.resize(size());
        std::iota(kept.begin(), kept.end(), 0);
        return kept;
    }
    const SearchTerms terms = SearchTerms::parse(*text);
    // A number's text is ASCII: a needle with anything else (a NUL included) is in no number.
    const bool ascii = std::all_of(needle.cbegin(), needle.cend(),
                                   [](QChar c) { return c.unicode() > 0 && c.unicode() < 128; });
    const std::string asciiNeedle = ascii ? needle.toStdString() : std::string();
    const std::string_view digits(_digits);
    const QStringView names(_nameText);
    // The query's words all in the name, or its letters and digits run together in the name's:
    // the same rules as every search box, on text normalised once.
    const auto nameMatches = [&](const Name& name) {
        const QStringView normalized = names.sliced(name.at, name.length);
        // Testing all of no words would succeed for every name, so a query that yields no words is
        // compared as a whole.
        if (terms.tokens().isEmpty()) return normalized.contains(terms.normalized());
        if (std::all_of(terms.tokens().cbegin(), terms.tokens().cend(),
                        [&](const QString& token) { return normalized.contains(token); }))
            return true;
        return names.sliced(name.compactAt, name.compactLength).contains(terms.compact());
    };
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& entry = _entries[i];
        // The ascii test is essential: any other query leaves asciiNeedle empty, and an empty text
        // is found in every number. Looking only inside this entry's slice keeps a match from
        // spanning two ids: with 12 and 345 stored, "23" finds neither.
        const bool number = ascii && entry.digitsLength > 0 &&
                            digits.substr(entry.digitsAt, entry.digitsLength).find(asciiNeedle) !=
                                std::string_view::npos;
        if (number || (entry.name >= 0 && nameMatches(_names[std::size_t(entry.name)])))
            kept.append(int(i));
    }
    return kept;
}

FiscalReportSearch::Summary FiscalReportSearch::summarise(const QList<int>& positions) const {
    Summary summary;
    for (const int position : positions) {
        // Positions are not range-checked, so they must come from a search of this same index.
        const Entry& entry = _entries[std::size_t(position)];
        if (entry.sale == Entry::authorisedSale) {
            ++summary.authorised;
            summary.authorisedTotal += _amounts[std::size_t(position)];
        } else if (entry.sale == Entry::failedSale) {
            ++summary.failed;
        }
    }
    return summary;
}
