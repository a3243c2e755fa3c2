#include "util/money_input_formatter.h"

#include "util/money_rounding.h"

#include <QVarLengthArray>

EditValue MoneyInputFormatter::editStep(const EditValue& /*oldValue*/,
                                        const EditValue& newValue) const {
    return EditValue::caretAtEnd(mask(newValue.text, _maxDigits));
}

QString MoneyInputFormatter::mask(QStringView text, int maxDigits) {
    // Runs at every keystroke: the digits are gathered on the stack, the text built in one go.
    QVarLengthArray<char16_t, 64> digits;
    bool sawDigit = false;
    int seen = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9') continue;
        if (maxDigits > 0 && seen++ >= maxDigits) break;
        sawDigit = true;
        if (digits.isEmpty() && u == u'0') continue;  // leading zeros go
        digits.append(u);
    }
    if (!sawDigit) return QString();
    while (digits.size() < 3) digits.insert(digits.begin(), u'0');

    const qsizetype whole = digits.size() - 2;
    QString out;
    out.resize(whole + (whole - 1) / 3 + 3);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0) *o++ = u'.';
        *o++ = digits[i];
    }
    *o++ = u',';
    *o++ = digits[whole];
    *o++ = digits[whole + 1];
    return out;
}

QString MoneyInputFormatter::format(double value) {
    return mask(QString::number(centsOf(value)));
}

double MoneyInputFormatter::parse(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return readDecimalNumber(t).value_or(0.0);
}
