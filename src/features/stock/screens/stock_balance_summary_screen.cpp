/*
 * Shows one stock balance in either of two modes: the draft preview kept by the controller, or a
 * saved balance loaded by its id. Whatever happens, rebuild picks the page from the current state:
 * a message, a spinner, or the lines with their status band and buttons. The buttons start
 * coroutines that ask first where the step can't be undone, call the controller, and close the
 * view on success or show the error and stay. The view closes with a bool that tells the opener
 * whether its list is out of date. Each flow holds the screen in a QPointer and tests it after a
 * wait before touching it.
 */
#include "features/stock/screens/stock_balance_summary_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/back_request.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/controllers/stock_balance_controller.h"
#include "features/stock/helpers/stock_balance_look.h"
#include "features/stock/widgets/stock_icon_button.h"
#include "features/stock/widgets/stock_question.h"
#include "features/stock/widgets/stock_tint_band.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Shared by the draft and the saved balance, which finalize through different controller calls but
// ask the same question.
const QString finalizeTitle = QStringLiteral("Finalizar balanço?");
const QString finalizeText = QStringLiteral(
    "O estoque de cada produto será ajustado para a quantidade contada. Essa ação "
    "não pode ser desfeita.");
const QString finalizedMessage = QStringLiteral("Balanço finalizado e estoque ajustado.");

QFrame* summaryLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("themeRole", QStringLiteral("divider"));
    return line;
}

// A label takes the colour of another role.
void summaryRole(QWidget* label, const QString& role) {
    // Skipping an unchanged role matters because rebuild comes here on every controller change,
    // and polishing a widget again is not free.
    if (label->property("themeRole").toString() == role) return;
    label->setProperty("themeRole", role);
    // Qt doesn't match style sheet rules again when a dynamic property changes, so without this
    // pair the label would keep its old colour.
    label->style()->unpolish(label);
    label->style()->polish(label);
}

}  // namespace

// The id is what separates a saved balance from a draft: with one, loadFlow fetches the detail;
// without one, nothing is loaded here. As in the list screen, _balances is bound from _deps, which
// must be declared first and hold a controller.
StockBalanceSummaryScreen::StockBalanceSummaryScreen(StockBalanceScreenDeps deps,
                                                     std::optional<qint64> id, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _balances(*_deps.balances), _id(id) {
    setObjectName(QStringLiteral("stockBalanceSummaryScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    _edit = stockIconButton(MaterialIcons::edit, QStringLiteral("Editar contagem"),
                            "balanceEditButton", this);
    connect(_edit, &QToolButton::clicked, this, &StockBalanceSummaryScreen::openEdit);
    page->addWidget(new CustomAppBarWidget(
        QStringLiteral("Resumo do balanço"), true, [this] { leave(); }, _edit, this));

    auto* centre = new QHBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    // The two spacers have no stretch, so the column takes all the width until it reaches the
    // maximum set in resizeEvent. Past that they share the rest and keep it centred.
    centre->addStretch(0);
    _column = new QWidget(this);
    _column->setObjectName(QStringLiteral("balanceSummaryBody"));
    // The order of adding is the index used elsewhere: 0 is the whole-page message, 1 the spinner,
    // 2 the content. A page put in between would break rebuild, showMessage, showLines and
    // messageTitle.
    _pages = new QStackedLayout(_column);
    _pages->addWidget(buildMessage(_column, _pageBadge, _pageTitle, _pageText));
    auto* loading = new QWidget(_column);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new CircularProgressWidget(loading), 0, Qt::AlignCenter);
    _pages->addWidget(loading);
    _pages->addWidget(buildContent(_column));
    centre->addWidget(_column, 1);
    centre->addStretch(0);
    page->addLayout(centre, 1);

    // Back requests take the same way out as the app bar's arrow, so the opener gets the changed
    // flag in both cases.
    onBackRequest(this, [this] { leave(); });
    new ControllerFollower(this, {&_balances}, [this] { rebuild(); });
    // This first pass needs the widgets from buildContent and buildMessage, so it must follow
    // them. loadFlow then rebuilds on its own, before and after its wait.
    rebuild();
    if (_id) runDetached(loadFlow(this), QStringLiteral("resumo de um balanço"));
}

StockBalanceSummaryScreen::~StockBalanceSummaryScreen() = default;

// Builds an icon, a title and a text centred in the free height. The pointers are passed by
// reference so the same code can fill two sets of members: the whole-page message and the one that
// stands in for the lines.
QWidget* StockBalanceSummaryScreen::buildMessage(QWidget* parent, StockTintBadge*& badge,
                                                 QLabel*& title, QLabel*& text) {
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setSpacing(10);
    column->addStretch(1);
    badge = new StockTintBadge(MaterialIcons::inventory2, QStringLiteral("primaryText"), 72, block);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    title = new QLabel(block);
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoBold(16));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    text = new QLabel(block);
    text->setProperty("themeRole", QStringLiteral("hint"));
    text->setFont(robotoRegular(13));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch(1);
    return block;
}

