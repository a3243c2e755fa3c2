#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

#include "common/widgets/entity_grid_view.h"
#include "features/payment/domain/models/wallet_payment_model.h"
#include "features/payment/domain/models/withdraw_model.h"
#include "features/payment/helpers/wallet_rules.h"

class ThemeRoleColors;

// The rows of a wallet history as painted rows. A row's texts are worked out when it is first
// painted and kept until the list changes: thousands of requests or payments, and a filter over
// them, cost what the rows on screen cost.
class WalletRowModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WalletRowModel)

public:
    explicit WalletRowModel(QObject* parent = nullptr);
    ~WalletRowModel() override;

    void setRequests(const QList<WithdrawModel>& requests);
    void setPayments(const QList<Transactions>& payments);
    const WalletRules::RowFace& face(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<WithdrawModel> _requests;
    QList<Transactions> _payments;
    bool _showsPayments = false;
    mutable std::vector<std::optional<WalletRules::RowFace>> _faces;
};

// Paints one row as the wallet's row widgets look: the amount in bold over the detail on the left,
// the time over the status at the right, and the divider under it (under the last row only when
// asked).
class WalletRowDelegate final : public EntityCardDelegate {
public:
    static constexpr int rowHeight = 66;

    WalletRowDelegate(const WalletRowModel& model, bool dividerUnderLast);
    ~WalletRowDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

private:
    const WalletRowModel& _model;
    bool _dividerUnderLast;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
};
