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
#include "features/order/screens/order_screen_dependencies.h"

class AuthController;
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
    struct Dependencies {
        OrderController* orders = nullptr;
        HomeViewPreferenceController* viewMode = nullptr;
        ProfileController* profile = nullptr;
        AuthController* auth = nullptr;
        // What the sheets and dialogs of the board's actions work with; its missing controllers
        // are taken from the fields above.
        OrderScreenDependencies actions;
    };

    explicit HomeScreen(Dependencies dependencies, QWidget* parent = nullptr);
    ~HomeScreen() override;

    // Starts the profile (owners only) and running-order loads without waiting for them.
    void loadData();
    // Repaints from what the controllers hold now.
    void rebuild();

    const std::optional<QString>& statusFilter() const { return _statusFilter; }
    const std::optional<qint64>& selectedOrderId() const { return _selectedOrderId; }
    const std::optional<QString>& searchQuery() const { return _searchQuery; }
    bool isNarrow() const;
    HomeKanbanView* kanban() const;

    // The board's actions, as the card, the menu and the panel start them.
    void tapOrder(const OrderModel& order);
    QCoro::Task<> handleSwipeAdvance(OrderModel order);
    QCoro::Task<> advanceToDelivered(OrderModel order);
    void handleSwipeCancel(const OrderModel& order);
    QCoro::Task<> reprintOrder(OrderModel order);
    QCoro::Task<> openEditOrder(OrderModel order);
    void openOrderDetails(const OrderModel& order);
    void setStatusFilter(const std::optional<QString>& status);
    void showQuickActions(const OrderModel& order, QPoint globalPos);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildAppBar();
    QWidget* buildLeftPanel();
    void rebuildList(const QList<OrderModel>& all, const QDateTime& now);
    void rebuildChips(const QList<OrderModel>& excluded, bool loading);
    void applyLayout();
    void chooseMenuEntry(const OrderModel& order, const QString& value);
    QCoro::Task<> cancelOrder(OrderModel order);
    bool selfDelivery() const;
    bool loading() const;
    QString titleText() const;

    Dependencies _deps;
    std::optional<QString> _statusFilter;
    std::optional<qint64> _selectedOrderId;
    std::optional<QString> _searchQuery;
    QTimer* _minuteTimer = nullptr;

    QLabel* _title = nullptr;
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
        std::optional<QString> status;
        bool selected = false;
        bool operator==(const HomeChipLook&) const = default;
    };
    QList<HomeChipLook> _chipLooks;
    // The cards on screen, in the list's order: a repaint with the same orders reuses them.
    QList<class OrderBoardCardWidget*> _cards;
};
