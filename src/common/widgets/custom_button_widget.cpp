/*
 * Paints a rounded, filled button by hand and keeps its stored action, enabled state and palette
 * in step. The constructor and setOnPressed go through applyEnabled, which derives the enabled
 * state from whether an action is held. That step, the colour setters, setOptions and the style
 * and enabled events end in syncPalette, which copies the computed colours into the palette and
 * asks for a repaint. Painting reads backgroundColor and foregroundColor directly, and takes its
 * caption size from fittedFont, which depends on the current width.
 */
#include "common/widgets/custom_button_widget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"

CustomButtonWidget::CustomButtonWidget(const QString& label, std::function<void()> onPressed,
                                       QWidget* parent)
    : CustomButtonWidget(label, std::move(onPressed), Options{}, parent) {}

CustomButtonWidget::CustomButtonWidget(const QString& label, std::function<void()> onPressed,
                                       Options options, QWidget* parent)
    : QAbstractButton(parent), _onPressed(std::move(onPressed)), _options(std::move(options)) {
    setProperty("themeRole", QStringLiteral("customButton"));
    setText(label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The member is read at click time, so an action replaced through setOnPressed takes effect
    // without a new connection.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_onPressed) _onPressed();
    });
    applyEnabled();
}

CustomButtonWidget::~CustomButtonWidget() = default;

void CustomButtonWidget::setLabel(const QString& label) {
    setText(label);
    updateGeometry();
    update();
}

void CustomButtonWidget::setOnPressed(std::function<void()> onPressed) {
    _onPressed = std::move(onPressed);
    applyEnabled();
}

void CustomButtonWidget::setOptions(Options options) {
    _options = std::move(options);
    // Margin, sizes, icon and font feed sizeHint, so the layout must ask again; syncPalette then
    // brings the repaint.
    updateGeometry();
    syncPalette();
}

// Runs whenever the action is replaced, so giving an action also enables a button that was
// switched off from outside. setEnabled raises EnabledChange only on a real change; the closing
// syncPalette covers the rest, such as a new button that has an action and was enabled already.
void CustomButtonWidget::applyEnabled() {
    const bool enabled = static_cast<bool>(_onPressed);
    setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    syncPalette();
}

void CustomButtonWidget::syncPalette() {
    // The palette tells what is painted, for whoever reads the button's colours.
    QPalette p = palette();
    // The three groups get the same colours because backgroundColor already accounts for the
    // enabled state.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Button, backgroundColor());
        p.setColor(group, QPalette::ButtonText, foregroundColor());
    }
    setPalette(p);
    update();
}

bool CustomButtonWidget::event(QEvent* event) {
    const bool handled = QAbstractButton::event(event);
    // A style sheet's polish puts back the palette it found after setting the colour properties,
    // so the palette is told the colours again once the polish is over.
    if (event->type() == QEvent::Polish) syncPalette();
    return handled;
}

void CustomButtonWidget::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // PaletteChange must stay out of this test: syncPalette calls setPalette, which raises it, and
    // would be entered again from here.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::EnabledChange)
        syncPalette();
}

void CustomButtonWidget::setPrimaryColor(const QColor& color) {
    _primary = color;
    syncPalette();
}

void CustomButtonWidget::setDisabledColor(const QColor& color) {
    _disabled = color;
    syncPalette();
}

void CustomButtonWidget::setCaptionColor(const QColor& color) {
    _caption = color;
    syncPalette();
}

QColor CustomButtonWidget::backgroundColor() const {
    // A button switched off from outside reads as off too, though it keeps its action.
    if (!_onPressed || !isEnabled()) return _disabled;
    if (_options.color) return *_options.color;
    return _primary;
}

