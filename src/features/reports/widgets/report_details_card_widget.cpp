/*
 * Builds one order's card, once, in the constructor, from the shared pieces of ReportDetailsParts:
 * a top line with the details link, a divider, then the payment lines beside the amount. The order
 * is moved into the card first and the texts are read from that member. An absent order number or
 * payment method shows as empty text, an absent amount as the price of 0.
 */
#include "features/reports/widgets/report_details_card_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/horizontal_divider.h"
#include "features/reports/helpers/campaign_food_report_texts.h"
#include "features/reports/widgets/report_details_parts.h"
#include "features/reports/widgets/report_ui.h"
#include "helper/text/price_converter.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

ReportDetailsCardWidget::ReportDetailsCardWidget(Orders order, bool isCampaign, QColor colour,
                                                 std::function<void()> onDetails, QWidget* parent)
    : QFrame(parent), _order(std::move(order)) {
    // The order number tells the cards apart by object name: order 57 gives
    // "campaignReportCard_57", and an order without a number leaves nothing after the underscore.
    QVBoxLayout* column = ReportDetailsParts::setUpCard(
        this, QStringLiteral("campaignReportCard_") +
                  (_order.orderId ? QString::number(*_order.orderId) : QString()));
    const QColor shown = ReportUi::onCard(colour, this);
    const QString title = Messages::text(QStringLiteral("order")) + QStringLiteral(" # ") +
                          (_order.orderId ? QString::number(*_order.orderId) : QString());
    column->addWidget(ReportDetailsParts::cardTop(
        isCampaign ? MaterialIcons::campaign : MaterialIcons::receiptLong, shown, title,
        std::move(onDetails), this));
    column->addWidget(horizontalDivider(this));
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    // Stretch 1 gives the payment column the spare width, so the amount beside it stays at the
    // card's right.
    bottom->addWidget(buildPaymentColumn(), 1);
    bottom->addWidget(ReportDetailsParts::cardAmount(
        Messages::text(QStringLiteral("order_amount")),
        PriceConverter::convertPrice(_order.orderAmount.value_or(0)), shown, this));
    // The bottom row takes what the top line and the divider leave of the card's fixed height.
    column->addLayout(bottom, 1);
}

ReportDetailsCardWidget::~ReportDetailsCardWidget() = default;

QWidget* ReportDetailsCardWidget::buildPaymentColumn() {
    auto* holder = new QWidget(this);
    auto* lines = new QVBoxLayout(holder);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    auto* status = new QHBoxLayout;
    status->setSpacing(0);
    status->addWidget(
        ReportUi::label(Messages::text(QStringLiteral("payment_status")) + QStringLiteral(" - "),
                        "campaignCardStatusCaption", robotoRegular(12), "hint", holder));
    // An absent status becomes an empty key, and both the text and the colour are looked up with
    // it.
    const QString key = _order.paymentStatus.value_or(QString());
    QLabel* value = ReportUi::label(CampaignFoodReportTexts::paymentStatusOnCard(key),
                                    "campaignCardStatus", robotoMedium(12), nullptr, holder);
    // The label was made with no theme role because its colour depends on the status; the style
    // sheet gives it instead.
    value->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(ReportUi::css(ReportUi::onCard(
                QColor::fromRgba(CampaignFoodReportTexts::paymentStatusColour(key)), this))));
    status->addWidget(value);
    // Takes the spare width after the value, so caption and value stay together at the left and
    // read as one line.
    status->addStretch(1);
    lines->addLayout(status);
    lines->addWidget(
        ReportUi::label(Messages::text(QStringLiteral("payment_method")) + QStringLiteral(" -"),
                        "campaignCardMethodCaption", robotoRegular(12), "hint", holder));
    lines->addWidget(ReportUi::label(_order.paymentMethod.value_or(QString()), "campaignCardMethod",
                                     robotoRegular(12), "bodyText", holder));
    return holder;
}
