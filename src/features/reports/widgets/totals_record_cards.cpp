/*
 * Paints one record per card from a face whose texts are already made. Two colours drive the
 * drawing: the kind's colour marks the stripe, edge and icon square, and the status colour marks
 * the badge and those cells that ask for it. paint() draws the frame and the upper row, then
 * passes the status colours to paintCells() for the strip below, so badge and cells agree.
 */
#include "features/reports/widgets/totals_record_cards.h"

#include <QPainter>
#include <QPainterPath>

#include "common/widgets/painted_pill.h"
#include "common/widgets/theme_role_colors.h"
#include "features/reports/widgets/report_card_painting.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

using Face = TotalsRecordFace;

constexpr int stripeWidth = 4;
constexpr int squareSize = 38;
constexpr int cellsHeight = 44;
constexpr QRgb voidedGrey = 0xFF9E9E9E;

}  // namespace

// Hands the base model a function that yields the face's title.
TotalsRecordModel::TotalsRecordModel(QObject* parent)
    : ReportCardModel([](const TotalsRecordFace& face) { return face.title; }, parent) {}

TotalsRecordModel::~TotalsRecordModel() = default;

// The model is held by reference and has to outlive the delegate.
TotalsRecordDelegate::TotalsRecordDelegate(const TotalsRecordModel& model) : _model(model) {}

TotalsRecordDelegate::~TotalsRecordDelegate() = default;

// Follows paint() downwards: padding, the 38 px square, a gap, the 44 px cell strip, padding. The
// stripe takes width, not height, so it is not counted.
int TotalsRecordDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    using namespace ReportCardPainting;
    Q_UNUSED(width)
    Q_UNUSED(grid)
    Q_UNUSED(index)
    return 2 * cardPadding + squareSize + cardGap + cellsHeight;
}

void TotalsRecordDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                 bool grid, bool hovered) const {
    Q_UNUSED(grid)
    Q_UNUSED(hovered)
    if (!index.isValid() || !painting()) return;
    using namespace ReportCardPainting;
    const Face& face = _model.face(index.row());
    const QColor background = cardColour();
    const QColor hint = colors().text(QStringLiteral("hint"));
    const QColor kindColour =
        QColor::fromRgba(face.kind == Face::Kind::commission ? commissionPurple : feeTeal);
    // The plain colour serves for surfaces; the icon and texts use versions adapted to the
    // background.
    const QColor kindInk = AppTheme::legibleOn(kindColour, background);
    const QColor green = AppTheme::legibleOn(QColor::fromRgba(paidGreen), background);
    // Whatever is neither paid nor voided gets the pending orange.
    const QColor statusColour =
        face.tone == Face::Tone::paid ? green
        : face.tone == Face::Tone::voided
            ? AppTheme::legibleOn(QColor::fromRgba(voidedGrey), background)
            : AppTheme::legibleOn(QColor::fromRgba(pendingOrange), background);
    p.save();
    // Set before the first drawing, so the whole card fades together; the closing restore() keeps
    // it from reaching the next card.
    if (face.faded) p.setOpacity(fadedOpacity);
    QColor edge = kindColour;
    edge.setAlphaF(0.2F);
    frame(p, card, background, edge);
    // The stripe, clipped to the card's rounded left edge.
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // An inner save, so that restoring drops the clip but keeps the card's opacity.
    p.save();
    p.setClipPath(rounded);
    p.fillRect(QRect(card.left(), card.top(), stripeWidth, card.height()), kindColour);
    p.restore();

    // The left side moves in by the stripe's width as well, so the content keeps its full padding
    // beside it.
    const QRect inner =
        card.adjusted(cardPadding + stripeWidth, cardPadding, -cardPadding, -cardPadding);
    const QRect square(inner.left(), inner.top(), squareSize, squareSize);
    QColor tint = kindColour;
    tint.setAlphaF(0.12F);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(QRectF(square), 8, 8);
    p.setPen(kindInk);
    p.setFont(AppFonts::iconFont(20));
    p.drawText(
        square, Qt::AlignCenter,
        face.kind == Face::Kind::commission ? MaterialIcons::militaryTech : MaterialIcons::percent);

    const QFont badgeFont = robotoMedium(11);
    // Leaves 9 px on either side of the badge's text.
    const int badgeWidth = widthOf(face.badge, badgeFont) + 18;
    paintTintedPill(
        p,
        QRect(inner.right() + 1 - badgeWidth, inner.top() + (squareSize - 20) / 2, badgeWidth, 20),
        face.badge, statusColour, badgeFont);
    // Leaves 10 px on both sides. With inner.right() at 299, square.right() at 37 and a badge of
    // 60, the pill starts at 240 and the words run from 48 for 182 px, ending at 230.
    const QRect words(square.right() + 11, inner.top(),
                      inner.right() - square.right() - 20 - badgeWidth, squareSize);
    const int half = squareSize / 2;
    text(p, words.adjusted(0, 0, 0, -half), face.title, robotoBold(14),
         colors().text(QStringLiteral("bodyText")), Qt::AlignLeft | Qt::AlignBottom);
    text(p, words.adjusted(0, half + 1, 0, 0), face.moment, robotoRegular(11), hint,
         Qt::AlignLeft | Qt::AlignTop);
    paintCells(p,
               QRect(inner.left(), inner.top() + squareSize + cardGap, inner.width(), cellsHeight),
               face, statusColour, green);
    p.restore();
}

// Shares the strip evenly among the face's cells, with a thin line between neighbours. `green`
// comes separately from `statusColour` because a cell can ask for the paid colour whatever the
// record's own status is.
void TotalsRecordDelegate::paintCells(QPainter& p, const QRect& strip, const TotalsRecordFace& face,
                                      const QColor& statusColour, const QColor& green) const {
    using namespace ReportCardPainting;
    const QColor hint = colors().text(QStringLiteral("hint"));
    const QColor plain = colors().text(QStringLiteral("bodyText"));
    QColor fill = hint;
    fill.setAlphaF(0.08F);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(strip), 8, 8);
    // Without cells the empty strip stays, as the card's height counts on it, and the division
    // below would be by zero.
    if (face.cells.isEmpty()) return;
    const int count = int(face.cells.size());
    // Whole pixels: 301 px for 3 cells gives 100 each, and the last pixel stays free at the right.
    const int width = strip.width() / count;
    QColor line = hint;
    line.setAlphaF(0.3F);
    for (int i = 0; i < count; ++i) {
        const Face::Cell& cell = face.cells.at(i);
        const QRect room(strip.left() + i * width, strip.top(), width, strip.height());
        // No line before the first cell; the others stop 8 px short of the top and bottom, 28 px
        // long in a strip of 44.
        if (i > 0) p.fillRect(QRect(room.left(), room.top() + 8, 1, room.height() - 16), line);
        const QRect words = room.adjusted(10, 5, -6, -5);
        // Of the 44 px, 34 remain after the margins, so the label gets the upper 17 and the value
        // starts just below the middle.
        const int half = words.height() / 2;
        text(p, words.adjusted(0, 0, 0, -half), cell.label, robotoRegular(10), hint,
             Qt::AlignLeft | Qt::AlignBottom);
        // A cell that asks for neither the status nor the paid colour gets the body colour.
        const QColor ink = cell.ink == Face::Cell::Ink::status ? statusColour
                           : cell.ink == Face::Cell::Ink::paid ? green
                                                               : plain;
        text(p, words.adjusted(0, half + 1, 0, 0), cell.value, robotoBold(13), ink,
             Qt::AlignLeft | Qt::AlignTop);
    }
}
