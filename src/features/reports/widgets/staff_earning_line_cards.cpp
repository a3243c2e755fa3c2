/*
 * Paints one card per employee of a fee report and offers the button that marks the pending amount
 * as paid. The model turns each summary line into a face with formatted texts once, so painting
 * formats no prices. Whether a line is open, meaning it has a pending amount, decides the button,
 * the accent colours and the action the delegate reports. Painting and action lookup take the
 * button's rectangle from the same method, which keeps the clickable area on the drawn one.
 */
#include "features/reports/widgets/staff_earning_line_cards.h"

#include <QPainter>

#include "common/widgets/theme_role_colors.h"
#include "features/reports/helpers/staff_earning_look.h"
#include "features/reports/widgets/report_card_painting.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Measured for the button's width and drawn inside it, so both uses must share this text.
const QString markPaidText = QStringLiteral("Marcar pago");

// Decides whether setLines() may keep the old cards. A summary field that a card comes to show has
// to be compared here too, or a change in it alone would not reach the screen.
bool sameLine(const StaffEarningSummary& a, const StaffEarningSummary& b) {
    return a.employeeId == b.employeeId && a.employeeName == b.employeeName &&
           a.roleName == b.roleName && a.totalOrders == b.totalOrders &&
           a.totalOrderValue == b.totalOrderValue && a.pendingAmount == b.pendingAmount &&
           a.paidAmount == b.paidAmount && a.total == b.total;
}

}  // namespace

StaffEarningLineModel::StaffEarningLineModel(QObject* parent)
    : ReportCardModel([](const Face& face) { return face.line.employeeName; }, parent) {}

StaffEarningLineModel::~StaffEarningLineModel() = default;

void StaffEarningLineModel::setLines(const QList<StaffEarningSummary>& lines) {
    // Lines are compared by position and the loop stops at the first difference, so the same lines
    // in another order count as a change. An empty list on an empty model returns early as well.
    bool same = lines.size() == faces().size();
    for (qsizetype i = 0; same && i < lines.size(); ++i) same = sameLine(lines[i], faces()[i].line);
    if (same) return;
    QList<Face> made;
    made.reserve(lines.size());
    // The values fill Face in the order its members are declared: line, open, orders, sold,
    // pending, paid.
    for (const StaffEarningSummary& line : lines)
        made.append({line, line.pendingAmount > 0, QString::number(line.totalOrders),
                     PriceConverter::convertPrice(line.totalOrderValue),
                     PriceConverter::convertPrice(line.pendingAmount),
                     PriceConverter::convertPrice(line.paidAmount)});
    resetFaces(std::move(made));
}

// Model and look are held by reference and must outlive the delegate.
StaffEarningLineDelegate::StaffEarningLineDelegate(const StaffEarningLineModel& model,
                                                   const StaffEarningLook& look)
    : _model(model), _look(look) {}

StaffEarningLineDelegate::~StaffEarningLineDelegate() = default;

int StaffEarningLineDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    using namespace ReportCardPainting;
    // Top row plus two rows of cells, each with a gap above, between the paddings; paint()
    // advances by the same steps.
    Q_UNUSED(width)
    Q_UNUSED(grid)
    Q_UNUSED(index)
    return 2 * cardPadding + cardTopHeight + 2 * (cardGap + figureHeight);
}

QRect StaffEarningLineDelegate::markPaidRect(const QRect& card) const {
    using namespace ReportCardPainting;
    // The 40 px hold the icon and the margins. paint() takes 32 of them before the text and 6
    // after it, which leaves 2 to spare: a text of 80 gives a button of 120 and 82 for the text.
    const int width = widthOf(markPaidText, robotoMedium(13)) + 40;
    // The + 1 makes the button's last pixel the last one inside the padding, since QRect::right()
    // is inclusive. The second term centres its 32 px in the top row.
    return QRect(card.right() - cardPadding - width + 1,
                 card.top() + cardPadding + (cardTopHeight - 32) / 2, width, 32);
}

void StaffEarningLineDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                     bool grid, bool hovered) const {
    Q_UNUSED(grid)
    if (!index.isValid() || !painting()) return;
    using namespace ReportCardPainting;
    const StaffEarningLineModel::Face& face = _model.face(index.row());
    const QColor background = cardColour();
    const QColor hint = colors().text(QStringLiteral("hint"));
    const QColor accent = AppTheme::legibleOn(QColor::fromRgba(_look.accent), background);
    const QColor green = AppTheme::legibleOn(QColor::fromRgba(paidGreen), background);
    const QColor orange = AppTheme::legibleOn(QColor::fromRgba(pendingOrange), background);
    // The outline takes the raw accent, as it carries no text, and is a little stronger on an open
    // card.
    QColor edge = face.open ? QColor::fromRgba(_look.accent) : hint;
    edge.setAlphaF(face.open ? 0.45F : 0.35F);
    frame(p, card, hovered ? AppTheme::blended(QColor(128, 128, 128, 20), background) : background,
          edge);

    const QRect inner = card.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    const QColor person = face.open ? accent : hint;
    iconDisc(p, QRect(inner.left(), inner.top(), cardTopHeight, cardTopHeight),
             MaterialIcons::person, person);
    // The right limit of the names: the card's inner edge, or 8 px before the button when there is
    // one.
    int right = inner.right();
    if (face.open) {
        const QRect button = markPaidRect(card);
        p.setPen(Qt::NoPen);
        QColor fill = green;
        fill.setAlphaF(0.10F);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(button), 8, 8);
        p.setPen(green);
        p.setFont(AppFonts::iconFont(16));
        // The icon covers 10 to 28 px from the button's left, so 4 px remain before the text at
        // 32.
        p.drawText(QRect(button.left() + 10, button.top(), 18, button.height()), Qt::AlignCenter,
                   MaterialIcons::check);
        text(p, button.adjusted(32, 0, -6, 0), markPaidText, robotoMedium(13), green);
        right = button.left() - 8;
    }
    const QRect names(inner.left() + cardTopHeight + 10, inner.top(),
                      right - inner.left() - cardTopHeight - 10, cardTopHeight);
    const QColor body = colors().text(QStringLiteral("bodyText"));
    // Without a role the name gets the full height of the row; with one, name and role share it,
    // aligned towards the middle.
    if (face.line.roleName.isEmpty()) {
        text(p, names, face.line.employeeName, robotoBold(15), body);
    } else {
        text(p, names.adjusted(0, 0, 0, -names.height() / 2), face.line.employeeName,
             robotoBold(15), body, Qt::AlignLeft | Qt::AlignBottom);
        text(p, names.adjusted(0, names.height() / 2 + 1, 0, 0), face.line.roleName,
             robotoRegular(12), hint, Qt::AlignLeft | Qt::AlignTop);
    }
    // The left cells round down and the right ones take the rest, so both rows end at the inner
    // edge whatever the width.
    const int half = (inner.width() - cardGap) / 2;
    int y = inner.top() + cardTopHeight + cardGap;
    figureBox(p, QRect(inner.left(), y, half, figureHeight), MaterialIcons::tableRestaurant,
              QStringLiteral("Mesas"), face.orders, hint, hint);
    figureBox(p,
              QRect(inner.left() + half + cardGap, y, inner.width() - half - cardGap, figureHeight),
              MaterialIcons::payments, QStringLiteral("Vendido"), face.sold, hint, hint);
    y += figureHeight + cardGap;
    // The amount is orange only while something is pending, and the paid one below green only
    // above 0; at zero both turn to the hint colour.
    figureBox(p, QRect(inner.left(), y, half, figureHeight), MaterialIcons::schedule,
              _look.linePendingLabel, face.pending, face.open ? orange : hint, hint);
    figureBox(p,
              QRect(inner.left() + half + cardGap, y, inner.width() - half - cardGap, figureHeight),
              MaterialIcons::checkCircle, QStringLiteral("Pago"), face.paid,
              face.line.paidAmount > 0 ? green : hint, hint);
}

QList<EntityCardDelegate::Action> StaffEarningLineDelegate::actions(const QRect& card,
                                                                    const QModelIndex& index,
                                                                    bool grid) const {
    // A line with nothing pending reports no action, matching paint(), which draws no button for
    // it.
    Q_UNUSED(grid)
    if (!index.isValid() || !_model.face(index.row()).open) return {};
    return {{markPaidAction, markPaidRect(card)}};
}
