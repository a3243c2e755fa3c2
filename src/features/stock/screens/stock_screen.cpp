/*
 * Shows the state of the stock controller and sends the user's input back to it. Search text, tab
 * clicks, F5 and scrolling call the controller; its changes come back through the follower to
 * rebuild(), which sets the chips, the rows and the visible page of the body from that state. The
 * screen itself decides only between list and grid. Views that can change the levels are opened
 * through openAndReload(), which fetches the list again afterwards.
 */
#include "features/stock/screens/stock_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/list_picture_source.h"
#include "features/stock/controllers/stock_controller.h"
#include "features/stock/screens/manual_entries_screen.h"
#include "features/stock/screens/manual_entry_screen.h"
#include "features/stock/screens/stock_list_body.h"
#include "features/stock/widgets/stock_chips.h"
#include "features/stock/widgets/stock_icon_button.h"
#include "features/stock/widgets/stock_search_field.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

// The order matters beyond display: buildTabs() appends one chip per entry, and tab() and
// rebuild() pair chip and entry by index.
const QList<StockChoice>& StockScreen::tabs() {
    return StockItemLook::itemTypeChoices();
}

// _stock is read from _deps, not from the moved-from parameter, so _deps has to stay declared
// before _stock in the class.
StockScreen::StockScreen(StockScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _stock(*_deps.stock) {
    setObjectName(QStringLiteral("stockScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // Lets the screen itself hold the keyboard focus, so that keyPressEvent() can receive F5 when
    // no child has it.
    setFocusPolicy(Qt::StrongFocus);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("stock")), true, {},
                                           buildActions(), this));

    auto* header = new QWidget(this);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(12, 12, 12, 6);
    headerColumn->setSpacing(10);
    _search = new StockSearchField(Messages::text(QStringLiteral("search")), "stockSearch", header);
    // The controller keeps its search across visits, and the reload sends it: the field shows it.
    _search->lineEdit()->setText(_stock.searchQuery());
    // Connected after the saved text is put in the field, so a signal sent while it is being
    // filled does not count as a new search.
    connect(_search, &StockSearchField::edited, this,
            [this](const QString& text) { _stock.setSearch(text); });
    connect(_search, &StockSearchField::cleared, this, [this] { _stock.setSearch(QString()); });
    headerColumn->addWidget(_search);
    headerColumn->addWidget(buildTabs());
    page->addWidget(header);

    // The picture source and the rows must exist before the view, because the card delegate takes
    // both by reference.
    _pictures = new ListPictureSource(this);
    _rows = new StockItemRows(this);
    EntityGridView::Options options;
    options.isGrid = _isGrid;
    options.listSpacing = 8;
    options.margins = QMargins(12, 6, 12, 12);
    _view = new EntityGridView(_rows, std::make_unique<StockItemCardDelegate>(*_rows, *_pictures),
                               options);
    _view->setObjectName(QStringLiteral("stockList"));
    _body = new StockListBody(
        _view, Messages::text(QStringLiteral("no_stock_found")), [this] { _stock.loadNextPage(); },
        this);
    page->addWidget(_body, 1);

    // The follower is in place before the reload starts. A QCoro task runs at once up to its first
    // suspension, so changes made in that first stretch would otherwise go unseen. The direct
    // rebuild() shows what the controller already holds.
    new ControllerFollower(this, {&_stock}, [this] { rebuild(); });
    rebuild();
    runDetached(_stock.getStockList(true), QStringLiteral("estoque"));
}

StockScreen::~StockScreen() = default;

