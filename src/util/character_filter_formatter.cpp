/*
 * Reduces an edited text to its allowed characters and moves the selection to match. The edit step
 * runs the same filter on the text and on the parts before each selection end.
 */
#include "util/character_filter_formatter.h"

#include <algorithm>

CharacterFilterFormatter::CharacterFilterFormatter(const QString& pattern)
    : _pattern(QRegularExpression::anchoredPattern(pattern),
               QRegularExpression::UseUnicodePropertiesOption) {}

QString CharacterFilterFormatter::filter(const QString& text) const {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (_pattern.match(QStringView(&c, 1)).hasMatch()) kept.append(c);
    }
    return kept;
}

EditValue CharacterFilterFormatter::editStep(const EditValue& /*oldValue*/,
                                             const EditValue& newValue) const {
    const int size = static_cast<int>(newValue.text.size());
    // The new position is the count of kept characters before the old one: for digits, "12a3" with
    // the caret at 3 gives 2.
    const auto keptBefore = [&](int position) {
        position = std::clamp(position, 0, size);
        return static_cast<int>(filter(newValue.text.left(position)).size());
    };
    EditValue out;
    out.text = filter(newValue.text);
    out.selectionStart = keptBefore(newValue.selectionStart);
    out.selectionEnd = keptBefore(newValue.selectionEnd);
    return out;
}
