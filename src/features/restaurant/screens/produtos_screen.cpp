/*
 * Shows the product list with its search field, category chips, availability filter and floating
 * add button. Two paths change what is on view. The controllers' notifications run reloadProducts,
 * which refills the row model, while the search, the chips and the availability menu only change
 * the filter. Both paths end in applyFilter and then showState, which decides between the list,
 * the loading placeholders and an empty state, and whether the header with the counter exists.
 * Taps on the painted tiles come back through cardTapped as a row number and an action name.
 */
#include "features/restaurant/screens/produtos_screen.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/entity_grid_widget.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/list_picture_source.h"
#include "common/widgets/product_shimmer_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/helpers/menu_option_edit_right.h"
#include "features/restaurant/controllers/product_command_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/helpers/product_category_label.h"
#include "features/restaurant/widgets/category_chip_rows.h"
#include "features/restaurant/widgets/product_card_delegate.h"
#include "features/restaurant/widgets/product_list_model.h"
#include "features/restaurant/widgets/product_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/category_directory.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/text_normalize_helper.h"

namespace {

// Room under the last card for the floating "+" (56 high, 20 from the bottom), so it never
// covers a card's delete icon once the list is scrolled to its end.
constexpr int produtosBottomRoom = 20 + 56 + 20;

}  // namespace

