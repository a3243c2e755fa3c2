/*
 * Lets the user find products and put them in the cart. The search field and the category chips
 * write into one filter, refreshProducts turns it into positions for the card model, and followers
 * on the controllers repeat the matching refresh when something changes. Products reach the cart
 * by a card or by a code submitted in the search field; both go through
 * _adicionarComMultiplicador, except for scale labels, which carry their own value and bypass the
 * multiplier. Lookups and the multiplier dialog run detached, so the picker's coroutines check
 * after waiting that the widget still exists.
 */
#include "features/caixa/widgets/caixa_produto_picker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/dialog_frame.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/glyph_icon.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/list_picture_source.h"
#include "common/widgets/scaffold_background.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_sale_seams.h"
#include "features/caixa/widgets/caixa_produto_cards.h"
#include "features/category/controllers/category_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "platform/audio_player.h"
#include "theme/material_icons.h"
#include "util/text_normalize_helper.h"

namespace {

const QString clickSound = QStringLiteral("notification.mp3");
const QString alertSound = QStringLiteral("payment_request_alert.wav");

QPushButton* chip(const QString& text, bool checked, QWidget* parent, const QString& name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("themeRole", QStringLiteral("caixaChip"));
    button->setCheckable(true);
    button->setChecked(checked);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Hands back two things: the scroll area to place, and through row the layout inside it that takes
// the chips.
QWidget* chipStrip(QWidget* parent, QHBoxLayout*& row, const char* name) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QString::fromLatin1(name));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(44);
    auto* holder = new QWidget(scroll);
    setScaffoldBackground(holder);
    row = new QHBoxLayout(holder);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(6);
    scroll->setWidget(holder);
    return scroll;
}

// The search field, which the barcode scanner types into as well.
QLineEdit* newSearchField(QWidget* picker) {
    auto* search = new QLineEdit(picker);
    search->setObjectName(QStringLiteral("caixaPdvBusca"));
    search->setProperty("themeRole", QStringLiteral("fiscalField"));
    search->setPlaceholderText(QStringLiteral("Buscar produto ou bipar código..."));
    search->addAction(
        glyphIcon(MaterialIcons::search, picker->palette().color(QPalette::PlaceholderText), 20, 2),
        QLineEdit::LeadingPosition);
    search->setMinimumHeight(40);
    return search;
}

}  // namespace

