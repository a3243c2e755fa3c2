#include "features/order/widgets/order_view_widget.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "common/widgets/circular_progress_widget.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/widgets/order_history_item_card_widget.h"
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

QCoro::Task<> reloadFirstPage(QPointer<OrderController> orders, QPointer<OrderViewWidget> view,
                              std::function<void()> done) {
    if (orders) co_await orders->getPaginatedOrders(1, true);
    if (view) done();
}

}  // namespace

OrderViewWidget::OrderViewWidget(OrderController& orders, QWidget* parent)
    : QWidget(parent), _orders(&orders) {
    setObjectName(QStringLiteral("orderViewWidget"));
    // Each list starts its paging at the first page.
    orders.setHistoryOffset(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _progress = orderViewProgress(this, "orderViewProgress");
    outer->addWidget(_progress, 1);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("orderViewList"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(_scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    _column = new QVBoxLayout(body);
    _column->setContentsMargins(orderViewMargin, orderViewMargin, orderViewMargin, orderViewMargin);
    _column->setSpacing(orderViewSpacing);
    _pullIndicator = orderViewProgress(body, "orderViewPullIndicator");
    _pullIndicator->hide();
    _column->addWidget(_pullIndicator);
    _bottomLoader = orderViewProgress(body, "orderViewBottomLoader");
    _bottomLoader->hide();
    _column->addWidget(_bottomLoader);
    _column->addStretch(1);
    _scroll->setWidget(body);
    _scroll->viewport()->installEventFilter(this);
    outer->addWidget(_scroll, 1);

    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &OrderViewWidget::scrolled);
    connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { QTimer::singleShot(0, this, &OrderViewWidget::checkEnd); });
    connect(&orders, &Controller::changed, this, &OrderViewWidget::rebuild);
    rebuild();
}

OrderViewWidget::~OrderViewWidget() = default;

QList<OrderHistoryItemCardWidget*> OrderViewWidget::cards() const {
    return _cards;
}

bool OrderViewWidget::showsBottomLoader() const {
    return !_bottomLoader->isHidden();
}

bool OrderViewWidget::showsPullIndicator() const {
    return !_pullIndicator->isHidden();
}

void OrderViewWidget::rebuild() {
    if (!_orders) return;
    const auto& history = _orders->historyOrders();
    _progress->setVisible(!history);
    _scroll->setVisible(history.has_value());
    _bottomLoader->setVisible(_orders->paginate());
    _pullIndicator->setVisible(_pulling);
    if (!history) return;

    const bool showStatus = _orders->historyIndex() == 0;
    // The cards already shown stay when the list only grew by a page.
    bool keep = showStatus == _cardsShowStatus && _cards.size() <= history->size();
    for (qsizetype i = 0; keep && i < _cards.size(); ++i)
        keep = _cards[i]->order() == history->at(i);
    if (!keep) {
        for (OrderHistoryItemCardWidget* card : _cards) {
            _column->removeWidget(card);
            card->hide();
            card->deleteLater();
        }
        _cards.clear();
    }
    _cardsShowStatus = showStatus;
    for (qsizetype i = _cards.size(); i < history->size(); ++i) {
        auto* card = new OrderHistoryItemCardWidget(history->at(i), showStatus);
        // After the pull indicator and the cards before it.
        _column->insertWidget(int(1 + i), card);
        _cards.append(card);
    }
    QTimer::singleShot(0, this, &OrderViewWidget::checkEnd);
}

void OrderViewWidget::scrolled() {
    const QScrollBar* bar = _scroll->verticalScrollBar();
    if (bar->value() == bar->maximum() && _orders) _orders->loadNextHistoryPage();
}

void OrderViewWidget::checkEnd() {
    if (!_scroll->isVisible()) return;
    const QScrollBar* bar = _scroll->verticalScrollBar();
    if (bar->maximum() == 0 && _orders) _orders->loadNextHistoryPage();
}

void OrderViewWidget::pullToRefresh() {
    if (_pulling || !_orders) return;
    _pulling = true;
    _pullIndicator->show();
    std::function<void()> done = [this] {
        _pulling = false;
        _pullIndicator->hide();
    };
    runDetached(reloadFirstPage(_orders, QPointer<OrderViewWidget>(this), done),
                QStringLiteral("histórico de pedidos"));
}

bool OrderViewWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QScrollBar* bar = _scroll->verticalScrollBar();
        if (wheel->angleDelta().y() > 0 && bar->value() == bar->minimum()) pullToRefresh();
    }
    return QWidget::eventFilter(watched, event);
}
