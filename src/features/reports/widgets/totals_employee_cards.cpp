/*
 * Turns employee totals into ready texts and flags once, then paints cards from them. The model's
 * setLines does the formatting and the choices that depend on the sums; the delegate looks up a
 * face by row and measures and draws it. Both sides share the dash constant, which stands for an
 * empty sum and also picks its grey colour. The card's height is fixed, and the paint steps have
 * to add up to it.
 */
#include "features/reports/widgets/totals_employee_cards.h"

#include <QPainter>

#include "common/widgets/theme_role_colors.h"
#include "features/reports/helpers/totals_export.h"
#include "features/reports/widgets/report_card_painting.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int cardAvatarSize = 44;
constexpr int tileStripHeight = 40;

// A sum of zero or less gives the dash, so 0 shows "—" and 50 shows a price.
QString sumOrNone(double sum) {
    return sum > 0 ? PriceConverter::convertPrice(sum) : TotalsEmployeeModel::none;
}

}  // namespace

// Hands the base model a function that yields the employee's name for a face.
TotalsEmployeeModel::TotalsEmployeeModel(QObject* parent)
    : ReportCardModel([](const Face& face) { return face.line.employeeName; }, parent) {}

TotalsEmployeeModel::~TotalsEmployeeModel() = default;

// Builds the new faces aside and hands them to the base in one call, in the order of `lines`.
void TotalsEmployeeModel::setLines(const QList<EmployeeTotals>& lines) {
    QList<Face> made;
    made.reserve(lines.size());
    for (const EmployeeTotals& line : lines) {
        Face face;
        face.line = line;
        face.initials = employeeInitials(line.employeeName);
        face.grandTotal = PriceConverter::convertPrice(line.grandTotal());
        // Without a pending amount the note stays empty, and paint() then centres the grand total
        // instead of leaving room for a second line.
        if (line.pending() > 0)
            face.pendingNote =
                PriceConverter::convertPrice(line.pending()) + QStringLiteral(" pendente");
        // Pending and paid parts count together: 30 pending and 20 paid show as 50.
        face.commission = sumOrNone(line.commPending + line.commPaid);
        face.fee = sumOrNone(line.feePending + line.feePaid);
        face.pendingDot = line.pending() > 0;
        face.paidDot = line.paid() > 0;
        made.append(std::move(face));
    }
    resetFaces(std::move(made));
}

// Keeps a reference, not a copy, so the model has to outlive the delegate.
TotalsEmployeeDelegate::TotalsEmployeeDelegate(const TotalsEmployeeModel& model) : _model(model) {}

TotalsEmployeeDelegate::~TotalsEmployeeDelegate() = default;

// The same for every row and width. The terms follow paint() from top to bottom: padding, avatar,
// gap, the 1 px line, gap, tile strip, padding. Without the paddings and gaps that is 44 + 1 + 40
// = 85 px. A change to the heights in paint() has to be made here too.
int TotalsEmployeeDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    using namespace ReportCardPainting;
    Q_UNUSED(width)
    Q_UNUSED(grid)
    Q_UNUSED(index)
    return 2 * cardPadding + cardAvatarSize + 2 * cardGap + 1 + tileStripHeight;
}

void TotalsEmployeeDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                   bool grid, bool hovered) const {
    Q_UNUSED(grid)
    if (!index.isValid() || !painting()) return;
    using namespace ReportCardPainting;
    const TotalsEmployeeModel::Face& face = _model.face(index.row());
    const QColor background = cardColour();
    const QColor hint = colors().text(QStringLiteral("hint"));
    const QColor body = colors().text(QStringLiteral("bodyText"));
    // The accent and the orange are fixed colours, so as text they are first adapted to the card's
    // background.
    const QColor blue = AppTheme::legibleOn(QColor::fromRgba(TotalsExport::accent), background);
    const QColor orange = AppTheme::legibleOn(QColor::fromRgba(pendingOrange), background);
    p.save();
    QColor edge = QColor::fromRgba(TotalsExport::accent);
    // Hovering shows as a stronger edge, 45 % instead of 20 %; the layout does not move.
    edge.setAlphaF(hovered ? 0.45F : 0.2F);
    frame(p, card, background, edge);

    const QRect inner = card.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    const QRect avatar(inner.left(), inner.top(), cardAvatarSize, cardAvatarSize);
    p.setPen(Qt::NoPen);
    QColor disc = QColor::fromRgba(TotalsExport::accent);
    disc.setAlphaF(0.14F);
    p.setBrush(disc);
    p.drawEllipse(avatar);
    text(p, avatar, face.initials, robotoBold(15), blue, Qt::AlignCenter);

    // right() is the last pixel inside a QRect, so right() - 19 with a width of 20 ends exactly at
    // the inner edge. The top offset (44 - 20) / 2 = 12 centres it on the avatar.
    const QRect chevron(inner.right() - 19, inner.top() + (cardAvatarSize - 20) / 2, 20, 20);
    p.setPen(hint);
    p.setFont(AppFonts::iconFont(20));
    p.drawText(chevron, Qt::AlignCenter, MaterialIcons::chevronRight);
    const QFont totalFont = robotoBold(15);
    const QFont noteFont = robotoMedium(11);
    // A little room beyond the measured width, which a text drawn to the pixel can exceed.
    const int amountsWidth =
        qMax(widthOf(face.grandTotal, totalFont), widthOf(face.pendingNote, noteFont)) + 4;
    // Laid out from the right: the amounts take the width they need, 6 px before the chevron, and
    // the name gets what is left.
    const QRect amounts(chevron.left() - 6 - amountsWidth, inner.top(), amountsWidth,
                        cardAvatarSize);
    const int half = cardAvatarSize / 2;
    const bool noted = !face.pendingNote.isEmpty();
    // With a note the total sits at the bottom of the upper 22 px and the note starts just below
    // the middle, so the two meet there. Without one the total is centred over the full 44 px.
    text(p, noted ? amounts.adjusted(0, 0, 0, -half) : amounts, face.grandTotal, totalFont, blue,
         Qt::AlignRight | (noted ? Qt::AlignBottom : Qt::AlignVCenter));
    if (noted)
        text(p, amounts.adjusted(0, half + 1, 0, 0), face.pendingNote, noteFont, orange,
             Qt::AlignRight | Qt::AlignTop);

    // Leaves 12 px after the avatar and 10 px before the amounts. With avatar.right() at 43 and
    // amounts.left() at 200, the words start at 56 and are 200 - 43 - 23 = 134 wide, ending at
    // 190.
    const QRect words(avatar.right() + 13, inner.top(), amounts.left() - avatar.right() - 23,
                      cardAvatarSize);
    // The same scheme as for the amounts: an employee without a role gets the name centred.
    const bool roled = !face.line.roleName.isEmpty();
    text(p, roled ? words.adjusted(0, 0, 0, -half) : words, face.line.employeeName, robotoBold(14),
         body, Qt::AlignLeft | (roled ? Qt::AlignBottom : Qt::AlignVCenter));
    if (roled)
        text(p, words.adjusted(0, half + 1, 0, 0), face.line.roleName, robotoRegular(12), hint,
             Qt::AlignLeft | Qt::AlignTop);

    int y = inner.top() + cardAvatarSize + cardGap;
    QColor line = hint;
    line.setAlphaF(0.3F);
    p.fillRect(QRect(inner.left(), y, inner.width(), 1), line);
    y += 1 + cardGap;
    paintStrip(p, QRect(inner.left(), y, inner.width(), tileStripHeight), face, background);
    p.restore();
}

// Fills the strip from both ends: tiles from the left edge by moving `x`, dots from the right edge
// by moving `right`. Each lambda advances its own position, so the order of the calls is the order
// on screen.
void TotalsEmployeeDelegate::paintStrip(QPainter& p, const QRect& strip,
                                        const TotalsEmployeeModel::Face& face,
                                        const QColor& background) const {
    using namespace ReportCardPainting;
    const QColor hint = colors().text(QStringLiteral("hint"));
    const QColor body = colors().text(QStringLiteral("bodyText"));
    const QFont labelFont = robotoRegular(11);
    const QFont valueFont = robotoBold(13);
    int x = strip.left();
    const auto tile = [&](const QString& label, const QString& value) {
        // The wider of the two texts sets the column, and the extra 24 px part it from the next:
        // texts of 50 and 70 px give 94.
        const int width = qMax(widthOf(label, labelFont), widthOf(value, valueFont)) + 24;
        const int half = strip.height() / 2;
        text(p, QRect(x, strip.top(), width, half), label, labelFont, hint,
             Qt::AlignLeft | Qt::AlignBottom);
        // The dash is recognised by its text, so the faces have to use this same constant to be
        // drawn grey.
        text(p, QRect(x, strip.top() + half, width, strip.height() - half), value, valueFont,
             value == TotalsEmployeeModel::none ? hint : body, Qt::AlignLeft | Qt::AlignVCenter);
        x += width;
    };
    tile(QStringLiteral("Comissão"), face.commission);
    tile(QStringLiteral("Taxa 10%"), face.fee);

    const QFont dotFont = robotoMedium(11);
    // One past the last pixel, so that subtracting a width gives a left edge directly.
    int right = strip.right() + 1;
    // Steps leftwards through word, dot and gap. From an edge at 300, a word measuring 24 px takes
    // 28 and starts at 272, its 7 px dot starts at 260, and the next pair ends at 250. The word is
    // adapted to the background, the dot keeps the plain colour.
    const auto dot = [&](const QString& word, QRgb colour) {
        const QColor ink = AppTheme::legibleOn(QColor::fromRgba(colour), background);
        const int width = widthOf(word, dotFont) + 4;
        right -= width;
        text(p, QRect(right, strip.top(), width, strip.height()), word, dotFont, ink,
             Qt::AlignLeft | Qt::AlignVCenter);
        right -= 12;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(colour));
        p.drawEllipse(QRect(right, strip.center().y() - 3, 7, 7));
        right -= 10;
    };
    // Read from the right: "Pendente" stands before "Pago".
    if (face.paidDot) dot(QStringLiteral("Pago"), paidGreen);
    if (face.pendingDot) dot(QStringLiteral("Pendente"), pendingOrange);
}
