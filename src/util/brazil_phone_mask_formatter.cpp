#include "util/brazil_phone_mask_formatter.h"

EditValue BrazilPhoneMaskFormatter::editStep(const EditValue& /*oldValue*/,
                                             const EditValue& newValue) const {
    return EditValue::caretAtEnd(mask(newValue.text));
}

QString BrazilPhoneMaskFormatter::digitsOf(QStringView text) {
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
    return out;
}

QString BrazilPhoneMaskFormatter::mask(const QString& text) {
    QString national;
    if (text.startsWith(prefix)) {
        national = digitsOf(QStringView(text).mid(prefix.size()));
    } else {
        // The prefix was broken by the edit: it is put back, and a country code typed or pasted
        // with the number is not taken twice.
        national = digitsOf(text);
        if (national.startsWith(QLatin1String("55"))) national.remove(0, 2);
    }
    national.truncate(maxNationalDigits);
    const auto n = national.size();
    QString out = prefix;
    if (n == 0) return out;
    if (n <= 2) return out + QLatin1Char('(') + national;
    out += QLatin1Char('(') + national.left(2) + QStringLiteral(") ");
    if (n <= 7) return out + national.mid(2);
    const qsizetype split = n == 11 ? 7 : 6;
    return out + national.mid(2, split - 2) + QLatin1Char('-') + national.mid(split);
}
