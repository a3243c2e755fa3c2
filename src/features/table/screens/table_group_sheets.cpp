/*
 * Builds and opens two bottom sheets: one joins tables under a main table, the other takes members
 * out of its group. The open functions check their inputs, read the tables from the controller
 * once and hand them to a view factory. Each sheet keeps the ticked ids in a shared list and has
 * one drawing function that makes the tiles or rows and the confirm button's state from that list.
 * A tap changes the list and draws again; confirming starts the controller command detached,
 * closes the sheet and shows a notice.
 */
#include "features/table/screens/table_group_sheets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/helpers/table_floor_rules.h"
#include "features/table/widgets/floor_chip.h"
#include "features/table/widgets/floor_colour_button.h"
#include "features/table/widgets/floor_glyph.h"
#include "features/table/widgets/floor_info_box.h"
#include "features/table/widgets/floor_notice.h"
#include "features/table/widgets/floor_sheet.h"
#include "features/table/widgets/selectable_table_tile.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

using TablePtr = std::shared_ptr<RestaurantTableModel>;

// Lower-cased because the word stands after a number, as in "3 tables", whatever case the message
// text itself has.
QString groupTablesWord() {
    return Messages::text(QStringLiteral("tables")).toLower();
}

// Shared head of both sheets. The labels get `view` as their parent, while the nested layouts pass
// to `column`, which owns them from then on.
void groupHeader(QVBoxLayout* column, QWidget* view, const QString& icon, quint32 colour,
                 const QString& title, qint64 mainNumber) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(floorGlyph(icon, colour, 28, view));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* heading = themedLabel(title, {"bodyText", 18, QFont::Bold, TextWrap::words}, view);
    heading->setObjectName(QStringLiteral("floorSheetTitle"));
    texts->addWidget(heading);
    QLabel* line = themedLabel(Messages::text(QStringLiteral("main_table")) + QStringLiteral(": ") +
                                   TableFloorRules::tableTitle(mainNumber),
                               {"secondaryText", 13, QFont::Normal, TextWrap::words}, view);
    line->setObjectName(QStringLiteral("floorSheetSubtitle"));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    column->addLayout(row);
}

// The order of the tests matters: a ticked table shows the group colour whatever its status, and a
// status that is neither free nor reserved falls through to the occupied colour.
quint32 candidateColour(const RestaurantTableModel& table, bool selected) {
    if (selected) return TableFloorRules::groupColour;
    if (table.status == TableStatus::free) return TableFloorRules::freeColour;
    if (table.status == TableStatus::reserved) return TableFloorRules::reservedColour;
    return TableFloorRules::occupiedColour;
}

// Finds the caption by object name, the button's own name plus "Caption", so for "groupConfirm" it
// looks for a child label "groupConfirmCaption". If there is no such child, the accessible name
// still changes. Renaming either widget breaks the link without a compile error.
void groupButtonCaption(QPushButton* button, const QString& text) {
    if (auto* caption =
            button->findChild<QLabel*>(button->objectName() + QStringLiteral("Caption")))
        caption->setText(text);
    button->setAccessibleName(text);
}

