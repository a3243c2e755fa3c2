/*
 * Lays typed digits out as a date and time and converts that text to and from a QDateTime. Each
 * edit rebuilds the text from its digits alone, so separators already in it are discarded and
 * written afresh. Parsing and formatting share one pattern and the C locale, so the result does
 * not follow the user's regional settings.
 */
#include "util/date_time_mask_formatter.h"

#include <QLocale>

namespace {

// The separator written after the digit at this count, or none.
QChar dateMaskSeparatorAfter(int count) {
    switch (count) {
        case 2:
        case 4:
            return u'/';
        case 8:
            return u' ';
        case 10:
            return u':';
        default:
            return QChar();
    }
}

}  // namespace

QString DateTimeMaskFormatter::mask(QStringView text, bool trailingSeparator) {
    QString out;
    out.reserve(pattern.size());
    int count = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') continue;
        if (count == maxDigits) break;
        // Written only once a further digit follows, so "0103" leaves the loop as "01/03" and the
        // last "/" is up to trailingSeparator.
        if (const QChar separator = dateMaskSeparatorAfter(count); !separator.isNull())
            out.append(separator);
        out.append(c);
        ++count;
    }
    if (trailingSeparator)
        if (const QChar separator = dateMaskSeparatorAfter(count); !separator.isNull())
            out.append(separator);
    return out;
}

EditValue DateTimeMaskFormatter::editStep(const EditValue& oldValue,
                                          const EditValue& newValue) const {
    // Only the lengths are compared, so pasting a text shorter than the selection it replaces
    // counts as a removal too.
    const bool removed = newValue.text.size() < oldValue.text.size();
    return EditValue::caretAtEnd(mask(newValue.text, !removed));
}

std::optional<QDateTime> DateTimeMaskFormatter::parse(const QString& text) {
    if (text.size() != pattern.size()) return std::nullopt;
    const QDateTime moment = QLocale::c().toDateTime(text, pattern);
    if (!moment.isValid()) return std::nullopt;
    // Strict: the text must be what the moment writes back (no 24:00, no 31/02 carried over).
    if (QLocale::c().toString(moment, pattern) != text) return std::nullopt;
    return moment;
}

QString DateTimeMaskFormatter::format(const std::optional<QDateTime>& moment) {
    if (!moment) return QString();
    return QLocale::c().toString(*moment, pattern);
}
