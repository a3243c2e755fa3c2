/*
 * Feeds a list of fiscal documents to a view and paints them as cards. The model keeps the
 * documents, the positions to show and a cache of card faces; the delegate reads faces from that
 * model by row and draws them. sync() replaces the rows and, when the documents are new, empties
 * the cache, which painting then refills. attached() has to run before paint(), which draws
 * nothing until it has the view and its colours. cardHeight(), paint() and actions() lay out the
 * same card separately, so a change to one must be matched in the others.
 */
#include "features/fiscal/widgets/fiscal_report_list.h"

#include <QPainter>

#include "common/widgets/painted_pill.h"
#include "common/widgets/theme_role_colors.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int padding = 14;
constexpr int lineHeight = 24;
constexpr int pillHeight = 20;
constexpr int gap = 8;
constexpr int actionHeight = 30;

// The width is measured in the font paintPill() draws with, so the two must keep the same font. A
// text 40 wide gives a pill 56 wide.
QRect pillRect(const QString& text, int x, int y) {
    const QFontMetrics metrics(robotoMedium(10));
    return {x, y, metrics.horizontalAdvance(text) + 16, pillHeight};
}

void paintPill(QPainter& p, const QRect& where, const FiscalReportTexts::Badge& badge) {
    paintTintedPill(p, where, badge.text, badge.color, robotoMedium(10));
}

}  // namespace

FiscalReportListModel::FiscalReportListModel(QObject* parent) : QAbstractListModel(parent) {}

FiscalReportListModel::~FiscalReportListModel() = default;

void FiscalReportListModel::sync(const QList<FiscalReportItemModel>& documents,
                                 const QList<int>& rows) {
    // A full reset even when just the rows differ: positions can change wholesale with a search,
    // and the view then discards its indexes and asks rowCount() again.
    beginResetModel();
    // The list held here keeps its documents' storage alive: the same storage is the same
    // documents, whose faces stay good. New documents come in storage of their own.
    if (documents.constData() != _documents.constData() || documents.size() != _documents.size()) {
        // The assignment shares the caller's storage instead of copying the elements, which is
        // what lets the next call recognise the same list by its pointer. A caller that later
        // edits its list detaches from this copy and so comes back with other storage.
        _documents = documents;
        // Without the clear, resize() would keep the old faces at the positions that still exist.
        _faces.clear();
        _faces.resize(std::size_t(documents.size()));
    }
    // The faces survive a change of rows because they are indexed by document, not by row: with
    // rows {4, 0}, row 0 shows _faces[4].
    _rows = rows;
    endResetModel();
}

// Fills the cache from a const method, hence the mutable member. The row must be in range, as
// nothing is checked here. The reference holds until sync() brings other documents.
const FiscalReportTexts::CardFace& FiscalReportListModel::face(int row) const {
    const int document = _rows.at(row);
    std::unique_ptr<FiscalReportTexts::CardFace>& face = _faces[std::size_t(document)];
    if (!face)
        face = std::make_unique<FiscalReportTexts::CardFace>(
            FiscalReportTexts::cardFace(_documents.at(document)));
    return *face;
}

// A flat list: items have no children, so a valid parent has zero rows.
int FiscalReportListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant FiscalReportListModel::data(const QModelIndex& index, int role) const {
    // Guards face(), which does no range check of its own.
    if (!index.isValid() || index.row() >= _rows.size()) return {};
    if (role == Qt::DisplayRole) return face(index.row()).title;
    return {};
}

// Keeps a reference to the model, which therefore has to outlive the delegate.
FiscalReportCardDelegate::FiscalReportCardDelegate(const FiscalReportListModel& model)
    : _model(model) {}

FiscalReportCardDelegate::~FiscalReportCardDelegate() = default;

void FiscalReportCardDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
}

// The height depends on the row alone, not on the width: 28 + 24 + 8 + 20 + 8 + 20 = 108, and 8 +
// 30 more, 146, when the reissue action is offered. The badge line is counted even for a card
// without badges.
int FiscalReportCardDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(width)
    Q_UNUSED(grid)
    int height = 2 * padding + lineHeight + gap + pillHeight + gap + pillHeight;
    if (index.isValid() && _model.offersReissue(index.row())) height += gap + actionHeight;
    return height;
}

