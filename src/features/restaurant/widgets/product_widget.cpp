/*
 * Builds the tile of one product, as a grid cell or a list row, and holds the click handling that
 * painted lists share with it. The constructor makes the card and hands it to buildGrid or
 * buildList, which share the helpers for picture, name and prices. Clicks end in static functions
 * that take a product and a ProductTileActions and so need no tile. Edit and delete first check
 * the user's right, then start a detached coroutine that calls the product commands; the grid's
 * menu reaches the same two functions through a queued call. Texts are set once, at construction,
 * so a changed product needs a new tile.
 */
#include "features/restaurant/widgets/product_widget.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/discount_tag_widget.h"
#include "common/widgets/not_available_widget.h"
#include "common/widgets/rating_bar_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/helpers/menu_option_edit_right.h"
#include "features/restaurant/controllers/product_actions_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/responsive_helper.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/double_text.h"
#include "util/messages.h"

namespace {

// The picture area of the grid form: as wide as the card, its width 1.4 times its height. Its
// height follows its width here, as a layout that aligns the tile gives it no height for width.
class ProductTilePictureBox final : public QWidget {
public:
    // The 100 is a starting height that matches the 140 by 100 hint; a resize replaces it with one
    // worked out from the real width.
    explicit ProductTilePictureBox(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(100);
    }
    QSize sizeHint() const override { return {140, 100}; }

protected:
    // Setting the fixed height can bring another resize with the same width, so the comparison is
    // what ends the chain. A width of 200 gives int(142.86) = 142, and qMax keeps the height at 1
    // or more for a box that has no width yet.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int h = qMax(1, int(width() / 1.4));
        if (height() != h) setFixedHeight(h);
    }
};

// One 48-high entry of the grid form's menu; the whole row chooses it.
class ProductTileMenuEntry final : public QWidget {
public:
    ProductTileMenuEntry(QWidget* parent, QWidgetAction* action)
        : QWidget(parent), _action(action) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A press released outside the row, or with another button, chooses nothing. The trigger comes
    // before the close because the menu is set to delete itself on closing and owns the action.
    // QMenu passes the trigger on as its own triggered signal, which openMenuFor listens to.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        _action->trigger();
        if (auto* menu = qobject_cast<QMenu*>(parentWidget())) menu->close();
    }

private:
    QWidgetAction* _action;
};

// Decides by the width of the window, not of the tile. Without a parent the primary screen's free
// width stands in, and without a screen the narrow form is taken.
bool productTileWideWindow(const QWidget* parent) {
    if (parent && parent->window()) return ResponsiveHelper::isDesktop(parent->window()->width());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && ResponsiveHelper::isDesktop(screen->availableGeometry().width());
}

// The edit and delete of a product: an employee needs the products module of the role, the owner
// the platform's leave to manage the store's menu, as the product list's add button does.
bool productTileFoodSectionAllowed(const ProductTileActions& tile) {
    return menuOptionEditRight(QStringLiteral("food"), tile.auth, tile.profile);
}

// Both parameters are plain values, so the coroutine keeps its own copies and the clicked product
// may go away while the details are fetched. The edit page opens with the product that comes back,
// not with the list's copy; when none comes back nothing opens.
QCoro::Task<> productTileEdit(ProductActionsInterface* actions, qint64 id) {
    if (!actions) co_return;
    const std::optional<Product> full = co_await actions->getProductDetails(id);
    if (full) Navigation::toNamed(RouteHelper::getAddProductRoute(*full));
}

// The deletion starts from the dialog's yes as a detached task of its own, so this coroutine waits
// for the dialog and not for the deletion. The callback copies the pointer and the id, as it must
// not depend on locals of the click that led here.
QCoro::Task<> productTileConfirmDelete(ProductActionsInterface* actions, qint64 id) {
    ConfirmationDialogWidget::Options options;
    options.icon = ProductWidget::warningIcon;
    options.description =
        Messages::text(QStringLiteral("are_you_sure_want_to_delete_this_product"));
    options.onYes = [actions, id] {
        if (actions) runDetached(actions->deleteProduct(id), QStringLiteral("excluir produto"));
    };
    co_await ConfirmationDialogWidget::show(std::move(options));
}

