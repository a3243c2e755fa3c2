#pragma once

#include <QString>

#include <optional>

// What the value of a scale label means; the shop's scales print weights only.
enum class ScaleValueMode { weight };

namespace ScaleValueModeText {
// "ScaleValueMode." followed by the value's name.
QString name(ScaleValueMode mode);
}  // namespace ScaleValueModeText

// A label printed by the shop's scale: an in-store EAN-13 ("2", a six-digit product code, the
// weight in grams over five digits, a check digit) split into the product code and the weight.
struct ScaleBarcode final {
    // Without leading zeros; at least one digit.
    QString code;
    // Kilograms.
    double value = 0;
    ScaleValueMode mode = ScaleValueMode::weight;

    // None for anything that is not an in-store label; the reader then treats the text as an
    // ordinary barcode. The check digit is not verified: the scales print it, the reader has
    // already read it.
    static std::optional<ScaleBarcode> tryParse(const QString& text);

    bool operator==(const ScaleBarcode&) const = default;
};