// Lays out the fixed parts once and leaves what depends on the selection to `fill`. The candidates
// are the list read when the sheet opened; drawing again does not ask the controller for a new
// one.
QWidget* buildGrouping(TablesScreenDeps deps, TablePtr main, QList<TablePtr> candidates) {
    auto* view = new QWidget;
    QVBoxLayout* column = floorSheet(view, "groupTablesSheet");
    groupHeader(column, view, MaterialIcons::link, TableFloorRules::groupColour,
                Messages::text(QStringLiteral("group_tables")), main->number);
    column->addWidget(floorInfoBox(Messages::text(QStringLiteral("group_tables_info")),
                                   TableFloorRules::groupColour, view));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    // The tiles stand from the left; the room past the last column stays empty.
    grid->setColumnStretch(selectionGridColumns, 1);
    column->addLayout(grid);
    // Made with an empty caption, because the first run of `fill` below sets the text for an empty
    // selection.
    QPushButton* confirm = floorColourButton(MaterialIcons::link, QString(), "groupConfirm",
                                             TableFloorRules::groupColour, true, view);
    column->addStretch(1);
    column->addWidget(confirm);
    // Shared between the drawing function and the click handlers, which outlive this call; a plain
    // local list would be gone by the first tap.
    auto selection = std::make_shared<QList<qint64>>();
    // The function is held through a shared pointer because the tiles it makes must call it again.
    // The lambda thereby keeps a copy of the pointer to itself, a cycle that the `destroyed`
    // handler at the end has to break.
    auto fill = std::make_shared<std::function<void()>>();
    *fill = [=] {
        // The old tiles must leave the grid before the new ones go in, since each run fills the
        // same cells from the top.
        clearLayout(grid, ClearedWidgets::takenOutAtOnce);
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            const TablePtr& table = candidates[i];
            const bool selected = selection->contains(table->id);
            QPushButton* tile = selectableTableTile(
                candidateColour(*table, selected), table->number, selected, "groupCandidate", view);
            // The handler keeps the id by value, since `table` is a reference that ends with this
            // pass of the loop.
            const qint64 id = table->id;
            QObject::connect(tile, &QPushButton::clicked, view, [selection, fill, id] {
                // removeOne answers false when the id was not in the list, so a single test does
                // the toggling: the first tap on table id 7 appends it, the second takes it out.
                // This also keeps an id from being listed twice.
                if (!selection->removeOne(id)) selection->append(id);
                (*fill)();
            });
            // Fills row by row. If the grid had 4 columns, the candidate at index 5 would go to
            // row 5 / 4 = 1 and column 5 % 4 = 1.
            grid->addWidget(tile, int(i / selectionGridColumns), int(i % selectionGridColumns));
        }
        // A disabled button sends no clicks, so the confirm handler does not run with an empty
        // list of ids.
        confirm->setEnabled(!selection->isEmpty());
        // With nothing ticked the button tells what to do; with three ticked it reads "group", 3
        // and the word for tables. The main table is not in this number.
        groupButtonCaption(confirm, selection->isEmpty()
                                        ? Messages::text(QStringLiteral("select_tables_to_group"))
                                        : Messages::text(QStringLiteral("group")) +
                                              QLatin1Char(' ') +
                                              QString::number(selection->size()) +
                                              QLatin1Char(' ') + groupTablesWord());
    };
    (*fill)();
    QObject::connect(confirm, &QPushButton::clicked, view, [deps, main, selection, view, fill] {
        // The tiles hold the drawing function; it is let go with the sheet.
        Q_UNUSED(fill);
        // Copied before the sheet is closed, so the notice below counts from a list that does not
        // depend on the sheet's state.
        const QList<qint64> ids = *selection;
        if (deps.tables)
            runDetached(deps.tables->groupTables(main->id, ids), QStringLiteral("agrupar mesas"));
        Navigation::closeView(view);
        // The main table belongs to the group but not to the selection, hence the + 1: three
        // ticked tables give a notice of 4.
        showFloorNotice(Messages::text(QStringLiteral("tables_grouped")) + QStringLiteral(" (") +
                            QString::number(ids.size() + 1) + QLatin1Char(' ') + groupTablesWord() +
                            QLatin1Char(')'),
                        TableFloorRules::groupColour, MaterialIcons::link);
    });
    // Emptying the function drops the pointer to itself that it captured. Without this the
    // function, the selection and the candidate models would stay in memory after the sheet is
    // gone.
    QObject::connect(view, &QObject::destroyed, [fill] { *fill = nullptr; });
    return view;
}

