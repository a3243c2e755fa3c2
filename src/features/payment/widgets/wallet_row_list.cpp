/*
 * Shows wallet rows by painting them, without a widget for each. The model holds either
 * withdrawals or payments, one list at a time, and turns an entry into its face when first asked,
 * keeping it for later paints. The delegate reads those faces from the model and draws them with
 * the view's theme colours. It has to be attached to a view before painting, otherwise paint()
 * draws nothing.
 */
#include "features/payment/widgets/wallet_row_list.h"

#include <QFontMetrics>
#include <QPainter>

#include "common/widgets/theme_role_colors.h"
#include "theme/app_theme.h"

namespace {

// Text cut with an ellipsis to the room it has.
void drawText(QPainter& p, const QRect& room, const QString& text, const QFont& font,
              const QColor& colour, Qt::Alignment align) {
    p.setFont(font);
    p.setPen(colour);
    p.drawText(room, int(align), QFontMetrics(font).elidedText(text, Qt::ElideRight, room.width()));
}

}  // namespace

WalletRowModel::WalletRowModel(QObject* parent) : QAbstractListModel(parent) {}

WalletRowModel::~WalletRowModel() = default;

void WalletRowModel::setRequests(const QList<WithdrawModel>& requests) {
    beginResetModel();
    _requests = requests;
    _payments.clear();
    _showsPayments = false;
    // One empty slot per row. This drops the old faces even when the new list is equally long, and
    // it comes before endResetModel() because views may ask for the row count right then.
    _faces.assign(std::size_t(requests.size()), std::nullopt);
    endResetModel();
}

void WalletRowModel::setPayments(const QList<Transactions>& payments) {
    beginResetModel();
    _payments = payments;
    _requests.clear();
    _showsPayments = true;
    _faces.assign(std::size_t(payments.size()), std::nullopt);
    endResetModel();
}

// Fills the slot on first use and returns a reference into the cache, which holds only until the
// next setRequests() or setPayments(). The row must be in range; data() and paint() check that
// first.
const WalletRules::RowFace& WalletRowModel::face(int row) const {
    std::optional<WalletRules::RowFace>& kept = _faces.at(std::size_t(row));
    if (!kept)
        kept = _showsPayments ? WalletRules::paymentRow(_payments.at(row))
                              : WalletRules::withdrawRow(_requests.at(row));
    return *kept;
}

int WalletRowModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(_faces.size());
}

QVariant WalletRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) return {};
    const WalletRules::RowFace& row = face(index.row());
    return row.amount + QLatin1Char(' ') + row.detail;
}

WalletRowDelegate::WalletRowDelegate(const WalletRowModel& model, bool dividerUnderLast)
    : _model(model), _dividerUnderLast(dividerUnderLast) {}

WalletRowDelegate::~WalletRowDelegate() = default;

void WalletRowDelegate::attached(QAbstractScrollArea* view) {
    _view = view;
    _colors = std::make_unique<ThemeRoleColors>(view);
}

int WalletRowDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    // The width does not matter because long texts are cut, not wrapped.
    Q_UNUSED(width)
    Q_UNUSED(grid)
    Q_UNUSED(index)
    return rowHeight;
}

QList<EntityCardDelegate::Action> WalletRowDelegate::actions(const QRect& card,
                                                             const QModelIndex& index,
                                                             bool grid) const {
    Q_UNUSED(card)
    Q_UNUSED(index)
    Q_UNUSED(grid)
    return {};
}

void WalletRowDelegate::paint(QPainter& painter, const QRect& card, const QModelIndex& index,
                              bool grid, bool hovered) const {
    Q_UNUSED(grid)
    Q_UNUSED(hovered)
    if (!_view || !_colors || !index.isValid() || index.row() >= _model.rowCount()) return;
    const WalletRules::RowFace& face = _model.face(index.row());
    // Leaves 8 pixels free above, and below 8 more plus 1 for the divider. A card 60 high leaves
    // 43, split into 21 for the upper line and 22 for the lower.
    const QRect inner = card.adjusted(0, 8, 0, -9);
    const int half = inner.height() / 2;
    const QRect top(inner.left(), inner.top(), inner.width(), half);
    const QRect bottom(inner.left(), inner.top() + half, inner.width(), inner.height() - half);
    const QFont bold = robotoBold(16);
    const QFont small = robotoRegular(13);
    const QFont status = robotoMedium(14);
    // The wider of time and status sets the room both left texts give up, plus a gap of 10. With
    // widths 80 and 50 in a 300-pixel card, amount and detail each get 210.
    const int rightWidth = qMax(QFontMetrics(small).horizontalAdvance(face.time),
                                QFontMetrics(status).horizontalAdvance(face.status));
    const QRect leftTop = top.adjusted(0, 0, -(rightWidth + 10), 0);
    const QRect leftBottom = bottom.adjusted(0, 0, -(rightWidth + 10), 0);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    drawText(painter, leftTop, face.amount, bold, _colors->text("bodyText"), left);
    drawText(painter, leftBottom, face.detail, small, _colors->text("disabledText"), left);
    drawText(painter, top, face.time, small, _colors->text("bodyText"), right);
    if (!face.status.isEmpty())
        drawText(painter, bottom, face.status, status,
                 _colors->text(QString::fromLatin1(WalletRules::toneRole(face.tone))), right);
    // Of three rows, index 2 is the last and gets its line only if _dividerUnderLast is set. The
    // line lies on card.bottom(), which in a QRect is still inside the card.
    const bool last = index.row() + 1 == _model.rowCount();
    if (!last || _dividerUnderLast)
        painter.fillRect(QRect(card.left(), card.bottom(), card.width(), 1),
                         _colors->text("disabledText"));
}
