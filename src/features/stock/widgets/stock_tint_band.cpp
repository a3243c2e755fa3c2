/*
 * Paints two widgets from a theme role's colour: a rounded band and a round badge with a glyph.
 * Both look the colour up again at each paint and lower its alpha for the background, so what they
 * keep is the role and not a colour. The setters schedule a repaint only when the value really
 * changes.
 */
#include "features/stock/widgets/stock_tint_band.h"

#include <QPainter>

#include "common/widgets/theme_role_colors.h"
#include "theme/app_fonts.h"

StockTintBand::StockTintBand(QString role, bool bordered, QWidget* parent)
    : QWidget(parent),
      _role(std::move(role)),
      _bordered(bordered),
      _colors(std::make_unique<ThemeRoleColors>(this)) {}

StockTintBand::~StockTintBand() = default;

void StockTintBand::setRole(const QString& role) {
    if (_role == role) return;
    _role = role;
    update();
}

QColor StockTintBand::fill() const {
    QColor tint = _colors->text(_role);
    tint.setAlphaF(0.10F);
    return tint;
}

void StockTintBand::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event)
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor line = _colors->text(_role);
    p.setPen(_bordered ? QPen(line, 1) : QPen(Qt::NoPen));
    p.setBrush(fill());
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the border inside: at
    // width 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

StockTintBadge::StockTintBadge(QString icon, QString role, int side, QWidget* parent)
    : QWidget(parent),
      _icon(std::move(icon)),
      _role(std::move(role)),
      _colors(std::make_unique<ThemeRoleColors>(this)) {
    setFixedSize(side, side);
}

StockTintBadge::~StockTintBadge() = default;

void StockTintBadge::setIcon(const QString& icon) {
    if (_icon == icon) return;
    _icon = icon;
    update();
}

void StockTintBadge::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event)
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor colour = _colors->text(_role);
    QColor tint = colour;
    tint.setAlphaF(0.12F);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(rect());
    p.setPen(colour);
    // The glyph scales with the badge: a side of 48 asks for an icon font of 24.
    p.setFont(AppFonts::iconFont(width() / 2));
    p.drawText(rect(), Qt::AlignCenter, _icon);
}
