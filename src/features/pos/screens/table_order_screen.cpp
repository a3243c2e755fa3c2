#include "features/pos/screens/table_order_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/confirmation_dialog_widget.h"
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
#include "features/pos/widgets/pos_ui_parts.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/widgets/table_sheet_parts.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/text_normalize_helper.h"

namespace {

bool productAvailable(const Product& product) {
    try {
        return DateConverter::isAvailable(product.availableTimeStarts, product.availableTimeEnds);
    } catch (const std::exception&) {
        return true;
    }
}

void addPlain(const Product& product) {
    ProductSelections selections;
    selections.product = product;
    selections.quantity = 1;
    ProductPricing::addProductToPosCart(selections);
}

}  // namespace

TableOrderScreen::TableOrderScreen(TableOrderScreenDependencies deps, RestaurantTableModel table,
                                   QWidget* parent)
    : QWidget(parent), _deps(deps), _table(std::move(table)) {
    setObjectName(QStringLiteral("tableOrderScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(_appBar());
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 8);
    _search = new QLineEdit(this);
    _search->setObjectName(QStringLiteral("tableOrderSearch"));
    _search->setProperty("themeRole", QStringLiteral("searchField"));
    _search->setPlaceholderText(PosUiParts::text("search"));
    _search->addAction(QIcon(), QLineEdit::LeadingPosition);
    connect(_search, &QLineEdit::textChanged, this, &TableOrderScreen::setSearch);
    body->addWidget(_search);
    _chipRow = new QWidget(this);
    _chipRow->setObjectName(QStringLiteral("categoryChips"));
    new QHBoxLayout(_chipRow);
    _subChipRow = new QWidget(this);
    _subChipRow->setObjectName(QStringLiteral("subCategoryChips"));
    new QHBoxLayout(_subChipRow);
    body->addWidget(_chipRow);
    body->addWidget(_subChipRow);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("tableOrderProducts"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _listBody = new QWidget(_scroll);
    _list = new QVBoxLayout(_listBody);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(8);
    _list->addStretch(1);
    _scroll->setWidget(_listBody);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != _scroll->verticalScrollBar()->maximum()) return;
        _appendPage();
        _loadMoreAtEnd();
    });
    _empty = PosUiParts::mutedText(PosUiParts::text("no_food_available"), this, 14);
    _empty->setObjectName(QStringLiteral("tableOrderEmpty"));
    _empty->setAlignment(Qt::AlignCenter);
    body->addWidget(_empty);
    body->addWidget(_scroll, 1);
    _cartBar = new QPushButton(this);
    _cartBar->setObjectName(QStringLiteral("tableOrderCartBar"));
    _cartBar->setProperty("themeRole", QStringLiteral("primaryButton"));
    _cartBar->setMinimumHeight(44);
    connect(_cartBar, &QPushButton::clicked, this, &TableOrderScreen::openCartSheet);
    body->addWidget(_cartBar);
    column->addLayout(body, 1);
    _generalNote = new QPlainTextEdit(_table.tableNote, this);
    _generalNote->hide();

    if (_deps.profile && !_deps.profile->profileModel())
        runDetached(_deps.profile->getProfile(), QStringLiteral("perfil"));
    _deps.pos->clearCartList();
    if (_deps.restaurant)
        runDetached(_deps.restaurant->loadAllProducts(), QStringLiteral("produtos"));
    if (_deps.categories)
        runDetached(_deps.categories->getCategoryList(), QStringLiteral("categorias"));
    if (_deps.addonGroups)
        runDetached(_deps.addonGroups->getAddonGroupList(),
                    QStringLiteral("grupos de complementos"));
    if (_deps.flavorGroups)
        runDetached(_deps.flavorGroups->getFlavorGroupList(), QStringLiteral("grupos de sabores"));
    connect(_deps.pos, &PosController::cartChanged, this, &TableOrderScreen::_cartChanged);
    if (_deps.restaurant)
        connect(_deps.restaurant, &Controller::changed, this, &TableOrderScreen::_catalogueChanged);
    if (_deps.categories)
        connect(_deps.categories, &Controller::changed, this, &TableOrderScreen::_rebuildChips);
    if (_deps.tables)
        connect(_deps.tables, &Controller::changed, this, &TableOrderScreen::_cartChanged);
    _catalogueChanged();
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
        TableSheetParts::glyphButton(MaterialIcons::arrowBack, "tableOrderBack", bar);
    back->setProperty("themeRole", QStringLiteral("headerBackButton"));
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
    _title = TableSheetParts::label(
        (_table.isAvulso ? MaterialIcons::receipt : MaterialIcons::tableRestaurant) +
            QStringLiteral("  ") + TableOrderPlacement::tableOrderLabel(_table),
        "onHeaderText", 17, bar, true);
    _title->setObjectName(QStringLiteral("tableOrderTitle"));
    QFont titleFont = robotoBold(17);
    titleFont.setFamilies({titleFont.family(), AppFonts::iconFamily});
    _title->setFont(titleFont);
    _title->setWordWrap(false);
    row->addWidget(_title, 1);
    _infoButton = TableSheetParts::glyphButton(MaterialIcons::info, "tableOrderInfo", bar);
    _infoButton->setProperty("themeRole", QStringLiteral("onPrimaryIcon"));
    _infoButton->setToolTip(PosUiParts::text("table_info"));
    connect(_infoButton, &QToolButton::clicked, this, [this] {
        const qint64 id = _table.id;
        TableController* tables = _deps.tables;
        Navigation::back();
        QTimer::singleShot(0, tables, [tables, id] { tables->requestShowSummary(id); });
    });
    row->addWidget(_infoButton);
    _cartButton =
        TableSheetParts::glyphButton(MaterialIcons::shoppingCart, "tableOrderCartButton", bar);
    _cartButton->setProperty("themeRole", QStringLiteral("onPrimaryIcon"));
    connect(_cartButton, &QToolButton::clicked, this, &TableOrderScreen::openCartSheet);
    row->addWidget(_cartButton);
    _cartBadge = TableSheetParts::label(QString(), "accentBadge", 11, bar, true);
    _cartBadge->setObjectName(QStringLiteral("tableOrderCartBadge"));
    _cartBadge->setWordWrap(false);
    row->addWidget(_cartBadge);
    return bar;
}