QLabel* productTileLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                         const char* role) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(font);
    // Plain text is set before the text itself, so that angle brackets in a label are shown as
    // typed and not read as HTML.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// A one-line label that cuts its text with an ellipsis to the width it is given.
class ProductTileElidedLabel final : public QLabel {
public:
    // The ignored width policy lets the layout make the label narrower than its text; otherwise a
    // long name would widen the whole card. The tooltip carries the uncut name.
    ProductTileElidedLabel(const QString& text, int lines, QWidget* parent)
        : QLabel(parent), _full(text), _lines(lines) {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(10);
        setToolTip(text);
        setWordWrap(lines > 1);
        QLabel::setText(text);
    }
    QString fullText() const { return _full; }

protected:
    // The cut is made from the full text each time, so a label that grows again gets its words
    // back. The room is width times lines: 100 pixels and two lines allow 200 pixels of text,
    // before any loss to word wrapping. Unchanged text is not set again, which spares a needless
    // layout pass.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const QFontMetrics metrics(font());
        QString shown = metrics.elidedText(_full, Qt::ElideRight, width() * _lines);
        if (shown != text()) QLabel::setText(shown);
    }

private:
    QString _full;
    int _lines;
};

QLabel* productTileName(QWidget* parent, const QString& text, const QFont& font, int lines) {
    auto* label = new ProductTileElidedLabel(text, lines, parent);
    label->setObjectName(QStringLiteral("productName"));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setProperty("fullText", text);
    label->setFont(font);
    return label;
}

// The font is taken by value, so the strike-out stays on this copy and the caller's font is
// untouched.
QLabel* productTileStruck(QWidget* parent, const QString& text, QFont font) {
    font.setStrikeOut(true);
    return productTileLabel(parent, "productFullPrice", text, font, "disabledText");
}

}  // namespace

