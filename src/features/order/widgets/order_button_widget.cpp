/*
 * Draws one flat tab of a row of filters and holds no selection of its own. Painting compares the
 * tab's index with the controller's, and a tap writes the index back there. The controller's
 * change signal then repaints the tab, so the old and new choice and the dividers beside them
 * agree. Once the controller is gone, the tab paints as unchosen and ignores taps.
 */
#include "features/order/widgets/order_button_widget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "features/order/controllers/order_controller.h"
#include "theme/app_theme.h"

namespace {

QFont orderButtonFont() {
    return robotoMedium(14);
}

}  // namespace

OrderButtonWidget::OrderButtonWidget(QString title, int index, OrderController& orders,
                                     QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _index(index), _orders(&orders) {
    setObjectName(QStringLiteral("orderButton_%1").arg(index));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(_title);
    connect(&orders, &Controller::changed, this, qOverload<>(&QWidget::update));
}

OrderButtonWidget::~OrderButtonWidget() = default;

bool OrderButtonWidget::isSelected() const {
    return _orders && _orders->historyIndex() == _index;
}

// With four buttons and index 1 chosen, 0 stands before the choice, 1 is the choice and 3 is last,
// so a line follows button 2 alone.
bool OrderButtonWidget::dividerAfter(int index, int count, int selectedIndex) {
    return index != count - 1 && index != selectedIndex && index + 1 != selectedIndex;
}

bool OrderButtonWidget::showsDivider() const {
    if (!_orders) return false;
    return dividerAfter(_index, int(_orders->historyStatuses().size()), _orders->historyIndex());
}

QSize OrderButtonWidget::sizeHint() const {
    return {QFontMetrics(orderButtonFont()).horizontalAdvance(_title) + 32, height};
}

// Lets a layout squeeze the button below its title's width; painting then elides the title.
QSize OrderButtonWidget::minimumSizeHint() const {
    return {40, height};
}

void OrderButtonWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QPalette& pal = palette();
    const bool selected = isSelected();
    const QColor card = pal.color(QPalette::AlternateBase);
    painter.fillRect(rect(), selected ? pal.color(QPalette::Highlight) : card);
    painter.setFont(orderButtonFont());
    painter.setPen(selected ? card : pal.color(QPalette::WindowText));
    const QRect textArea = rect().adjusted(8, 0, -8, 0);
    const QString shown =
        QFontMetrics(orderButtonFont()).elidedText(_title, Qt::ElideRight, textArea.width());
    painter.drawText(textArea, Qt::AlignCenter, shown);
    if (showsDivider()) {
        QColor line = pal.color(QPalette::PlaceholderText);
        line.setAlphaF(0.5F);
        painter.fillRect(QRect(width() - 1, 8, 1, height - 16), line);
    }
}

void OrderButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A release outside the button chooses nothing, so a press can be abandoned by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        _orders)
        _orders->setHistoryIndex(_index);
}
