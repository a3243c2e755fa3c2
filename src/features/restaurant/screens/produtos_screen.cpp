#include "features/restaurant/screens/produtos_screen.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_widget.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/product_shimmer_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/helpers/product_category_label.h"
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

QPushButton* produtosChip(QWidget* parent, const QString& text, bool selected, bool small,
                          const char* name) {
    auto* chip = new QPushButton(text, parent);
    chip->setObjectName(QLatin1String(name));
    chip->setProperty("themeRole", QStringLiteral("productChip"));
    chip->setProperty("selected", selected);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFont(small ? robotoMedium(11) : robotoMedium(13));
    chip->setFlat(true);
    return chip;
}

QScrollArea* produtosChipRow(QWidget* parent, const char* name, QHBoxLayout*& row) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(name));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* strip = new QWidget(scroll);
    strip->setProperty("themeRole", QStringLiteral("scaffold"));
    strip->setAttribute(Qt::WA_StyledBackground);
    row = new QHBoxLayout(strip);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(8);
    scroll->setWidget(strip);
    return scroll;
}

bool produtosIsMultiSabor(const Product& product) {
    return product.multiSaborSlot.has_value();
}

QString produtosIdText(std::optional<qint64> id) {
    return id ? QString::number(*id) : QString();
}

}  // namespace

