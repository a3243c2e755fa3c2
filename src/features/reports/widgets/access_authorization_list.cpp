/*
 * Keeps the log's entries as ready-made faces and paints each shown one as a card. The model turns
 * a view row into a face through its list of shown positions; the delegate holds a reference to
 * that model and reads the whole face from it, so the model must outlive the delegate. setFaces()
 * has to be followed by show() for rows to appear, and paint() draws nothing until attached() has
 * supplied the view and its colours.
 */
#include "features/reports/widgets/access_authorization_list.h"

#include <QPainter>

#include <algorithm>

#include "common/widgets/theme_role_colors.h"
#include "theme/app_theme.h"

namespace {

// Both cardHeight() and paint() count with these, so the measured height and the drawn lines move
// together.
constexpr int logCardPadding = 14;
constexpr int logCardTitleHeight = 22;
constexpr int logCardLineHeight = 20;
constexpr int logCardGap = 4;

}  // namespace

AccessAuthorizationListModel::AccessAuthorizationListModel(QObject* parent)
    : QAbstractListModel(parent) {}

AccessAuthorizationListModel::~AccessAuthorizationListModel() = default;

void AccessAuthorizationListModel::setFaces(QList<AccessAuthorizationCardFace> faces) {
    beginResetModel();
    _faces = std::move(faces);
    // The positions belonged to the former faces and could point past the end of the new ones; the
    // model has no rows until show() is called.
    _shown.clear();
    endResetModel();
}

// The positions must be valid for the present faces, since they are not checked here and face()
// looks them up directly.
void AccessAuthorizationListModel::show(QList<int> shown) {
    beginResetModel();
    _shown = std::move(shown);
    endResetModel();
}

const AccessAuthorizationCardFace& AccessAuthorizationListModel::face(int row) const {
    // With positions 2 and 5 shown, row 1 gives the face at 5. The reference holds only until the
    // faces are replaced.
    return _faces.at(_shown.at(row));
}

int AccessAuthorizationListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is an entry, and entries have no children.
    return parent.isValid() ? 0 : int(_shown.size());
}

QVariant AccessAuthorizationListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _shown.size()) return {};
    if (role == Qt::DisplayRole) return face(index.row()).action;
    return {};
}

AccessAuthorizationCardDelegate::AccessAuthorizationCardDelegate(
    const AccessAuthorizationListModel& model)
    : _model(model) {}

AccessAuthorizationCardDelegate::~AccessAuthorizationCardDelegate() = default;

void AccessAuthorizationCardDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
}

int AccessAuthorizationCardDelegate::cardHeight(int width, bool grid,
                                                const QModelIndex& index) const {
    Q_UNUSED(width)
    Q_UNUSED(grid)
    int height = 2 * logCardPadding + logCardTitleHeight + logCardGap + logCardLineHeight;
    if (index.isValid() && _model.face(index.row()).requester) height += logCardGap + logCardLineHeight;
    return height;
}

void AccessAuthorizationCardDelegate::paint(QPainter& p, const QRect& card,
                                            const QModelIndex& index, bool grid,
                                            bool hovered) const {
    Q_UNUSED(grid)
    Q_UNUSED(hovered)
    if (!index.isValid() || !_colors || !_view) return;
    const AccessAuthorizationCardFace& face = _model.face(index.row());
    const QColor background = _view->palette().color(QPalette::AlternateBase);
    const QColor hint = _colors->text(QStringLiteral("hint"));
    const QColor body = _colors->text(QStringLiteral("bodyText"));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hint.lighter(160), 1));
    p.setBrush(background);
    // The half-pixel inset puts the one-pixel outline on pixel centres and keeps it inside the
    // card.
    p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    const QRect inner = card.adjusted(logCardPadding, logCardPadding, -logCardPadding, -logCardPadding);
    const QFont timeFont = robotoRegular(11);
    // The time is measured first because it is drawn whole; the title gets what is left and is cut
    // to fit.
    const int timeWidth = QFontMetrics(timeFont).horizontalAdvance(face.time);
    p.setFont(timeFont);
    p.setPen(hint);
    // QRect::right() is one less than left plus width, hence the added 1. With inner starting at
    // 14, 300 wide, and a time of 30, the time starts at 284 and the title ends at 274, which
    // leaves the gap of 10.
    p.drawText(QRect(inner.right() + 1 - timeWidth, inner.top(), timeWidth, logCardTitleHeight),
               Qt::AlignRight | Qt::AlignVCenter, face.time);
    const QFont titleFont = robotoBold(14);
    // Keeps the width from going negative on a very narrow card.
    const QRect title(inner.left(), inner.top(), std::max(0, inner.width() - timeWidth - 10),
                      logCardTitleHeight);
    p.setFont(titleFont);
    p.setPen(body);
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(titleFont).elidedText(face.action, Qt::ElideRight, title.width()));

    const QFont lineFont = robotoRegular(13);
    const QFontMetrics metrics(lineFont);
    p.setFont(lineFont);
    int y = inner.top() + logCardTitleHeight + logCardGap;
    // y is captured by reference and each call moves it down by 24, so the order of the calls is
    // the order of the lines.
    const auto line = [&](const QString& text, const QColor& colour) {
        p.setPen(colour);
        p.drawText(QRect(inner.left(), y, inner.width(), logCardLineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(text, Qt::ElideRight, inner.width()));
        y += logCardLineHeight + logCardGap;
    };
    line(face.authorizer, body);
    if (face.requester) line(*face.requester, hint);
}

QList<EntityCardDelegate::Action> AccessAuthorizationCardDelegate::actions(
    const QRect& card, const QModelIndex& index, bool grid) const {
    Q_UNUSED(card)
    Q_UNUSED(index)
    Q_UNUSED(grid)
    return {};
}