CaixaProdutoPicker::CaixaProdutoPicker(CaixaPdvDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("caixaProdutoPicker"));
    setScaffoldBackground(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _search = newSearchField(this);
    // The filter keeps the normalised text and is applied at every change; Return passes on the
    // raw text, because it may be a code to look up.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        _filtro.busca = TextNormalizeHelper::normalize(text);
        refreshProducts();
    });
    connect(_search, &QLineEdit::returnPressed, this,
            [this] { _onSearchSubmitted(_search->text()); });
    _wideSearch = new QVBoxLayout;
    _wideSearch->setContentsMargins(8, 8, 8, 4);
    _wideSearch->addWidget(_search);
    column->addLayout(_wideSearch);

    _categorias = chipStrip(this, _categoriaRow, "caixaPdvCategorias");
    column->addWidget(_categorias);
    _subCategorias = chipStrip(this, _subCategoriaRow, "caixaPdvSubCategorias");
    _subCategorias->setFixedHeight(38);
    column->addWidget(_subCategorias);
    _divider = horizontalDivider(this);
    column->addWidget(_divider);

    _toolbar = new QWidget(this);
    _toolbar->setObjectName(QStringLiteral("caixaPdvToolbar"));
    _toolbarRow = new QHBoxLayout(_toolbar);
    _toolbarRow->setContentsMargins(8, 6, 8, 6);
    _toolbarRow->setSpacing(6);
    _multiplierChip =
        chip(QStringLiteral("1x"), false, _toolbar, QStringLiteral("caixaPdvMultiplicador"));
    connect(_multiplierChip, &QPushButton::clicked, this, [this] {
        // The click has already flipped the check. At 1x the chip would now look active, so it is
        // set back to what the multiplier says before the dialog opens.
        _multiplierChip->setChecked(_multiplicador >= 2);
        runDetached(askMultiplier(), QStringLiteral("caixa multiplier"));
    });
    _gridButton = glyphToolButton(MaterialIcons::gridView, "iconButton", 22, _toolbar,
                                  "caixaPdvGrade", QStringLiteral("Grade"));
    _listButton = glyphToolButton(MaterialIcons::list, "iconButton", 22, _toolbar, "caixaPdvLista",
                                  QStringLiteral("Lista"));
    for (QToolButton* b : {_gridButton, _listButton}) b->setCheckable(true);
    connect(_gridButton, &QToolButton::clicked, this, [this] { setGrid(true); });
    connect(_listButton, &QToolButton::clicked, this, [this] { setGrid(false); });
    _toolbarRow->addWidget(_multiplierChip);
    _toolbarRow->addWidget(_gridButton);
    _toolbarRow->addWidget(_listButton);
    column->addWidget(_toolbar);

    _pictures = new ListPictureSource(this);
    _model = new CaixaProdutoModel(this);
    EntityGridView::Options options;
    options.isGrid = true;
    options.listSpacing = 1;
    options.margins = QMargins(8, 8, 8, 8);
    _view = new EntityGridView(
        _model, std::make_unique<CaixaProdutoDelegate>(*_model, *_pictures, _deps.productImageBase),
        options, this);
    _view->setObjectName(QStringLiteral("caixaPdvProdutos"));
    _view->setGridSpacing(8);
    _view->setColumnsFor([](const QWidget* view) {
        const QWidget* window = view ? view->window() : nullptr;
        return CaixaPdvRules::colunasDaGrade(window ? window->width() : 0);
    });
    connect(_view, &EntityGridView::triggered, this,
            [this](int row, const QString&, const QRect&) { onTriggered(row); });
    connect(_view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { maybeLoadNextPage(); });
    _vazio = themedLabel(QStringLiteral("Nenhum produto encontrado."),
                         {"hint", 14, QFont::Normal, TextWrap::words}, this);
    _vazio->setObjectName(QStringLiteral("caixaPdvNenhumProduto"));
    _vazio->setAlignment(Qt::AlignCenter);
    _carregando = themedLabel(QStringLiteral("Carregando produtos…"),
                              {"hint", 14, QFont::Normal, TextWrap::words}, this);
    _carregando->setObjectName(QStringLiteral("caixaPdvCarregando"));
    _carregando->setAlignment(Qt::AlignCenter);
    column->addWidget(_view, 1);
    column->addWidget(_vazio, 1);
    column->addWidget(_carregando, 1);

    // A change of the cart only changes the units on the cards; the list is filtered again only
    // when the catalogue changes.
    new ControllerFollower(this, {_deps.caixa.caixa}, [this] { refreshUnits(); });
    auto* follower = new ControllerFollower(this, {}, [this] { refreshProducts(); });
    if (_deps.restaurant) follower->follow(_deps.restaurant);
    // Follows the products too, because which categories are offered depends on the loaded
    // products.
    auto* categories = new ControllerFollower(this, {}, [this] { refreshCategories(); });
    if (_deps.categories) categories->follow(_deps.categories);
    if (_deps.restaurant) categories->follow(_deps.restaurant);
    setNarrow(false);
    setGrid(true);
    refreshCategories();
    refreshProducts();
}

CaixaProdutoPicker::~CaixaProdutoPicker() = default;

// One search field serves both layouts: adding it to the other layout moves it there, text and
// connections included. The toolbar, and with it the multiplier and the grid and list buttons, is
// only shown when narrow.
void CaixaProdutoPicker::setNarrow(bool narrow) {
    _narrow = narrow;
    if (narrow) {
        _toolbarRow->insertWidget(0, _search, 1);
    } else {
        _wideSearch->addWidget(_search);
    }
    _toolbar->setVisible(narrow);
    // isHidden tells whether the strip itself was hidden; isVisible would also be false while the
    // picker is not on screen yet.
    _divider->setVisible(narrow && !_categorias->isHidden());
}

// Keeps the multiplier within 1 to 9, the values the dialog offers: 0 becomes 1 and 12 becomes 9.
// The chip counts as active from 2 on.
void CaixaProdutoPicker::setMultiplicador(int value) {
    _multiplicador = std::clamp(value, 1, 9);
    _multiplierChip->setText(QString::number(_multiplicador) + QLatin1Char('x'));
    _multiplierChip->setChecked(_multiplicador >= 2);
}

void CaixaProdutoPicker::setGrid(bool grid) {
    _grid = grid;
    _view->setGrid(grid);
    _gridButton->setChecked(grid);
    _listButton->setChecked(!grid);
}

