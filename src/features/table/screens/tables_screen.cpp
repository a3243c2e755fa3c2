/*
 * Draws the tables floor from the state of the controller and turns taps into detached coroutine
 * flows. The constructor builds the widgets once; after that refresh() is the one path by which
 * data reaches them. It picks the page, then updates chips, grid and calculator in that order.
 * Clicks on chips change the controller's filters and draw nothing themselves: the redraw comes
 * back through the follower set up in the constructor. Tiles are kept by table id between redraws,
 * and their geometry is worked out apart from their content, so a resize lays them out again
 * without asking the controller.
 */
#include "features/table/screens/tables_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/themed_label.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/helpers/partial_paid_check.h"
#include "features/table/helpers/table_floor_rules.h"
#include "features/table/screens/table_floor_actions.h"
#include "features/table/screens/table_summary_sheet.h"
#include "features/table/widgets/captioned_primary_button.h"
#include "features/table/widgets/floating_calculator.h"
#include "features/table/widgets/table_item_widget.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// Used both between tiles and as the margin around the grid, so a row of n tiles holds n + 1 gaps;
// layoutTiles() counts on that.
constexpr int gridSpacing = 10;

// The value is the index into chipLooks, into _chips and into the three arrays of updateChips(),
// so a new chip needs its entry at the same position in each of them, and a case in the click
// handler. The order also carries a rule: chips before walkInChip stay on show at a count of zero,
// the later ones do not.
enum Chip {
    freeChip,
    occupiedChip,
    awaitingChip,
    reservedChip,
    walkInChip,
    cancelledChip,
    groupedChip,
    chipCount
};

// The object name and the ARGB base colour of a chip; chipStyle() derives both the selected and
// the unselected look from that one colour.
struct ChipLook {
    const char* name;
    quint32 colour;
};

const ChipLook chipLooks[chipCount] = {
    {"chipFree", TableFloorRules::freeColour},
    {"chipOccupied", TableFloorRules::occupiedColour},
    {"chipAwaiting", TableFloorRules::awaitingColour},
    {"chipReserved", TableFloorRules::reservedColour},
    {"chipWalkIn", TableFloorRules::walkInColour},
    {"chipCancelled", TableFloorRules::cancelledColour},
    {"chipGrouped", TableFloorRules::groupColour},
};

// A selected chip is filled with its colour under white text. An unselected one has the same
// colour as text over a faint wash of itself: alpha 36 of 255, about 14 percent. QColor::name()
// gives #rrggbb without the alpha, so the text stays opaque.
QString chipStyle(quint32 argb, bool selected) {
    const QColor c = QColor::fromRgba(argb);
    if (selected)
        return QStringLiteral(
                   "QPushButton { background: %1; color: white; border: none; "
                   "border-radius: 16px; padding: 6px 14px; }")
            .arg(c.name());
    return QStringLiteral(
               "QPushButton { background: rgba(%1, %2, %3, 36); color: %4; border: none; "
               "border-radius: 16px; padding: 6px 14px; }")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.name());
}

}  // namespace

