/*
 * Lists the store's products with a mark on each and saves which ones the online catalogue shows.
 * Products come from the catalogue controller through reloadProducts() into the row model, while
 * the search text and the category chips meet in applyFilter(). Both paths end in showState(),
 * which picks the progress, empty or list page of the stack. Marks live in _choice, apart from the
 * filter, and save() hands that object over while _saving holds off a second save.
 */
#include "features/catalogo_online/screens/catalogo_online_produtos_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/list_picture_source.h"
#include "features/catalogo_online/helpers/catalogue_products_save.h"
#include "features/catalogo_online/widgets/catalogue_product_delegate.h"
#include "features/catalogo_online/widgets/catalogue_product_model.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/widgets/category_chip_rows.h"
#include "helper/runtime/detached_task.h"
#include "interface/category_directory.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/text_normalize_helper.h"

namespace {

// The save outlives nothing: the flag it clears is the screen's, if the screen is still there.
QCoro::Task<> catalogueChoiceSent(QPointer<CatalogoOnlineProdutosScreen> screen,
                                  QCoro::Task<bool> sent, std::function<void()> done) {
    // The parameters live in the coroutine's frame, so the screen may be deleted while this waits.
    // The QPointer then reads null and done, which holds a raw pointer to the screen, is not
    // called.
    co_await std::move(sent);
    if (screen) done();
}

}  // namespace

CatalogoOnlineProdutosScreen::CatalogoOnlineProdutosScreen(CatalogoOnlineScreenDeps deps,
                                                           QWidget* parent)
    : QWidget(parent), _d(std::move(deps)) {
    setObjectName(QStringLiteral("catalogoOnlineProdutosScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(QStringLiteral("Produtos"), true, {}, nullptr, this));

    auto* intro = new QLabel(QStringLiteral("Selecione os produtos que devem aparecer no catálogo "
                                            "online"),
                             this);
    intro->setObjectName(QStringLiteral("catalogoOnlineProdutosIntro"));
    intro->setProperty("themeRole", QStringLiteral("bodyText"));
    intro->setFont(robotoRegular(14));
    intro->setWordWrap(true);
    intro->setContentsMargins(16, 12, 16, 4);
    page->addWidget(intro);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 4, 16, 4);
    _search = new QLineEdit(this);
    _search->setObjectName(QStringLiteral("catalogoOnlineProdutosSearch"));
    _search->setProperty("themeRole", QStringLiteral("searchField"));
    _search->setPlaceholderText(searchHint);
    _search->setFont(robotoRegular(14));
    _search->setMinimumHeight(40);
    auto* icon = new QLabel(MaterialIcons::search, this);
    icon->setProperty("themeRole", QStringLiteral("hint"));
    icon->setFont(AppFonts::iconFont(20));
    searchRow->addWidget(icon);
    searchRow->addWidget(_search, 1);
    page->addLayout(searchRow);
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Normalised once per edit and kept, so a later chip change can filter with the same text.
        _query = TextNormalizeHelper::normalize(text);
        applyFilter();
    });

    // The category directory may be null. There are then no chips, and _chips stays null, which
    // applyFilter() allows for.
    if (_d.categories) {
        _chips = new CategoryChipRows(*_d.categories, allChip, this);
        _chips->setObjectName(QStringLiteral("catalogoOnlineProdutosChips"));
        connect(_chips, &CategoryChipRows::chosen, this,
                &CatalogoOnlineProdutosScreen::applyFilter);
        page->addWidget(_chips);
    }

    // The order of the addWidget() calls fixes the page numbers: 0 is progress, 1 the empty text,
    // 2 the list. showState() and showsProgress() use these numbers, so a new page belongs at the
    // end.
    _stack = new QStackedWidget(this);
    _progress = new CircularProgressWidget;
    _progress->setObjectName(QStringLiteral("catalogoOnlineProdutosProgress"));
    auto* waiting = new QWidget;
    // A layout constructed with a widget installs itself on it, which is why layout() can be used
    // on the next lines.
    new QVBoxLayout(waiting);
    waiting->layout()->addWidget(_progress);
    waiting->layout()->setAlignment(_progress, Qt::AlignCenter);
    _stack->addWidget(waiting);
    _empty = new QLabel;
    _empty->setObjectName(QStringLiteral("catalogoOnlineProdutosEmpty"));
    _empty->setProperty("themeRole", QStringLiteral("hint"));
    _empty->setFont(robotoRegular(15));
    _empty->setAlignment(Qt::AlignCenter);
    _stack->addWidget(_empty);
    _pictures = new ListPictureSource(this);
    _rows = new CatalogueProductModel(_choice, this);
    EntityGridView::Options options;
    options.margins = QMargins(8, 0, 8, 8);
    // The delegate is given references to the model and the picture source, so both have to exist
    // before this line.
    _view = new EntityGridView(
        _rows, std::make_unique<CatalogueProductDelegate>(*_rows, *_pictures), options);
    _view->setObjectName(QStringLiteral("catalogoOnlineProdutosList"));
    connect(_view, &EntityGridView::triggered, this,
            [this](int row, const QString&, const QRect&) { toggleRow(row); });
    _stack->addWidget(_view);
    page->addWidget(_stack, 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(16, 8, 16, 16);
    _save = new CustomButtonWidget(
        Messages::text(QStringLiteral("save")), [this] { save(); }, this);
    _save->setObjectName(QStringLiteral("catalogoOnlineProdutosSave"));
    buttonRow->addWidget(_save);
    page->addLayout(buttonRow);

    // Two followers keep the work apart: a catalogue change may rebuild the rows, while a settings
    // store change touches just the save button.
    new ControllerFollower(this, {_d.catalogue}, [this] { reloadProducts(); });
    new ControllerFollower(this, {_d.store}, [this] { refreshSave(); });
    // Needs the stack, the empty label and the model, so it comes after all of them are built.
    reloadProducts();
    refreshSave();
    // After the first frame, as the list is asked for by a page already shown.
    QTimer::singleShot(0, this, &CatalogoOnlineProdutosScreen::opened);
}

