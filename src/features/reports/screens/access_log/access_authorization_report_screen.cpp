/*
 * Shows the log of access authorizations for a period, with filters by person and action and a PDF
 * export. `reload` fetches the rows and derives the visible ones, the filter options and the card
 * faces; `showState` then brings the widgets in line with the fields. A new period loads again,
 * while the two filters only choose among rows already loaded. The methods that wait check that
 * the screen still exists before touching it, and `reload` also drops an answer overtaken by a
 * newer request.
 */
#include "features/reports/screens/access_log/access_authorization_report_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/glyph_tool_button.h"
#include "features/order/widgets/order_details_ui.h"
#include "features/reports/helpers/access_authorization_report_rules.h"
#include "features/reports/helpers/print_job_report_rules.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/widgets/access_authorization_list.h"
#include "features/reports/widgets/report_filter_header.h"
#include "features/reports/widgets/report_period_button.h"
#include "features/reports/widgets/report_ui.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/export/pdf_export_helper.h"
#include "helper/export/report_export.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/clock.h"

namespace Rules = AccessAuthorizationReportRules;

namespace {

// The values are page positions in the body's stack, so `buildBody` must insert the pages in this
// order.
enum LogBody { logLoadingPage, logEmptyPage, logListPage };

QColor logRed() {
    return QColor::fromRgba(Rules::accent);
}

// The day as the loader receives it, for example "2024-03-05"; the time of day is dropped.
QString logDay(const QDateTime& moment) {
    return QLocale::c().toString(moment.date(), QStringLiteral("yyyy-MM-dd"));
}

// An entry of a filter's list: its icon and its text.
QWidget* logDropdownEntry(const QString& glyph, const QString& text) {
    auto* entry = new QWidget;
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(ReportUi::glyph(glyph, "accessLogDropdownIcon", 18, "hint", entry));
    // A long action is cut, so the two lists keep their halves of the row.
    auto* label = new ElidedLabel(text, 1, entry);
    label->setObjectName(QStringLiteral("accessLogDropdownText"));
    label->setFont(robotoRegular(13));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    // Lets a click pass through the text to the entry beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    return entry;
}

// A filter's list: "Todos — " + caption, then the options by their texts; `chosen` shows
// picked. A pick hands over the option, none for the first entry.
CustomDropdownWidget* logFilterDropdown(const QString& glyph, const QString& caption,
                                     const QStringList& options, const QStringList& texts,
                                     const std::optional<QString>& chosen,
                                     std::function<void(std::optional<QString>)> onPick,
                                     QWidget* parent) {
    QList<DropdownItem> items;
    const QString all = Rules::allEntry(caption);
    // Value 0 stands for no filter. The texts are captured by value because the list calls these
    // functions later, when this function's variables are gone.
    items.append({0, [glyph, all]() { return logDropdownEntry(glyph, all); }});
    for (qsizetype i = 0; i < options.size(); ++i) {
        // `texts` is paired with `options` by position and must be at least as long.
        const QString text = texts.at(i);
        // Values are shifted by one to leave 0 free: of two options the second has value 2, and
        // the pick handler turns it back into index 1.
        items.append({int(i) + 1, [glyph, text]() { return logDropdownEntry(glyph, text); }});
    }
    auto* dropdown = new CustomDropdownWidget(
        items, logDropdownEntry(glyph, all),
        [options, onPick = std::move(onPick)](int value, int) {
            onPick(value == 0 ? std::nullopt
                              : std::optional<QString>(options.at(qsizetype(value) - 1)));
        },
        {}, {}, std::nullopt, parent);
    if (chosen) dropdown->showPicked(int(options.indexOf(*chosen)) + 1);
    return dropdown;
}

}  // namespace