ProdutosScreen::ProdutosScreen(bool embedded, RestaurantScreenDependencies dependencies,
                               QWidget* parent)
    : QWidget(parent),
      _embedded(embedded),
      _deps(dependencies),
      _restaurant(*dependencies.catalogue),
      _categories(*dependencies.categories) {
    setObjectName(QStringLiteral("produtosScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    _toggle = new ListGridToggle(_isGrid, [this](bool grid) { setGrid(grid); });
    _appBar = new CustomAppBarWidget(title, !_embedded, {}, _toggle, this);
    page->addWidget(_appBar);
    buildSearchRow(page);

    _categoryRows = new QWidget(this);
    _categoryRows->setObjectName(QStringLiteral("produtosCategoryRows"));
    new QVBoxLayout(_categoryRows);
    _categoryRows->layout()->setContentsMargins(0, 0, 0, 0);
    _categoryRows->layout()->setSpacing(0);
    page->addWidget(_categoryRows);

    _area = new QScrollArea(this);
    _area->setObjectName(QStringLiteral("produtosArea"));
    _area->setFrameShape(QFrame::NoFrame);
    _area->setWidgetResizable(true);
    _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->addWidget(_area, 1);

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
                           [this] { rebuildProducts(); });
    new ControllerFollower(this, {&_categories.notifier()}, [this] { rebuildCategories(); });
    rebuildCategories();
    rebuildProducts();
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
    _clear->setVisible(false);
    searchLayout->addWidget(_clear);
    page->addWidget(searchRow);
    connect(_search, &QLineEdit::textChanged, this, &ProdutosScreen::searchChanged);
    connect(_clear, &QToolButton::clicked, this, [this] {
        _search->clear();
        searchChanged(QString());
    });
}

void ProdutosScreen::opened() {
    runDetached(_restaurant.loadAllProducts(), QStringLiteral("lista de produtos"));
    if (!_categories.categories())
        runDetached(_categories.loadCategories(), QStringLiteral("categorias"));
    if (!_categories.flatCategories())
        runDetached(_categories.loadFlatCategories(), QStringLiteral("árvore de categorias"));
}

QString ProdutosScreen::availabilityLabel(std::optional<bool> value) {
    if (!value) return QStringLiteral("Todos os status");
    return *value ? QStringLiteral("Só disponíveis") : QStringLiteral("Só indisponíveis");
}

QString ProdutosScreen::counterText(qsizetype shown, qsizetype total) {
    if (shown == total)
        return QString::number(total) +
               (total == 1 ? QStringLiteral(" produto") : QStringLiteral(" produtos"));
    return QString::number(shown) + QStringLiteral(" de ") + QString::number(total);
}

QList<Product> ProdutosScreen::filtrar(const QList<Product>& candidates,
                                       std::optional<qint64> categoriaId,
                                       std::optional<qint64> subCategoriaId,
                                       std::optional<bool> filtroDisponivel, const QString& busca) {
    const QString category = produtosIdText(categoriaId);
    const QString sub = produtosIdText(subCategoriaId);
    QList<Product> out;
    for (const Product& p : candidates) {
        const QList<CategoryIds> entries = p.categoryIds.value_or(QList<CategoryIds>());
        if (categoriaId) {
            const bool any = std::any_of(entries.cbegin(), entries.cend(),
                                         [&](const auto& e) { return e.id && *e.id == category; });
            if (!any) continue;
        }
        if (subCategoriaId && (entries.size() < 2 || entries[1].id != sub)) continue;
        if (filtroDisponivel && (p.status == 1) != *filtroDisponivel) continue;
        if (!busca.isEmpty() && !TextNormalizeHelper::matches(p.name.value_or(QString()), busca) &&
            !TextNormalizeHelper::matches(p.barcode.value_or(QString()), busca))
            continue;
        out.append(p);
    }
    return out;
}

void ProdutosScreen::tapCategoryAll() {
    _categoriaId.reset();
    _subCategoriaId.reset();
    rebuildCategories();
    rebuildProducts();
}

void ProdutosScreen::tapCategory(std::optional<qint64> id) {
    if (id && _categoriaId == id) {
        tapCategoryAll();
        return;
    }
    _categoriaId = id;
    _subCategoriaId.reset();
    if (id) runDetached(_categories.loadSubCategories(*id), QStringLiteral("subcategorias"));
    rebuildCategories();
    rebuildProducts();
}

void ProdutosScreen::tapSubCategoryAll() {
    _subCategoriaId.reset();
    rebuildCategories();
    rebuildProducts();
}

void ProdutosScreen::tapSubCategory(std::optional<qint64> id) {
    if (id && _subCategoriaId == id)
        _subCategoriaId.reset();
    else
        _subCategoriaId = id;
    rebuildCategories();
    rebuildProducts();
}

void ProdutosScreen::setFiltroDisponivel(std::optional<bool> value) {
    _filtroDisponivel = value;
    rebuildProducts();
}

void ProdutosScreen::setGrid(bool isGrid) {
    _isGrid = isGrid;
    _toggle->setGrid(isGrid);
    rebuildProducts();
}

void ProdutosScreen::adicionarProduto() {
    const ProfileController* profile = _deps.profile;
    const std::optional<Restaurant> restaurant =
        profile ? profile->currentRestaurant() : std::nullopt;
    if (!restaurant || !restaurant->foodSection.value_or(false)) {
        showCustomSnackBar(Messages::text(QStringLiteral("this_feature_is_blocked_by_admin")));
        return;
    }
    Navigation::toNamed(RouteHelper::getAddProductRoute());
}

void ProdutosScreen::searchChanged(const QString& text) {
    _busca = TextNormalizeHelper::normalize(text);
    _clear->setVisible(!_busca.isEmpty());
    rebuildProducts();
}

void ProdutosScreen::rebuildCategories() {
    QLayout* rows = _categoryRows->layout();
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once, as the tap that rebuilt it may still be running in it.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    const std::optional<QList<CategoryDirectoryEntry>> list = _categories.categories();
    if (!list || list->isEmpty()) {
        auto* gap = new QWidget(_categoryRows);
        gap->setFixedHeight(6);
        rows->addWidget(gap);
        return;
    }
    QHBoxLayout* row = nullptr;
    rows->addWidget(produtosChipRow(_categoryRows, "produtosCategoryRow", row));
    QWidget* strip = row->parentWidget();
    auto* all = produtosChip(strip, allChip, !_categoriaId, false, "categoryChipAll");
    connect(all, &QPushButton::clicked, this, &ProdutosScreen::tapCategoryAll);
    row->addWidget(all);
    for (const CategoryDirectoryEntry& c : *list) {
        auto* chip = produtosChip(strip, c.name.value_or(QString()),
                                  c.id.has_value() && c.id == _categoriaId, false, "categoryChip");
        const std::optional<qint64> id = c.id;
        connect(chip, &QPushButton::clicked, this, [this, id] { tapCategory(id); });
        row->addWidget(chip);
    }
    row->addStretch(1);

    const std::optional<QList<CategoryDirectoryEntry>> subs = _categories.subCategories();
    if (!_categoriaId || !subs || subs->isEmpty()) return;
    QHBoxLayout* subRow = nullptr;
    rows->addWidget(produtosChipRow(_categoryRows, "produtosSubCategoryRow", subRow));
    QWidget* subStrip = subRow->parentWidget();
    auto* subAll = produtosChip(subStrip, allChip, !_subCategoriaId, true, "subCategoryChipAll");
    connect(subAll, &QPushButton::clicked, this, &ProdutosScreen::tapSubCategoryAll);
    subRow->addWidget(subAll);
    for (const CategoryDirectoryEntry& c : *subs) {
        auto* chip =
            produtosChip(subStrip, c.name.value_or(QString()),
                         c.id.has_value() && c.id == _subCategoriaId, true, "subCategoryChip");
        const std::optional<qint64> id = c.id;
        connect(chip, &QPushButton::clicked, this, [this, id] { tapSubCategory(id); });
        subRow->addWidget(chip);
    }
    subRow->addStretch(1);
}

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
    column->addStretch(2);
    return box;
}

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
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("produtosAvailabilityMenu"));
    menu->setProperty("themeRole", QStringLiteral("popupMenu"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const std::optional<bool>& value :
         {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)}) {
        QAction* action = menu->addAction(availabilityLabel(value));
        action->setCheckable(true);
        action->setChecked(value == _filtroDisponivel);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, value] {
            // After the menu has closed: the choice rebuilds the button that owns it.
            QMetaObject::invokeMethod(
                this, [this, value] { setFiltroDisponivel(value); }, Qt::QueuedConnection);
        });
    }
    button->setMenu(menu);
    return button;
}

