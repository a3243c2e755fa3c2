/*
 * Draws a tool button whose picture takes the text colour that the style sheet gives it. A change
 * of role or selection polishes the widget again and then calls tint(), which redraws the picture
 * if the colour has changed. The label is kept in full and cut anew from that text at each resize.
 */
#include "features/dashboard/widgets/bottom_nav_item_widget.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "util/app_assets.h"

BottomNavItemWidget::BottomNavItemWidget(QString glyph, std::optional<QString> imageAsset,
                                         QString label, bool isSelected, QWidget* parent)
    : QToolButton(parent),
      _glyph(std::move(glyph)),
      _imageAsset(std::move(imageAsset)),
      _label(std::move(label)),
      _selected(isSelected) {
    setProperty("themeRole", QStringLiteral("bottomNavItem"));
    setProperty("selected", _selected);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(pictureSide, pictureSide));
    setAutoRaise(true);
    setFont(robotoRegular(labelPixelSize));
    // The tooltip keeps the full label, since the visible text may be cut.
    setToolTip(_label);
    setText(_label);
    // With the width ignored, a long label cannot claim more than its share of the bar, and
    // changing the text in fitLabel() does not alter the width the layout gives.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

BottomNavItemWidget::~BottomNavItemWidget() = default;

void BottomNavItemWidget::setSelected(bool selected) {
    if (_selected == selected) return;
    _selected = selected;
    setProperty("selected", selected);
    // The style sheet does not watch properties: polish again so the role's colour follows.
    style()->unpolish(this);
    style()->polish(this);
    // Must follow the polish, which is what brings the new colour into the palette.
    tint();
}

void BottomNavItemWidget::setRole(const QString& role) {
    setProperty("themeRole", role);
    style()->unpolish(this);
    style()->polish(this);
    tint();
}

QPixmap BottomNavItemWidget::picture(const std::optional<QString>& imageAsset, const QString& glyph,
                                     const QColor& color, int side) {
    QPixmap out(side, side);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    QPixmap image;
    if (imageAsset && image.load(AppAssets::path(*imageAsset))) {
        painter.drawPixmap(out.rect(),
                           image.scaled(out.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // SourceIn keeps the alpha already drawn and replaces the colour: opaque pixels take the
        // new colour and transparent ones stay transparent. The image therefore serves only as a
        // shape.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(out.rect(), color);
    } else {
        painter.setPen(color);
        // The glyph is drawn at the size of the square, so it fills about the same space as an
        // image.
        painter.setFont(AppFonts::iconFont(side));
        painter.drawText(out.rect(), Qt::AlignCenter, glyph);
    }
    return out;
}

bool BottomNavItemWidget::event(QEvent* event) {
    const bool handled = QToolButton::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange) tint();
    return handled;
}

void BottomNavItemWidget::resizeEvent(QResizeEvent* event) {
    QToolButton::resizeEvent(event);
    fitLabel();
}

void BottomNavItemWidget::tint() {
    const QColor color = palette().color(QPalette::ButtonText);
    // Polish and palette events can arrive with the colour unchanged; the picture is then kept.
    if (!icon().isNull() && color == _tint) return;
    _tint = color;
    setIcon(QIcon(picture(_imageAsset, _glyph, color)));
}

void BottomNavItemWidget::fitLabel() {
    // Eight pixels are held back from the width: an item 70 wide cuts its label to 62. At 8 or
    // less there is no room to measure against, so the full label is set.
    const int room = width() - 8;
    setText(room > 0 ? fontMetrics().elidedText(_label, Qt::ElideRight, room) : _label);
}