// The order matters: the card needs its content layout before the list is built, and the shadow
// effect is made last, so setShadowColor may be called only once construction is over.
ProductWidget::ProductWidget(Product product, std::optional<QString> categoryLabel, bool isGrid,
                             ProductTileActions actions, QWidget* parent)
    : QWidget(parent),
      _product(std::move(product)),
      _categoryLabel(std::move(categoryLabel)),
      _isGrid(isGrid),
      _actions(actions) {
    setObjectName(QStringLiteral("productWidget"));
    setProperty("themeRole", QStringLiteral("entityCardShadow"));
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    const bool wide = productTileWideWindow(parent);
    outer->setContentsMargins(0, 0, 0, isGrid ? 0 : 10);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("productCard"));
    card->setProperty("themeRole", QStringLiteral("entityCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(card);
    if (isGrid) {
        buildGrid(card);
    } else {
        // buildList adds its row to this layout by way of card->layout(), so it has to exist
        // first. The grid form installs its own layout on the card instead.
        auto* inner = new QVBoxLayout(card);
        inner->setContentsMargins(10, wide ? 5 : 0, 10, wide ? 5 : 0);
        buildList(card);
    }
    _shadow = new QGraphicsDropShadowEffect(card);
    _shadow->setBlurRadius(10);
    _shadow->setOffset(0, 3);
    // The shadow starts invisible and shows once setShadowColor gives it a colour.
    _shadow->setColor(Qt::transparent);
    card->setGraphicsEffect(_shadow);
}

ProductWidget::~ProductWidget() = default;

// A store discount that is absent or 0 gives way to the product's own. With 10 at the store and 5
// on the product the result is 10: the two are neither added nor compared.
double ProductWidget::shownDiscount(const Product& product) {
    const double store = product.restaurantDiscount.value_or(0);
    if (store == 0) return product.discount.value_or(0);
    return store;
}

// Has to make the same choice as shownDiscount, since callers pair the two results. A store
// discount counts as a percentage whatever type the product names, so a store value of 10 on a
// product with an amount of 5 is shown as 10 percent.
QString ProductWidget::shownDiscountType(const Product& product) {
    if (product.restaurantDiscount.value_or(0) == 0)
        return product.discountType.value_or(QString());
    return QStringLiteral("percent");
}

// Both windows must hold, so a product inside its own hours still counts as unavailable while its
// store is closed.
bool ProductWidget::isAvailableNow(const Product& product) {
    if (!DateConverter::isAvailable(product.availableTimeStarts, product.availableTimeEnds))
        return false;
    return DateConverter::isAvailable(product.restaurantOpeningTime, product.restaurantClosingTime);
}

// An empty image name is treated like a missing one, which lets buildPicture fall back to the
// plain box.
std::optional<QString> ProductWidget::pictureAddress(const Product& product) {
    if (!product.image || product.image->isEmpty()) return std::nullopt;
    const ConfigModel* config = ServerConfig::current();
    const QString base = config && config->baseUrls
                             ? config->baseUrls->productImageUrl.value_or(QString())
                             : QString();
    return base + u'/' + *product.image;
}

// For a percentage discount of 15 the pieces are the bracket, the number, the percent sign, the
// translated word for off and the closing bracket. Another type takes the configured currency
// symbol, or no unit when there is no configuration. A discount of 0 or less gives the free
// delivery text.
QString ProductWidget::bracketText(const Product& product) {
    const double discount = shownDiscount(product);
    if (discount > 0) {
        QString unit;
        if (shownDiscountType(product) == QLatin1String("percent")) {
            unit = QStringLiteral("%");
        } else if (const ConfigModel* config = ServerConfig::current()) {
            unit = config->currencySymbol.value_or(QString());
        }
        return u'(' + shortestDoubleText(discount) + unit + Messages::text(QStringLiteral("off")) +
               u')';
    }
    return u'(' + Messages::text(QStringLiteral("free_delivery")) + u')';
}

// The grid form ignores width and height, as its box works out its own height; the list form is
// fixed to them. The returned box already belongs to the given parent, and the caller only places
// it.
QWidget* ProductWidget::buildPicture(QWidget* parent, int width, int height, bool grid) {
    QWidget* box = grid ? new ProductTilePictureBox(parent) : new QWidget(parent);
    box->setObjectName(QStringLiteral("productPicture"));
    if (!grid) box->setFixedSize(width, height);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    if (const std::optional<QString> address = pictureAddress(_product)) {
        auto* image = new CustomImageWidget(*address, std::nullopt, std::nullopt, BoxFit::cover,
                                            CustomImageWidget::defaultPlaceholder, box);
        image->setObjectName(QStringLiteral("productImage"));
        // With its size hint ignored, the picture fills the box and cannot stretch it to the size
        // of the loaded image.
        image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(image);
    } else {
        auto* plain = new QWidget(box);
        plain->setObjectName(QStringLiteral("productNoImage"));
        plain->setProperty("themeRole", QStringLiteral("productNoImage"));
        plain->setAttribute(Qt::WA_StyledBackground);
        layout->addWidget(plain);
    }
    // The tag and the unavailable cover are children of the box but not in its layout, so they
    // take no room from the picture. They are made after it because later siblings are stacked on
    // top.
    new DiscountTagWidget(shownDiscount(_product), shownDiscountType(_product), box);
    if (!isAvailableNow(_product)) new NotAvailableWidget(box);
    return box;
}

// Without a category label the spacing is left out too, so the name keeps no empty gap below it.
// The label ignores its width hint for the same reason as the name: long text must not widen the
// card.
void ProductWidget::addNameAndCategory(QWidget* card, QVBoxLayout* texts, int nameLines) {
    texts->addWidget(
        productTileName(card, _product.name.value_or(QString()), robotoMedium(12), nameLines));
    if (!_categoryLabel) return;
    texts->addSpacing(1);
    auto* label =
        productTileLabel(card, "productCategory", *_categoryLabel, robotoRegular(10), "hint");
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(label);
}

// The layout is returned without a parent, and the caller must add it to another layout, which
// then owns it. It ends without a stretch so that buildList can still append the bracket text.
// With price 50 and 10 percent off, the first label converts 50 with the discount and the struck
// one converts 50 alone; a missing price counts as 0.
QHBoxLayout* ProductWidget::buildPrices(QWidget* card, const QFont& priceFont,
                                        const QFont& struckFont, int gap) {
    auto* prices = new QHBoxLayout;
    prices->setSpacing(0);
    const double discount = shownDiscount(_product);
    const double price = _product.price.value_or(0);
    prices->addWidget(
        productTileLabel(card, "productPrice",
                         PriceConverter::convertPrice(price, discount, shownDiscountType(_product)),
                         priceFont, "bodyText"));
    if (discount > 0) {
        prices->addSpacing(gap);
        prices->addWidget(productTileStruck(card, PriceConverter::convertPrice(price), struckFont));
    }
    return prices;
}

// This is the one place that sets _menuButton, so a null button marks the list form for openMenu.
void ProductWidget::buildGrid(QWidget* card) {
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildPicture(card, 0, 0, true));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(10, 5, 5, 5);
    row->setSpacing(0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    addNameAndCategory(card, texts, 1);
    texts->addSpacing(2);
    QHBoxLayout* prices = buildPrices(card, robotoMedium(10), robotoRegular(10), 4);
    prices->addStretch(1);
    texts->addLayout(prices);
    row->addLayout(texts, 1);

    _menuButton = new QToolButton(card);
    _menuButton->setObjectName(QStringLiteral("productMenu"));
    _menuButton->setProperty("themeRole", QStringLiteral("menuDots"));
    _menuButton->setFont(AppFonts::iconFont(20));
    _menuButton->setText(MaterialIcons::moreVert);
    _menuButton->setFixedSize(20, 20);
    _menuButton->setCursor(Qt::PointingHandCursor);
    connect(_menuButton, &QToolButton::clicked, this, [this] { openMenu(); });
    row->addWidget(_menuButton, 0, Qt::AlignTop);
    column->addLayout(row);
}

// Asks for the window width through parentWidget(), the same widget the constructor asked with, so
// margins, picture and fonts follow one answer. A wide window gets a 120 by 120 picture and up to
// two name lines, a narrow one 80 by 65 and a single line.
void ProductWidget::buildList(QWidget* card) {
    const bool wide = productTileWideWindow(parentWidget());
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, wide ? 10 : 5, 0, wide ? 10 : 5);
    row->setSpacing(0);
    const bool hasImage = _product.image && !_product.image->isEmpty();
    if (hasImage) row->addWidget(buildPicture(card, wide ? 120 : 80, wide ? 120 : 65, false));
    row->addSpacing(10);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    // This stretch and the one at the end share the spare height, which centres the texts beside a
    // taller picture.
    texts->addStretch(1);
    addNameAndCategory(card, texts, wide ? 2 : 1);
    texts->addSpacing(5);
    // A missing rating count is passed on as no value and not as 0, so the rating bar can tell the
    // two apart.
    std::optional<int> count;
    if (_product.ratingCount) count = int(*_product.ratingCount);
    auto* rating = new RatingBarWidget(_product.avgRating.value_or(0), wide ? 15 : 12, count, card);
    texts->addWidget(rating, 0, Qt::AlignLeft);

    QHBoxLayout* prices = buildPrices(card, robotoMedium(12), robotoMedium(10), 5);
    if (!hasImage) {
        // The window is always taken for a mobile one here, so the small size is the one shown.
        auto* bracket =
            productTileLabel(card, "productBracket", bracketText(_product),
                             robotoMedium(ResponsiveHelper::isMobile(0) ? 8 : 12), "primaryText");
        bracket->setAlignment(Qt::AlignCenter);
        prices->addWidget(bracket);
    }
    prices->addStretch(1);
    texts->addLayout(prices);
    texts->addStretch(1);
    row->addLayout(texts, 1);

    const auto button = [card](const char* name, const QString& glyph, const char* role) {
        auto* b = new QToolButton(card);
        b->setObjectName(QLatin1String(name));
        b->setProperty("themeRole", QLatin1String(role));
        b->setFont(AppFonts::iconFont(22));
        b->setText(glyph);
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoRaise(true);
        return b;
    };
    // The buttons take their own mouse events, so a click on them does not reach the tile's
    // mouseReleaseEvent and open the details as well.
    auto* edit = button("productEdit", MaterialIcons::edit, "productEditIcon");
    auto* remove = button("productDelete", MaterialIcons::bin, "productDeleteIcon");
    connect(edit, &QToolButton::clicked, this, [this] { editar(); });
    connect(remove, &QToolButton::clicked, this, [this] { excluir(); });
    row->addWidget(edit, 0, Qt::AlignVCenter);
    row->addWidget(remove, 0, Qt::AlignVCenter);
    // The cast relies on the vertical layout that the constructor puts on the card before calling
    // this method.
    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
}

