#pragma once

#include <QFont>

#include <memory>

#include "features/stock/domain/models/stock_item.h"
#include "features/stock/widgets/stock_card_delegate.h"
#include "features/stock/widgets/stock_rows_model.h"

class ListPictureSource;

using StockItemRows = StockRowsModel<StockItem>;

// An item's level, painted: as a list row its picture, name and kind, and at the right the
// quantity over the level badge; as a grid tile the picture across the top, the texts under it
// and the quantity beside the badge. The cards have no action.
class StockItemCardDelegate final : public StockCardDelegate {
public:
    static constexpr int listPicture = 42;

    StockItemCardDelegate(const StockItemRows& rows, ListPictureSource& pictures);
    ~StockItemCardDelegate() override;

    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;

    // The quantity as the card shows it: "∞" for an unlimited item, else the count (0 for none).
    static QString quantityText(const StockItem& item);

private:
    void paintList(QPainter& p, const QRect& card, const StockItem& item) const;
    void paintGrid(QPainter& p, const QRect& card, const StockItem& item) const;
    void paintPicture(QPainter& p, const QRect& box, const StockItem& item, int radius) const;
    QColor quantityColour(const StockItem& item) const;

    const StockItemRows& _rows;
    QFont _nameFont;
    QFont _typeFont;
    QFont _quantityFont;
};
