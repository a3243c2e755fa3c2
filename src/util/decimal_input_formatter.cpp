/*
 * Reduces a field's text to a plain decimal number after each edit and moves the selection to
 * match. One pass yields both the kept characters and a table from old positions to new ones, in
 * which both selection ends are then looked up.
 */
#include "util/decimal_input_formatter.h"

#include "util/money_rounding.h"

#include <QList>

#include <algorithm>

namespace {

// The characters that stay, with the number of them before each position of the text given.
struct Kept final {
    QString text;
    QList<int> before;
};

Kept keep(const QString& text) {
    Kept kept;
    kept.text.reserve(text.size());
    kept.before.reserve(text.size() + 1);
    bool point = false;
    for (const QChar c : text) {
        kept.before.append(static_cast<int>(kept.text.size()));
        // isDigit also accepts the digits of other scripts; the bound leaves only 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            kept.text.append(c);
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !point) {
            point = true;
            kept.text.append(QLatin1Char('.'));
        }
    }
    // A caret behind the last character needs an entry too: "1a,5" gives "1.5" and the positions
    // 0, 1, 1, 2, 3.
    kept.before.append(static_cast<int>(kept.text.size()));
    return kept;
}

}  // namespace

EditValue DecimalInputFormatter::editStep(const EditValue& /*oldValue*/,
                                          const EditValue& newValue) const {
    const Kept kept = keep(newValue.text);
    const int size = static_cast<int>(newValue.text.size());
    EditValue out;
    out.text = kept.text;
    out.selectionStart = kept.before.at(std::clamp(newValue.selectionStart, 0, size));
    out.selectionEnd = kept.before.at(std::clamp(newValue.selectionEnd, 0, size));
    return out;
}

std::optional<double> DecimalInputFormatter::parse(const QString& text) {
    return readDecimalNumber(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
}

bool DecimalInputFormatter::isPercentage(const std::optional<double>& value) {
    // NaN is refused, as its comparisons are false.
    return !value || (*value >= 0 && *value <= 100);
}
