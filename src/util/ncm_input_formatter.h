#pragma once

#include <QString>
#include <QStringView>

#include "util/input_formatter.h"

// The eight-digit product classification code as "NNNN.NN.NN" while typed; format/unformat turn a
// stored code into that text and back to bare digits.
class NcmInputFormatter final : public InputFormatter {
public:
    static constexpr int maxDigits = 8;

    EditValue editStep(const EditValue& oldValue, const EditValue& newValue) const override;
    static QString format(const QString& code);
    static QString unformat(const QString& text);
};
