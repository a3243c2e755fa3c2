#pragma once

#include <QWidget>

#include "features/payment/screens/wallet_screen_deps.h"

class EntityGridView;
class QMenu;
class QStackedWidget;
class QToolButton;
class WalletRowModel;

// "/withdraw-history": every withdraw request the wallet loaded, filtered by status through the
// box at the app bar's right. It loads nothing itself. Its back control shows every request
// again before it leaves, so the wallet's tab is not left filtered.
//
// Its parts are "withdrawHistoryBody" (0: the list "withdrawHistoryList", 1: nothing found),
// "withdrawFilterButton" and, while open, the menu "withdrawFilterMenu" with its entries
// "withdrawFilter_N".
class WithdrawRequestHistoryScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WithdrawRequestHistoryScreen)

public:
    explicit WithdrawRequestHistoryScreen(WalletScreenDeps deps, QWidget* parent = nullptr);
    ~WithdrawRequestHistoryScreen() override;

    QStackedWidget* body() const { return _body; }
    EntityGridView* list() const { return _list; }
    QToolButton* filterButton() const { return _filter; }

    // The filter menu under its button; it goes when an entry is chosen or it is closed.
    QMenu* openFilterMenu();
    void chooseFilter(int index);
    void goBack();

private:
    void refresh();

    WalletScreenDeps _d;
    QStackedWidget* _body = nullptr;
    WalletRowModel* _model = nullptr;
    EntityGridView* _list = nullptr;
    QToolButton* _filter = nullptr;
};
