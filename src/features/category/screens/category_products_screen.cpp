/*
 * Lists products with ticks that say which belong to one category, and saves the difference. The
 * form holds the ticks, filter and search text, the two controllers hold the data, and the widgets
 * are redrawn from both through rebuildList or, for a single tick, updateRow. Loading, saving and
 * the question before leaving are detached coroutines that hold the screen by QPointer and test it
 * after each await, because the screen may be destroyed meanwhile. The app bar's back button and
 * Escape share confirmarSaida, while a successful save closes directly.
 */
#include "features/category/screens/category_products_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/text_question_dialog.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/widgets/category_product_rows.h"
#include "features/category/widgets/category_search_field.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Asks before unsaved ticks are dropped; answers true only for "Descartar".
TextQuestion discardQuestion(const QString& message) {
    TextQuestion question;
    question.dialogName = QStringLiteral("categoryProductsDiscardDialog");
    question.title = CategoryProductsForm::discardTitle;
    question.text = message;
    question.noText = CategoryProductsForm::keepEditingLabel;
    question.yesText = CategoryProductsForm::discardLabel;
    question.titleName = QStringLiteral("discardTitle");
    question.textName = QStringLiteral("discardText");
    question.noName = QStringLiteral("discardKeepEditing");
    question.yesName = QStringLiteral("discardLeave");
    return question;
}

}  // namespace

