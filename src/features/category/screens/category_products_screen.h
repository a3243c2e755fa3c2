#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/category/domain/models/category_model.h"
#include "features/category/helpers/category_products_form.h"
#include "features/category/screens/category_screen_deps.h"

class CategoryController;
class CategorySearchField;
class CustomAppBarWidget;
struct CategoryProductRow;
class CategoryProductRowsModel;
class CustomButtonWidget;
class EntityGridView;
class QPushButton;
class QVBoxLayout;
class RestaurantController;

// Which products of the catalogue belong to one category: every product with a tick, the pending
// changes marked on their rows (painted, one model for the filter and the search), and one save
// for all of them. Leaving with unsaved ticks asks
// first. It closes with true after a save, without a result otherwise.
class CategoryProductsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryProductsScreen)

public:
    // The dependencies' catalogue is there: the category screen offers this page only then.
    CategoryProductsScreen(CategoryModel category, std::optional<QString> parentName,
                           CategoryScreenDeps deps, QWidget* parent = nullptr);
    ~CategoryProductsScreen() override;

    const CategoryProductsForm& form() const { return _form; }
    // The rows listed now, and the list that paints them (hidden while loading or empty).
    const CategoryProductRowsModel& rows() const { return *_rows; }
    EntityGridView* list() const { return _list; }
    CustomButtonWidget* saveButton() const { return _save; }
    QPushButton* chip(CategoryProductsFiltro filtro) const;

    void carregar(bool forcar);
    void alternar(qint64 productId, bool ticked);
    void salvar();
    // Every way of leaving comes here: with unsaved changes the user is asked first.
    void confirmarSaida();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QCoro::Task<> carregarFlow(QPointer<CategoryProductsScreen> screen, bool forcar);
    static QCoro::Task<> salvarFlow(QPointer<CategoryProductsScreen> screen);
    static QCoro::Task<> confirmarSaidaFlow(QPointer<CategoryProductsScreen> screen);

    void rebuildList();
    CategoryProductRow rowOf(const Product& product) const;
    void updateRow(const Product& product);
    void updateHeaderAndButton();
    void close(const QVariant& result);

    CategoryProductsForm _form;
    CategoryController& _categories;
    RestaurantController& _products;

    CustomAppBarWidget* _appBar = nullptr;
    CategorySearchField* _search = nullptr;
    QHash<int, QPushButton*> _chips;
    QVBoxLayout* _bodyColumn = nullptr;
    QWidget* _content = nullptr;
    CategoryProductRowsModel* _rows = nullptr;
    EntityGridView* _list = nullptr;
    CustomButtonWidget* _save = nullptr;
    QWidget* _saveSpinner = nullptr;
    bool _asking = false;
};
