#pragma once

#include <QString>
#include <QStringView>

#include "util/input_formatter.h"

// The Brazilian money field: the digits typed are read as cents, "." between thousands, "," before
// the two decimals, no symbol ("1.234,56"). Keeps no state; the old value is not looked at.
class MoneyInputFormatter final : public InputFormatter {
public:
    // The payment fields take at most 9 digits (9.999.999,99): a tenth typed is ignored.
    static constexpr int kPaymentDigits = 9;

    // maxDigits 0: no cap.
    explicit MoneyInputFormatter(int maxDigits = 0) : _maxDigits(maxDigits) {}

    EditValue editStep(const EditValue& oldValue, const EditValue& newValue) const override;

    // The masked text for any input: everything but digits is dropped; no digits gives "". With a
    // cap, only the first maxDigits digits typed count, leading zeros included.
    static QString mask(QStringView text, int maxDigits = 0);
    // 1234.5 → "1.234,50"; the sign is dropped, as the field keeps digits only.
    static QString format(double value);
    // "1.234,50" → 1234.5; "." is always a thousands separator; 0 when unreadable.
    static double parse(const QString& text);

private:
    int _maxDigits;
};
