/*
 * Draws a combo box by hand so that only the painted label is cut, while the entries keep their
 * whole text. Once setStandIn() has run, the press, release, wheel and popup handlers leave the
 * usual behaviour and end in openRequested() or in nothing; before that they pass everything to
 * QComboBox.
 */
#include "features/stock/widgets/stock_choice_list.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

#include <algorithm>

StockChoiceList::StockChoiceList(QWidget* parent) : QComboBox(parent) {}

StockChoiceList::~StockChoiceList() = default;

void StockChoiceList::setStandIn(const QString& text) {
    _standIn = true;
    if (count() == 0)
        addItem(text);
    else
        setItemText(0, text);
    setToolTip(text);
}

QString StockChoiceList::shownLabel() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect room =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The style tells how wide the text field is without the arrow; 4 pixels of it stay free, and
    // the room never goes below 0.
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight,
                                    std::max(0, room.width() - 4));
}

void StockChoiceList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Only this option's copy of the text is cut, after the frame is drawn.
    option.currentText = shownLabel();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void StockChoiceList::showPopup() {
    if (_standIn)
        Q_EMIT openRequested();
    else
        QComboBox::showPopup();
}

void StockChoiceList::mousePressEvent(QMouseEvent* event) {
    if (!_standIn || event->button() != Qt::LeftButton) return QComboBox::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void StockChoiceList::mouseReleaseEvent(QMouseEvent* event) {
    if (!_standIn || event->button() != Qt::LeftButton) return QComboBox::mouseReleaseEvent(event);
    event->accept();
    if (rect().contains(event->position().toPoint())) Q_EMIT openRequested();
}

void StockChoiceList::wheelEvent(QWheelEvent* event) {
    if (!_standIn) return QComboBox::wheelEvent(event);
    event->ignore();
}
