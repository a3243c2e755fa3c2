/*
 * Builds the item-picking tab of the print point form and keeps it in step with the filter, the
 * loaded products and the ticked ids. Typing in the search field or pressing a chip changes
 * _filter, after which refreshItems works out the listed rows anew and picks which page of the
 * stack shows. Ticks live in _selected, apart from the filter, so a product that is filtered out
 * stays ticked. Ticking marks the form dirty, while filtering does not. The widgets must be built
 * before the marks are refreshed, because refreshSelectionMarks uses them without a null test.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/layout_clearing.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/domain/models/category_model.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/screens/print_point_form_screen.h"
#include "features/printer/widgets/print_point_item_list.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/domain/models/product.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/text_normalize_helper.h"

namespace {

// The values are page indexes of _itemStates, so they must match the order in which buildItemsTab
// adds the pages: spinner, empty text, failure with retry, list. Adding or moving a page means
// changing both places.
enum PointItemState {
    itemsLoadingState = 0,
    itemsEmptyState = 1,
    itemsFailedState = 2,
    itemsListState = 3
};

// Equal stretches above and below keep the content in the vertical middle. Adding it to the column
// also makes the new page its parent, so callers may pass a widget that has none.
QWidget* centredState(QWidget* content, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(content, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

}  // namespace

// Creates the widgets and connections but loads nothing and fills no chips or rows;
// refreshFilterRows and refreshItems do that later. The tab is returned without a parent, so the
// caller has to place it in one.
QWidget* PrintPointFormScreen::buildItemsTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("printPointItemsTab"));
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(8);
    _selectedPill = new QLabel(tab);
    _selectedPill->setObjectName(QStringLiteral("printPointSelectedPill"));
    _selectedPill->setProperty("themeRole", QStringLiteral("accentBadge"));
    _selectedPill->setContentsMargins(10, 3, 10, 3);
    column->addWidget(_selectedPill, 0, Qt::AlignLeft);
    _search = new QLineEdit(tab);
    _search->setObjectName(QStringLiteral("printPointSearch"));
    _search->setProperty("themeRole", QStringLiteral("searchField"));
    _search->setPlaceholderText(QStringLiteral("Buscar item..."));
    auto* lens = new QLabel(MaterialIcons::search, _search);
    lens->setFont(AppFonts::iconFont(18));
    lens->setProperty("themeRole", QStringLiteral("hint"));
    // The icon lies on top of the field, so it lets clicks through; otherwise a click on it would
    // not reach the line edit.
    lens->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* lensRow = new QHBoxLayout(_search);
    lensRow->setContentsMargins(10, 0, 0, 0);
    lensRow->addWidget(lens);
    lensRow->addStretch(1);
    // The layout above only places the icon and does not push the typed text aside. The text
    // therefore gets its own 30 px margin, past the icon that starts 10 px in.
    _search->setTextMargins(30, 0, 0, 0);
    _search->setMinimumHeight(40);
    // Searching narrows the list only: it is no edit of the point.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The query is kept in normalised form, so the filter never holds the raw text of the
        // field.
        _filter.query = TextNormalizeHelper::normalize(text);
        refreshItems();
    });
    column->addWidget(_search);
    // Stays an empty holder here. refreshFilterRows clears and refills its layout, and hides it
    // whole when there are no categories.
    _filterRows = new QWidget(tab);
    _filterRows->setObjectName(QStringLiteral("printPointFilterRows"));
    auto* filterColumn = new QVBoxLayout(_filterRows);
    filterColumn->setContentsMargins(0, 0, 0, 0);
    filterColumn->setSpacing(6);
    column->addWidget(_filterRows);
    auto* divider = new QFrame(tab);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);

    // From here on refreshItems no longer returns at its first line, so the list page, whose
    // widgets it uses, has to be built within this same method. The four pages go in by the order
    // of PointItemState.
    _itemStates = new QStackedWidget(tab);
    _itemStates->setObjectName(QStringLiteral("printPointItemStates"));
    auto* spinner = new CircularProgressWidget;
    spinner->setFixedSize(32, 32);
    _itemStates->addWidget(centredState(spinner, _itemStates));
    auto* none = new QLabel(QStringLiteral("Nenhum item encontrado."));
    none->setObjectName(QStringLiteral("printPointNoItemFound"));
    none->setProperty("themeRole", QStringLiteral("hint"));
    _itemStates->addWidget(centredState(none, _itemStates));
    auto* failed = new QWidget;
    auto* failedColumn = new QVBoxLayout(failed);
    auto* failedText = new QLabel(QStringLiteral("Não foi possível carregar os itens."), failed);
    failedText->setObjectName(QStringLiteral("printPointItemsFailed"));
    failedText->setProperty("themeRole", QStringLiteral("hint"));
    failedColumn->addWidget(failedText, 0, Qt::AlignHCenter);
    auto* retry = new QPushButton(QStringLiteral("Tentar de novo"), failed);
    retry->setObjectName(QStringLiteral("printPointItemsRetry"));
    retry->setProperty("themeRole", QStringLiteral("outlinedButton"));
    retry->setCursor(Qt::PointingHandCursor);
    // Starts the load again without waiting for it; this handler does not itself change the page
    // shown.
    connect(retry, &QPushButton::clicked, this, [this] {
        runDetached(loadProducts(), QStringLiteral("produtos do ponto de impressão"));
    });
    failedColumn->addWidget(retry, 0, Qt::AlignHCenter);
    _itemStates->addWidget(centredState(failed, _itemStates));

    _itemStates->addWidget(buildListPage(_itemStates));
    // The stack alone has a stretch factor, so it takes the height left over by the search field
    // and the chip rows.
    column->addWidget(_itemStates, 1);
    return tab;
}

// Builds the page for itemsListState and sets _listedCount, _selectListed and _itemList.
// refreshSelectionMarks reads the last two even while another page is showing, so this page must
// exist before the first refresh.
QWidget* PrintPointFormScreen::buildListPage(QWidget* parent) {
    auto* listPage = new QWidget(parent);
    auto* listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    _listedCount = new QLabel(listPage);
    _listedCount->setObjectName(QStringLiteral("printPointListedCount"));
    _listedCount->setProperty("themeRole", QStringLiteral("hint"));
    header->addWidget(_listedCount, 1);
    _selectListed = new QPushButton(listPage);
    _selectListed->setObjectName(QStringLiteral("printPointSelectListed"));
    _selectListed->setProperty("themeRole", QStringLiteral("textButton"));
    _selectListed->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own: icon and caption are two labels, since each needs a
    // different font. refreshSelectionMarks finds them by object name and swaps both texts.
    auto* selectRow = new QHBoxLayout(_selectListed);
    selectRow->setContentsMargins(6, 0, 6, 0);
    selectRow->setSpacing(4);
    auto* selectIcon = new QLabel(_selectListed);
    selectIcon->setObjectName(QStringLiteral("printPointSelectListedIcon"));
    selectIcon->setFont(AppFonts::iconFont(18));
    selectIcon->setProperty("themeRole", QStringLiteral("primaryText"));
    auto* selectText = new QLabel(_selectListed);
    selectText->setObjectName(QStringLiteral("printPointSelectListedText"));
    selectText->setProperty("themeRole", QStringLiteral("primaryText"));
    for (QLabel* l : {selectIcon, selectText}) {
        // Without this the labels would take the clicks meant for the button beneath them.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        selectRow->addWidget(l);
    }
    // QPushButton takes its size hint from its own text and icon, which are empty here, and not
    // from the layout inside it. The minimum size is what keeps room for the two labels.
    _selectListed->setMinimumSize(170, 32);
    connect(_selectListed, &QPushButton::clicked, this, [this] { toggleListed(); });
    header->addWidget(_selectListed);
    listColumn->addLayout(header);
    _itemList = new PrintPointItemList(_selected, listPage);
    connect(_itemList, &PrintPointItemList::toggled, this, [this](qint64 id) { toggleItem(id); });
    listColumn->addWidget(_itemList, 1);
    return listPage;
}

// Makes one chip in the normal size (13 px text, 32 px high) or the small one for sub-categories
// (11 px, 26 px). The selected mark is set once and never updated on a living chip: after each
// choice refreshFilterRows builds the rows again.
QPushButton* PrintPointFormScreen::filterChip(bool selected, const QString& label, bool isSmall,
                                              QWidget* parent) {
    auto* chip = new QPushButton(label, parent);
    chip->setObjectName(isSmall ? QStringLiteral("subCategoryChip")
                                : QStringLiteral("categoryChip"));
    chip->setProperty("themeRole", QStringLiteral("segment"));
    chip->setProperty("selected", selected);
    chip->setCursor(Qt::PointingHandCursor);
    QFont f = chip->font();
    f.setPixelSize(isSmall ? 11 : 13);
    chip->setFont(f);
    chip->setMinimumHeight(isSmall ? 26 : 32);
    return chip;
}

// Rebuilds the chip rows from _filter and the category controller. With no category chosen only
// the first row appears, and the same holds for -1, the mark of a category without an id. With
// category 7 chosen a second row follows, holding its sub-categories or just the reserved space.
// Call it after _filter changes and when the category lists change.
void PrintPointFormScreen::refreshFilterRows() {
    clearLayout(_filterRows->layout());
    const CategoryController* categories = _deps.categories;
    if (!categories || !categories->categoryList() || categories->categoryList()->isEmpty()) {
        _filterRows->hide();
        return;
    }
    _filterRows->show();
    buildCategoryFilterRow(*categories->categoryList());
    if (!_filter.categoryId || *_filter.categoryId < 0) return;
    if (categories->subCategoryList() && !categories->subCategoryList()->isEmpty()) {
        buildSubCategoryFilterRow(*categories->subCategoryList());
        return;
    }
    // While a category is chosen its second row keeps its room, empty, so that what stands
    // below (the "select all" of the list) does not move as the sub-categories arrive.
    QWidget* space = buildSubCategoryFilterRow({});
    space->setObjectName(QStringLiteral("subCategoryChipRowSpace"));
    // The chip is hidden only after the row has been built, because by then the scroll area has a
    // fixed height measured with the chip in it. Hiding it first would leave it out of the measure
    // and make the space too low. The separate object name above tells this spacer from a real
    // row.
    for (QPushButton* chip : space->findChildren<QPushButton*>()) chip->hide();
}

namespace {

// Appends a strip that scrolls sideways to the holder and returns its still empty layout. Callers
// add their chips and then call fitFilterRowHeight, which can measure the strip only once the
// chips are in. Adding a chip to the layout also moves it from its first parent into the strip.
QHBoxLayout* filterChipRow(QWidget* rows, const char* name) {
    auto* scroll = new QScrollArea(rows);
    scroll->setObjectName(QLatin1String(name));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* strip = new QWidget(scroll);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(6);
    scroll->setWidget(strip);
    rows->layout()->addWidget(scroll);
    return row;
}

// Packs the chips to the left and fixes the height of the scroll area. The row's parent is the
// strip, whose parent is the viewport, whose parent is the scroll area. For chips that need no
// more than their 32 px minimum this gives 32 + 4 bottom margin + 10 = 46 px.
void fitFilterRowHeight(QHBoxLayout* row) {
    QWidget* strip = row->parentWidget();
    row->addStretch(1);
    if (auto* scroll = qobject_cast<QScrollArea*>(strip->parentWidget()->parentWidget()))
        scroll->setFixedHeight(strip->sizeHint().height() + 10);
}

}  // namespace

void PrintPointFormScreen::buildCategoryFilterRow(const QList<CategoryModel>& categories) {
    QHBoxLayout* row = filterChipRow(_filterRows, "categoryChipRow");
    QPushButton* all = filterChip(!_filter.categoryId, QStringLiteral("Todos"), false, _filterRows);
    connect(all, &QPushButton::clicked, this, [this] { chooseCategory(std::nullopt); });
    row->addWidget(all);
    for (const CategoryModel& category : categories) {
        QPushButton* chip = filterChip(category.id && _filter.categoryId == category.id,
                                       category.name.value_or(QString()), false, _filterRows);
        // The id is captured by value because the handler runs long after the loop's reference is
        // gone. With 7 chosen, pressing 7 again clears the filter and pressing 9 switches to 9; a
        // category without an id is passed on as -1, since an empty optional already means "all".
        connect(chip, &QPushButton::clicked, this, [this, id = category.id] {
            if (id && _filter.categoryId == id) return chooseCategory(std::nullopt);
            chooseCategory(id ? id : std::optional<qint64>(-1));
        });
        row->addWidget(chip);
    }
    fitFilterRowHeight(row);
}

QWidget* PrintPointFormScreen::buildSubCategoryFilterRow(
    const QList<CategoryModel>& subCategories) {
    QHBoxLayout* row = filterChipRow(_filterRows, "subCategoryChipRow");
    QPushButton* all =
        filterChip(!_filter.subCategoryId, QStringLiteral("Todos"), true, _filterRows);
    connect(all, &QPushButton::clicked, this, [this] { chooseSubCategory(std::nullopt); });
    row->addWidget(all);
    for (const CategoryModel& sub : subCategories) {
        QPushButton* chip = filterChip(sub.id && _filter.subCategoryId == sub.id,
                                       sub.name.value_or(QString()), true, _filterRows);
        connect(chip, &QPushButton::clicked, this, [this, id = sub.id] {
            // Pressing the chosen chip again clears the sub-category. One without an id always
            // ends as no sub-category filter, since both branches then give an empty optional.
            chooseSubCategory(_filter.subCategoryId == id ? std::nullopt : id);
        });
        row->addWidget(chip);
    }
    fitFilterRowHeight(row);
    // The strip stands in the scroll area's viewport.
    return row->parentWidget()->parentWidget()->parentWidget();
}

// Takes an empty optional for all categories, -1 for one without an id, or a real id. The
// sub-category request is not awaited: chips and list are redrawn at once with what is loaded so
// far.
void PrintPointFormScreen::chooseCategory(std::optional<qint64> id) {
    // A sub-category belongs to the category chosen before, so keeping it would narrow the new
    // category by a foreign id.
    _filter.subCategoryId.reset();
    // A category without an id is chosen as the filter but has no children to ask for.
    _filter.categoryId = id;
    if (id && *id >= 0 && _deps.categories)
        runDetached(_deps.categories->getSubCategoryList(*id),
                    QStringLiteral("subcategorias do ponto de impressão"));
    refreshFilterRows();
    refreshItems();
}

void PrintPointFormScreen::chooseSubCategory(std::optional<qint64> id) {
    _filter.subCategoryId = id;
    refreshFilterRows();
    refreshItems();
}

// Chooses the page and fills the list. Products not yet there show the spinner or the failure
// page, no match shows the empty page, and otherwise a row is made for each listed product. It may
// be called before the tab is built, when it does nothing.
void PrintPointFormScreen::refreshItems() {
    if (!_itemStates) return;
    // Done first so that the selection count is right even when one of the early returns below is
    // taken.
    refreshSelectionMarks();
    // Without a restaurant controller the products count as an empty list, not as still loading,
    // so the empty page appears instead of a spinner that would never end.
    const RestaurantController* restaurant = _deps.restaurant;
    const std::optional<QList<Product>> products =
        restaurant ? restaurant->productList() : std::optional<QList<Product>>(QList<Product>{});
    if (!products) {
        // Products are absent only when a controller exists, so the pointer is not null here.
        // Failure needs a load that was asked for and is no longer running; before the first
        // request the spinner shows.
        const bool failed = _productsAsked && !_productsLoading && !restaurant->isLoading();
        _itemStates->setCurrentIndex(failed ? itemsFailedState : itemsLoadingState);
        return;
    }
    // These are positions in the product list, not ids, so they hold only for this very list.
    const QList<int> listed = PrintPointItems::listedProducts(*products, _filter);
    if (listed.isEmpty()) {
        _itemStates->setCurrentIndex(itemsEmptyState);
        // toggleListed and the "select all" caption work from the rows held by the list, so old
        // rows must not stay behind a page that shows none.
        _itemList->items().setRows({});
        return;
    }
    const QHash<QString, QString> categoryNames = PrintPointItems::categoryNames(
        _deps.categories ? _deps.categories->categoryList() : std::nullopt);
    const OtherPointMap others = PrintPointItems::otherPointMap(
        _deps.printer.printers ? _deps.printer.printers->printPoints() : QList<PrintPointModel>{},
        _editing ? std::optional<QString>(_editing->id) : std::nullopt);
    QList<PrintPointItemRow> rows;
    rows.reserve(listed.size());
    for (const int i : listed) {
        const Product& product = products->at(i);
        PrintPointItemRow row{product.id, product.name.value_or(QString()), {}, {}};
        // Only the first category names the row: a product in categories A and B shows A. An id
        // missing from the hash gives an empty name.
        if (product.categoryIds && !product.categoryIds->isEmpty())
            row.category = categoryNames.value(product.categoryIds->first().id.value_or(QString()));
        // A product without an id cannot be looked up among the other points, and the selection
        // code skips it as well.
        if (product.id) {
            const auto other = others.find(*product.id);
            if (other != others.end()) row.otherPoint = other->second;
        }
        rows.append(std::move(row));
    }
    _listedCount->setText(PrintPointItems::listedCountText(listed.size()));
    _itemList->items().setRows(std::move(rows));
    _itemStates->setCurrentIndex(itemsListState);
    // Needed a second time because the caption of the button depends on the rows just set, which
    // the first call could not see.
    refreshSelectionMarks();
}

// Brings the count, the clear button and the "select all" caption in line with _selected. The
// count covers the whole selection and the caption only the listed rows: with 5 ticked and 2 of
// them listed alone, the pill says 5 while the button offers to untick.
void PrintPointFormScreen::refreshSelectionMarks() {
    _selectedPill->setVisible(!_selected.empty());
    _selectedPill->setText(QString::number(_selected.size()) +
                           QStringLiteral(" item(ns) selecionado(s)"));
    // Tested for null because this tab does not create it.
    if (_clearSelection) _clearSelection->setVisible(!_selected.empty());
    QList<qint64> ids;
    for (const PrintPointItemRow& row : _itemList->items().rows())
        if (row.id) ids.append(*row.id);
    const bool all = PrintPointItems::allTicked(ids, _selected);
    // The result of findChild is used directly, so the object names here and in buildListPage must
    // stay the same.
    _selectListed->findChild<QLabel*>(QStringLiteral("printPointSelectListedIcon"))
        ->setText(all ? MaterialIcons::deselect : MaterialIcons::selectAll);
    _selectListed->findChild<QLabel*>(QStringLiteral("printPointSelectListedText"))
        ->setText(all ? QStringLiteral("Desmarcar todos") : QStringLiteral("Selecionar todos"));
    _selectListed->setProperty("allTicked", all);
    _itemList->items().ticksChanged();
}

// Acts on the rows now listed and leaves other ticks alone. With 1, 2 and 9 ticked and 1, 2 and 3
// listed, the first press adds 3 and the next removes 1, 2 and 3, leaving 9. It uses the same test
// as the caption, so the button does what it says.
void PrintPointFormScreen::toggleListed() {
    QList<qint64> ids;
    for (const PrintPointItemRow& row : _itemList->items().rows())
        if (row.id) ids.append(*row.id);
    markDirty();
    if (PrintPointItems::allTicked(ids, _selected))
        PrintPointItems::untickAll(ids, _selected);
    else
        PrintPointItems::tickAll(ids, _selected);
    refreshSelectionMarks();
}

// Flips one id and refreshes the marks only; the rows need no rebuilding, as the filter does not
// look at ticks.
void PrintPointFormScreen::toggleItem(qint64 id) {
    markDirty();
    if (_selected.contains(id))
        PrintPointItems::untickAll({id}, _selected);
    else
        _selected.insert(id);
    refreshSelectionMarks();
}
