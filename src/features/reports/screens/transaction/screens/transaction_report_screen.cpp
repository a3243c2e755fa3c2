/*
 * Ties the report controller to a filter panel, export actions and a body of three pages. The
 * constructor builds the widgets, starts the loads and draws once; after that user actions go to
 * the controller, and rebuild(), given to the follower as its callback, reads the state back and
 * picks the page. The rows, blocks and tile state of the last redraw are kept, so that a redraw
 * touches the tiles only when something they show has changed.
 */
#include "features/reports/screens/transaction/screens/transaction_report_screen.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/export_format_picker.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/reports/helpers/transaction_report_export.h"
#include "features/reports/helpers/transaction_report_texts.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/transaction/screens/transaction_report_filter_groups.h"
#include "features/reports/widgets/report_filter_panel.h"
#include "features/reports/widgets/report_selection_widgets.h"
#include "features/reports/widgets/report_ui.h"
#include "features/reports/widgets/transaction_totals_card.h"
#include "features/reports/widgets/tx_block_list.h"
#include "features/reports/widgets/tx_block_tile.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The values are page indexes of the body's stack: buildBody() inserts the pages in this order and
// rebuild() selects them by the same names, so both must change together.
enum TransactionBody { loadingPage, emptyPage, listPage };

const QString namePrefix = QStringLiteral("transactionReport");

QColor teal() {
    return QColor::fromRgba(TransactionReportTexts::accent);
}

}  // namespace

// The controller is dereferenced here, so deps.report must not be null. _report is declared before
// _deps, and so is bound before deps is moved from.
TransactionReportScreen::TransactionReportScreen(TransactionReportScreenDeps deps,
                                                 QWidget* parent)
    : QWidget(parent), _report(*deps.report), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("transactionReportScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Asked once and kept for the screen's life, as the tiles get the answer too; without the
    // callback the viewer counts as unrestricted.
    _restricted = _deps.restrictedViewer && _deps.restrictedViewer();
    // For a restricted viewer _actions stays null, which the app bar is given as it is and
    // rebuildActions() checks for.
    if (!_restricted)
        _actions = new ReportExportActions(
            namePrefix, teal(), [this] { _report.toggleSelectionMode(); },
            [this] { chooseExport(); });
    column->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("transaction_report")),
                                             true, {}, _actions, this));
    const auto pickPeriod = [this] {
        runDetached(pickDateRange(), QStringLiteral("período do relatório de transações"));
    };
    _panel = new ReportFilterPanel(TransactionReportFilterGroups::source(_report, pickPeriod), this);
    column->addWidget(_panel);
    column->addWidget(buildBody(), 1);
    // A desktop has no pull gesture: F5 loads page 1 again, as pulling the list down does.
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, [this] {
        runDetached(_report.fetchTransacoes(true), QStringLiteral("relatório de transações"));
    });
    // Comes after the panel and the body are built, because rebuild() uses both without a null
    // check.
    auto* follower = new ControllerFollower(this, {&_report}, [this] { rebuild(); });
    if (_deps.caixa) follower->follow(_deps.caixa);
    runDetached(_report.fetchTransacoes(true), QStringLiteral("relatório de transações"));
    // The sessions and the open session are fetched only when the controller does not hold them
    // yet. Neither load is waited for: the movements can be drawn first, and tileState() notices
    // the sessions once they are there.
    if (!_report.sessoes())
        runDetached(_report.loadSessoes(), QStringLiteral("sessões do relatório de transações"));
    if (_deps.caixa && !_deps.caixa->caixaAtivo())
        runDetached(_deps.caixa->verificarCaixaAtivo(),
                    QStringLiteral("caixa aberto do relatório de transações"));
    // The first draw is not left to a notification: it shows at once whatever the controller
    // already holds.
    rebuild();
}

TransactionReportScreen::~TransactionReportScreen() = default;

const QList<TxBlockTile*>& TransactionReportScreen::tiles() const {
    return _list->tiles();
}

QScrollArea* TransactionReportScreen::list() const {
    return _list;
}

// The cards start without amounts. rebuild() fills them from the controller's sums instead of
// adding up the loaded rows, which may be just the first pages.
QWidget* TransactionReportScreen::buildTotals(QWidget* parent) {
    auto* totals = new QWidget(parent);
    auto* row = new QHBoxLayout(totals);
    row->setContentsMargins(16, 10, 16, 6);
    row->setSpacing(10);
    _sales = new TransactionTotalsCard(
        MaterialIcons::pointOfSale, QStringLiteral("Vendas"),
        QColor::fromRgba(TransactionReportTexts::salesColor), namePrefix + "Vendas", totals);
    _entries = new TransactionTotalsCard(
        MaterialIcons::addCircleOutline, QStringLiteral("Entradas"),
        QColor::fromRgba(TransactionReportTexts::entriesColor), namePrefix + "Entradas", totals);
    _exits = new TransactionTotalsCard(
        MaterialIcons::removeCircleOutline, QStringLiteral("Saídas"),
        QColor::fromRgba(TransactionReportTexts::exitsColor), namePrefix + "Saidas", totals);
    for (TransactionTotalsCard* card : {_sales, _entries, _exits}) row->addWidget(card, 1);
    return totals;
}

