/*
 * Paints one saved count as a card straight from the rows object, without child widgets. Attaching
 * supplies the view and its theme colours, which painting needs, so it has to come first. Painting
 * works from the outside in: the circle on the left and the chip with the id on the right are
 * placed first, and the date and groups share the width left between them. Each block is centred
 * vertically on its own.
 */
#include "features/stock/widgets/stock_balance_card_delegate.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QPainter>

#include "common/widgets/theme_role_colors.h"
#include "features/stock/helpers/stock_balance_look.h"
#include "features/stock/widgets/stock_card_painting.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int balanceCircle = 40;

}  // namespace

StockBalanceCardDelegate::StockBalanceCardDelegate(const StockBalanceRows& rows) : _rows(rows) {}

StockBalanceCardDelegate::~StockBalanceCardDelegate() = default;

void StockBalanceCardDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
}

QString StockBalanceCardDelegate::dateText(const StockBalanceListItem& balance) {
    return StockBalanceLook::dateTime(balance.createdAt);
}

// The same for every width and layout, because the texts are elided to one line and never wrap.
int StockBalanceCardDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(width)
    Q_UNUSED(grid)
    Q_UNUSED(index)
    return height;
}

QList<EntityCardDelegate::Action> StockBalanceCardDelegate::actions(const QRect& card,
                                                                    const QModelIndex& index,
                                                                    bool grid) const {
    Q_UNUSED(card)
    Q_UNUSED(index)
    Q_UNUSED(grid)
    return {};
}

void StockBalanceCardDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                     bool grid, bool hovered) const {
    // Before attached() there are no colours to paint with, so nothing is drawn.
    Q_UNUSED(grid)
    Q_UNUSED(hovered)
    if (!index.isValid() || !_colors) return;
    const StockBalanceListItem& balance = _rows.row(index.row());
    StockCardPainting::card(p, card, _view, *_colors);
    const QColor accent = _colors->text(QStringLiteral("primaryText"));
    // QRect's bottom is inclusive, so center() rounds up the card by a pixel and the + 1 makes up
    // for it. With a card from 0 to 79 the centre is 39 and the circle starts at 39 - 20 + 1 = 20,
    // leaving 20 pixels above and below.
    const QRect circle(card.left() + 14, card.center().y() - balanceCircle / 2 + 1, balanceCircle,
                       balanceCircle);
    QColor tint = accent;
    // The icon's own colour at 14 % opacity, so the circle follows the theme along with the icon.
    tint.setAlphaF(0.14F);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(circle);
    p.setPen(accent);
    p.setFont(AppFonts::iconFont(22));
    p.drawText(circle, Qt::AlignCenter, MaterialIcons::assignment);

    const StockLook chip = StockBalanceLook::statusChip(balance.status);
    const QSize chipSize = StockCardPainting::badgeSize(chip, false, 12);
    const QFont smallFont = robotoRegular(12);
    const QString id = u'#' + QString::number(balance.id);
    const int small = QFontMetrics(smallFont).height();
    const int right = card.right() - 14;
    // Chip, a gap of 4 and the id line are centred as one block. With a chip 20 high and a line of
    // 14 the block is 38, so on a card from 0 to 79 it starts at 39 - 19 + 1 = 21 and ends at 58.
    const int chipTop = card.center().y() - (chipSize.height() + 4 + small) / 2 + 1;
    StockCardPainting::badge(p, QPoint(right - chipSize.width() + 1, chipTop), chip, *_colors,
                             false, 12);
    p.setFont(smallFont);
    p.setPen(_colors->text(QStringLiteral("hint")));
    const int idWidth = QFontMetrics(smallFont).horizontalAdvance(id);
    p.drawText(QRect(right - idWidth + 1, chipTop + chipSize.height() + 4, idWidth, small),
               Qt::AlignRight | Qt::AlignVCenter, id);

    const QFont dateFont = robotoMedium(15);
    const int line = QFontMetrics(dateFont).height();
    const int top = card.center().y() - (line + 2 + small) / 2 + 1;
    const int left = circle.right() + 1 + 12;
    // The texts stop 10 short of the wider of chip and id. On a card 400 wide starting at 0, right
    // is 385 and left is 66; a chip of 80 over an id of 30 leaves 385 - 80 - 10 - 66 = 229. A card
    // too narrow for that still gets a width of 1 instead of a negative one.
    const int width = qMax(1, right - qMax(chipSize.width(), idWidth) - 10 - left);
    p.setFont(dateFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.drawText(QRect(left, top, width, line), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(dateFont).elidedText(dateText(balance), Qt::ElideRight, width));
    p.setFont(smallFont);
    p.setPen(_colors->text(QStringLiteral("hint")));
    p.drawText(QRect(left, top + line + 2, width, small), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(smallFont).elidedText(balance.categoriesLabel, Qt::ElideRight, width));
}
