/*
 * Builds the fiscal report page and keeps it in step with its controller. The constructor creates
 * the widgets once, and after that rebuild() copies the controller's state, plus the screen's own
 * panel, session and export state, into them. User input travels the other way: chips, search and
 * pickers call setters on the controller, whose changes come back through the follower's callback
 * to rebuild(). Since rebuild() dereferences the widgets unchecked, they must all exist before its
 * first call, which is why loading starts at the very end of construction.
 */
#include "features/fiscal/screens/fiscal_report_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/export_format_picker.h"
#include "features/fiscal/controllers/fiscal_report_controller.h"
#include "features/fiscal/helpers/fiscal_report_export.h"
#include "features/fiscal/helpers/fiscal_report_texts.h"
#include "features/fiscal/widgets/fiscal_report_list.h"
#include "features/fiscal/widgets/fiscal_report_widgets.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/clock.h"
#include "util/money_text.h"

using FiscalDocumentWidgets::Chip;

const QList<QPair<QString, QString>>& fiscalReportStatusFilters() {
    static const QList<QPair<QString, QString>> filters{
        {QStringLiteral("autorizada"), QStringLiteral("Autorizada")},
        {QStringLiteral("emitida_depois"), QStringLiteral("Emitida depois (reemitida)")},
        {QStringLiteral("cancelada"), QStringLiteral("Cancelada")},
        {QStringLiteral("failed"), QStringLiteral("Rejeitada / falhou")},
        {QStringLiteral("pendente"), QStringLiteral("Pendente")},
        {QStringLiteral("inutilizada"), QStringLiteral("Inutilizada")},
    };
    // Returning a reference is valid because the list is a function-local static, built on the
    // first call and kept until the program ends.
    return filters;
}

namespace {

QColor accentColor() {
    return QColor::fromRgba(FiscalReportTexts::accent);
}

// Midnight on the first day of the given month: 17 March at 10:20 becomes 1 March at 00:00. It is
// the lower bound of the period loaded when the screen opens.
QDateTime monthStart(const QDateTime& now) {
    return QDateTime(QDate(now.date().year(), now.date().month(), 1), QTime(0, 0));
}

}  // namespace

