#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/widgets/product_widget.h"

class CategoryDirectory;
class EntityGridView;
class ListPictureSource;
class ProductListModel;
class QScrollBar;
class QVBoxLayout;
class RestaurantController;

// The store page's paged product list: the type filter, then a card per product (the
// multi-flavour products left out) with its category label, asking the next page when the
// surrounding page is scrolled to its very end. It holds nothing: the list, the paging and the
// loading flag are the controller's. The cards are painted, and only those the page shows.
class ProductViewWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductViewWidget)

public:
    static constexpr int placeholderCount = 20;

    // scrollBar: the vertical bar of the page that scrolls this view. onType: a type was chosen.
    // actions: what the cards' edit and delete check and call.
    ProductViewWidget(QScrollBar* scrollBar, QString type,
                      std::function<void(const QString&)> onType, RestaurantController& restaurant,
                      CategoryDirectory& categories, ProductTileActions actions,
                      QWidget* parent = nullptr);
    ~ProductViewWidget() override;

    std::optional<QString> categoryLabelFor(const Product& product) const;
    // The products as the cards show them, and the cards.
    const ProductListModel& rows() const { return *_rows; }
    EntityGridView* list() const { return _list; }

private:
    void rebuild();
    void scrolled(int value);

    QPointer<QScrollBar> _scrollBar;
    QString _type;
    std::function<void(const QString&)> _onType;
    RestaurantController& _restaurant;
    CategoryDirectory& _categories;
    QWidget* _content = nullptr;
    ListPictureSource* _pictures = nullptr;
    ProductListModel* _rows = nullptr;
    EntityGridView* _list = nullptr;
    QWidget* _spinner = nullptr;
    // The next move of the position is the bar pulling it into a shorter range.
    bool _clamped = false;
};
