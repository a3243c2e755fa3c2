/*
 * Splits the text of a scale label into product code and weight, refusing it at the first check
 * that fails.
 */
#include "features/caixa/helpers/scale_barcode.h"

QString ScaleValueModeText::name(ScaleValueMode mode) {
    switch (mode) {
        case ScaleValueMode::weight:
            return QStringLiteral("ScaleValueMode.weight");
    }
    return QString();
}

std::optional<ScaleBarcode> ScaleBarcode::tryParse(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.size() != 13) return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    if (digits.front() != QLatin1Char('2')) return std::nullopt;
    // "2000123005327" gives "000123", stripped to "123", and "00532", which is 0.532 kg. The size
    // check keeps one zero of an all-zero code.
    QString code = digits.mid(1, 6);
    while (code.size() > 1 && code.front() == QLatin1Char('0')) code.remove(0, 1);
    const int grams = digits.mid(7, 5).toInt();
    return ScaleBarcode{code, grams / 1000.0, ScaleValueMode::weight};
}
