/*
 * Measures and paints the cards of stock levels. paint() takes the item from the shared rows,
 * draws the card's ground and hands over to the list or the grid layout, which both use the same
 * picture, quantity text and colour helpers. cardHeight() adds up the same fonts and gaps that the
 * layouts walk through, so a change to a gap in one has to be made in the other. The colours and
 * the view are inherited, and nothing is painted while there are no colours.
 */
#include "features/stock/widgets/stock_item_card_delegate.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QPainter>

#include "common/widgets/list_picture_source.h"
#include "common/widgets/theme_role_colors.h"
#include "features/stock/helpers/stock_item_look.h"
#include "features/stock/widgets/stock_card_painting.h"
#include "theme/app_theme.h"

namespace {

constexpr int stockItemPadding = 12;

int stockLine(const QFont& font) {
    return QFontMetrics(font).height();
}

// The picture takes 55% of the tile's width: 200 gives 110. Multiplying first keeps the integer
// division from losing the fraction, and a very narrow tile still gets a height of 1.
int stockTilePicture(int width) {
    return qMax(1, width * 11 / 20);
}

}  // namespace

StockItemCardDelegate::StockItemCardDelegate(const StockItemRows& rows, ListPictureSource& pictures)
    : StockCardDelegate(&pictures),
      _rows(rows),
      _nameFont(robotoMedium(14)),
      _typeFont(robotoRegular(12)),
      _quantityFont(robotoBold(20)) {}

StockItemCardDelegate::~StockItemCardDelegate() = default;

// The type is looked at before the count, so an unlimited item that also carries a count still
// shows "∞".
QString StockItemCardDelegate::quantityText(const StockItem& item) {
    if (item.stockType == StockStatus::unlimited) return QStringLiteral("∞");
    return QString::number(item.availableStock.value_or(0));
}

// The index plays no part, so cards of one mode and width share one height. The badge is measured
// with a sample label, as only its height is needed.
int StockItemCardDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(index)
    const int badge =
        StockCardPainting::badgeSize({{}, QStringLiteral("Estoque"), {}}, true).height();
    // These are the steps of paintGrid(): 8 under the picture, nothing between name and kind, 6
    // above the quantity row, and 10 left free at the bottom.
    if (grid)
        return stockTilePicture(width) + 8 + stockLine(_nameFont) + stockLine(_typeFont) + 6 +
               qMax(stockLine(_quantityFont), badge) + 10;
    // The taller of the picture and the right column decides: a column of 40 gives 42 + 24 = 66,
    // one of 50 gives 74. The texts beside the picture are not counted, so larger fonts there need
    // a change here.
    const int right = stockLine(_quantityFont) + 2 + badge;
    return qMax(listPicture, right) + 2 * stockItemPadding;
}

// An unlimited item takes the primary colour whatever its status says; the others take the colour
// of the same level that their badge shows.
QColor StockItemCardDelegate::quantityColour(const StockItem& item) const {
    if (item.stockType == StockStatus::unlimited)
        return _colors->text(QStringLiteral("primaryText"));
    return StockCardPainting::colourOf(*_colors, StockItemLook::level(item.stockStatus));
}

void StockItemCardDelegate::paintPicture(QPainter& p, const QRect& box, const StockItem& item,
                                         int radius) const {
    StockCardPainting::picture(
        p, box, StockItemLook::pictureAddress(item.image), StockItemLook::typeIcon(item.itemType),
        _colors->text(QStringLiteral("primaryText")), *_pictures, _view, radius);
}