// Both controllers in deps are dereferenced at once, so neither may be null.
CategoryProductsScreen::CategoryProductsScreen(CategoryModel category,
                                               std::optional<QString> parentName,
                                               CategoryScreenDeps deps, QWidget* parent)
    : QWidget(parent),
      _form(std::move(category), std::move(parentName)),
      _categories(*deps.categories),
      _products(*deps.products) {
    setObjectName(QStringLiteral("categoryProductsScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // Lets the screen itself take the focus, so that Escape and F5 reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    _appBar = new CustomAppBarWidget(
        _form.title(), true, [this] { confirmarSaida(); }, nullptr, this);
    page->addWidget(_appBar);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("categoryProductsHeader"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(15, 12, 15, 6);
    headerColumn->setSpacing(10);
    _search = new CategorySearchField(header);
    _search->lineEdit()->setObjectName(QStringLiteral("productSearchInput"));
    connect(_search, &CategorySearchField::textChanged, this, [this](const QString& text) {
        _form.setQuery(text);
        rebuildList();
    });
    headerColumn->addWidget(_search);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    const QList<std::pair<CategoryProductsFiltro, const char*>> filters = {
        {CategoryProductsFiltro::todos, "chipTodos"},
        {CategoryProductsFiltro::nesta, "chipNesta"},
        {CategoryProductsFiltro::semCategoria, "chipSemCategoria"}};
    for (const auto& [filtro, name] : filters) {
        auto* chip = new QPushButton(header);
        chip->setObjectName(QString::fromLatin1(name));
        chip->setProperty("themeRole", QStringLiteral("segment"));
        chip->setFont(robotoRegular(13));
        chip->setCursor(Qt::PointingHandCursor);
        // A plain copy for the lambda, since C++17 does not allow a structured binding to be
        // captured.
        const CategoryProductsFiltro chosen = filtro;
        connect(chip, &QPushButton::clicked, this, [this, chosen] {
            _form.setFiltro(chosen);
            rebuildList();
        });
        chips->addWidget(chip);
        // Keyed by the enum's number, which chip() uses for its lookup and updateHeaderAndButton
        // casts back to the filter.
        _chips.insert(static_cast<int>(filtro), chip);
    }
    chips->addStretch(1);
    headerColumn->addLayout(chips);
    page->addWidget(header);

    auto* body = new QWidget(this);
    _bodyColumn = new QVBoxLayout(body);
    _bodyColumn->setContentsMargins(0, 0, 0, 0);
    _rows = new CategoryProductRowsModel(this);
    EntityGridView::Options options;
    options.margins = QMargins(10, 0, 15, 10);
    _list = new EntityGridView(_rows, std::make_unique<CategoryProductRowDelegate>(*_rows),
                               options, body);
    _list->setObjectName(QStringLiteral("productsList"));
    _list->setFrameShape(QFrame::NoFrame);
    _list->hide();
    // The row number is valid only for the rows now shown, so it is turned into a product id
    // before going on. The wanted state is the opposite of what the row shows.
    connect(_list, &EntityGridView::triggered, this, [this](int row, const QString& action) {
        if (action == CategoryProductRowDelegate::tickAction)
            alternar(_rows->row(row).id, !_rows->row(row).ticked);
    });
    _bodyColumn->addWidget(_list, 1);
    page->addWidget(body, 1);

    auto* footer = new QWidget(this);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(15, 15, 15, 15);
    _save = new CustomButtonWidget(QStringLiteral("Salvar"), {}, footer);
    _save->setObjectName(QStringLiteral("saveProductsButton"));
    footerRow->addWidget(_save);
    // A child of the button outside any layout, so that it can lie over the button;
    // updateHeaderAndButton places it.
    auto* spinner = new CircularProgressWidget(_save);
    spinner->setObjectName(QStringLiteral("saveSpinner"));
    spinner->setProperty("themeRole", QStringLiteral("onVeilText"));
    spinner->setColor(Qt::white);
    spinner->setFixedSize(22, 22);
    spinner->hide();
    _saveSpinner = spinner;
    page->addWidget(footer);

    new ControllerFollower(this, {&_products, &_categories}, [this] { rebuildList(); });
    // Has to follow the building of all the widgets, since it reaches the search field, the rows,
    // the chips, the save button and its spinner.
    rebuildList();
    // The first load waits for the first frame, as the screen is shown before its data.
    QTimer::singleShot(0, this, [this] { carregar(false); });
}

CategoryProductsScreen::~CategoryProductsScreen() = default;

QPushButton* CategoryProductsScreen::chip(CategoryProductsFiltro filtro) const {
    return _chips.value(static_cast<int>(filtro));
}

// Starts the load without waiting for it. The first load passes false and F5 passes true.
void CategoryProductsScreen::carregar(bool forcar) {
    runDetached(carregarFlow(this, forcar), QStringLiteral("produtos da categoria"));
}

QCoro::Task<> CategoryProductsScreen::carregarFlow(QPointer<CategoryProductsScreen> screen,
                                                   bool forcar) {
    // Taken out before the await so that the controller can be named without going through the
    // screen.
    RestaurantController* products = &screen->_products;
    co_await CategoryProductsForm::carregar(products, &screen->_categories, forcar);
    if (!screen) co_return;
    // The form takes in the loaded products before the redraw, because rebuildList asks it whether
    // it is loaded and which products to list.
    screen->_form.aplicarCarga(products->productList());
    screen->rebuildList();
}

void CategoryProductsScreen::rebuildList() {
    // The widget that stands in for the list, either the spinner or the empty notice, is dropped
    // first, so two never share the column. It is hidden at once because deleteLater acts only
    // when control is back in the event loop.
    if (_content) {
        _bodyColumn->removeWidget(_content);
        _content->hide();
        _content->deleteLater();
        _content = nullptr;
    }
    const std::optional<QList<Product>>& products = _products.productList();
    _search->setHint(CategoryProductsForm::searchHint(products));

    QWidget* parent = _bodyColumn->parentWidget();
    // Until the form is loaded nothing is listed, even if the controller already has products.
    const QList<Product> listed = _form.isLoaded() ? _form.listed(products) : QList<Product>();
    QList<CategoryProductRow> rows;
    rows.reserve(listed.size());
    // A row is identified by its product's id, and rowOf dereferences it, so products without one
    // are left out.
    for (const Product& product : listed)
        if (product.id) rows.append(rowOf(product));
    _rows->setRows(std::move(rows));
    _list->setVisible(!listed.isEmpty());
    // One of three things fills the body: the spinner until the form is loaded, the notice when
    // filter and search leave nothing, or the list. In the last case _content stays null.
    if (!_form.isLoaded()) {
        auto* holder = new QWidget(parent);
        holder->setObjectName(QStringLiteral("productsLoading"));
        auto* centre = new QVBoxLayout(holder);
        centre->addStretch(1);
        centre->addWidget(new CircularProgressWidget(holder), 0, Qt::AlignCenter);
        centre->addStretch(1);
        _content = holder;
    } else if (listed.isEmpty()) {
        auto* empty = new QWidget(parent);
        empty->setObjectName(QStringLiteral("productsEmpty"));
        auto* centre = new QVBoxLayout(empty);
        centre->addStretch(1);
        auto* icon = new QLabel(MaterialIcons::searchOff, empty);
        icon->setProperty("themeRole", QStringLiteral("disabledText"));
        icon->setFont(AppFonts::iconFont(48));
        icon->setFixedHeight(48);
        icon->setAlignment(Qt::AlignCenter);
        centre->addWidget(icon);
        auto* text = new QLabel(_form.emptyText(), empty);
        text->setObjectName(QStringLiteral("productsEmptyText"));
        text->setProperty("themeRole", QStringLiteral("bodyText"));
        text->setFont(robotoRegular(14));
        text->setAlignment(Qt::AlignCenter);
        centre->addWidget(text);
        centre->addStretch(2);
        _content = empty;
    }
    if (_content) {
        _bodyColumn->addWidget(_content, 1);
        _content->show();
    }
    // Chip texts and the save button also depend on the form, so a full rebuild refreshes them
    // too.
    updateHeaderAndButton();
}

// The product must have an id; both callers check that first. The row is a copy of the form's
// state at this moment, so a later tick needs a new row.
CategoryProductRow CategoryProductsScreen::rowOf(const Product& product) const {
    return {*product.id, product.name.value_or(QString()), _form.subtitle(product, _categories),
            _form.isTicked(product), _form.isChanged(product)};
}

// Replaces one row and leaves the others alone, for a tick that does not change which products are
// listed.
void CategoryProductsScreen::updateRow(const Product& product) {
    if (product.id) _rows->updateRow(rowOf(product));
}

void CategoryProductsScreen::updateHeaderAndButton() {
    for (auto it = _chips.cbegin(); it != _chips.cend(); ++it) {
        const auto filtro = static_cast<CategoryProductsFiltro>(it.key());
        QPushButton* chip = it.value();
        chip->setText(_form.chipLabel(filtro));
        chip->setProperty("selected", _form.filtro() == filtro);
        // Qt does not apply a style sheet again when a dynamic property changes, so without this
        // pair the chip would keep its former look.
        chip->style()->unpolish(chip);
        chip->style()->polish(chip);
    }
    const bool saving = _form.isSaving();
    // While saving the label is blank, leaving the button's face to the spinner.
    _save->setLabel(saving ? QString() : _form.saveLabel());
    // An empty handler takes the action away whenever the form cannot save, so the button must be
    // refreshed after each change to the form's ticks or saving state.
    if (_form.canSave())
        _save->setOnPressed([this] { salvar(); });
    else
        _save->setOnPressed({});
    _saveSpinner->setVisible(saving);
    // Centred by hand from the button's present size: on a button of 200 by 50 the 22-pixel
    // spinner goes to (89, 14).
    if (saving)
        _saveSpinner->move((_save->width() - _saveSpinner->width()) / 2,
                           (_save->height() - _saveSpinner->height()) / 2);
}

// Looks the product up again by id, because the form needs the whole product. An id that is no
// longer in the controller's list changes nothing.
void CategoryProductsScreen::alternar(qint64 productId, bool ticked) {
    const std::optional<QList<Product>>& products = _products.productList();
    if (!products) return;
    for (const Product& product : *products) {
        // An optional without a value is unequal to every number, so products without an id are
        // passed over here.
        if (product.id != productId) continue;
        _form.alternar(product, ticked);
        // With the filter of this category's products an untick leaves the list at once.
        if (_form.filtro() == CategoryProductsFiltro::nesta)
            rebuildList();
        else {
            updateRow(product);
            updateHeaderAndButton();
        }
        return;
    }
}

void CategoryProductsScreen::salvar() {
    // The id is tested here because salvarFlow dereferences it without asking again.
    if (!_form.canSave() || !_form.category().id) return;
    runDetached(salvarFlow(this), QStringLiteral("salvar produtos da categoria"));
}

QCoro::Task<> CategoryProductsScreen::salvarFlow(QPointer<CategoryProductsScreen> screen) {
    CategoryController* categories = &screen->_categories;
    RestaurantController* products = &screen->_products;
    // Set and shown before the await, so the screen is already in its saving state while the
    // request runs.
    screen->_form.setSaving(true);
    screen->updateHeaderAndButton();
    const bool ok = co_await CategoryProductsForm::salvar(
        categories, products, screen->_form.adicionar(), *screen->_form.category().id,
        screen->_form.remover());
    // If the screen is gone the outcome is dropped, but the save itself has already completed.
    if (!screen) co_return;
    // On success the saving state is left on, as the page closes with true. On failure it is taken
    // back, and the screen stays open with its ticks for another try.
    if (ok) {
        screen->close(true);
        co_return;
    }
    screen->_form.setSaving(false);
    screen->updateHeaderAndButton();
}

void CategoryProductsScreen::confirmarSaida() {
    // With nothing to lose the screen closes at once with an empty result, which differs from the
    // true of a save.
    if (!_form.mustConfirmLeaving()) return close(QVariant());
    // A second Escape or back press while the question is open must not stack another one on it.
    if (_asking) return;
    runDetached(confirmarSaidaFlow(this), QStringLiteral("descartar alterações"));
}

QCoro::Task<> CategoryProductsScreen::confirmarSaidaFlow(QPointer<CategoryProductsScreen> screen) {
    screen->_asking = true;
    // Started before the await: GCC 12 destroys an aggregate argument of an awaited call twice.
    QCoro::Task<bool> asked = askTextQuestion(discardQuestion(screen->_form.discardMessage()));
    const bool discard = co_await std::move(asked);
    if (!screen) co_return;
    // Cleared whatever the answer, so that after choosing to keep editing the next attempt to
    // leave asks again.
    screen->_asking = false;
    if (discard) screen->close(QVariant());
}

void CategoryProductsScreen::close(const QVariant& result) {
    Navigation::back(result);
}

void CategoryProductsScreen::keyPressEvent(QKeyEvent* event) {
    // Escape takes the same route as the back button, so unsaved ticks are asked about here as
    // well.
    if (event->key() == Qt::Key_Escape) return confirmarSaida();
    // The desktop's pull-to-refresh: the ticks start over from what the server holds.
    if (event->key() == Qt::Key_F5) return carregar(true);
    QWidget::keyPressEvent(event);
}
