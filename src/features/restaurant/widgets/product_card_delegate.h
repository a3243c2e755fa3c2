#pragma once

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

#include "common/widgets/entity_grid_view.h"
#include "common/widgets/placeholder_picture.h"
#include "common/widgets/theme_role_colors.h"

class ListPictureSource;
class ProductListModel;
class QWidget;

// A product's card in the catalogue's lists, painted: as a list row, the picture, the name and
// its category, the rating, the price with its discount, and the edit and delete icons; as a grid
// tile, the picture across the top, the texts under it and the three-dot menu. The same texts,
// sizes and colours as the product tile (ProductWidget) that a single product still uses.
class ProductCardDelegate final : public EntityCardDelegate {
public:
    static inline const QString editAction = QStringLiteral("edit");
    static inline const QString deleteAction = QStringLiteral("delete");
    static inline const QString menuAction = QStringLiteral("menu");

    // pictures: where the rows' pictures come from. The view it is attached to gives the window
    // whose width picks the list row's size, and the style that gives the colours.
    ProductCardDelegate(const ProductListModel& model, ListPictureSource& pictures);
    ~ProductCardDelegate() override;

    void attached(QAbstractScrollArea* view) override;
    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;
    QList<Action> actions(const QRect& card, const QModelIndex& index, bool grid) const override;

    // Where the picture of a card is; empty for a list row without one.
    QRect pictureRect(const QRect& card, const QModelIndex& index, bool grid) const;

private:
    bool wide() const;
    void paintPicture(QPainter& p, const QRect& box, int row, bool grid) const;
    void paintRating(QPainter& p, QPoint at, int size, int row) const;
    // The price, and the full price struck through when there is a discount, from `at`; returns
    // where the row ends.
    int paintPrices(QPainter& p, QPoint at, int height, int row, const QFont& priceFont,
                    const QFont& struckFont, int gap) const;
    void paintList(QPainter& p, const QRect& card, int row) const;
    void paintGrid(QPainter& p, const QRect& card, int row) const;
    void paintCard(QPainter& p, const QRect& card) const;
    int textsHeight(const QModelIndex& index, int nameLines) const;

    const ProductListModel& _model;
    ListPictureSource& _pictures;
    QPointer<QAbstractScrollArea> _view;
    std::unique_ptr<ThemeRoleColors> _colors;
    QFont _nameFont;
    QFont _categoryFont;
    int _nameHeight = 0;
    int _categoryHeight = 0;
    PlaceholderPicture _placeholder;
};
