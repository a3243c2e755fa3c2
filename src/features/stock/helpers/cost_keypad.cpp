/*
 * Keeps a receipt line's sale price, margin and other costs in step while keys are pressed. Each
 * key or backspace changes the digits and runs apply(), which writes the selected value and works
 * out the one that follows from it.
 */
#include "features/stock/helpers/cost_keypad.h"

#include "features/stock/domain/models/manual_entry_models.h"
#include "features/stock/helpers/cost_price_rules.h"

CostKeypad::CostKeypad(const ManualEntryLine& line)
    : _unitCost(line.unitCost),
      _otherPct(line.otherPct),
      _margin(line.marginPct()),
      _sale(line.salePrice.value_or(0)) {}

double CostKeypad::effectiveCost() const {
    // A unit cost of 10 with 5 percent of other costs gives 10.5.
    return _unitCost * (1 + _otherPct / 100);
}

void CostKeypad::select(Field field) {
    _selected = field;
    _digits.clear();
}

void CostKeypad::press(const QString& key) {
    // The key is taken whole or not at all: with eight digits typed, "00" is ignored but "0" still
    // fits.
    if (_digits.size() + key.size() > maxDigits) return;
    _digits += key;
    apply();
}

void CostKeypad::backspace() {
    if (!_digits.isEmpty()) _digits.chop(1);
    // Runs with no digits left too, which sets the selected value to 0.
    apply();
}

void CostKeypad::apply() {
    const double value = _digits.isEmpty() ? 0 : double(_digits.toLongLong()) / 100;
    switch (_selected) {
        case Field::sale:
            _sale = value;
            _margin = CostPriceRules::marginOf(_sale, effectiveCost());
            break;
        case Field::margin:
            _margin = value;
            _sale = CostPriceRules::saleFromMargin(effectiveCost(), value);
            break;
        case Field::other:
            // Set before the price is worked out, because effectiveCost() reads it; the margin
            // stays as it was.
            _otherPct = value;
            _sale = CostPriceRules::saleFromMargin(effectiveCost(), _margin);
            break;
    }
}

void CostKeypad::confirm(ManualEntryLine& line) const {
    // The margin is not written, as it can be read back from the price and the cost.
    line.otherPct = _otherPct;
    line.salePrice = _sale;
}
