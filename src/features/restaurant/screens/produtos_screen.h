#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/screens/restaurant_screen_deps.h"

class CategoryChipRows;
class CustomAppBarWidget;
class EntityGridView;
class ListGridToggle;
class ListPictureSource;
class ProductListModel;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

// The restaurant's product list: every product but the multi-flavour ones, searched by name or
// barcode and filtered by category, sub-category and availability, as a list or a grid of tiles.
// Embedded in the dashboard's "produtos" slot, or a page of its own opened from the menu.
class ProdutosScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProdutosScreen)

public:
    static inline const QString title = QStringLiteral("Produtos");
    static inline const QString searchHint =
        QStringLiteral("Buscar por nome ou código de barras...");
    static inline const QString allChip = QStringLiteral("Todas");
    static inline const QString filterTooltip = QStringLiteral("Filtrar por disponibilidade");
    static constexpr int placeholderCount = 8;

    ProdutosScreen(bool embedded, RestaurantScreenDeps deps, QWidget* parent = nullptr);
    ~ProdutosScreen() override;

    bool embedded() const { return _embedded; }
    const QString& busca() const { return _busca; }
    std::optional<qint64> categoriaId() const;
    std::optional<qint64> subCategoriaId() const;
    std::optional<bool> filtroDisponivel() const { return _filtroDisponivel; }
    bool isGrid() const { return _isGrid; }

    // The label of the availability filter for a value.
    static QString availabilityLabel(std::optional<bool> value);
    // "12 produtos", "1 produto", or "3 de 12" when the filters hide some.
    static QString counterText(qsizetype shown, qsizetype total);

    // The products as the list shows them (the rows the filters keep), and the list that paints
    // them; it stands hidden behind the placeholders or an empty state when there are none.
    const ProductListModel& rows() const { return *_rows; }
    EntityGridView* view() const { return _view; }

    // The chip taps, as the chips call them.
    void tapCategoryAll();
    void tapCategory(std::optional<qint64> id);
    void tapSubCategoryAll();
    void tapSubCategory(std::optional<qint64> id);
    void setFiltroDisponivel(std::optional<bool> value);
    void setGrid(bool isGrid);
    void adicionarProduto();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildSearchRow(QVBoxLayout* page);
    void opened();
    // The catalogue has changed: the rows are taken anew from it.
    void reloadProducts();
    // A filter has changed: the rows the list shows, and what stands around them.
    void applyFilter();
    void showState();
    void setStateWidget(QWidget* widget);
    void cardTapped(int row, const QString& action, const QRect& where);
    void searchChanged(const QString& text);
    QWidget* buildEmptyState(const QString& titleText, const QString& hint, const char* name);
    QWidget* buildHeader();
    QWidget* buildFilterButton(QWidget* parent);
    void placeAddButton();

    bool _embedded;
    RestaurantScreenDeps _deps;
    RestaurantController& _restaurant;
    CategoryDirectory& _categories;

    QString _busca;
    std::optional<bool> _filtroDisponivel;
    bool _isGrid = false;

    CustomAppBarWidget* _appBar = nullptr;
    ListGridToggle* _toggle = nullptr;
    QLineEdit* _search = nullptr;
    QToolButton* _clear = nullptr;
    CategoryChipRows* _categoryRows = nullptr;
    QWidget* _body = nullptr;
    // The counter and the availability filter; only while there are products to filter.
    QWidget* _header = nullptr;
    QLabel* _counter = nullptr;
    QWidget* _filterButton = nullptr;
    // The placeholders or an empty state, in the list's place.
    QWidget* _state = nullptr;
    ListPictureSource* _pictures = nullptr;
    ProductListModel* _rows = nullptr;
    EntityGridView* _view = nullptr;
    QToolButton* _add = nullptr;
};
