/*
 * Paints a receipt card straight onto the view and answers where its menu button lies. attached()
 * has to come first, as it supplies the view and the theme colours without which paint() draws
 * nothing. The menu's rectangle is worked out in actions() alone; paint() draws the dots in it and
 * toolTip() tests the pointer against it, so picture and hit area stay together. The text
 * positions are measured again at each paint from the batch in the row.
 */
#include "features/stock/widgets/manual_entry_card_delegate.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include "common/widgets/theme_role_colors.h"
#include "features/stock/widgets/stock_card_painting.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/entity_grid.h"
#include "util/money_text.h"

namespace {

constexpr int entryCircle = 40;
constexpr int entryMenu = 32;

}  // namespace

ManualEntryCardDelegate::ManualEntryCardDelegate(const EntryBatchRows& rows) : _rows(rows) {}

// Defined here because the header only forward-declares ThemeRoleColors, and the unique_ptr needs
// the full type to delete it.
ManualEntryCardDelegate::~ManualEntryCardDelegate() = default;

void ManualEntryCardDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
}

// Shows the moment in local time. The C locale keeps the digits and the pattern the same whatever
// the system's language.
QString ManualEntryCardDelegate::dateText(const EntryBatchModel& batch) {
    if (!batch.createdAt) return QStringLiteral("-");
    return QLocale::c().toString(batch.createdAt->toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm"));
}

int ManualEntryCardDelegate::columnsFor(int width) {
    return StockCardPainting::columnsFor(width, maxWidth);
}

int ManualEntryCardDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(width) Q_UNUSED(grid) Q_UNUSED(index)
    return height;
}

// QRect::right() is left + width - 1, hence the + 1 terms. A 460 by 80 card at 0,0 has right() 459
// and centre y 39, so the button starts at x 420 and y 24 and covers 420 to 451 and 24 to 55: 8 px
// stay free on the right and 24 px above and below.
QList<EntityCardDelegate::Action> ManualEntryCardDelegate::actions(const QRect& card,
                                                                   const QModelIndex& index,
                                                                   bool grid) const {
    Q_UNUSED(index) Q_UNUSED(grid)
    return {{menuAction, QRect(card.right() - 8 - entryMenu + 1, card.center().y() - entryMenu / 2 + 1,
                               entryMenu, entryMenu)}};
}

QString ManualEntryCardDelegate::toolTip(const QRect& card, const QModelIndex& index, bool grid,
                                         QPoint point) const {
    if (actions(card, index, grid).first().rect.contains(point)) return QStringLiteral("Ações");
    return {};
}

void ManualEntryCardDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                    bool grid, bool hovered) const {
    Q_UNUSED(grid) Q_UNUSED(hovered)
    if (!index.isValid() || !_colors) return;
    const EntryBatchModel& batch = _rows.row(index.row());
    StockCardPainting::card(p, card, _view, *_colors);
    const QColor accent = _colors->text(QStringLiteral("primaryText"));
    // Centred like the menu: on an 80 px card at y 0 the circle covers 20 to 59.
    const QRect circle(card.left() + 14, card.center().y() - entryCircle / 2 + 1, entryCircle,
                       entryCircle);
    QColor tint = accent;
    // The same accent at 14% opacity, so the card's surface shows through behind the full-strength
    // icon.
    tint.setAlphaF(0.14F);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(circle);
    p.setPen(accent);
    p.setFont(AppFonts::iconFont(22));
    p.drawText(circle, Qt::AlignCenter, MaterialIcons::receiptLong);

    const QRect menu = actions(card, index, grid).first().rect;
    p.setPen(_colors->glyph(QStringLiteral("menuDots")));
    p.setFont(AppFonts::iconFont(20));
    p.drawText(menu, Qt::AlignCenter, MaterialIcons::moreVert);

    const QFont totalFont = robotoBold(15);
    const QFont smallFont = robotoRegular(12);
    const QString total = brazilianMoney(batch.total);
    const QString id = u'#' + QString::number(batch.id);
    // The right side is measured first because the name and the date get what it leaves over.
    const int totalWidth = QFontMetrics(totalFont).horizontalAdvance(total);
    const int idWidth = QFontMetrics(smallFont).horizontalAdvance(id);
    const int rightWidth = qMax(totalWidth, idWidth);
    const int right = menu.left() - 6;
    const int line = QFontMetrics(totalFont).height();
    const int small = QFontMetrics(smallFont).height();
    // Centres the two lines and the 2 px between them as one block. With line heights of 18 and 14
    // the block is 34 high and, on an 80 px card at y 0, starts at 39 - 17 + 1 = 23.
    const int top = card.center().y() - (line + 2 + small) / 2 + 1;
    p.setFont(totalFont);
    p.setPen(accent);
    p.drawText(QRect(right - rightWidth, top, rightWidth, line), Qt::AlignRight | Qt::AlignVCenter,
               total);
    p.setFont(smallFont);
    p.setPen(_colors->text(QStringLiteral("hint")));
    p.drawText(QRect(right - rightWidth, top + line + 2, rightWidth, small),
               Qt::AlignRight | Qt::AlignVCenter, id);

    // Each line on the left gives way only to its own neighbour on the right, so a long total
    // does not cut the date below the name.
    const int left = circle.right() + 1 + 12;
    // On a 460 px card at x 0, right is 414 and left is 66. A total 90 px wide leaves the name 414
    // - 90 - 10 - 66 = 248 px, while an id 30 px wide leaves the date 308. The floor of 1 keeps
    // the width positive on a very narrow card.
    const int nameWidth = qMax(1, right - totalWidth - 10 - left);
    const int dateWidth = qMax(1, right - idWidth - 10 - left);
    const QFont nameFont = robotoMedium(15);
    p.setFont(nameFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.drawText(QRect(left, top, nameWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(nameFont).elidedText(batch.supplierName, Qt::ElideRight, nameWidth));
    p.setFont(smallFont);
    p.setPen(_colors->text(QStringLiteral("hint")));
    p.drawText(QRect(left, top + line + 2, dateWidth, small), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(smallFont).elidedText(dateText(batch), Qt::ElideRight, dateWidth));
}
