#include "util/ncm_input_formatter.h"

namespace {

QString maskNcm(QStringView text) {
    QString out;
    out.reserve(NcmInputFormatter::maxDigits + 2);
    int count = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        if (count == NcmInputFormatter::maxDigits) break;
        ++count;
        if (count == 5 || count == 7) out.append(QLatin1Char('.'));
        out.append(c);
    }
    return out;
}

}  // namespace

EditValue NcmInputFormatter::editStep(const EditValue& /*oldValue*/,
                                      const EditValue& newValue) const {
    return EditValue::caretAtEnd(maskNcm(newValue.text));
}

QString NcmInputFormatter::format(const QString& code) {
    return maskNcm(code);
}

QString NcmInputFormatter::unformat(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char('.'));
    return out;
}
