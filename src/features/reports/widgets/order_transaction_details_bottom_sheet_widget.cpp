/*
 * Fills a bottom sheet with one order's details: a header with number, payment status, method and
 * receiver, then a row for each amount. show() passes Navigation a function that creates the
 * widget and waits for the task it returns. The constructor writes all texts once from the stored
 * order, and later resizes only refit the sheet.
 */
#include "features/reports/widgets/order_transaction_details_bottom_sheet_widget.h"

#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "features/reports/helpers/campaign_food_report_texts.h"
#include "features/reports/widgets/report_details_parts.h"
#include "features/reports/widgets/report_ui.h"
#include "features/reports/widgets/title_with_amount_widget.h"
#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"
#include "util/messages.h"

// The parameter has been moved from by the time the body runs, so everything below reads _order.
OrderTransactionDetailsBottomSheetWidget::OrderTransactionDetailsBottomSheetWidget(Orders order,
                                                                                   QWidget* parent)
    : QWidget(parent), _order(std::move(order)) {
    _sheet = ReportDetailsParts::setUpSheet(this, QStringLiteral("campaignDetailsSheet"));
    const ReportDetailsParts::Sheet& sheet = _sheet;
    QFrame* const panel = _sheet.panel;
    // An order without a number still gets its title, which then ends after the "#".
    QLabel* title =
        ReportUi::label(Messages::text(QStringLiteral("order")) + QStringLiteral(" # ") +
                            (_order.orderId ? QString::number(*_order.orderId) : QString()),
                        "campaignSheetOrder", robotoBold(15), "bodyText", panel);
    title->setAlignment(Qt::AlignCenter);
    sheet.header->addWidget(title);
    // The same string is shown and used to pick the colour, so a missing status gives an empty
    // text and the colour that paymentStatusColour returns for an empty string.
    const QString status = _order.paymentStatus.value_or(QString());
    const QColor statusColour = ReportUi::onCard(
        QColor::fromRgba(CampaignFoodReportTexts::paymentStatusColour(status)), panel);
    sheet.header->addWidget(ReportDetailsParts::headerLine(
        Messages::text(QStringLiteral("payment_status")) + QStringLiteral(" - "), status,
        statusColour, "campaignSheetStatus", panel));
    // QColor() is an invalid colour: unlike the status, the method and the receiver bring no
    // colour of their own.
    sheet.header->addWidget(ReportDetailsParts::headerLine(
        Messages::text(QStringLiteral("payment_method")) + QStringLiteral(" - "),
        _order.paymentMethod.value_or(QString()), QColor(), "campaignSheetMethod", panel));
    sheet.header->addWidget(ReportDetailsParts::headerLine(
        Messages::text(QStringLiteral("amount_received_by")) + QStringLiteral(" - "),
        _order.amountReceivedBy.value_or(QString()), QColor(), "campaignSheetReceivedBy", panel));
    // Array order is row order. The message keys do not always resemble the fields they stand
    // beside: total_discount shows discountedAmount and total_order_amount shows totalItemAmount,
    // so check the pair before changing either side.
    const std::pair<const char*, std::optional<double>> amounts[] = {
        {"order_amount", _order.orderAmount},
        {"food_discount", _order.itemDiscount},
        {"coupon_discount", _order.couponDiscount},
        {"total_discount", _order.discountedAmount},
        {"vat_tax", _order.tax},
        {"delivery_charge", _order.deliveryCharge},
        {"total_order_amount", _order.totalItemAmount}};
    // Amounts the order lacks are shown as 0, so the sheet has the same rows for every order.
    for (const auto& [key, amount] : amounts)
        sheet.rows->addWidget(new TitleWithAmountWidget(Messages::text(QLatin1String(key)),
                                                        amount.value_or(0), panel));
}

OrderTransactionDetailsBottomSheetWidget::~OrderTransactionDetailsBottomSheetWidget() = default;

// The lambda holds its own copy of the order for creating the widget. The result of the view is
// discarded; awaiting it only tells the caller that the sheet has ended.
QCoro::Task<> OrderTransactionDetailsBottomSheetWidget::show(Orders order) {
    QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::bottomSheet, [order] {
        return new OrderTransactionDetailsBottomSheetWidget(order);
    });
    co_await std::move(shown);
}

void OrderTransactionDetailsBottomSheetWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ReportDetailsParts::fitSheet(this, _sheet);
}
