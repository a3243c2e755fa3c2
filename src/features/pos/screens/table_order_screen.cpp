/*
 * Takes an order for one table: a searchable product list, an app bar and a cart bar. A tap on a
 * product adds it directly or opens a sheet in which it is configured, and the result lands in the
 * shared PosController cart. That cart's change signal returns through _cartChanged(), which
 * refreshes badge, bar and product list, so no tap handler updates them itself. The cart sheet
 * receives callbacks into this screen for editing a line and for placing the order, and edits a
 * hidden note field owned here.
 */
#include "features/pos/screens/table_order_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/themed_label.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/cart_amounts.h"
#include "features/pos/helpers/product_pricing.h"
#include "features/pos/helpers/table_order_placement.h"
#include "features/pos/screens/multi_sabor_picker_sheet.h"
#include "features/pos/screens/product_customization_sheet.h"
#include "features/pos/screens/table_cart_sheet.h"
#include "features/pos/widgets/cart_sheet_parts.h"
#include "features/pos/widgets/catalogue_product_list.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/table/controllers/table_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// Adds one unit without variations, add-ons or note, for products that leave nothing to choose.
void addPlain(const Product& product) {
    ProductSelections selections;
    selections.product = product;
    selections.quantity = 1;
    ProductPricing::addProductToPosCart(selections);
}

}  // namespace

