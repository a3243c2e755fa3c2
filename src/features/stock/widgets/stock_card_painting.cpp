/*
 * Paints the parts of a stock card straight onto a painter, with no widgets of their own. A caller
 * asks columnsFor() for the grid and badgeSize() for room, then calls card(), picture() and
 * badge() with its own rectangles. Nothing is kept between calls. badge() and picture() can leave
 * their pen and font, and badge() its brush, set on the painter.
 */
#include "features/stock/widgets/stock_card_painting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "common/widgets/entity_card_base.h"
#include "common/widgets/list_picture_source.h"
#include "common/widgets/theme_role_colors.h"
#include "features/stock/helpers/stock_item_look.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "util/entity_grid.h"

namespace {

constexpr int stockBadgePadding = 6;

}  // namespace

int StockCardPainting::columnsFor(int width, int maxCardWidth) {
    const int cell = maxCardWidth + entityGridSpacing;
    // Each card but the last brings one spacing, so the width gets one more spacing and is divided
    // by card plus spacing, rounded up. With a spacing of 10, a width of 500 and a maximum of 200
    // this is (510 + 209) / 210 = 3 columns of 160; two would be 245 wide. A tiny width still
    // gives one column.
    return qMax(1, (width + entityGridSpacing + cell - 1) / cell);
}

void StockCardPainting::card(QPainter& p, const QRect& rect, const QWidget* view,
                             const ThemeRoleColors& colors) {
    // A null view is allowed: white and a pixel ratio of 1 are used then.
    paintEntityCardBase(p, rect, radius, colors.shadow(QStringLiteral("entityCardShadow")),
                        view ? view->palette().color(QPalette::AlternateBase) : QColor(Qt::white),
                        view ? view->devicePixelRatioF() : 1.0, 2);
}

QColor StockCardPainting::colourOf(const ThemeRoleColors& colors, const StockLook& look) {
    return colors.text(look.role);
}

QSize StockCardPainting::badgeSize(const StockLook& look, bool withIcon, int pixelSize) {
    const QFontMetrics metrics(robotoMedium(pixelSize));
    // The icon's square is two pixels larger than the text size, with a gap of 3: 16 in all at
    // size 11. badge() steps over the same sum, so change both together.
    const int icon = withIcon ? pixelSize + 2 + 3 : 0;
    return {stockBadgePadding * 2 + icon + metrics.horizontalAdvance(look.text),
            metrics.height() + 4};
}

QRect StockCardPainting::badge(QPainter& p, QPoint at, const StockLook& look,
                               const ThemeRoleColors& colors, bool withIcon, int pixelSize) {
    const QRect box(at, badgeSize(look, withIcon, pixelSize));
    const QColor colour = colourOf(colors, look);
    QColor tint = colour;
    tint.setAlphaF(0.14F);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(QRectF(box), 6, 6);
    p.setPen(colour);
    int x = box.left() + stockBadgePadding;
    if (withIcon) {
        p.setFont(AppFonts::iconFont(pixelSize + 2));
        p.drawText(QRect(x, box.top(), pixelSize + 2, box.height()), Qt::AlignCenter, look.icon);
        x += pixelSize + 2 + 3;
    }
    p.setFont(robotoMedium(pixelSize));
    // QRect::right() is left + width - 1, hence the + 1. The text may run into the right padding,
    // so it has a little slack.
    p.drawText(QRect(x, box.top(), box.right() - x + 1, box.height()),
               Qt::AlignLeft | Qt::AlignVCenter, look.text);
    return box;
}

void StockCardPainting::picture(QPainter& p, const QRect& box,
                                const std::optional<QString>& address, const QString& icon,
                                const QColor& tint, ListPictureSource& pictures,
                                const QWidget* view, int cornerRadius) {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(box), cornerRadius, cornerRadius);
    if (address) {
        const qreal ratio = view ? view->devicePixelRatioF() : 1.0;
        const QPixmap shown = pictures.picture(*address, box.size(), ratio);
        if (!shown.isNull()) {
            p.save();
            p.setClipPath(shape);
            // The source rectangle counts the pixmap's own pixels: a box of 100 by 60 at ratio 2
            // reads 200 by 120. The clip is undone by restore().
            p.drawPixmap(box.topLeft(), shown, QRectF(QPointF(0, 0), QSizeF(box.size()) * ratio));
            p.restore();
            return;
        }
    }
    QColor light = tint;
    light.setAlphaF(0.12F);
    p.fillPath(shape, light);
    p.setPen(tint);
    // Half the shorter side, but at least 12: a box of 48 by 40 gets 20.
    p.setFont(AppFonts::iconFont(qMax(12, qMin(box.width(), box.height()) / 2)));
    p.drawText(box, Qt::AlignCenter, icon);
}