// Called from the constructor before the view and the body exist. The handlers therefore reach
// members through `this` at click time, and nothing here may use _view or _body directly.
QWidget* StockScreen::buildActions() {
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    _toggle = new ListGridToggle(
        _isGrid, [this](bool grid) { setGrid(grid); }, actions);
    row->addWidget(_toggle);
    QToolButton* manual =
        stockIconButton(MaterialIcons::receiptLong, QStringLiteral("Entradas manuais"),
                        "manualEntriesButton", actions);
    connect(manual, &QToolButton::clicked, this, [this] {
        // The factories below work on a copy of the dependencies, so they do not need this screen
        // to be alive when they run.
        const StockScreenDeps deps = _deps;
        openAndReload([deps] {
            // Handed to the manual entries screen as its way to open the entry form, which keeps
            // that screen free of the navigation. The inner coroutine takes the dependencies as a
            // parameter because parameters are copied into its frame, whereas a capture would live
            // in the lambda object, which is gone once this function returns.
            const auto openEntry = [deps] {
                const auto show = [](StockScreenDeps d) -> QCoro::Task<> {
                    QCoro::Task<QVariant> shown = Navigation::showView(
                        ViewKind::page, [d] { return new ManualEntryScreen(d); });
                    co_await std::move(shown);
                };
                runDetached(show(deps), QStringLiteral("entrada manual"));
            };
            return Navigation::showView(ViewKind::page, [deps, openEntry] {
                return new ManualEntriesScreen(deps, openEntry);
            });
        });
    });
    row->addWidget(manual);
    QToolButton* balance =
        stockIconButton(MaterialIcons::inventory, QStringLiteral("Balanço de estoque"),
                        "stockBalanceButton", actions);
    connect(balance, &QToolButton::clicked, this,
            [] { Navigation::toNamed(RouteHelper::stockBalance); });
    row->addWidget(balance);
    QToolButton* history =
        stockIconButton(MaterialIcons::history, Messages::text(QStringLiteral("stock_history")),
                        "stockHistoryButton", actions);
    connect(history, &QToolButton::clicked, this,
            [] { Navigation::toNamed(RouteHelper::stockHistory); });
    row->addWidget(history);
    auto* add = new QPushButton(MaterialIcons::add, actions);
    add->setObjectName(QStringLiteral("stockEntryButton"));
    add->setProperty("themeRole", QStringLiteral("fabButton"));
    add->setFont(AppFonts::iconFont(24));
    // The radius in the style sheet is half of this side, 20 of 40, which makes the button a
    // circle; change both together.
    add->setFixedSize(40, 40);
    add->setStyleSheet(QStringLiteral("border-radius: 20px;"));
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QPushButton::clicked, this,
            [this] { openAndReload([] { return Navigation::toNamedForResult(RouteHelper::stockEntry); }); });
    row->addWidget(add);
    return actions;
}

QWidget* StockScreen::buildTabs() {
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const StockChoice& tab : tabs()) {
        // The tab with an empty value is named "stockTab_all", since its name would otherwise end
        // at the underscore.
        QPushButton* chip = stockChip(
            tab.label,
            QStringLiteral("stockTab_") + (tab.value.isEmpty() ? QStringLiteral("all") : tab.value),
            strip);
        const QString value = tab.value;
        connect(chip, &QPushButton::clicked, this, [this, value] { _stock.setType(value); });
        row->addWidget(chip);
        _tabs.append(chip);
    }
    row->addStretch(1);
    return strip;
}

// Gives null for a value that no tab has. The index is valid in _tabs because buildTabs() has
// added one chip per entry.
QPushButton* StockScreen::tab(const QString& value) const {
    for (int i = 0; i < tabs().size(); ++i)
        if (tabs().at(i).value == value) return _tabs.at(i);
    return nullptr;
}

// Sets the flag, the toggle and the view together. The toggle's own click comes here too, and
// setting it again keeps it right when other code calls this method.
void StockScreen::setGrid(bool isGrid) {
    _isGrid = isGrid;
    _toggle->setGrid(isGrid);
    _view->setGrid(isGrid);
}

// The coroutine lambda captures nothing and gets all it needs as parameters, which live in its
// frame until it ends. The guarded pointer turns null if the screen is destroyed while the other
// view is open, and then no reload is made. The view's result is dropped, so the reload also
// follows when the user simply goes back.
void StockScreen::openAndReload(std::function<QCoro::Task<QVariant>()> open) {
    QPointer<StockScreen> self(this);
    auto flow = [](QPointer<StockScreen> screen,
                   std::function<QCoro::Task<QVariant>()> opened) -> QCoro::Task<> {
        co_await opened();
        if (screen) co_await screen->_stock.getStockList(true);
    };
    runDetached(flow(self, std::move(open)), QStringLiteral("entrada de estoque"));
}

// Loading is tested first, so a reload shows the spinner even while older items are still held. A
// list that was never fetched and one that came back empty both lead to the empty page.
void StockScreen::rebuild() {
    for (int i = 0; i < _tabs.size(); ++i)
        setStockChipSelected(_tabs.at(i), tabs().at(i).value == _stock.selectedType());
    const std::optional<QList<StockItem>>& items = _stock.stockItems();
    if (_stock.isLoading()) {
        _body->show(StockListBody::Shown::loading, false, false);
        return;
    }
    if (!items || items->isEmpty()) {
        _rows->setRows({});
        _body->show(StockListBody::Shown::empty, false, false);
        return;
    }
    _rows->setRows(*items);
    // When pageCount() gives 3, pages 1 and 2 leave more to come and page 3 does not. The body
    // uses this to decide whether a list too short to scroll should ask for another page.
    const bool more =
        _stock.currentPage() <
        PaginationState::pageCount(_stock.totalSize(), StockPages<StockItem>::pageSize);
    _body->show(StockListBody::Shown::list, _stock.isLoadingMore(), more);
}

void StockScreen::keyPressEvent(QKeyEvent* event) {
    // The desktop's pull-to-refresh.
    if (event->key() == Qt::Key_F5) {
        runDetached(_stock.getStockList(true), QStringLiteral("estoque"));
        return;
    }
    // Other keys go to the base class, which lets unhandled ones travel on to the parent widget.
    QWidget::keyPressEvent(event);
}
