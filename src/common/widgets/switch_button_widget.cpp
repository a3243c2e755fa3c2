/*
 * Builds a settings row and keeps the value its switch shows. A left release on the row or on the
 * track ends in tap(), which flips that value and then calls the callback; setSwitchValue()
 * changes it without calling back. SwitchTrack keeps no value of its own: it reads value and
 * colours from its row each time it paints. A row built without a value has no track, and tap()
 * then only calls the callback.
 */
#include "common/widgets/switch_button_widget.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"

namespace {

constexpr qreal disabledOpacity = 0.38;

// The switch itself, painted from its row's colours.
class SwitchTrack final : public QWidget {
public:
    explicit SwitchTrack(SwitchButtonWidget* row) : QWidget(row), _row(row) {
        setObjectName(QStringLiteral("switchTrack"));
        setFixedSize(48, 28);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The release stays accepted because the base handler is not called; passed on to the row, it
    // would tap a second time and flip the switch back.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _row->tap();
    }
    void changeEvent(QEvent* event) override {
        // A switch the user may not change does not offer itself to the pointer.
        if (event->type() == QEvent::EnabledChange)
            setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QWidget::changeEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Read only, the switch is drawn faded, as a disabled control is.
        if (!isEnabled()) p.setOpacity(disabledOpacity);
        const bool on = _row->switchValue();
        // In the fixed 48 by 28 the track is 44 by 16, with 6 pixels above and below it.
        const QRectF track(2, 6, width() - 4, 16);
        QPainterPath shape;
        shape.addRoundedRect(track, 8, 8);
        p.fillPath(shape, on ? _row->trackOnColor() : _row->trackOffColor());
        const qreal d = 22;
        // The thumb covers x 25 to 47 when on and 1 to 23 when off, so it reaches one pixel beyond
        // the track's end.
        const QRectF thumb(on ? width() - d - 1 : 1, (height() - d) / 2, d, d);
        p.setPen(QPen(QColor(0, 0, 0, 40), 1));
        p.setBrush(on ? _row->trackOnColor().darker(115) : QColor(0xFA, 0xFA, 0xFA));
        p.drawEllipse(thumb);
        p.setPen(Qt::NoPen);
        p.setBrush(_row->dotColor());
        p.drawEllipse(thumb.center(), 4, 4);
    }

private:
    SwitchButtonWidget* _row;
};

}  // namespace

SwitchButtonWidget::SwitchButtonWidget(const QString& icon, const QString& title,
                                       std::function<void()> onTap,
                                       std::optional<bool> isButtonActive, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)), _value(isButtonActive) {
    setObjectName(QStringLiteral("switchButton"));
    setProperty("themeRole", QStringLiteral("switchRow"));
    // A plain QWidget subclass paints its style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    // With the switch's 28 pixels, margins of 5 give a row at least 38 high.
    const int vertical = hasSwitch() ? 5 : 15;
    row->setContentsMargins(10, vertical, 10, vertical);
    row->setSpacing(0);
    auto* iconLabel = new QLabel(icon, this);
    iconLabel->setObjectName(QStringLiteral("switchIcon"));
    iconLabel->setProperty("themeRole", QStringLiteral("bodyText"));
    iconLabel->setFont(AppFonts::iconFont(25));
    row->addWidget(iconLabel);
    row->addSpacing(10);
    auto* text = new QLabel(title, this);
    text->setObjectName(QStringLiteral("switchTitle"));
    text->setProperty("themeRole", QStringLiteral("bodyText"));
    text->setFont(robotoRegular(14));
    text->setTextFormat(Qt::PlainText);
    row->addWidget(text, 1);
    if (hasSwitch()) {
        _switch = new SwitchTrack(this);
        row->addWidget(_switch);
    }
    _shadow = new QGraphicsDropShadowEffect(this);
    _shadow->setBlurRadius(10);
    _shadow->setOffset(0, 1);
    // No shadow shows until setShadowColor() gives it a colour.
    _shadow->setColor(Qt::transparent);
    setGraphicsEffect(_shadow);
}

SwitchButtonWidget::~SwitchButtonWidget() = default;

QColor SwitchButtonWidget::dotColor() const {
    return switchValue() ? _dotOn : _dotOff;
}

void SwitchButtonWidget::setShadowColor(const QColor& color) {
    _shadowColor = color;
    _shadow->setColor(color);
}

void SwitchButtonWidget::tap() {
    if (_value) {
        // Flipped before the callback, so that the callback reads the new value and can turn it
        // back with setSwitchValue().
        _value = !*_value;
        if (_switch) _switch->update();
    }
    if (_onTap) _onTap();
}

void SwitchButtonWidget::setSwitchValue(bool value) {
    if (!_value || *_value == value) return;
    _value = value;
    if (_switch) _switch->update();
}

void SwitchButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}