// Makes a row for one state only. A change of selection is not applied to a standing row; `fill`
// in buildUngrouping throws the rows away and calls this again with the new flag.
QWidget* memberRow(const RestaurantTableModel& member, bool selected, QWidget* parent) {
    auto* row = new QPushButton(parent);
    row->setObjectName(QStringLiteral("ungroupMember"));
    row->setProperty("selected", selected);
    row->setAccessibleName(TableFloorRules::tableTitle(member.number));
    row->setMinimumHeight(50);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(
        selected ? QStringLiteral("QPushButton { background: rgba(255, 152, 0, 30); "
                                  "border: 1.5px solid #FF9800; border-radius: 10px; }")
                 : QStringLiteral("QPushButton { background: transparent; border: 1px "
                                  "solid rgba(128, 128, 128, 60); border-radius: 10px; }"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 4, 12, 4);
    line->setSpacing(12);
    QLabel* badge = floorChip(
        QString::number(member.number),
        selected ? TableFloorRules::ungroupColour : TableFloorRules::groupColour, true, row);
    // The badge, the name and the mark let the mouse through, so a press on one of them lands on
    // the row button beneath and counts as a click on the row.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    QLabel* name = themedLabel(TableFloorRules::tableTitle(member.number),
                               {"bodyText", 14, QFont::Bold, TextWrap::words}, row);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    QLabel* mark =
        floorGlyph(selected ? MaterialIcons::checkCircle : MaterialIcons::radioButtonUnchecked,
                   selected ? TableFloorRules::ungroupColour : 0xFF9E9E9E, 22, row);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(badge);
    line->addWidget(name, 1);
    line->addWidget(mark);
    return row;
}

// Works like buildGrouping, with a button that ticks or clears the whole list. `members` must not
// be empty: 0 ticked of 0 would count as everything ticked. openUngrouping returns before this
// point in that case.
QWidget* buildUngrouping(TablesScreenDeps deps, TablePtr leader, QList<TablePtr> members,
                         std::optional<qint64> preselected) {
    auto* view = new QWidget;
    QVBoxLayout* column = floorSheet(view, "ungroupTablesSheet");
    groupHeader(column, view, MaterialIcons::linkOff, TableFloorRules::ungroupColour,
                Messages::text(QStringLiteral("ungroup_tables")), leader->number);
    column->addWidget(floorInfoBox(Messages::text(QStringLiteral("select_tables_to_ungroup")),
                                   TableFloorRules::ungroupColour, view));
    auto* toggle = new QPushButton(view);
    toggle->setObjectName(QStringLiteral("ungroupToggleAll"));
    toggle->setProperty("themeRole", QStringLiteral("textButton"));
    toggle->setStyleSheet(QStringLiteral("color: #FF9800;"));
    column->addWidget(toggle, 0, Qt::AlignRight);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(8);
    column->addLayout(rows);
    column->addStretch(1);
    QPushButton* confirm = floorColourButton(MaterialIcons::linkOff, QString(), "ungroupConfirm",
                                             TableFloorRules::ungroupColour, true, view);
    column->addWidget(confirm);
    auto selection = std::make_shared<QList<qint64>>();
    // The id has to be one of `members`, because the code below tells "all ticked" by comparing
    // the two sizes and not the ids.
    if (preselected) selection->append(*preselected);
    auto fill = std::make_shared<std::function<void()>>();
    *fill = [=] {
        clearLayout(rows, ClearedWidgets::takenOutAtOnce);
        for (const TablePtr& member : members) {
            // memberRow returns a plain QWidget pointer but builds a QPushButton, which is what
            // makes this unchecked cast valid. Another kind of widget there would need a change
            // here.
            auto* row = static_cast<QPushButton*>(
                memberRow(*member, selection->contains(member->id), view));
            const qint64 id = member->id;
            QObject::connect(row, &QPushButton::clicked, view, [selection, fill, id] {
                if (!selection->removeOne(id)) selection->append(id);
                (*fill)();
            });
            rows->addWidget(row);
        }
        // Decides what the toggle offers next: with 2 of 3 members ticked it offers to select all,
        // with 3 of 3 to deselect all.
        const bool all = selection->size() == members.size();
        toggle->setText(
            (all ? MaterialIcons::deselect : MaterialIcons::selectAll) + QLatin1Char(' ') +
            Messages::text(all ? QStringLiteral("deselect_all") : QStringLiteral("select_all")));
        confirm->setEnabled(!selection->isEmpty());
        groupButtonCaption(confirm, selection->isEmpty()
                                        ? Messages::text(QStringLiteral("select_tables_to_ungroup"))
                                        : Messages::text(QStringLiteral("ungroup")) +
                                              QLatin1Char(' ') +
                                              QString::number(selection->size()) +
                                              QLatin1Char(' ') + groupTablesWord());
    };
    // Uses the same size test as the caption, so the button does what it says. The handler changes
    // only the list and leaves the rows to `fill`.
    QObject::connect(toggle, &QPushButton::clicked, view, [selection, members, fill] {
        if (selection->size() == members.size()) {
            selection->clear();
        } else {
            // Adds only the missing ids. With one of three already ticked, two are appended and
            // the size becomes 3; a repeated id would push the size past the member count and
            // upset the "all" test.
            for (const TablePtr& member : members)
                if (!selection->contains(member->id)) selection->append(member->id);
        }
        (*fill)();
    });
    (*fill)();
    QObject::connect(
        confirm, &QPushButton::clicked, view, [deps, leader, members, selection, view] {
            const QList<qint64> ids = *selection;
            if (deps.tables) {
                // Every member ticked means the whole group is dissolved through its leader; fewer
                // means just the listed ids are taken out. In a group of three members, 3 ids go
                // the first way and 2 go the second.
                if (ids.size() == members.size())
                    runDetached(deps.tables->ungroupTables(leader->id),
                                QStringLiteral("desagrupar mesas"));
                else
                    runDetached(deps.tables->ungroupSpecificTables(leader->id, ids),
                                QStringLiteral("desagrupar mesas"));
            }
            Navigation::closeView(view);
            // One table gets the singular text without a number; two or more get the plural with
            // the count, such as "(2)". Unlike in grouping, the leader is not counted.
            showFloorNotice(ids.size() == 1 ? Messages::text(QStringLiteral("table_ungrouped"))
                                            : Messages::text(QStringLiteral("tables_ungrouped")) +
                                                  QStringLiteral(" (") +
                                                  QString::number(ids.size()) + QLatin1Char(')'),
                            TableFloorRules::ungroupColour, MaterialIcons::linkOff);
        });
    // Breaks the cycle of the drawing function holding itself, as in buildGrouping.
    QObject::connect(view, &QObject::destroyed, [fill] { *fill = nullptr; });
    return view;
}

}  // namespace

