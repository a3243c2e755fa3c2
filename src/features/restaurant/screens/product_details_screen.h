#pragma once

#include <QWidget>

#include "features/restaurant/domain/models/product.h"
#include "features/restaurant/screens/restaurant_screen_deps.h"

class QCheckBox;
class QVBoxLayout;

// The read-only page of one product: its picture, prices, selling window, rating, variations,
// add-ons, description, tags and reviews, with the switches for availability and recommendation
// and the way into the edit form. It shows the product as it was opened; only the switches and
// the reviews follow the controllers.
class ProductDetailsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductDetailsScreen)

public:
    ProductDetailsScreen(Product product, RestaurantScreenDeps deps, QWidget* parent = nullptr);
    ~ProductDetailsScreen() override;

    const Product& product() const { return _product; }

    // "Tamanho - " then the selection kind and, in brackets, whether it is required.
    static QString variationTitle(const Variation& variation);
    // "Preço: 25.0"
    static QString priceText(const Product& product);
    // "Desconto: 10.0 %" or with the currency symbol for an amount.
    static QString discountText(const Product& product);

    void updateFood();

private:
    void refresh();
    void refreshReviews();
    void refreshFooter();
    // The page's blocks, top to bottom.
    QWidget* buildBody();
    QWidget* buildHeader(QWidget* parent);
    void addSellingWindow(QWidget* body, QVBoxLayout* column);
    void addRating(QWidget* body, QVBoxLayout* column);
    void addSwitches(QWidget* body, QVBoxLayout* column);
    void addVariations(QWidget* body, QVBoxLayout* column);
    void addAddons(QWidget* body, QVBoxLayout* column);
    void addDescriptionAndTags(QWidget* body, QVBoxLayout* column);
    void addReviews(QWidget* body, QVBoxLayout* column);

    Product _product;
    RestaurantScreenDeps _deps;
    ProductCommandController& _controller;
    bool _reviewsSection = false;
    QCheckBox* _available = nullptr;
    QCheckBox* _recommended = nullptr;
    QWidget* _reviews = nullptr;
    QWidget* _footer = nullptr;
};