// Stacks the status band, the lines and the button bar. It only creates them; rebuild and
// rebuildButtons decide later what is visible and what it says.
QWidget* StockBalanceSummaryScreen::buildContent(QWidget* parent) {
    auto* content = new QWidget(parent);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _band = new StockTintBand(QStringLiteral("stockOrangeText"), false, content);
    _band->setObjectName(QStringLiteral("balanceStatusBand"));
    auto* bandRow = new QHBoxLayout(_band);
    bandRow->setContentsMargins(16, 12, 16, 12);
    bandRow->setSpacing(10);
    _bandIcon = new QLabel(_band);
    _bandIcon->setFont(AppFonts::iconFont(20));
    bandRow->addWidget(_bandIcon);
    _bandText = new QLabel(_band);
    _bandText->setObjectName(QStringLiteral("balanceStatusText"));
    _bandText->setFont(robotoMedium(14));
    // An explicit minimum overrides the label's own hint, so a long status text can be squeezed
    // instead of forcing the window to stay wide.
    _bandText->setMinimumWidth(1);
    bandRow->addWidget(_bandText, 1);
    column->addWidget(_band);
    _bandLine = summaryLine(content);
    column->addWidget(_bandLine);

    auto* lines = new QWidget(content);
    // Here index 0 is the list of lines and 1 the inline message, again by order of adding.
    _linesStack = new QStackedLayout(lines);
    _rows = new StockLineRows(this);
    _view = new EntityGridView(_rows, std::make_unique<StockLineDelegate>(*_rows),
                               EntityGridView::Options{}, lines);
    _view->setObjectName(QStringLiteral("balanceSummaryLines"));
    _view->setFrameShape(QFrame::NoFrame);
    _linesStack->addWidget(_view);
    _linesStack->addWidget(buildMessage(lines, _inlineBadge, _inlineTitle, _inlineText));
    column->addWidget(lines, 1);

    _buttons = new QWidget(content);
    _buttons->setObjectName(QStringLiteral("balanceSummaryButtons"));
    auto* bottom = new QVBoxLayout(_buttons);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addWidget(summaryLine(_buttons));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 12, 16, 16);
    row->setSpacing(12);
    // The three buttons start without a handler; rebuildButtons gives them one that fits the mode
    // and takes it away while the controller is busy.
    _save = new CustomButtonWidget(QStringLiteral("Salvar"), {}, _buttons);
    _save->setObjectName(QStringLiteral("balanceSaveButton"));
    _save->setProperty("themeRole", QStringLiteral("stockSoftButton"));
    row->addWidget(_save, 1);
    _discard = new CustomButtonWidget(QStringLiteral("Descartar"), {}, _buttons);
    _discard->setObjectName(QStringLiteral("balanceDiscardButton"));
    _discard->setProperty("themeRole", QStringLiteral("stockErrorButton"));
    row->addWidget(_discard, 1);
    _finalize = new CustomButtonWidget(QStringLiteral("Finalizar"), {}, _buttons);
    _finalize->setObjectName(QStringLiteral("balanceFinalizeButton"));
    row->addWidget(_finalize, 1);
    bottom->addLayout(row);
    column->addWidget(_buttons);
    return content;
}

