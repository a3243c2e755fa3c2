#pragma once

#include <QFont>

#include <memory>

#include "features/stock/domain/models/stock_history_item.h"
#include "features/stock/widgets/stock_card_delegate.h"
#include "features/stock/widgets/stock_rows_model.h"

class ListPictureSource;

using StockHistoryRows = StockRowsModel<StockHistoryItem>;

// A movement, painted as a list row: the picture (or the movement's icon on its tint) with the
// movement's mark on its corner, the name, the movement and kind badges, the stock before and
// after and the reason; at the right the signed quantity over the date. No action.
class StockHistoryCardDelegate final : public StockCardDelegate {
public:
    static constexpr int picture = 44;

    StockHistoryCardDelegate(const StockHistoryRows& rows, ListPictureSource& pictures);
    ~StockHistoryCardDelegate() override;

    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;

    // "Estoque: 3 → 8".
    static QString stockLine(const StockHistoryItem& item);
    // The moment in local time, "dd/MM/yyyy HH:mm".
    static QString dateText(const StockHistoryItem& item);

private:
    void paintPicture(QPainter& p, const QRect& box, const StockHistoryItem& item,
                      const QColor& colour) const;

    const StockHistoryRows& _rows;
    QFont _nameFont;
    QFont _smallFont;
    QFont _quantityFont;
};
