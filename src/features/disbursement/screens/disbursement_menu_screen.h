#pragma once

#include <QWidget>

class SubMenuCardWidget;

// "/disbursement-menu": the two ways of the payout side as cards, the payout history and the
// payout-method set-up. Its cards are "disbursementHistoryCard" and "disbursementMethodCard".
class DisbursementMenuScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DisbursementMenuScreen)

public:
    explicit DisbursementMenuScreen(QWidget* parent = nullptr);
    ~DisbursementMenuScreen() override;
};