// Answers the title only of a message that is on view. The inline one counts only when the content
// page is in front, since its stack keeps its index while hidden; the spinner and a filled list
// give an empty text.
QString StockBalanceSummaryScreen::messageTitle() const {
    if (_pages->currentIndex() == 0) return _pageTitle->text();
    if (_pages->currentIndex() == 2 && _linesStack->currentIndex() == 1)
        return _inlineTitle->text();
    return {};
}

// The inline variant switches only the inner stack, so the caller must already have brought the
// content page forward, as showLines does.
void StockBalanceSummaryScreen::showMessage(bool wholePage, const QString& icon,
                                            const QString& title, const QString& text) {
    if (wholePage) {
        _pages->setCurrentIndex(0);
        _pageBadge->setIcon(icon);
        _pageTitle->setText(title);
        _pageText->setText(text);
        return;
    }
    _linesStack->setCurrentIndex(1);
    _inlineBadge->setIcon(icon);
    _inlineTitle->setText(title);
    _inlineText->setText(text);
}

void StockBalanceSummaryScreen::showLines(const QList<StockBalanceItemResult>& items) {
    _pages->setCurrentIndex(2);
    if (items.isEmpty()) {
        // Forgetting the last items makes the next non-empty list fill the rows again.
        _shownItems.reset();
        showMessage(false, MaterialIcons::inventory2,
                    QStringLiteral("Nenhum produto neste balanço"),
                    QStringLiteral("Nada foi contado nesta contagem."));
        return;
    }
    // This comes before the comparison because the inline message may be in front even when the
    // items turn out to be the same.
    _linesStack->setCurrentIndex(0);
    // Rebuild runs on every controller change, also those that only concern the busy state. Equal
    // items leave the model alone, so the lines aren't built again for nothing.
    if (_shownItems == items) return;
    _shownItems = items;
    QList<StockLine> lines;
    lines.reserve(items.size());
    for (const StockBalanceItemResult& item : items) {
        StockLine line;
        line.title = item.name;
        line.titleLines = 2;
        line.subtitle = item.categoryName.value_or(QString());
        // The value is the difference followed by the unit, in a role chosen from that same
        // difference, while the note below carries the system and counted quantities.
        line.value = StockBalanceLook::difference(item.difference) + u' ' + item.unit;
        line.valueRole = StockBalanceLook::differenceRole(item.difference);
        line.valueBold = true;
        line.note = StockBalanceLook::systemAndCounted(item);
        lines.append(std::move(line));
    }
    _rows->setRows(std::move(lines));
}

// The order of the cases matters. A draft is settled first because it has no loaded detail, and
// loading comes before the test of _loaded, because an absent detail means failure only once the
// load has ended. The band and its line belong to saved balances alone.
void StockBalanceSummaryScreen::rebuild() {
    // Editing is offered only for a loaded balance that is still pending, so the button is hidden
    // during the first load, after a failed one, and for any other status.
    const bool pending = _loaded && _loaded->status == StockBalanceStatus::pending;
    _edit->setVisible(!isDraftMode() && pending);
    _band->setVisible(!isDraftMode());
    _bandLine->setVisible(!isDraftMode());
    if (isDraftMode()) {
        const std::optional<StockBalanceDetail>& preview = _balances.preview();
        if (!preview)
            showMessage(true, MaterialIcons::inventory2, QStringLiteral("Nada para mostrar ainda"),
                        QStringLiteral("Volte e adicione os produtos contados."));
        else
            showLines(preview->items);
    } else if (_loading) {
        _pages->setCurrentIndex(1);
    } else if (!_loaded) {
        showMessage(true, MaterialIcons::errorOutline,
                    QStringLiteral("Não foi possível carregar este balanço"),
                    QStringLiteral("Verifique sua conexão e tente novamente."));
    } else {
        const StockLook look = StockBalanceLook::statusHeader(*_loaded);
        _band->setRole(look.role);
        _bandIcon->setText(look.icon);
        _bandText->setText(look.text);
        summaryRole(_bandIcon, look.role);
        summaryRole(_bandText, look.role);
        showLines(_loaded->items);
    }
    // Last in every case, since the buttons depend on the mode, the loading flag and the status
    // used above.
    rebuildButtons();
}

