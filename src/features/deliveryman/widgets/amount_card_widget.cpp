#include "features/deliveryman/widgets/amount_card_widget.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "theme/app_theme.h"

AmountCardWidget::AmountCardWidget(const QString& title, const QString& value, QColor color,
                                   QWidget* parent)
    : QFrame(parent), _color(color) {
    setMinimumHeight(90);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 16, 10, 16);
    column->setSpacing(6);
    column->addStretch(1);
    _value = new QLabel(value, this);
    _value->setObjectName(QStringLiteral("amountCardValue"));
    _value->setProperty("themeRole", QStringLiteral("onPrimaryText"));
    _value->setFont(robotoBold(20));
    _value->setAlignment(Qt::AlignCenter);
    _value->setTextFormat(Qt::PlainText);
    column->addWidget(_value);
    _title = new QLabel(title, this);
    _title->setObjectName(QStringLiteral("amountCardTitle"));
    _title->setProperty("themeRole", QStringLiteral("onPrimaryText"));
    _title->setFont(robotoRegular(13));
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    _title->setTextFormat(Qt::PlainText);
    column->addWidget(_title);
    column->addStretch(1);
}

AmountCardWidget::~AmountCardWidget() = default;

QString AmountCardWidget::title() const {
    return _title->text();
}

QString AmountCardWidget::value() const {
    return _value->text();
}

void AmountCardWidget::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event)
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(box, _color);
}
