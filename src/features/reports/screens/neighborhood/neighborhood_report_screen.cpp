/*
 * Shows delivery orders and fees by neighbourhood for a period, with an export button in the app
 * bar. The constructor builds the bar, the period chip and the body, then starts the fetch; from
 * there the controller's changes lead to rebuild, which shows one of three parts: loading, empty
 * or the card lines. Export, reload and period choice work on the controller directly and capture
 * its pointer instead of the screen. The cards are rows of a model drawn by a delegate, so new
 * data means new rows, not new widgets.
 */
#include "features/reports/screens/neighborhood/neighborhood_report_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/neighborhood_report/controllers/neighborhood_report_controller.h"
#include "features/reports/helpers/neighborhood_export.h"
#include "features/reports/helpers/staff_earning_texts.h"
#include "features/reports/widgets/neighborhood_cards.h"
#include "features/reports/widgets/report_card_painting.h"
#include "features/reports/widgets/report_export_action.h"
#include "features/reports/widgets/report_figure_chip.h"
#include "features/reports/widgets/report_period_chip.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "interface/date_range_picker.h"
#include "theme/material_icons.h"

namespace {

// The leading FF is the alpha. fromRgba reads it, so a value without it would be fully
// transparent.
constexpr QRgb deliveryTeal = 0xFF00796B;
const QString neighborhoodReportName = QStringLiteral("relatório de taxas por bairro");

QColor neighborhoodBrown() {
    return QColor::fromRgba(NeighborhoodExport::accent);
}

// The controller comes in as a parameter because a coroutine keeps its parameters across a
// suspension. Captures would belong to the lambda object, which may be gone by then; the reload
// lambda in buildBody therefore only calls this function.
QCoro::Task<> refreshNeighborhoods(NeighborhoodReportController* report) {
    co_await report->fetchSummary();
}

}  // namespace

// The controller is used without a null check here and in the other methods, so it has to be set.
// The picker may be null.
NeighborhoodReportScreen::NeighborhoodReportScreen(NeighborhoodReportDeps deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("neighborhoodReportScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The controller lives for the process.
    const NeighborhoodReportController* report = _deps.controller;
    ReportExportRun exporting;
    // Asked when needed, not once: the response is missing until a fetch has delivered it, so its
    // presence is tested before its summary is read.
    exporting.hasRows = [report] {
        return report->response() && !report->response()->summary.isEmpty();
    };
    exporting.run = [report](bool pdf) {
        return pdf ? NeighborhoodExport::exportPdf(report)
                   : NeighborhoodExport::exportExcel(report);
    };
    // Created ahead of the app bar, which takes it as an argument; the member is kept for
    // isExporting.
    _export =
        new ReportExportAction(MaterialIcons::download, neighborhoodBrown(), std::move(exporting));
    column->addWidget(
        new CustomAppBarWidget(QStringLiteral("Taxas por Bairro"), true, {}, _export, this));
    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 12, 16, 6);
    _period = new ReportPeriodChip(QStringLiteral("neighborhoodPeriod"), neighborhoodBrown(), bar);
    connect(_period, &ReportPeriodChip::clicked, this,
            [this] { runDetached(pickDateRange(), QStringLiteral("período do relatório")); });
    barRow->addWidget(_period);
    barRow->addStretch(1);
    column->addWidget(bar);
    // The body has to exist before rebuild can run, because rebuild uses the figure chips, the
    // card model and the body without null checks.
    column->addWidget(buildBody(), 1);
    new ControllerFollower(this, {_deps.controller}, [this] { rebuild(); });
    // The loading flag is set before the first drawing, so the spinner shows first.
    runDetached(_deps.controller->fetchSummary(), neighborhoodReportName);
    rebuild();
}

NeighborhoodReportScreen::~NeighborhoodReportScreen() = default;