void ProdutosScreen::rebuildProducts() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("produtosBody"));
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 80);
    column->setSpacing(0);
    // Tiles keep their own height: the grid puts them at the top of their cells.
    const auto addCards = [&](QList<QWidget*> cards) {
        column->addWidget(new EntityGridWidget(std::move(cards), {_isGrid, 0, std::nullopt}, body));
    };

    const std::optional<QList<Product>>& list = _restaurant.productList();
    if (!list) {
        QList<QWidget*> placeholders;
        for (int i = 0; i < placeholderCount; ++i) {
            auto* shimmer = new ProductShimmerWidget(body);
            shimmer->setObjectName(QStringLiteral("produtosPlaceholder"));
            placeholders.append(shimmer);
        }
        addCards(placeholders);
        column->addStretch(1);
        _area->setWidget(body);
        return;
    }
    QList<Product> candidates;
    for (const Product& p : *list)
        if (!produtosIsMultiSabor(p)) candidates.append(p);
    if (candidates.isEmpty()) {
        column->addWidget(buildEmptyState(QStringLiteral("Nenhum produto cadastrado."),
                                          QStringLiteral("Toque no + para cadastrar o primeiro "
                                                         "item do cardápio."),
                                          "produtosEmptyCatalogue"),
                          1);
        _area->setWidget(body);
        return;
    }
    const QList<Product> shown =
        filtrar(candidates, _categoriaId, _subCategoriaId, _filtroDisponivel, _busca);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 10);
    auto* counter = new QLabel(counterText(shown.size(), candidates.size()), body);
    counter->setObjectName(QStringLiteral("produtosCounter"));
    counter->setProperty("themeRole", QStringLiteral("hint"));
    counter->setFont(robotoMedium(13));
    header->addWidget(counter);
    header->addStretch(1);
    header->addWidget(buildFilterButton(body));
    column->addLayout(header);

    if (shown.isEmpty()) {
        column->addWidget(buildEmptyState(QStringLiteral("Nenhum produto encontrado."),
                                          QStringLiteral("Tente outro termo de busca ou limpe os "
                                                         "filtros."),
                                          "produtosEmptyFiltered"),
                          1);
        _area->setWidget(body);
        return;
    }
    const std::optional<QList<CategoryDirectoryEntry>> categories = _categories.categories();
    const std::optional<QList<CategoryDirectoryEntry>> flat = _categories.flatCategories();
    QList<QWidget*> cards;
    cards.reserve(shown.size());
    for (const Product& p : shown)
        cards.append(new ProductWidget(p, rotuloCategoria(p, categories, flat), _isGrid, body));
    addCards(cards);
    column->addStretch(1);
    _area->setWidget(body);
}

void ProdutosScreen::placeAddButton() {
    _add->move(width() - _add->width() - 20, height() - _add->height() - 20);
    _add->raise();
}

void ProdutosScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAddButton();
}
