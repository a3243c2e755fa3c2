/*
 * Lays a small tag over its parent, outside the parent's layout. The text is worked out once in
 * the constructor, and an empty one hides the tag. An event filter on the parent calls place again
 * at each resize, and paintEvent draws the coloured shape behind the label.
 */
#include "common/widgets/discount_tag_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "helper/text/discount_tag_text.h"
#include "theme/app_theme.h"

DiscountTagWidget::DiscountTagWidget(double discount, const QString& discountType, QWidget* parent)
    : QWidget(parent), _text(discountTagText(discount, discountType)) {
    setObjectName(QStringLiteral("discountTag"));
    _label = new QLabel(_text, this);
    _label->setObjectName(QStringLiteral("discountTagText"));
    _label->setProperty("themeRole", QStringLiteral("onVeilText"));
    _label->setFont(robotoMedium(textPixelSize));
    _label->setAlignment(Qt::AlignCenter);
    _label->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 4, 2, 4);
    layout->addWidget(_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An explicit hide also holds when the parent is shown later, which would otherwise show its
    // children.
    if (!hasDiscount()) setVisible(false);
    if (parent) parent->installEventFilter(this);
    place();
}

DiscountTagWidget::~DiscountTagWidget() = default;

QString DiscountTagWidget::text() const {
    return _text;
}

bool DiscountTagWidget::eventFilter(QObject* watched, QEvent* event) {
    // Only watches: the event goes on to the base class, so the parent still handles its own
    // resize.
    if (watched == parent() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

void DiscountTagWidget::place() {
    adjustSize();
    move(0, topOffset);
    raise();
}

void DiscountTagWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Square at the picture's edge, rounded where it ends.
    const QRectF r = rect();
    // For a tag 40 wide and a radius of 5, the top edge runs to x 35 and curves to (40, 5); the
    // lower right corner mirrors it.
    QPainterPath shape;
    shape.moveTo(r.topLeft());
    shape.lineTo(r.right() - radius, r.top());
    shape.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
    shape.lineTo(r.right(), r.bottom() - radius);
    shape.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
    shape.lineTo(r.bottomLeft());
    shape.closeSubpath();
    p.fillPath(shape, tagColor);
}
