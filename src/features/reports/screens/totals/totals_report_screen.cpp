/*
 * Shows a period's totals, with a header card, one card per employee and a way to export, change
 * the period or open an employee. The constructor builds the page once, then follows the
 * controller and starts its load; rebuild() carries the controller's lines and period into the
 * widgets. User actions go the other way: a pull reloads the controller, a chosen period is set on
 * it, and a tapped card passes its line and the current period to openDetail. The controller
 * belongs to the screen, so the coroutines here hold it by QPointer.
 */
#include "features/reports/screens/totals/totals_report_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/pull_to_refresh.h"
#include "features/reports/controllers/totals_report_controller.h"
#include "features/reports/helpers/staff_earning_texts.h"
#include "features/reports/helpers/totals_export.h"
#include "features/reports/widgets/report_export_action.h"
#include "features/reports/widgets/report_ui.h"
#include "features/reports/widgets/totals_employee_cards.h"
#include "features/reports/widgets/totals_hero_card.h"
#include "helper/runtime/detached_task.h"
#include "interface/date_range_picker.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Page indexes in _body: the constructor inserts the spinner first, then the page.
enum TotalsBody { totalsLoading, totalsPage };

const QString totalsReportName = QStringLiteral("resumo geral");

QColor totalsBlue() {
    return QColor::fromRgba(TotalsExport::accent);
}

// The by-value QPointer stays with the coroutine; when the controller is already gone, the task
// ends without loading.
QCoro::Task<> reloadTotals(QPointer<TotalsReportController> report) {
    if (report) co_await report->load();
}

}  // namespace