AccessAuthorizationReportScreen::AccessAuthorizationReportScreen(
    AccessAuthorizationReportDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("accessAuthorizationReportScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // Without this a QWidget subclass does not paint the background its style sheet gives it.
    setAttribute(Qt::WA_StyledBackground);
    const QPair<QDateTime, QDateTime> period = PrintJobReportRules::initialPeriod(Clock::now());
    _from = period.first;
    _to = period.second;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A restricted viewer gets no actions at all: the export button and its spinner are not
    // created, which `showState` allows for.
    const bool restricted = _deps.restrictedViewer && _deps.restrictedViewer();
    column->addWidget(
        new CustomAppBarWidget(Rules::title, true, {}, restricted ? nullptr : buildActions(), this));
    column->addWidget(buildFilterBand());
    column->addWidget(buildBody(), 1);
    // A desktop has no pull gesture: F5 loads the period again, as pulling the list down does.
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this,
            [this] { runDetached(reload(), QStringLiteral("registro de autorizações")); });
    // Only possible here, after the band and the body are built, since it writes to widgets of
    // both.
    showState();
    runDetached(reload(), QStringLiteral("registro de autorizações"));
}

AccessAuthorizationReportScreen::~AccessAuthorizationReportScreen() = default;

QWidget* AccessAuthorizationReportScreen::buildActions() {
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    _exportButton = glyphToolButton(MaterialIcons::download, "iconButton", 24, actions,
                                    QStringLiteral("accessLogExportButton"),
                                    QStringLiteral("Exportar PDF"));
    _exportButton->setFixedSize(36, 36);
    connect(_exportButton, &QToolButton::clicked, this,
            [this] { runDetached(exportPdf(), QStringLiteral("exportar autorizações")); });
    row->addWidget(_exportButton);
    // Shares the button's place: `showState` shows one of the two, depending on whether an export
    // is running.
    _exportSpinner = ReportUi::spinner(QStringLiteral("accessLogExporting"), 22, logRed(), actions);
    row->addWidget(_exportSpinner);
    return actions;
}

QWidget* AccessAuthorizationReportScreen::buildFilterBand() {
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("accessLogFilterBand"));
    band->setProperty("themeRole", QStringLiteral("card"));
    band->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(band);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(8);
    _header = new ReportFilterHeader(QStringLiteral("accessLog"), logRed(), MaterialIcons::filterList,
                                     [this] { toggleFilterPanel(); }, band);
    column->addWidget(_header);
    _filters = new QWidget(band);
    _filters->setObjectName(QStringLiteral("accessLogFilters"));
    auto* filters = new QVBoxLayout(_filters);
    filters->setContentsMargins(0, 0, 0, 4);
    filters->setSpacing(8);
    _period = new ReportPeriodButton(QStringLiteral("accessLog"), logRed(), _filters);
    connect(_period, &QPushButton::clicked, this,
            [this] { runDetached(pickDateRange(), QStringLiteral("período das autorizações")); });
    filters->addWidget(_period);
    // Left empty here; `rebuildDropdowns` fills it now and again after each load, so it must exist
    // before that call.
    _dropdownRow = new QHBoxLayout;
    _dropdownRow->setSpacing(10);
    filters->addLayout(_dropdownRow);
    column->addWidget(_filters);
    // The panel starts folded and `toggleFilterPanel` opens it.
    _filters->setVisible(false);
    rebuildDropdowns();
    return band;
}

QWidget* AccessAuthorizationReportScreen::buildBody() {
    _body = new QStackedWidget(this);
    _body->insertWidget(
        logLoadingPage,
        ReportUi::centred(ReportUi::spinner(QStringLiteral("accessLogLoading"), 36, logRed(), _body),
                          _body));
    auto* empty = new QWidget(_body);
    auto* column = new QVBoxLayout(empty);
    column->setSpacing(10);
    column->addWidget(
        ReportUi::glyph(MaterialIcons::checklist, "accessLogEmptyIcon", 56, "hint", empty));
    // The text is set by `showState`, as it depends on why nothing is shown.
    _emptyText = ReportUi::label(QString(), "accessLogEmpty", robotoRegular(14), "hint", empty);
    _emptyText->setAlignment(Qt::AlignCenter);
    column->addWidget(_emptyText);
    _body->insertWidget(logEmptyPage, ReportUi::centred(empty, _body));
    // Made before the list because both the view and the card delegate are constructed from it.
    _model = new AccessAuthorizationListModel(this);
    EntityGridView::Options options;
    options.listSpacing = 10;
    options.margins = QMargins(16, 10, 16, 16);
    _list = new EntityGridView(_model, std::make_unique<AccessAuthorizationCardDelegate>(*_model),
                               options, _body);
    _list->setObjectName(QStringLiteral("accessLogList"));
    _body->insertWidget(logListPage, _list);
    return _body;
}

