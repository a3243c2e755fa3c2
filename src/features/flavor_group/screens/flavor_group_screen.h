#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include "features/flavor_group/screens/flavor_group_screen_deps.h"
#include "features/restaurant/domain/models/product.h"

class MenuOptionBody;
class MenuOptionTabs;
class QPushButton;
class QVBoxLayout;
struct FlavorGroup;

// "Multi Sabor": the flavour groups as cards, created, edited and deleted here, and the
// restaurant's three multi-flavour products, one per slot of 2, 3 and 4 flavours.
class FlavorGroupScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlavorGroupScreen)

public:
    static inline const QString title = QStringLiteral("Multi Sabor");

    explicit FlavorGroupScreen(FlavorGroupScreenDeps deps, QWidget* parent = nullptr);
    ~FlavorGroupScreen() override;

    // 0 groups, 1 multi-flavour products.
    int currentTab() const { return _tab; }
    void setCurrentTab(int tab);
    bool isGrid() const { return _isGrid; }
    void setGrid(bool isGrid);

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
    void addTabs(QVBoxLayout* page);
    void addBody(QVBoxLayout* page);
    void buildFloatingButton();
    // The right is asked first for every change; without it only the message answers.
    bool canEdit() const;
    bool allowed() const;
    void rebuild();
    void placeFloatingButton();
    QWidget* buildGroupsTab();
    QWidget* buildProductsTab();
    QWidget* buildSlotCard(int slot, const std::optional<Product>& product, bool mayEdit);
    void openGroupForm(const std::optional<FlavorGroup>& group);
    void openEditor(const Product& product);

    FlavorGroupScreenDeps _deps;
    FlavorGroupController& _groups;
    RestaurantController& _restaurant;
    ProductCommandController& _products;
    int _tab = 0;
    bool _isGrid = false;
    MenuOptionTabs* _tabs = nullptr;
    QWidget* _toggle = nullptr;
    MenuOptionBody* _body = nullptr;
    QPushButton* _floating = nullptr;
};
