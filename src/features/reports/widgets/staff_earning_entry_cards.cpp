/*
 * Paints one staff earning record per card, straight onto the painter without child widgets. The
 * model holds the entries with their texts ready, and the delegate looks one up by row on each
 * paint and draws it from top to bottom. The entry's state picks the colours, the icons, the badge
 * word and the fading. The height is computed apart from the painting, so a change to the rows in
 * one must be matched in the other.
 */
#include "features/reports/widgets/staff_earning_entry_cards.h"

#include <QPainter>

#include "common/widgets/painted_pill.h"
#include "common/widgets/theme_role_colors.h"
#include "features/reports/helpers/staff_earning_look.h"
#include "features/reports/widgets/report_card_painting.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

using State = StaffEarningEntry::State;

}  // namespace

StaffEarningEntryModel::StaffEarningEntryModel(QObject* parent)
    : ReportCardModel([](const StaffEarningEntry& entry) { return entry.title; }, parent) {}

StaffEarningEntryModel::~StaffEarningEntryModel() = default;

// Both are kept as references, so the model and the look must outlive the delegate.
StaffEarningEntryDelegate::StaffEarningEntryDelegate(const StaffEarningEntryModel& model,
                                                     const StaffEarningLook& look)
    : _model(model), _look(look) {}

StaffEarningEntryDelegate::~StaffEarningEntryDelegate() = default;

int StaffEarningEntryDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    using namespace ReportCardPainting;
    // The sum follows paint(): padding, top row, gap, 1 px line, gap, two rows of cells with a gap
    // between, padding. It is the same for every record, even one whose last cell stays empty.
    Q_UNUSED(width)
    Q_UNUSED(grid)
    Q_UNUSED(index)
    return 2 * cardPadding + cardTopHeight + 2 * cardGap + 1 + figureHeight + cardGap +
           figureHeight;
}

QString StaffEarningEntryDelegate::badgeText(State state) {
    switch (state) {
        case State::paid:
            return QStringLiteral("Pago");
        case State::voided:
            return QStringLiteral("Estornado");
        // Pending leaves the switch for the return below, which also catches a value outside the
        // enum. With no default label, compilers can warn about a state added later.
        case State::pending:
            break;
    }
    return QStringLiteral("Pendente");
}

void StaffEarningEntryDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                      bool grid, bool hovered) const {
    Q_UNUSED(grid)
    Q_UNUSED(hovered)
    if (!index.isValid() || !painting()) return;
    using namespace ReportCardPainting;
    const StaffEarningEntry& entry = _model.entry(index.row());
    const QColor background = cardColour();
    const QColor hint = colors().text(QStringLiteral("hint"));
    // The fixed colours are adjusted to the card's background, so they stay readable in a light
    // and a dark theme.
    const QColor green = AppTheme::legibleOn(QColor::fromRgba(paidGreen), background);
    const QColor orange = AppTheme::legibleOn(QColor::fromRgba(pendingOrange), background);
    const QColor accent = AppTheme::legibleOn(QColor::fromRgba(_look.accent), background);
    // Pending takes the report's accent here, for the disc, but orange for the badge and the
    // amount further down.
    const QColor stateColour = entry.state == State::paid     ? green
                               : entry.state == State::voided ? hint
                                                              : accent;
    // Saved so that the opacity of a voided card does not carry over to what is painted next.
    p.save();
    if (entry.state == State::voided) p.setOpacity(voidedOpacity);
    // The pending outline uses the accent as it is, not the version adjusted for text.
    QColor edge = entry.state == State::pending ? QColor::fromRgba(_look.accent) : stateColour;
    edge.setAlphaF(0.35F);
    const QColor fill = entry.state == State::voided
                            ? AppTheme::blended(QColor(128, 128, 128, 26), background)
                            : background;
    frame(p, card, fill, edge);

    const QRect inner = card.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    iconDisc(p, QRect(inner.left(), inner.top(), cardTopHeight, cardTopHeight),
             entry.state == State::voided ? MaterialIcons::block : MaterialIcons::tableRestaurant,
             stateColour);
    const QString badge = badgeText(entry.state);
    const QFont badgeFont = robotoMedium(11);
    // The 18 px leave 9 on each side of the word.
    const int badgeWidth = widthOf(badge, badgeFont) + 18;
    const QColor badgeColour = entry.state == State::paid     ? green
                               : entry.state == State::voided ? hint
                                                              : orange;
    // QRect::right() is the last pixel inside, hence the + 1: with inner pixels 0 to 299 and a
    // width of 60 the pill covers 240 to 299.
    paintTintedPill(p, QRect(inner.right() + 1 - badgeWidth, inner.top() + 10, badgeWidth, 20),
                    badge, badgeColour, badgeFont);
    // The 20 px are two gaps of 10, one after the disc and one before the pill. Title and moment
    // then take the upper and the lower half, aligned towards the middle.
    const QRect words(inner.left() + cardTopHeight + 10, inner.top(),
                      inner.width() - cardTopHeight - 20 - badgeWidth, cardTopHeight);
    text(p, words.adjusted(0, 0, 0, -cardTopHeight / 2), entry.title, robotoBold(14),
         colors().text(QStringLiteral("bodyText")), Qt::AlignLeft | Qt::AlignBottom);
    text(p, words.adjusted(0, cardTopHeight / 2 + 1, 0, 0), entry.createdAt, robotoRegular(11),
         hint, Qt::AlignLeft | Qt::AlignTop);

    int y = inner.top() + cardTopHeight + cardGap;
    QColor line = hint;
    line.setAlphaF(0.3F);
    p.fillRect(QRect(inner.left(), y, inner.width(), 1), line);
    y += 1 + cardGap;
    // The right cell takes what the left one leaves, so an odd pixel is not lost: were the gap 8,
    // a width of 301 would split into 146 and 147.
    const int half = (inner.width() - cardGap) / 2;
    const QRect left(inner.left(), y, half, figureHeight);
    const QRect right(inner.left() + half + cardGap, y, inner.width() - half - cardGap,
                      figureHeight);
    figureBox(p, left, MaterialIcons::payments, QStringLiteral("Total da mesa"),
              entry.orderTotalText, hint, hint);
    figureBox(p, right, entry.secondGlyph, entry.secondLabel, entry.secondValue, hint, hint);
    const QRect amountBox = left.translated(0, figureHeight + cardGap);
    const QString& sign = entry.state == State::paid     ? MaterialIcons::checkCircle
                          : entry.state == State::voided ? MaterialIcons::block
                                                         : MaterialIcons::schedule;
    const QColor amountColour = entry.state == State::paid     ? green
                                : entry.state == State::voided ? hint
                                                               : orange;
    figureBox(p, amountBox, sign, entry.amountLabel, entry.amountText, amountColour, hint);
    // Without a payment moment this place stays blank and the other cells keep theirs.
    if (entry.paidAt)
        figureBox(p, right.translated(0, figureHeight + cardGap), MaterialIcons::eventAvailable,
                  QStringLiteral("Pago em"), *entry.paidAt, green, hint);
    p.restore();
}
