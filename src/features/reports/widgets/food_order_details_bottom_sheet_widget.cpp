/*
 * Builds the bottom sheet for one food: a centred name, a rating line, the order count and four
 * amount rows. show() gives Navigation a function that creates the widget and then waits on the
 * task it gets back. The constructor creates every text once from the stored food and puts it into
 * the header and rows layouts that setUpSheet returns. Later resizes only refit the sheet and the
 * width of the name.
 */
#include "features/reports/widgets/food_order_details_bottom_sheet_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "features/reports/helpers/campaign_food_report_texts.h"
#include "features/reports/widgets/report_details_parts.h"
#include "features/reports/widgets/report_elided_label.h"
#include "features/reports/widgets/report_ui.h"
#include "features/reports/widgets/title_with_amount_widget.h"
#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// Written as AARRGGBB: the leading FF is full opacity, which QColor::fromRgba reads as the alpha.
constexpr QRgb starBlue = 0xFF1E88E5;

// The equal stretches before and after the three labels keep caption, star and value together in
// the middle of the line.
QWidget* ratingLine(const Foods& food, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("foodSheetRating"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addStretch(1);
    row->addWidget(
        ReportUi::label(Messages::text(QStringLiteral("average_ratings")) + QStringLiteral(" - "),
                        "foodSheetRatingCaption", robotoRegular(13), "hint", holder));
    QLabel* star = ReportUi::glyph(MaterialIcons::star, "foodSheetStar", 16, nullptr, holder);
    star->setStyleSheet(
        QStringLiteral("color: %1;").arg(ReportUi::css(QColor::fromRgba(starBlue))));
    row->addWidget(star);
    row->addWidget(ReportUi::label(
        CampaignFoodReportTexts::ratingText(food.averageRatings, food.totalRatingsGiven),
        "foodSheetRatingValue", robotoMedium(13), "bodyText", holder));
    row->addStretch(1);
    return holder;
}

// The one row that counts instead of pricing: the orders, as a whole number.
QWidget* countRow(const QString& caption, qint64 count, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("foodSheetOrders"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 4, 0, 4);
    // The caption's stretch of 1 takes the spare width, which pushes the number to the right edge.
    row->addWidget(
        ReportUi::label(caption, "foodSheetOrdersCaption", robotoRegular(14), "bodyText", holder),
        1);
    row->addWidget(ReportUi::label(QString::number(count), "foodSheetOrdersValue",
                                   robotoRegular(14), "bodyText", holder));
    return holder;
}

}  // namespace

// The parameter is moved into _food first, so the body must read _food and not food.
FoodOrderDetailsBottomSheetWidget::FoodOrderDetailsBottomSheetWidget(Foods food, QWidget* parent)
    : QWidget(parent), _food(std::move(food)) {
    _sheet = ReportDetailsParts::setUpSheet(this, QStringLiteral("foodDetailsSheet"));
    const ReportDetailsParts::Sheet& sheet = _sheet;
    QFrame* const panel = _sheet.panel;
    _name = new ReportElidedLabel(_food.name.value_or(QString()), panel);
    _name->setObjectName(QStringLiteral("foodSheetName"));
    _name->setFont(robotoBold(15));
    _name->setProperty("themeRole", QStringLiteral("bodyText"));
    _name->setAlignment(Qt::AlignCenter);
    sheet.header->addWidget(_name, 0, Qt::AlignHCenter);
    sheet.header->addWidget(ratingLine(_food, panel));
    sheet.rows->addWidget(countRow(Messages::text(QStringLiteral("total_order")),
                                   _food.totalOrderCount.value_or(0), panel));
    // The rows appear in the order of this array, and each first entry is a message key. An amount
    // the food lacks becomes a row with 0 instead of being left out.
    const std::pair<const char*, std::optional<double>> amounts[] = {
        {"order_amount", _food.unitPrice},
        {"total_discount", _food.totalDiscountGiven},
        {"average_sales_value", _food.averageSaleValue},
        {"total_amount", _food.totalAmountSold}};
    for (const auto& [key, amount] : amounts)
        sheet.rows->addWidget(new TitleWithAmountWidget(Messages::text(QLatin1String(key)),
                                                        amount.value_or(0), panel));
}

FoodOrderDetailsBottomSheetWidget::~FoodOrderDetailsBottomSheetWidget() = default;

// The lambda keeps its own copy of the food for building the sheet. The QVariant the view ends
// with is dropped, so callers learn only that the sheet has closed.
QCoro::Task<> FoodOrderDetailsBottomSheetWidget::show(Foods food) {
    QCoro::Task<QVariant> shown = Navigation::showView(
        ViewKind::bottomSheet, [food] { return new FoodOrderDetailsBottomSheetWidget(food); });
    co_await std::move(shown);
}

void FoodOrderDetailsBottomSheetWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ReportDetailsParts::fitSheet(this, _sheet);
    // The name takes at most 80 % of the window's width.
    _name->setFixedWidth(std::min(_name->fontMetrics().horizontalAdvance(_name->fullText()) + 4,
                                  static_cast<int>(window()->width() * 0.8)));
}
