#pragma once

#include <QPointer>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "features/stock/domain/models/stock_balance_models.h"
#include "features/stock/widgets/stock_rows_model.h"

class ThemeRoleColors;

using StockBalanceRows = StockRowsModel<StockBalanceListItem>;

// A saved count of the counts list, painted: a round assignment icon, the date over the groups
// counted, the state's chip over "#" and the id. A tap on the card opens its summary.
class StockBalanceCardDelegate final : public EntityCardDelegate {
public:
    static constexpr int height = 80;
    static constexpr int maxWidth = 460;

    explicit StockBalanceCardDelegate(const StockBalanceRows& rows);
    ~StockBalanceCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

    // The date as the card shows it: local time, "dd/MM/yyyy HH:mm".
    static QString dateText(const StockBalanceListItem& balance);

private:
    const StockBalanceRows& _rows;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
};