// Shows one of three states: loading, nothing found, or the cards. The list is reached by address
// and not copied, because the model goes on pointing into the controller's list; this must run
// again whenever that list changes, which is what the follower is for.
void CaixaProdutoPicker::refreshProducts() {
    const std::optional<QList<Product>>* list =
        _deps.restaurant ? &_deps.restaurant->productList() : nullptr;
    const bool loaded = list && list->has_value();
    _carregando->setVisible(!loaded);
    if (!loaded) {
        // Leaves the model without a pointer to a list that has been dropped.
        _model->setRows(nullptr, {}, false);
        _view->hide();
        _vazio->hide();
        return;
    }
    const QList<Product>& produtos = **list;
    QList<int> rows = CaixaPdvRules::produtosVisiveis(produtos, _filtro);
    const bool empty = rows.isEmpty();
    _model->setRows(&produtos, std::move(rows), _deps.restaurant->isLoading());
    refreshUnits();
    _vazio->setVisible(empty);
    _view->setVisible(!empty);
}

// Adds up the cart lines of each product: lines with 2 and 1 units of the same product give 3,
// shown as "3x". Without a cash register the map is empty and no card has a badge.
void CaixaProdutoPicker::refreshUnits() {
    QHash<qint64, int> unidades;
    if (_deps.caixa.caixa)
        for (const CarrinhoItem& line : _deps.caixa.caixa->carrinho())
            unidades[line.productId] += line.quantidade;
    _model->setUnidades(std::move(unidades));
}

// Rebuilds both strips from nothing, so the checks come from the filter and not from the clicks.
// It runs for a change in either controller and after each selection.
void CaixaProdutoPicker::refreshCategories() {
    clearLayout(_categoriaRow);
    _categoriaIds.clear();
    const bool hasList = _deps.categories && _deps.categories->categoryList().has_value();
    QList<CategoryModel> offered;
    if (hasList) {
        // When used has no value, every category with an id is offered. The set holds ids as text,
        // so each id is converted before it is looked up.
        const std::optional<QSet<QString>> used = CaixaPdvRules::categoriasComProduto(
            _deps.restaurant ? _deps.restaurant->productList() : std::nullopt);
        for (const CategoryModel& category : *_deps.categories->categoryList())
            if (category.id && (!used || used->contains(QString::number(*category.id))))
                offered << category;
    }
    _categorias->setVisible(!offered.isEmpty());
    _divider->setVisible(_narrow && !offered.isEmpty());
    if (!offered.isEmpty()) {
        QPushButton* todos = chip(QStringLiteral("Todos"), !_filtro.categoria, this,
                                  QStringLiteral("caixaPdvCategoriaTodos"));
        connect(todos, &QPushButton::clicked, this, [this] { selectCategory(std::nullopt); });
        _categoriaRow->addWidget(todos);
        for (const CategoryModel& category : offered) {
            const qint64 id = *category.id;
            _categoriaIds << id;
            QPushButton* c = chip(category.name.value_or(QString()), _filtro.categoria == id, this,
                                  QStringLiteral("caixaPdvCategoria_") + QString::number(id));
            connect(c, &QPushButton::clicked, this, [this, id] { selectCategory(id); });
            _categoriaRow->addWidget(c);
        }
        _categoriaRow->addStretch(1);
    }
    clearLayout(_subCategoriaRow);
    // Sub-categories need a chosen category and a loaded, non-empty list. selectCategory only
    // starts that loading, so the strip depends on this method running again when the controller
    // changes.
    const bool subs = _filtro.categoria && _deps.categories &&
                      _deps.categories->subCategoryList() &&
                      !_deps.categories->subCategoryList()->isEmpty();
    _subCategorias->setVisible(subs);
    if (!subs) return;
    QPushButton* todas = chip(QStringLiteral("Todas"), !_filtro.subCategoria, this,
                              QStringLiteral("caixaPdvSubCategoriaTodas"));
    connect(todas, &QPushButton::clicked, this, [this] { selectSubCategory(std::nullopt); });
    _subCategoriaRow->addWidget(todas);
    for (const CategoryModel& sub : *_deps.categories->subCategoryList()) {
        if (!sub.id) continue;
        const qint64 id = *sub.id;
        QPushButton* c = chip(sub.name.value_or(QString()), _filtro.subCategoria == id, this,
                              QStringLiteral("caixaPdvSubCategoria_") + QString::number(id));
        connect(c, &QPushButton::clicked, this, [this, id] {
            // A second click on the chosen sub-category drops it: with 5 selected, clicking 5
            // clears the choice and clicking 8 moves it to 8.
            selectSubCategory(_filtro.subCategoria == id ? std::nullopt : std::optional(id));
        });
        _subCategoriaRow->addWidget(c);
    }
    _subCategoriaRow->addStretch(1);
}

