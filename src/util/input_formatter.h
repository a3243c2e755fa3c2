#pragma once

#include <QString>

// What a text field holds while it is edited: its text and its selection (a collapsed selection is
// the caret). Positions are UTF-16 indices into the text.
struct EditValue final {
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;

    static EditValue caretAtEnd(QString text) {
        const int end = static_cast<int>(text.size());
        return EditValue{std::move(text), end, end};
    }

    friend bool operator==(const EditValue&, const EditValue&) = default;
};

// Shapes what a field shows while the user types: given the value before and after an edit, answers
// the value to show. Kept free of widgets so each mask is tested as a plain function; the field
// adapter lives in common/widgets.
class InputFormatter {
public:
    virtual ~InputFormatter() = default;
    virtual EditValue editStep(const EditValue& oldValue, const EditValue& newValue) const = 0;

protected:
    InputFormatter() = default;
    InputFormatter(const InputFormatter&) = default;
    InputFormatter& operator=(const InputFormatter&) = default;
};
