#pragma once

#include <QString>
#include <QStringView>

#include "util/input_formatter.h"

// The Brazilian money field: the digits typed are read as cents, "." between thousands, "," before
// the two decimals, no symbol ("1.234,56"). Keeps no state; the old value is not looked at.
class MoneyInputFormatter final : public InputFormatter {
public:
    EditValue editStep(const EditValue& oldValue, const EditValue& newValue) const override;

    // The masked text for any input: everything but digits is dropped; no digits gives "".
    static QString mask(QStringView text);
    // 1234.5 → "1.234,50"; the sign is dropped, as the field keeps digits only.
    static QString format(double value);
    // "1.234,50" → 1234.5; "." is always a thousands separator; 0 when unreadable.
    static double parse(const QString& text);
};