QWidget* TransactionReportScreen::buildBody() {
    _body = new QStackedWidget(this);
    _body->insertWidget(
        loadingPage,
        ReportUi::centred(ReportUi::spinner(namePrefix + "Loading", 36, teal(), _body), _body));
    _body->insertWidget(emptyPage,
                        ReportUi::emptyState(namePrefix,
                                             Messages::text(QStringLiteral("no_transaction_found")),
                                             _body));
    auto* content = new QWidget(_body);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _selectionBar = new ReportSelectionBar(
        namePrefix, teal(), [this] { selectLoaded(); }, [this] { _report.clearSelection(); },
        content);
    column->addWidget(_selectionBar);
    column->addWidget(buildTotals(content));
    // tileDeps() runs once, here, so _restricted and _deps must be set before the body is built.
    // The context is passed as a function instead, so that the list can ask for the current
    // selection and session of a block again.
    _list = new TxBlockList(namePrefix, teal(), tileDeps(),
                            [this](const TxBlock& block) { return contextOf(block); }, content);
    connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TransactionReportScreen::scrolled);
    // The distance to the end can change while the value stays put, as when rows are added or the
    // window is resized. No valueChanged comes then, so a new range runs the same check.
    connect(_list->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { scrolled(_list->verticalScrollBar()->value()); });
    column->addWidget(_list, 1);
    _body->insertWidget(listPage, content);
    return _body;
}

void TransactionReportScreen::scrolled(int value) {
    const QScrollBar* bar = _list->verticalScrollBar();
    // Scrolling sends many values in a row; without this check each one near the end would start
    // another fetch while one is still running. Before a first result there is nothing to
    // continue.
    if (_report.isLoading() || _report.isLoadingMore() || !_report.transacoes()) return;
    // With a maximum of 1000, a value of 850 leaves 150, within the 200 allowed, and asks for the
    // next page; a value of 700 leaves 300 and does nothing.
    if (bar->maximum() - value > pagingDistance) return;
    // The controller asks nothing once every counted row is in.
    runDetached(_report.fetchTransacoes(false), QStringLiteral("relatório de transações"));
}

QCoro::Task<> TransactionReportScreen::pickDateRange() {
    // The controller lives for the process: nothing here needs the screen after the picker.
    CaixaReportController* report = &_report;
    DateRangePickerOptions options;
    options.accentColor = teal();
    const std::optional<QPair<QDate, QDate>> chosen = co_await showCustomDateRangePicker(
        report->dateFrom().date(), report->dateTo().date(), std::move(options));
    // Closing the picker without a choice keeps the period as it was.
    if (!chosen) co_return;
    // The picker deals in dates only, so each end becomes midnight at the start of its day;
    // picking a single day gives two equal values.
    report->setDateRange(QDateTime(chosen->first, QTime(0, 0)),
                         QDateTime(chosen->second, QTime(0, 0)));
}

void TransactionReportScreen::chooseExport() {
    CaixaReportController* report = &_report;
    // Captures the controller and not the screen, so an export can start and go on after the
    // screen is closed.
    const auto start = [report](bool pdf) {
        runDetached(
            [](CaixaReportController* source, bool asPdf) -> QCoro::Task<> {
                co_await (asPdf ? TransactionReportExport::exportPdf(source)
                                : TransactionReportExport::exportExcel(source));
            }(report, pdf),
            QStringLiteral("exportar relatório de transações"));
    };
    runDetached(showExportFormatPicker(
                    teal(), [start] { start(false); }, [start] { start(true); }),
                QStringLiteral("formato da exportação de transações"));
}

void TransactionReportScreen::selectLoaded() {
    // Movements on pages not loaded yet are left as they are.
    QList<qint64> ids;
    // A block can stand for several movements, so the ids of all blocks are joined into one list
    // and go to the same toggle that a tile uses for its own ids.
    for (const TxBlock& block : std::as_const(_blocks)) ids.append(block.ids);
    _report.toggleIdsSelected(ids);
}

void TransactionReportScreen::rebuildActions() {
    if (!_actions) return;
    const bool selecting = _report.selectionMode();
    _actions->refresh(selecting,
                      selecting ? QStringLiteral("Cancelar seleção")
                                : QStringLiteral("Selecionar transações"),
                      _report.isExporting(),
                      TransactionReportTexts::exportTooltip(_report.selectedIds().size()));
}