// The catalogue and the categories are bound to references here, so both pointers must be set and
// must outlive the screen. The other dependencies are only kept in _deps and handed on when an
// action needs them.
ProdutosScreen::ProdutosScreen(bool embedded, RestaurantScreenDeps deps, QWidget* parent)
    : QWidget(parent),
      _embedded(embedded),
      _deps(deps),
      _restaurant(*deps.catalogue),
      _categories(*deps.categories) {
    setObjectName(QStringLiteral("produtosScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass does not paint its style sheet background by itself; this attribute makes
    // Qt draw it.
    setAttribute(Qt::WA_StyledBackground);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // The callback runs setGrid, which uses _view, so it must not be called before the view is
    // made further down.
    _toggle = new ListGridToggle(_isGrid, [this](bool grid) { setGrid(grid); });
    _appBar = new CustomAppBarWidget(title, !_embedded, {}, _toggle, this);
    page->addWidget(_appBar);
    buildSearchRow(page);

    _categoryRows = new CategoryChipRows(_categories, allChip, this);
    _categoryRows->setObjectName(QStringLiteral("produtosCategoryRows"));
    // applyFilter reads the row model and the view, and neither exists yet at this point. The
    // chips may report a choice only once the constructor has finished.
    connect(_categoryRows, &CategoryChipRows::chosen, this, &ProdutosScreen::applyFilter);
    page->addWidget(_categoryRows);

    _body = new QWidget(this);
    _body->setObjectName(QStringLiteral("produtosBody"));
    _body->setProperty("themeRole", QStringLiteral("scaffold"));
    _body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(_body);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    _pictures = new ListPictureSource(this);
    _rows = new ProductListModel(this);
    EntityGridView::Options options;
    options.isGrid = _isGrid;
    options.listSpacing = 10;
    options.margins = QMargins(10, 0, 10, produtosBottomRoom);
    // The delegate is built on the model and the picture source, so both have to be made before
    // the view.
    _view = new EntityGridView(_rows, std::make_unique<ProductCardDelegate>(*_rows, *_pictures),
                               options, _body);
    _view->setObjectName(QStringLiteral("produtosArea"));
    connect(_view, &EntityGridView::triggered, this, &ProdutosScreen::cardTapped);
    column->addWidget(_view, 1);
    page->addWidget(_body, 1);

    // A direct child of the screen that is in no layout, so it floats over the body. Its position
    // comes from placeAddButton alone.
    _add = new QToolButton(this);
    _add->setObjectName(QStringLiteral("produtosAdd"));
    _add->setProperty("themeRole", QStringLiteral("toggleButton"));
    _add->setProperty("selected", true);
    _add->setFont(AppFonts::iconFont(28));
    _add->setText(MaterialIcons::add);
    _add->setFixedSize(56, 56);
    _add->setCursor(Qt::PointingHandCursor);
    connect(_add, &QToolButton::clicked, this, &ProdutosScreen::adicionarProduto);

    // The tiles show the category names too; the chips only the categories.
    new ControllerFollower(this, {&_restaurant, &_categories.notifier()},
                           [this] { reloadProducts(); });
    // The first fill is made by hand from whatever the controllers already hold: a loaded
    // catalogue shows at once, and a missing one gives the placeholders until a notification
    // arrives.
    reloadProducts();
    // After the first frame, as the list is asked for by a screen that is already shown.
    QTimer::singleShot(0, this, &ProdutosScreen::opened);
}

ProdutosScreen::~ProdutosScreen() = default;

void ProdutosScreen::buildSearchRow(QVBoxLayout* page) {
    auto* searchRow = new QWidget(this);
    auto* searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setContentsMargins(10, 10, 10, 4);
    _search = new QLineEdit(searchRow);
    _search->setObjectName(QStringLiteral("produtosSearch"));
    _search->setProperty("themeRole", QStringLiteral("searchField"));
    _search->setPlaceholderText(searchHint);
    _search->setFont(robotoRegular(14));
    _search->setMinimumHeight(40);
    searchLayout->addWidget(_search, 1);
    _clear = new QToolButton(searchRow);
    _clear->setObjectName(QStringLiteral("produtosSearchClear"));
    _clear->setProperty("themeRole", QStringLiteral("iconButton"));
    _clear->setFont(AppFonts::iconFont(20));
    _clear->setText(MaterialIcons::close);
    _clear->setCursor(Qt::PointingHandCursor);
    // Hidden until searchChanged finds a search term.
    _clear->setVisible(false);
    searchLayout->addWidget(_clear);
    page->addWidget(searchRow);
    // textChanged also reports changes made by code, unlike textEdited, so emptying the field
    // through the clear button updates the filter as typing does.
    connect(_search, &QLineEdit::textChanged, this, &ProdutosScreen::searchChanged);
    connect(_clear, &QToolButton::clicked, this, [this] {
        _search->clear();
        searchChanged(QString());
    });
}

// Runs once from the event loop after the constructor. The products are requested on each opening,
// but the two category lists only when the directory does not hold them yet. Nothing is awaited
// here: the follower made in the constructor runs reloadProducts when a controller reports a
// change.
void ProdutosScreen::opened() {
    runDetached(_restaurant.loadAllProducts(), QStringLiteral("lista de produtos"));
    if (!_categories.categories())
        runDetached(_categories.loadCategories(), QStringLiteral("categorias"));
    if (!_categories.flatCategories())
        runDetached(_categories.loadFlatCategories(), QStringLiteral("árvore de categorias"));
}

// An empty value means no restriction, which is not the same as false. The test asks whether there
// is a value, so false still reaches the second line and reads as only the unavailable ones. The
// filter button and its menu both take their texts from here.
QString ProdutosScreen::availabilityLabel(std::optional<bool> value) {
    if (!value) return QStringLiteral("Todos os status");
    return *value ? QStringLiteral("Só disponíveis") : QStringLiteral("Só indisponíveis");
}

// The form depends on the two numbers alone, so a filter that happens to keep every product reads
// like no filter. With 0 of 12 shown it gives "0 de 12". A total of 0 never gets here from
// showState, which removes the counter when there are no products.
QString ProdutosScreen::counterText(qsizetype shown, qsizetype total) {
    if (shown == total)
        return QString::number(total) +
               (total == 1 ? QStringLiteral(" produto") : QStringLiteral(" produtos"));
    return QString::number(shown) + QStringLiteral(" de ") + QString::number(total);
}

// The chosen category lives in the chip rows and is not copied into the screen. applyFilter asks
// for it anew on each run, so the two cannot drift apart.
std::optional<qint64> ProdutosScreen::categoriaId() const {
    return _categoryRows->choice().category();
}

std::optional<qint64> ProdutosScreen::subCategoriaId() const {
    return _categoryRows->choice().subCategory();
}

// The four tap methods only pass the tap on to the chip rows. The filter is applied by the rows'
// chosen signal, which the constructor connects to applyFilter.
void ProdutosScreen::tapCategoryAll() {
    _categoryRows->tapAllCategories();
}

void ProdutosScreen::tapCategory(std::optional<qint64> id) {
    _categoryRows->tapCategory(id);
}

void ProdutosScreen::tapSubCategoryAll() {
    _categoryRows->tapAllSubCategories();
}

void ProdutosScreen::tapSubCategory(std::optional<qint64> id) {
    _categoryRows->tapSubCategory(id);
}

// The value is stored first because buildFilterButton reads it for the text, the highlight and the
// checked entry. Without a header there is no button to swap, and a header built later picks up
// the stored value.
void ProdutosScreen::setFiltroDisponivel(std::optional<bool> value) {
    _filtroDisponivel = value;
    if (_header) {
        // The button shows the choice: a new one in the old one's place.
        QWidget* button = buildFilterButton(_header);
        // replaceWidget returns the old layout item, which the caller owns, so it is deleted here.
        // That does not delete the old button, which is hidden and removed separately, together
        // with the menu it owns.
        delete _header->layout()->replaceWidget(_filterButton, button);
        _filterButton->hide();
        _filterButton->deleteLater();
        _filterButton = button;
    }
    applyFilter();
}

// Changes only the layout of the tiles; the rows and the filter stay as they are. _isGrid is kept
// because showState reads it when it builds the placeholders.
void ProdutosScreen::setGrid(bool isGrid) {
    _isGrid = isGrid;
    _toggle->setGrid(isGrid);
    _view->setGrid(isGrid);
}

// Any action other than edit, delete or menu, an empty one included, opens the product's details.
// The rectangle matters only to the menu, which opens 20 to the left of its top left corner and 20
// below it: a corner at (300, 100) gives (280, 120).
void ProdutosScreen::cardTapped(int row, const QString& action, const QRect& where) {
    // The row counts among the filtered rows. With 3 rows shown, 0 to 2 pass, while -1 and 3 are
    // dropped.
    if (row < 0 || row >= _rows->rowCount()) return;
    // A copy, so the action keeps its product even if a reload replaces the model's rows
    // meanwhile.
    const Product product = _rows->product(row);
    const ProductTileActions actions{_deps.auth, _deps.profile, _deps.products};
    if (action == ProductCardDelegate::editAction)
        ProductWidget::editarProduto(product, actions);
    else if (action == ProductCardDelegate::deleteAction)
        ProductWidget::excluirProduto(product, actions);
    else if (action == ProductCardDelegate::menuAction)
        ProductWidget::openMenuFor(product, actions, this, where.topLeft() + QPoint(-20, 20));
    else
        ProductWidget::openDetailsOf(product);
}

// The right is looked up at each press and not when the screen is built, so a change in the
// profile counts at once. Without the right the user gets a message and stays on the list.
void ProdutosScreen::adicionarProduto() {
    if (!menuOptionEditRight(QStringLiteral("food"), _deps.auth, _deps.profile)) {
        showCustomSnackBar(Messages::text(QStringLiteral("this_feature_is_blocked_by_admin")));
        return;
    }
    Navigation::toNamed(RouteHelper::getAddProductRoute());
}

// The clear button follows the normalised term, not the raw text. An entry that normalises to
// nothing is the same filter as an empty field and shows no button.
void ProdutosScreen::searchChanged(const QString& text) {
    _busca = TextNormalizeHelper::normalize(text);
    _clear->setVisible(!_busca.isEmpty());
    applyFilter();
}

// The widget is returned without a parent; setStateWidget gives it one by putting it into the
// body's layout. The name has a job beyond styling: showState compares it with the wanted state,
// so it must be the same string that showState uses for that state.
QWidget* ProdutosScreen::buildEmptyState(const QString& titleText, const QString& hint,
                                         const char* name) {
    auto* box = new QWidget;
    box->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    auto* icon = new QLabel(MaterialIcons::inventory2, box);
    icon->setProperty("themeRole", QStringLiteral("disabledText"));
    icon->setFont(AppFonts::iconFont(64));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* heading = new QLabel(titleText, box);
    heading->setObjectName(QStringLiteral("emptyTitle"));
    heading->setProperty("themeRole", QStringLiteral("bodyText"));
    heading->setFont(robotoMedium(16));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* text = new QLabel(hint, box);
    text->setObjectName(QStringLiteral("emptyHint"));
    text->setProperty("themeRole", QStringLiteral("hint"));
    text->setFont(robotoRegular(13));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    // With one part of stretch above and two below, the text stands above the middle: 300 spare
    // pixels split into 100 over it and 200 under it.
    column->addStretch(2);
    return box;
}

// Text, highlight and checked entry are taken from _filtroDisponivel at build time and not updated
// afterwards. That is why setFiltroDisponivel makes a new button for each choice.
QWidget* ProdutosScreen::buildFilterButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("produtosAvailabilityFilter"));
    button->setProperty("themeRole", QStringLiteral("productFilterButton"));
    button->setProperty("selected", _filtroDisponivel.has_value());
    button->setToolTip(filterTooltip);
    button->setText(availabilityLabel(_filtroDisponivel) + QStringLiteral("  ▾"));
    button->setFont(robotoMedium(12));
    button->setCursor(Qt::PointingHandCursor);
    button->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the menu is made a child of the button and goes when the
    // button is replaced.
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("produtosAvailabilityMenu"));
    menu->setProperty("themeRole", QStringLiteral("popupMenu"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const std::optional<bool>& value :
         {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)}) {
        QAction* action = menu->addAction(availabilityLabel(value));
        action->setCheckable(true);
        // Optionals are compared, so an empty filter matches only the empty entry and never the
        // false one. Exactly one of the three entries is checked.
        action->setChecked(value == _filtroDisponivel);
        group->addAction(action);
        // triggered reports just the entry the user picked. toggled would also fire for the entry
        // that the exclusive group unchecks.
        connect(action, &QAction::triggered, this, [this, value] {
            // After the menu has closed: the choice rebuilds the button that owns it.
            QMetaObject::invokeMethod(
                this, [this, value] { setFiltroDisponivel(value); }, Qt::QueuedConnection);
        });
    }
    button->setMenu(menu);
    return button;
}

