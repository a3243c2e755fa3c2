/*
 * Feeds pending fiscal documents to a card view and paints each one by hand. The model keeps a
 * copy of the list and resets only when sync() brings a different one; the delegate reads whole
 * documents from it by row instead of going through data(). Height, painting, click areas and
 * tooltips are computed separately, so they rely on the same constants and helper functions to
 * agree. attached() has to run before paint() can draw, since it supplies the view and the theme
 * colours.
 */
#include "features/fiscal/widgets/fiscal_pending_list.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

#include "common/widgets/theme_role_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/money_text.h"

namespace {

constexpr int cardPadding = 14;
constexpr int cardLineHeight = 24;
constexpr int cardGap = 6;
constexpr int cardChipHeight = 22;
constexpr int cardSwitchSide = 30;
constexpr int cardMessageLines = 2;

QFont cardMessageFont() {
    return robotoRegular(12);
}

// The message cut into at most two lines, the last one ending in an ellipsis when it goes on.
QStringList wrappedMessage(const QString& text, int width) {
    const QFont font = cardMessageFont();
    const QFontMetrics metrics(font);
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With one line already stored, this is the last one allowed: it takes all the remaining
        // text, not just what fits, so that elidedText() can tell whether to add the ellipsis.
        // simplified() turns line breaks in that rest into spaces, keeping it on one line.
        if (lines.size() == cardMessageLines - 1) {
            lines.append(
                metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // The result always has at least one entry, so an empty message still takes up one line of
    // height.
    if (lines.isEmpty()) lines.append(QString());
    return lines;
}

int cardMessageWidth(int cardWidth) {
    // A card 400 wide leaves 400 - 28 = 372 for text; one 60 wide would leave 32 and gets 40
    // instead, so the width never reaches zero or below.
    return std::max(40, cardWidth - 2 * cardPadding);
}

QRect cardSwitchRect(const QRect& card) {
    const QRect inner = card.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    // QRect::right() and bottom() name the last pixel inside, hence the + 1 to get the edge. For a
    // card at 0,0 sized 300 x 120, the inner edges are 286 and 106, so the switch starts at x =
    // 286 - 24 - 4 - 30 = 228 and y = 76. The 24 is the chevron's width and the 4 the space before
    // it.
    return {inner.right() + 1 - 24 - 4 - cardSwitchSide, inner.bottom() + 1 - cardSwitchSide,
            cardSwitchSide, cardSwitchSide};
}

}  // namespace

QString pendingChannelIcon(const std::optional<QString>& canal) {
    // An empty optional equals none of these strings, so a document without a channel falls
    // through to the last icon.
    if (canal == QStringLiteral("mesa")) return MaterialIcons::tableRestaurant;
    if (canal == QStringLiteral("delivery")) return MaterialIcons::deliveryDining;
    if (canal == QStringLiteral("retirada")) return MaterialIcons::storefront;
    return MaterialIcons::pointOfSale;
}

FiscalPendingListModel::FiscalPendingListModel(QObject* parent) : QAbstractListModel(parent) {}

FiscalPendingListModel::~FiscalPendingListModel() = default;

void FiscalPendingListModel::sync(const QList<FiscalPendingDocumentModel>& documents) {
    // A reset invalidates the indexes that views hold, so an unchanged list leaves them alone.
    if (documents == _documents) return;
    beginResetModel();
    _documents = documents;
    endResetModel();
}

int FiscalPendingListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: rows exist only under the invalid root index.
    return parent.isValid() ? 0 : int(_documents.size());
}

QVariant FiscalPendingListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _documents.size()) return {};
    if (role == Qt::DisplayRole)
        return QStringLiteral("Pedido #") + QString::number(_documents.at(index.row()).orderId);
    return {};
}

FiscalPendingCardDelegate::FiscalPendingCardDelegate(const FiscalPendingListModel& model)
    : _model(model) {}

FiscalPendingCardDelegate::~FiscalPendingCardDelegate() = default;

QString FiscalPendingCardDelegate::message(const FiscalPendingDocumentModel& document) {
    // Only an absent error falls back to the status; one that is present but empty is returned as
    // it is.
    return document.errorMessage.value_or(document.statusLabel());
}

void FiscalPendingCardDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
}

int FiscalPendingCardDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(grid)
    int lines = 1;
    // Without a valid index there is no message to measure, so the height is that of a one-line
    // card.
    if (index.isValid())
        lines = int(
            wrappedMessage(message(_model.document(index.row())), cardMessageWidth(width)).size());
    const int message = lines * QFontMetrics(cardMessageFont()).lineSpacing();
    // Adds up the rows in the order paint() draws them, so a change to one must be made in the
    // other. Two message lines with a spacing of 14 give 28 + 24 + 6 + 28 + 6 + 30 = 122.
    return 2 * cardPadding + cardLineHeight + cardGap + message + cardGap + cardSwitchSide;
}

void FiscalPendingCardDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                      bool grid, bool hovered) const {
    Q_UNUSED(grid)
    if (!index.isValid() || !_colors || !_view) return;
    const FiscalPendingDocumentModel& document = _model.document(index.row());
    const QColor hint = _colors->text(QStringLiteral("hint"));
    const QColor primary = _colors->text(QStringLiteral("primaryText"));
    const QColor tone = document.isErrorTone() ? _colors->text(QStringLiteral("error")) : hint;
    p.setRenderHint(QPainter::Antialiasing);
    QColor edge = hovered ? primary : hint;
    edge.setAlphaF(hovered ? 0.8F : 0.35F);
    p.setPen(QPen(edge, 1));
    p.setBrush(_view->palette().color(QPalette::AlternateBase));
    // The half-pixel inset puts the one-pixel border on whole pixels and keeps it inside the card.
    p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    const QRect inner = card.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    p.setPen(primary);
    p.setFont(AppFonts::iconFont(20));
    p.drawText(QRect(inner.left(), inner.top(), 24, cardLineHeight),
               Qt::AlignLeft | Qt::AlignVCenter, pendingChannelIcon(document.canal));
    // The edge where header text must end; it moves left by the amount's width plus 12 when there
    // is an amount.
    int right = inner.right() + 1;
    if (document.orderAmount) {
        const QString amount = pointMoney(*document.orderAmount);
        const QFont amountFont = robotoBold(14);
        const int w = QFontMetrics(amountFont).horizontalAdvance(amount);
        p.setFont(amountFont);
        p.setPen(_colors->text(QStringLiteral("bodyText")));
        p.drawText(QRect(right - w, inner.top(), w, cardLineHeight),
                   Qt::AlignRight | Qt::AlignVCenter, amount);
        right -= w + 2 * cardGap;
    }
    int x = inner.left() + 30;
    const QFont canalFont = robotoMedium(14);
    const QString canal = document.canalLabel();
    const QFontMetrics canalMetrics(canalFont);
    // The channel takes the width it needs and the order gets the rest, so the order is shortened
    // first. With 200 free and a channel 70 wide, the order has 130.
    const int canalWidth = std::min(canalMetrics.horizontalAdvance(canal), std::max(0, right - x));
    p.setFont(canalFont);
    p.setPen(primary);
    p.drawText(QRect(x, inner.top(), canalWidth, cardLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
               canalMetrics.elidedText(canal, Qt::ElideRight, canalWidth));
    x += canalWidth;
    const QFont orderFont = robotoRegular(13);
    const QString order = QStringLiteral(" · Pedido #") + QString::number(document.orderId);
    p.setFont(orderFont);
    p.setPen(hint);
    p.drawText(QRect(x, inner.top(), std::max(0, right - x), cardLineHeight),
               Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(orderFont).elidedText(order, Qt::ElideRight, std::max(0, right - x)));

    int y = inner.top() + cardLineHeight + cardGap;
    const int spacing = QFontMetrics(cardMessageFont()).lineSpacing();
    p.setFont(cardMessageFont());
    p.setPen(hint);
    // Wrapped with the same width as in cardHeight(), so the number of lines matches the height
    // reserved for them.
    for (const QString& line : wrappedMessage(message(document), cardMessageWidth(card.width()))) {
        p.drawText(QRect(inner.left(), y, inner.width(), spacing), Qt::AlignLeft | Qt::AlignVCenter,
                   line);
        y += spacing;
    }

    const QRect toggle = cardSwitchRect(card);
    const QString status = document.statusLabel();
    const QFont chipFont = robotoMedium(10);
    // The chip is the status plus 20, but stops short of the switch. A status 60 wide gives a chip
    // of 80 and a text limit of 68, so it shows whole; only a capped chip shortens it.
    const int chipWidth = std::min(QFontMetrics(chipFont).horizontalAdvance(status) + 20,
                                   std::max(0, toggle.left() - cardGap - inner.left()));
    const QRectF chip(inner.left(), toggle.center().y() - cardChipHeight / 2.0, chipWidth,
                      cardChipHeight);
    // A separate copy is made transparent, so the status text keeps the full tone.
    QColor fill = tone;
    fill.setAlphaF(0.12F);
    QPainterPath pill;
    pill.addRoundedRect(chip, cardChipHeight / 2.0, cardChipHeight / 2.0);
    p.fillPath(pill, fill);
    p.setPen(tone);
    p.setFont(chipFont);
    p.drawText(chip.toRect(), Qt::AlignCenter,
               QFontMetrics(chipFont).elidedText(status, Qt::ElideRight, chipWidth - 12));

    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.setFont(AppFonts::iconFont(22));
    p.drawText(toggle, Qt::AlignCenter,
               document.arquivada ? MaterialIcons::unarchive : MaterialIcons::archive);
    p.setPen(hint);
    // Drawn with the icon font still set for the archive icon above.
    p.drawText(QRect(inner.right() + 1 - 24, toggle.top(), 24, cardSwitchSide), Qt::AlignCenter,
               MaterialIcons::chevronRight);
}

QList<EntityCardDelegate::Action> FiscalPendingCardDelegate::actions(const QRect& card,
                                                                     const QModelIndex& index,
                                                                     bool grid) const {
    Q_UNUSED(grid)
    if (!index.isValid()) return {};
    // Uses the rectangle the icon is painted in, so the area that responds is the one the user
    // sees.
    return {Action{archiveAction, cardSwitchRect(card)}};
}

QString FiscalPendingCardDelegate::toolTip(const QRect& card, const QModelIndex& index, bool grid,
                                           QPoint point) const {
    Q_UNUSED(grid)
    if (!index.isValid() || !cardSwitchRect(card).contains(point)) return {};
    // Names what a press would do, not the current state, in step with the icon chosen in paint().
    return _model.document(index.row()).arquivada ? QStringLiteral("Desarquivar")
                                                  : QStringLiteral("Arquivar");
}
