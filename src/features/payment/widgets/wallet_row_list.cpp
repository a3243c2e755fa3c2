#include "features/payment/widgets/wallet_row_list.h"

#include <QPainter>

#include "common/widgets/theme_role_colors.h"
#include "features/reports/widgets/report_card_painting.h"
#include "theme/app_theme.h"

namespace {

QString faceName(const WalletRules::RowFace& face) {
    return face.amount + QLatin1Char(' ') + face.detail;
}

}  // namespace

WalletRowModel::WalletRowModel(QObject* parent)
    : ReportCardModel<WalletRules::RowFace>(faceName, parent) {}

WalletRowModel::~WalletRowModel() = default;

void WalletRowModel::setRequests(const QList<WithdrawModel>& requests) {
    QList<WalletRules::RowFace> faces;
    faces.reserve(requests.size());
    for (const WithdrawModel& request : requests) faces.append(WalletRules::withdrawRow(request));
    resetFaces(std::move(faces));
}

void WalletRowModel::setPayments(const QList<Transactions>& payments) {
    QList<WalletRules::RowFace> faces;
    faces.reserve(payments.size());
    for (const Transactions& payment : payments) faces.append(WalletRules::paymentRow(payment));
    resetFaces(std::move(faces));
}

WalletRowDelegate::WalletRowDelegate(const WalletRowModel& model, bool dividerUnderLast)
    : _model(model), _dividerUnderLast(dividerUnderLast) {}

WalletRowDelegate::~WalletRowDelegate() = default;

int WalletRowDelegate::cardHeight(int width, bool grid, const QModelIndex& index) const {
    Q_UNUSED(width)
    Q_UNUSED(grid)
    Q_UNUSED(index)
    return rowHeight;
}

void WalletRowDelegate::paint(QPainter& painter, const QRect& card, const QModelIndex& index,
                              bool grid, bool hovered) const {
    Q_UNUSED(grid)
    Q_UNUSED(hovered)
    if (!painting() || !index.isValid() || index.row() >= _model.rowCount()) return;
    const WalletRules::RowFace& face = _model.face(index.row());
    const QRect inner = card.adjusted(0, 8, 0, -9);
    const int half = inner.height() / 2;
    const QRect top(inner.left(), inner.top(), inner.width(), half);
    const QRect bottom(inner.left(), inner.top() + half, inner.width(), inner.height() - half);
    QFont bold = robotoBold(16);
    QFont small = robotoRegular(13);
    const int rightWidth = qMax(ReportCardPainting::widthOf(face.time, small),
                                ReportCardPainting::widthOf(face.status, robotoMedium(14)));
    const QRect leftTop = top.adjusted(0, 0, -(rightWidth + 10), 0);
    const QRect leftBottom = bottom.adjusted(0, 0, -(rightWidth + 10), 0);
    ReportCardPainting::text(painter, leftTop, face.amount, bold, colors().text("bodyText"));
    ReportCardPainting::text(painter, leftBottom, face.detail, small,
                             colors().text("disabledText"));
    ReportCardPainting::text(painter, top, face.time, small, colors().text("bodyText"),
                             Qt::AlignRight | Qt::AlignVCenter);
    if (!face.status.isEmpty())
        ReportCardPainting::text(
            painter, bottom, face.status, robotoMedium(14),
            colors().text(QString::fromLatin1(WalletRules::toneRole(face.tone))),
            Qt::AlignRight | Qt::AlignVCenter);
    const bool last = index.row() + 1 == _model.rowCount();
    if (!last || _dividerUnderLast)
        painter.fillRect(QRect(card.left(), card.bottom(), card.width(), 1),
                         colors().text("disabledText"));
}