// Sets _counter and _filterButton besides returning the header. Both are children of it, so the
// three pointers have to be cleared together when it goes. The counter has no text until showState
// writes it.
QWidget* ProdutosScreen::buildHeader() {
    auto* header = new QWidget(_body);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(10, 0, 10, 10);
    _counter = new QLabel(header);
    _counter->setObjectName(QStringLiteral("produtosCounter"));
    _counter->setProperty("themeRole", QStringLiteral("hint"));
    _counter->setFont(robotoMedium(13));
    row->addWidget(_counter);
    row->addStretch(1);
    _filterButton = buildFilterButton(header);
    row->addWidget(_filterButton);
    return header;
}

// A catalogue that is not loaded yet reaches the model as an empty list. The difference between
// not loaded and empty is not lost, since showState asks the controller's optional again.
void ProdutosScreen::reloadProducts() {
    const std::optional<QList<Product>>& list = _restaurant.productList();
    // Read before the model is refilled, as that can move the scroll bar. Setting it back is
    // limited to the bar's range, so a position beyond the end of a shorter list becomes its last
    // one.
    const int scrolled = _view->verticalScrollBar()->value();
    _rows->setProducts(list.value_or(QList<Product>()), _categories.categories(),
                       _categories.flatCategories());
    // A reload of the same catalogue (a product edited, the categories arrived) keeps the place.
    _view->verticalScrollBar()->setValue(scrolled);
    applyFilter();
}

