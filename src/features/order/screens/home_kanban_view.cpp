/*
 * Shows the controller's current orders as columns of cards and turns dragging a card to another
 * column into a status change. rebuild() fills the columns, keeping the cards where the same
 * orders stand in the same places. A drag goes through dragStarted, dragMoved and dragEnded, which
 * share the dragged order, the picture at the pointer and the hovered column; while it lasts
 * rebuild() does nothing, and a catch-up is scheduled at its end. onDrop then asks for
 * confirmation, sends the status and, for an order put into processing, has printKitchenTicket
 * print it.
 */
#include "features/order/screens/home_kanban_view.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/order_board_rules.h"
#include "features/order/helpers/order_printing.h"
#include "features/order/widgets/board_confirm_dialog_widget.h"
#include "features/order/widgets/kanban_card_widget.h"
#include "features/order/widgets/kanban_column_widget.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"
#include "util/clock.h"

namespace {

constexpr int kanbanGhostWidth = 220;
// Height kept for the rest of the window around the columns: a window 900 high gives a row 780
// high, and one of 100 gives 0.
constexpr int kanbanWindowChrome = 120;

}  // namespace

HomeKanbanView::HomeKanbanView(OrderController& orders, OrderPrinting* printing,
                               const ThemeController* theme, std::function<void()> refresh,
                               QWidget* parent)
    : QWidget(parent),
      _orders(orders),
      _printing(printing),
      _theme(theme),
      _refresh(std::move(refresh)),
      _catchUp(new ControllerFollower(this, {}, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("homeKanban"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("kanbanScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _row = new QWidget();
    _row->setObjectName(QStringLiteral("kanbanRow"));
    _rowLayout = new QHBoxLayout(_row);
    _rowLayout->setContentsMargins(8, 0, 8, 0);
    _rowLayout->setSpacing(0);
    for (const KanbanColumnInfo& info : OrderBoardRules::kanbanColumns()) {
        // The holder carries the margins around the column, and resizeEvent sets the holder's
        // width, reached as the column's parent.
        auto* holder = new QWidget(_row);
        auto* margin = new QVBoxLayout(holder);
        margin->setContentsMargins(4, 6, 4, 6);
        auto* column = new KanbanColumnWidget(info, _theme, holder);
        margin->addWidget(column);
        _rowLayout->addWidget(holder);
        _columns.append(column);
    }
    _scroll->setWidget(_row);
    // The scroller's viewport already paints this background; a second fill of the whole board
    // is paid at every repaint.
    _row->setAutoFillBackground(false);
    layout->addWidget(_scroll);
    rebuild();
}

HomeKanbanView::~HomeKanbanView() = default;

void HomeKanbanView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const double width = OrderBoardRules::kanbanColumnWidth(window()->width());
    // The 8 added is the holder's left and right margin of 4 each. Four columns 300 wide make a
    // row of 4 * 308 + 16 = 1248, where 16 is the row's own side margins.
    for (KanbanColumnWidget* column : _columns)
        column->parentWidget()->setFixedWidth(qRound(width + 8));
    const int height = std::max(0, window()->height() - kanbanWindowChrome);
    _row->setFixedSize(qRound(_columns.size() * (width + 8)) + 16, height);
}

// Does nothing while a mouse button is held either, because a press may become a drag and a
// rebuild could replace the card under the pointer. dragEnded() and cardReleased() ask for the
// missed rebuild.
void HomeKanbanView::rebuild() {
    // The dragged card stays where it was picked up; the board catches up once it is dropped.
    if (_dragged || QGuiApplication::mouseButtons() != Qt::NoButton) return;
    const QList<OrderModel> all =
        _orders.currentOrderList() ? *_orders.currentOrderList() : QList<OrderModel>();
    // One instant for the whole rebuild, in UTC: every comparison with a local time would work
    // out that time's zone again.
    const QDateTime now = Clock::now().toUTC();
    // Beside each order of `all`, the number that tells whether it changed since a card showed it.
    const QList<quint64> stamps =
        _orders.currentOrderList() ? _orders.currentOrderStamps() : QList<quint64>();
    _columnCards.resize(_columns.size());
    for (qsizetype c = 0; c < _columns.size(); ++c) {
        KanbanColumnWidget* column = _columns[c];
        // Where the column's orders are in `all`: only a card built anew copies its order.
        const QList<qsizetype> shown =
            OrderBoardRules::kanbanColumnPositions(all, column->info().status);
        QList<KanbanCardWidget*>& current = _columnCards[c];
        // The same orders in the same places: the cards stay and show what changed.
        bool same = !shown.isEmpty() && shown.size() == current.size();
        for (qsizetype i = 0; same && i < shown.size(); ++i)
            same = current[i]->order().id == all[shown[i]].id;
        // Only ids were compared, so an order whose contents changed keeps its card and refresh()
        // gets its new stamp. Cards for 7 and 9 with orders now 9 and 7 are built anew instead. An
        // empty column also takes the path below.
        if (same) {
            for (qsizetype i = 0; i < shown.size(); ++i)
                current[i]->refresh(all[shown[i]], stamps[shown[i]], now);
            continue;
        }
        current.clear();
        QList<QWidget*> cards;
        for (const qsizetype at : shown) {
            KanbanCardWidget* card =
                makeCard(all[at], stamps[at], QColor::fromRgba(column->info().color), now);
            current.append(card);
            cards.append(card);
        }
        column->setCards(cards);
    }
}

KanbanCardWidget* HomeKanbanView::makeCard(const OrderModel& order, quint64 stamp, QColor color,
                                           const QDateTime& now) {
    auto* card = new KanbanCardWidget(order, stamp, color, now, this);
    connect(card, &KanbanCardWidget::pickedUp, this, &HomeKanbanView::dragStarted);
    connect(card, &KanbanCardWidget::draggedTo, this, &HomeKanbanView::dragMoved);
    connect(card, &KanbanCardWidget::dropped, this, &HomeKanbanView::dragEnded);
    // The press that led to the tap held back any rebuild, so cardReleased() asks for one
    // afterwards.
    connect(card, &KanbanCardWidget::tapped, this, [this](OrderModel tappedOrder) {
        openOrder(tappedOrder);
        cardReleased();
    });
    return card;
}

// Compares in global coordinates, as the columns move with the scroller. A point in the margin
// between two columns belongs to none, so the result is null.
KanbanColumnWidget* HomeKanbanView::columnAt(QPoint globalPos) const {
    for (KanbanColumnWidget* column : _columns) {
        const QRect area(column->mapToGlobal(QPoint(0, 0)), column->size());
        if (area.contains(globalPos)) return column;
    }
    return nullptr;
}

void HomeKanbanView::dragStarted(const OrderModel& order, const QPixmap& picture,
                                 QPoint globalPos) {
    // Set before anything else: it holds back rebuild(), and dragMoved() at the end returns early
    // without it.
    _dragged = order;
    // Scrolling is off during the drag so that moving the pointer does not also move the columns;
    // dragEnded() turns it on again.
    for (KanbanColumnWidget* column : _columns) column->setScrollEnabled(false);
    _scroll->horizontalScrollBar()->setEnabled(false);
    if (!_ghost) {
        _ghost = new QLabel(this);
        _ghost->setObjectName(QStringLiteral("kanbanDragCopy"));
        // The picture lies under the pointer, so it must let mouse events through.
        _ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* shadow = new QGraphicsDropShadowEffect(_ghost);
        shadow->setBlurRadius(16);
        shadow->setOffset(0, 4);
        shadow->setColor(QColor(0, 0, 0, 90));
        _ghost->setGraphicsEffect(shadow);
    }
    QPixmap scaled = picture.scaledToWidth(kanbanGhostWidth, Qt::SmoothTransformation);
    QPixmap faded(scaled.size());
    faded.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is used.
        QPainter painter(&faded);
        painter.setOpacity(0.92);
        painter.drawPixmap(0, 0, scaled);
    }
    _ghost->setPixmap(faded);
    _ghost->resize(faded.size());
    _ghost->show();
    _ghost->raise();
    dragMoved(globalPos);
}

void HomeKanbanView::dragMoved(QPoint globalPos) {
    if (!_dragged) return;
    // Centred on the pointer with its top 20 above it: at x 500 the left edge is at 390.
    if (_ghost) _ghost->move(mapFromGlobal(globalPos) - QPoint(kanbanGhostWidth / 2, 20));
    KanbanColumnWidget* over = columnAt(globalPos);
    // A column that refuses the order is treated as no column: it is not highlighted and a drop on
    // it does nothing.
    if (over && !OrderBoardRules::kanbanAccepts(over->info(), *_dragged)) over = nullptr;
    for (KanbanColumnWidget* column : _columns) column->setHighlighted(column == over);
    _hovered = over;
}

void HomeKanbanView::dragEnded(QPoint globalPos) {
    if (!_dragged) return;
    // The release may be at another place than the last move, so the target is worked out once
    // more.
    dragMoved(globalPos);
    const OrderModel order = *_dragged;
    KanbanColumnWidget* target = _hovered;
    _dragged.reset();
    _hovered = nullptr;
    if (_ghost) _ghost->hide();
    for (KanbanColumnWidget* column : _columns) {
        column->setHighlighted(false);
        column->setScrollEnabled(true);
    }
    _scroll->horizontalScrollBar()->setEnabled(true);
    // Rebuilds were refused during the drag, so a new one is asked for now that _dragged is empty.
    _catchUp->schedule();
    if (target) runDetached(onDrop(order, target->info().status), "kanban drop");
}

void HomeKanbanView::cardReleased() {
    if (!_dragged) _catchUp->schedule();
}

void HomeKanbanView::openOrder(const OrderModel& order) {
    if (!order.id) return;
    Navigation::toNamed(RouteHelper::getOrderDetailsRoute(*order.id));
}

QCoro::Task<> HomeKanbanView::onDrop(OrderModel order, OrderStatus status) {
    // A card dropped back on the column of its own status asks nothing.
    if (!order.id || order.orderStatus == status) co_return;
    const KanbanColumnInfo* column = nullptr;
    for (const KanbanColumnInfo& info : OrderBoardRules::kanbanColumns())
        if (info.status == status) column = &info;
    if (!column) co_return;
    BoardConfirmDialogWidget::Options confirm;
    confirm.icon = MaterialIcons::swapHoriz;
    confirm.color = column->color;
    confirm.title = QStringLiteral("Atualizar status");
    confirm.text = OrderBoardRules::moveQuestion(order.id, column->title);
    const bool yes = co_await BoardConfirmDialogWidget::ask(confirm);
    if (!yes) co_return;
    OrderController* orders = &_orders;
    OrderController::StatusChange change;
    change.popOnComplete = false;
    const bool changed = co_await orders->updateOrderStatus(*order.id, status, change);
    // The ticket is printed only for a change that went through, and only into processing.
    if (changed && status == OrderStatus::processing) co_await printKitchenTicket(order);
}

QCoro::Task<> HomeKanbanView::printKitchenTicket(OrderModel order) {
    // A ticket is a help to the kitchen, never a condition of the change: failures are dropped.
    OrderController* orders = &_orders;
    OrderPrinting* printing = _printing;
    if (!printing || !order.id) co_return;
    try {
        // Fetched every time, since the controller may still hold the lines of another order.
        co_await orders->getOrderDetails(*order.id);
        const QList<OrderDetailsModel> lines =
            orders->orderDetailsList() ? *orders->orderDetailsList() : QList<OrderDetailsModel>();
        if (!printing->switchFor(order.orderType) || lines.isEmpty()) co_return;
        if (!printing->canPrintOrderDetails(lines)) co_return;
        // Detached so that the drop does not wait for the printer; the order and lines are passed
        // as parameters, which the coroutine's frame keeps after the lambda itself is gone.
        runDetached(
            [](OrderPrinting* p, OrderModel o, QList<OrderDetailsModel> l) -> QCoro::Task<> {
                OrderPrintOptions options;
                options.skipDefaultPrinter = true;
                QCoro::Task<bool> printing = p->printOrder(std::move(o), std::move(l), options);
                co_await std::move(printing);
            }(printing, order, lines),
            "kitchen ticket");
    } catch (const std::exception&) {
    }
}