// The order matters: the closing refresh() uses the walk-in button, the pages, the chips and the
// grid, so each of them must exist by then. The child widgets belong to the Qt parent tree, which
// is why the destructor has nothing to delete.
TablesScreen::TablesScreen(TablesScreenDeps deps, bool embedded, QWidget* parent)
    : QWidget(parent), _deps(deps), _embedded(embedded) {
    setObjectName(QStringLiteral("tablesScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(4);
    _walkIn = new QPushButton(actions);
    _walkIn->setObjectName(QStringLiteral("walkInButton"));
    _walkIn->setProperty("themeRole", QStringLiteral("textButton"));
    _walkIn->setAccessibleName(QStringLiteral("Avulso"));
    _walkIn->setCursor(Qt::PointingHandCursor);
    _walkIn->setMinimumSize(104, 36);
    auto* walkInRow = new QHBoxLayout(_walkIn);
    walkInRow->setContentsMargins(8, 0, 8, 0);
    walkInRow->setSpacing(4);
    QLabel* walkInIcon = glyphLabel(MaterialIcons::addCircleOutline, "primaryText", 20, _walkIn,
                                    Qt::AlignLeft | Qt::AlignVCenter);
    // The icon and the caption are child widgets lying over the button. Without this attribute
    // they would take the mouse events themselves, and a click on the text would not reach the
    // button.
    walkInIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    QLabel* walkInText = themedLabel(QStringLiteral("Avulso"),
                                     {"primaryText", 14, QFont::Bold, TextWrap::words}, _walkIn);
    walkInText->setWordWrap(false);
    walkInText->setAttribute(Qt::WA_TransparentForMouseEvents);
    walkInRow->addWidget(walkInIcon);
    walkInRow->addWidget(walkInText);
    // The flow is a coroutine that can still be suspended when the screen is closed, so it gets a
    // QPointer, which turns null with the screen, instead of a bare pointer.
    connect(_walkIn, &QPushButton::clicked, this, [this] {
        runDetached(TableFloorActions::createWalkIn(_deps, QPointer<QWidget>(this)),
                    QStringLiteral("pedido avulso"));
    });
    QToolButton* settings =
        glyphToolButton(MaterialIcons::settings, "iconButton", 22, actions, "tablesSettingsButton");
    settings->setToolTip(Messages::text(QStringLiteral("configure_tables")));
    connect(settings, &QToolButton::clicked, this, [this] {
        if (_deps.openSettings)
            runDetached(_deps.openSettings(), QStringLiteral("configurar mesas"));
    });
    actionRow->addWidget(_walkIn);
    actionRow->addWidget(settings);
    _bar = new CustomAppBarWidget(Messages::text(QStringLiteral("tables")), !embedded, {}, actions,
                                  this);
    _bar->setObjectName(QStringLiteral("tablesAppBar"));
    column->addWidget(_bar);

    // The order of insertion fixes the page numbers: 0 is the floor, 1 is the empty state.
    // refresh() and showsEmptyState() use these numbers directly.
    _pages = new QStackedWidget(this);
    _pages->addWidget(buildView());
    _pages->addWidget(buildEmptyState());
    column->addWidget(_pages, 1);

    // Without a controller there is nothing to follow; the refresh() below then finds no floor in
    // use and leaves the empty page up.
    if (_deps.tables) {
        auto* follower = new ControllerFollower(this, {_deps.tables}, [this] { refresh(); });
        Q_UNUSED(follower);
    }
    refresh();
}

TablesScreen::~TablesScreen() = default;

// The filter bar sits outside _body. The calculator is made as a child of _body, so it floats over
// the grid and shares its area but does not cover the chips.
QWidget* TablesScreen::buildView() {
    _view = new QWidget;
    _view->setObjectName(QStringLiteral("tablesView"));
    auto* column = new QVBoxLayout(_view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildFilterBar());
    _body = new QWidget(_view);
    _body->setObjectName(QStringLiteral("tablesBody"));
    auto* bodyColumn = new QVBoxLayout(_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(_body);
    _scroll->setObjectName(QStringLiteral("tablesGridScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    // layoutTiles() sizes the grid by hand. With a resizable widget the scroll area would impose
    // its own size on the grid and undo that.
    _scroll->setWidgetResizable(false);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _grid = new QWidget;
    _grid->setObjectName(QStringLiteral("tablesGrid"));
    _scroll->setWidget(_grid);
    // The viewport can change width while the screen keeps its size, for instance when the
    // vertical scroll bar appears. resizeEvent() does not see that, so eventFilter() watches for
    // it here.
    _scroll->viewport()->installEventFilter(this);
    bodyColumn->addWidget(_scroll);
    column->addWidget(_body, 1);
    return _view;
}

// Makes the chips in the order of Chip and appends them in the same order, so _chips[i] is the
// chip of value i. They have no text or colour yet; updateChips() supplies both on the first
// refresh with a floor in use. The band scrolls sideways when the chips do not fit.
QWidget* TablesScreen::buildFilterBar() {
    auto* band = new QScrollArea;
    band->setObjectName(QStringLiteral("tablesFilterBar"));
    band->setFrameShape(QFrame::NoFrame);
    band->setWidgetResizable(true);
    band->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    band->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    band->setFixedHeight(66);
    auto* row = new QWidget;
    auto* chips = new QHBoxLayout(row);
    chips->setContentsMargins(12, 8, 12, 8);
    chips->setSpacing(8);
    for (int i = 0; i < chipCount; ++i) {
        auto* chip = new QPushButton(row);
        chip->setObjectName(QLatin1String(chipLooks[i].name));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFont(robotoMedium(13));
        // The index is captured by value because the loop variable is gone by the time of a click.
        // Status chips hand a status to the controller, while walk-in and grouped flip a switch of
        // their own; updateChips() lets those switches outrank the status when it marks the
        // selection.
        connect(chip, &QPushButton::clicked, this, [this, i] {
            TableController* floor = _deps.tables;
            if (!floor) return;
            switch (i) {
                case freeChip:
                    floor->setStatusFilter(TableStatus::free);
                    break;
                case occupiedChip:
                    floor->setStatusFilter(TableStatus::occupied);
                    break;
                case awaitingChip:
                    floor->setStatusFilter(TableStatus::awaitingPayment);
                    break;
                case reservedChip:
                    floor->setStatusFilter(TableStatus::reserved);
                    break;
                case walkInChip:
                    floor->toggleAvulsoFilter();
                    break;
                case cancelledChip:
                    floor->setStatusFilter(TableStatus::cancelled);
                    break;
                case groupedChip:
                    floor->toggleGroupedFilter();
                    break;
                default:
                    break;
            }
        });
        chips->addWidget(chip);
        _chips.append(chip);
    }
    // Takes up the spare width, so the chips stay together on the left instead of spreading out.
    chips->addStretch(1);
    band->setWidget(row);
    return band;
}

QWidget* TablesScreen::buildEmptyState() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tablesEmptyState"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(12);
    // This stretch of 1 and the closing stretch of 2 share the spare height: with 300 pixels left
    // over, 100 go above the content and 200 below, which holds it a little above the middle.
    column->addStretch(1);
    QLabel* icon = glyphLabel(MaterialIcons::tableRestaurant, "hint", 96, page,
                              Qt::AlignLeft | Qt::AlignVCenter);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* title = themedLabel(Messages::text(QStringLiteral("tables_not_configured")),
                                {"bodyText", 20, QFont::Bold, TextWrap::words}, page);
    title->setObjectName(QStringLiteral("tablesEmptyTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* text = themedLabel(Messages::text(QStringLiteral("tables_not_configured_desc")),
                               {"secondaryText", 14, QFont::Normal, TextWrap::words}, page);
    text->setObjectName(QStringLiteral("tablesEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    QPushButton* configure = captionedPrimaryButton(
        MaterialIcons::settings, Messages::text(QStringLiteral("configure_tables")),
        "tablesEmptyConfigure", page);
    configure->setMaximumWidth(320);
    connect(configure, &QPushButton::clicked, this, [this] {
        if (_deps.openSettings)
            runDetached(_deps.openSettings(), QStringLiteral("configurar mesas"));
    });
    column->addWidget(configure, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return page;
}

bool TablesScreen::showsEmptyState() const {
    return _pages->currentIndex() == 1;
}

// Each text starts with a dot and a space, two characters, which mid(2) drops: "● Avulso (2)"
// gives "Avulso (2)". isHidden() asks about the chip's own state, so the answer is right even
// while the screen itself is not on show, where isVisible() would be false for every chip.
QStringList TablesScreen::chipTexts() const {
    QStringList out;
    for (QPushButton* chip : _chips)
        if (!chip->isHidden()) out.append(chip->text().mid(2));
    return out;
}

// The pending summary comes first, ahead of the early return, so a request is taken up even when
// the floor turns out not to be in use. The other update steps run only with a floor in use.
void TablesScreen::refresh() {
    honourPendingSummary();
    // Walk-in orders alone do not make a floor: without a table of its own it is not in use.
    bool inUse = false;
    if (_deps.tables && _deps.tables->tablesEnabled())
        for (const auto& table : _deps.tables->tables())
            if (!table->isAvulso) {
                inUse = true;
                break;
            }
    _pages->setCurrentIndex(inUse ? 0 : 1);
    _walkIn->setVisible(inUse);
    // The steps below dereference the controller without a check. They may, because inUse is true
    // only if the controller exists. On the empty page the chips and tiles keep their last state
    // until the floor is in use again.
    if (!inUse) return;
    updateChips();
    updateGrid();
    updateCalculator();
}

// Takes the controller's request to open the summary of one table. Since the request is cleared at
// once, a second refresh() before the timer fires finds nothing pending and does not open a second
// sheet.
void TablesScreen::honourPendingSummary() {
    if (!_deps.tables) return;
    const std::optional<qint64> pending = _deps.tables->pendingSummaryTableId();
    if (!pending) return;
    // Honoured once: cleared before anything else, opened after this drawing of the floor.
    _deps.tables->clearPendingSummary();
    const QPointer<QWidget> self(this);
    const qint64 id = *pending;
    // With the screen as its context, the timer call is dropped if the screen is destroyed first.
    // The id is kept rather than the table, and looked up again when the call runs, because the
    // table may have left the floor in between; then no sheet opens.
    QTimer::singleShot(0, this, [this, self, id] {
        const auto table = _deps.tables->getTable(id);
        if (!table) return;
        runDetached(TableSummarySheet::open(_deps, table, self), QStringLiteral("resumo da mesa"));
    });
}

// Fills four parallel arrays indexed by Chip and applies them in one loop. The controller must
// exist, which refresh() has made sure of.
void TablesScreen::updateChips() {
    const TableController& floor = *_deps.tables;
    const std::optional<TableStatus> status = floor.statusFilter();
    // While the grouped or the walk-in switch is on, no status chip is marked, even if the
    // controller still holds a status filter. The mark therefore shows the switch and not the
    // status beneath it.
    const bool switches = floor.groupedOnlyFilter() || floor.avulsoOnlyFilter();
    auto statusSelected = [&](TableStatus s) { return status == s && !switches; };
    const QString labels[chipCount] = {
        TableFloorRules::statusLabel(TableStatus::free),
        TableFloorRules::statusLabel(TableStatus::occupied),
        TableFloorRules::statusLabel(TableStatus::awaitingPayment),
        TableFloorRules::statusLabel(TableStatus::reserved),
        QStringLiteral("Avulso"),
        QStringLiteral("CANCELADO"),
        Messages::text(QStringLiteral("grouped")),
    };
    const int counts[chipCount] = {
        floor.freeTables(),        floor.occupiedTables(), floor.awaitingPaymentTables(),
        floor.reservedTables(),    floor.avulsoCount(),    floor.cancelledTables(),
        floor.groupedTablesCount()};
    const bool selected[chipCount] = {statusSelected(TableStatus::free),
                                      statusSelected(TableStatus::occupied),
                                      statusSelected(TableStatus::awaitingPayment),
                                      statusSelected(TableStatus::reserved),
                                      floor.avulsoOnlyFilter(),
                                      statusSelected(TableStatus::cancelled),
                                      floor.groupedOnlyFilter()};
    for (int i = 0; i < chipCount; ++i) {
        QPushButton* chip = _chips[i];
        // The four main statuses stay visible at zero; walk-in, cancelled and grouped appear once
        // they have something to count. With no cancelled tables, index 5 is not below walkInChip
        // (4) and its count is not above 0, so that chip is hidden.
        const bool shown = i < walkInChip || counts[i] > 0;
        chip->setVisible(shown);
        const QString text = QStringLiteral("● ") + labels[i] + QStringLiteral(" (") +
                             QString::number(counts[i]) + QLatin1Char(')');
        if (chip->text() != text) chip->setText(text);
        // Setting a style sheet makes Qt work out the widget's style again, so it is done only
        // when the selection changes. The test for an empty sheet covers the first pass, when the
        // chip has not been styled yet.
        if (chip->property("selected") != QVariant(selected[i]) || chip->styleSheet().isEmpty()) {
            chip->setProperty("selected", selected[i]);
            chip->setStyleSheet(chipStyle(chipLooks[i].colour, selected[i]));
        }
    }
}

// The handlers ask the tile for its table at the moment of the tap and do not capture one here.
// That matters because updateGrid() gives a kept tile a newer table object, and the action has to
// run on that one.
TableItemWidget* TablesScreen::makeTile() {
    auto* tile = new TableItemWidget(_deps.tile, _grid);
    const QPointer<QWidget> self(this);
    auto run = [this, self, tile](auto action) {
        if (!self) return;
        runDetached(action(_deps, self, tile->table()), QStringLiteral("mesa do salão"));
    };
    connect(tile, &TableItemWidget::tapped, this, [run] { run(&TableFloorActions::tap); });
    connect(tile, &TableItemWidget::longPressed, this,
            [run] { run(&TableFloorActions::longPress); });
    // A secondary click takes the same path as a long press, so a mouse user reaches the same
    // actions without holding the button.
    connect(tile, &TableItemWidget::secondaryTapped, this,
            [run] { run(&TableFloorActions::longPress); });
    return tile;
}

// Matches the tiles to the filtered tables by id. A tile already made for a table is taken out of
// _tiles and reused, a missing one is made, and whatever remains in _tiles afterwards belongs to
// tables no longer shown. If tables 1, 2, 3 were shown and now 2, 3, 4 are, tiles 2 and 3 stay, 4
// is new and 1 goes.
void TablesScreen::updateGrid() {
    TableController& floor = *_deps.tables;
    const QList<TableController::TablePtr> shown = floor.filteredTables();
    QHash<qint64, TableItemWidget*> kept;
    QList<TableItemWidget*> order;
    order.reserve(shown.size());
    for (const auto& table : shown) {
        TableItemWidget* tile = _tiles.take(table->id);
        if (!tile) tile = makeTile();
        kept.insert(table->id, tile);
        // A table without an order has no order id to look up, so its paid amount is taken as
        // zero.
        const double paid = table->orderId ? floor.partialPaidFor(*table->orderId) : 0;
        tile->setTable(table, paid, floor.hasPendingConfirmation(table->orderId));
        order.append(tile);
        // The tile's check of what was paid in parts, throttled per order by the controller.
        if (_deps.orderTaking && PartialPaidCheck::applies(*table) &&
            floor.shouldCheckPartial(*table->orderId))
            runDetached(PartialPaidCheck::maybeLoad(&floor, _deps.orderTaking, table),
                        QStringLiteral("pagamentos parciais da mesa"));
    }
    // The loop above took the reused tiles out, so these are the leftovers. deleteLater() waits
    // for the event loop, so a tile still busy with an event of its own is not destroyed in the
    // middle of it.
    for (TableItemWidget* gone : std::as_const(_tiles)) gone->deleteLater();
    _tiles = kept;
    // Compared before _order is overwritten. The same pointers in the same order mean the geometry
    // still holds, and new content alone needs no layout. A new tile is a new pointer, so it
    // always gets its place and its show() from layoutTiles().
    const bool sameOrder = order == _order;
    _order = order;
    if (!sameOrder) layoutTiles();
}

// Places square tiles row by row from the viewport's width and sizes the grid to hold them. It
// reads just _order and the width, so resizes can call it at any time; the guard covers one that
// comes before the grid is built.
void TablesScreen::layoutTiles() {
    if (!_scroll) return;
    const int width = _scroll->viewport()->width();
    _columns = TableFloorRules::columnsFor(width);
    // The gaps come off the width first and the rest is shared: 430 wide in 4 columns gives (430 -
    // 50) / 4 = 95. A tile does not shrink below 60.
    const int size = std::max(60, (width - gridSpacing * (_columns + 1)) / _columns);
    // Rounds up: 9 tiles in 4 columns give (9 + 3) / 4 = 3 rows. At size 95 the grid is then 10 +
    // 3 * 105 = 325 high, and tile 5 lands in row 1, column 1, at 115, 115. With no tiles there
    // are 0 rows and one gap of height.
    const int rows = int((_order.size() + _columns - 1) / _columns);
    _grid->resize(width, gridSpacing + rows * (size + gridSpacing));
    for (qsizetype i = 0; i < _order.size(); ++i) {
        const int r = int(i / _columns);
        const int c = int(i % _columns);
        _order[i]->setGeometry(gridSpacing + c * (size + gridSpacing),
                               gridSpacing + r * (size + gridSpacing), size, size);
        // A child added to a parent that is already visible stays hidden until it is shown, so new
        // tiles need this.
        _order[i]->show();
    }
}

// Makes the calculator on demand and otherwise leaves it alone, so its sum and position outlive a
// redraw. _calculator is a QPointer and turns null on the delete, which lets a later refresh make
// a new one.
void TablesScreen::updateCalculator() {
    const bool wanted = _deps.tables->showFloatingCalc();
    if (wanted && !_calculator) {
        _calculator = new FloatingCalculator(_body);
        _calculator->show();
    } else if (!wanted && _calculator) {
        // Switched off: the next one starts from its first values.
        delete _calculator.data();
    }
    // The calculator and the scroll area are siblings in _body; raising it keeps it above the
    // grid.
    if (_calculator) _calculator->raise();
}

void TablesScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutTiles();
}

// Only looks on: the event goes on to the base class, so the scroll area still handles its own
// resize.
bool TablesScreen::eventFilter(QObject* watched, QEvent* event) {
    if (_scroll && watched == _scroll->viewport() && event->type() == QEvent::Resize) layoutTiles();
    return QWidget::eventFilter(watched, event);
}