// The product serves twice: to build the route and, as a whole, as the argument passed along with
// it.
void ProductWidget::openDetailsOf(const Product& product) {
    Navigation::toNamed(RouteHelper::getProductDetailsRoute(product), QVariant::fromValue(product));
}

// The right is checked before the id, so a blocked user gets the message even for a product
// without one. With the right but no id the call quietly does nothing, as there is nothing to
// fetch.
void ProductWidget::editarProduto(const Product& product, const ProductTileActions& actions) {
    if (!productTileFoodSectionAllowed(actions)) {
        showCustomSnackBar(Messages::text(QStringLiteral("this_feature_is_blocked_by_admin")));
        return;
    }
    if (!product.id) return;
    runDetached(productTileEdit(actions.actions, *product.id),
                QStringLiteral("abrir produto para edição"));
}

// The check comes before the dialog, so a blocked user is not asked to confirm a deletion that
// would be refused.
void ProductWidget::excluirProduto(const Product& product, const ProductTileActions& actions) {
    if (!productTileFoodSectionAllowed(actions)) {
        showCustomSnackBar(Messages::text(QStringLiteral("this_feature_is_blocked_by_admin")));
        return;
    }
    if (!product.id) return;
    runDetached(productTileConfirmDelete(actions.actions, *product.id),
                QStringLiteral("excluir produto"));
}

