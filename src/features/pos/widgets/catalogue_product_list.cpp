/*
 * Shows a filtered product list with its search field and two rows of chips, and reports taps
 * through signals. Search text and chip taps change _filter, and _refilter then asks _catalogue
 * for the matching products and draws the first page of cards. Scrolling to the end appends
 * further pages. When the restaurant controller signals a change, the old cards are dropped before
 * the products are replaced and everything is redrawn. _visible, _shown and _cards describe one
 * drawing of the list, so they are reset together in _refilter.
 */
#include "features/pos/widgets/catalogue_product_list.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/product_pricing.h"
#include "features/pos/widgets/pos_product_image.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/text_normalize_helper.h"

namespace {

// The equal stretches on both sides keep the indicator in the middle. The caller gets the box that
// owns the indicator, so showing or hiding the box is enough.
QWidget* centredProgress(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->addStretch(1);
    row->addWidget(new CircularProgressWidget(box));
    row->addStretch(1);
    return box;
}

}  // namespace

// Builds the widgets first, then connects the controllers, and draws last. A null controller is
// allowed: its signal is not connected and the parts that need it stay hidden or empty. The
// pointers are only borrowed, so the controllers have to outlive their use here.
CatalogueProductList::CatalogueProductList(Sources sources, Options options, QWidget* parent)
    : QWidget(parent), _sources(sources), _options(std::move(options)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    _search = new QLineEdit(this);
    _search->setObjectName(_options.namePrefix + QStringLiteral("Search"));
    _search->setProperty("themeRole", QStringLiteral("searchField"));
    _search->setPlaceholderText(Messages::text(QStringLiteral("search")));
    _search->addAction(QIcon(), QLineEdit::LeadingPosition);
    connect(_search, &QLineEdit::textChanged, this, &CatalogueProductList::setSearch);
    column->addWidget(_search);
    _chipRow = new QWidget(this);
    _chipRow->setObjectName(QStringLiteral("categoryChips"));
    // The layout installs itself on the row widget, which is where _rebuildChips and
    // _rebuildSubChips fetch it again with a static_cast. Another layout type here would break
    // those casts.
    new QHBoxLayout(_chipRow);
    _subChipRow = new QWidget(this);
    _subChipRow->setObjectName(QStringLiteral("subCategoryChips"));
    new QHBoxLayout(_subChipRow);
    column->addWidget(_chipRow);
    column->addWidget(_subChipRow);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(_options.namePrefix + QStringLiteral("Products"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    auto* listBody = new QWidget(_scroll);
    _list = new QVBoxLayout(listBody);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(8);
    // This row and the stretch after it must stay the last two items of _list. _refilter clears
    // down to a count of two and _appendPage inserts at count minus two, so adding or removing a
    // trailing item means changing both.
    _moreLoading = centredProgress(listBody);
    _moreLoading->setObjectName(QStringLiteral("catalogueMoreLoading"));
    _list->addWidget(_moreLoading);
    _list->addStretch(1);
    _scroll->setWidget(listBody);
    // Only arriving at the very end of the scroll range draws another page. The new cards then
    // enlarge the range, so the next page needs another scroll to the end.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != _scroll->verticalScrollBar()->maximum()) return;
        _appendPage();
        // Checked after the append, so the scroll that draws the last page also emits the signal.
        // With 30 matches, the first arrival at the end goes from 12 to 24 cards and stays silent,
        // while the second reaches 30 and emits. An empty list does not emit.
        if (_shown >= _visible.size() && _shown > 0) Q_EMIT reachedEnd();
    });
    _empty = themedLabel(Messages::text(QStringLiteral("no_food_available")),
                         {"secondaryText", 14, QFont::Normal, TextWrap::words}, this);
    _empty->setObjectName(_options.namePrefix + QStringLiteral("Empty"));
    _empty->setAlignment(Qt::AlignCenter);
    column->addWidget(_empty);
    _loading = centredProgress(this);
    _loading->setObjectName(QStringLiteral("catalogueLoading"));
    // The indicator and the scroll area both take the spare height, and _updateProgress shows at
    // most one of them at a time.
    column->addWidget(_loading, 1);
    column->addWidget(_scroll, 1);

    if (_sources.restaurant)
        connect(_sources.restaurant, &Controller::changed, this,
                &CatalogueProductList::_catalogueChanged);
    if (_sources.categories)
        connect(_sources.categories, &Controller::changed, this,
                &CatalogueProductList::_rebuildChips);
    // Draws whatever is already loaded, without waiting for a signal. It has to come last because
    // the redraw touches the chip rows, the list and the progress widgets created above.
    _catalogueChanged();
}