// The rows the export writes. `showState` applies the same two filters but needs positions instead
// of rows, so a change to the filters has to reach both.
QList<AccessAuthorizationModel> AccessAuthorizationReportScreen::filteredRows() const {
    return Rules::filtered(_visible, _action, _person);
}

QCoro::Task<> AccessAuthorizationReportScreen::reload() {
    // Numbers each load. If load 1 is still waiting when load 2 starts, the counter stands at 2,
    // and the answer to 1 is recognised as outdated and dropped.
    const int generation = ++_generation;
    _loading = true;
    showState();
    QList<AccessAuthorizationModel> rows;
    // Without a loader the rows stay empty and the screen ends on its empty page.
    if (_deps.loadAuthorizations) {
        // Turns null if the screen is destroyed during the wait.
        QPointer<AccessAuthorizationReportScreen> self(this);
        const QString from = logDay(_from);
        const QString to = logDay(_to);
        rows = co_await _deps.loadAuthorizations(from, to);
        // The pointer is tested first because the counter is a member of the screen. An outdated
        // load leaves `_loading` set on purpose: the newer one is still running and clears it.
        if (!self || generation != _generation) co_return;
    }
    _rows = std::move(rows);
    // Asked again at each load, so a changed login takes effect with the next one.
    const bool restricted = _deps.restrictedViewer && _deps.restrictedViewer();
    _visible = Rules::visibleRows(_rows, restricted, _deps.isOwnName);
    _userOptions = Rules::userOptions(_visible);
    _actionOptions = Rules::actionOptions(_visible);
    if (_person && !_userOptions.contains(*_person)) _person.reset();
    if (_action && !_actionOptions.contains(*_action)) _action.reset();
    QList<AccessAuthorizationCardFace> faces;
    faces.reserve(_visible.size());
    for (const AccessAuthorizationModel& row : std::as_const(_visible))
        faces.append(Rules::cardFace(row));
    // The faces match `_visible` position by position; `showState` relies on this when it passes
    // row positions to the model.
    _model->setFaces(std::move(faces));
    rebuildDropdowns();
    // Cleared before the call below, which otherwise would stop at the loading page.
    _loading = false;
    showState();
}

// Runs from inside the dropdown's own pick, so it refreshes the list but must not rebuild the
// dropdowns: that would delete the one still handling the pick.
void AccessAuthorizationReportScreen::choosePerson(std::optional<QString> person) {
    _person = std::move(person);
    showState();
}

// As with the person, the loaded rows are enough and nothing is fetched.
void AccessAuthorizationReportScreen::chooseAction(std::optional<QString> action) {
    _action = std::move(action);
    showState();
}

void AccessAuthorizationReportScreen::toggleFilterPanel() {
    _open = !_open;
    _filters->setVisible(_open);
    _header->setOpen(_open);
}

QCoro::Task<> AccessAuthorizationReportScreen::pickDateRange() {
    QPointer<AccessAuthorizationReportScreen> self(this);
    DateRangePickerOptions options;
    options.accentColor = logRed();
    const std::optional<QPair<QDate, QDate>> chosen =
        co_await showCustomDateRangePicker(_from.date(), _to.date(), std::move(options));
    // Closing the picker without a choice keeps the period and loads nothing.
    if (!self || !chosen) co_return;
    // Both ends are set to midnight; the load request uses only their days.
    _from = QDateTime(chosen->first, QTime(0, 0));
    _to = QDateTime(chosen->second, QTime(0, 0));
    // Nothing of the screen is touched after this wait, so no further check is needed here.
    co_await reload();
}

