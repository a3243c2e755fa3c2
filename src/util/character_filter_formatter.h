#pragma once

#include <QRegularExpression>
#include <QString>

#include "util/input_formatter.h"

// Keeps only the characters that match a one-character pattern ("[0-9+]", "\d") and drops the
// rest, typed or pasted; the caret keeps its place among the characters that stay.
class CharacterFilterFormatter final : public InputFormatter {
public:
    explicit CharacterFilterFormatter(const QString& pattern);

    EditValue editStep(const EditValue& oldValue, const EditValue& newValue) const override;
    QString filter(const QString& text) const;

private:
    QRegularExpression _pattern;
};
