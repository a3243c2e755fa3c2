/*
 * Shows the stock count draft that StockBalanceController holds and sends each edit back to it.
 * The widgets keep no copy of the draft that counts: rebuild() reads the controller again and
 * refills the title, group label, counted rows and form. Work that has to wait (loading names,
 * opening a count, leaving, choosing groups, going to the summary) runs in static coroutines that
 * get the screen as a QPointer and test it after an await before touching it again, as the screen
 * may be gone by then. _loading picks the visible page, and _leaving keeps a second way out from
 * starting while one is under way.
 */
#include "features/stock/screens/stock_balance_create_screen.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>

#include "common/controller_follower.h"
#include "common/widgets/back_request.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/progress_dialog.h"
#include "features/stock/controllers/stock_balance_controller.h"
#include "features/stock/helpers/stock_balance_look.h"
#include "features/stock/screens/stock_balance_group_picker_screen.h"
#include "features/stock/screens/stock_balance_uncounted_screen.h"
#include "features/stock/screens/stock_list_body.h"
#include "features/stock/widgets/stock_balance_product_form.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Ties the row button to its handler: the delegate's action is created with this id and the
// triggered slot in buildCountedList() compares against it.
const QString countedRemove = QStringLiteral("remove");

QFrame* createLine(const char* role, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("themeRole", QLatin1String(role));
    return line;
}

// rebuild() asks for this again each time, since a count opened by id may only become the
// controller's edited balance once editFlow() has loaded it.
QString createTitle(const StockBalanceController& balances) {
    return balances.editingBalanceId() ? QStringLiteral("Editar balanço")
                                       : QStringLiteral("Balanço de estoque");
}

}  // namespace

// _deps is filled first because _balances is bound through it; the deps parameter has been moved
// from by then. deps.balances is dereferenced here, so it must not be null.
StockBalanceCreateScreen::StockBalanceCreateScreen(StockBalanceScreenDeps deps,
                                                   std::optional<qint64> id, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _balances(*_deps.balances) {
    setObjectName(QStringLiteral("stockBalanceCreateScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    _bar = new CustomAppBarWidget(
        createTitle(_balances), true, [this] { requestLeave(); }, nullptr, this);
    page->addWidget(_bar);

    auto* body = new QWidget(this);
    // The order of adding fixes the page indexes that rebuild() uses: 0 is the spinner, 1 the
    // content.
    _pages = new QStackedLayout(body);
    auto* loading = new QWidget(body);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new CircularProgressWidget(loading), 0, Qt::AlignCenter);
    loading->setObjectName(QStringLiteral("balanceCreateLoading"));
    _pages->addWidget(loading);

    auto* content = new QWidget(body);
    _split = new QBoxLayout(QBoxLayout::LeftToRight, content);
    _split->setContentsMargins(0, 0, 0, 0);
    _split->setSpacing(0);
    auto* left = new QWidget(content);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    leftColumn->addWidget(buildHeader());
    leftColumn->addWidget(createLine("divider", left));
    leftColumn->addWidget(buildCountedList(), 1);
    // placeLayout() sets stretches by position in this box: 0 is the left column, 1 and 2 are the
    // two lines, 3 is the form's scroll area. Inserting a widget here means changing those numbers
    // too.
    _split->addWidget(left, 1);
    _lineBetween = createLine("verticalDivider", content);
    _split->addWidget(_lineBetween);
    _lineAbove = createLine("divider", content);
    _split->addWidget(_lineAbove);
    _formScroll = new QScrollArea(content);
    _formScroll->setObjectName(QStringLiteral("balanceFormScroll"));
    _formScroll->setFrameShape(QFrame::NoFrame);
    _formScroll->setWidgetResizable(true);
    _formScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _form = new StockBalanceProductForm(
        _balances, _deps.searchProduct, [this] { goToSummary(); }, _formScroll);
    _formScroll->setWidget(_form);
    _split->addWidget(_formScroll);
    _pages->addWidget(content);
    page->addWidget(body, 1);

    onBackRequest(this, [this] { requestLeave(); });
    // Handlers such as the row's remove button and groupsFlow() change the controller and call no
    // rebuild themselves; they rely on this follower to bring the change onto the screen.
    new ControllerFollower(this, {&_balances}, [this] { rebuild(); });
    // Set before the first rebuild(), so that a count opened by id starts on the spinner instead
    // of flashing the form. Without an id it stays false and the form shows at once.
    _loading = id.has_value();
    rebuild();
    placeLayout();
    // Runs beside the optional editFlow() below; neither waits for the other, so the names can
    // arrive before or after the count being edited.
    runDetached(namesFlow(this), QStringLiteral("nomes dos grupos do balanço"));
    if (id) runDetached(editFlow(this, *id), QStringLiteral("abrir balanço para edição"));
}

StockBalanceCreateScreen::~StockBalanceCreateScreen() = default;

QWidget* StockBalanceCreateScreen::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("balanceGroupsHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 12, 12, 12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Grupos"), header);
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoBold(15));
    texts->addWidget(title);
    _groupsLabel = new QLabel(header);
    _groupsLabel->setObjectName(QStringLiteral("balanceGroupsLabel"));
    _groupsLabel->setProperty("themeRole", QStringLiteral("hint"));
    _groupsLabel->setFont(robotoRegular(12));
    // An explicit minimum replaces the one a label derives from its text, so a long list of groups
    // cannot force the column wider.
    _groupsLabel->setMinimumWidth(1);
    texts->addWidget(_groupsLabel);
    row->addLayout(texts, 1);
    _changeGroups = new QPushButton(QStringLiteral("Alterar"), header);
    _changeGroups->setObjectName(QStringLiteral("balanceChangeGroups"));
    _changeGroups->setProperty("themeRole", QStringLiteral("textButton"));
    _changeGroups->setFont(robotoMedium(14));
    _changeGroups->setCursor(Qt::PointingHandCursor);
    connect(_changeGroups, &QPushButton::clicked, this, &StockBalanceCreateScreen::changeGroups);
    row->addWidget(_changeGroups);
    return header;
}

