/*
 * Shows the saved receipts and runs what the user starts from them: filtering, paging, editing,
 * deleting and opening a new one. The constructor builds the filter panel, the drawer and the card
 * list around one controller, and rebuild() redraws them from that controller's state instead of
 * from copies kept here. User actions go the other way, as detached coroutines that call the
 * controller. Editing and deleting share _busy, so one cannot start while the other is waiting.
 * Both hold the screen in a QPointer and test it after each wait, since the screen may be
 * destroyed in the meantime.
 */
#include "features/stock/screens/manual_entries_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_card_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/screens/stock_list_body.h"
#include "features/stock/screens/suppliers_screen.h"
#include "features/stock/widgets/manual_entry_filter_panel.h"
#include "features/stock/widgets/stock_filter_drawer.h"
#include "features/stock/widgets/stock_icon_button.h"
#include "features/stock/widgets/stock_question.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "platform/date_picker.h"
#include "theme/material_icons.h"
#include "util/clock.h"
#include "util/money_text.h"

namespace {

// The veil behind the drawer: a tap on it closes the drawer.
class EntryDrawerVeil final : public QWidget {
public:
    EntryDrawerVeil(QWidget* parent, std::function<void()> onTap)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("manualEntryDrawerVeil"));
        setProperty("themeRole", QStringLiteral("photoVeil"));
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        _onTap();
    }

private:
    std::function<void()> _onTap;
};

}  // namespace

