/*
 * Shows the catalogue for a new delivery order, fills the PosController's cart from it and leads
 * on to the review sheet. A tapped product is added at once or goes through a customization or
 * flavour sheet, whose callback writes to the same cart. The controller's cartChanged signal then
 * refreshes the cart button, the badge and the continue bar, so the code that adds a line never
 * touches those widgets. The review sheet calls back to edit a line or to run the continue action
 * set from outside. The controller in _deps.pos must exist for as long as the screen does.
 */
#include "features/delivery_order/screens/delivery_order_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/themed_label.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/delivery_order/helpers/delivery_cart.h"
#include "features/delivery_order/screens/delivery_review_sheet.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/product_pricing.h"
#include "features/pos/helpers/table_order_catalogue.h"
#include "features/pos/screens/multi_sabor_picker_sheet.h"
#include "features/pos/screens/product_customization_sheet.h"
#include "features/pos/widgets/cart_sheet_parts.h"
#include "features/pos/widgets/catalogue_product_list.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The direct add and the customization sheet both end here, so plain and customized products enter
// the cart by the same call. Without a controller nothing happens.
void addToDeliveryCart(PosController* pos, const ProductSelections& selections) {
    if (pos)
        DeliveryCart::addProductWithOptions(*pos, selections, ProductPricing::loadedProducts());
}

// One set of options serves both a new line and the editing of an existing one.
CustomizationSheetOptions deliverySheet() {
    CustomizationSheetOptions options;
    options.maxCountsDistinctAddOns = true;
    options.quantityPrompt = false;
    options.showRating = false;
    options.imageSize = 100;
    return options;
}

}  // namespace

// Order matters: _appBar creates the cart button and the badge, and the product list and the
// continue bar follow, because the _cartChanged call at the end uses all four.
DeliveryOrderScreen::DeliveryOrderScreen(DeliveryOrderScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("deliveryOrderScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass doesn't paint a style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(_appBar());
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 8);
    CatalogueProductList::Options listOptions;
    listOptions.namePrefix = QStringLiteral("deliveryOrder");
    listOptions.onlyCategoriesWithProducts = false;
    listOptions.variationsTagRole = "orangeChip";
    listOptions.addOnsTagRole = "blueChip";
    _products = new CatalogueProductList({_deps.pos, _deps.restaurant, _deps.categories},
                                         listOptions, this);
    connect(_products, &CatalogueProductList::productTapped, this,
            &DeliveryOrderScreen::_onProductTap);
    body->addWidget(_products, 1);
    _continueBar = new QPushButton(this);
    _continueBar->setObjectName(QStringLiteral("deliveryOrderContinue"));
    _continueBar->setProperty("themeRole", QStringLiteral("primaryButton"));
    _continueBar->setMinimumHeight(44);
    connect(_continueBar, &QPushButton::clicked, this,
            &DeliveryOrderScreen::showDeliveryReviewSheet);
    body->addWidget(_continueBar);
    column->addLayout(body, 1);

    _products->startLoads({_deps.profile, _deps.addonGroups, _deps.flavorGroups});
    connect(_deps.pos, &PosController::cartChanged, this, &DeliveryOrderScreen::_cartChanged);
    // The signal reports later changes only, so the first state is drawn by hand; a cart that
    // already has lines shows its button and bar from the start.
    _cartChanged();
}

DeliveryOrderScreen::~DeliveryOrderScreen() = default;

// Besides building the bar, this sets _cartButton and _cartBadge, so it must run before
// _cartChanged.
QWidget* DeliveryOrderScreen::_appBar() {
    auto* cart = new QWidget;
    auto* row = new QHBoxLayout(cart);
    row->setContentsMargins(0, 0, 0, 0);
    _cartButton = glyphToolButton(MaterialIcons::shoppingCart, "iconButton", 22, cart,
                                  "deliveryOrderCartButton");
    connect(_cartButton, &QToolButton::clicked, this,
            &DeliveryOrderScreen::showDeliveryReviewSheet);
    row->addWidget(_cartButton);
    _cartBadge = themedLabel(QString(), {"accentBadge", 11, QFont::Bold, TextWrap::words}, cart);
    _cartBadge->setObjectName(QStringLiteral("deliveryOrderCartBadge"));
    _cartBadge->setWordWrap(false);
    _cartBadge->setAlignment(Qt::AlignCenter);
    // The minimum width keeps the badge from shrinking around a single digit, while longer numbers
    // can still widen it.
    _cartBadge->setMinimumSize(20, 18);
    row->addWidget(_cartBadge);
    auto* bar = new CustomAppBarWidget(
        MaterialIcons::deliveryDining + QStringLiteral("  ") +
            Messages::text(QStringLiteral("novo_pedido_delivery")),
        true,
        [this] {
            // The question may stay open while the screen is destroyed, so the coroutine holds a
            // QPointer, passed as a parameter because the lambda's closure doesn't last as long as
            // the coroutine.
            runDetached(
                [](QPointer<DeliveryOrderScreen> self) -> QCoro::Task<> {
                    QCoro::Task<bool> asked = self->onWillPop();
                    const bool leave = co_await std::move(asked);
                    // Going back is right only while this screen still exists; otherwise it would
                    // close whatever page is showing by then.
                    if (self && leave) Navigation::back();
                }(this),
                QStringLiteral("sair do pedido delivery"));
        },
        cart, this);
    bar->setObjectName(QStringLiteral("deliveryOrderAppBar"));
    bar->backButton()->setObjectName(QStringLiteral("deliveryOrderBack"));
    QLabel* title = bar->titleLabel();
    title->setObjectName(QStringLiteral("deliveryOrderTitle"));
    title->setProperty("themeRole", QStringLiteral("primaryTag"));
    // The title starts with an icon glyph followed by text, so its font has to provide both.
    title->setFont(AppFonts::withIconMarks(robotoBold(15)));
    return bar;
}

