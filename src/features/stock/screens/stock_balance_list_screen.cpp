/*
 * Lists stock balances as cards under period and state filters, and opens the views that create or
 * summarise one. The controller holds the filters, the loaded pages and the draft; a load started
 * here hands nothing back, and its outcome reaches the cards when the follower runs rebuild.
 * Opening a view or the calendar is a coroutine that keeps the screen in a QPointer and tests it
 * after the wait, because the screen may be closed meanwhile.
 */
#include "features/stock/screens/stock_balance_list_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/controllers/stock_balance_controller.h"
#include "features/stock/screens/stock_list_body.h"
#include "features/stock/widgets/stock_balance_filter_panel.h"
#include "features/stock/widgets/stock_card_painting.h"
#include "features/stock/widgets/stock_filter_drawer.h"
#include "features/stock/widgets/stock_icon_button.h"
#include "features/stock/widgets/stock_period_pills.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "platform/date_picker.h"
#include "theme/material_icons.h"
#include "util/clock.h"

// The reference is bound from _deps, not from the moved-from parameter, so _deps must stay
// declared before _balances. deps.balances must not be null, because it is dereferenced here.
StockBalanceListScreen::StockBalanceListScreen(StockBalanceScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _balances(*_deps.balances) {
    setObjectName(QStringLiteral("stockBalanceListScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(QStringLiteral("Balanços de estoque"), true, {}, nullptr, this));
    // The date action starts a flow of its own, while the filter action closes the drawer and
    // loads from the first page. Both capture this, so the panel is made a child of the screen.
    StockBalanceFilterPanel::Actions actions;
    actions.pickDate = [this](bool start) {
        runDetached(pickDateFlow(this, start), QStringLiteral("data dos balanços"));
    };
    actions.filter = [this] { applyFilters(); };
    _panel = new StockBalanceFilterPanel(_balances, std::move(actions), this);
    _drawer = new StockFilterDrawer(this, _panel, QStringLiteral("stockBalance"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* listColumn = new QVBoxLayout;
    listColumn->setContentsMargins(0, 0, 0, 0);
    _topPills = stockBalancePeriodPills(_balances, "balanceTopPill_", 0, nullptr);
    listColumn->addWidget(_drawer->topRow(_topPills));

    // The rows come first because both the view and its card delegate are built on them.
    _rows = new StockBalanceRows(this);
    EntityGridView::Options options;
    options.isGrid = true;
    options.margins = QMargins(12, 10, 12, 90);
    _view = new EntityGridView(_rows, std::make_unique<StockBalanceCardDelegate>(*_rows), options);
    _view->setObjectName(QStringLiteral("stockBalanceList"));
    // The 24 is the left and right margins of 12 set above, so a view 1000 wide divides 976 among
    // its columns. Change both together.
    _view->setColumnsFor([](const QWidget* view) {
        return StockCardPainting::columnsFor(view->width() - 24,
                                             StockBalanceCardDelegate::maxWidth);
    });
    // An empty action means the card itself was pressed, and only that opens the balance.
    connect(_view, &EntityGridView::triggered, this,
            [this](int at, const QString& action, const QRect&) {
                if (action.isEmpty()) openBalance(at);
            });
    _body = new StockListBody(
        _view, QStringLiteral("Nenhum balanço encontrado"),
        [this] { runDetached(_balances.loadNextPage(), QStringLiteral("página dos balanços")); },
        this);
    _body->setEmptyHint(MaterialIcons::assignment,
                        QStringLiteral("Ajuste os filtros ou faça uma nova contagem."), true);
    listColumn->addWidget(_body, 1);
    row->addLayout(listColumn, 1);
    row->addWidget(_drawer->side());
    page->addLayout(row, 1);

    _add = stockAddButton(QStringLiteral("Nova contagem"), "newStockBalanceButton", this);
    connect(_add, &QPushButton::clicked, this, &StockBalanceListScreen::newBalance);
    _drawer->setCornerButton(_add);

    // The follower reports later changes only, so rebuild is also called once by hand. Both need
    // the panel, pills and body to exist, which is why they come after the layout, and the first
    // load comes last.
    new ControllerFollower(this, {&_balances}, [this] { rebuild(); });
    rebuild();
    placeLayout();
    reload();
}

StockBalanceListScreen::~StockBalanceListScreen() = default;

QToolButton* StockBalanceListScreen::filtersButton() const {
    return _drawer->filtersButton();
}

bool StockBalanceListScreen::isWide() const {
    return _drawer->isWide();
}

bool StockBalanceListScreen::isDrawerOpen() const {
    return _drawer->isOpen();
}

void StockBalanceListScreen::openDrawer() {
    _drawer->open();
}

void StockBalanceListScreen::closeDrawer() {
    _drawer->close();
}

void StockBalanceListScreen::placeLayout() {
    _drawer->place();
}

void StockBalanceListScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLayout();
}

// Reads the whole state from the controller each time, so it can run after any change. While the
// first page loads it returns early and leaves the previous rows in the model behind the loading
// view.
void StockBalanceListScreen::rebuild() {
    _panel->refresh();
    _topPills->refresh();
    if (_balances.isLoading()) {
        _body->show(StockListBody::Shown::loading, false, false);
        return;
    }
    const QList<StockBalanceListItem> balances =
        _balances.balances().value_or(QList<StockBalanceListItem>());
    // An empty result is set too, so no old row can still be opened through openBalance.
    _rows->setRows(balances);
    if (balances.isEmpty()) {
        _body->show(StockListBody::Shown::empty, false, false);
        return;
    }
    // The last argument tells whether more can be fetched: with 25 loaded of 60 it is true, with
    // 60 of 60 it is false.
    _body->show(StockListBody::Shown::list, _balances.isLoadingMore(),
                balances.size() < _balances.totalSize());
}

void StockBalanceListScreen::reload() {
    runDetached(_balances.getBalances(true), QStringLiteral("balanços de estoque"));
}

// The drawer closes before the load starts, so the loading state shows in the list and not behind
// the filters.
void StockBalanceListScreen::applyFilters() {
    closeDrawer();
    reload();
}

void StockBalanceListScreen::newBalance() {
    runDetached(newFlow(this), QStringLiteral("novo balanço"));
}

// The draft is cleared before the view opens, so a new count doesn't start with products left from
// an earlier one. The screen needs no test up to there, because a QCoro task runs at once until
// its first wait. The result is ignored and the list reloads either way.
QCoro::Task<> StockBalanceListScreen::newFlow(QPointer<StockBalanceListScreen> screen) {
    screen->_balances.clearDraft();
    const QString route = RouteHelper::getStockBalanceCreateRoute();
    QCoro::Task<QVariant> shown = Navigation::toNamedForResult(route);
    co_await std::move(shown);
    if (!screen) co_return;
    screen->reload();
}

// The id is read before the flow starts, so a reload that moves the rows can't change which
// balance opens. Rows outside the model are ignored.
void StockBalanceListScreen::openBalance(int row) {
    if (row < 0 || row >= _rows->rowCount()) return;
    runDetached(openFlow(this, _rows->row(row).id), QStringLiteral("abrir balanço"));
}

QCoro::Task<> StockBalanceListScreen::openFlow(QPointer<StockBalanceListScreen> screen, qint64 id) {
    const QString route = RouteHelper::getStockBalanceSummaryRoute(id);
    QCoro::Task<QVariant> shown = Navigation::toNamedForResult(route);
    const QVariant changed = co_await std::move(shown);
    if (!screen) co_return;
    // Only a real bool that is true reloads. The type test keeps out values QVariant would
    // convert, such as a non-empty text, and a view closed with no result leaves the list as it
    // is.
    if (changed.metaType() == QMetaType::fromType<bool>() && changed.toBool()) screen->reload();
}

QCoro::Task<> StockBalanceListScreen::pickDateFlow(QPointer<StockBalanceListScreen> screen,
                                                   bool start) {
    // Both the factory and the picker it returns may be missing, and then the press does nothing.
    DatePicker* picker = screen->_deps.datePicker ? screen->_deps.datePicker() : nullptr;
    if (!picker) co_return;
    StockBalanceController* balances = &screen->_balances;
    const std::optional<QDateTime>& held = start ? balances->dateFrom() : balances->dateTo();
    const QDate today = Clock::now().date();
    // The calendar runs from 1 January five years back to 1 January of next year: in 2024, from
    // 2019 to 2025. A held date outside that range is replaced by today, so the picker starts on a
    // day it can offer.
    const QDate first(today.year() - 5, 1, 1);
    const QDate last(today.year() + 1, 1, 1);
    QDate initial = held ? held->date() : today;
    if (initial < first || initial > last) initial = today;
    const std::optional<QDate> day = co_await picker->pickDate(initial, first, last);
    // No day means the calendar was dismissed, and the held filter stays untouched.
    if (!day || !screen) co_return;
    // The start day begins at 00:00 and the end day goes to 23:59, so choosing the same day for
    // both still spans that day instead of a single instant.
    if (start)
        balances->setCustomDateFrom(QDateTime(*day, QTime(0, 0)));
    else
        balances->setCustomDateTo(QDateTime(*day, QTime(23, 59)));
}

void StockBalanceListScreen::keyPressEvent(QKeyEvent* event) {
    // The desktop's pull-to-refresh.
    if (event->key() == Qt::Key_F5) return reload();
    // Escape is taken only while the drawer is open; otherwise it goes on to the base class like
    // other keys.
    if (event->key() == Qt::Key_Escape && isDrawerOpen()) return closeDrawer();
    QWidget::keyPressEvent(event);
}
