/*
 * Shows a period of campaign orders held by a ReportController, with a button for the period, a
 * total and a card per order. The constructor builds the widgets, hands rebuild to a follower of
 * the controller, resets the dates and starts the first load. The picker and the paging callback
 * act on the controller alone; what they change reaches the screen when rebuild reads the
 * controller again. The controller outlives the screen, so the orders and dates live there and the
 * screen keeps just its widgets.
 */
#include "features/reports/screens/campaign/campaign_report_screen.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/reports/controllers/report_controller.h"
#include "features/reports/helpers/campaign_food_report_texts.h"
#include "features/reports/widgets/order_transaction_details_bottom_sheet_widget.h"
#include "features/reports/widgets/paged_report_body.h"
#include "features/reports/widgets/report_details_card_widget.h"
#include "features/reports/widgets/report_figure_chip.h"
#include "helper/runtime/detached_task.h"
#include "interface/date_range_picker.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

QColor campaignBlue() {
    // fromRgba keeps the alpha byte of the constant, which the QColor constructor taking a QRgb
    // would ignore.
    return QColor::fromRgba(CampaignFoodReportTexts::campaignBlue);
}

}  // namespace

CampaignReportScreen::CampaignReportScreen(CampaignReportScreenDeps deps, QWidget* parent)
    : QWidget(parent), _controller(*deps.controller), _deps(deps) {
    setObjectName(QStringLiteral("campaignReportScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // Without this attribute a QWidget subclass does not paint a background set by a style sheet.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("campaign_report")),
                                             true, {}, nullptr, this));
    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 4);
    _period =
        PagedReportBody::periodButton(campaignBlue(), QStringLiteral("campaignReportPeriod"), bar);
    connect(_period, &QPushButton::clicked, this, [this] {
        runDetached(pickDateRange(), QStringLiteral("período do relatório de campanhas"));
    });
    barRow->addWidget(_period, 1);
    column->addWidget(bar);
    ReportController* controller = &_controller;
    _body = new PagedReportBody(
        {campaignBlue(), MaterialIcons::campaign, Messages::text(QStringLiteral("no_order_found")),
         QStringLiteral("campaignReport")},
        [controller] { controller->loadNextCampaignPage(); }, this);
    _total = new ReportFigureChip(QStringLiteral("campaignReportTotal"),
                                  Messages::text(QStringLiteral("total_orders")), this);
    _body->top()->addWidget(_total);
    column->addWidget(_body, 1);
    // rebuild dereferences _period, _body and _total, so the follower is made after all three.
    new ControllerFollower(this, {&_controller}, [this] { rebuild(); });
    // Every opening starts on the last 30 days, whatever was chosen before.
    _controller.initSetDate();
    // The dates are read back after initSetDate, so the request and the period button agree.
    runDetached(_controller.getCampaignReportList(_controller.from(), QStringLiteral("1"),
                                                  _controller.to()),
                QStringLiteral("relatório de campanhas"));
    rebuild();
}

CampaignReportScreen::~CampaignReportScreen() = default;

QCoro::Task<> CampaignReportScreen::pickDateRange() {
    // The controller lives for the process: nothing here needs the screen after the picker.
    DateRangePicker* picker = _deps.picker;
    ReportController* controller = &_controller;
    // Without a picker the coroutine ends here and the controller keeps its dates.
    if (!picker) co_return;
    DateRangePickerOptions options;
    options.accentColor = campaignBlue();
    QCoro::Task<std::optional<QPair<QDate, QDate>>> picking =
        picker->pickRange(QDate::fromString(controller->from(), Qt::ISODate),
                          QDate::fromString(controller->to(), Qt::ISODate), std::move(options));
    const std::optional<QPair<QDate, QDate>> chosen = co_await std::move(picking);
    // A picker closed without a choice gives nullopt, and the period stays.
    if (chosen) controller->setCampaignDateRange(chosen->first, chosen->second);
}

// Brings the cards in line with the controller's orders, treating a missing list as an empty one.
// With 10 cards and 20 orders, the first card is compared with order 0 and the last with order 9;
// if both match, cards are added for orders 10 to 19. The size test comes first because it keeps
// that last index inside the list.
void CampaignReportScreen::syncCards() {
    const QList<Orders> orders = _controller.campaignOrders().value_or(QList<Orders>{});
    // A list that only grew keeps its cards; any other is built anew.
    const bool grew = _cards.size() <= orders.size() &&
                      (_cards.isEmpty() || (_cards.first()->order() == orders.first() &&
                                            _cards.last()->order() == orders[_cards.size() - 1]));
    if (!grew) {
        // deleteLater leaves the widgets alive until control returns to the event loop, while the
        // list lets go of them at once.
        for (ReportDetailsCardWidget* card : std::as_const(_cards)) card->deleteLater();
        _cards.clear();
    }
    for (qsizetype i = _cards.size(); i < orders.size(); ++i) {
        const Orders& order = orders[i];
        auto* card = new ReportDetailsCardWidget(
            order, true, campaignBlue(),
            [order] {
                // The lambda owns a copy of the order, since the list it came from ends with this
                // call.
                runDetached(OrderTransactionDetailsBottomSheetWidget::show(order),
                            QStringLiteral("detalhes do pedido de campanha"));
            },
            _body->cards()->parentWidget());
        _body->cards()->addWidget(card);
        _cards.append(card);
    }
}

void CampaignReportScreen::rebuild() {
    _period->setText(CampaignFoodReportTexts::periodText(_controller.from(), _controller.to()));
    // No list means still loading, which differs from a list that came back empty: that one goes
    // on to showList below. The old cards are dropped before the loading state appears.
    if (!_controller.campaignOrders()) {
        syncCards();
        _body->showLoading();
        return;
    }
    _total->setFigure(QString::number(_controller.campaignPageSize().value_or(0)), campaignBlue());
    syncCards();
    _body->showList(_controller.campaignOrders()->isEmpty(), _controller.campaignPageSize(),
                    _controller.campaignOffset(), _controller.campaignPaginate());
}