CatalogueProductList::~CatalogueProductList() = default;

// Each load is skipped when its controller is null. The results are not handled here: the product
// and category controllers report back through the changed signals connected in the constructor.
void CatalogueProductList::startLoads(Loads loads) {
    if (loads.profile && !loads.profile->profileModel())
        runDetached(loads.profile->getProfile(), QStringLiteral("perfil"));
    if (_sources.pos) _sources.pos->clearCartList();
    // The whole menu, not its first page: every product can be sold.
    if (_sources.restaurant)
        runDetached(_sources.restaurant->loadAllProducts(), QStringLiteral("produtos"));
    if (_sources.categories)
        runDetached(_sources.categories->getCategoryList(), QStringLiteral("categorias"));
    if (loads.addonGroups)
        runDetached(loads.addonGroups->getAddonGroupList(),
                    QStringLiteral("grupos de complementos"));
    if (loads.flavorGroups)
        runDetached(loads.flavorGroups->getFlavorGroupList(), QStringLiteral("grupos de sabores"));
}

// The chip is made without a parent and gets one when the caller adds it to a row's layout. Its
// checked state is only what the filter says at this moment, which is why each tap rebuilds the
// chips after changing _filter.
QPushButton* CatalogueProductList::_chip(const QString& text, bool chosen, const QString& name,
                                         bool small) {
    auto* chip = new QPushButton(text);
    chip->setObjectName(name);
    chip->setProperty("themeRole", QStringLiteral("filterChip"));
    chip->setCheckable(true);
    chip->setChecked(chosen);
    chip->setFont(small ? robotoRegular(12) : robotoRegular(13));
    return chip;
}

// Redraws both chip rows from _filter and the loaded categories. It runs after each chip tap, when
// the categories change and when the catalogue changes, since the products can decide which
// categories are shown.
void CatalogueProductList::_rebuildChips() {
    auto* row = static_cast<QHBoxLayout*>(_chipRow->layout());
    clearLayout(row);
    const bool loaded = _sources.categories && _sources.categories->categoryList();
    const QList<CategoryModel> all =
        loaded ? *_sources.categories->categoryList() : QList<CategoryModel>();
    const QList<CategoryModel> shown =
        _options.onlyCategoriesWithProducts
            ? TableOrderCatalogue::categoriesWithProducts(all, ProductPricing::loadedProducts())
            : all;
    // With the option set, the row hides when no category holds a product. Without it, the row
    // appears as soon as a category list is loaded, even an empty one.
    _chipRow->setVisible(_options.onlyCategoriesWithProducts ? !shown.isEmpty() : loaded);
    QPushButton* allChip = _chip(Messages::text(QStringLiteral("all")), !_filter.categoryId,
                                 QStringLiteral("chipAll"), false);
    // A sub-category means nothing without its category, so both choices are cleared together.
    connect(allChip, &QPushButton::clicked, this, [this] {
        _filter.categoryId.reset();
        _filter.subCategoryId.reset();
        _rebuildChips();
        _refilter();
    });
    row->addWidget(allChip);
    for (const CategoryModel& category : shown) {
        // A category without an id counts as 0 here. An unset _filter.categoryId still differs
        // from 0, so such a chip is not drawn as chosen while no category is selected.
        const qint64 id = category.id.value_or(0);
        QPushButton* chip = _chip(category.name.value_or(QString()), _filter.categoryId == id,
                                  QStringLiteral("chip_%1").arg(id), false);
        connect(chip, &QPushButton::clicked, this, [this, id] {
            // Read before the filter changes, because a second tap on the chosen category turns it
            // off. Tapping 5 selects category 5, and tapping 5 again returns to all products.
            const bool again = _filter.categoryId == id;
            // The sub-category belonged to the category chosen before, so it is cleared on either
            // path.
            _filter.subCategoryId.reset();
            if (again) {
                _filter.categoryId.reset();
            } else {
                _filter.categoryId = id;
                // The load is not awaited. When the controller signals its change, _rebuildChips
                // runs again and the sub-category row is drawn from the list it then holds.
                if (_sources.categories)
                    runDetached(_sources.categories->getSubCategoryList(id),
                                QStringLiteral("subcategorias"));
            }
            _rebuildChips();
            _refilter();
        });
        row->addWidget(chip);
    }
    row->addStretch(1);
    // The sub-category row depends on the chosen category, so it is redrawn with the main row.
    _rebuildSubChips();
}