// Creates the body, its card list and the three figures above the cards. rebuild later fills them
// and chooses which part is visible.
QWidget* NeighborhoodReportScreen::buildBody() {
    _body = new ReportBody(
        neighborhoodBrown(),
        {MaterialIcons::locationOn, QStringLiteral("Nenhum pedido delivery no período"),
         QStringLiteral("Altere o período selecionado")},
        QStringLiteral("neighborhood"), this);
    _cards = new NeighborhoodCardModel(this);
    NeighborhoodReportController* report = _deps.controller;
    // The delegate is built on a reference to the model, so the model is created first. The
    // delegate itself is handed over as a unique_ptr, which passes its ownership to the callee.
    const ReportBody::CardLines made = _body->setCardLines(
        _cards, std::make_unique<NeighborhoodCardDelegate>(*_cards),
        QStringLiteral("neighborhoodCards"), [report] { return refreshNeighborhoods(report); },
        neighborhoodReportName, this);
    _list = made.list;
    // The figures come back as a layout; its parentWidget is the widget the chips must be children
    // of.
    QWidget* totals = made.figures->parentWidget();
    _orders = new ReportFigureChip(QStringLiteral("neighborhoodOrders"), QStringLiteral("Pedidos"),
                                   totals);
    _fees = new ReportFigureChip(QStringLiteral("neighborhoodFees"),
                                 QStringLiteral("Taxa de entrega"), totals);
    _top = new ReportFigureChip(QStringLiteral("neighborhoodTop"), QStringLiteral("Mais pedidos"),
                                totals);
    // A neighbourhood's name can be any length, unlike the two numbers beside it, so this value is
    // cut to fit.
    _top->setValueElided();
    // The same stretch for all three shares the row's width evenly.
    for (ReportFigureChip* chip : {_orders, _fees, _top}) made.figures->addWidget(chip, 1);
    return _body;
}

bool NeighborhoodReportScreen::isExporting() const {
    return _export->isExporting();
}

QCoro::Task<> NeighborhoodReportScreen::pickDateRange() {
    // The controller and the picker live for the process: nothing of the screen is needed after
    // the sheet.
    NeighborhoodReportController* report = _deps.controller;
    DateRangePicker* picker = _deps.picker;
    if (!picker) co_return;
    DateRangePickerOptions options;
    options.accentColor = neighborhoodBrown();
    // Passing a basis is what makes the period sheet show its basis toggle; the food report leaves
    // it unset and gets none.
    options.initialDateBasis = report->dateBasis();
    // The sheet calls this on confirmation, before it closes, so the new basis is already set when
    // setDateRange runs below.
    options.onDateBasisChanged = [report](DateBasis basis) { report->setDateBasis(basis); };
    const std::optional<QPair<QDate, QDate>> chosen = co_await picker->pickRange(
        report->dateFrom().date(), report->dateTo().date(), std::move(options));
    if (!chosen) co_return;
    // Both ends are sent as midnight. For 1 to 31 May the second value is 31 May 00:00, so it
    // names the last day and not its last moment.
    report->setDateRange(QDateTime(chosen->first, QTime(0, 0)),
                         QDateTime(chosen->second, QTime(0, 0)));
}

// Loading is tested before the response, so figures from an earlier fetch are not drawn as current
// while a new one runs.
void NeighborhoodReportScreen::rebuild() {
    const NeighborhoodReportController& report = *_deps.controller;
    _period->setPeriodText(StaffEarningTexts::periodChip(report.dateFrom(), report.dateTo()));
    if (report.isLoading()) {
        _body->showPart(Body::loading);
        return;
    }
    const std::optional<NeighborhoodReportResponse>& response = report.response();
    // A missing response and one without rows look the same to the user. The old rows are cleared
    // so that the model does not keep cards of another period.
    if (!response || response->summary.isEmpty()) {
        _cards->setRows({});
        _body->showPart(Body::empty);
        return;
    }
    _orders->setFigure(QString::number(response->totalOrders), neighborhoodBrown());
    _fees->setFigure(PriceConverter::convertPrice(response->totalDeliveryFee),
                     QColor::fromRgba(deliveryTeal));
    // Without a top neighbourhood the chip shows a dash instead of staying blank.
    _top->setFigure(response->topNeighborhood.value_or(QStringLiteral("—")),
                    QColor::fromRgba(ReportCardPainting::pendingOrange));
    // The rows are set before the part is switched, so the list appears already filled.
    _cards->setRows(response->summary);
    _body->showPart(Body::lines);
}