QPushButton* TableOrderScreen::_chip(const QString& text, bool chosen, const QString& name,
                                     bool small) {
    auto* chip = new QPushButton(text);
    chip->setObjectName(name);
    chip->setProperty("themeRole", QStringLiteral("filterChip"));
    chip->setCheckable(true);
    chip->setChecked(chosen);
    chip->setFont(small ? robotoRegular(12) : robotoRegular(13));
    return chip;
}

void TableOrderScreen::_rebuildChips() {
    auto* row = static_cast<QHBoxLayout*>(_chipRow->layout());
    TableSheetParts::clearLayout(row);
    const QList<CategoryModel> all = _deps.categories && _deps.categories->categoryList()
                                         ? *_deps.categories->categoryList()
                                         : QList<CategoryModel>();
    const QList<Product>* products = ProductPricing::loadedProducts();
    const QList<CategoryModel> shown = TableOrderCatalogue::categoriesWithProducts(all, products);
    _chipRow->setVisible(!shown.isEmpty());
    QPushButton* allChip =
        _chip(PosUiParts::text("all"), !_filter.categoryId, QStringLiteral("chipAll"), false);
    connect(allChip, &QPushButton::clicked, this, [this] {
        _filter.categoryId.reset();
        _filter.subCategoryId.reset();
        _rebuildChips();
        _refilter();
    });
    row->addWidget(allChip);
    for (const CategoryModel& category : shown) {
        const qint64 id = category.id.value_or(0);
        QPushButton* chip = _chip(category.name.value_or(QString()), _filter.categoryId == id,
                                  QStringLiteral("chip_%1").arg(id), false);
        connect(chip, &QPushButton::clicked, this, [this, id] {
            const bool again = _filter.categoryId == id;
            _filter.subCategoryId.reset();
            if (again) {
                _filter.categoryId.reset();
            } else {
                _filter.categoryId = id;
                if (_deps.categories)
                    runDetached(_deps.categories->getSubCategoryList(id),
                                QStringLiteral("subcategorias"));
            }
            _rebuildChips();
            _refilter();
        });
        row->addWidget(chip);
    }
    row->addStretch(1);
    auto* subRow = static_cast<QHBoxLayout*>(_subChipRow->layout());
    TableSheetParts::clearLayout(subRow);
    const bool subsShown = _filter.categoryId && _deps.categories &&
                           _deps.categories->subCategoryList() &&
                           !_deps.categories->subCategoryList()->isEmpty();
    _subChipRow->setVisible(subsShown);
    if (!subsShown) return;
    QPushButton* allSub =
        _chip(PosUiParts::text("all"), !_filter.subCategoryId, QStringLiteral("subChipAll"), true);
    connect(allSub, &QPushButton::clicked, this, [this] {
        _filter.subCategoryId.reset();
        _rebuildChips();
        _refilter();
    });
    subRow->addWidget(allSub);
    for (const CategoryModel& sub : *_deps.categories->subCategoryList()) {
        const qint64 id = sub.id.value_or(0);
        QPushButton* chip = _chip(sub.name.value_or(QString()), _filter.subCategoryId == id,
                                  QStringLiteral("subChip_%1").arg(id), true);
        connect(chip, &QPushButton::clicked, this, [this, id] {
            if (_filter.subCategoryId == id)
                _filter.subCategoryId.reset();
            else
                _filter.subCategoryId = id;
            _rebuildChips();
            _refilter();
        });
        subRow->addWidget(chip);
    }
    subRow->addStretch(1);
}

