/*
 * Shows what is owed and paid to each employee in a period, under a filter bar and three total
 * chips. The period, the employee filter and the summary are held by the controller, and rebuild()
 * redraws from it when the follower calls. loadAll() gets the staff list before the first summary,
 * so that a filter kept from earlier is settled by then. Payments, exports and a picked period
 * work on the controller and do not need the screen once they have started.
 */
#include "features/reports/screens/staff_earning/staff_earning_report_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/reports/helpers/staff_earning_export.h"
#include "features/reports/helpers/staff_earning_look.h"
#include "features/reports/helpers/staff_earning_texts.h"
#include "features/reports/widgets/employee_filter_dropdown.h"
#include "features/reports/widgets/report_body.h"
#include "features/reports/widgets/report_card_painting.h"
#include "features/reports/widgets/report_export_action.h"
#include "features/reports/widgets/report_figure_chip.h"
#include "features/reports/widgets/report_period_chip.h"
#include "features/reports/widgets/staff_earning_line_cards.h"
#include "features/reports/widgets/staff_earning_mark_paid.h"
#include "features/service_fee/controllers/staff_earning_report.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "interface/date_range_picker.h"
#include "theme/material_icons.h"
#include "util/app_logger.h"

namespace {

QColor reportAccent(const StaffEarningLook& look) {
    return QColor::fromRgba(look.accent);
}

// The line comes by value because the question may stay open while the model gets new lines; the
// period in its text is read from the controller when the question is built.
QCoro::Task<> markLinePaid(const StaffEarningLook* look, StaffEarningReport* report,
                           StaffEarningSummary line) {
    co_await confirmStaffEarningPaid(
        look, report,
        StaffEarningTexts::markPaidQuestion(*look, line, report->dateFrom(), report->dateTo()),
        line.employeeId, line.employeeName);
}

QCoro::Task<> refreshSummary(StaffEarningReport* report) {
    co_await report->fetchSummary();
}

}  // namespace

// deps.controller must not be null, as the rebuild() below dereferences it. The staff controller,
// the picker and openDetail may be missing; the code that uses them tests for that.
StaffEarningReportScreen::StaffEarningReportScreen(const StaffEarningLook& look,
                                                   StaffEarningReportDeps deps, QWidget* parent)
    : QWidget(parent), _look(look), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("staffEarningReportScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The look and the controller live for the process.
    const StaffEarningLook* kind = &_look;
    const StaffEarningReport* report = _deps.controller;
    ReportExportRun exporting;
    // No answer yet and an answer without lines both count as nothing to export.
    exporting.hasRows = [report] {
        return report->summaryResponse() && !report->summaryResponse()->summary.isEmpty();
    };
    exporting.run = [kind, report](bool pdf) {
        return pdf ? StaffEarningExport::exportPdf(kind, report)
                   : StaffEarningExport::exportExcel(kind, report);
    };
    _export =
        new ReportExportAction(MaterialIcons::download, reportAccent(_look), std::move(exporting));
    column->addWidget(new CustomAppBarWidget(_look.reportTitle, true, {}, _export, this));
    column->addWidget(buildFilterBar());
    column->addWidget(buildBody(), 1);
    new ControllerFollower(this, {_deps.controller}, [this] { rebuild(); });
    // Runs before loadAll(), while _asked is still false, so the screen opens on its loading part.
    // The period chip, the lines and the body must exist by now.
    rebuild();
    runDetached(loadAll(), _look.reportTitle);
}

StaffEarningReportScreen::~StaffEarningReportScreen() = default;

QWidget* StaffEarningReportScreen::buildFilterBar() {
    auto* bar = new QWidget(this);
    _filterRow = new QHBoxLayout(bar);
    _filterRow->setContentsMargins(16, 12, 16, 6);
    _filterRow->setSpacing(12);
    _period = new ReportPeriodChip(QStringLiteral("staffEarningPeriod"), reportAccent(_look), bar);
    connect(_period, &ReportPeriodChip::clicked, this,
            [this] { runDetached(pickDateRange(), QStringLiteral("período do relatório")); });
    _filterRow->addWidget(_period);
    // This stretch sits at position 1 only until showEmployees() inserts the dropdown there and
    // pushes it to 2.
    _filterRow->addStretch(1);
    return bar;
}

QWidget* StaffEarningReportScreen::buildBody() {
    _body =
        new ReportBody(reportAccent(_look), {_look.emptyGlyph, _look.emptyTitle, _look.emptyHint},
                       QStringLiteral("staffEarning"), this);
    _lines = new StaffEarningLineModel(this);
    StaffEarningReport* report = _deps.controller;
    const ReportBody::CardLines made = _body->setCardLines(
        _lines, std::make_unique<StaffEarningLineDelegate>(*_lines, _look),
        QStringLiteral("staffEarningLines"), [report] { return refreshSummary(report); },
        _look.reportTitle, this);
    _list = made.list;
    QWidget* totals = made.figures->parentWidget();
    _pending = new ReportFigureChip(QStringLiteral("staffEarningPending"),
                                    QStringLiteral("A pagar"), totals);
    _paid =
        new ReportFigureChip(QStringLiteral("staffEarningPaid"), QStringLiteral("Pago"), totals);
    _total =
        new ReportFigureChip(QStringLiteral("staffEarningTotal"), QStringLiteral("Total"), totals);
    for (ReportFigureChip* chip : {_pending, _paid, _total}) made.figures->addWidget(chip, 1);
    connect(_list, &EntityGridView::triggered, this,
            [this](int row, const QString& action) { tapped(row, action); });
    return _body;
}