void CatalogueProductList::_rebuildSubChips() {
    auto* subRow = static_cast<QHBoxLayout*>(_subChipRow->layout());
    clearLayout(subRow);
    // The row needs a chosen category and a non-empty sub-category list. Otherwise it stays
    // cleared and hidden, and the early return keeps the list below from being dereferenced when
    // it is null.
    const bool subsShown = _filter.categoryId && _sources.categories &&
                           _sources.categories->subCategoryList() &&
                           !_sources.categories->subCategoryList()->isEmpty();
    _subChipRow->setVisible(subsShown);
    if (!subsShown) return;
    QPushButton* allSub = _chip(Messages::text(QStringLiteral("all")), !_filter.subCategoryId,
                                QStringLiteral("subChipAll"), true);
    connect(allSub, &QPushButton::clicked, this, [this] {
        // Only the sub-category is cleared, so the list widens to the whole chosen category.
        _filter.subCategoryId.reset();
        _rebuildChips();
        _refilter();
    });
    subRow->addWidget(allSub);
    for (const CategoryModel& sub : *_sources.categories->subCategoryList()) {
        const qint64 id = sub.id.value_or(0);
        QPushButton* chip = _chip(sub.name.value_or(QString()), _filter.subCategoryId == id,
                                  QStringLiteral("subChip_%1").arg(id), true);
        connect(chip, &QPushButton::clicked, this, [this, id] {
            // As with the categories, tapping the chosen sub-category again removes it from the
            // filter.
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

// Runs on each edit of the search field and can also be called directly, in which case the field's
// own text is left as it is. The chips don't depend on the search, so only the list is redrawn,
// from its first page.
void CatalogueProductList::setSearch(const QString& text) {
    _filter.search = TextNormalizeHelper::normalize(text);
    _refilter();
}

void CatalogueProductList::_catalogueChanged() {
    // The cards point at the products they were drawn from, which a new catalogue replaces.
    _dropCards();
    // The products are replaced before _refilter runs, so _visible is recomputed from the new
    // catalogue before a card is drawn. As _cards is empty by now, every card is built anew.
    _catalogue.setProducts(ProductPricing::loadedProducts());
    _rebuildChips();
    _refilter();
}

// A null product list means still loading, while a loaded list without matches shows the empty
// text. Exactly one of the indicator, the empty text and the scroll area is therefore visible. The
// row at the list's end shows while the controller is still loading although products are already
// there.
void CatalogueProductList::_updateProgress() {
    const bool loaded = ProductPricing::loadedProducts() != nullptr;
    const bool waiting = !loaded;
    _loading->setVisible(waiting);
    _empty->setVisible(!waiting && _visible.isEmpty());
    _scroll->setVisible(!waiting && !_visible.isEmpty());
    _moreLoading->setVisible(loaded && _sources.restaurant && _sources.restaurant->isLoading());
}

// Recomputes the matches and lays out their cards again, reusing those that still fit. With keep
// at 0 only the first page is drawn. With keep at 24 and 30 matches, the first page gives 12 cards
// and the loop adds a second to reach 24. The check against the size of _visible ends the loop
// when fewer products match than before.
void CatalogueProductList::_refilter(int keep) {
    _visible = _catalogue.visible(_filter);
    // The cards come first in the list, then the loading-more row and the stretch. The cards are
    // taken out and put back in their new order; those not listed any more are dropped.
    while (_list->count() > 2) delete _list->takeAt(0);
    // Each run leaves _spareCards empty, so the swap moves all the old cards there for _cardFor to
    // pick from. Deleting the layout items above did not delete the card widgets themselves.
    _spareCards.swap(_cards);
    _cards.clear();
    // keep was passed by value, so resetting _shown does not lose the count that cartChanged hands
    // over.
    _shown = 0;
    _appendPage();
    while (_shown < keep && _shown < _visible.size()) _appendPage();
    // What is left was filtered out or shows outdated values. Deferred deletion matters because a
    // redraw may start inside a card's own click handler, where deleting the sender at once would
    // be unsafe.
    for (const BuiltCard& unused : std::as_const(_spareCards)) unused.card->deleteLater();
    _spareCards.clear();
    _updateProgress();
}

void CatalogueProductList::_dropCards() {
    for (const BuiltCard& built : std::as_const(_cards)) built.card->deleteLater();
    _cards.clear();
}

// Draws up to pageSize further cards and leaves _shown at the number drawn. With 30 matches it
// goes from 0 to 12, 24 and 30, and a further call adds nothing.
void CatalogueProductList::_appendPage() {
    const int until = std::min(static_cast<int>(_visible.size()), _shown + pageSize);
    for (; _shown < until; ++_shown)
        _list->insertWidget(_list->count() - 2, _cardFor(*_visible[_shown]));
}

// Passing _shown keeps as many cards as the user had scrolled to. Only cards whose cart count,
// availability or price differs are built again.
void CatalogueProductList::cartChanged() {
    _refilter(_shown);
}

// Returns the kept card when nothing it shows has changed, or else builds one. The product's
// address is the key, so the reference must be to the catalogue's own product and not to a copy.
QWidget* CatalogueProductList::_cardFor(const Product& product) {
    // One product can be on several cart lines, for example with different add-ons, so their
    // quantities are summed: lines of 2 and 1 give a badge of 3.
    int inCart = 0;
    if (_sources.pos)
        for (const auto& line : _sources.pos->cartList())
            if (line->product.id == product.id) inCart += line->quantity;
    const bool available = ProductPricing::isAvailableNow(product);
    const double price = ProductPricing::getDiscountedPrice(product);
    const auto kept = _spareCards.constFind(&product);
    if (kept != _spareCards.cend() && kept->inCart == inCart && kept->available == available &&
        kept->price == price) {
        // Copied before the erase, which invalidates the iterator. Moving the entry to _cards also
        // saves the card from the deletion of spares at the end of _refilter.
        const BuiltCard built = *kept;
        _spareCards.erase(kept);
        _cards.insert(&product, built);
        return built.card;
    }
    QWidget* card = _productCard(product, inCart, available);
    _cards.insert(&product, BuiltCard{card, inCart, available, price});
    return card;
}

// Builds the card as one large button with labels inside. It has no parent until _appendPage
// inserts it into the list.
QWidget* CatalogueProductList::_productCard(const Product& product, int inCart, bool available) {
    auto* card = new QPushButton;
    card->setObjectName(QStringLiteral("productCard_%1").arg(product.id.value_or(0)));
    card->setProperty("themeRole", QStringLiteral("sheetEntry"));
    card->setEnabled(available);
    card->setMinimumHeight(84);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(8, 8, 8, 8);
    auto* picture = posProductImage(product, 68, card);
    // Lets clicks on the picture reach the card button beneath it. The labels get the same
    // attribute further down.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture);
    if (inCart > 0) {
        QLabel* badge = themedLabel(QString::number(inCart),
                                    {"accentBadge", 11, QFont::Bold, TextWrap::words}, picture);
        badge->setObjectName(QStringLiteral("productCartBadge"));
        badge->setWordWrap(false);
        badge->setAlignment(Qt::AlignCenter);
        // Placed by hand in the top right corner of the 68 pixel picture: 46 plus the width of 22
        // ends exactly at its edge.
        badge->setGeometry(46, 0, 22, 22);
    }
    auto* texts = new QVBoxLayout;
    QLabel* name = themedLabel(product.name.value_or(QString()),
                               {"bodyText", 14, QFont::Bold, TextWrap::words}, card);
    name->setMaximumHeight(38);
    texts->addWidget(name);
    if (!product.description.value_or(QString()).isEmpty()) {
        QLabel* description = themedLabel(
            *product.description, {"secondaryText", 12, QFont::Normal, TextWrap::words}, card);
        description->setWordWrap(false);
        description->setMaximumWidth(420);
        texts->addWidget(description);
    }
    auto* prices = new QHBoxLayout;
    // The list price is struck through and shown next to the discounted price only when there is a
    // discount.
    if (product.discount.value_or(0) > 0) {
        QLabel* list = themedLabel(PriceConverter::convertPrice(product.price.value_or(0)),
                                   {"secondaryText", 12, QFont::Normal, TextWrap::words}, card);
        QFont struck = list->font();
        struck.setStrikeOut(true);
        list->setFont(struck);
        list->setWordWrap(false);
        prices->addWidget(list);
    }
    QLabel* price =
        themedLabel(PriceConverter::convertPrice(ProductPricing::getDiscountedPrice(product)),
                    {"primaryText", 14, QFont::Bold, TextWrap::words}, card);
    price->setObjectName(QStringLiteral("productPrice"));
    price->setWordWrap(false);
    prices->addWidget(price);
    if (!available)
        prices->addWidget(themedLabel(Messages::text(QStringLiteral("not_available_now")),
                                      {"error", 12, QFont::Normal, TextWrap::words}, card));
    const auto tag = [&](const char* key, const char* role) {
        QLabel* shown = themedLabel(Messages::text(QString::fromLatin1(key)),
                                    {role, 11, QFont::Normal, TextWrap::words}, card);
        shown->setWordWrap(false);
        shown->setFixedHeight(20);
        prices->addWidget(shown);
    };
    if (product.variations && !product.variations->isEmpty())
        tag("variations", _options.variationsTagRole);
    if (product.addOns && !product.addOns->isEmpty()) tag("addons", _options.addOnsTagRole);
    prices->addStretch(1);
    texts->addLayout(prices);
    row->addLayout(texts, 1);
    // Runs after all the labels are made, so that none of them swallows a click meant for the
    // card.
    for (QLabel* label : card->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (available) {
        QToolButton* add =
            glyphToolButton(MaterialIcons::add, "iconButton", 22, card, "productAdd");
        add->setProperty("themeRole", QStringLiteral("primaryIconButton"));
        // The product is captured by value here and for the card itself, so the signal does not
        // depend on the catalogue still holding it.
        connect(add, &QToolButton::clicked, this,
                [this, product] { Q_EMIT productTapped(product, true); });
        row->addWidget(add);
    } else {
        // An unavailable card is disabled above, so it emits no clicks. It is also drawn at half
        // opacity and gets no add button.
        auto* dim = new QGraphicsOpacityEffect(card);
        dim->setOpacity(0.5);
        card->setGraphicsEffect(dim);
    }
    connect(card, &QPushButton::clicked, this,
            [this, product] { Q_EMIT productTapped(product, false); });
    return card;
}
