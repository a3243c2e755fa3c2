#pragma once

#include <QString>

#include <optional>

#include "util/input_formatter.h"

// The text of a decimal field (a discount, a percentage): digits and one decimal point. A typed or
// pasted "," is the decimal point people write here, so it becomes "." instead of being dropped
// (which turned "10,5" into 105); any other character, and a second point, are dropped. The caret
// keeps its place among the characters that stay.
class DecimalInputFormatter final : public InputFormatter {
public:
    EditValue editStep(const EditValue& oldValue, const EditValue& newValue) const override;

    // The value of such a text, "," read as the point as well; none when it is empty or is no
    // finite number.
    static std::optional<double> parse(const QString& text);
    // Whether a percentage can be taken: none (an empty field) or from 0 to 100.
    static bool isPercentage(const std::optional<double>& value);
};