// The rows model is handed to both the view and its delegate, so both read the same lines.
// rebuild() later replaces its contents without recreating either of them.
QWidget* StockBalanceCreateScreen::buildCountedList() {
    _countedRows = new StockLineRows(this);
    StockLineDelegate::RowAction remove{countedRemove, MaterialIcons::close,
                                        QStringLiteral("Remover")};
    _countedView = new EntityGridView(
        _countedRows, std::make_unique<StockLineDelegate>(*_countedRows, std::move(remove)),
        EntityGridView::Options{});
    _countedView->setObjectName(QStringLiteral("balanceCountedList"));
    connect(_countedView, &EntityGridView::triggered, this,
            [this](int row, const QString& action, const QRect&) {
                // The row number serves directly as the draft index. That holds because rebuild()
                // makes one line per draft item, in the same order; sorting or filtering the lines
                // would remove the wrong product.
                if (action == countedRemove) _balances.removeDraftItem(row);
            });
    _countedBody = new StockListBody(
        _countedView, QStringLiteral("Nenhum produto adicionado"), [] {}, this);
    _countedBody->setEmptyHint(MaterialIcons::inventory,
                               QStringLiteral("Busque um produto e informe a quantidade contada."),
                               true);
    return _countedBody;
}

// The limit itself counts as wide: a width of 760 is side by side, 759 is stacked.
bool StockBalanceCreateScreen::isSideBySide() const {
    return width() >= sideBySideFrom;
}

// Switches one box between row and column rather than building two layouts, so the form keeps its
// typed state across a resize. Each branch has to undo the size limits and stretches that the
// other one set.
void StockBalanceCreateScreen::placeLayout() {
    const bool side = isSideBySide();
    _split->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _lineBetween->setVisible(side);
    _lineAbove->setVisible(!side);
    if (side) {
        // A fixed width sets both the minimum and the maximum to 380, so at 760 wide the list and
        // the line share the other 380. The stacked branch has to lift both limits again.
        _formScroll->setFixedWidth(formWidth);
        _formScroll->setMinimumHeight(0);
        _formScroll->setMaximumHeight(QWIDGETSIZE_MAX);
        _split->setStretch(0, 1);
        _split->setStretch(3, 0);
    } else {
        _formScroll->setMinimumWidth(0);
        _formScroll->setMaximumWidth(QWIDGETSIZE_MAX);
        // Stacked, the spare height is shared 2 to 3: of 500 pixels, about 200 go to the list and
        // 300 to the form.
        _split->setStretch(0, 2);
        _split->setStretch(3, 3);
    }
}

void StockBalanceCreateScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLayout();
}

// Touches the bar, pages, label, list and form, so the constructor may call it only after all of
// them exist. It redraws everything from the controller, which makes it fine to call repeatedly.
void StockBalanceCreateScreen::rebuild() {
    _bar->setTitle(createTitle(_balances));
    _pages->setCurrentIndex(_loading ? 0 : 1);
    _groupsLabel->setText(_balances.categoriesLabel());
    const QList<StockBalanceDraftItem> items = _balances.draftItems();
    QList<StockLine> lines;
    lines.reserve(items.size());
    for (const StockBalanceDraftItem& item : items) {
        StockLine line;
        line.title = item.name;
        line.titleLines = 2;
        // The formatted quantity and the unit become one text: a quantity shown as "12" with the
        // unit "UN" reads "12 UN".
        line.value = StockBalanceLook::quantity(item.countedQuantity) + u' ' + item.unit;
        line.valueBold = true;
        lines.append(std::move(line));
    }
    _countedRows->setRows(std::move(lines));
    _countedBody->show(items.isEmpty() ? StockListBody::Shown::empty : StockListBody::Shown::list,
                       false, false);
    _form->refresh();
}

// Leaves without asking. _leaving stays set, so a back request that arrives while the view is
// closing is ignored.
void StockBalanceCreateScreen::close() {
    _leaving = true;
    Navigation::closeView(this);
}

// Without a names helper the maps stay empty. Otherwise both results are stored together after the
// second await, so the screen never holds names without their products. The form gets only the
// group names; the rest waits for the uncounted products page in summaryFlow().
QCoro::Task<> StockBalanceCreateScreen::namesFlow(QPointer<StockBalanceCreateScreen> screen) {
    StockCategoryNamesHelper* helper = screen->_deps.names;
    if (!helper) co_return;
    StockCategoryNames names = co_await helper->loadStockCategoryNames();
    if (!screen) co_return;
    StockProductsById products = co_await helper->loadProductById();
    if (!screen) co_return;
    screen->_names = std::move(names);
    screen->_products = std::move(products);
    screen->_form->setGroupNames(screen->_names.groupNames);
}

QCoro::Task<> StockBalanceCreateScreen::editFlow(QPointer<StockBalanceCreateScreen> screen,
                                                 qint64 id) {
    const std::optional<QString> error = co_await screen->_balances.loadBalanceForEditing(id);
    if (!screen) co_return;
    // _loading belongs to the screen, not the controller, so the page switch needs its own
    // rebuild().
    screen->_loading = false;
    screen->rebuild();
    if (!error) co_return;
    showCustomSnackBar(*error);
    screen->close();
}

// An empty draft has nothing to lose and closes at once; otherwise leaveFlow() asks first.
void StockBalanceCreateScreen::requestLeave() {
    if (_leaving) return;
    if (_balances.draftItems().isEmpty()) return close();
    runDetached(leaveFlow(this), QStringLiteral("sair do balanço"));
}