void ProductWidget::openDetails() {
    openDetailsOf(_product);
}

void ProductWidget::editar() {
    editarProduto(_product, _actions);
}

void ProductWidget::excluir() {
    excluirProduto(_product, _actions);
}

QMenu* ProductWidget::openMenu() {
    if (!_menuButton) return nullptr;
    // The button is 20 by 20, so the offset puts the menu's top left corner level with the
    // button's lower edge and 20 pixels to its left.
    return openMenuFor(_product, _actions, this, _menuButton->mapToGlobal(QPoint(-20, 20)));
}

// The parent must not be null: it owns the menu and is the receiver of its signal and of the
// queued call, which Qt drops if the parent is destroyed first. The product and the actions are
// captured by value, so they outlast the caller's own.
QMenu* ProductWidget::openMenuFor(const Product& product, ProductTileActions actions,
                                  QWidget* parent, QPoint at) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("productMenuPopup"));
    menu->setProperty("themeRole", QStringLiteral("popupMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The value kept as the action's data is what the triggered handler reads back, so a new entry
    // also needs its own branch there; as it stands, anything but edit is handled as delete.
    const auto entry = [menu](const QString& value, const QString& text, const char* role) {
        auto* action = new QWidgetAction(menu);
        action->setData(value);
        auto* row = new ProductTileMenuEntry(menu, action);
        row->setObjectName(QStringLiteral("productMenuEntry"));
        row->setProperty("menuValue", value);
        row->setFixedHeight(48);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 0, 16, 0);
        auto* label = productTileLabel(row, "productMenuLabel", text, robotoRegular(12), role);
        layout->addWidget(label, 1);
        action->setDefaultWidget(row);
        menu->addAction(action);
    };
    entry(QStringLiteral("edit"), Messages::text(QStringLiteral("edit")), "bodyText");
    entry(QStringLiteral("delete"), Messages::text(QStringLiteral("delete")), "destructiveText");
    QObject::connect(menu, &QMenu::triggered, parent, [parent, product, actions](QAction* action) {
        // Handled once the menu has gone, so a dialog it opens is not closed with it.
        const QString value = action->data().toString();
        QMetaObject::invokeMethod(
            parent,
            [value, product, actions] {
                if (value == QLatin1String("edit"))
                    editarProduto(product, actions);
                else
                    excluirProduto(product, actions);
            },
            Qt::QueuedConnection);
    });
    // popup returns at once, so the caller gets a menu that is still open. The pointer must not be
    // kept, as the menu is deleted when it closes.
    menu->popup(at);
    return menu;
}

// Moving off the tile before letting go cancels the click. A handled release returns before the
// base class, which would ignore the event and let it travel on to the parent.
void ProductWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        openDetails();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// The field serves the property's getter, while the effect does the drawing; both have to be set
// together.
void ProductWidget::setShadowColor(const QColor& color) {
    _shadowColor = color;
    _shadow->setColor(color);
}