// The controller is kept by reference and must outlive the screen. The dependencies are moved in,
// and those used here and in the pickers are tested before the call, so an empty function turns
// its feature off instead of throwing.
FiscalReportScreen::FiscalReportScreen(FiscalReportController& controller,
                                       FiscalReportScreenDeps deps, QWidget* parent)
    : QWidget(parent), _controller(controller), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("fiscalReportScreen"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // the "scaffold" role visible.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("scaffold"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The button and the spinner share this slot in the app bar. rebuild() shows exactly one of
    // them, according to _exporting, so the export button cannot be clicked again while an export
    // is running.
    auto* action = new QWidget(this);
    auto* actionRow = new QHBoxLayout(action);
    actionRow->setContentsMargins(0, 0, 0, 0);
    _exportButton = new QToolButton(action);
    _exportButton->setObjectName(QStringLiteral("fiscalReportExport"));
    _exportButton->setProperty("themeRole", QStringLiteral("iconButton"));
    _exportButton->setFont(AppFonts::iconFont(24));
    _exportButton->setText(MaterialIcons::download);
    _exportButton->setToolTip(QStringLiteral("Exportar (filtro atual)"));
    // A slot cannot await, so the coroutine is handed to runDetached() with a label describing the
    // task. The filter chips and the re-issue action do the same.
    connect(_exportButton, &QToolButton::clicked, this,
            [this] { runDetached(chooseExport(), QStringLiteral("exportar relatório fiscal")); });
    actionRow->addWidget(_exportButton);
    auto* spinner = new CircularProgressWidget(action);
    spinner->setFixedSize(22, 22);
    spinner->hide();
    _exportSpinner = spinner;
    actionRow->addWidget(spinner);
    column->addWidget(new CustomAppBarWidget(QStringLiteral("Relatório Fiscal"), true, {}, action));
    column->addWidget(buildFilterArea());

    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(12, 12, 12, 0);
    bodyColumn->setSpacing(12);
    _summary = new FiscalDocumentWidgets::SummaryCard(accentColor(), body);
    _summary->setObjectName(QStringLiteral("fiscalReportSummary"));
    bodyColumn->addWidget(_summary);
    // The order in which pages are added fixes their indexes, and rebuild() selects them by
    // number: 0 is the loading ring, 1 the empty text, 2 the list. A page inserted between them
    // would shift those numbers.
    _stack = new QStackedWidget(body);
    auto* loading = new QWidget(_stack);
    auto* loadingBox = new QVBoxLayout(loading);
    auto* ring = new CircularProgressWidget(loading);
    ring->setObjectName(QStringLiteral("fiscalReportLoading"));
    loadingBox->addWidget(ring, 0, Qt::AlignCenter);
    _stack->addWidget(loading);
    _stack->addWidget(FiscalDocumentWidgets::emptyState(QStringLiteral("fiscalReportEmpty"),
                                                        &_emptyText, _stack));
    // The model must exist before the delegate, which is constructed on a reference to it. The
    // delegate's ownership then moves to the view, while the model belongs to the screen.
    _model = new FiscalReportListModel(this);
    auto delegate = std::make_unique<FiscalReportCardDelegate>(*_model);
    EntityGridView::Options options;
    options.listSpacing = 8;
    options.margins = QMargins(0, 0, 0, 12);
    _list = new EntityGridView(_model, std::move(delegate), options, _stack);
    _list->setObjectName(QStringLiteral("fiscalReportList"));
    connect(_list, &EntityGridView::triggered, this,
            [this](int row, const QString& name, const QRect&) {
                // A row outside the model's current range is ignored, because item(row) below
                // relies on a valid index.
                if (row < 0 || row >= _model->rowCount()) return;
                const FiscalReportItemModel item = _model->item(row);
                // The re-issue action is handled before the general tap and returns even when the
                // item has no order ID, so pressing it never opens the detail as well.
                if (name == FiscalReportCardDelegate::reemitirAction) {
                    if (item.orderId)
                        runDetached(
                            [](FiscalReportController* c, qint64 id) -> QCoro::Task<> {
                                co_await c->reemitir(id);
                            }(&_controller, *item.orderId),
                            QStringLiteral("reemitir nota"));
                    return;
                }
                // Number-voiding entries (isInutilizacao) have no detail to open, so a tap on them
                // does nothing.
                if (!item.isInutilizacao() && _deps.openDetail) _deps.openDetail(item);
            });
    _stack->addWidget(_list);
    bodyColumn->addWidget(_stack, 1);
    column->addWidget(body, 1);

    // The search, type and filter handlers change the controller without calling rebuild()
    // themselves, so this callback is what brings their effect to the screen. State held by the
    // screen itself, such as _panelOpen, _sessions and _exporting, is followed by an explicit
    // rebuild() where it changes.
    new ControllerFollower(this, {&_controller}, [this] { rebuild(); });
    // The filter chips, search icon and badge were created without text, so this first pass fills
    // them before any data has arrived.
    rebuild();
    const QDateTime now = Clock::now();
    // The opening period runs from the start of the current month to this moment. The report and
    // the session list load as separate tasks, so the report does not wait for the sessions, whose
    // chip appears when they arrive.
    runDetached(_controller.setDateRange(monthStart(now), now), QStringLiteral("relatório fiscal"));
    runDetached(openSessions(), QStringLiteral("caixas do relatório fiscal"));
}

FiscalReportScreen::~FiscalReportScreen() = default;