void TableOrderScreen::setSearch(const QString& text) {
    _filter.search = TextNormalizeHelper::normalize(text);
    _refilter();
}

void TableOrderScreen::_catalogueChanged() {
    _catalogue.setProducts(ProductPricing::loadedProducts());
    _rebuildChips();
    _refilter();
}

void TableOrderScreen::_refilter() {
    _visible = _catalogue.visible(_filter);
    while (_list->count() > 1) {
        QLayoutItem* item = _list->takeAt(0);
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    _shown = 0;
    _appendPage();
    _empty->setVisible(_visible.isEmpty());
    _scroll->setVisible(!_visible.isEmpty());
}

void TableOrderScreen::_appendPage() {
    const int until = std::min(static_cast<int>(_visible.size()), _shown + pageSize);
    for (; _shown < until; ++_shown)
        _list->insertWidget(_list->count() - 1, _productCard(*_visible[_shown]));
}

void TableOrderScreen::_loadMoreAtEnd() {
    if (_shown < _visible.size() || !_deps.restaurant) return;
    // Past the loaded products: the next page of the server's list, while there is one.
    RestaurantController& restaurant = *_deps.restaurant;
    const auto& products = restaurant.productList();
    if (restaurant.isLoading() || !products ||
        products->size() >= restaurant.totalSize().value_or(0) || _shown == 0)
        return;
    restaurant.setOffset(restaurant.offset() + 1);
    restaurant.showBottomLoader();
    runDetached(
        [](RestaurantController* r, QString page) -> QCoro::Task<> {
            co_await r->getProductList(page, QStringLiteral("all"));
        }(&restaurant, QString::number(restaurant.offset())),
        QStringLiteral("mais produtos"));
}

QWidget* TableOrderScreen::_productCard(const Product& product) {
    const bool available = productAvailable(product);
    auto* card = new QPushButton;
    card->setObjectName(QStringLiteral("productCard_%1").arg(product.id.value_or(0)));
    card->setProperty("themeRole", QStringLiteral("sheetEntry"));
    card->setEnabled(available);
    card->setMinimumHeight(84);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(8, 8, 8, 8);
    auto* picture = PosUiParts::productImage(product, 68, card);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture);
    int inCart = 0;
    for (const auto& line : _deps.pos->cartList())
        if (line->product.id == product.id) inCart += line->quantity;
    if (inCart > 0) {
        QLabel* badge =
            TableSheetParts::label(QString::number(inCart), "accentBadge", 11, picture, true);
        badge->setObjectName(QStringLiteral("productCartBadge"));
        badge->setWordWrap(false);
        badge->setAlignment(Qt::AlignCenter);
        badge->setGeometry(46, 0, 22, 22);
    }
    auto* texts = new QVBoxLayout;
    QLabel* name =
        TableSheetParts::label(product.name.value_or(QString()), "bodyText", 14, card, true);
    name->setMaximumHeight(38);
    texts->addWidget(name);
    if (!product.description.value_or(QString()).isEmpty()) {
        QLabel* description = PosUiParts::mutedText(*product.description, card, 12);
        description->setWordWrap(false);
        description->setMaximumWidth(420);
        texts->addWidget(description);
    }
    auto* prices = new QHBoxLayout;
    if (product.discount.value_or(0) > 0) {
        QLabel* list =
            PosUiParts::mutedText(PriceConverter::convertPrice(product.price.value_or(0)), card);
        QFont struck = list->font();
        struck.setStrikeOut(true);
        list->setFont(struck);
        list->setWordWrap(false);
        prices->addWidget(list);
    }
    QLabel* price = TableSheetParts::label(
        PriceConverter::convertPrice(ProductPricing::getDiscountedPrice(product)), "primaryText",
        14, card, true);
    price->setWordWrap(false);
    prices->addWidget(price);
    if (!available)
        prices->addWidget(
            TableSheetParts::label(PosUiParts::text("not_available_now"), "error", 12, card));
    if (product.variations && !product.variations->isEmpty())
        prices->addWidget(TableSheetParts::label(PosUiParts::text("variations"), "chip", 11, card));
    if (product.addOns && !product.addOns->isEmpty())
        prices->addWidget(TableSheetParts::label(PosUiParts::text("addons"), "chip", 11, card));
    prices->addStretch(1);
    texts->addLayout(prices);
    row->addLayout(texts, 1);
    for (QLabel* label : card->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (available) {
        QToolButton* add = TableSheetParts::glyphButton(MaterialIcons::add, "productAdd", card);
        add->setProperty("themeRole", QStringLiteral("primaryIconButton"));
        connect(add, &QToolButton::clicked, this, [this, product] { _onCardTap(product, true); });
        row->addWidget(add);
    }
    connect(card, &QPushButton::clicked, this, [this, product] { _onCardTap(product, false); });
    return card;
}

void TableOrderScreen::_onCardTap(const Product& product, bool viaAddButton) {
    if (product.multiSaborSlot) {
        openMultiSaborPicker(product);
        return;
    }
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

void TableOrderScreen::_cartChanged() {
    const auto& cart = _deps.pos->cartList();
    const int lines = static_cast<int>(cart.size());
    _cartButton->setVisible(lines > 0);
    _cartBadge->setVisible(lines > 0);
    _cartBadge->setText(QString::number(lines));
    _cartBar->setVisible(lines > 0);
    _cartBar->setText(PosUiParts::text("view_cart") + QStringLiteral(" (") +
                      QString::number(lines) + QLatin1Char(' ') + PosUiParts::text("items") +
                      QStringLiteral(") - ") +
                      PriceConverter::convertPrice(CartAmounts::cartBarAmount(cart)));
    const auto onFloor = _deps.tables ? _deps.tables->getTable(_table.id) : nullptr;
    _infoButton->setVisible(onFloor && onFloor->currentOrder &&
                            onFloor->status != TableStatus::free);
    // The badges of the cards follow the cart.
    const int keep = _shown;
    _refilter();
    while (_shown < keep && _shown < _visible.size()) _appendPage();
}

void TableOrderScreen::openCartSheet() {
    QPointer<TableOrderScreen> self(this);
    TableCartSheet::Inputs inputs;
    inputs.table = _table;
    inputs.generalNote = _generalNote;
    inputs.placeOrder = [self](std::optional<EmployeeModel> employee) -> QCoro::Task<> {
        if (self) co_await self->placeTableOrder(std::move(employee));
    };
    inputs.editLine = [self](int index) {
        if (self) self->editLine(index);
    };
    TableCartSheet::open(std::move(inputs));
}

void TableOrderScreen::editLine(int index) {
    const auto& cart = _deps.pos->cartList();
    if (index < 0 || index >= cart.size()) return;
    const CartModel line = *cart[index];
    if (line.product.multiSaborSlot) {
        MultiSaborPickerSheet::open(line.product, _deps.flavorGroups, line, index);
        return;
    }
    showProductCustomizationSheet(line.product, &ProductPricing::addProductToPosCart, index, line);
}

void TableOrderScreen::openMultiSaborPicker(const Product& product,
                                            std::optional<int> editingIndex) {
    std::optional<CartModel> existing;
    if (editingIndex && *editingIndex >= 0 && *editingIndex < _deps.pos->cartList().size())
        existing = *_deps.pos->cartList()[*editingIndex];
    MultiSaborPickerSheet::open(product, _deps.flavorGroups, existing, editingIndex);
}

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

QCoro::Task<bool> TableOrderScreen::onWillPop() {
    if (_deps.pos->cartList().isEmpty()) co_return true;
    ConfirmationDialogWidget::Options question;
    question.title = QStringLiteral("Atenção");
    question.description =
        QStringLiteral("Você tem itens no carrinho. Deseja sair e perder o pedido?");
    question.leftButtonText = QStringLiteral("Cancelar");
    question.rightButtonText = QStringLiteral("Sair");
    question.onYes = [] { Navigation::back(QVariant(true)); };
    QCoro::Task<QVariant> shown = ConfirmationDialogWidget::show(std::move(question));
    const QVariant answer = co_await std::move(shown);
    co_return answer.typeId() == QMetaType::Bool&& answer.toBool();
}