QColor CustomButtonWidget::foregroundColor() const {
    // Takes precedence over the disabled and caller's colours, so the caption stays blue on a
    // disabled button too.
    if (_options.isViewReply) return viewReplyColor;
    // The theme's caption reads on the accent; on the caller's own colour or the disabled grey
    // the caption takes black or white by that colour.
    const QColor background = backgroundColor();
    // Colours are compared by value, so a caller's colour equal to the primary one also gets the
    // theme caption. Until a valid caption colour is set, textOn decides.
    return background == _primary && _caption.isValid() ? _caption : AppTheme::textOn(background);
}

QFont CustomButtonWidget::captionFont() const {
    QFont font = robotoRegular(_options.fontSize);
    font.setWeight(_options.fontWeight);
    return font;
}

int CustomButtonWidget::contentWidth(const QFont& font) const {
    int w = QFontMetrics(font).horizontalAdvance(text());
    // The icon counts at full size here: a caption 100 wide needs 100 + 24 + 10 = 134.
    if (!_options.icon.isEmpty()) w += iconPixelSize + iconGap;
    return w;
}

QFont CustomButtonWidget::fittedFont() const {
    QFont font = captionFont();
    const int available = buttonRect().width();
    const int needed = contentWidth(font);
    if (needed <= available || needed <= 0) return font;
    // Shrunk as a whole, as a picture would be, so the caption never wraps or overflows.
    const double scale = qMax(0.05, double(available) / needed);
    // With size 16, 200 needed and 150 available, the scale is 0.75 and the font 12 pixels. With
    // no width left the scale stops at 0.05, 16 * 0.05 truncates to 0, and the outer bound makes
    // it 1.
    font.setPixelSize(qMax(1, int(_options.fontSize * scale)));
    return font;
}

QRect CustomButtonWidget::buttonRect() const {
    return rect().marginsRemoved(_options.margin);
}

// The margin belongs to the widget but not to the button, so presses there miss; the cut-off
// rounded corners still count as hits.
bool CustomButtonWidget::hitButton(const QPoint& pos) const {
    return buttonRect().contains(pos);
}

QSize CustomButtonWidget::sizeHint() const {
    const QFont font = captionFont();
    const int w = qMax(_options.width, contentWidth(font));
    const int h = qMax(_options.height, QFontMetrics(font).height());
    return QSize(w, h).grownBy(_options.margin);
}

QSize CustomButtonWidget::minimumSizeHint() const {
    // The width may go down to nothing because fittedFont shrinks the caption; the height is held.
    return QSize(0, sizeHint().height());
}

void CustomButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = buttonRect();
    QPainterPath shape;
    shape.addRoundedRect(box, _options.radius, _options.radius);
    p.fillPath(shape, backgroundColor());
    if (isDown()) p.fillPath(shape, QColor(255, 255, 255, 40));

    const QFont font = fittedFont();
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text());
    // The icon shrinks in the caption's proportion: a font reduced from 16 to 12 gives 24 * 12 /
    // 16 = 18. The inner bound avoids dividing by a zero font size.
    const int iconSide = _options.icon.isEmpty()
                             ? 0
                             : qMin(iconPixelSize, int(iconPixelSize * font.pixelSize() /
                                                       double(qMax(1, _options.fontSize))));
    const int gap = iconSide > 0 ? qMin(iconGap, iconSide) : 0;
    const int total = iconSide + gap + textWidth;
    // Icon, gap and caption are centred as one group: 18 + 10 + 100 = 128 in a box 200 wide starts
    // 36 from its left edge.
    int x = int(box.left() + (box.width() - total) / 2);
    p.setPen(foregroundColor());
    if (iconSide > 0) {
        p.setFont(AppFonts::iconFont(iconSide));
        p.setPen(_caption);
        p.drawText(QRect(x, int(box.top()), iconSide, int(box.height())), Qt::AlignCenter,
                   _options.icon);
        x += iconSide + gap;
    }
    p.setPen(foregroundColor());
    p.setFont(font);
    p.drawText(QRect(x, int(box.top()), textWidth + 1, int(box.height())),
               Qt::AlignCenter | Qt::TextSingleLine, text());
}