bool StaffEarningReportScreen::isExporting() const {
    return _export->isExporting();
}

StaffEarningReportScreen::Body StaffEarningReportScreen::body() const {
    return _body->shown();
}

// The controllers are copied to locals because the screen may be destroyed during the first wait.
// The members are last touched before the second wait, so the guard is checked just once.
QCoro::Task<> StaffEarningReportScreen::loadAll() {
    QPointer<StaffEarningReportScreen> self(this);
    EmployeeController* employees = _deps.employees;
    StaffEarningReport* report = _deps.controller;
    // The staff list is fetched only when the controller has none yet; a list that is present but
    // empty is not fetched again.
    if (employees && !employees->employeeList()) {
        try {
            co_await employees->getEmployeeList();
        } catch (const std::exception& error) {
            // The filter then offers "Todos" alone; the report itself goes on.
            AppLogger::instance().log(LogCategory::api, QStringLiteral("lista de funcionários"),
                                      QString::fromUtf8(error.what()), LogLevel::warning);
        }
    }
    if (!self) co_return;
    showEmployees(employees ? employees->employeeList().value_or(QList<EmployeeModel>{})
                            : QList<EmployeeModel>{});
    // Must be set before the fetch: rebuild() shows the loading part as long as this is false, and
    // would keep the arriving summary hidden.
    _asked = true;
    co_await report->fetchSummary();
}

// Expects to run once per screen, as loadAll() does it: a second call would insert another
// dropdown beside the first.
void StaffEarningReportScreen::showEmployees(QList<EmployeeModel> employees) {
    StaffEarningReport* report = _deps.controller;
    _employeeFilter = new EmployeeFilterDropdown(
        _look.employeeHint, std::move(employees),
        [report](const std::optional<EmployeeModel>& chosen) { report->setEmployeeFilter(chosen); },
        this);
    // The filter kept from the last visit shows as chosen; one the staff list no longer holds is
    // dropped, so the list and the filter always mean the same employees.
    if (const std::optional<qint64> kept = report->employeeFilterId();
        kept && !_employeeFilter->showChosen(*kept))
        report->dropEmployeeFilter();
    _filterRow->insertWidget(1, _employeeFilter, 1);
}

QCoro::Task<> StaffEarningReportScreen::pickDateRange() {
    // The controller and the picker live for the process: nothing of the screen is needed after
    // the sheet.
    StaffEarningReport* report = _deps.controller;
    DateRangePicker* picker = _deps.picker;
    if (!picker) co_return;
    DateRangePickerOptions options;
    options.accentColor = reportAccent(_look);
    const std::optional<QPair<QDate, QDate>> chosen = co_await picker->pickRange(
        report->dateFrom().date(), report->dateTo().date(), std::move(options));
    if (!chosen) co_return;
    // Both ends carry the time 00:00, the last day too: picking 1 to 7 March passes 7 March 00:00
    // and not the end of that day.
    report->setDateRange(QDateTime(chosen->first, QTime(0, 0)),
                         QDateTime(chosen->second, QTime(0, 0)));
}

// An empty action is a tap on the card itself and opens the detail; markPaidAction asks whether to
// mark the line as paid. Other actions and rows outside the model are ignored.
void StaffEarningReportScreen::tapped(int row, const QString& action) {
    if (row < 0 || row >= _lines->rowCount()) return;
    const StaffEarningSummary line = _lines->face(row).line;
    if (action.isEmpty()) {
        if (_deps.openDetail) _deps.openDetail(line);
        return;
    }
    if (action != StaffEarningLineDelegate::markPaidAction) return;
    runDetached(markLinePaid(&_look, _deps.controller, line), _look.reportTitle);
}

// Picks one of three parts in a fixed order: loading wins over a summary still held from an
// earlier fetch, then a missing or empty summary shows the empty part, and only after that are the
// figures and cards filled in.
void StaffEarningReportScreen::rebuild() {
    const StaffEarningReport& report = *_deps.controller;
    _period->setPeriodText(StaffEarningTexts::periodChip(report.dateFrom(), report.dateTo()));
    // Until the first summary is asked for, a summary of an earlier visit is not shown.
    if (!_asked || report.isLoading()) {
        _body->showPart(Body::loading);
        return;
    }
    const std::optional<StaffEarningSummaryResponse>& summary = report.summaryResponse();
    if (!summary || summary->summary.isEmpty()) {
        // Clears the cards of the previous result, so that none remain in the model behind the
        // empty part.
        _lines->setLines({});
        _body->showPart(Body::empty);
        return;
    }
    using namespace ReportCardPainting;
    // The totals are taken from the response as they come, not added up from the lines shown.
    _pending->setFigure(PriceConverter::convertPrice(summary->pendingAmount),
                        QColor::fromRgba(pendingOrange));
    _paid->setFigure(PriceConverter::convertPrice(summary->paidAmount),
                     QColor::fromRgba(paidGreen));
    _total->setFigure(PriceConverter::convertPrice(summary->total), reportAccent(_look));
    _lines->setLines(summary->summary);
    _body->showPart(Body::lines);
}
