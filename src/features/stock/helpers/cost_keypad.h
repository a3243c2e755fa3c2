#pragma once

#include <QString>

struct ManualEntryLine;

// The line editor's keypad over one receipt line: three linked values (sale price, margin, other
// costs), the one the keys write, and the digits typed since it was chosen, read in hundredths
// ("1", "2", "5", "0" is 12,50). Choosing a value empties the digits, so the first key replaces
// it. The line itself changes only on confirm.
class CostKeypad final {
public:
    enum class Field { sale, margin, other };

    // The most characters the digits take: 9999999,99 at most.
    static constexpr int maxDigits = 9;

    explicit CostKeypad(const ManualEntryLine& line);

    double sale() const { return _sale; }
    double margin() const { return _margin; }
    double otherPct() const { return _otherPct; }
    Field selected() const { return _selected; }
    const QString& digits() const { return _digits; }
    // The unit cost with the other costs being edited.
    double effectiveCost() const;

    void select(Field field);
    // A digit key or "00"; ignored when the digits would pass maxDigits.
    void press(const QString& key);
    void backspace();
    // The other costs and the sale price into the line.
    void confirm(ManualEntryLine& line) const;

private:
    void apply();

    double _unitCost = 0;
    double _otherPct = 0;
    double _margin = 0;
    double _sale = 0;
    Field _selected = Field::sale;
    QString _digits;
};
