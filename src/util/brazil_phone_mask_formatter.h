#pragma once

#include <QString>
#include <QStringView>

#include "util/input_formatter.h"

// A Brazilian phone typed at the counter: "+55 " that cannot be deleted, then (AA) NNNN-NNNN for
// a landline or (AA) NNNNN-NNNN for a mobile, at most 11 national digits.
class BrazilPhoneMaskFormatter final : public InputFormatter {
public:
    static constexpr int maxNationalDigits = 11;
    static inline const QString prefix = QStringLiteral("+55 ");

    EditValue editStep(const EditValue& oldValue, const EditValue& newValue) const override;
    static QString mask(const QString& text);
    // Every digit of the text, the country code included.
    static QString digitsOf(QStringView text);
};