// The parameters are taken by value because a coroutine keeps its own copies across a suspension,
// whereas a reference could outlive what it refers to. `floor` is tested here at the start; a
// QPointer reads as null once its widget is gone.
QCoro::Task<> TableGroupSheets::openGrouping(TablesScreenDeps deps, QPointer<QWidget> floor,
                                             TablePtr mainTable) {
    if (!deps.tables || !mainTable || !floor) co_return;
    const QList<TablePtr> candidates = deps.tables->getTablesForGrouping(mainTable->id);
    // An empty list ends in a notice instead of a sheet with no tiles and a confirm button that
    // could not be enabled.
    if (candidates.isEmpty()) {
        showFloorNotice(Messages::text(QStringLiteral("no_tables_to_group")),
                        TableFloorRules::awaitingColour, MaterialIcons::warning);
        co_return;
    }
    // The factory captures copies of the shared pointers, so the table models stay alive until the
    // view is built and, through its handlers, while it stands.
    ViewFactory factory = [deps, mainTable, candidates] {
        return buildGrouping(deps, mainTable, candidates);
    };
    auto step1 = Navigation::showView(ViewKind::bottomSheet, std::move(factory));
    co_await std::move(step1);
}

// Unlike openGrouping this gives no notice: a missing controller, floor, leader or an empty group
// simply ends the call. It takes the leader's id and looks the model up itself.
QCoro::Task<> TableGroupSheets::openUngrouping(TablesScreenDeps deps, QPointer<QWidget> floor,
                                               qint64 leaderId, std::optional<qint64> preselected) {
    if (!deps.tables || !floor) co_return;
    const TablePtr leader = deps.tables->getTable(leaderId);
    if (!leader) co_return;
    const QList<TablePtr> members = deps.tables->getGroupedTableModels(leaderId);
    if (members.isEmpty()) co_return;
    ViewFactory factory = [deps, leader, members, preselected] {
        return buildUngrouping(deps, leader, members, preselected);
    };
    auto step2 = Navigation::showView(ViewKind::bottomSheet, std::move(factory));
    co_await std::move(step2);
}
