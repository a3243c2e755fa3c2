/*
 * Shows the order history as a scrolling list, with a progress box in its place until the
 * controller has a history to give. The controller's change signal drives rebuild(), which copies
 * the state into the row model and switches the visible parts. Paging runs the other way: reaching
 * the bottom, or having too few rows to scroll, asks the controller for the next page. A pull at
 * the top requests page 1 through a separate coroutine.
 */
#include "features/order/widgets/order_view_widget.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/pull_to_refresh.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/widgets/order_history_list.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"

namespace {

constexpr int orderViewMargin = 16;
constexpr int orderViewSpacing = 10;

QWidget* orderViewProgress(QWidget* parent, const char* name) {
    auto* box = new QWidget(parent);
    box->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 8, 0, 8);
    row->addWidget(new CircularProgressWidget(box), 0, Qt::AlignCenter);
    return box;
}

// The guarded pointer is passed by value, so the coroutine holds its own copy and a pull after the
// controller has gone does nothing.
QCoro::Task<> reloadFirstPage(QPointer<OrderController> orders) {
    if (orders) co_await orders->getPaginatedOrders(1, true);
}

}  // namespace

OrderViewWidget::OrderViewWidget(OrderController& orders, QWidget* parent)
    : QWidget(parent), _orders(&orders) {
    setObjectName(QStringLiteral("orderViewWidget"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // Each list starts its paging at the first page.
    orders.setHistoryOffset(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _progress = orderViewProgress(this, "orderViewProgress");
    outer->addWidget(_progress, 1);

    _rows = new OrderHistoryListModel(this);
    auto delegate = std::make_unique<OrderHistoryCardDelegate>(*_rows);
    EntityGridView::Options options;
    options.listSpacing = orderViewSpacing;
    options.margins = QMargins(orderViewMargin, orderViewMargin, orderViewMargin, orderViewMargin);
    _list = new EntityGridView(_rows, std::move(delegate), options, this);
    _list->setObjectName(QStringLiteral("orderViewList"));
    _list->setFrameShape(QFrame::NoFrame);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->viewport()->setCursor(Qt::PointingHandCursor);
    QPointer<OrderController> pulled(&orders);
    _pull = new PullToRefresh(
        _list, [pulled] { return reloadFirstPage(pulled); }, QStringLiteral("histórico de pedidos"),
        this);
    _pull->setObjectName(QStringLiteral("orderViewPullIndicator"));
    // The progress box is at index 0 and the list is appended next, so the indicator sits directly
    // above the list.
    outer->insertWidget(1, _pull);
    outer->addWidget(_list, 1);
    _bottomLoader = orderViewProgress(this, "orderViewBottomLoader");
    _bottomLoader->hide();
    outer->addWidget(_bottomLoader);

    connect(_list, &EntityGridView::triggered, this, [this](int row, const QString& action) {
        const OrderModel& order = _rows->order(row);
        // The order-details screen is opened from the history as a past order.
        if (action.isEmpty() && order.id)
            Navigation::toNamed(RouteHelper::getOrderDetailsRoute(*order.id));
    });
    connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &OrderViewWidget::scrolled);
    // The check waits for the event loop so that it does not run in the middle of the list's own
    // layout; with this as context, it is dropped if the widget is destroyed first.
    connect(_list->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { QTimer::singleShot(0, this, &OrderViewWidget::checkEnd); });
    connect(&orders, &Controller::changed, this, &OrderViewWidget::rebuild);
    rebuild();
}

OrderViewWidget::~OrderViewWidget() = default;

const OrderHistoryCardDelegate& OrderViewWidget::cards() const {
    // The cast holds because the constructor gives the list exactly this delegate type.
    return static_cast<const OrderHistoryCardDelegate&>(_list->delegate());
}

QAbstractScrollArea* OrderViewWidget::scrollArea() const {
    return _list;
}

bool OrderViewWidget::showsBottomLoader() const {
    // isHidden() reads the widget's own flag, so the answer does not depend on whether the window
    // is on screen.
    return !_bottomLoader->isHidden();
}

bool OrderViewWidget::showsPullIndicator() const {
    return !_pull->isHidden();
}

void OrderViewWidget::rebuild() {
    if (!_orders) return;
    const auto& history = _orders->historyOrders();
    // An absent history means progress; a history that is present but empty counts as loaded and
    // shows the list.
    _progress->setVisible(!history);
    _list->setVisible(history.has_value());
    _bottomLoader->setVisible(_orders->paginate());
    if (!history) return;
    _rows->sync(*history, _orders->historyIndex() == 0);
    QTimer::singleShot(0, this, &OrderViewWidget::checkEnd);
}

void OrderViewWidget::scrolled() {
    const QScrollBar* bar = _list->verticalScrollBar();
    if (bar->value() == bar->maximum() && _orders) _orders->loadNextHistoryPage();
}

void OrderViewWidget::checkEnd() {
    // Unlike isHidden(), isVisible() is also false while a parent is hidden, so a list that is off
    // screen does not go on requesting pages.
    if (!_list->isVisible()) return;
    const QScrollBar* bar = _list->verticalScrollBar();
    // A maximum of 0 means that all rows fit, so no scrolling could ever trigger scrolled() to ask
    // for more.
    if (bar->maximum() == 0 && _orders) _orders->loadNextHistoryPage();
}

void OrderViewWidget::pullToRefresh() {
    _pull->pull();
}
