/*
 * Loads the campaign and the food report page by page for one period that both share. Each fetch
 * first asks its ReportPaging whether to send the request, and an offset of "1" empties that
 * report's data. After the wait a page counts only if the paging round is unchanged and the needed
 * fields are present; then its rows are appended, the total goes to the paging and listeners are
 * notified.
 */
#include "features/reports/controllers/report_controller.h"

#include <exception>

#include "features/reports/domain/services/report_service_interface.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/date_converter_helper.h"
#include "util/app_logger.h"
#include "util/clock.h"

namespace {

// Uses the same formatter as initSetDate(), so the period's text has one format however it was
// set.
QString reportDay(QDate day) {
    return DateConverter::dateTimeForCoupon(QDateTime(day, QTime(0, 0)));
}

void logUnusable(const QString& report, const QString& why) {
    AppLogger::instance().log(LogCategory::api, report + QStringLiteral(": página ilegível"), why,
                              LogLevel::error);
}

}  // namespace

ReportController::ReportController(ReportServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

ReportController::~ReportController() = default;

// Both ends come from a single reading of the clock, so they lie exactly periodSeconds apart.
// Nothing is fetched or notified here.
void ReportController::initSetDate() {
    const QDateTime now = Clock::now();
    _from = DateConverter::dateTimeForCoupon(now.addSecs(-periodSeconds));
    _to = DateConverter::dateTimeForCoupon(now);
}

// The arguments are taken by value because the coroutine still needs them after its caller has
// moved on. Offset "1" clears the list even when start() then decides against a request.
QCoro::Task<> ReportController::getCampaignReportList(QString from, QString offset, QString to) {
    const ReportPaging::Start start = _campaign.start(offset);
    const bool first = offset == QLatin1String("1");
    if (first) {
        _campaignOrders.reset();
        notify();
    }
    if (start == ReportPaging::Start::repeat) notify();
    if (start != ReportPaging::Start::asking) co_return;
    const quint64 round = _campaign.round();
    std::optional<OrderReportModel> page;
    try {
        page = co_await _service.getCampaignReportList(std::move(from), offset, std::move(to));
    } catch (const std::exception& error) {
        logUnusable(QStringLiteral("Relatório de campanhas"), QString::fromUtf8(error.what()));
    }
    // Another period, or the report opened again, started over meanwhile: this page is not its.
    if (round != _campaign.round() || !page) co_return;
    // A page without its list is logged and dropped before received(), so the rows already shown
    // and the paging total stay as they were.
    if (!page->orders) {
        logUnusable(QStringLiteral("Relatório de campanhas"), QStringLiteral("sem \"orders\""));
        co_return;
    }
    // The list is unset until a usable page arrives, which is also what loadNextCampaignPage()
    // passes to nextPage().
    if (first || !_campaignOrders) _campaignOrders = QList<Orders>{};
    _campaignOrders->append(*page->orders);
    _campaign.received(page->totalSize);
    notify();
}

QCoro::Task<> ReportController::getFoodReportList(QString from, QString offset, QString to) {
    const ReportPaging::Start start = _food.start(offset);
    const bool first = offset == QLatin1String("1");
    if (first) {
        _foodLabels.clear();
        _foodEarnings.clear();
        _earningAvg.reset();
        _foods.reset();
        notify();
    }
    if (start == ReportPaging::Start::repeat) notify();
    if (start != ReportPaging::Start::asking) co_return;
    const quint64 round = _food.round();
    std::optional<FoodReportModel> page;
    try {
        page = co_await _service.getFoodReportList(std::move(from), offset, std::move(to));
    } catch (const std::exception& error) {
        logUnusable(QStringLiteral("Relatório de produtos"), QString::fromUtf8(error.what()));
    }
    if (round != _food.round() || !page) co_return;
    // takeFoodPage() dereferences `earning` and `foods` without a test, so this check has to come
    // first.
    if (!page->earning || !page->avgType || !page->foods) {
        logUnusable(QStringLiteral("Relatório de produtos"),
                    QStringLiteral("sem \"earning\", \"avg_type\" ou \"foods\""));
        co_return;
    }
    takeFoodPage(*page, first);
    _food.received(page->totalSize);
    notify();
}

// Labels and earnings grow together with the foods, page by page, while the average and its type
// are replaced by those of the latest page. A first page starts all three lists afresh.
void ReportController::takeFoodPage(const FoodReportModel& page, bool first) {
    if (first || !_foods) {
        _foods = QList<Foods>{};
        _foodLabels.clear();
        _foodEarnings.clear();
    }
    _foodLabels.append(page.label);
    _foodEarnings.append(*page.earning);
    _foods->append(*page.foods);
    _earningAvg = page.earningAvg;
    _avgType = page.avgType;
}

void ReportController::showCampaignBottomLoader() {
    _campaign.setPaginate(true);
    notify();
}

void ReportController::showFoodBottomLoader() {
    _food.setPaginate(true);
    notify();
}

// Both ends are set before the single notify, so listeners do not see a new start beside an old
// end.
void ReportController::setRange(QDate start, QDate end) {
    _from = reportDay(start);
    _to = reportDay(end);
    notify();
}

// The range is stored first because the fetch reads it from _from and _to; offset "1" starts the
// list over.
void ReportController::setCampaignDateRange(QDate start, QDate end) {
    setRange(start, end);
    runDetached(getCampaignReportList(_from, QStringLiteral("1"), _to),
                QStringLiteral("relatório de campanhas"));
}

void ReportController::setFoodDateRange(QDate start, QDate end) {
    setRange(start, end);
    runDetached(getFoodReportList(_from, QStringLiteral("1"), _to),
                QStringLiteral("relatório de produtos"));
}

// Without a next page nothing changes, not even the loader. Otherwise the loader is switched on
// before the fetch, so it shows during the wait.
void ReportController::loadNextCampaignPage() {
    const std::optional<QString> page = _campaign.nextPage(_campaignOrders.has_value());
    if (!page) return;
    showCampaignBottomLoader();
    runDetached(getCampaignReportList(_from, *page, _to), QStringLiteral("relatório de campanhas"));
}

// Works like loadNextCampaignPage(), with the food report's own paging and list.
void ReportController::loadNextFoodPage() {
    const std::optional<QString> page = _food.nextPage(_foods.has_value());
    if (!page) return;
    showFoodBottomLoader();
    runDetached(getFoodReportList(_from, *page, _to), QStringLiteral("relatório de produtos"));
}