// The cart controller must be present, as it is used without a check; the table and restaurant
// controllers are tested before this class uses them. All the widgets have to exist before the
// _cartChanged() at the end, which touches the app bar's buttons, the cart bar and the product
// list.
TableOrderScreen::TableOrderScreen(TableOrderScreenDeps deps, RestaurantTableModel table,
                                   QWidget* parent)
    : QWidget(parent), _deps(deps), _table(std::move(table)) {
    setObjectName(QStringLiteral("tableOrderScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass doesn't paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(_appBar());
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 8);
    CatalogueProductList::Options listOptions;
    listOptions.namePrefix = QStringLiteral("tableOrder");
    _products = new CatalogueProductList({_deps.pos, _deps.restaurant, _deps.categories},
                                         listOptions, this);
    connect(_products, &CatalogueProductList::productTapped, this, &TableOrderScreen::_onCardTap);
    connect(_products, &CatalogueProductList::reachedEnd, this, &TableOrderScreen::_loadMoreAtEnd);
    body->addWidget(_products, 1);
    _cartBar = new QPushButton(this);
    _cartBar->setObjectName(QStringLiteral("tableOrderCartBar"));
    _cartBar->setProperty("themeRole", QStringLiteral("primaryButton"));
    _cartBar->setMinimumHeight(44);
    connect(_cartBar, &QPushButton::clicked, this, &TableOrderScreen::openCartSheet);
    body->addWidget(_cartBar);
    column->addLayout(body, 1);
    // Never shown: it stores the general note between openings of the cart sheet, starting from
    // the table's saved note. placeTableOrder() reads it when the order is sent.
    _generalNote = new QPlainTextEdit(_table.tableNote, this);
    _generalNote->hide();

    _products->startLoads({_deps.profile, _deps.addonGroups, _deps.flavorGroups});
    connect(_deps.pos, &PosController::cartChanged, this, &TableOrderScreen::_cartChanged);
    // The info button depends on the table's state, so changes on the floor refresh the screen
    // just as cart changes do.
    if (_deps.tables)
        connect(_deps.tables, &Controller::changed, this, &TableOrderScreen::_cartChanged);
    // The cart may already hold lines when the screen opens, and no signal announces those.
    _cartChanged();
}

TableOrderScreen::~TableOrderScreen() = default;

QWidget* TableOrderScreen::_appBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("tableOrderAppBar"));
    bar->setProperty("themeRole", QStringLiteral("primarySurface"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    QToolButton* back =
        glyphToolButton(MaterialIcons::arrowBack, "iconButton", 22, bar, "tableOrderBack");
    back->setProperty("themeRole", QStringLiteral("headerBackButton"));
    // Leaves only if onWillPop() agrees. The pointer is tested again after the wait because the
    // screen may be closed while the question is open.
    connect(back, &QToolButton::clicked, this, [this] {
        runDetached(
            [](QPointer<TableOrderScreen> self) -> QCoro::Task<> {
                QCoro::Task<bool> asked = self->onWillPop();
                const bool leave = co_await std::move(asked);
                if (self && leave) Navigation::back();
            }(this),
            QStringLiteral("sair do pedido"));
    });
    row->addWidget(back);
    _title =
        themedLabel((_table.isAvulso ? MaterialIcons::receipt : MaterialIcons::tableRestaurant) +
                        QStringLiteral("  ") + TableOrderPlacement::tableOrderLabel(_table),
                    {"onHeaderText", 17, QFont::Bold, TextWrap::words}, bar);
    _title->setObjectName(QStringLiteral("tableOrderTitle"));
    QFont titleFont = robotoBold(17);
    // The title mixes a glyph with ordinary text, so the icon family follows the text family as a
    // fallback for the glyph's character.
    titleFont.setFamilies({titleFont.family(), AppFonts::iconFamily});
    _title->setFont(titleFont);
    _title->setWordWrap(false);
    row->addWidget(_title, 1);
    _infoButton = glyphToolButton(MaterialIcons::info, "iconButton", 22, bar, "tableOrderInfo");
    _infoButton->setProperty("themeRole", QStringLiteral("onPrimaryIcon"));
    _infoButton->setToolTip(Messages::text(QStringLiteral("table_info")));
    // The controller and the id are copied first because going back may destroy this screen. The
    // timer's context is the controller, not the screen, so the request for the summary still runs
    // afterwards, on the next turn of the event loop. The controller needs no check:
    // _cartChanged() shows the button only for a table found through it.
    connect(_infoButton, &QToolButton::clicked, this, [this] {
        const qint64 id = _table.id;
        TableController* tables = _deps.tables;
        Navigation::back();
        QTimer::singleShot(0, tables, [tables, id] { tables->requestShowSummary(id); });
    });
    row->addWidget(_infoButton);
    _cartButton =
        glyphToolButton(MaterialIcons::shoppingCart, "iconButton", 22, bar, "tableOrderCartButton");
    _cartButton->setProperty("themeRole", QStringLiteral("onPrimaryIcon"));
    connect(_cartButton, &QToolButton::clicked, this, &TableOrderScreen::openCartSheet);
    row->addWidget(_cartButton);
    _cartBadge = themedLabel(QString(), {"accentBadge", 11, QFont::Bold, TextWrap::words}, bar);
    _cartBadge->setObjectName(QStringLiteral("tableOrderCartBadge"));
    _cartBadge->setWordWrap(false);
    row->addWidget(_cartBadge);
    return bar;
}

void TableOrderScreen::setSearch(const QString& text) {
    _products->setSearch(text);
}

int TableOrderScreen::shownProducts() const {
    return _products->shownProducts();
}

int TableOrderScreen::matchingProducts() const {
    return _products->matchingProducts();
}

// Requests the next page when the list is scrolled to its end. With 20 of 45 products loaded at
// offset 1, the offset becomes 2 and page "2" is requested; at 45 of 45 nothing happens.
void TableOrderScreen::_loadMoreAtEnd() {
    if (!_deps.restaurant) return;
    // Past the loaded products: the next page of the server's list, while there is one.
    RestaurantController& restaurant = *_deps.restaurant;
    const auto& products = restaurant.productList();
    // An unknown total counts as 0, so no further page is requested until a total is known.
    if (restaurant.isLoading() || !products ||
        products->size() >= restaurant.totalSize().value_or(0))
        return;
    // The offset moves first because the page number passed to the request below is read back from
    // it.
    restaurant.setOffset(restaurant.offset() + 1);
    restaurant.showBottomLoader();
    // Takes the controller and not the screen, so the request doesn't depend on the screen staying
    // open.
    runDetached(
        [](RestaurantController* r, QString page) -> QCoro::Task<> {
            co_await r->getProductList(page, QStringLiteral("all"));
        }(&restaurant, QString::number(restaurant.offset())),
        QStringLiteral("mais produtos"));
}

// Decides how a tapped product reaches the cart. A product with multiSaborSlot goes to the picker
// whichever part was tapped. For others, the add button adds at once if nothing has to be chosen,
// while a tap on the card itself leads to the customization sheet even then.
void TableOrderScreen::_onCardTap(const Product& product, bool viaAddButton) {
    if (product.multiSaborSlot) {
        openMultiSaborPicker(product);
        return;
    }
    // Without the controller or its loaded list the groups are empty, and needsChoice() then
    // judges with no groups to consider.
    const QList<AddonGroup> groups = TableOrderCatalogue::subcategoryGroupsOf(
        product, _deps.addonGroups && _deps.addonGroups->addonGroupList()
                     ? *_deps.addonGroups->addonGroupList()
                     : QList<AddonGroup>());
    if (viaAddButton && !TableOrderCatalogue::needsChoice(product, groups)) {
        addPlain(product);
        return;
    }
    showProductCustomizationSheet(product, &ProductPricing::addProductToPosCart);
}

// Brings everything that depends on the cart or the table's state up to date; cart button, badge
// and bar disappear with the last line.
void TableOrderScreen::_cartChanged() {
    const auto& cart = _deps.pos->cartList();
    // Counts lines, not units: a single line with quantity 3 shows as 1.
    const int lines = static_cast<int>(cart.size());
    _cartButton->setVisible(lines > 0);
    _cartBadge->setVisible(lines > 0);
    _cartBadge->setText(QString::number(lines));
    _cartBar->setVisible(lines > 0);
    _cartBar->setText(Messages::text(QStringLiteral("view_cart")) + QStringLiteral(" (") +
                      QString::number(lines) + QLatin1Char(' ') +
                      Messages::text(QStringLiteral("items")) + QStringLiteral(") - ") +
                      PriceConverter::convertPrice(CartAmounts::cartBarAmount(cart)));
    // Looked up afresh each time because _table is the copy made when the screen opened. The
    // button needs a table that is found, has a current order and isn't free.
    const auto onFloor = _deps.tables ? _deps.tables->getTable(_table.id) : nullptr;
    _infoButton->setVisible(onFloor && onFloor->currentOrder &&
                            onFloor->status != TableStatus::free);
    _products->cartChanged();
}

// Hands the sheet callbacks that hold the screen by QPointer, so they do nothing once it is gone.
void TableOrderScreen::openCartSheet() {
    QPointer<TableOrderScreen> self(this);
    TableCartSheet::Inputs inputs;
    inputs.table = _table;
    inputs.generalNote = _generalNote;
    // This lambda is a coroutine and reads self from its closure, so whoever calls it must keep
    // the function object alive until the task ends; TableCartSheet::place() does so with a local
    // copy.
    inputs.placeOrder = [self](std::optional<EmployeeModel> employee) -> QCoro::Task<> {
        if (self) co_await self->placeTableOrder(std::move(employee));
    };
    inputs.editLine = [self](int index) {
        if (self) self->editLine(index);
    };
    TableCartSheet::open(std::move(inputs));
}

// Opens a cart line for editing, in the picker if its product has multiSaborSlot and otherwise in
// the customization sheet. An index outside the current cart is ignored.
void TableOrderScreen::editLine(int index) {
    const auto& cart = _deps.pos->cartList();
    if (index < 0 || index >= cart.size()) return;
    // A copy by value, so what the editor is given doesn't hang on the cart's own entry, which may
    // be replaced or removed.
    const CartModel line = *cart[index];
    if (line.product.multiSaborSlot) {
        MultiSaborPickerSheet::open(line.product, _deps.flavorGroups, line, index);
        return;
    }
    showProductCustomizationSheet(line.product, &ProductPricing::addProductToPosCart, index, line);
}

// Without an index the picker starts a new line; with a valid one it also receives a copy of that
// cart line to start from.
void TableOrderScreen::openMultiSaborPicker(const Product& product,
                                            std::optional<int> editingIndex) {
    std::optional<CartModel> existing;
    if (editingIndex && *editingIndex >= 0 && *editingIndex < _deps.pos->cartList().size())
        existing = *_deps.pos->cartList()[*editingIndex];
    MultiSaborPickerSheet::open(product, _deps.flavorGroups, existing, editingIndex);
}

// Sends the cart with the chosen employee and the note as it stands now. The sheet has a guard of
// its own, but that ends with the sheet; this one also stops a second sheet, opened while the
// first order is still under way, from sending again.
QCoro::Task<> TableOrderScreen::placeTableOrder(std::optional<EmployeeModel> employee) {
    if (_placing) co_return;
    _placing = true;
    QPointer<TableOrderScreen> self(this);
    TableOrderPlacement::PlacementOptions options;
    options.employee = std::move(employee);
    options.generalNote = _generalNote->toPlainText();
    QCoro::Task<> placing = TableOrderPlacement::placeCartOnTable(_table, std::move(options));
    co_await std::move(placing);
    if (self) self->_placing = false;
}

// Tells whether the screen may be left: at once with an empty cart, otherwise by the user's
// answer.
QCoro::Task<bool> TableOrderScreen::onWillPop() {
    if (_deps.pos->cartList().isEmpty()) co_return true;
    QCoro::Task<bool> asked = CartSheetParts::askToLeave(
        QStringLiteral("Atenção"),
        QStringLiteral("Você tem itens no carrinho. Deseja sair e perder o pedido?"),
        QStringLiteral("Cancelar"), QStringLiteral("Sair"));
    co_return co_await std::move(asked);
}
