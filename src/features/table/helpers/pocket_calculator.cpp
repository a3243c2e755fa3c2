/*
 * Works a simple calculator from key presses and places its panel inside the window. An operator
 * key stores the display as the first number and sets the waiting flag; the next digit then starts
 * the second number, and equals combines the two and clears the pending operation. The display
 * text is the working value, read back as a number whenever an operator or equals needs it.
 */
#include "features/table/helpers/pocket_calculator.h"

#include <algorithm>
#include <cmath>

#include "util/money_rounding.h"

namespace {

const QString clearKey = QStringLiteral("C");
const QString backKey = QStringLiteral("⌫");
const QString equalsKeyText = QStringLiteral("=");
const QString commaKey = QStringLiteral(",");

bool isOperator(const QString& key) {
    return key == QLatin1String("+") || key == QLatin1String("-") || key == QStringLiteral("×") ||
           key == QStringLiteral("÷");
}

bool isDigit(const QString& key) {
    return key.size() == 1 && key.at(0) >= QLatin1Char('0') && key.at(0) <= QLatin1Char('9');
}

}  // namespace

void PocketCalculator::press(const QString& key) {
    if (key == clearKey) {
        _display = QStringLiteral("0");
        _expression.clear();
        _first.reset();
        _operator.reset();
        _waiting = false;
    } else if (key == backKey) {
        // Taking away the last character leaves "0", so the display is never empty: "12" becomes
        // "1", then "0".
        _display = _display.size() > 1 ? _display.chopped(1) : QStringLiteral("0");
    } else if (isOperator(key)) {
        operatorKey(key);
    } else if (key == equalsKeyText) {
        equalsKey();
    } else if (key == commaKey) {
        // The comma key adds a point because valueOf reads decimals with one. A second comma in
        // the same number is ignored.
        if (!_display.contains(QLatin1Char('.'))) _display += QLatin1Char('.');
    } else if (isDigit(key)) {
        digitKey(key);
    }
}

void PocketCalculator::operatorKey(const QString& key) {
    // A pending operation is not worked out first: the new operator takes the display as it is.
    _first = valueOf(_display);
    _operator = key;
    _expression = _display + QLatin1Char(' ') + key;
    _waiting = true;
}

void PocketCalculator::equalsKey() {
    // Without a pending operator the key changes nothing. For 9 ÷ 4 the first number is 9, the
    // display gives 4 and the result is 2.25; a divisor of 0 leaves the result empty, which
    // resultText shows as "Erro".
    if (!_first || !_operator) return;
    const double a = *_first;
    const double b = valueOf(_display);
    std::optional<double> result;
    if (*_operator == QLatin1String("+"))
        result = a + b;
    else if (*_operator == QLatin1String("-"))
        result = a - b;
    else if (*_operator == QStringLiteral("×"))
        result = a * b;
    else if (b != 0)
        result = a / b;
    _expression.clear();
    _display = resultText(result);
    _first.reset();
    _operator.reset();
    _waiting = false;
}

void PocketCalculator::digitKey(const QString& digit) {
    if (_waiting) {
        _display = digit;
        _waiting = false;
    } else if (_display == QLatin1String("0")) {
        // A lone zero is replaced rather than extended, so 0 then 7 shows "7" and not "07".
        _display = digit;
    } else {
        _display += digit;
    }
}

double PocketCalculator::valueOf(const QString& text) {
    return readDecimalNumber(text).value_or(0);
}

QString PocketCalculator::resultText(std::optional<double> result) {
    if (!result || !std::isfinite(*result)) return QStringLiteral("Erro");
    const double value = *result;
    // Whole numbers beyond what a 64-bit integer holds are written with their two decimals too,
    // so the text never overflows into a wrong number.
    if (value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return QString::number(static_cast<qint64>(value));
    return fixedDecimals(value, 2);
}

// In a window 800 wide a panel 300 wide has 500 of room, so a stored x of 650 is drawn at 500. The
// room is never below 0, because std::clamp needs its upper limit to be no less than its lower
// one.
QPointF PocketCalculator::panelPosition(QPointF stored, QSize window, QSize panel) {
    const double maxX = std::max(0, window.width() - panel.width());
    const double maxY = std::max(0, window.height() - panel.height());
    return QPointF(std::clamp(stored.x(), 0.0, maxX), std::clamp(stored.y(), 0.0, maxY));
}
