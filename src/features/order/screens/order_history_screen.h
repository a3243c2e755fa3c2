#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "features/order/widgets/order_screen_deps.h"

class CountWidget;
class CustomAppBarWidget;
class OrderButtonWidget;
class OrderController;
class OrderViewWidget;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;

// The restaurant's completed orders, page by page and by status, with the owner's counts of
// today, this week and this month on top. A page of its own with a back arrow, or the
// dashboard's "orders" slot without one.
class OrderHistoryScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderHistoryScreen)

public:
    // orders must be given; the others may be missing.
    OrderHistoryScreen(bool embedded, OrderScreenDeps deps, QWidget* parent = nullptr);
    ~OrderHistoryScreen() override;

    bool isEmbedded() const { return _embedded; }
    bool isFilterExpanded() const { return _expanded; }
    void setFilterExpanded(bool expanded);

    CustomAppBarWidget* appBar() const { return _appBar; }
    // The "Histórico do Caixa" button; null without the "cashier" module.
    QToolButton* cashierButton() const { return _cashier; }
    QList<CountWidget*> counts() const;
    QList<OrderButtonWidget*> statusButtons() const { return _buttons; }
    QWidget* filterRow() const { return _filterRow; }
    QWidget* filterStrip() const { return _strip; }
    // The list, while the history holds orders.
    OrderViewWidget* orderView() const;
    bool showsProgress() const;
    bool showsEmptyView() const;
    // The chevron's turn: 0 collapsed, 180 expanded.
    double chevronAngle() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilterRow();
    QWidget* buildStatusStrip(OrderController& orders);
    QWidget* buildBody();
    void rebuildBody();
    void rebuildCounts();

    bool _embedded;
    OrderScreenDeps _deps;
    bool _expanded = false;
    CustomAppBarWidget* _appBar = nullptr;
    QToolButton* _cashier = nullptr;
    QWidget* _countBand = nullptr;
    QWidget* _filterRow = nullptr;
    QWidget* _chevron = nullptr;
    QVariantAnimation* _turn = nullptr;
    QWidget* _strip = nullptr;
    QList<OrderButtonWidget*> _buttons;
    QStackedWidget* _body = nullptr;
    QWidget* _progress = nullptr;
    QWidget* _empty = nullptr;
    QPointer<OrderViewWidget> _view;
};
