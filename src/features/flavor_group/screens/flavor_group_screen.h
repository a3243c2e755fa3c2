#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include "features/restaurant/domain/models/product.h"

class CategoryController;
class FlavorGroupController;
class QPushButton;
class QVBoxLayout;
class RestaurantController;
struct FlavorGroup;

// "Multi Sabor": the flavour groups as cards, created, edited and deleted here, and the
// restaurant's three multi-flavour products, one per slot of 2, 3 and 4 flavours.
class FlavorGroupScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlavorGroupScreen)

public:
    static inline const QString title = QStringLiteral("Multi Sabor");

    FlavorGroupScreen(FlavorGroupController& groups, RestaurantController& restaurant,
                      CategoryController& categories, QWidget* parent = nullptr);
    ~FlavorGroupScreen() override;

    // 0 groups, 1 multi-flavour products.
    int currentTab() const { return _tab; }
    void setCurrentTab(int tab);
    bool isGrid() const { return _grid; }
    void setGrid(bool grid);

    // The slots' labels, and the multi-flavour product filed under each slot (2, 3, 4): the
    // later of two products of one slot wins.
    static QString slotLabel(int slot);
    static std::optional<Product> productOfSlot(const std::optional<QList<Product>>& products,
                                                int slot);
    // "Média · 2 sabores", or "Não criado" without a product.
    static QString slotSubtitle(int slot, const std::optional<Product>& product);
    // "5 sabores · média · até 4".
    static QString groupSubtitle(const FlavorGroup& group);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void placeFloatingButton();
    QWidget* buildGroupsTab();
    QWidget* buildProductsTab();
    QWidget* buildSlotCard(int slot, const std::optional<Product>& product, bool canEdit);
    void openGroupForm(const std::optional<FlavorGroup>& group);
    void openEditor(const Product& product);

    FlavorGroupController& _groups;
    RestaurantController& _restaurant;
    CategoryController& _categories;
    int _tab = 0;
    bool _grid = false;
    int _columns = 0;
    QList<QPushButton*> _tabButtons;
    QWidget* _toggle = nullptr;
    QVBoxLayout* _bodyLayout = nullptr;
    QWidget* _body = nullptr;
    QPushButton* _floating = nullptr;
};
