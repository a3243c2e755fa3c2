/*
 * Paints a filled rounded box with two centred lines of text, the value over its title. The
 * constructor takes its minimum height from sizeHint(), and paintEvent() measures the same two
 * fonts again, so the size constants must stay shared by both or the text no longer fits the box.
 */
#include "features/deliveryman/widgets/amount_card_widget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "theme/app_theme.h"

namespace {

constexpr int amountValueSize = 20;
constexpr int amountTitleSize = 13;
constexpr int amountGap = 6;
constexpr int amountPadding = 16;

}  // namespace

AmountCardWidget::AmountCardWidget(const QString& title, const QString& value, QColor color,
                                   QWidget* parent)
    : QFrame(parent), _title(title), _value(value), _color(color) {
    setMinimumHeight(sizeHint().height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

AmountCardWidget::~AmountCardWidget() = default;

// Two line heights, the gap of 6 and 16 of padding above and below: lines of 24 and 16 give 24 + 6
// + 16 + 32 = 78. The vertical policy is Fixed, so a layout keeps to this height while the width
// may grow.
QSize AmountCardWidget::sizeHint() const {
    const int height = QFontMetrics(robotoBold(amountValueSize)).height() + amountGap +
                       QFontMetrics(robotoRegular(amountTitleSize)).height() + 2 * amountPadding;
    return {160, height};
}

void AmountCardWidget::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event)
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(box, _color);
    // White on the box's own colour, whatever the theme: the box is the figure's colour.
    p.setPen(Qt::white);
    const QFont valueFont = robotoBold(amountValueSize);
    const QFont titleFont = robotoRegular(amountTitleSize);
    const int valueHeight = QFontMetrics(valueFont).height();
    const int titleHeight = QFontMetrics(titleFont).height();
    // Centres the two lines as one block. At 78 high with lines of 24 and 16 this is (78 - 24 - 6
    // - 16) / 2 = 16, the padding itself; a taller box shares the surplus between top and bottom.
    const int top = (height() - valueHeight - amountGap - titleHeight) / 2;
    const QRect inner = rect().adjusted(8, 0, -8, 0);
    p.setFont(valueFont);
    p.drawText(QRect(inner.left(), top, inner.width(), valueHeight), Qt::AlignCenter,
               QFontMetrics(valueFont).elidedText(_value, Qt::ElideRight, inner.width()));
    p.setFont(titleFont);
    p.drawText(QRect(inner.left(), top + valueHeight + amountGap, inner.width(), titleHeight),
               Qt::AlignCenter,
               QFontMetrics(titleFont).elidedText(_title, Qt::ElideRight, inner.width()));
}
