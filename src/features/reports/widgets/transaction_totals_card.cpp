/*
 * Builds a tinted, rounded card with an icon and name on one row and an amount under it, all
 * coloured from one base colour. The constructor makes the labels; afterwards setAmount() replaces
 * the figure and each resize decides whether the name still fits.
 */
#include "features/reports/widgets/transaction_totals_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "features/order/widgets/order_details_ui.h"
#include "features/reports/widgets/report_ui.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

TransactionTotalsCard::TransactionTotalsCard(const QString& glyph, const QString& label,
                                             QColor colour, const QString& objectName,
                                             QWidget* parent)
    : QFrame(parent) {
    setObjectName(objectName);
    const QColor ink = ReportUi::onCard(colour, parent);
    // QLabel is itself a QFrame, so the #name in the selector keeps the border and tint off the
    // icon, name and amount.
    setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; border: 1px solid %3; "
                                 "border-radius: 12px; }"
                                 "QLabel { color: %4; background: transparent; }")
                      .arg(objectName, ReportUi::css(colour, 0.10F), ReportUi::css(colour, 0.30F),
                           ReportUi::css(ink)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setSpacing(4);
    head->addWidget(ReportUi::glyph(glyph, "txTotalsIcon", 18, nullptr, this));
    _label = ReportUi::label(label, "txTotalsLabel", robotoMedium(12), nullptr, this);
    // The name never widens the card: below its width it goes instead.
    _label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(_label, 1);
    column->addLayout(head);
    auto* amount = new ElidedLabel(QString(), 1, this);
    amount->setObjectName(QStringLiteral("txTotalsAmount"));
    amount->setFont(robotoBold(15));
    _amount = amount;
    column->addWidget(_amount);
}

TransactionTotalsCard::~TransactionTotalsCard() = default;

void TransactionTotalsCard::setAmount(const QString& amount) {
    // The cast holds because the constructor stores an ElidedLabel in _amount.
    static_cast<ElidedLabel*>(_amount)->setFullText(amount);
}

bool TransactionTotalsCard::showsLabel() const {
    // isHidden() reads the label's own flag, so the answer holds before the card is on screen,
    // when isVisible() would still be false.
    return !_label->isHidden();
}

void TransactionTotalsCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A width of 110 keeps the name, 109 hides it.
    _label->setVisible(event->size().width() >= labelledWidth);
}