QCoro::Task<> AccessAuthorizationReportScreen::exportPdf() {
    const QList<AccessAuthorizationModel> rows = filteredRows();
    // Can happen with the button enabled, since the button looks at all loaded rows and not at
    // what the filters leave.
    if (rows.isEmpty()) {
        showAppSnackbar(QStringLiteral("Sem dados"),
                        QStringLiteral("Nenhuma autorização pra exportar com esse filtro."));
        co_return;
    }
    // Hides the button behind the spinner, so it cannot start a second export meanwhile.
    _exporting = true;
    showState();
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const AccessAuthorizationModel& row : rows) cells.append(Rules::pdfRow(row));
    const QString subtitle = Rules::pdfSubtitle(_from, _to, _person, _action);
    const QStringList footer{Rules::pdfFooter(rows.size())};
    // Everything the document needs is worked out beforehand and captured by value: filters
    // changed during the export do not alter it, and the builder does not use the screen.
    std::function<QCoro::Task<QByteArray>()> buildPdf = [cells, subtitle, footer]() {
        return PdfReportBuilder::build(logRed(), Rules::pdfHeaders(), cells, subtitle, Rules::title,
                                       footer, false);
    };
    QPointer<AccessAuthorizationReportScreen> self(this);
    co_await ReportExport::exportReport(QStringLiteral("autorizacoes_"), QStringLiteral("pdf"),
                                        buildPdf);
    // If the screen was closed during the export there is no state left to restore.
    if (!self) co_return;
    _exporting = false;
    showState();
}

void AccessAuthorizationReportScreen::rebuildDropdowns() {
    // Deleting a widget also removes it from its layout, so the row ends up with just the new
    // pair. On the first call there is nothing to delete.
    delete _userDropdown;
    delete _actionDropdown;
    QStringList actionLabels;
    // Built in the order of the keys, because the dropdown pairs both lists by position: it shows
    // the label but hands back the key.
    for (const QString& key : std::as_const(_actionOptions))
        actionLabels << AccessAuthorizationModel::labelFor(key);
    _userDropdown = logFilterDropdown(
        MaterialIcons::person, QStringLiteral("Usuário"), _userOptions, _userOptions, _person,
        [this](std::optional<QString> person) { choosePerson(std::move(person)); }, _filters);
    _userDropdown->setObjectName(QStringLiteral("accessLogUserFilter"));
    _actionDropdown = logFilterDropdown(
        MaterialIcons::rule, QStringLiteral("Ação"), _actionOptions, actionLabels, _action,
        [this](std::optional<QString> action) { chooseAction(std::move(action)); }, _filters);
    _actionDropdown->setObjectName(QStringLiteral("accessLogActionFilter"));
    // Equal stretch gives the two filters half of the row each.
    _dropdownRow->addWidget(_userDropdown, 1);
    _dropdownRow->addWidget(_actionDropdown, 1);
}

void AccessAuthorizationReportScreen::showState() {
    _period->setPeriod(PrintJobReportRules::periodText(_from, _to));
    // Counts the person and action filters only, so it goes from 0 to 2; the period does not add
    // to it.
    _header->setCount(int(_person.has_value()) + int(_action.has_value()));
    if (_exportButton) {
        _exportButton->setVisible(!_exporting);
        // Looks at every row of the period, so a filter that hides them all leaves the button
        // enabled and the export explains it.
        _exportButton->setEnabled(!_rows.isEmpty());
        _exportSpinner->setVisible(_exporting);
    }
    // The model is left alone while loading; its cards change once the new rows are in.
    if (_loading) {
        _body->setCurrentIndex(logLoadingPage);
        return;
    }
    // Positions in `_visible`, which are also those of the faces: if the first and fourth of four
    // rows pass, the model is told to show 0 and 3.
    QList<int> shown;
    for (qsizetype i = 0; i < _visible.size(); ++i)
        if (Rules::passes(_visible.at(i), _action, _person)) shown.append(int(i));
    _model->show(shown);
    if (!shown.isEmpty()) {
        _body->setCurrentIndex(logListPage);
        return;
    }
    // The first text means the period itself has no rows. The second covers rows that exist but
    // are not shown, be it through the filters or through the restricted view.
    _emptyText->setText(_rows.isEmpty() ? QStringLiteral("Nenhuma autorização nesse período.")
                                        : QStringLiteral("Nenhuma autorização com esse filtro."));
    _body->setCurrentIndex(logEmptyPage);
}
