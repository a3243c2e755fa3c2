/*
 * Lays out one food's card: a top line with icon, name and details link, a divider, then the order
 * count beside the unit price. All of it is built once in the constructor from the stored food,
 * and no method changes it later, so other figures need a new card.
 */
#include "features/reports/widgets/food_report_details_card_widget.h"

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

FoodReportDetailsCardWidget::FoodReportDetailsCardWidget(Foods food,
                                                         std::function<void()> onDetails,
                                                         QWidget* parent)
    : QFrame(parent), _food(std::move(food)) {
    QVBoxLayout* column = ReportDetailsParts::setUpCard(this, QStringLiteral("foodReportCard"));
    // One colour, adapted to this card, serves both the icon and the price so that they match.
    const QColor orange =
        ReportUi::onCard(QColor::fromRgba(CampaignFoodReportTexts::foodOrange), this);
    // The callback is handed on to the top line; the card itself keeps no copy.
    column->addWidget(ReportDetailsParts::cardTop(MaterialIcons::fastfood, orange,
                                                  _food.name.value_or(QString()),
                                                  std::move(onDetails), this));
    column->addWidget(horizontalDivider(this));
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    QLabel* orders =
        ReportUi::label(Messages::text(QStringLiteral("total_order")) + QStringLiteral(" : ") +
                            QString::number(_food.totalOrderCount.value_or(0)),
                        "foodCardOrders", robotoRegular(13), "bodyText", this);
    // The stretch of 1 gives the count the spare width and holds the price at the right. A missing
    // count or price is shown as zero.
    bottom->addWidget(orders, 1, Qt::AlignVCenter);
    bottom->addWidget(ReportDetailsParts::cardAmount(
        Messages::text(QStringLiteral("price")),
        PriceConverter::convertPrice(_food.unitPrice.value_or(0)), orange, this));
    column->addLayout(bottom, 1);
}

FoodReportDetailsCardWidget::~FoodReportDetailsCardWidget() = default;
