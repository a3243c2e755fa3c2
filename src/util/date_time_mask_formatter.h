#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

#include "util/input_formatter.h"

// A moment typed as "dd/MM/yyyy HH:mm": only digits are kept, at most twelve, with "/" after the
// second and the fourth, a blank after the eighth and ":" after the tenth, the caret at the end.
// A separator is written as soon as its digit is typed ("0103" shows "01/03/"), but not after an
// edit that took characters away, so a backspace over a separator is not undone at once.
class DateTimeMaskFormatter final : public InputFormatter {
public:
    static constexpr int maxDigits = 12;
    static inline const QString pattern = QStringLiteral("dd/MM/yyyy HH:mm");

    EditValue editStep(const EditValue& oldValue, const EditValue& newValue) const override;
    // The digits of `text` laid out; with `trailingSeparator` the separator after the last digit
    // typed stands too.
    static QString mask(QStringView text, bool trailingSeparator = true);
    // The moment a whole, valid text names; none for anything else.
    static std::optional<QDateTime> parse(const QString& text);
    // The text of a moment; empty for none.
    static QString format(const std::optional<QDateTime>& moment);
};