// Works out what a tile shows besides its block from the controllers' present state. What is read
// here must also be part of tileState(), or a change of it would not refresh the tiles.
TxBlockTileContext TransactionReportScreen::contextOf(const TxBlock& block) const {
    TxBlockTileContext context;
    context.selectionMode = _report.selectionMode();
    context.selected = _report.areIdsSelected(block.ids);
    const std::optional<CaixaSessionModel>* open =
        _deps.caixa ? &_deps.caixa->caixaAtivo() : nullptr;
    // Each optional is checked before it is read, so a missing controller, no open session, or a
    // block without a session gives false. A block of session 7 is open only while the open
    // session's id is 7.
    context.sessionOpen = block.caixaSessionId && open && *open && (*open)->id &&
                          *(*open)->id == *block.caixaSessionId;
    // Only single movements show their session.
    if (!block.isSale() && block.caixaSessionId && _report.sessoes()) {
        for (const CaixaSessionModel& session : *_report.sessoes()) {
            // Two optionals are compared, but the block's one is known to hold a value here, so a
            // session without an id cannot match. With no match the context keeps its default
            // session.
            if (session.id == block.caixaSessionId) {
                context.session = session;
                break;
            }
        }
    }
    return context;
}

void TransactionReportScreen::discardTiles() {
    // A reload starts the list over: unfolded tiles and fetched orders go with it.
    _list->clear();
    // Needed along with clearing the list: if the same rows came back, regroup() would otherwise
    // find them unchanged and the emptied list would stay empty. An empty list never matches, as
    // rebuild() regroups only when there are rows.
    _groupedRows.clear();
    _blocks.clear();
    _tileState = TileState();
}

// The controller must hold a row list, which rebuild() checks before calling.
bool TransactionReportScreen::regroup() {
    const QList<CaixaTransacaoModel>& rows = *_report.transacoes();
    // The same rows as at the last redraw (a selection, a session): the same blocks.
    if (rows.constData() == _groupedRows.constData() && rows.size() == _groupedRows.size())
        return false;
    // The copy shares its buffer with the controller's list. Holding it keeps that address from
    // being reused, and a write to the controller's list must first detach to a new buffer, so an
    // equal address and size do mean the same rows.
    _groupedRows = rows;
    _blocks = TransactionBlocks::_buildBlocks(rows);
    return true;
}

TransactionReportScreen::TileState TransactionReportScreen::tileState() const {
    TileState state;
    state.selectionMode = _report.selectionMode();
    state.selected = _report.selectedIds();
    if (_deps.caixa && _deps.caixa->caixaAtivo()) state.openSession = _deps.caixa->caixaAtivo()->id;
    // The session list is recorded by buffer address and length, so comparing two states does not
    // go through every session. The pointer is only compared, not read through.
    if (_report.sessoes()) {
        state.sessions = _report.sessoes()->constData();
        state.sessionCount = _report.sessoes()->size();
    }
    return state;
}

TxBlockTileDeps TransactionReportScreen::tileDeps() {
    TxBlockTileDeps deps;
    deps.loadOrder = _deps.loadOrder;
    deps.actions = _deps.actions;
    deps.restrictedViewer = _restricted;
    CaixaReportController* report = &_report;
    deps.toggleSelected = [report](QList<qint64> ids) { report->toggleIdsSelected(ids); };
    // After a deletion the list starts again from the first page, so blocks and totals both come
    // from a fresh answer.
    deps.afterDelete = [report] {
        runDetached(report->fetchTransacoes(true), QStringLiteral("relatório de transações"));
    };
    return deps;
}

void TransactionReportScreen::rebuild() {
    // The panel and the actions are refreshed ahead of the early returns, so they stay up to date
    // on the loading and empty pages too.
    _panel->refresh();
    rebuildActions();
    // Checked before the rows: a first load has none yet and would otherwise show the empty page
    // while still running.
    if (_report.isLoading()) {
        discardTiles();
        _body->setCurrentIndex(loadingPage);
        return;
    }
    if (!_report.transacoes() || _report.transacoes()->isEmpty()) {
        discardTiles();
        _body->setCurrentIndex(emptyPage);
        return;
    }
    const bool regrouped = regroup();
    const bool selecting = _report.selectionMode();
    _selectionBar->setVisible(selecting);
    const qsizetype picked = _report.selectedIds().size();
    _selectionBar->refresh(TransactionReportTexts::selectionText(picked), picked > 0);
    _sales->setAmount(PriceConverter::convertPrice(_report.somaVendas()));
    _entries->setAmount(PriceConverter::convertPrice(_report.somaEntradas()));
    _exits->setAmount(PriceConverter::convertPrice(_report.somaSaidas()));
    // A redraw for the spinner of a further page, say, changes no tile: the tiles are left alone.
    TileState state = tileState();
    // New rows rebuild the blocks; the same rows with another state only refresh the contexts.
    // Ticking one tile leaves the rows alone but changes the selected ids, so it takes the second
    // path.
    if (regrouped)
        _list->setBlocks(_blocks);
    else if (!(state == _tileState))
        _list->refreshContexts();
    // Stored after either path, so the next redraw compares with what the tiles show now.
    _tileState = std::move(state);
    _list->setLoadingMore(_report.isLoadingMore());
    // The page is switched last, when totals and tiles are already set, so it does not appear with
    // earlier contents.
    _body->setCurrentIndex(listPage);
}