void FiscalReportCardDelegate::paint(QPainter& p, const QRect& card, const QModelIndex& index,
                                     bool grid, bool hovered) const {
    Q_UNUSED(grid)
    Q_UNUSED(hovered)
    if (!index.isValid() || !_colors || !_view) return;
    const FiscalReportTexts::CardFace& face = _model.face(index.row());
    const QColor accent = QColor::fromRgba(FiscalReportTexts::accent);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(_colors->text(QStringLiteral("hint")).lighter(160), 1));
    p.setBrush(_view->palette().color(QPalette::AlternateBase));
    // The half pixel inset centres the 1 pixel pen on whole pixels, so the border stays sharp and
    // inside the card.
    p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    const QRect inner = card.adjusted(padding, padding, -padding, -padding);
    p.setPen(accent);
    p.setFont(AppFonts::iconFont(22));
    p.drawText(QRect(inner.left(), inner.top(), 26, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
               face.icon);
    // QRect::right() is the last pixel inside, so + 1 gives the edge just past it. The amount is
    // placed first and moves this edge left, leaving the title what remains.
    int right = inner.right() + 1;
    if (!face.amount.isEmpty()) {
        const QFont amountFont = robotoBold(16);
        const int w = QFontMetrics(amountFont).horizontalAdvance(face.amount);
        p.setFont(amountFont);
        p.drawText(QRect(right - w, inner.top(), w, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                   face.amount);
        right -= w + gap;
    }
    const QFont titleFont = robotoBold(14);
    // On a card 300 wide at x 0 the edge is 286; an amount 60 wide moves it to 218, and the title
    // gets 218 - 14 - 32 = 172. The minimum of 40 keeps the width positive on narrow cards.
    const QRect title(inner.left() + 32, inner.top(), std::max(40, right - inner.left() - 32),
                      lineHeight);
    p.setFont(titleFont);
    p.setPen(_colors->text(QStringLiteral("bodyText")));
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(titleFont).elidedText(face.title, Qt::ElideRight, title.width()));

    int y = inner.top() + lineHeight + gap;
    int x = inner.left();
    for (const FiscalReportTexts::Badge& badge : face.badges) {
        const QRect where = pillRect(badge.text, x, y);
        paintPill(p, where, badge);
        // Leaves 6 between pills: one at x 14 and 56 wide is followed by the next at 76.
        x = where.right() + 1 + 6;
    }

    y += pillHeight + gap;
    const QRect status = pillRect(face.status.text, inner.left(), y);
    paintPill(p, status, face.status);
    const QFont small = robotoRegular(11);
    int dateWidth = 0;
    if (!face.createdAt.isEmpty()) {
        dateWidth = QFontMetrics(small).horizontalAdvance(face.createdAt);
        p.setFont(small);
        p.setPen(_colors->text(QStringLiteral("hint")));
        p.drawText(QRect(inner.right() + 1 - dateWidth, y, dateWidth, pillHeight),
                   Qt::AlignRight | Qt::AlignVCenter, face.createdAt);
    }
    if (!face.detail.isEmpty()) {
        // The detail fills the space between the status pill and the date, with a gap on both
        // sides. With the pill's right at 69, the inner right at 285 and a date 70 wide, it gets
        // 285 - 69 - 16 - 70 = 130. The maximum with 0 covers a line with no room left.
        const QRect detail(status.right() + 1 + gap, y,
                           std::max(0, inner.right() - status.right() - 2 * gap - dateWidth),
                           pillHeight);
        p.setFont(robotoRegular(12));
        p.setPen(_colors->text(QStringLiteral("hint")));
        p.drawText(detail, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(robotoRegular(12))
                       .elidedText(face.detail, Qt::ElideRight, detail.width()));
    }
    // The label is drawn in the rectangle actions() reports, so what is seen and what is reported
    // cannot drift apart.
    for (const Action& action : actions(card, index, false)) {
        p.setPen(accent);
        p.setFont(AppFonts::iconFont(18));
        p.drawText(action.rect.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   MaterialIcons::refresh);
        p.setFont(robotoMedium(13));
        p.drawText(action.rect.adjusted(28, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Reemitir"));
    }
}

QList<EntityCardDelegate::Action> FiscalReportCardDelegate::actions(const QRect& card,
                                                                    const QModelIndex& index,
                                                                    bool grid) const {
    Q_UNUSED(grid)
    if (!index.isValid() || !_model.offersReissue(index.row())) return {};
    const QRect inner = card.adjusted(padding, padding, -padding, -padding);
    const int width = 110;
    // Anchored to the bottom right corner, relying on the extra height from cardHeight(). A card
    // of 300 by 146 at the origin puts it at x 176, y 102, which is 8 below the status line ending
    // at 94.
    return {Action{reemitirAction, QRect(inner.right() + 1 - width,
                                         inner.bottom() + 1 - actionHeight, width, actionHeight)}};
}
