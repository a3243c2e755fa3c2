#pragma once

#include <QHash>
#include <QWidget>

#include "features/pos/helpers/table_order_catalogue.h"

class AddonGroupController;
class CategoryController;
class FlavorGroupController;
class PosController;
class ProfileController;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class RestaurantController;

// The menu as the order-taking screens offer it: the search field, the category and sub-category
// chips and the product cards with their cart badges, drawn a page at a time as the list is
// scrolled; a turning indicator while the catalogue loads. The screen around it decides what a tap
// on a card does.
class CatalogueProductList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogueProductList)

public:
    // The products drawn at once, a window's worth; more follow as the list is scrolled to its
    // end.
    static constexpr int pageSize = 12;

    struct Sources {
        PosController* pos = nullptr;
        RestaurantController* restaurant = nullptr;
        CategoryController* categories = nullptr;
    };
    struct Options {
        // Prefix of the search field's, the list's and the empty text's object names.
        QString namePrefix;
        // Only the categories that hold a product get a chip; otherwise every category does.
        bool onlyCategoriesWithProducts = true;
        const char* variationsTagRole = "chip";
        const char* addOnsTagRole = "chip";
    };

    CatalogueProductList(Sources sources, Options options, QWidget* parent = nullptr);

    // What an order-taking screen starts as it opens, none of it awaited: the profile when none
    // is held, an empty cart, the whole menu, its categories and its add-on and flavour groups.
    struct Loads {
        ProfileController* profile = nullptr;
        AddonGroupController* addonGroups = nullptr;
        FlavorGroupController* flavorGroups = nullptr;
    };
    void startLoads(Loads loads);
    ~CatalogueProductList() override;

    int shownProducts() const { return _shown; }
    int matchingProducts() const { return static_cast<int>(_visible.size()); }
    void setSearch(const QString& text);
    // Redraws the cards shown, so their badges follow the cart.
    void cartChanged();

Q_SIGNALS:
    void productTapped(const Product& product, bool viaAddButton);
    // The last card is on screen and every loaded product is drawn.
    void reachedEnd();

private:
    void _rebuildChips();
    void _rebuildSubChips();
    void _catalogueChanged();
    // `keep`: at least as many cards are drawn again as were shown, for a redraw in place.
    void _refilter(int keep = 0);
    void _appendPage();
    void _dropCards();
    QWidget* _cardFor(const Product& product);
    QWidget* _productCard(const Product& product, int inCart, bool available);
    QPushButton* _chip(const QString& text, bool chosen, const QString& name, bool small);
    void _updateProgress();

    Sources _sources;
    Options _options;
    TableOrderCatalogue _catalogue;
    TableOrderCatalogue::Filter _filter;
    QList<const Product*> _visible;
    int _shown = 0;
    // A card as it was drawn: a keystroke keeps the cards of the products still listed, unless
    // what they show has changed since, instead of building every card again.
    struct BuiltCard {
        QWidget* card = nullptr;
        int inCart = 0;
        bool available = true;
        double price = 0;
    };
    QHash<const Product*, BuiltCard> _cards;
    QHash<const Product*, BuiltCard> _spareCards;
    QLineEdit* _search = nullptr;
    QWidget* _chipRow = nullptr;
    QWidget* _subChipRow = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _list = nullptr;
    QLabel* _empty = nullptr;
    QWidget* _loading = nullptr;
    QWidget* _moreLoading = nullptr;
};
