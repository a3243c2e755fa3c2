/*
 * Shows the expense report held by its controller and turns clicks, scrolling and F5 into calls on
 * it. State flows one way: an action calls the controller, the follower runs rebuild(), and
 * rebuild() copies the controller's state into the filter panel, the app bar, the card model and
 * the totals. The constructor must build the widgets before rebuild(), which uses them without
 * null checks, and it asks for page 1 last. Pickers, loads and exports run as detached coroutines
 * that can outlast the screen, so after a wait they work through the controller.
 */
#include "features/expense/screens/expense_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/export_format_picker.h"
#include "common/widgets/glyph_tool_button.h"
#include "features/caixa/widgets/caixa_session_picker_sheet.h"
#include "features/expense/controllers/despesa_report_controller.h"
#include "features/expense/helpers/despesa_report_export.h"
#include "features/expense/helpers/despesa_report_texts.h"
#include "features/expense/widgets/despesa_item_list.h"
#include "features/expense/widgets/despesa_totals_card.h"
#include "features/expense/widgets/expense_filter_panel.h"
#include "features/reports/widgets/report_selection_widgets.h"
#include "features/reports/widgets/report_ui.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "interface/date_range_picker.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// These values are the page indexes used by buildBody() and rebuild(). The pages must be inserted
// in this order, because a QStackedWidget appends a page whose index is past its end, and the
// numbers would then point at the wrong pages.
enum ExpenseBody { expenseLoadingPage, expenseEmptyPage, expenseListPage };

QColor expenseRed() {
    return QColor::fromRgba(DespesaReportTexts::accent);
}

// The app bar's compact actions leave its title room.
QToolButton* expenseActionButton(const QString& glyph, const char* name, QWidget* parent) {
    QToolButton* button = glyphToolButton(glyph, "iconButton", 24, parent, QLatin1String(name));
    button->setFixedSize(36, 36);
    return button;
}

}  // namespace

// deps.controller must not be null, since it is bound to a reference here; the period picker may
// be, and pickDateRange() then does nothing.
ExpenseScreen::ExpenseScreen(ExpenseScreenDeps deps, QWidget* parent)
    : QWidget(parent), _controller(*deps.controller), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("expenseScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // buildActions() also sets the button and spinner pointers that rebuildActions() reads, so it
    // has to run before the first rebuild().
    column->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("expense_report")), true,
                                             {}, buildActions(), this));
    _panel = new ExpenseFilterPanel(
        _controller,
        [this] {
            runDetached(pickDateRange(), QStringLiteral("período do relatório de despesas"));
        },
        [this] {
            runDetached(pickCaixaSessions(), QStringLiteral("caixas do relatório de despesas"));
        },
        this);
    column->addWidget(_panel);
    column->addWidget(buildBody(), 1);
    // A desktop has no pull gesture: F5 loads page 1 again, as pulling the list down does.
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, [this] {
        runDetached(_controller.fetchDespesas(true), QStringLiteral("relatório de despesas"));
    });
    new ControllerFollower(this, {&_controller}, [this] { rebuild(); });
    // Shows what the controller holds now, before the fetch below brings changes; all the widgets
    // it touches exist by this point.
    rebuild();
    runDetached(_controller.fetchDespesas(true), QStringLiteral("relatório de despesas"));
}

ExpenseScreen::~ExpenseScreen() = default;

QWidget* ExpenseScreen::buildActions() {
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    _selectButton = expenseActionButton(MaterialIcons::checklist, "expenseSelectButton", actions);
    connect(_selectButton, &QToolButton::clicked, this,
            [this] { _controller.toggleSelectionMode(); });
    row->addWidget(_selectButton);
    _exportButton = expenseActionButton(MaterialIcons::download, "expenseExportButton", actions);
    connect(_exportButton, &QToolButton::clicked, this, &ExpenseScreen::chooseExport);
    row->addWidget(_exportButton);
    // The spinner sits beside the export button, and rebuildActions() shows one of the two at a
    // time, so a second export cannot be started from the button while one runs.
    _exportSpinner =
        ReportUi::spinner(QStringLiteral("expenseExporting"), 22, expenseRed(), actions);
    row->addWidget(_exportSpinner);
    return actions;
}