void CaixaProdutoPicker::selectCategory(std::optional<qint64> id) {
    // A sub-category belongs to the category chosen before, so each change starts without one.
    _filtro.subCategoria.reset();
    if (!id || _filtro.categoria == id) {
        _filtro.categoria.reset();
    } else {
        _filtro.categoria = id;
        if (_deps.categories)
            runDetached(_deps.categories->getSubCategoryList(*id),
                        QStringLiteral("caixa sub-categories"));
    }
    refreshCategories();
    refreshProducts();
}

// Rebuilding the strips as well is what puts the chips' checks right, since a click only flips the
// chip it hit.
void CaixaProdutoPicker::selectSubCategory(std::optional<qint64> id) {
    _filtro.subCategoria = id;
    refreshCategories();
    refreshProducts();
}

void CaixaProdutoPicker::onTriggered(int row) {
    const Product* product = _model->product(row);
    // The loading row has no product, and an unavailable one must not be added from its card, so
    // both end here.
    if (!product || !_model->disponivel(row)) return;
    _adicionarComMultiplicador(*product);
}

// Asks for the next page once the view is scrolled to its end. isLoading stops scroll events that
// come while a page is on its way, and an unknown total, or 45 products loaded of 45, ends it too.
void CaixaProdutoPicker::maybeLoadNextPage() {
    QScrollBar* bar = _view->verticalScrollBar();
    if (bar->value() < bar->maximum() || !_deps.restaurant) return;
    RestaurantController& restaurant = *_deps.restaurant;
    if (restaurant.isLoading() || !restaurant.productList() || !restaurant.totalSize() ||
        restaurant.productList()->size() >= *restaurant.totalSize())
        return;
    // Advanced before the request, which reads its page number from the offset: from offset 1 the
    // request asks for page 2.
    restaurant.setOffset(restaurant.offset() + 1);
    restaurant.showBottomLoader();
    // The coroutine gets its values as parameters, which are kept in its frame; captures would die
    // with the temporary lambda while the request is still running.
    runDetached(
        [](RestaurantController* r, QString page) -> QCoro::Task<> {
            QCoro::Task<std::optional<int>> loading =
                r->getProductList(std::move(page), QStringLiteral("all"));
            co_await std::move(loading);
        }(&restaurant, QString::number(restaurant.offset())),
        QStringLiteral("caixa product page"));
}

// The shared way into the cart for cards and plain barcodes. A product with options goes to the
// customisation sheet and returns before the loop, so the multiplier is neither applied nor used
// up there.
void CaixaProdutoPicker::_adicionarComMultiplicador(const Product& product) {
    CaixaController* caixa = _deps.caixa.caixa;
    if (!caixa) return;
    if (CaixaPdvRules::temOpcoes(product)) {
        if (!_deps.customization) return;
        // The callback holds the controller and not the picker, so a finished line can still reach
        // the cart when the picker has gone; the controller must outlive the sheet.
        _deps.customization->showProductCustomizationSheet(
            product, std::nullopt,
            [caixa](CaixaCartModel line) { caixa->adicionarCartModelAoCarrinho(line); });
        return;
    }
    const double price = CaixaPdvRules::precoDeVenda(product);
    // At 3x the product is added three times, and the multiplier then falls back to 1x, so it
    // counts for one product only.
    for (int i = 0; i < _multiplicador; ++i)
        caixa->adicionarAoCarrinho(product.name.value_or(QString()), product.id.value_or(0), price);
    if (_multiplicador > 1) setMultiplicador(1);
}

void CaixaProdutoPicker::_onSearchSubmitted(const QString& text) {
    const QString code = text.trimmed();
    // Ordinary search words stop here; the filter has already handled them while they were typed.
    if (!CaixaPdvRules::ehCodigoLido(code)) return;
    runDetached(_processarCodigoLido(code), QStringLiteral("caixa barcode"));
}

void CaixaProdutoPicker::playSound(const QString& asset) {
    if (!_deps.audio) return;
    // One player for the picker's short sounds: a new sound cuts the previous one.
    if (!_player) _player = _deps.audio->create();
    if (_player) _player->play(asset);
}

// Ends the handling of a code, found or not: the next code is accepted and the focus returns to
// the field it will be typed into.
void CaixaProdutoPicker::codeDone() {
    _busy = false;
    _search->setFocus();
}

