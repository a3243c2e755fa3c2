#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/category/domain/models/category_model.h"
#include "features/category/helpers/category_products_form.h"
#include "features/category/screens/category_screen_dependencies.h"

class CategoryController;
class CategorySearchField;
class CustomAppBarWidget;
class CustomButtonWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class RestaurantController;

// Which products of the catalogue belong to one category: every product with a tick, the pending
// changes marked on their rows, and one save for all of them. Leaving with unsaved ticks asks
// first. It closes with true after a save, without a result otherwise.
class CategoryProductsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryProductsScreen)

public:
    // The dependencies' catalogue is there: the category screen offers this page only then.
    CategoryProductsScreen(CategoryModel category, std::optional<QString> parentName,
                           CategoryScreenDependencies dependencies, QWidget* parent = nullptr);
    ~CategoryProductsScreen() override;

    const CategoryProductsForm& form() const { return _form; }
    QCheckBox* checkBoxOf(qint64 productId) const;
    QLabel* subtitleOf(qint64 productId) const;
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
    struct Row {
        QCheckBox* box = nullptr;
        QLabel* subtitle = nullptr;
    };

    static QCoro::Task<> carregarFlow(QPointer<CategoryProductsScreen> screen, bool forcar);
    static QCoro::Task<> salvarFlow(QPointer<CategoryProductsScreen> screen);
    static QCoro::Task<> confirmarSaidaFlow(QPointer<CategoryProductsScreen> screen);

    void rebuildList();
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
    QHash<qint64, Row> _rows;
    CustomButtonWidget* _save = nullptr;
    QWidget* _saveSpinner = nullptr;
    bool _asking = false;
};
