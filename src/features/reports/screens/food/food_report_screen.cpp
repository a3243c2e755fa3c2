/*
 * Shows the food sales of a period from a report controller that outlives the screen. The
 * constructor lays out the widgets, resets the dates and starts the first load; after that the
 * controller's changes lead to rebuild, which writes its state into the period button, figures,
 * chart and cards. User actions go the other way: a chosen period or the request for another page
 * is handed to the controller, and the screen waits for the change to come back. A food list
 * without a value means loading, while an empty one is a finished result.
 */
#include "features/reports/screens/food/food_report_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/reports/controllers/report_controller.h"
#include "features/reports/helpers/campaign_food_report_texts.h"
#include "features/reports/widgets/food_order_details_bottom_sheet_widget.h"
#include "features/reports/widgets/food_report_details_card_widget.h"
#include "features/reports/widgets/line_chart_widget.h"
#include "features/reports/widgets/paged_report_body.h"
#include "features/reports/widgets/report_figure_chip.h"
#include "features/reports/widgets/report_ui.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "interface/date_range_picker.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// fromRgba keeps the alpha stored in the constant; the QColor constructor that takes a QRgb would
// ignore it.
QColor foodOrange() {
    return QColor::fromRgba(CampaignFoodReportTexts::foodOrange);
}

}  // namespace

// deps.controller is dereferenced in the initialiser list and must not be null. The picker may be,
// and pickDateRange checks for it.
FoodReportScreen::FoodReportScreen(FoodReportScreenDeps deps, QWidget* parent)
    : QWidget(parent), _controller(*deps.controller), _deps(deps) {
    setObjectName(QStringLiteral("foodReportScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("food_report")), true,
                                             {}, nullptr, this));
    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 4);
    _period = PagedReportBody::periodButton(foodOrange(), QStringLiteral("foodReportPeriod"), bar);
    // A click handler cannot await, so the picker coroutine is started detached.
    connect(_period, &QPushButton::clicked, this, [this] {
        runDetached(pickDateRange(), QStringLiteral("período do relatório de produtos"));
    });
    barRow->addWidget(_period, 1);
    column->addWidget(bar);
    // The paging callback captures the controller pointer instead of the screen, since it needs
    // nothing else.
    ReportController* controller = &_controller;
    _body = new PagedReportBody(
        {foodOrange(), MaterialIcons::fastfood, Messages::text(QStringLiteral("no_food_found")),
         QStringLiteral("foodReport")},
        [controller] { controller->loadNextFoodPage(); }, this);
    _body->top()->addWidget(buildFigures());
    _chart = new LineChartWidget(_controller, this);
    _body->top()->addWidget(_chart);
    _body->top()->addWidget(ReportUi::label(Messages::text(QStringLiteral("food_list")),
                                            "foodReportHeading", robotoBold(16), "bodyText", this));
    column->addWidget(_body, 1);
    // The follower is set up before the dates are reset and the load begins, so changes announced
    // from then on can reach rebuild.
    new ControllerFollower(this, {&_controller}, [this] { rebuild(); });
    // Every opening starts on the last 30 days, whatever was chosen before.
    _controller.initSetDate();
    // The request takes its period from from() and to(), so initSetDate has to come before it.
    runDetached(
        _controller.getFoodReportList(_controller.from(), QStringLiteral("1"), _controller.to()),
        QStringLiteral("relatório de produtos"));
    // Draws the current state at once, without waiting for the controller's first notice.
    rebuild();
}

FoodReportScreen::~FoodReportScreen() = default;

QWidget* FoodReportScreen::buildFigures() {
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _count = new ReportFigureChip(QStringLiteral("foodReportCount"),
                                  Messages::text(QStringLiteral("food_list")), holder);
    // The label is empty because the kind of average comes with the data; rebuild sets it from
    // avgType.
    _average = new ReportFigureChip(QStringLiteral("foodReportAverage"), QString(), holder);
    _average->setValueElided();
    row->addWidget(_count, 1);
    row->addWidget(_average, 1);
    return holder;
}

QCoro::Task<> FoodReportScreen::pickDateRange() {
    // The controller lives for the process: nothing here needs the screen after the picker.
    DateRangePicker* picker = _deps.picker;
    ReportController* controller = &_controller;
    // Without a picker a click on the period button has no effect.
    if (!picker) co_return;
    DateRangePickerOptions options;
    options.accentColor = foodOrange();
    // The controller keeps its dates as ISO text such as 2024-05-01, while the picker works with
    // QDate, hence the parsing.
    QCoro::Task<std::optional<QPair<QDate, QDate>>> picking =
        picker->pickRange(QDate::fromString(controller->from(), Qt::ISODate),
                          QDate::fromString(controller->to(), Qt::ISODate), std::move(options));
    const std::optional<QPair<QDate, QDate>> chosen = co_await std::move(picking);
    // A cancelled picker returns nullopt and leaves the period as it was.
    if (chosen) controller->setFoodDateRange(chosen->first, chosen->second);
}

// Brings the cards in line with the food list while reusing what it can. With 10 cards and 20
// foods, card 0 is compared with food 0 and card 9 with food 9; if both match, only foods 10 to 19
// get new cards. A shorter list, or none while loading, fails the size test first, which also
// keeps first() and the index within bounds.
void FoodReportScreen::syncCards() {
    const QList<Foods> foods = _controller.foods().value_or(QList<Foods>{});
    // A list that only grew keeps its cards; any other is built anew.
    const bool grew = _cards.size() <= foods.size() &&
                      (_cards.isEmpty() || (_cards.first()->food() == foods.first() &&
                                            _cards.last()->food() == foods[_cards.size() - 1]));
    if (!grew) {
        // deleteLater waits for the event loop, so a card whose own handler is still running is
        // not destroyed under it. The list is cleared right away, so no pointer to a dying card
        // stays in it.
        for (FoodReportDetailsCardWidget* card : std::as_const(_cards)) card->deleteLater();
        _cards.clear();
    }
    for (qsizetype i = _cards.size(); i < foods.size(); ++i) {
        const Foods& food = foods[i];
        // food refers into the local list, which ends with this method; the lambda's capture
        // copies the whole object, so the details can still open later.
        auto* card = new FoodReportDetailsCardWidget(
            food,
            [food] {
                runDetached(FoodOrderDetailsBottomSheetWidget::show(food),
                            QStringLiteral("detalhes do produto"));
            },
            _body->cards()->parentWidget());
        _body->cards()->addWidget(card);
        _cards.append(card);
    }
}

// Shows loading while the food list has no value and otherwise fills every part. An empty list
// takes the second path, and showList is told that it is empty.
void FoodReportScreen::rebuild() {
    _period->setText(CampaignFoodReportTexts::periodText(_controller.from(), _controller.to()));
    if (!_controller.foods()) {
        // With no food list syncCards works on an empty one, so the previous period's cards are
        // removed before the loading state shows.
        syncCards();
        _body->showLoading();
        return;
    }
    const QColor orange = foodOrange();
    // Count, average and its label are optional in the controller; a missing one is shown as zero
    // or as empty text.
    _count->setFigure(QString::number(_controller.foodPageSize().value_or(0)), orange);
    _average->setLabel(_controller.avgType().value_or(QString()));
    _average->setFigure(PriceConverter::convertPrice(_controller.earningAvg().value_or(0)), orange);
    _chart->refresh();
    syncCards();
    _body->showList(_controller.foods()->isEmpty(), _controller.foodPageSize(),
                    _controller.foodOffset(), _controller.foodPaginate());
}
