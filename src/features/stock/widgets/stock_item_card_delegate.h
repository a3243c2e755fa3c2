#pragma once

#include <QFont>
#include <QPointer>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "features/stock/domain/models/stock_item.h"
#include "features/stock/widgets/stock_rows_model.h"

class ListPictureSource;
class ThemeRoleColors;

using StockItemRows = StockRowsModel<StockItem>;

// An item's level, painted: as a list row its picture, name and kind, and at the right the
// quantity over the level badge; as a grid tile the picture across the top, the texts under it
// and the quantity beside the badge. The cards have no action.
class StockItemCardDelegate final : public EntityCardDelegate {
public:
    static constexpr int listPicture = 42;

    StockItemCardDelegate(const StockItemRows& rows, ListPictureSource& pictures);
    ~StockItemCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

    // The quantity as the card shows it: "∞" for an unlimited item, else the count (0 for none).
    static QString quantityText(const StockItem& item);

private:
    void paintList(QPainter& p, const QRect& card, const StockItem& item) const;
    void paintGrid(QPainter& p, const QRect& card, const StockItem& item) const;
    void paintPicture(QPainter& p, const QRect& box, const StockItem& item, int radius) const;
    QColor quantityColour(const StockItem& item) const;

    const StockItemRows& _rows;
    ListPictureSource& _pictures;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
    QFont _nameFont;
    QFont _typeFont;
    QFont _quantityFont;
};