// Builds the three pages of the stack. The selection bar, the totals, the cards and the spinner
// for further pages all belong to the list page, so switching to the loading or the empty page
// hides them together.
QWidget* ExpenseScreen::buildBody() {
    _body = new QStackedWidget(this);
    _body->insertWidget(
        expenseLoadingPage,
        ReportUi::centred(
            ReportUi::spinner(QStringLiteral("expenseLoading"), 36, expenseRed(), _body), _body));
    _body->insertWidget(
        expenseEmptyPage,
        ReportUi::emptyState(QStringLiteral("expense"),
                             Messages::text(QStringLiteral("no_expense_found")), _body));
    auto* content = new QWidget(_body);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _selectionBar = new ReportSelectionBar(
        QStringLiteral("expense"), expenseRed(), [this] { _controller.selectAllLoaded(); },
        [this] { _controller.clearSelection(); }, content);
    column->addWidget(_selectionBar);
    _totals = new QWidget(content);
    auto* totalsRow = new QHBoxLayout(_totals);
    totalsRow->setContentsMargins(16, 10, 16, 4);
    totalsRow->setSpacing(10);
    _totalDespesas =
        new DespesaTotalsCard(MaterialIcons::trendingDown, QStringLiteral("Total de despesas"),
                              true, "expenseTotalDespesas", _totals);
    _totalInformativo =
        new DespesaTotalsCard(MaterialIcons::infoOutline, QStringLiteral("Cancelado sem estorno"),
                              false, "expenseTotalInformativo", _totals);
    totalsRow->addWidget(_totalDespesas, 1);
    totalsRow->addWidget(_totalInformativo, 1);
    column->addWidget(_totals);
    // The delegate keeps a reference to this model, not a copy, so the model has to outlast the
    // list that owns the delegate.
    _model = new DespesaItemListModel(this);
    EntityGridView::Options options;
    options.listSpacing = 10;
    options.margins = QMargins(16, 8, 16, 16);
    _list = new EntityGridView(_model, std::make_unique<DespesaItemCardDelegate>(*_model), options,
                               content);
    _list->setObjectName(QStringLiteral("expenseList"));
    connect(_list, &EntityGridView::triggered, this, [this](int row, const QString& action) {
        // Cards react only in selection mode, and only to a trigger that names no action. A row
        // without a uid cannot be picked, because the selection is kept by uid.
        if (!action.isEmpty() || !_controller.selectionMode()) return;
        const std::optional<QString>& uid = _model->face(row).uid;
        if (uid) _controller.toggleUidSelected(*uid);
    });
    QScrollBar* bar = _list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    // New cards lengthen the range without moving the value. Checking here as well lets a view
    // that is still near the end ask for the next page without another scroll.
    connect(bar, &QScrollBar::rangeChanged, this, [this] { scrolled(); });
    column->addWidget(_list, 1);
    _moreSpinner = ReportUi::centred(
        ReportUi::spinner(QStringLiteral("expenseLoadingMore"), 28, expenseRed(), content),
        content);
    column->addWidget(_moreSpinner);
    _body->insertWidget(expenseListPage, content);
    return _body;
}

// Asks for the next page when the view is near the end of the cards. It runs on every move of the
// scroll bar, so the tests that turn most calls away come before the fetch.
void ExpenseScreen::scrolled() {
    const QScrollBar* bar = _list->verticalScrollBar();
    // Signals that arrive during a load are dropped, which keeps one drag from asking for the same
    // page many times. Without a list there is nothing to continue.
    if (_controller.isLoading() || _controller.isLoadingMore() || !_controller.items()) return;
    // A new list empties the cards before it makes them again, and the range follows: that is
    // no scroll to the end.
    if (_model->rowCount() != _controller.items()->size()) return;
    // With a maximum of 1000, a value of 800 leaves 200 and loads a page, while 799 leaves 201 and
    // does not. A list that fits its view has a maximum of 0 and passes as well.
    if (bar->maximum() - bar->value() > pagingDistance) return;
    runDetached(_controller.fetchDespesas(false), QStringLiteral("relatório de despesas"));
}

// Opens the picker on the controller's current period and hands the chosen days back to the
// controller. Closing it without a choice leaves the period as it was.
QCoro::Task<> ExpenseScreen::pickDateRange() {
    // The controller and the picker live for the process: nothing here needs the screen after
    // the picker.
    DespesaReportController* controller = &_controller;
    DateRangePicker* picker = _deps.periodPicker;
    if (!picker) co_return;
    DateRangePickerOptions options;
    options.accentColor = expenseRed();
    options.initialDateBasis = controller->dateBasis();
    // The date basis reaches the controller through this callback, apart from the days, so closing
    // the picker without choosing days does not take a basis change back.
    options.onDateBasisChanged = [controller](DateBasis basis) { controller->setDateBasis(basis); };
    const std::optional<QPair<QDate, QDate>> chosen = co_await picker->pickRange(
        controller->dateFrom().date(), controller->dateTo().date(), std::move(options));
    if (!chosen) co_return;
    // Both bounds carry only a day, at 00:00 local time: choosing the 1st to the 31st passes
    // midnight at the start of the 1st and midnight at the start of the 31st.
    co_await controller->setDateRange(QDateTime(chosen->first, QTime(0, 0)),
                                      QDateTime(chosen->second, QTime(0, 0)));
}

