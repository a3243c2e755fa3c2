/*
 * Shows one text in a combo box and emits openRequested() where a popup would open, on a left
 * click as well as through showPopup(). The whole text stays in _text, and elide() writes a cut
 * copy into the single entry whenever the text or the size changes.
 */
#include "features/stock/widgets/stock_choice_face.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

#include <algorithm>

StockChoiceFace::StockChoiceFace(QWidget* parent) : QComboBox(parent) {
    // The entry that elide() rewrites at index 0; it must exist before any text is set.
    addItem(QString());
}

StockChoiceFace::~StockChoiceFace() = default;

void StockChoiceFace::setShownText(const QString& text) {
    _text = text;
    setToolTip(text);
    elide();
}

void StockChoiceFace::showPopup() {
    Q_EMIT openRequested();
}

void StockChoiceFace::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    elide();
}

void StockChoiceFace::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QComboBox::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void StockChoiceFace::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QComboBox::mouseReleaseEvent(event);
    event->accept();
    // Letting go outside the list cancels the click.
    if (rect().contains(event->position().toPoint())) Q_EMIT openRequested();
}

void StockChoiceFace::wheelEvent(QWheelEvent* event) {
    // An ignored wheel event goes on to the parent.
    event->ignore();
}

void StockChoiceFace::elide() {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect room =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Cut from _text, not from the entry, so a wider list gets its letters back. The 4 pixels are
    // kept free, and a very narrow field counts as 0.
    setItemText(0, fontMetrics().elidedText(_text, Qt::ElideRight, std::max(0, room.width() - 4)));
}
