#pragma once

#include <QWidget>

#include "features/payment/screens/wallet_screen_deps.h"

class PullToRefresh;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// "/wallet" and the bottom bar's wallet slot: the restaurant's balances with the platform, the
// way to a withdrawal, to paying in the collected cash and to an adjustment, and the latest
// withdraw requests and payments in two tabs. Its lists and tab are the controller's, so a
// second opening shows the tab left last. The wheel at the top of the page, or F5, reloads the
// profile and then the requests.
//
// Its parts are "walletBody" (0: the spinner, 1: the page), "walletScroll", the buttons
// "walletAdjust", "walletWithdraw" and "walletPayNow", the tabs "walletTab_0" and "walletTab_1",
// "walletViewAll", the list "walletTabList" and, while the cash runs over, "walletAttentionAlert".
class WalletScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WalletScreen)

public:
    explicit WalletScreen(WalletScreenDeps deps, QWidget* parent = nullptr);
    ~WalletScreen() override;

    QStackedWidget* body() const { return _body; }
    PullToRefresh* refresher() const { return _refresher; }
    // How many times the page was made afresh.
    int rebuilds() const { return _rebuilds; }

    void pressAdjust();
    void pressWithdraw();
    void pressPayNow();
    void openGatewaySheet();
    void viewAll();
    void selectTab(int tab);

private:
    void refresh();
    void rebuildPage();
    void rebuildAlert();

    WalletScreenDeps _d;
    QStackedWidget* _body = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _page = nullptr;
    QVBoxLayout* _pageColumn = nullptr;
    QVBoxLayout* _alertHolder = nullptr;
    PullToRefresh* _refresher = nullptr;
    int _rebuilds = 0;
};