// The single place where the four criteria are put together: category and sub-category from the
// chips, availability and search term from the screen's own fields. Callers change their part
// first and then come here.
void ProdutosScreen::applyFilter() {
    const ProductFilter filter{categoriaId(), subCategoriaId(), _filtroDisponivel, _busca};
    // Other rows start from the top; the same ones keep the place.
    if (filter != _rows->filter()) _view->verticalScrollBar()->setValue(0);
    // Comes after the comparison, which needs the filter the model still holds, and before
    // showState, which counts the rows that are left.
    _rows->setFilter(filter);
    showState();
}

// Takes over the given widget and drops the one before it; a null pointer just clears the place.
void ProdutosScreen::setStateWidget(QWidget* widget) {
    if (_state) {
        // Out of the tree at once; the tap that led here may still be running in it.
        _state->hide();
        _state->setParent(nullptr);
        _state->deleteLater();
    }
    _state = widget;
    // Index 1 works with and without the header. With it the order is header, state, list; without
    // it, list, state. The list is hidden while a state stands, so the state gets the room in both
    // cases.
    if (_state) static_cast<QVBoxLayout*>(_body->layout())->insertWidget(1, _state, 1);
}

// Everything here follows from two questions: has the catalogue arrived, and does it hold
// products. With 12 products and none matching, the header stays and reads "0 de 12" over the
// empty state, so the availability filter can still be changed. An empty kind means that the list
// itself is shown.
void ProdutosScreen::showState() {
    const bool loaded = _restaurant.productList().has_value();
    const bool any = _rows->total() > 0;
    if (loaded && any && !_header) {
        _header = buildHeader();
        static_cast<QVBoxLayout*>(_body->layout())->insertWidget(0, _header);
    } else if ((!loaded || !any) && _header) {
        _header->hide();
        _header->setParent(nullptr);
        _header->deleteLater();
        // The counter and the button go with the header. setFiltroDisponivel tests only _header
        // and the counter line below tests _counter, so none of the three may be left pointing at
        // a deleted widget.
        _header = nullptr;
        _counter = nullptr;
        _filterButton = nullptr;
    }
    if (_counter) _counter->setText(counterText(_rows->rowCount(), _rows->total()));
    const QString kind = !loaded                  ? QStringLiteral("produtosPlaceholders")
                         : !any                   ? QStringLiteral("produtosEmptyCatalogue")
                         : _rows->rowCount() == 0 ? QStringLiteral("produtosEmptyFiltered")
                                                  : QString();
    _view->setVisible(kind.isEmpty());
    // The right state is already up. Without this return each notification during loading would
    // rebuild the placeholders.
    if (_state && _state->objectName() == kind) return;
    if (kind.isEmpty()) {
        setStateWidget(nullptr);
    } else if (kind == QLatin1String("produtosPlaceholders")) {
        QList<QWidget*> placeholders;
        for (int i = 0; i < placeholderCount; ++i) {
            auto* shimmer = new ProductShimmerWidget;
            shimmer->setObjectName(QStringLiteral("produtosPlaceholder"));
            placeholders.append(shimmer);
        }
        auto* holder = new QWidget;
        holder->setObjectName(kind);
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(10, 0, 10, 0);
        column->addWidget(
            new EntityGridWidget(std::move(placeholders), {_isGrid, 0, std::nullopt}, holder));
        column->addStretch(1);
        setStateWidget(holder);
    } else if (!any) {
        // The missing catalogue was dealt with above, so this one has arrived and has no products
        // to list.
        setStateWidget(buildEmptyState(QStringLiteral("Nenhum produto cadastrado."),
                                       QStringLiteral("Toque no + para cadastrar o primeiro "
                                                      "item do cardápio."),
                                       "produtosEmptyCatalogue"));
    } else {
        setStateWidget(buildEmptyState(QStringLiteral("Nenhum produto encontrado."),
                                       QStringLiteral("Tente outro termo de busca ou limpe os "
                                                      "filtros."),
                                       "produtosEmptyFiltered"));
    }
}

// Keeps the button 20 from the right and bottom edges. On a screen of 400 by 800 it goes to (324,
// 724). Raising it keeps it above the body.
void ProdutosScreen::placeAddButton() {
    _add->move(width() - _add->width() - 20, height() - _add->height() - 20);
    _add->raise();
}

// Qt also delivers a resize event before the first show, so the constructor does not have to place
// the button.
void ProdutosScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAddButton();
}
