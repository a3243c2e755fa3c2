/*
 * Lists the print jobs of a period, with a button to change the period and a body that switches
 * between loading, empty and list pages. The screen owns its period, rows and loading flag;
 * reload() changes the rows and showState() puts everything into the widgets. Loads may overlap
 * and may outlive the screen, so each one checks after its wait that the screen still exists and
 * that no newer load has begun.
 */
#include "features/reports/screens/print_job/print_job_report_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/reports/helpers/print_job_report_rules.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/widgets/print_job_report_list.h"
#include "features/reports/widgets/report_ui.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/clock.h"

namespace {

enum PrintJobBody { jobsLoadingPage, jobsEmptyPage, jobsListPage };

QWidget* printJobEmptyState(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(10);
    QLabel* icon = ReportUi::label(MaterialIcons::print, "printJobReportEmptyIcon",
                               AppFonts::iconFont(56), "hint", box);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* text = ReportUi::label(QStringLiteral("Nenhuma impressão nesse período."),
                               "printJobReportEmpty", robotoRegular(14), "hint", box);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return ReportUi::centred(box, parent);
}

}  // namespace

PrintJobReportScreen::PrintJobReportScreen(PrintJobReportDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("printJobReportScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // The period must be set before the first showState(), which writes it on the button, and
    // before reload(), which asks for its days.
    const QPair<QDateTime, QDateTime> period = PrintJobReportRules::initialPeriod(Clock::now());
    _from = period.first;
    _to = period.second;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new CustomAppBarWidget(QStringLiteral("Relatório de Impressão"), true, {}, nullptr, this));

    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 12, 16, 4);
    _period = new QPushButton(bar);
    _period->setObjectName(QStringLiteral("printJobReportPeriod"));
    _period->setProperty("themeRole", QStringLiteral("outlinedButton"));
    _period->setCursor(Qt::PointingHandCursor);
    _period->setMinimumHeight(40);
    // The button's own text stays empty; the icon and period are child labels in this layout,
    // centred by the stretches on both sides.
    auto* inside = new QHBoxLayout(_period);
    inside->setContentsMargins(12, 0, 12, 0);
    inside->addStretch(1);
    inside->addWidget(ReportUi::label(MaterialIcons::calendarToday, "printJobReportPeriodIcon",
                                  AppFonts::iconFont(18), "accentIcon", _period));
    _periodText =
        ReportUi::label(QString(), "printJobReportPeriodText", robotoMedium(14), "bodyText", _period);
    inside->addWidget(_periodText);
    inside->addStretch(1);
    connect(_period, &QPushButton::clicked, this,
            [this] { runDetached(pickDateRange(), QStringLiteral("período das impressões")); });
    barRow->addWidget(_period);
    column->addWidget(bar);

    _body = new QStackedWidget(this);
    auto* spinner = new CircularProgressWidget(_body);
    spinner->setObjectName(QStringLiteral("printJobReportLoading"));
    _body->insertWidget(jobsLoadingPage, ReportUi::centred(spinner, _body));
    _body->insertWidget(jobsEmptyPage, printJobEmptyState(_body));
    // Created before the view because the delegate takes a reference to it.
    _model = new PrintJobReportListModel(this);
    EntityGridView::Options options;
    options.listSpacing = 10;
    options.margins = QMargins(16, 8, 16, 16);
    _list = new EntityGridView(_model, std::make_unique<PrintJobReportCardDelegate>(*_model),
                               options, _body);
    _list->setObjectName(QStringLiteral("printJobReportList"));
    _body->insertWidget(jobsListPage, _list);
    column->addWidget(_body, 1);

    // A desktop has no pull gesture: F5 loads the period again, as pulling the list down does.
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this,
            [this] { runDetached(reload(), QStringLiteral("relatório de impressão")); });
    // _loading starts as true, so this first call shows the period text and the loading page.
    showState();
    runDetached(reload(), QStringLiteral("relatório de impressão"));
}

PrintJobReportScreen::~PrintJobReportScreen() = default;

QCoro::Task<> PrintJobReportScreen::reload() {
    // Each load takes the next number. If F5 is pressed while load 1 is waiting, the new load is
    // 2, and the answer to 1 finds 1 != 2 and is dropped. It leaves _loading true, which is right
    // because load 2 is still to clear it.
    const int generation = ++_generation;
    _loading = true;
    showState();
    QList<PrintJobReportModel> jobs;
    if (_deps.loadJobs) {
        QPointer<PrintJobReportScreen> self(this);
        const QDate from = _from.date();
        const QDate to = _to.date();
        jobs = co_await _deps.loadJobs(from, to);
        // The pointer is tested first: _generation belongs to the screen and may be read only if
        // the screen still exists after the wait.
        if (!self || generation != _generation) co_return;
    }
    // Evaluated after the answer and on each load, so the rows are filtered by the viewer's
    // restriction as it stands then. Without a loadJobs callback the list is simply empty and the
    // empty page appears.
    const bool restricted = _deps.restrictedViewer && _deps.restrictedViewer();
    _jobs = PrintJobReportRules::shownJobs(std::move(jobs), restricted, _deps.isOwnName);
    _loading = false;
    showState();
}

QCoro::Task<> PrintJobReportScreen::pickDateRange() {
    QPointer<PrintJobReportScreen> self(this);
    DateRangePickerOptions options;
    options.accentColor = QColor::fromRgba(PrintJobReportRules::accent);
    const std::optional<QPair<QDate, QDate>> chosen =
        co_await showCustomDateRangePicker(_from.date(), _to.date(), std::move(options));
    // A closed screen or a dismissed picker ends here, before any member is written, so the old
    // period and rows stay.
    if (!self || !chosen) co_return;
    _from = QDateTime(chosen->first, QTime(0, 0));
    _to = QDateTime(chosen->second, QTime(0, 0));
    // reload() guards itself against the screen's end, and nothing of the screen is used after
    // this wait.
    co_await reload();
}

// The period text is refreshed even while loading, so a newly chosen range is visible before its
// jobs arrive. The model, in contrast, keeps its former rows behind the loading page until the
// load has finished.
void PrintJobReportScreen::showState() {
    _periodText->setText(PrintJobReportRules::periodText(_from, _to));
    if (_loading) {
        _body->setCurrentIndex(jobsLoadingPage);
        return;
    }
    _model->setJobs(_jobs);
    _body->setCurrentIndex(_jobs.isEmpty() ? jobsEmptyPage : jobsListPage);
}
