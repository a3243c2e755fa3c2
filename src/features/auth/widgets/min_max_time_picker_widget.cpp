/*
 * Shows a list of texts as a small wheel with one current entry, drawn larger and scrolled towards
 * the middle. Changes of the list's current row, from the user or from turnTo(), run through one
 * handler, which updates the position, redraws and then reports the new index.
 */
#include "features/auth/widgets/min_max_time_picker_widget.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "theme/app_theme.h"

namespace {

constexpr int boxWidth = 70;
// The entry height below multiplies before it divides: 100 * 3 / 10 is 30, while 3 / 10 first
// would be 0 in whole numbers.
constexpr int boxHeight = 100;
// Each entry takes 0.3 of the wheel's height.
constexpr int entryHeight = boxHeight * 3 / 10;

}  // namespace

MinMaxTimePickerWidget::MinMaxTimePickerWidget(QStringList values,
                                               std::function<void(int)> onChanged,
                                               int initialPosition, QWidget* parent)
    : QWidget(parent), _values(std::move(values)), _onChanged(std::move(onChanged)) {
    setFixedSize(boxWidth, boxHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _wheel = new QListWidget(this);
    _wheel->setObjectName(QStringLiteral("timeWheel"));
    _wheel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _wheel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _wheel->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    _wheel->setStyleSheet(QStringLiteral(
        "QListWidget { border: 1px solid palette(mid); border-radius: 10px; }"
        "QListWidget::item:selected { background: rgba(127,127,127,40); color: palette(text); }"));
    for (const QString& value : _values) {
        auto* item = new QListWidgetItem(value, _wheel);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(QSize(boxWidth - 4, entryHeight));
    }
    layout->addWidget(_wheel);
    // Brings the start into range: 75 among 60 entries becomes 59. The list needs at least one
    // entry, as std::clamp requires a lower bound no greater than the upper.
    _current = std::clamp(initialPosition, 0, static_cast<int>(_values.size()) - 1);
    // Set before the signal is connected, so the starting position is not reported as a change.
    _wheel->setCurrentRow(_current);
    highlight();
    connect(_wheel, &QListWidget::currentRowChanged, this, [this](int row) {
        // Qt gives -1 when no row is current. A row equal to _current is no change and is not
        // reported.
        if (row < 0 || row == _current) return;
        _current = row;
        highlight();
        if (_onChanged) _onChanged(row);
    });
}

MinMaxTimePickerWidget::~MinMaxTimePickerWidget() = default;

// An index out of range is ignored. A valid one goes through the list, so onChanged is called just
// as for the user's own choice, and not at all if the entry is already current.
void MinMaxTimePickerWidget::turnTo(int index) {
    if (index >= 0 && index < _values.size()) _wheel->setCurrentRow(index);
}

// Expects _current to be set already. It gives every entry its font anew, which also returns the
// previous one to the small size.
void MinMaxTimePickerWidget::highlight() {
    for (int i = 0; i < _wheel->count(); ++i)
        _wheel->item(i)->setFont(i == _current ? robotoBold(18) : robotoRegular(12));
    _wheel->scrollToItem(_wheel->item(_current), QAbstractItemView::PositionAtCenter);
}
