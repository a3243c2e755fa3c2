/*
 * Fills a grid of languages by keys row by row, so the entry for a pair sits at language ×
 * keys.size() + key.
 */
#include "helper/text/translation_fallback.h"

namespace {

QString textAt(const QList<QStringList>& texts, qsizetype language, qsizetype key) {
    // Rows may be short or absent; only upper bounds need checking, as the loops count from 0.
    if (language >= texts.size() || key >= texts.at(language).size()) return QString();
    return texts.at(language).at(key).trimmed();
}

}  // namespace

QList<Translation> translationsWithFallback(const QStringList& locales, const QStringList& keys,
                                            const QList<QStringList>& texts) {
    QList<Translation> out;
    out.reserve(locales.size() * keys.size());
    for (qsizetype language = 0; language < locales.size(); ++language) {
        for (qsizetype key = 0; key < keys.size(); ++key) {
            const QString own = textAt(texts, language, key);
            Translation entry;
            entry.locale = locales.at(language);
            entry.key = keys.at(key);
            // The text is already trimmed here, so one made of blanks alone falls back too.
            entry.value = own.isEmpty() ? textAt(texts, 0, key) : own;
            out.append(std::move(entry));
        }
    }
    return out;
}