// A draft offers save and finalize, a saved balance discard and finalize. The bar appears for a
// draft once there is a preview, and for a saved balance once it is loaded and pending; a
// finalized one therefore shows no buttons.
void StockBalanceSummaryScreen::rebuildButtons() {
    const bool draft = isDraftMode();
    const bool pending = _loaded && _loaded->status == StockBalanceStatus::pending;
    _buttons->setVisible(draft ? _balances.preview().has_value() : (!_loading && pending));
    _save->setVisible(draft);
    _discard->setVisible(!draft);
    // The two modes wait on different controller flags: submitting for a draft, processing for a
    // saved balance.
    const bool busy = draft ? _balances.isSubmitting() : _balances.isProcessing();
    if (busy) {
        // Without handlers a second press can't start the same work twice. The next rebuild that
        // finds the controller idle puts them back, so an error leaves the buttons usable again.
        _save->setOnPressed({});
        _discard->setOnPressed({});
        _finalize->setOnPressed({});
        return;
    }
    if (draft) {
        _save->setOnPressed([this] { submitDraft(StockBalanceStatus::pending); });
        _finalize->setOnPressed([this] { submitDraft(StockBalanceStatus::finalized); });
    } else {
        _discard->setOnPressed([this] { discardExisting(); });
        _finalize->setOnPressed([this] { finalizeExisting(); });
    }
}

void StockBalanceSummaryScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // QWIDGETSIZE_MAX is Qt's value for no limit, so a window narrowed below centredFrom gets the
    // full width back.
    _column->setMaximumWidth(width() >= centredFrom ? bodyMaxWidth : QWIDGETSIZE_MAX);
}

// Closes with the changed flag, which is what makes the list screen reload or leave its cards
// alone.
void StockBalanceSummaryScreen::leave() {
    Navigation::closeView(this, _changed);
}

void StockBalanceSummaryScreen::submitDraft(const QString& status) {
    if (_balances.isSubmitting()) return;
    runDetached(submitFlow(this, status), QStringLiteral("salvar balanço"));
}

// Saves the draft under the given status. Only finalizing asks first, because saving as pending
// adjusts no stock. The status is taken by value so that it lives in the coroutine across the
// waits.
QCoro::Task<> StockBalanceSummaryScreen::submitFlow(QPointer<StockBalanceSummaryScreen> screen,
                                                    QString status) {
    StockBalanceController* balances = &screen->_balances;
    const bool finalizing = status == StockBalanceStatus::finalized;
    if (finalizing) {
        const bool confirmed = co_await askStockQuestion(finalizeTitle, finalizeText);
        if (!confirmed || !screen) co_return;
    }
    const std::optional<QString> error = co_await balances->submitBalance(status);
    if (!screen) co_return;
    // The optional holds a text only on failure. The screen then stays open with the draft, so the
    // user can try again.
    if (error) {
        showCustomSnackBar(*error);
        co_return;
    }
    showCustomSnackBar(finalizing ? finalizedMessage : StockBalanceLook::savedPending(false),
                       false);
    // The list is fetched before going back, so it is up to date when it comes into view.
    // backUntil returns to the stockBalance route directly, passing the view where the draft was
    // entered.
    co_await balances->getBalances(true);
    if (!screen) co_return;
    Navigation::backUntil(RouteHelper::stockBalance);
}

