/*
 * Turns neighbourhood rows into finished texts and paints them as cards. setRows() sorts the rows,
 * formats the count and both prices, and replaces the model's faces; the delegate looks a face up
 * by row number and draws it without formatting anything again. cardHeight() and paint() share the
 * same measures and have to change together.
 */
#include "features/reports/widgets/neighborhood_cards.h"

#include <QPainter>

#include "common/widgets/theme_role_colors.h"
#include "features/reports/widgets/report_card_painting.h"
#include "helper/text/price_converter.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr QRgb brown = 0xFF5D4037;
constexpr QRgb lightBrown = 0xFFBCAAA4;
constexpr QRgb unmatchedGrey = 0xFF757575;

}  // namespace

NeighborhoodCardModel::NeighborhoodCardModel(QObject* parent)
    : ReportCardModel([](const Face& face) { return face.row.neighborhood; }, parent) {}

NeighborhoodCardModel::~NeighborhoodCardModel() = default;

// The faces follow neighborhoodCardOrder, so a row number in this model need not be the position
// in the list passed in.
void NeighborhoodCardModel::setRows(const QList<NeighborhoodReportSummary>& rows) {
    QList<Face> made;
    made.reserve(rows.size());
    for (const NeighborhoodReportSummary& row : neighborhoodCardOrder(rows))
        made.append({row, QString::number(row.totalOrders),
                     PriceConverter::convertPrice(row.totalOrderValue),
                     PriceConverter::convertPrice(row.totalDeliveryFee)});
    resetFaces(std::move(made));
}

// The model is kept by reference and must outlive the delegate. paint() uses only the row of an
// index, so the indexes have to belong to this same model.
NeighborhoodCardDelegate::NeighborhoodCardDelegate(const NeighborhoodCardModel& model)
    : _model(model) {}

NeighborhoodCardDelegate::~NeighborhoodCardDelegate() = default;

// All cards are equally high, whatever their width or content. The sum is what paint() stacks:
// padding, top line, gap, figures, padding.
int NeighborhoodCardDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    using namespace ReportCardPainting;
    Q_UNUSED(width)
    Q_UNUSED(grid)
    Q_UNUSED(index)
    return 2 * cardPadding + cardTopHeight + cardGap + figureHeight;
}

void NeighborhoodCardDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                     bool grid, bool hovered) const {
    Q_UNUSED(grid)
    if (!index.isValid() || !painting()) return;
    using namespace ReportCardPainting;
    const NeighborhoodCardModel::Face& face = _model.face(index.row());
    const bool unmatched = face.row.isUnmatched();
    const QColor background = cardColour();
    const QColor grey = AppTheme::legibleOn(QColor::fromRgba(unmatchedGrey), background);
    const QColor colour =
        unmatched ? grey : AppTheme::legibleOn(QColor::fromRgba(brown), background);
    QColor fill = background;
    QColor edge = QColor::fromRgba(lightBrown);
    // The unmatched card gets 6 % grey mixed into the card colour as its fill, while its edge is
    // passed on still translucent at 45 %.
    if (unmatched) {
        QColor faint = grey;
        faint.setAlphaF(0.06F);
        fill = AppTheme::blended(faint, background);
        edge = grey;
        edge.setAlphaF(0.45F);
    }
    // Mixed over the fill chosen above, so an unmatched card keeps its grey tint while hovered.
    if (hovered) fill = AppTheme::blended(QColor(128, 128, 128, 20), fill);
    frame(p, card, fill, edge);

    const QRect inner = card.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    iconDisc(p, QRect(inner.left(), inner.top(), cardTopHeight, cardTopHeight),
             unmatched ? MaterialIcons::helpOutline : MaterialIcons::locationOn, colour);
    const QRect names(inner.left() + cardTopHeight + 10, inner.top(),
                      inner.width() - cardTopHeight - 10, cardTopHeight);
    const QColor body = colors().text(QStringLiteral("bodyText"));
    const QColor hint = colors().text(QStringLiteral("hint"));
    if (unmatched) {
        // Name and note share the top line by halves: the name sits at the bottom of the upper
        // half, the note at the top of the lower one. With a height of 40 the name has rows 0 to
        // 19 and the note 21 to 39.
        text(p, names.adjusted(0, 0, 0, -names.height() / 2), face.row.neighborhood, robotoBold(15),
             grey, Qt::AlignLeft | Qt::AlignBottom);
        text(p, names.adjusted(0, names.height() / 2 + 1, 0, 0), unmatchedNote, robotoRegular(12),
             hint, Qt::AlignLeft | Qt::AlignTop);
    } else {
        text(p, names, face.row.neighborhood, robotoBold(15), body);
    }
    // Whole-number division can leave a pixel or two, which the last box takes up. With an inner
    // width of 322 and a gap of 10, third is 100 and the last box is 322 - 220 = 102 wide, so it
    // ends flush with the padding.
    const int third = (inner.width() - 2 * cardGap) / 3;
    const int y = inner.top() + cardTopHeight + cardGap;
    figureBox(p, QRect(inner.left(), y, third, figureHeight), MaterialIcons::receiptLong,
              QStringLiteral("Pedidos"), face.orders, colour, hint);
    figureBox(p, QRect(inner.left() + third + cardGap, y, third, figureHeight),
              MaterialIcons::payments, QStringLiteral("Vendido"), face.sold, colour, hint);
    figureBox(p,
              QRect(inner.left() + 2 * (third + cardGap), y, inner.width() - 2 * (third + cardGap),
                    figureHeight),
              MaterialIcons::deliveryDining, QStringLiteral("Tx. entrega"), face.fee, colour, hint);
}