CatalogoOnlineProdutosScreen::~CatalogoOnlineProdutosScreen() = default;

// The products are asked for on every opening, and a list already held stays on show meanwhile.
// Categories are loaded only when the directory has none.
void CatalogoOnlineProdutosScreen::opened() {
    runDetached(_d.catalogue->loadAllProducts(), QStringLiteral("produtos do catálogo online"));
    if (_d.categories && !_d.categories->categories())
        runDetached(_d.categories->loadCategories(), QStringLiteral("categorias"));
}

bool CatalogoOnlineProdutosScreen::showsProgress() const {
    return _stack->currentIndex() == 0;
}

void CatalogoOnlineProdutosScreen::reloadProducts() {
    // QList copies share their buffer until one is modified, so an equal data address and size
    // mean the same list without comparing products. A missing list always reaches setProducts(),
    // as an empty one.
    const std::optional<QList<Product>>& list = _d.catalogue->productList();
    // The same list again (a flag changed) keeps the rows and where the list is scrolled.
    if (!list || list->constData() != _rows->products().constData() ||
        list->size() != _rows->products().size())
        _rows->setProducts(list.value_or(QList<Product>()));
    // Runs even when the rows were kept, since the page to show also depends on whether the
    // controller has a list at all.
    showState();
}

void CatalogoOnlineProdutosScreen::applyFilter() {
    // Stands in for the chips when there are none, so the search text still filters.
    CategoryChipChoice none;
    _rows->setFilter((_chips ? _chips->choice() : none).nameFilter(_query));
    showState();
}

// The missing list is tested first: with no list the model has no rows either, and the page would
// claim to be empty while it is still waiting.
void CatalogoOnlineProdutosScreen::showState() {
    if (!_d.catalogue->productList()) {
        _stack->setCurrentIndex(0);
        return;
    }
    // Passes the full count and the filtered count, so an empty store can be told from a filter
    // without matches: 0 and 0 against, say, 40 and 0. No text means there are rows to show.
    const std::optional<QString> empty =
        CatalogueProductChoice::emptyText(_rows->products().size(), _rows->rowCount());
    if (empty) {
        _empty->setText(*empty);
        _stack->setCurrentIndex(1);
        return;
    }
    _stack->setCurrentIndex(2);
}

void CatalogoOnlineProdutosScreen::toggleRow(int row) {
    // The row counts within the filtered list: with 3 rows showing, 0 to 2 are accepted, and -1 or
    // 3 is ignored.
    if (row < 0 || row >= _rows->rowCount()) return;
    // The choice is given the product itself, not the row number, which changes meaning with each
    // filter.
    _choice.toggle(_rows->product(row));
    _rows->markChanged(row);
}

void CatalogoOnlineProdutosScreen::refreshSave() {
    _save->setEnabled(!_saving && !_d.store->catalogVisibilityLoading());
}

void CatalogoOnlineProdutosScreen::save() {
    if (_saving || _d.store->catalogVisibilityLoading()) return;
    // Set before the task is started, because a QCoro task runs at once up to its first suspension
    // and could finish within the call. Set afterwards, the flag would stay on and the button
    // disabled.
    _saving = true;
    refreshSave();
    runDetached(catalogueChoiceSent(QPointer<CatalogoOnlineProdutosScreen>(this),
                                    saveCatalogueProducts(_d.catalogue, _d.store, _choice),
                                    [this] {
                                        // Runs whether the send returned true or false, so a
                                        // refused save can be tried again.
                                        _saving = false;
                                        refreshSave();
                                    }),
                QStringLiteral("salvar os produtos do catálogo online"));
}