// Handles one code at a time; a code submitted during a lookup is dropped. code is taken by value
// because the caller's text is gone once the coroutine waits.
QCoro::Task<> CaixaProdutoPicker::_processarCodigoLido(QString code) {
    if (_busy) co_return;
    _busy = true;
    QPointer<CaixaProdutoPicker> self(this);
    try {
        // Scale labels are tried first, as they need a lookup by the product code inside them and
        // not by the whole number.
        if (const std::optional<ScaleBarcode> label = ScaleBarcode::tryParse(code)) {
            co_await _adicionarItemPesado(*label);
        } else if (_deps.restaurant) {
            const std::optional<Product> product =
                co_await _deps.restaurant->findProductByBarcode(code);
            // The picker may have been destroyed during the wait, so no member may be touched
            // before this check. The busy flag is gone with it.
            if (!self) co_return;
            if (!product) {
                playSound(alertSound);
                showCustomSnackBar(QStringLiteral("Código não encontrado: ") + code);
            } else {
                _adicionarComMultiplicador(*product);
                // Clearing sends textChanged, which filters the list again at once. product is a
                // copy held by the coroutine, so that refresh cannot invalidate it.
                _search->clear();
                _filtro.busca.clear();
                playSound(clickSound);
                showCustomSnackBar(
                    QStringLiteral("Adicionado: ") + product->name.value_or(QString()), false);
            }
        }
    } catch (const std::exception&) {
        showCustomSnackBar(QStringLiteral("Falha ao buscar o código."));
    }
    // Stands outside the try block, so a failed lookup also frees the picker for the next code.
    // The check is needed again because the scale branch waits on its own.
    if (self) self->codeDone();
}

// Adds one item for a scale label: the product is found by the code inside the label, and price
// and note are worked out from its selling price and the label's value. The multiplier is neither
// applied nor reset.
QCoro::Task<> CaixaProdutoPicker::_adicionarItemPesado(ScaleBarcode label) {
    if (!_deps.restaurant) co_return;
    QPointer<CaixaProdutoPicker> self(this);
    const std::optional<Product> product =
        co_await _deps.restaurant->findProductByBarcode(label.code);
    if (!self) co_return;
    if (!product) {
        playSound(alertSound);
        showCustomSnackBar(QStringLiteral("Produto da balança não encontrado (código ") +
                           label.code + QStringLiteral(")."));
        co_return;
    }
    const CaixaPdvRules::ItemPesado item =
        CaixaPdvRules::itemPesado(CaixaPdvRules::precoDeVenda(*product), label.value);
    const QString name = product->name.value_or(QString());
    if (_deps.caixa.caixa)
        _deps.caixa.caixa->adicionarAoCarrinho(name, product->id.value_or(0), item.preco,
                                               item.observacao);
    _search->clear();
    _filtro.busca.clear();
    playSound(clickSound);
    showCustomSnackBar(QStringLiteral("Adicionado: ") + name + QStringLiteral(" (") +
                           item.observacao + QLatin1Char(')'),
                       false);
}

QCoro::Task<> CaixaProdutoPicker::askMultiplier() {
    QPointer<CaixaProdutoPicker> self(this);
    // Copied so that the dialog's maker needs nothing from the picker.
    const int current = _multiplicador;
    // Made before it is awaited: GCC 12 destroys a temporary argument of an awaited call twice.
    QCoro::Task<QVariant> asking = Navigation::showView(ViewKind::dialog, [current]() -> QWidget* {
        auto* dialog = new QWidget;
        QVBoxLayout* column = DialogFrame::setUp(dialog, "caixaMultiplicadorDialog");
        column->addWidget(themedLabel(QStringLiteral("Quantidade"),
                                      {"bodyText", 18, QFont::Bold, TextWrap::words}, dialog));
        auto* grid = new QGridLayout;
        grid->setSpacing(8);
        for (int n = 1; n <= 9; ++n) {
            QPushButton* tile = chip(QString::number(n) + QLatin1Char('x'), n == current, dialog,
                                     QStringLiteral("caixaMultiplicador_") + QString::number(n));
            tile->setFixedSize(64, 48);
            QObject::connect(tile, &QPushButton::clicked, dialog,
                             [dialog, n] { Navigation::closeView(dialog, n); });
            // Fills three rows of three: 5 lands in row 1, column 1, and 9 in row 2, column 2.
            grid->addWidget(tile, (n - 1) / 3, (n - 1) % 3);
        }
        column->addLayout(grid);
        return dialog;
    });
    const QVariant chosen = co_await std::move(asking);
    if (!self) co_return;
    // Only an int counts as a choice. Without this test an empty result would read as 0 and reset
    // the multiplier to 1x.
    if (chosen.metaType() == QMetaType::fromType<int>()) setMultiplicador(chosen.toInt());
    _multiplierChip->setChecked(_multiplicador >= 2);
}
