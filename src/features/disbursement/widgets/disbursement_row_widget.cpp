/*
 * Lays out one payout as two columns over a divider and turns a left click on it into the callback
 * given at construction. The constructor asks PayoutReportTexts for the four texts and puts each
 * into a themed label, so the row shows the record as it was then and keeps no copy of it. Only
 * the callback is stored, and the mouse release handler is where it runs.
 */
#include "features/disbursement/widgets/disbursement_row_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/widgets/horizontal_divider.h"
#include "common/widgets/themed_label.h"
#include "features/disbursement/helpers/payout_report_texts.h"

DisbursementRowWidget::DisbursementRowWidget(const Disbursements& payout,
                                             std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), _onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(themedLabel(PayoutReportTexts::amountText(payout),
                                {"bodyText", 15, QFont::Bold}, this,
                                QStringLiteral("payoutAmount")));
    left->addWidget(themedLabel(PayoutReportTexts::methodLine(payout),
                                {"disabledText", 13, QFont::Normal, TextWrap::words}, this,
                                QStringLiteral("payoutMethod")));
    // The stretch of 1 gives this column the spare width, so a long method line wraps here while
    // the date and status keep their own width.
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    QLabel* date = themedLabel(PayoutReportTexts::dateText(payout), {"bodyText", 12}, this,
                               QStringLiteral("payoutDate"));
    date->setAlignment(Qt::AlignRight);
    right->addWidget(date, 0, Qt::AlignRight);
    right->addWidget(
        themedLabel(PayoutReportTexts::statusText(payout), {"payoutChip", 12, QFont::Medium}, this,
                    QStringLiteral("payoutStatus")),
        0, Qt::AlignRight);
    row->addLayout(right);
    column->addLayout(row);
    column->addWidget(horizontalDivider(this));
}

DisbursementRowWidget::~DisbursementRowWidget() = default;

void DisbursementRowWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends a release to the widget that took the press, so the position can lie outside the
    // row; letting go out there cancels the tap. The callback is tested as well, because calling
    // an empty std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
    // The base handler still runs on this row after the callback, so the callback must not delete
    // the row directly; deleteLater() is fine.
    QFrame::mouseReleaseEvent(event);
}
