/*
 * Paints one supplier card straight from the rows model, at a fixed height whatever the width or
 * layout. The painting goes from back to front: card, hover veil, avatar, chevron, then the two
 * text lines. The avatar and the chevron are placed first because the space left between them sets
 * the width at which the texts are cut.
 */
#include "features/stock/widgets/supplier_card_delegate.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QPainter>

#include "common/widgets/theme_role_colors.h"
#include "features/stock/helpers/supplier_texts.h"
#include "features/stock/widgets/stock_card_painting.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/entity_grid.h"

// The rows are held by reference, so the model must outlive the delegate.
SupplierCardDelegate::SupplierCardDelegate(const SupplierRows& rows)
    : _rows(rows), _nameFont(robotoMedium(15)), _documentFont(robotoRegular(12)) {}

SupplierCardDelegate::~SupplierCardDelegate() = default;

int SupplierCardDelegate::columnsFor(int width) {
    return StockCardPainting::columnsFor(width, maxWidth);
}

int SupplierCardDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(width)
    Q_UNUSED(grid)
    Q_UNUSED(index)
    return height;
}

void SupplierCardDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                 bool grid, bool hovered) const {
    Q_UNUSED(grid)
    if (!index.isValid() || !_colors) return;
    // The row number is used directly on the rows model, so the index must follow that model's
    // order.
    const SupplierModel& supplier = _rows.row(index.row());
    StockCardPainting::card(p, card, _view, *_colors);
    if (hovered) {
        // Laid before the contents, so hovering tints the card but not its texts.
        QColor veil = _colors->text(QStringLiteral("primaryText"));
        veil.setAlphaF(0.05F);
        p.setPen(Qt::NoPen);
        p.setBrush(veil);
        p.drawRoundedRect(QRectF(card), StockCardPainting::radius, StockCardPainting::radius);
    }
    const QColor accent = _colors->text(QStringLiteral("primaryText"));
    // QRect::center() rounds down for an even height, hence the + 1: on a card from y 0 to 87 the
    // centre is 43 and the circle starts at 22, leaving 22 above and below.
    const QRect circle(card.left() + 16, card.center().y() - avatar / 2 + 1, avatar, avatar);
    QColor tint = accent;
    tint.setAlphaF(0.15F);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(circle);
    p.setPen(accent);
    p.setFont(robotoBold(18));
    p.drawText(circle, Qt::AlignCenter, SupplierTexts::initial(supplier.name));

    // right() is the last pixel inside the card, hence the + 1: with a card 400 wide at x 0 the
    // chevron starts at 360 and leaves 16 after it.
    const QRect chevron(card.right() - 16 - 24 + 1, card.center().y() - 12 + 1, 24, 24);
    p.setFont(AppFonts::iconFont(24));
    p.setPen(_colors->text(QStringLiteral("hint")));
    p.drawText(chevron, Qt::AlignCenter, MaterialIcons::chevronRight);

    const int left = circle.right() + 1 + 14;
    // On that card the text runs from 74 for 278 pixels; the lower bound of 1 keeps the width
    // positive on a very narrow card.
    const int width = qMax(1, chevron.left() - 8 - left);
    const int nameHeight = QFontMetrics(_nameFont).height();
    const int documentHeight = QFontMetrics(_documentFont).height();
    // Centres both lines and their gap of 2 as one block.
    const int top = card.center().y() - (nameHeight + 2 + documentHeight) / 2 + 1;
    p.setFont(_nameFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.drawText(QRect(left, top, width, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(_nameFont).elidedText(supplier.name, Qt::ElideRight, width));
    p.setFont(_documentFont);
    p.setPen(_colors->text(QStringLiteral("hint")));
    p.drawText(
        QRect(left, top + nameHeight + 2, width, documentHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(_documentFont)
            .elidedText(SupplierTexts::formatDocument(supplier.document), Qt::ElideRight, width));
}