TotalsReportScreen::TotalsReportScreen(TotalsReportDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("totalsReportScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // Ownership passes to the screen. The controller must not be null, as it is used unchecked
    // from here on, unlike the picker and openDetail, which may be missing.
    _deps.controller->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The export copies the lines before it first waits; the controller is the screen's.
    const TotalsReportController* report = _deps.controller;
    // The callbacks read the controller when they are called, not now, so an export works on the
    // lines loaded by then.
    ReportExportRun exporting;
    exporting.hasRows = [report] { return !report->lines().isEmpty(); };
    exporting.run = [report](bool pdf) {
        return pdf ? TotalsExport::exportPdf(report) : TotalsExport::exportExcel(report);
    };
    _export = new ReportExportAction(MaterialIcons::share, totalsBlue(), std::move(exporting));
    column->addWidget(
        new CustomAppBarWidget(QStringLiteral("Resumo Geral"), true, {}, _export, this));
    _body = new QStackedWidget(this);
    auto* spinner = new CircularProgressWidget(_body);
    spinner->setObjectName(QStringLiteral("totalsLoading"));
    spinner->setColor(totalsBlue());
    _body->insertWidget(totalsLoading, ReportUi::centred(spinner, _body));
    _body->insertWidget(totalsPage, buildPage());
    column->addWidget(_body, 1);
    // Comes after buildPage(), because rebuild() uses the header card, the model and the empty
    // state without checks.
    new ControllerFollower(this, {_deps.controller}, [this] { rebuild(); });
    // The task begins at the call and runs to its first suspension, so the rebuild() below draws
    // the state that load() left.
    runDetached(_deps.controller->load(), totalsReportName);
    rebuild();
}

TotalsReportScreen::~TotalsReportScreen() = default;

// Puts the header card, the section title, the list and the empty state into one scrolling column.
// List and empty state are both built here, and rebuild() decides which of them is visible.
QWidget* TotalsReportScreen::buildPage() {
    auto* page = new QWidget(_body);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _scroll = new QScrollArea(page);
    _scroll->setObjectName(QStringLiteral("totalsScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    auto* content = new QWidget(_scroll);
    content->setProperty("themeRole", QStringLiteral("scaffold"));
    content->setAttribute(Qt::WA_StyledBackground);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(16, 14, 16, 16);
    inner->setSpacing(10);
    _hero = new TotalsHeroCard(content);
    // The click handler cannot wait for the sheet, so the coroutine is started detached, with a
    // name for the task.
    connect(_hero, &TotalsHeroCard::periodClicked, this,
            [this] { runDetached(pickDateRange(), QStringLiteral("período do resumo geral")); });
    inner->addWidget(_hero);
    inner->addSpacing(6);
    _section = ReportUi::label(QStringLiteral("POR FUNCIONÁRIO"), "totalsSection", robotoBold(12),
                               "hint", content);
    inner->addWidget(_section);
    // The model comes before the view, since both the view and its delegate are given it.
    _cards = new TotalsEmployeeModel(this);
    EntityGridView::Options options;
    options.isGrid = true;
    // The page scrolls it.
    options.growsWithContent = true;
    _list = new EntityGridView(_cards, std::make_unique<TotalsEmployeeDelegate>(*_cards), options,
                               content);
    _list->setObjectName(QStringLiteral("totalsEmployees"));
    _list->setColumnsFor([](const QWidget* view) { return ReportUi::cardColumns(view); });
    // The view reports a row number; tapped() checks it and finds the employee's line in the
    // model.
    connect(_list, &EntityGridView::triggered, this, [this](int row) { tapped(row); });
    inner->addWidget(_list);
    _empty = buildEmptyState(content);
    inner->addWidget(_empty, 1);
    // With lines the room left goes below them; without, the empty state fills it.
    inner->addStretch(0);
    _scroll->setWidget(content);
    // The page pulls even when it is short.
    _pull = new PullToRefresh(
        _scroll,
        [report = QPointer<TotalsReportController>(_deps.controller)] {
            return reloadTotals(report);
        },
        totalsReportName, page);
    _pull->setSpinnerColor(totalsBlue());
    _pull->pullOnF5(this);
    column->addWidget(_pull);
    column->addWidget(_scroll, 1);
    return page;
}

// Besides the message it offers a button for another period, which opens the same sheet as the
// header card.
QWidget* TotalsReportScreen::buildEmptyState(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("totalsEmptyState"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 30, 0, 30);
    column->setSpacing(10);
    // Paired with the equal stretch at the end, this keeps the contents in the vertical middle of
    // the room the box is given.
    column->addStretch(1);
    QLabel* icon = ReportUi::glyph(MaterialIcons::summarize, "totalsEmptyIcon", 40, nullptr, box);
    // Twice the 40px radius set in the style below, so the tinted background is a circle.
    icon->setFixedSize(80, 80);
    icon->setStyleSheet(QStringLiteral("color: %1; background-color: %2; border-radius: 40px;")
                            .arg(ReportUi::css(ReportUi::onCard(totalsBlue(), this)),
                                 ReportUi::css(totalsBlue(), 0.10F)));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* title = ReportUi::label(QStringLiteral("Nenhum registro no período"), "totalsEmpty",
                                    robotoMedium(15), "hint", box);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* change = new QPushButton(QStringLiteral("Alterar período"), box);
    change->setObjectName(QStringLiteral("totalsChangePeriod"));
    change->setCursor(Qt::PointingHandCursor);
    QFont underlined = robotoMedium(13);
    underlined.setUnderline(true);
    change->setFont(underlined);
    change->setFlat(true);
    change->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; }")
            .arg(ReportUi::css(ReportUi::onCard(totalsBlue(), this))));
    connect(change, &QPushButton::clicked, this,
            [this] { runDetached(pickDateRange(), QStringLiteral("período do resumo geral")); });
    column->addWidget(change, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

// Tells which page is on show, as set by the last rebuild(), and does not ask the controller.
bool TotalsReportScreen::isLoading() const {
    return _body->currentIndex() == totalsLoading;
}

bool TotalsReportScreen::isExporting() const {
    return _export->isExporting();
}

// Opens the period sheet on the current dates and sets the chosen ones on the controller. The
// screen may be closed while the sheet is open, so no member is touched after the wait, just
// locals kept in the coroutine.
QCoro::Task<> TotalsReportScreen::pickDateRange() {
    // Turns null if the controller is deleted with the screen during the wait.
    QPointer<TotalsReportController> report(_deps.controller);
    DateRangePicker* picker = _deps.picker;
    if (!picker) co_return;
    // The sheet's own default accent.
    const DateRangePickerOptions defaultLook;
    // The look is a named local, so it lives in the coroutine for as long as the sheet is awaited.
    const std::optional<QPair<QDate, QDate>> chosen =
        co_await picker->pickRange(report->dateFrom().date(), report->dateTo().date(), defaultLook);
    // Without a choice the period stays as it is; without a controller there is nothing left to
    // set it on.
    if (!chosen || !report) co_return;
    // Both ends are passed as midnight at the start of the chosen day: picking 1 to 31 March gives
    // 1 March 00:00 and 31 March 00:00.
    report->setDateRange(QDateTime(chosen->first, QTime(0, 0)),
                         QDateTime(chosen->second, QTime(0, 0)));
}

// Does nothing for a row outside the model or when no openDetail was given. With 5 cards, rows 0
// to 4 pass and 5 is ignored.
void TotalsReportScreen::tapped(int row) {
    if (row < 0 || row >= _cards->rowCount() || !_deps.openDetail) return;
    const TotalsReportController& report = *_deps.controller;
    // The line comes from the model behind the cards, so it is the one that was tapped, and the
    // period goes along so that the detail can cover the same dates.
    _deps.openDetail(_cards->face(row).line, report.dateFrom(), report.dateTo());
}

// During a load it switches to the spinner and returns, leaving the earlier figures in place
// underneath. Once loaded, it fills the header card and the list before showing the page.
void TotalsReportScreen::rebuild() {
    const TotalsReportController& report = *_deps.controller;
    if (report.isLoading()) {
        _body->setCurrentIndex(totalsLoading);
        return;
    }
    _hero->setPeriodText(StaffEarningTexts::periodChip(report.dateFrom(), report.dateTo()));
    // The header's sums come from the same lines as the cards, so the two agree after each pass.
    _hero->setSums(sumEmployeeTotals(report.lines()));
    _cards->setLines(report.lines());
    // With no lines the title and the list give way to the empty state, while the header card
    // stays, so the period can still be changed from there.
    const bool hasLines = !report.lines().isEmpty();
    _section->setVisible(hasLines);
    _list->setVisible(hasLines);
    _empty->setVisible(!hasLines);
    _body->setCurrentIndex(totalsPage);
}