// The right column is measured before the texts are placed, because its width decides what the
// name may use. In a card 300 wide with a right column of 60, the texts run from 66 to 216, which
// leaves the name 150.
void StockItemCardDelegate::paintList(QPainter& p, const QRect& card, const StockItem& item) const {
    // QRect::center() rounds down, and the 1 makes up for it: in a card 66 high the centre is 32,
    // so the picture starts at 12 and leaves 12 below.
    const QRect picture(card.left() + stockItemPadding, card.center().y() - listPicture / 2 + 1,
                        listPicture, listPicture);
    paintPicture(p, picture, item, 8);
    const StockLook level = StockItemLook::level(item.stockStatus);
    const QSize badge = StockCardPainting::badgeSize(level, true);
    const QString quantity = quantityText(item);
    const int rightWidth =
        qMax(badge.width(), QFontMetrics(_quantityFont).horizontalAdvance(quantity));
    // QRect::right() is the last pixel inside the card; the 1 turns it into the edge just past the
    // content, from which widths are subtracted.
    const int right = card.right() - stockItemPadding + 1;
    const int rightHeight = stockLine(_quantityFont) + 2 + badge.height();
    int y = card.center().y() - rightHeight / 2 + 1;
    p.setFont(_quantityFont);
    p.setPen(quantityColour(item));
    p.drawText(QRect(right - rightWidth, y, rightWidth, stockLine(_quantityFont)),
               Qt::AlignRight | Qt::AlignVCenter, quantity);
    y += stockLine(_quantityFont) + 2;
    StockCardPainting::badge(p, QPoint(right - badge.width(), y), level, *_colors, true);

    const int left = picture.right() + 1 + stockItemPadding;
    const int textRight = right - rightWidth - stockItemPadding;
    const int textsHeight = stockLine(_nameFont) + 2 + stockLine(_typeFont);
    y = card.center().y() - textsHeight / 2 + 1;
    p.setFont(_nameFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    // A card too narrow for its texts would give a negative width here, hence the floor of 1 for
    // both the rectangle and the ellipsis.
    p.drawText(
        QRect(left, y, qMax(1, textRight - left), stockLine(_nameFont)),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(_nameFont).elidedText(item.name, Qt::ElideRight, qMax(1, textRight - left)));
    y += stockLine(_nameFont) + 2;
    p.setFont(_typeFont);
    p.setPen(_colors->text(QStringLiteral("hint")));
    p.drawText(QRect(left, y, qMax(1, textRight - left), stockLine(_typeFont)),
               Qt::AlignLeft | Qt::AlignVCenter, StockItemLook::levelTypeLabel(item.itemType));
}

void StockItemCardDelegate::paintGrid(QPainter& p, const QRect& card, const StockItem& item) const {
    const QRect picture(card.left(), card.top(), card.width(), stockTilePicture(card.width()));
    paintPicture(p, picture, item, StockCardPainting::radius);
    const int left = card.left() + 10;
    const int right = card.right() - 10 + 1;
    int y = picture.bottom() + 1 + 8;
    p.setFont(_nameFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.drawText(QRect(left, y, right - left, stockLine(_nameFont)), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(_nameFont).elidedText(item.name, Qt::ElideRight, right - left));
    y += stockLine(_nameFont);
    p.setFont(_typeFont);
    p.setPen(_colors->text(QStringLiteral("hint")));
    p.drawText(QRect(left, y, right - left, stockLine(_typeFont)), Qt::AlignLeft | Qt::AlignVCenter,
               StockItemLook::levelTypeLabel(item.itemType));
    y += stockLine(_typeFont) + 6;
    const StockLook level = StockItemLook::level(item.stockStatus);
    const QSize badge = StockCardPainting::badgeSize(level, true);
    // Quantity and badge share one row as high as the taller of them, each centred in it: a
    // quantity of 24 puts a badge of 18 down by 3.
    const int rowHeight = qMax(stockLine(_quantityFont), badge.height());
    p.setFont(_quantityFont);
    p.setPen(quantityColour(item));
    p.drawText(QRect(left, y, right - left, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
               quantityText(item));
    // Drawn after the quantity, whose rectangle spans the whole row, so the badge stays on top of
    // a very long number.
    StockCardPainting::badge(p, QPoint(right - badge.width(), y + (rowHeight - badge.height()) / 2),
                             level, *_colors, true);
}

void StockItemCardDelegate::paint(QPainter& painter, const QRect& card, const QModelIndex& index,
                                  bool grid, bool hovered) const {
    Q_UNUSED(hovered)
    if (!index.isValid() || !_colors) return;
    const StockItem& item = _rows.row(index.row());
    // The ground comes first, since both layouts paint over it.
    StockCardPainting::card(painter, card, _view, *_colors);
    if (grid)
        paintGrid(painter, card, item);
    else
        paintList(painter, card, item);
}
