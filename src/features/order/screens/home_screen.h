#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/order/domain/models/order_model.h"
#include "features/order/widgets/order_screen_deps.h"

class AuthController;
class HomeBoardActions;
class HomeKanbanView;
class HomeViewPreferenceController;
class OrderController;
class OrderDetailPanelWidget;
class ProfileController;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;

// The running orders as the operator works them all day: a searchable list of cards with the
// selected order beside it, or the kanban board.
class HomeScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeScreen)

public:
    explicit HomeScreen(OrderScreenDeps deps, QWidget* parent = nullptr);
    ~HomeScreen() override;

    // Starts the profile (owners only) and running-order loads without waiting for them.
    void loadData();
    // Repaints from what the controllers hold now.
    void rebuild();

    const std::optional<OrderStatusValue>& statusFilter() const { return _statusFilter; }
    const std::optional<qint64>& selectedOrderId() const { return _selectedOrderId; }
    const std::optional<QString>& searchQuery() const { return _searchQuery; }
    bool isNarrow() const;
    HomeKanbanView* kanban() const;

    // A tap on a card: the order beside the list, or its details on a narrow board.
    void tapOrder(const OrderModel& order);
    void setStatusFilter(const std::optional<OrderStatusValue>& status);
    // What the card, the menu and the panel start on an order.
    HomeBoardActions& actions() const { return *_actions; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildAppBar();
    // The bell's dot: notifications the operator has not seen, or a newer program to install.
    void updateBellDot();
    QWidget* buildLeftPanel();
    void rebuildList(const QList<OrderModel>& all, const QDateTime& now);
    // `kept`: the positions in `all` of the orders the board shows (boardPositions).
    void rebuildChips(const QList<OrderModel>& all, const QList<qsizetype>& kept, bool loading);
    void applyLayout();
    bool selfDelivery() const;
    bool loading() const;
    QString titleText() const;

    OrderScreenDeps _deps;
    HomeBoardActions* _actions;
    std::optional<OrderStatusValue> _statusFilter;
    std::optional<qint64> _selectedOrderId;
    std::optional<QString> _searchQuery;
    QTimer* _minuteTimer = nullptr;

    QLabel* _title = nullptr;
    QLabel* _bellDot = nullptr;
    QToolButton* _toggle = nullptr;
    QWidget* _standard = nullptr;
    QWidget* _left = nullptr;
    QFrame* _divider = nullptr;
    OrderDetailPanelWidget* _panel = nullptr;
    QPointer<HomeKanbanView> _kanban;
    QVBoxLayout* _bodyLayout = nullptr;
    QLabel* _countBadge = nullptr;
    QLineEdit* _search = nullptr;
    QToolButton* _searchIcon = nullptr;
    QScrollArea* _chipsArea = nullptr;
    QScrollArea* _listArea = nullptr;
    QToolButton* _newOrder = nullptr;
    bool _builtNarrow = false;
    // The status chips on screen, as they were built.
    struct HomeChipLook {
        QString text;
        QColor color;
        std::optional<OrderStatusValue> status;
        bool selected = false;
        bool operator==(const HomeChipLook&) const = default;
    };
    QList<HomeChipLook> _chipLooks;
    // The cards on screen, in the list's order: a repaint with the same orders reuses them.
    QList<class OrderBoardCardWidget*> _cards;
};
