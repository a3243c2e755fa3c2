#pragma once

#include <QList>

#include "features/payment/domain/models/wallet_payment_model.h"
#include "features/payment/domain/models/withdraw_model.h"
#include "features/payment/helpers/wallet_rules.h"
#include "features/reports/widgets/report_cards.h"

// The rows of a wallet history as painted rows, each row's texts worked out once when the list
// comes: thousands of requests or payments cost what the rows on screen cost.
class WalletRowModel final : public ReportCardModel<WalletRules::RowFace> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WalletRowModel)

public:
    explicit WalletRowModel(QObject* parent = nullptr);
    ~WalletRowModel() override;

    void setRequests(const QList<WithdrawModel>& requests);
    void setPayments(const QList<Transactions>& payments);
};

// Paints one row as the wallet's row widgets look: the amount in bold over the detail on the
// left, the time over the status at the right, and the divider under it (under the last row only
// when asked).
class WalletRowDelegate final : public ReportCardDelegate {
public:
    static constexpr int rowHeight = 66;

    WalletRowDelegate(const WalletRowModel& model, bool dividerUnderLast);
    ~WalletRowDelegate() override;

    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;

private:
    const WalletRowModel& _model;
    bool _dividerUnderLast;
};
