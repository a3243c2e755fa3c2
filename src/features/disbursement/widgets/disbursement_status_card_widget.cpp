/*
 * Builds a coloured total card whose two flags are reduced to one tone word in the constructor.
 * That word goes into the object name and into a dynamic property on the card, the badge, the
 * marks and the amount, where style sheet selectors can pick the colours. The amount is formatted
 * once by PriceConverter, and its label is kept so that amountLabel() can hand it out.
 */
#include "features/disbursement/widgets/disbursement_status_card_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/asset_picture.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/themed_label.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"

namespace {

const QString payoutBadgeAsset = QStringLiteral("assets/image/transaction_report_icon.png");
const QString payoutHoldAsset = QStringLiteral("assets/image/on_hold_transaction_icon.png");
constexpr int payoutBadgeSide = 50;

// Tags the label with the role and tone that a style sheet can select on, and returns the same
// label so the call can wrap the one that creates it.
QLabel* payoutToned(QLabel* label, const QString& tone) {
    label->setProperty("themeRole", QStringLiteral("payoutTone"));
    label->setProperty("tone", tone);
    return label;
}

}  // namespace

DisbursementStatusCardWidget::DisbursementStatusCardWidget(double amount, const QString& title,
                                                           bool isPending, bool isCompleted,
                                                           QWidget* parent)
    : QFrame(parent) {
    // Pending is tested first and wins: with both flags set the tone is "pending", with only
    // isCompleted it is "completed", and with neither it is "canceled".
    const QString tone = isPending     ? QStringLiteral("pending")
                         : isCompleted ? QStringLiteral("completed")
                                       : QStringLiteral("canceled");
    setObjectName(QStringLiteral("statusCard_") + tone);
    setProperty("themeRole", QStringLiteral("payoutCard"));
    setProperty("tone", tone);
    // Lets a background set by a style sheet be painted on the card itself.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 8, 16);
    column->setSpacing(0);
    column->addWidget(
        payoutToned(glyphLabel(MaterialIcons::infoOutline, "payoutTone", 16, this), tone), 0,
        Qt::AlignRight);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // The badge, with the hold mark over its top right corner.
    auto* badge = new QWidget(this);
    // The holder is 50 + 8 = 58 pixels a side. With the 50 pixel badge at its bottom left, a strip
    // of 8 pixels stays free above it and to its right, into which the hold mark reaches.
    badge->setFixedSize(payoutBadgeSide + 8, payoutBadgeSide + 8);
    auto* stack = new QGridLayout(badge);
    stack->setContentsMargins(0, 0, 0, 0);
    QLabel* round =
        assetPicture(payoutBadgeAsset, MaterialIcons::receiptLong, "payoutBadge", 28, badge);
    round->setFixedSize(payoutBadgeSide, payoutBadgeSide);
    round->setProperty("themeRole", QStringLiteral("payoutBadge"));
    round->setProperty("tone", tone);
    stack->addWidget(round, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    QLabel* hold = assetPicture(payoutHoldAsset, MaterialIcons::schedule, "payoutTone", 18, badge);
    payoutToned(hold, tone);
    // Both pictures share grid cell 0, 0 and so overlap. Siblings created later are drawn on top,
    // so the hold mark has to be created after the round badge.
    stack->addWidget(hold, 0, 0, Qt::AlignRight | Qt::AlignTop);
    row->addWidget(badge);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    _amount = payoutToned(
        themedLabel(PriceConverter::convertPrice(amount), {"payoutTone", 18, QFont::Bold}, this,
                    QStringLiteral("statusCardAmount")),
        tone);
    // Figures read left to right in every language.
    _amount->setLayoutDirection(Qt::LeftToRight);
    texts->addWidget(_amount);
    texts->addWidget(themedLabel(title, {"bodyText", 13, QFont::Normal, TextWrap::words}, this,
                                 QStringLiteral("statusCardTitle")));
    // The texts take all the spare width, which a long title needs in order to wrap beside the
    // fixed badge.
    row->addLayout(texts, 1);
    column->addLayout(row);
}

DisbursementStatusCardWidget::~DisbursementStatusCardWidget() = default;

// Reads back the property set in the constructor, so the answer and the card's own style selector
// cannot disagree.
QString DisbursementStatusCardWidget::tone() const {
    return property("tone").toString();
}
