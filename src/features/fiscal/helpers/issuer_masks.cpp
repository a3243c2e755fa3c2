/*
 * Reduces a text to its digits and lays them out as a CPF or a CNPJ, so text already formatted
 * comes back unchanged.
 */
#include "features/fiscal/helpers/issuer_masks.h"

namespace IssuerMasks {

QString digitsOf(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
    return out;
}

QString formatCpfCnpj(const QString& text) {
    const QString digits = digitsOf(text).left(14);
    // The twelfth digit changes the layout: 12345678901 gives "123.456.789-01", and with a 2 typed
    // after it "12.345.678/9012".
    const bool cnpj = digits.size() > 11;
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Separators stand before the digit at this 0-based position.
        if (cnpj) {
            if (i == 2 || i == 5) out.append(QLatin1Char('.'));
            if (i == 8) out.append(QLatin1Char('/'));
            if (i == 12) out.append(QLatin1Char('-'));
        } else {
            if (i == 3 || i == 6) out.append(QLatin1Char('.'));
            if (i == 9) out.append(QLatin1Char('-'));
        }
        out.append(digits[i]);
    }
    return out;
}

}  // namespace IssuerMasks
