/*
 * Shows suppliers as cards and closes with the one picked. Search text goes through the debounce
 * timer to load, which starts the controller's query as a detached task. The answer is not handed
 * back to the screen: rebuild, run by the follower on the controller, reads the loading flag and
 * the list from there and picks one of three stacked pages. A supplier made in the form arrives
 * through the openFormFlow coroutine, which closes this screen with it.
 */
#include "features/stock/screens/suppliers_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/screens/supplier_form_screen.h"
#include "features/stock/widgets/stock_search_field.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/debounce_timer.h"

// The initialisers read _deps, not the deps parameter, which has already been moved from. This
// relies on _deps being declared before _entries and _debounce in the class. Without a debounce
// factory in the dependencies, a QtDebounceTimer is used.
SuppliersScreen::SuppliersScreen(StockScreenDeps deps, QWidget* parent)
    : QWidget(parent),
      _deps(std::move(deps)),
      _entries(*_deps.entries),
      _debounce(_deps.debounce ? _deps.debounce() : std::make_unique<QtDebounceTimer>()) {
    setObjectName(QStringLiteral("suppliersScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    // Lets the screen itself hold the keyboard focus, so F5 also works when no child has it.
    setFocusPolicy(Qt::StrongFocus);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(QStringLiteral("Fornecedores"), true, {}, nullptr, this));
    auto* header = new QWidget(this);
    auto* headerRow = new QVBoxLayout(header);
    headerRow->setContentsMargins(12, 12, 12, 6);
    _search = new StockSearchField(QStringLiteral("Buscar fornecedor"), "supplierSearch", header);
    connect(_search, &StockSearchField::edited, this, &SuppliersScreen::searchSoon);
    connect(_search, &StockSearchField::cleared, this, [this] { searchSoon(QString()); });
    headerRow->addWidget(_search);
    page->addWidget(header);

    auto* body = new QWidget(this);
    _stack = new QStackedLayout(body);
    auto* loading = new QWidget(body);
    loading->setObjectName(QStringLiteral("suppliersLoading"));
    auto* centre = new QVBoxLayout(loading);
    centre->addWidget(new CircularProgressWidget(loading), 0, Qt::AlignCenter);
    // The order of the addWidget calls fixes the page numbers that rebuild and shownPart work
    // with: loading is 0, the empty state 1 and the grid 2.
    _stack->addWidget(loading);
    _stack->addWidget(buildEmptyState());
    _rows = new SupplierRows(this);
    EntityGridView::Options options;
    options.isGrid = true;
    // Room under the last card for the floating button.
    options.margins = QMargins(12, 6, 12, 90);
    _view =
        new EntityGridView(_rows, std::make_unique<SupplierCardDelegate>(*_rows), options, body);
    _view->setObjectName(QStringLiteral("suppliersList"));
    _view->setFrameShape(QFrame::NoFrame);
    // The 24 is the left and right margin of the grid, 12 each: a view 800 wide counts its columns
    // over 776.
    _view->setColumnsFor(
        [](const QWidget* view) { return SupplierCardDelegate::columnsFor(view->width() - 24); });
    // A trigger that names an action is ignored; one with an empty action chooses the card.
    connect(_view, &EntityGridView::triggered, this, [this](int row, const QString& action) {
        if (action.isEmpty()) choose(row);
    });
    _stack->addWidget(_view);
    page->addWidget(body, 1);

    CustomButtonWidget::Options fab;
    fab.icon = MaterialIcons::add;
    fab.radius = 24;
    // The button belongs to no layout, so that it can float over the cards; placeNewButton
    // positions it at each resize.
    _new = new CustomButtonWidget(
        QStringLiteral("Novo fornecedor"), [this] { openForm(); }, fab, this);
    _new->setObjectName(QStringLiteral("newSupplierButton"));
    _new->setFixedSize(220, 48);

    // The follower is attached before load, so a change during the query already reaches rebuild.
    // The direct rebuild shows what the controller holds at this moment.
    new ControllerFollower(this, {&_entries}, [this] { rebuild(); });
    rebuild();
    load(QString());
}

SuppliersScreen::~SuppliersScreen() {
    // The waiting callback captures this, so it must not fire once the screen is going away.
    _debounce->cancel();
}

// Made without a parent; adding it to the stacked layout gives it one, and with it an owner.
QWidget* SuppliersScreen::buildEmptyState() {
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("suppliersEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->addStretch(1);
    auto* icon = new QLabel(MaterialIcons::localShipping, empty);
    icon->setProperty("themeRole", QStringLiteral("disabledText"));
    icon->setFont(AppFonts::iconFont(56));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Nenhum fornecedor encontrado"), empty);
    title->setObjectName(QStringLiteral("suppliersEmptyTitle"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoMedium(16));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* hint = new QLabel(QStringLiteral("Use o botão abaixo pra cadastrar o primeiro."), empty);
    hint->setObjectName(QStringLiteral("suppliersEmptyHint"));
    hint->setProperty("themeRole", QStringLiteral("hint"));
    hint->setFont(robotoRegular(13));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    // With the stretch of 1 at the top, the text sits above the middle: of 300 spare pixels, 100
    // go above and 200 below.
    column->addStretch(2);
    return empty;
}

int SuppliersScreen::shownPart() const {
    return _stack->currentIndex();
}

void SuppliersScreen::searchSoon(const QString& text) {
    // The text is captured by value because the signal's argument is gone when the timer fires.
    // Typing "a", "ab", "abc" with gaps under 400 ms leads to one load, for "abc".
    _debounce->restart(searchDelayMs, [this, text] { load(text); });
}

// Blank text means no filter: "  " is passed as nullopt, while " abc " is passed as "abc".
void SuppliersScreen::load(const QString& text) {
    const QString trimmed = text.trimmed();
    runDetached(
        _entries.loadSuppliers(trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed)),
        QStringLiteral("fornecedores"));
}

void SuppliersScreen::rebuild() {
    // Returns before the rows are touched, so the previous cards stay in the model behind the
    // spinner until the loading ends.
    if (_entries.isLoadingSuppliers()) {
        _stack->setCurrentIndex(0);
        return;
    }
    // A list the controller does not have is treated as an empty one and shows the empty state.
    const QList<SupplierModel> suppliers = _entries.suppliers().value_or(QList<SupplierModel>());
    _rows->setRows(suppliers);
    _stack->setCurrentIndex(suppliers.isEmpty() ? 1 : 2);
}

void SuppliersScreen::choose(int row) {
    // The method is public and also takes rows from the view, so an index outside the model is
    // dropped instead of read.
    if (row < 0 || row >= _rows->rowCount()) return;
    Navigation::closeView(this, QVariant::fromValue(_rows->row(row)));
}

void SuppliersScreen::openForm() {
    // A QCoro task runs at once up to its first suspension, so _formOpen is already set when this
    // method returns and a second press opens no second form.
    if (_formOpen) return;
    runDetached(openFormFlow(this, _deps), QStringLiteral("novo fornecedor"));
}

// Static, with its arguments by value: the coroutine frame keeps its own copies and does not
// depend on the screen while the form is open.
QCoro::Task<> SuppliersScreen::openFormFlow(QPointer<SuppliersScreen> screen,
                                            StockScreenDeps deps) {
    screen->_formOpen = true;
    const QVariant made = co_await Navigation::showView(
        ViewKind::page, [deps] { return new SupplierFormScreen(deps); });
    // The screen may have been destroyed while the form was open; the QPointer is then null and no
    // member may be touched.
    if (!screen) co_return;
    screen->_formOpen = false;
    // A result that holds no supplier leaves the picker open, ready for another choice.
    if (made.canConvert<SupplierModel>()) Navigation::closeView(screen, made);
}

void SuppliersScreen::keyPressEvent(QKeyEvent* event) {
    // The desktop's pull-to-refresh, with the search as it stands.
    if (event->key() == Qt::Key_F5) return load(_search->text());
    QWidget::keyPressEvent(event);
}

void SuppliersScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeNewButton();
}

void SuppliersScreen::placeNewButton() {
    // Keeps 20 pixels to the right and bottom edges: on a screen of 1000 by 700 the 220 by 48
    // button goes to (760, 632).
    _new->move(width() - _new->width() - 20, height() - _new->height() - 20);
    // The grid is a sibling branch of the same parent, so the button has to be on top to be seen
    // and clicked.
    _new->raise();
}
