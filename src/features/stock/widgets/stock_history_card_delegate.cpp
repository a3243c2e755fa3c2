/*
 * Measures and paints the cards of the stock movement history: a picture with the movement's mark
 * at the left, name, badges, stock change and optional reason in the middle, quantity and date at
 * the right. cardHeight() and paint() share the same fonts, gaps and reason test, and must change
 * together or the text will no longer fit its card. Movement colours and icons come from
 * StockItemLook, and the drawing of card, picture and badges from StockCardPainting.
 */
#include "features/stock/widgets/stock_history_card_delegate.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include "common/widgets/list_picture_source.h"
#include "common/widgets/theme_role_colors.h"
#include "features/stock/helpers/stock_item_look.h"
#include "features/stock/widgets/stock_card_painting.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

namespace {

constexpr int historyPadding = 12;
constexpr int historyMark = 18;

// Used for both measuring and drawing, so that a line takes the same height in each.
int historyLine(const QFont& font) {
    return QFontMetrics(font).height();
}

}  // namespace

StockHistoryCardDelegate::StockHistoryCardDelegate(const StockHistoryRows& rows,
                                                   ListPictureSource& pictures)
    : StockCardDelegate(&pictures),
      _rows(rows),
      _nameFont(robotoMedium(14)),
      _smallFont(robotoRegular(12)),
      _quantityFont(robotoBold(16)) {}

StockHistoryCardDelegate::~StockHistoryCardDelegate() = default;

// A movement from 10 to 7 reads "Estoque: 10 → 7".
QString StockHistoryCardDelegate::stockLine(const StockHistoryItem& item) {
    return QStringLiteral("Estoque: ") + QString::number(item.stockBefore) + QStringLiteral(" → ") +
           QString::number(item.stockAfter);
}

// The time is turned into the machine's zone first: 14:05 UTC reads 11:05 three hours behind it.
// The C locale keeps the digits the same whatever the system language.
QString StockHistoryCardDelegate::dateText(const StockHistoryItem& item) {
    return QLocale::c().toString(item.createdAt.toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm"));
}

// The width plays no part, since no text wraps. Only a row with a reason that is not empty gets
// the extra line, and an invalid index is measured without one.
int StockHistoryCardDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(width)
    Q_UNUSED(grid)
    const bool reason = index.isValid() && _rows.row(index.row()).reason &&
                        !_rows.row(index.row()).reason->isEmpty();
    // Measured with a sample word, as only the badge's height is needed.
    const int badge =
        StockCardPainting::badgeSize({{}, QStringLiteral("Estoque"), {}}, false, 10).height();
    const int texts = historyLine(_nameFont) + 3 + badge + 3 + historyLine(_smallFont) +
                      (reason ? 1 + historyLine(_smallFont) : 0);
    // The 4 added to the picture makes room for the movement's mark, which hangs that far below
    // it.
    return qMax(picture + 4, texts) + 2 * historyPadding;
}

void StockHistoryCardDelegate::paintPicture(QPainter& p, const QRect& box,
                                            const StockHistoryItem& item,
                                            const QColor& colour) const {
    const StockLook look = StockItemLook::movement(item.movementType);
    StockCardPainting::picture(p, box, StockItemLook::pictureAddress(item.image), look.icon, colour,
                               *_pictures, _view, 8);
    // The movement's mark on the lower right corner, ringed in white.
    const QRect mark(box.right() - historyMark + 5, box.bottom() - historyMark + 5, historyMark,
                     historyMark);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(colour);
    p.drawEllipse(mark);
    p.setPen(Qt::white);
    p.setFont(AppFonts::iconFont(11));
    p.drawText(mark, Qt::AlignCenter, look.icon);
}

void StockHistoryCardDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                     bool grid, bool hovered) const {
    Q_UNUSED(hovered)
    Q_UNUSED(grid)
    if (!index.isValid() || !_colors) return;
    const StockHistoryItem& item = _rows.row(index.row());
    StockCardPainting::card(p, card, _view, *_colors);
    const StockLook look = StockItemLook::movement(item.movementType);
    const QColor colour = StockCardPainting::colourOf(*_colors, look);
    const QRect box(card.left() + historyPadding, card.top() + historyPadding, picture, picture);
    paintPicture(p, box, item, colour);

    // QRect::right() is the last pixel inside, so the 1 makes this an exclusive edge: a card from
    // 0 to 299 gives 288, leaving 12 free pixels.
    const int right = card.right() - historyPadding + 1;
    const QString quantity = StockItemLook::signedQuantity(item.quantity);
    const QString date = dateText(item);
    // The wider of quantity and date sets the column, so neither is cut and the name gets what
    // remains.
    const int rightWidth = qMax(QFontMetrics(_quantityFont).horizontalAdvance(quantity),
                                QFontMetrics(_smallFont).horizontalAdvance(date));
    int y = card.top() + historyPadding;
    p.setFont(_quantityFont);
    p.setPen(colour);
    p.drawText(QRect(right - rightWidth, y, rightWidth, historyLine(_quantityFont)),
               Qt::AlignRight | Qt::AlignVCenter, quantity);
    p.setFont(_smallFont);
    p.setPen(_colors->text(QStringLiteral("hint")));
    p.drawText(QRect(right - rightWidth, y + historyLine(_quantityFont) + 2, rightWidth,
                     historyLine(_smallFont)),
               Qt::AlignRight | Qt::AlignVCenter, date);

    // The 4 clears the overhanging mark, and the padding follows it.
    const int left = box.right() + 1 + historyPadding + 4;
    // With right at 288, rightWidth 90 and left at 76, the texts get 288 - 90 - 12 - 76 = 110. The
    // lower bound of 1 keeps a very narrow card from giving a negative width.
    const int width = qMax(1, right - rightWidth - historyPadding - left);
    p.setFont(_nameFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.drawText(QRect(left, y, width, historyLine(_nameFont)), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(_nameFont).elidedText(item.itemName, Qt::ElideRight, width));
    y += historyLine(_nameFont) + 3;
    const QRect first = StockCardPainting::badge(p, QPoint(left, y), look, *_colors, false, 10);
    const StockLook kind{QStringLiteral("disabledText"),
                         StockItemLook::historyTypeLabel(item.itemType), QString()};
    // The item type's badge starts six pixels after the movement's, whose width varies with its
    // label.
    StockCardPainting::badge(p, QPoint(first.right() + 1 + 6, y), kind, *_colors, false, 10);
    y += first.height() + 3;
    p.setFont(_smallFont);
    p.setPen(_colors->text(QStringLiteral("secondaryText")));
    p.drawText(QRect(left, y, width, historyLine(_smallFont)), Qt::AlignLeft | Qt::AlignVCenter,
               stockLine(item));
    // The same test as in cardHeight(), which reserved this line and its one pixel gap.
    if (item.reason && !item.reason->isEmpty()) {
        y += historyLine(_smallFont) + 1;
        p.setPen(_colors->text(QStringLiteral("hint")));
        p.drawText(QRect(left, y, width, historyLine(_smallFont)), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(_smallFont).elidedText(*item.reason, Qt::ElideRight, width));
    }
}