QWidget* FiscalReportScreen::buildFilterArea() {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("fiscalReportFilters"));
    area->setAttribute(Qt::WA_StyledBackground);
    area->setProperty("themeRole", QStringLiteral("card"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(10);

    auto* searchRow = new QHBoxLayout;
    _search = new QLineEdit(area);
    _search->setObjectName(QStringLiteral("fiscalReportSearch"));
    _search->setPlaceholderText(QStringLiteral("Pesquisar com ID do pedido"));
    _search->setProperty("themeRole", QStringLiteral("fiscalField"));
    _search->setMinimumHeight(40);
    connect(_search, &QLineEdit::returnPressed, this, [this] { applySearch(_search->text()); });
    searchRow->addWidget(_search, 1);
    _searchIcon = new QToolButton(area);
    _searchIcon->setObjectName(QStringLiteral("fiscalReportSearchIcon"));
    _searchIcon->setProperty("themeRole", QStringLiteral("iconButton"));
    _searchIcon->setFont(AppFonts::iconFont(22));
    // The button has two roles, chosen by the same test that picks its icon in rebuild(). With a
    // search applied it clears both the field and the controller's search; otherwise it applies
    // the typed text, and with an empty field it does nothing.
    connect(_searchIcon, &QToolButton::clicked, this, [this] {
        if (_controller.searchText()) {
            _search->clear();
            _controller.setSearchText(std::nullopt);
        } else if (!_search->text().isEmpty()) {
            applySearch(_search->text());
        }
    });
    searchRow->addWidget(_searchIcon);
    column->addLayout(searchRow);

    auto* types = new QHBoxLayout;
    types->setSpacing(8);
    const QList<QPair<QString, QString>> typeList{
        {QStringLiteral("todos"), QStringLiteral("Todos")},
        {QStringLiteral("saida"), QStringLiteral("Saída (vendas)")},
        {QStringLiteral("entrada"), QStringLiteral("Entrada (compras)")}};
    for (const auto& [value, label] : typeList) {
        auto* chip = new Chip(label, accentColor(), false, area);
        chip->setObjectName(QStringLiteral("fiscalReportType_") + value);
        // The key is copied into the handler because typeList is local and gone by the time a chip
        // is clicked.
        connect(chip, &Chip::clicked, this, [this, tipo = value] {
            runDetached(_controller.setTipo(tipo), QStringLiteral("tipo do relatório fiscal"));
        });
        types->addWidget(chip, 1);
        // Keeping the key beside its chip lets rebuild() mark the selected one by comparing keys
        // rather than by position.
        _typeChips.append({value, chip});
    }
    column->addLayout(types);

    auto* filterRow = new QPushButton(area);
    filterRow->setObjectName(QStringLiteral("fiscalReportFilterToggle"));
    filterRow->setProperty("themeRole", QStringLiteral("sheetEntry"));
    filterRow->setCursor(Qt::PointingHandCursor);
    filterRow->setMinimumHeight(36);
    auto* line = new QHBoxLayout(filterRow);
    line->setContentsMargins(4, 0, 4, 0);
    auto* icon = new QLabel(MaterialIcons::filterList, filterRow);
    icon->setFont(AppFonts::iconFont(20));
    icon->setProperty("themeRole", QStringLiteral("bodyText"));
    line->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Filtros"), filterRow);
    title->setFont(robotoMedium(14));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    line->addWidget(title);
    _filterBadge = new QLabel(filterRow);
    _filterBadge->setObjectName(QStringLiteral("fiscalReportFilterBadge"));
    _filterBadge->setAlignment(Qt::AlignCenter);
    _filterBadge->setFixedSize(20, 20);
    _filterBadge->setFont(robotoBold(10));
    _filterBadge->setStyleSheet(QStringLiteral("background-color: %1; color: white; "
                                               "border-radius: 10px;")
                                    .arg(accentColor().name()));
    line->addWidget(_filterBadge);
    line->addStretch(1);
    _chevron = new QLabel(MaterialIcons::expandMore, filterRow);
    _chevron->setFont(AppFonts::iconFont(22));
    _chevron->setProperty("themeRole", QStringLiteral("bodyText"));
    line->addWidget(_chevron);
    // The labels lie on top of the button and would otherwise be the targets of the mouse. Letting
    // events through makes the whole row act as one button.
    for (QLabel* label : {icon, title, _filterBadge, _chevron})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Opening the panel is local to the screen and does not touch the controller, so the handler
    // has to refresh the widgets itself.
    connect(filterRow, &QPushButton::clicked, this, [this] {
        _panelOpen = !_panelOpen;
        rebuild();
    });
    column->addWidget(filterRow);
    column->addWidget(buildPanel());
    return area;
}

// Creates the collapsible row of filter chips. It must run before the first rebuild(), which sets
// the chips' texts and looks as well as the panel's visibility.
QWidget* FiscalReportScreen::buildPanel() {
    _panel = new QWidget(this);
    _panel->setObjectName(QStringLiteral("fiscalReportPanel"));
    auto* row = new QHBoxLayout(_panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Creates one chip and ties it to a picker given as a pointer to a member function. The picker
    // is called on click and its task is run detached; the text stays empty until rebuild()
    // supplies it.
    const auto chip = [this, row](const char* name, auto pick) {
        auto* c = new Chip(QString(), accentColor(), true, _panel);
        c->setObjectName(QString::fromLatin1(name));
        connect(c, &Chip::clicked, this,
                [this, pick] { runDetached((this->*pick)(), QStringLiteral("filtro fiscal")); });
        row->addWidget(c);
        return c;
    };
    _periodChip = chip("fiscalReportPeriodChip", &FiscalReportScreen::pickPeriod);
    _statusChip = chip("fiscalReportStatusChip", &FiscalReportScreen::pickStatus);
    _sessionChip = chip("fiscalReportSessionChip", &FiscalReportScreen::pickSession);
    _archiveChip = chip("fiscalReportArchiveChip", &FiscalReportScreen::pickArchive);
    row->addStretch(1);
    return _panel;
}

void FiscalReportScreen::applySearch(const QString& text) {
    _controller.setSearchText(text);
}

// Rewrites the whole view from the current state instead of applying differences, so it can be
// called at any time and repeatedly with the same result. New state that affects the look belongs
// here, not in the handler that changes it.
void FiscalReportScreen::rebuild() {
    const FiscalReportFilters& filters = _controller.filters();
    for (const auto& [value, chip] : _typeChips)
        chip->setLook(value == _controller.tipo() ? Chip::Look::selected : Chip::Look::plain);
    _searchIcon->setText(_controller.searchText() ? MaterialIcons::close : MaterialIcons::search);
    const int active = _controller.activeFilterCount();
    _filterBadge->setText(QString::number(active));
    _filterBadge->setVisible(active > 0);
    _chevron->setText(_panelOpen ? MaterialIcons::expandLess : MaterialIcons::expandMore);
    _panel->setVisible(_panelOpen);

    const QString shortDay = QStringLiteral("dd/MM/yy");
    // The start decides for both ends: when it is set, the end is dereferenced without a test, so
    // the controller must hold both or neither. A period of 1 to 17 March 2024 reads "01/03/24 –
    // 17/03/24".
    _periodChip->setText(_controller.start()
                             ? _controller.start()->toString(shortDay) + QStringLiteral(" – ") +
                                   _controller.end()->toString(shortDay)
                             : QStringLiteral("Selecionar período"));
    _periodChip->setLook(_controller.start() ? Chip::Look::active : Chip::Look::plain);
    // The generic text is replaced only when a listed key matches: "failed" becomes "Rejeitada /
    // falhou". An unset filter equals no key, so the chip then keeps "Status".
    QString status = QStringLiteral("Status");
    for (const auto& [value, label] : fiscalReportStatusFilters())
        if (filters.status == value) status = label;
    _statusChip->setText(status);
    _statusChip->setLook(filters.status ? Chip::Look::active : Chip::Look::plain);
    _sessionChip->setText(filters.caixaSessionId
                              ? QStringLiteral("Caixa #") + QString::number(*filters.caixaSessionId)
                              : QStringLiteral("Caixa"));
    _sessionChip->setLook(filters.caixaSessionId ? Chip::Look::active : Chip::Look::plain);
    // With no sessions there would be nothing to choose, so the chip stays hidden until
    // openSessions() has stored some.
    _sessionChip->setVisible(!_sessions.isEmpty());
    // The archive filter has three states: unset shows the generic text, true the archived
    // documents and false the unarchived ones. The optional must be tested before its value, since
    // "unset" and "false" mean different things.
    _archiveChip->setText(!filters.arquivada   ? QStringLiteral("Arquivamento")
                          : *filters.arquivada ? QStringLiteral("Arquivadas")
                                               : QStringLiteral("Não arquivadas"));
    _archiveChip->setLook(filters.arquivada ? Chip::Look::active : Chip::Look::plain);
    // The new texts can differ in width, from "Caixa" to "Caixa #128" for example, so the layout
    // is told to ask for the size hints again.
    for (Chip* c : {_periodChip, _statusChip, _sessionChip, _archiveChip}) c->updateGeometry();

    _exportButton->setVisible(!_exporting);
    _exportSpinner->setVisible(_exporting);
    updateSummary();
    // An empty list stands in while the controller has no items, so the model is synced on every
    // pass, whatever page is shown afterwards.
    static const QList<FiscalReportItemModel> noDocuments;
    _model->sync(_controller.items() ? *_controller.items() : noDocuments, _controller.shownRows());
    // Loading is tested first, so the ring replaces rows that are still held from before. After
    // that, missing items and an empty selection of rows share the empty page.
    if (_controller.isLoading()) {
        _stack->setCurrentIndex(0);
    } else if (!_controller.items() || _controller.shownRows().isEmpty()) {
        // The message about the order ID needs loaded items as well as a search; without items the
        // text about the period is shown even if a search is set.
        _emptyText->setText(_controller.items() && _controller.searchText()
                                ? QStringLiteral("Nenhum pedido encontrado com esse ID.")
                                : QStringLiteral("Nenhuma nota fiscal nesse período."));
        _stack->setCurrentIndex(1);
    } else {
        _stack->setCurrentIndex(2);
    }
}

// Chooses the tiles by document type: sales show authorised and failed counts with the authorised
// total, purchases a count and a total, and the remaining case both totals with the balance. The
// card is hidden while loading or without items, but its tiles are still set, so they are current
// when it reappears.
void FiscalReportScreen::updateSummary() {
    _summary->setVisible(!_controller.isLoading() && _controller.items().has_value());
    const FiscalReportResumoModel& r = _controller.resumo();
    const QColor green = QColor::fromRgba(0xFFB9F6CA);
    const QColor red = QColor::fromRgba(0xFFFFCDD2);
    const QColor white = Qt::white;
    QList<FiscalDocumentWidgets::SummaryTile> tiles;
    if (_controller.tipo() == QLatin1String("saida")) {
        tiles = {{MaterialIcons::checkCircle, QString::number(_controller.quantidadeAutorizada()),
                  QStringLiteral("Autorizadas"), green},
                 {MaterialIcons::errorOutline, QString::number(_controller.quantidadeFalha()),
                  QStringLiteral("Falhas"), red},
                 {MaterialIcons::receiptLong, brazilianMoney(r.totalSaida),
                  QStringLiteral("Total autorizado"), white}};
    } else if (_controller.tipo() == QLatin1String("entrada")) {
        tiles = {{MaterialIcons::inbox, QString::number(r.qtdEntrada),
                  QStringLiteral("Notas de entrada"), white},
                 {MaterialIcons::shoppingCart, brazilianMoney(r.totalEntrada),
                  QStringLiteral("Total comprado"), red}};
    } else {
        // The balance tile turns red only below zero: a balance of 0 stays white and -150 is red.
        tiles = {{MaterialIcons::receiptLong, brazilianMoney(r.totalSaida),
                  QStringLiteral("Saída (vendas)"), green},
                 {MaterialIcons::inbox, brazilianMoney(r.totalEntrada),
                  QStringLiteral("Entrada (compras)"), red},
                 {MaterialIcons::accountBalance, brazilianMoney(r.saldo),
                  QStringLiteral("Saldo do período"), r.saldo >= 0 ? white : red}};
    }
    _summary->setTiles(tiles);
}