QCoro::Task<> ExpenseScreen::pickCaixaSessions() {
    // The user can leave while the sessions load. The QPointer turns null when the screen is
    // deleted, and the picker is then not opened over whatever took its place.
    QPointer<ExpenseScreen> self(this);
    DespesaReportController* controller = &_controller;
    if (!controller->sessoes()) {
        co_await controller->loadSessoes();
        if (!self) co_return;
    }
    // Each toggle goes straight to the controller, so there is no result to apply once the picker
    // closes.
    CaixaSessionPickerSheet::Toggle toggle = [controller](const CaixaSessionModel& session) {
        controller->toggleCaixaSession(session);
    };
    const QList<qint64>& chosen = controller->selectedSessionIds();
    // Taken after the wait, so the picker starts from the ids chosen at that moment. It gets its
    // own copies of the ids and the sessions, and an empty list if the load brought none.
    QSet<qint64> chosenIds(chosen.begin(), chosen.end());
    QList<CaixaSessionModel> sessions = controller->sessoes().value_or(QList<CaixaSessionModel>());
    QCoro::Task<> picking =
        showCaixaSessionPicker(std::move(toggle), std::move(chosenIds), std::move(sessions));
    co_await std::move(picking);
}

// Runs the format picker in one task and the export in another, started by the picker's callbacks.
// They hold the controller and not the screen, so an export can go on after the screen is closed.
void ExpenseScreen::chooseExport() {
    DespesaReportController* controller = &_controller;
    const auto start = [controller](bool pdf) {
        // This coroutine lambda captures nothing and takes its values as parameters on purpose:
        // parameters are copied into the coroutine's frame, while captures would die with the
        // temporary lambda at the end of the statement, before a suspended export resumes.
        runDetached(
            [](DespesaReportController* source, bool asPdf) -> QCoro::Task<> {
                co_await (asPdf ? DespesaReportExport::exportPdf(source)
                                : DespesaReportExport::exportExcel(source));
            }(controller, pdf),
            QStringLiteral("exportar relatório de despesas"));
    };
    // start is captured by copy because chooseExport() returns long before a format is picked.
    runDetached(showExportFormatPicker(
                    expenseRed(), [start] { start(false); }, [start] { start(true); }),
                QStringLiteral("formato da exportação de despesas"));
}

void ExpenseScreen::rebuildActions() {
    const bool selecting = _controller.selectionMode();
    _selectButton->setText(selecting ? MaterialIcons::playlistAddCheck : MaterialIcons::checklist);
    _selectButton->setToolTip(selecting ? QStringLiteral("Cancelar seleção")
                                        : QStringLiteral("Selecionar itens"));
    _selectButton->setProperty("selected", selecting);
    // The colour is worked out against the card background at each call, to stay readable on it;
    // an empty sheet hands the icon back to the theme.
    _selectButton->setStyleSheet(selecting
                                     ? QStringLiteral("QToolButton { color: %1; }")
                                           .arg(ReportUi::css(ReportUi::onCard(expenseRed(), this)))
                                     : QString());
    _exportButton->setToolTip(DespesaReportTexts::exportTip(_controller.selectedUids().size()));
    _exportButton->setVisible(!_controller.isExporting());
    _exportSpinner->setVisible(_controller.isExporting());
}

// Brings the whole screen in line with the controller. It runs after any change, however small, so
// it relies on the model to skip rows and selections that stayed the same.
void ExpenseScreen::rebuild() {
    _panel->refresh();
    rebuildActions();
    // The panel and the app bar are already refreshed, as they stay visible on every page. The
    // model is left alone during a first-page load, so its old cards wait behind the spinner and
    // can be kept if the same rows return.
    if (_controller.isLoading()) {
        _body->setCurrentIndex(expenseLoadingPage);
        return;
    }
    const QList<DespesaItem> rows = _controller.items().value_or(QList<DespesaItem>{});
    // Set before the test for an empty list, so that an empty result also clears the old cards. A
    // controller without a list counts as empty.
    _model->setRows(rows);
    if (rows.isEmpty()) {
        _body->setCurrentIndex(expenseEmptyPage);
        return;
    }
    const bool selecting = _controller.selectionMode();
    // Comes after setRows(), so the change it announces covers the cards just added.
    _model->setSelection(selecting, _controller.selectedUids());
    _selectionBar->setVisible(selecting);
    const qsizetype picked = _controller.selectedUids().size();
    _selectionBar->refresh(DespesaReportTexts::selectionText(picked), picked > 0);
    _totalDespesas->setAmount(PriceConverter::convertPrice(_controller.totalDespesas()));
    // The second total appears only above zero; while it is hidden, the first card takes the full
    // width of the row.
    const bool informative = _controller.totalInformativo() > 0;
    _totalInformativo->setVisible(informative);
    if (informative)
        _totalInformativo->setAmount(PriceConverter::convertPrice(_controller.totalInformativo()));
    _moreSpinner->setVisible(_controller.isLoadingMore());
    // The page is switched last, once its widgets hold the new values.
    _body->setCurrentIndex(expenseListPage);
}