QCoro::Task<> StockBalanceCreateScreen::leaveFlow(QPointer<StockBalanceCreateScreen> screen) {
    StockBalanceController* balances = &screen->_balances;
    const bool editing = balances->editingBalanceId().has_value();
    // Held while the question is open, so that pressing back again cannot start a second one.
    screen->_leaving = true;
    ConfirmationDialogWidget::Options question;
    question.icon = QStringLiteral("assets/image/warning.png");
    question.title = QStringLiteral("Sair sem salvar?");
    question.description = StockBalanceLook::leaveQuestion(editing, balances->draftItems().size());
    question.leftButtonText = QStringLiteral("Salvar");
    question.rightButtonText = QStringLiteral("Descartar");
    // The flow decides by these strings, not by yes or no: here "yes" discards and "no" saves. A
    // dialog closed without either answer gives another text, and the screen stays open.
    question.onYes = [] { Navigation::back(QStringLiteral("discard")); };
    question.onNo = [] { Navigation::back(QStringLiteral("save")); };
    // Started before the await: GCC 12 destroys an aggregate argument of an awaited call twice.
    QCoro::Task<QVariant> shown = ConfirmationDialogWidget::show(std::move(question));
    const QString answer = (co_await std::move(shown)).toString();
    if (!screen) co_return;
    screen->_leaving = false;
    if (answer == QLatin1String("discard")) {
        // The draft lives in the controller, which this screen only refers to, so closing alone
        // would not clear it.
        balances->clearDraft();
        screen->close();
        co_return;
    }
    if (answer != QLatin1String("save")) co_return;
    // Blocks the way out again while the save runs. On an error it is released and the screen
    // stays open with its draft, so the user can try again.
    screen->_leaving = true;
    const QString status = StockBalanceStatus::pending;
    const std::optional<QString> error = co_await balances->submitBalance(status);
    if (!screen) co_return;
    screen->_leaving = false;
    if (error) {
        showCustomSnackBar(*error);
        co_return;
    }
    showCustomSnackBar(StockBalanceLook::savedPending(editing), false);
    screen->close();
}

void StockBalanceCreateScreen::changeGroups() {
    runDetached(groupsFlow(this), QStringLiteral("grupos do balanço"));
}

// The picker gets copies of the deps and of the current choice, so its factory does not depend on
// this screen.
QCoro::Task<> StockBalanceCreateScreen::groupsFlow(QPointer<StockBalanceCreateScreen> screen) {
    const StockBalanceScreenDeps deps = screen->_deps;
    const QList<qint64> chosen = screen->_balances.selectedCategoryIds();
    const ViewFactory picker = [deps, chosen] {
        return new StockBalanceGroupPickerScreen(deps, chosen);
    };
    QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::page, picker);
    const QVariant answer = co_await std::move(shown);
    // A picker left without confirming returns no list, and the old choice stays. The type is
    // tested rather than the length, so a confirmed empty list is still applied.
    if (!screen || answer.metaType() != QMetaType::fromType<QList<qint64>>()) co_return;
    const QList<qint64> ids = answer.value<QList<qint64>>();
    screen->_balances.setSelectedCategories(ids, StockBalanceController::groupsLabel(ids.size()));
}

// Does nothing with an empty draft or while a preview is already loading.
void StockBalanceCreateScreen::goToSummary() {
    if (_balances.draftItems().isEmpty() || _balances.isLoadingPreview()) return;
    runDetached(summaryFlow(this), QStringLiteral("resumo do balanço"));
}

QCoro::Task<> StockBalanceCreateScreen::summaryFlow(QPointer<StockBalanceCreateScreen> screen) {
    StockBalanceController* balances = &screen->_balances;
    std::optional<ProgressDialog> progress;
    // Kept in an optional so it can end before the next page opens; on an early return it goes
    // with the coroutine.
    progress.emplace();
    const QList<StockBalanceItemResult> uncounted = co_await balances->findUncountedProducts();
    if (!screen) co_return;
    progress.reset();
    if (!uncounted.isEmpty()) {
        const StockBalanceScreenDeps deps = screen->_deps;
        const StockCategoryNames names = screen->_names;
        const StockProductsById products = screen->_products;
        // Names and products are whatever namesFlow() has stored so far, and empty if it has not
        // finished.
        const ViewFactory list = [deps, uncounted, names, products] {
            return new StockBalanceUncountedScreen(deps, uncounted, names.groupNames,
                                                   names.subgroupNames, products);
        };
        QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::page, list);
        // The page's result is not read: once it closes, the flow goes on to the preview.
        co_await std::move(shown);
        if (!screen) co_return;
    }
    const std::optional<QString> error = co_await balances->loadPreview();
    if (!screen) co_return;
    if (error) {
        showCustomSnackBar(*error);
        co_return;
    }
    // Reached only once the preview has loaded without an error.
    Navigation::toNamed(RouteHelper::getStockBalanceSummaryRoute());
}
