/*
 * Listens to a line edit and rewrites its content after user edits. edited() runs the last known
 * value and the current one through the formatters, writes text and selection back, and keeps the
 * result as the next "before" value.
 */
#include "common/widgets/line_edit_formatting.h"

#include <QLineEdit>

#include <algorithm>

namespace {

EditValue valueOf(const QLineEdit* edit) {
    EditValue value;
    value.text = edit->text();
    if (edit->hasSelectedText()) {
        value.selectionStart = edit->selectionStart();
        value.selectionEnd = edit->selectionEnd();
    } else {
        value.selectionStart = value.selectionEnd = edit->cursorPosition();
    }
    return value;
}

}  // namespace

LineEditFormatting* LineEditFormatting::attach(QLineEdit* edit, Formatters formatters) {
    return new LineEditFormatting(edit, std::move(formatters));
}

LineEditFormatting::LineEditFormatting(QLineEdit* edit, Formatters formatters)
    : QObject(edit), _edit(edit), _formatters(std::move(formatters)), _last(valueOf(edit)) {
    setObjectName(QStringLiteral("lineEditFormatting"));
    connect(edit, &QLineEdit::textEdited, this, &LineEditFormatting::edited);
    // Text the program sets becomes the "before" of the next edit.
    connect(edit, &QLineEdit::textChanged, this, [this] { _last = valueOf(_edit); });
}

// Relies on textEdited arriving before textChanged, whose handler overwrites _last. Each formatter
// gets the same _last but the previous formatter's result as the new value.
void LineEditFormatting::edited() {
    EditValue value = valueOf(_edit);
    for (const auto& formatter : _formatters) {
        if (formatter) value = formatter->editStep(_last, value);
    }
    // setText() emits textChanged but not textEdited, so this does not call edited() again. It
    // also moves the cursor, which is why the selection is restored afterwards.
    if (value.text != _edit->text()) _edit->setText(value.text);
    const int size = int(value.text.size());
    // A formatter may shorten the text without moving the selection: position 5 in a text of 3
    // becomes 3.
    const int start = std::clamp(value.selectionStart, 0, size);
    const int end = std::clamp(value.selectionEnd, 0, size);
    if (start == end) {
        _edit->setCursorPosition(end);
    } else {
        _edit->setSelection(start, end - start);
    }
    _last = valueOf(_edit);
}