// Used for the first load and again after an edit. It needs an id, which the callers ensure. The
// flag is set before the first rebuild so the spinner replaces the old content at once.
QCoro::Task<> StockBalanceSummaryScreen::loadFlow(QPointer<StockBalanceSummaryScreen> screen) {
    const qint64 id = *screen->_id;
    screen->_loading = true;
    screen->rebuild();
    std::optional<StockBalanceDetail> detail = co_await screen->_balances.openBalanceDetail(id);
    if (!screen) co_return;
    // The result is stored even when empty, so a failed reload shows the error message and not the
    // detail from before the edit.
    screen->_loaded = std::move(detail);
    screen->_loading = false;
    screen->rebuild();
}

// The id is tested here because finalizeFlow dereferences it without asking.
void StockBalanceSummaryScreen::finalizeExisting() {
    if (!_id || _balances.isProcessing()) return;
    runDetached(finalizeFlow(this), QStringLiteral("finalizar balanço"));
}

// The id and the controller are taken before the first wait, while the screen surely exists. A
// refused question ends the flow with nothing changed.
QCoro::Task<> StockBalanceSummaryScreen::finalizeFlow(QPointer<StockBalanceSummaryScreen> screen) {
    const qint64 id = *screen->_id;
    StockBalanceController* balances = &screen->_balances;
    const bool confirmed = co_await askStockQuestion(finalizeTitle, finalizeText);
    if (!confirmed || !screen) co_return;
    const std::optional<QString> error = co_await balances->finalizeExistingBalance(id);
    if (!screen) co_return;
    if (error) {
        showCustomSnackBar(*error);
        co_return;
    }
    showCustomSnackBar(finalizedMessage, false);
    // Closes with true and not through leave, because the status has changed whether or not an
    // edit came before; the list then reloads.
    Navigation::closeView(screen, true);
}

void StockBalanceSummaryScreen::discardExisting() {
    if (!_id || _balances.isProcessing()) return;
    runDetached(discardFlow(this), QStringLiteral("descartar balanço"));
}

// Runs like finalizeFlow, but deletes the pending balance and leaves the stock as it was. After an
// error the view stays open on the same balance.
QCoro::Task<> StockBalanceSummaryScreen::discardFlow(QPointer<StockBalanceSummaryScreen> screen) {
    const qint64 id = *screen->_id;
    StockBalanceController* balances = &screen->_balances;
    const bool confirmed = co_await askStockQuestion(
        QStringLiteral("Descartar balanço?"),
        QStringLiteral("Este balanço pendente será excluído e a contagem será perdida. O estoque "
                       "não será alterado. Essa ação não pode ser desfeita."));
    if (!confirmed || !screen) co_return;
    const std::optional<QString> error = co_await balances->deleteExistingBalance(id);
    if (!screen) co_return;
    if (error) {
        showCustomSnackBar(*error);
        co_return;
    }
    showCustomSnackBar(QStringLiteral("Balanço descartado."), false);
    Navigation::closeView(screen, true);
}

void StockBalanceSummaryScreen::openEdit() {
    if (!_id) return;
    runDetached(editFlow(this), QStringLiteral("editar balanço"));
}

// Opens the create route with this id and waits for it to close. What that view answers is
// ignored: the balance is marked as changed and read again, even if the user came back without
// saving.
QCoro::Task<> StockBalanceSummaryScreen::editFlow(QPointer<StockBalanceSummaryScreen> screen) {
    const QString route = RouteHelper::getStockBalanceCreateRoute(*screen->_id);
    QCoro::Task<QVariant> shown = Navigation::toNamedForResult(route);
    co_await std::move(shown);
    if (!screen) co_return;
    // Set before the reload, so leaving while the spinner is up still tells the list to refresh.
    screen->_changed = true;
    co_await loadFlow(screen);
}