// A multi-flavour product opens its picker whichever way it was tapped. Otherwise the add button
// skips the detail sheet when there is nothing to choose, while a tap elsewhere on the product
// opens that sheet even then.
void DeliveryOrderScreen::_onProductTap(const Product& product, bool viaAddButton) {
    if (product.multiSaborSlot) {
        showMultiSaborPickerSheet(product);
        return;
    }
    if (viaAddButton) {
        // With no controller or no loaded list, the groups are looked up in an empty list instead
        // of dereferencing a missing one.
        const QList<AddonGroup> groups = TableOrderCatalogue::subcategoryGroupsOf(
            product, _deps.addonGroups && _deps.addonGroups->addonGroupList()
                         ? *_deps.addonGroups->addonGroupList()
                         : QList<AddonGroup>());
        if (!TableOrderCatalogue::needsChoice(product, groups)) {
            ProductSelections selections;
            selections.product = product;
            addToDeliveryCart(_deps.pos, selections);
            return;
        }
    }
    showProductDetailSheet(product);
}

// Brings the cart widgets in line with the cart; with no lines the button, the badge and the
// continue bar are hidden.
void DeliveryOrderScreen::_cartChanged() {
    const auto& cart = _deps.pos->cartList();
    const bool any = !cart.isEmpty();
    _cartButton->setVisible(any);
    _cartBadge->setVisible(any);
    // The badge counts the lines of the cart, not a sum of quantities.
    _cartBadge->setText(QString::number(cart.size()));
    _continueBar->setVisible(any);
    _continueBar->setText(DeliveryCart::continueText(cart));
    _products->cartChanged();
}

// Without an index and a cart line the sheet opens for a new line; editLine passes both.
void DeliveryOrderScreen::showProductDetailSheet(const Product& product,
                                                 std::optional<int> editingIndex,
                                                 const std::optional<CartModel>& existingCart) {
    PosController* pos = _deps.pos;
    showProductCustomizationSheet(
        product, {_deps.flavorGroups, _deps.addonGroups},
        [pos](const ProductSelections& selections) { addToDeliveryCart(pos, selections); },
        editingIndex, existingCart, deliverySheet());
}

void DeliveryOrderScreen::showMultiSaborPickerSheet(const Product& product,
                                                    std::optional<int> editingIndex,
                                                    const std::optional<CartModel>& existingCart) {
    MultiSaborPickerSheet::Options options;
    options.slotsWhenAbsent = 2;
    // The index comes back with the finished line: it is empty for a new line and names the
    // position when an existing one was edited.
    options.onAdd = [pos = _deps.pos](const CartModel& line, std::optional<int> index) {
        if (pos) DeliveryCart::addMultiSaborLine(*pos, line, index);
    };
    MultiSaborPickerSheet::open(product, _deps.flavorGroups, existingCart, editingIndex,
                                std::move(options));
}

// Sends a line back to the kind of sheet its product calls for. An index outside the cart is
// ignored: with two lines, 0 and 1 are accepted, and -1 or 2 does nothing.
void DeliveryOrderScreen::editLine(int index) {
    const auto& cart = _deps.pos->cartList();
    if (index < 0 || index >= cart.size()) return;
    // The line is copied, so the sheet gets a steady picture of it even if the cart changes
    // afterwards.
    const CartModel line = *cart[index];
    if (line.product.multiSaborSlot)
        showMultiSaborPickerSheet(line.product, index, line);
    else
        showProductDetailSheet(line.product, index, line);
}

// Both the cart button and the continue bar lead here. They are hidden while the cart is empty,
// but the method can also be called directly, so it tests for that itself.
void DeliveryOrderScreen::showDeliveryReviewSheet() {
    if (_deps.pos->cartList().isEmpty()) {
        showCustomSnackBar(QStringLiteral("Carrinho vazio. Adicione itens antes de continuar."));
        return;
    }
    // The sheet keeps the callbacks below, so they watch the screen through a QPointer and do
    // nothing once it is gone.
    QPointer<DeliveryOrderScreen> self(this);
    DeliveryReviewSheet::Inputs inputs;
    inputs.pos = _deps.pos;
    inputs.profile = _deps.profile;
    inputs.onContinue = [self] {
        // The continue action is optional; if none was set, this step is skipped.
        if (self && self->_continue) self->_continue();
    };
    inputs.onEdit = [self](int index) {
        if (self) self->editLine(index);
    };
    DeliveryReviewSheet::open(std::move(inputs));
}

// True means the screen may be left. An empty cart needs no question; otherwise the operator's
// answer decides. The cart itself isn't emptied here.
QCoro::Task<bool> DeliveryOrderScreen::onWillPop() {
    if (_deps.pos->cartList().isEmpty()) co_return true;
    QCoro::Task<bool> asked = CartSheetParts::askToLeave(
        Messages::text(QStringLiteral("discard_order")),
        Messages::text(QStringLiteral("discard_order_message")),
        Messages::text(QStringLiteral("no")), Messages::text(QStringLiteral("yes")));
    co_return co_await std::move(asked);
}
