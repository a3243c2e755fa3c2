#pragma once

#include <QWidget>

#include "features/payment/screens/wallet_screen_deps.h"

class EntityGridView;
class QStackedWidget;
class WalletRowModel;

// "/payment-history": every payment made from the wallet, in one list that it asks for afresh at
// each opening. While the list loads it shows a spinner; after a failed load, or with no
// payment, "no_transaction_found".
//
// Its parts are "paymentHistoryBody" (0: the spinner, 1: the list "paymentHistoryList", 2:
// nothing found).
class PaymentHistoryScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentHistoryScreen)

public:
    explicit PaymentHistoryScreen(WalletScreenDeps deps, QWidget* parent = nullptr);
    ~PaymentHistoryScreen() override;

    QStackedWidget* body() const { return _body; }
    EntityGridView* list() const { return _list; }

private:
    void refresh();

    WalletScreenDeps _d;
    QStackedWidget* _body = nullptr;
    WalletRowModel* _model = nullptr;
    EntityGridView* _list = nullptr;
};
