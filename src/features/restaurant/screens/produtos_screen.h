#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/screens/restaurant_screen_dependencies.h"

class CustomAppBarWidget;
class ListGridToggle;
class QLabel;
class QLineEdit;
class QScrollArea;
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

    ProdutosScreen(bool embedded, RestaurantScreenDependencies dependencies,
                   QWidget* parent = nullptr);
    ~ProdutosScreen() override;

    bool embedded() const { return _embedded; }
    const QString& busca() const { return _busca; }
    std::optional<qint64> categoriaId() const { return _categoriaId; }
    std::optional<qint64> subCategoriaId() const { return _subCategoriaId; }
    std::optional<bool> filtroDisponivel() const { return _filtroDisponivel; }
    bool isGrid() const { return _isGrid; }

    // The label of the availability filter for a value.
    static QString availabilityLabel(std::optional<bool> value);
    // "12 produtos", "1 produto", or "3 de 12" when the filters hide some.
    static QString counterText(qsizetype shown, qsizetype total);
    // The products that pass the filters, in order.
    static QList<Product> filtrar(const QList<Product>& candidates,
                                  std::optional<qint64> categoriaId,
                                  std::optional<qint64> subCategoriaId,
                                  std::optional<bool> filtroDisponivel, const QString& busca);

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
    void rebuildCategories();
    void rebuildProducts();
    void searchChanged(const QString& text);
    QWidget* buildEmptyState(const QString& titleText, const QString& hint, const char* name);
    QWidget* buildFilterButton(QWidget* parent);
    void placeAddButton();

    bool _embedded;
    RestaurantScreenDependencies _deps;
    RestaurantController& _restaurant;
    CategoryDirectory& _categories;

    QString _busca;
    std::optional<qint64> _categoriaId;
    std::optional<qint64> _subCategoriaId;
    std::optional<bool> _filtroDisponivel;
    bool _isGrid = false;

    CustomAppBarWidget* _appBar = nullptr;
    ListGridToggle* _toggle = nullptr;
    QLineEdit* _search = nullptr;
    QToolButton* _clear = nullptr;
    QWidget* _categoryRows = nullptr;
    QScrollArea* _area = nullptr;
    QToolButton* _add = nullptr;
};
