#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/widgets/entity_card_list.h"
#include "features/category/domain/models/category_model.h"
#include "features/category/helpers/category_screen_factory.h"
#include "features/category/screens/category_screen_deps.h"

class CategoryReorderList;
class CategorySearchField;
class CustomAppBarWidget;
class CustomButtonWidget;
class EntityGridView;
class ListPictureSource;
class ListGridToggle;
class QCheckBox;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The one screen of the category tree: the maintenance of one level (the top-level categories or
// the sub-categories of one), the same level as a picker of a category with one of its
// sub-categories, or the whole tree as one checklist. The lists stay in the controller; the
// screen keeps only what the user is doing with them (the search, the grid, the working order of
// a reorder, the ticks). Its commands are in category_screen_commands.cpp.
class CategoryScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryScreen)

public:
    CategoryScreen(CategoryScreenArgs args, CategoryScreenDeps deps, QWidget* parent = nullptr);
    ~CategoryScreen() override;

    const CategoryScreenArgs& args() const { return _args; }
    bool mayEdit() const { return _mayEdit; }
    bool mayManage() const { return _mayEdit && !_args.pickerMode; }
    bool isGrid() const { return _isGrid; }
    bool isReordering() const { return _reordering; }
    // The ticked ids in the order they were ticked.
    const QList<qint64>& marcados() const { return _marcados; }

    // The entries of this level that the search leaves, in the list's order.
    QList<CategoryModel> shownEntries() const;
    // The working order of a reorder, as dragged so far.
    QList<qint64> workingOrder() const;
    // What a drag of one card to another place does.
    void moveEntry(int from, int to);

    // The commands of the screen, as its buttons and menus run them.
    void setGrid(bool isGrid);
    void alternarReordenacao();
    void criar();
    void renomear(const CategoryModel& category);
    void excluir(const CategoryModel& category);
    void alternarVitrine(const CategoryModel& category);
    void aplicarEmProdutos(const CategoryModel& category);
    void abrirSubcategorias(const CategoryModel& category);
    // A tap on a card.
    void tocar(const CategoryModel& category);
    void marcar(qint64 id, bool checked);
    void concluir();
    void carregar();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QCoro::Task<> criarFlow(QPointer<CategoryScreen> screen);
    static QCoro::Task<> criarNoModoMultiploFlow(QPointer<CategoryScreen> screen);
    static QCoro::Task<> renomearFlow(QPointer<CategoryScreen> screen, CategoryModel category);
    static QCoro::Task<> reordenarFlow(QPointer<CategoryScreen> screen, QList<qint64> ids);
    static QCoro::Task<> abrirSubcategoriasFlow(QPointer<CategoryScreen> screen,
                                                CategoryModel category);
    static QCoro::Task<> aplicarEmProdutosFlow(QPointer<CategoryScreen> screen,
                                               CategoryModel category);

    // The level's list as the controller holds it now.
    const std::optional<QList<CategoryModel>>& levelList() const;
    std::optional<qint64> parentId() const;
    bool atTopLevel() const { return !_args.parentCategory.has_value(); }
    // The labels of the checklist, parent first for a sub-category.
    QString labelAt(int position) const;
    QString nameDialogTitle() const;

    void build();
    QWidget* buildBarActions();
    void buildBottomBar(QVBoxLayout* page);
    void buildCreateButton();
    void refresh();
    void rebuildBody();
    QWidget* buildEmptyState();
    QWidget* buildNoResult();
    QWidget* buildCards(const QList<CategoryModel>& entries);
    EntityCardRow cardRow(const CategoryModel& category) const;
    void cardTapped(int row, const QString& action, const QRect& where);
    QWidget* buildReorderList();
    QWidget* buildChecklist(const QList<int>& positions);
    void updateBar();
    void updateConcluir();
    void placeFloatingButton();

    CategoryScreenArgs _args;
    CategoryScreenDeps _deps;
    CategoryController& _categories;
    bool _mayEdit = true;

    bool _isGrid = false;
    bool _reordering = false;
    bool _saving = false;
    std::optional<QList<CategoryModel>> _workingOrder;
    QString _typed;
    QString _search;
    QList<qint64> _marcados;

    CustomAppBarWidget* _appBar = nullptr;
    QWidget* _badge = nullptr;
    QToolButton* _reorderButton = nullptr;
    QWidget* _reorderSpinner = nullptr;
    ListGridToggle* _toggle = nullptr;
    CategorySearchField* _searchField = nullptr;
    QVBoxLayout* _bodyColumn = nullptr;
    QWidget* _content = nullptr;
    CategoryReorderList* _reorderList = nullptr;
    // The level's cards: one painted list for the screen's life, its rows the entries shown.
    ListPictureSource* _pictures = nullptr;
    EntityCardModel* _cardRows = nullptr;
    EntityGridView* _cards = nullptr;
    QList<CategoryModel> _cardEntries;
    CustomButtonWidget* _fab = nullptr;
    CustomButtonWidget* _concluir = nullptr;
};
