/*
 * Rebuilds the whole mask from the digits after each edit and puts the caret at the end, so
 * separators already in the text never matter.
 */
#include "util/phone_mask_formatter.h"

EditValue PhoneMaskFormatter::editStep(const EditValue& /*oldValue*/,
                                       const EditValue& newValue) const {
    return EditValue::caretAtEnd(mask(newValue.text));
}

QString PhoneMaskFormatter::mask(QStringView text) {
    QString out;
    out.reserve(maxDigits + 6);
    out.append(QLatin1Char('+'));
    int count = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        if (count == maxDigits) break;
        ++count;
        // Separators wait for the digit that follows them, so deleting never sticks on one:
        // 5511987654321 gives "+55 (11) 98765-4321".
        if (count == 3) out.append(QLatin1String(" ("));
        if (count == 5) out.append(QLatin1String(") "));
        if (count == 10) out.append(QLatin1Char('-'));
        out.append(c);
    }
    return out;
}
