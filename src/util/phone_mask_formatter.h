#pragma once

#include <QString>
#include <QStringView>

#include "util/input_formatter.h"

// An international phone number with country and area code as it is typed:
// "+CC (AA) NNNNN-NNNN", at most 13 digits. One layout for every number; an emptied field shows
// "+".
class PhoneMaskFormatter final : public InputFormatter {
public:
    static constexpr int maxDigits = 13;

    EditValue editStep(const EditValue& oldValue, const EditValue& newValue) const override;
    static QString mask(QStringView text);
};