// _entries is a reference taken from _deps, which works because the class declares _deps first and
// members are initialised in that order; by then deps itself has been moved from. manualEntries is
// dereferenced here, so it must not be null.
ManualEntriesScreen::ManualEntriesScreen(StockScreenDeps deps, std::function<void()> openEntry,
                                         QWidget* parent)
    : QWidget(parent),
      _deps(std::move(deps)),
      _entries(*_deps.manualEntries),
      _openEntry(std::move(openEntry)) {
    setObjectName(QStringLiteral("manualEntriesScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // Lets the screen itself hold the keyboard focus, so F5 and Escape reach keyPressEvent() even
    // when no child has it.
    setFocusPolicy(Qt::StrongFocus);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(QStringLiteral("Entradas manuais"), true, {}, nullptr, this));
    // The panel only reports what was asked for. The two picks hand their result to the
    // controller, while the filter action closes the drawer and loads the list again.
    ManualEntryFilterPanel::Actions actions;
    actions.pickDate = [this](bool start) {
        runDetached(pickDateFlow(this, start), QStringLiteral("data das entradas"));
    };
    actions.pickSupplier = [this] {
        runDetached(pickSupplierFlow(this), QStringLiteral("fornecedor das entradas"));
    };
    actions.filter = [this] { applyFilters(); };
    _panel = new ManualEntryFilterPanel(_entries, std::move(actions), this);
    _drawer = new StockFilterDrawer(this, _panel, QStringLiteral("manualEntry"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* listColumn = new QVBoxLayout;
    listColumn->setContentsMargins(0, 0, 0, 0);
    _topPills = new StockPeriodPills(manualEntryPeriods(_entries), "topPill_", 0, nullptr);
    listColumn->addWidget(_drawer->topRow(_topPills));

    _rows = new EntryBatchRows(this);
    EntityGridView::Options options;
    options.isGrid = true;
    options.margins = QMargins(12, 10, 12, 90);
    _view = new EntityGridView(_rows, std::make_unique<ManualEntryCardDelegate>(*_rows), options);
    _view->setObjectName(QStringLiteral("manualEntriesList"));
    // The 24 is the left and right margin of 12 set in the options, so the columns are worked out
    // from the width left to the cards: a view 824 wide is counted as 800. Change both places
    // together.
    _view->setColumnsFor([](const QWidget* view) {
        return ManualEntryCardDelegate::columnsFor(view->width() - 24);
    });
    connect(_view, &EntityGridView::triggered, this, &ManualEntriesScreen::cardTapped);
    _body = new StockListBody(
        _view, QStringLiteral("Nenhuma entrada encontrada"),
        [this] {
            runDetached(_entries.loadNextPage(), QStringLiteral("página das entradas manuais"));
        },
        this);
    _body->setEmptyHint(MaterialIcons::receiptLong,
                        QStringLiteral("Ajuste os filtros ou registre uma nova entrada."));
    listColumn->addWidget(_body, 1);
    row->addLayout(listColumn, 1);
    row->addWidget(_drawer->side());
    page->addLayout(row, 1);

    _add = stockAddButton(QString(), "newManualEntryButton", this);
    connect(_add, &QPushButton::clicked, this, &ManualEntriesScreen::newEntry);
    // Without an entry screen to type a receipt in, a new one cannot be started.
    _add->setVisible(static_cast<bool>(_openEntry));
    _drawer->setCornerButton(_add);

    // Follows the controller only now because rebuild() uses the panel, the pills, the rows and
    // the body. The direct calls below draw and arrange the screen once without waiting for a
    // change or a resize.
    new ControllerFollower(this, {&_entries}, [this] { rebuild(); });
    rebuild();
    placeLayout();
    // Started last, so that whatever the controller reports during the load finds the widgets
    // built and the follower in place.
    runDetached(_entries.loadEntries(true), QStringLiteral("entradas manuais"));
}

ManualEntriesScreen::~ManualEntriesScreen() = default;

QToolButton* ManualEntriesScreen::filtersButton() const {
    return _drawer->filtersButton();
}

bool ManualEntriesScreen::isWide() const {
    return _drawer->isWide();
}

bool ManualEntriesScreen::isDrawerOpen() const {
    return _drawer->isOpen();
}

void ManualEntriesScreen::openDrawer() {
    _drawer->open();
}

void ManualEntriesScreen::closeDrawer() {
    _drawer->close();
}

void ManualEntriesScreen::placeLayout() {
    _drawer->place();
}

void ManualEntriesScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLayout();
}

// The panel and the pills are refreshed before the loading test, so they follow the filters during
// a load too. The early return leaves the previous rows in _rows until the new list is there.
void ManualEntriesScreen::rebuild() {
    _panel->refresh();
    _topPills->refresh();
    if (_entries.isLoading()) {
        _body->show(StockListBody::Shown::loading, false, false);
        return;
    }
    // A controller that holds no list yet is treated like one with an empty list: the rows are
    // cleared and the empty state is shown.
    const QList<EntryBatchModel> entries = _entries.entries().value_or(QList<EntryBatchModel>());
    _rows->setRows(entries);
    if (entries.isEmpty()) {
        _body->show(StockListBody::Shown::empty, false, false);
        return;
    }
    // The last argument tells the body whether more can be loaded: 25 receipts held of 60 gives
    // true, 60 of 60 gives false.
    _body->show(StockListBody::Shown::list, _entries.isLoadingMore(),
                entries.size() < _entries.totalSize());
}

// Shared by the panel's filter action and F5, so both make the same load as the opening of the
// screen.
void ManualEntriesScreen::applyFilters() {
    closeDrawer();
    runDetached(_entries.loadEntries(true), QStringLiteral("entradas manuais"));
}

// An empty action is a tap on the card itself, which edits; menuAction opens the menu, and other
// actions are ignored. The row is turned into the receipt's id at once, because a reload can move
// rows while the menu is open.
void ManualEntriesScreen::cardTapped(int row, const QString& action, const QRect& where) {
    if (row < 0 || row >= _rows->rowCount()) return;
    const qint64 id = _rows->row(row).id;
    // Without the entry screen a receipt loaded for editing could not be shown: only deleting
    // is offered then.
    const bool editable = static_cast<bool>(_openEntry);
    if (action.isEmpty()) {
        if (editable) editEntry(id);
        return;
    }
    if (action != ManualEntryCardDelegate::menuAction) return;
    QPointer<ManualEntriesScreen> self(this);
    const QList<EntityCardAction> actions{
        {QStringLiteral("Editar"), MaterialIcons::edit, {}},
        {QStringLiteral("Excluir"), MaterialIcons::bin, {}, QStringLiteral("destructiveText")}};
    // The number in each value is the position in the actions list: extra_0 is "Editar", extra_1
    // is "Excluir". Leaving out a value hides the entry without shifting the others, so a new
    // action belongs at the end of the list.
    QStringList values{QStringLiteral("extra_1")};
    if (editable) values.prepend(QStringLiteral("extra_0"));
    openEntityCardMenu(
        this, actions, values,
        [self, id](const QString& value) {
            // The choice arrives after this method has returned, when the screen may be gone.
            // Deleting looks the id up again, and if the receipt has left the list nothing
            // happens.
            if (!self) return;
            if (value == QLatin1String("extra_0")) {
                self->editEntry(id);
                return;
            }
            // The list may have changed while the menu was open.
            for (int i = 0; i < self->_rows->rowCount(); ++i)
                if (self->_rows->row(i).id == id) self->deleteEntry(i);
        },
        where.bottomLeft());
}

void ManualEntriesScreen::editEntry(qint64 id) {
    if (_busy) return;
    runDetached(editFlow(this, id), QStringLiteral("editar entrada manual"));
}

// Loads the receipt into the controller's only draft, then opens the entry screen on it. The
// screen must be alive at the call, since it is used before the first wait.
QCoro::Task<> ManualEntriesScreen::editFlow(QPointer<ManualEntriesScreen> screen, qint64 id) {
    ManualEntryController* entries = &screen->_entries;
    screen->_busy = true;
    // Asks only when lines of a new receipt would be lost. A draft that is itself an edit, or one
    // without lines, is replaced without a question.
    if (!entries->editingEntryId() && !entries->draftLines().isEmpty()) {
        const bool discard = co_await askStockQuestion(
            QStringLiteral("Descartar rascunho?"),
            QStringLiteral("Existe uma entrada nova em andamento com ") +
                QString::number(entries->draftLines().size()) +
                QStringLiteral(" produto(s). Abrir esta entrada para edição vai descartá-la."));
        if (!screen) co_return;
        if (!discard) {
            // Each way out that leaves the screen alive has to lower _busy, or editing and
            // deleting would stay blocked.
            screen->_busy = false;
            co_return;
        }
    }
    // An empty optional means the receipt was loaded; otherwise it holds the text to show, and the
    // entry screen is not opened.
    const std::optional<QString> error = co_await entries->loadEntryForEdit(id);
    if (!screen) co_return;
    screen->_busy = false;
    if (error) {
        showCustomSnackBar(*error);
        co_return;
    }
    if (screen->_openEntry) screen->_openEntry();
}

void ManualEntriesScreen::newEntry() {
    // A new entry never continues an edit; a new draft in progress opens as it is.
    if (_entries.editingEntryId()) _entries.clearDraft();
    if (_openEntry) _openEntry();
}

void ManualEntriesScreen::deleteEntry(int row) {
    if (_busy || row < 0 || row >= _rows->rowCount()) return;
    runDetached(deleteFlow(this, _rows->row(row)), QStringLiteral("excluir entrada manual"));
}

// The batch is taken by value, so the question and the deletion concern the receipt that was
// chosen, even if the rows are replaced while the question is open.
QCoro::Task<> ManualEntriesScreen::deleteFlow(QPointer<ManualEntriesScreen> screen,
                                              EntryBatchModel batch) {
    ManualEntryController* entries = &screen->_entries;
    screen->_busy = true;
    const bool confirmed = co_await askStockQuestion(
        QStringLiteral("Excluir entrada?"),
        QStringLiteral("A entrada de ") + batch.supplierName + QStringLiteral(" (") +
            brazilianMoney(batch.total) +
            QStringLiteral(") será excluída e o estoque que ela adicionou será estornado. Esta "
                           "ação não pode ser desfeita."));
    if (!screen) co_return;
    if (!confirmed) {
        screen->_busy = false;
        co_return;
    }
    // The card is not removed here: _rows is filled in rebuild() alone, from the controller's
    // list.
    const std::optional<QString> error = co_await entries->deleteEntry(batch.id);
    if (!screen) co_return;
    screen->_busy = false;
    if (error)
        showCustomSnackBar(*error);
    else
        showCustomSnackBar(QStringLiteral("Entrada excluída e estoque estornado."), false);
}

// Sets one end of the custom period. After the wait only the controller is used, so the screen may
// close meanwhile, but the controller has to outlive the picker. Without a picker, or when no day
// is chosen, the period stays as it was.
QCoro::Task<> ManualEntriesScreen::pickDateFlow(QPointer<ManualEntriesScreen> screen, bool start) {
    DatePicker* picker = screen->_deps.datePicker ? screen->_deps.datePicker() : nullptr;
    if (!picker) co_return;
    ManualEntryController* entries = &screen->_entries;
    const std::optional<QDateTime>& held = start ? entries->customFrom() : entries->customTo();
    const QDate today = Clock::now().date();
    const QDate initial = held ? held->date() : today;
    // The choice runs from 1 January five years back to 1 January of next year: in 2024, from
    // 2019-01-01 to 2025-01-01.
    const std::optional<QDate> day = co_await picker->pickDate(
        initial, QDate(today.year() - 5, 1, 1), QDate(today.year() + 1, 1, 1));
    if (!day) co_return;
    // The first day counts from midnight and the last one up to 23:59, so a receipt of 18:30 on
    // the last day still comes before the end.
    if (start)
        entries->setCustomFrom(QDateTime(*day, QTime(0, 0)));
    else
        entries->setCustomTo(QDateTime(*day, QTime(23, 59)));
}

// The builder gets its own copy of deps and so does not depend on this screen. A result that is
// not a supplier, such as an empty QVariant, leaves the filter unchanged.
QCoro::Task<> ManualEntriesScreen::pickSupplierFlow(QPointer<ManualEntriesScreen> screen) {
    ManualEntryController* entries = &screen->_entries;
    const StockScreenDeps deps = screen->_deps;
    QCoro::Task<QVariant> picking =
        Navigation::showView(ViewKind::page, [deps] { return new SuppliersScreen(deps); });
    const QVariant picked = co_await std::move(picking);
    if (picked.canConvert<SupplierModel>())
        entries->setFilterSupplier(picked.value<SupplierModel>());
}

void ManualEntriesScreen::keyPressEvent(QKeyEvent* event) {
    // The desktop's pull-to-refresh.
    if (event->key() == Qt::Key_F5) return applyFilters();
    // Escape is taken only while the drawer is open; otherwise it goes on to QWidget, so that a
    // parent can still react to it.
    if (event->key() == Qt::Key_Escape && isDrawerOpen()) return closeDrawer();
    QWidget::keyPressEvent(event);
}
