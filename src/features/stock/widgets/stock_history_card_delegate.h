#pragma once

#include <QFont>
#include <QPointer>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "features/stock/domain/models/stock_history_item.h"
#include "features/stock/widgets/stock_rows_model.h"

class ListPictureSource;
class ThemeRoleColors;

using StockHistoryRows = StockRowsModel<StockHistoryItem>;

// A movement, painted as a list row: the picture (or the movement's icon on its tint) with the
// movement's mark on its corner, the name, the movement and kind badges, the stock before and
// after and the reason; at the right the signed quantity over the date. No action.
class StockHistoryCardDelegate final : public EntityCardDelegate {
public:
    static constexpr int picture = 44;

    StockHistoryCardDelegate(const StockHistoryRows& rows, ListPictureSource& pictures);
    ~StockHistoryCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

    // "Estoque: 3 → 8".
    static QString stockLine(const StockHistoryItem& item);
    // The moment in local time, "dd/MM/yyyy HH:mm".
    static QString dateText(const StockHistoryItem& item);

private:
    void paintPicture(QPainter& p, const QRect& box, const StockHistoryItem& item,
                      const QColor& colour) const;

    const StockHistoryRows& _rows;
    ListPictureSource& _pictures;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
    QFont _nameFont;
    QFont _smallFont;
    QFont _quantityFont;
};
