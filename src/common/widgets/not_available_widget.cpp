/*
 * Lays a translucent rounded veil with a centred label over the parent widget. The constructor
 * makes the veil an event filter of its parent, so a resize of the parent runs cover(), which
 * takes the parent's whole area and rises above its siblings.
 */
#include "common/widgets/not_available_widget.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "util/messages.h"

NotAvailableWidget::NotAvailableWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("notAvailable"));
    _label = new QLabel(Messages::text(QStringLiteral("not_available_now_break")), this);
    _label->setObjectName(QStringLiteral("notAvailableText"));
    _label->setProperty("themeRole", QStringLiteral("onVeilText"));
    _label->setFont(robotoRegular(textPixelSize));
    _label->setAlignment(Qt::AlignCenter);
    _label->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_label, 0, Qt::AlignCenter);
    if (parent) parent->installEventFilter(this);
    cover();
}

NotAvailableWidget::~NotAvailableWidget() = default;

bool NotAvailableWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) cover();
    // The resize is only observed and then passed on, so the parent still handles it.
    return QWidget::eventFilter(watched, event);
}

void NotAvailableWidget::cover() {
    if (auto* stack = parentWidget()) {
        // rect() starts at 0,0, as child coordinates do; the parent's geometry() would add its own
        // offset.
        setGeometry(stack->rect());
        raise();
    }
}

void NotAvailableWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    p.fillPath(shape, veilColor);
}
