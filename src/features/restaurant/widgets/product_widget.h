#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

#include "features/restaurant/domain/models/product.h"

class AuthController;
class ProductActionsInterface;
class ProfileController;
class QGraphicsDropShadowEffect;
class QHBoxLayout;
class QVBoxLayout;
class QMenu;
class QToolButton;

// What a product's edit and delete check and call: an employee's products module, the owner's
// food section, and the product commands. Without them both are refused as blocked.
struct ProductTileActions final {
    const AuthController* auth = nullptr;
    const ProfileController* profile = nullptr;
    ProductActionsInterface* actions = nullptr;
};

// The tile of one menu item in the catalogue's lists, as a row or as a grid cell. It keeps
// nothing: every text is derived from the product and the configuration when it is made, and
// its edit and delete go to the product commands through ProductActionsInterface.
class ProductWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductWidget)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)

public:
    static inline const QString warningIcon = QStringLiteral("assets/image/warning.png");

    ProductWidget(Product product, std::optional<QString> categoryLabel, bool isGrid,
                  ProductTileActions actions = {}, QWidget* parent = nullptr);
    ~ProductWidget() override;

    // The store-wide discount as a percentage when there is one, else the product's own.
    static double shownDiscount(const Product& product);
    static QString shownDiscountType(const Product& product);
    // The product's window, and only then the store's opening hours, hold now.
    static bool isAvailableNow(const Product& product);
    // The picture's full address; none without an image or without a configured base address.
    static std::optional<QString> pictureAddress(const Product& product);
    // The bracketed discount (or free delivery) of a list row without a picture.
    static QString bracketText(const Product& product);

    // What a tap on a product's card, its edit, its delete and its grid menu do, for the cards of a
    // painted list as for this tile. The menu opens beside `at` (global) under `parent`.
    static void openDetailsOf(const Product& product);
    static void editarProduto(const Product& product, const ProductTileActions& actions);
    static void excluirProduto(const Product& product, const ProductTileActions& actions);
    static QMenu* openMenuFor(const Product& product, ProductTileActions actions, QWidget* parent,
                              QPoint at);

    const Product& product() const { return _product; }
    bool isGrid() const { return _isGrid; }

    void openDetails();
    // Both refuse with the blocked message unless the current restaurant's food section is on.
    void editar();
    void excluir();

    // The grid form's three-dot menu, opened without waiting for a choice; null in the list form.
    QMenu* openMenu();
    QToolButton* menuButton() const { return _menuButton; }

    QColor shadowColor() const { return _shadowColor; }
    void setShadowColor(const QColor& color);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildPicture(QWidget* parent, int width, int height, bool grid);
    // The name, cut to its lines, and under it the category label when there is one.
    void addNameAndCategory(QWidget* card, QVBoxLayout* texts, int nameLines);
    // The price with its discount, and the full price struck through when there is one.
    QHBoxLayout* buildPrices(QWidget* card, const QFont& priceFont, const QFont& struckFont,
                             int gap);
    void buildGrid(QWidget* card);
    void buildList(QWidget* card);

    Product _product;
    std::optional<QString> _categoryLabel;
    bool _isGrid;
    ProductTileActions _actions;
    QToolButton* _menuButton = nullptr;
    QGraphicsDropShadowEffect* _shadow = nullptr;
    QColor _shadowColor;
};
