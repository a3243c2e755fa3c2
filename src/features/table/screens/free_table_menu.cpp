/*
 * Builds and opens two bottom sheets for the table floor: a menu of quick actions whose entries
 * depend on the table's status, and a sheet for a table that belongs to another table's group.
 * Each entry point wraps a builder in a view factory and waits until Navigation::showView
 * finishes. A click starts a detached coroutine that carries its own copies of the dependencies,
 * the table and guarded pointers to the floor and the sheet, because either widget can be
 * destroyed during a wait. Grouping and ungrouping pass through TableFloorActions::grant before
 * anything is closed or changed, and a refusal leaves the sheet open.
 */
#include "features/table/screens/free_table_menu.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/themed_label.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/helpers/table_floor_rules.h"
#include "features/table/screens/table_floor_actions.h"
#include "features/table/screens/table_group_sheets.h"
#include "features/table/widgets/floor_chip.h"
#include "features/table/widgets/floor_colour_button.h"
#include "features/table/widgets/floor_colours.h"
#include "features/table/widgets/floor_glyph.h"
#include "features/table/widgets/floor_notice.h"
#include "features/table/widgets/floor_sheet.h"
#include "features/table/widgets/quick_action_tile.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

using TablePtr = std::shared_ptr<RestaurantTableModel>;

// The header both sheets share: the icon, the title and, for the menu, the status badge.
void menuHeader(QVBoxLayout* column, QWidget* view, const QString& icon, quint32 colour,
                const QString& title, const QString& subtitle, bool badge) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(floorGlyph(icon, colour, 30, view));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    QLabel* heading = themedLabel(title, {"bodyText", 18, QFont::Bold, TextWrap::words}, view);
    heading->setObjectName(QStringLiteral("floorSheetTitle"));
    texts->addWidget(heading);
    // With a badge the subtitle becomes a chip in the header's colour, without one a wrapped
    // secondary line. The two get different object names, so a lookup or style rule for
    // floorSheetStatus does not reach the member sheet.
    if (badge) {
        QLabel* status = floorChip(subtitle, colour, true, view);
        status->setObjectName(QStringLiteral("floorSheetStatus"));
        // The alignment keeps the chip at its own width; without it the layout would stretch the
        // chip across the column.
        texts->addWidget(status, 0, Qt::AlignLeft);
    } else {
        QLabel* line =
            themedLabel(subtitle, {"secondaryText", 13, QFont::Normal, TextWrap::words}, view);
        line->setObjectName(QStringLiteral("floorSheetSubtitle"));
        texts->addWidget(line);
    }
    // The stretch of 1 gives the texts all the width the icon leaves, so a long title wraps beside
    // the icon.
    row->addLayout(texts, 1);
    column->addLayout(row);
}

// The tile of the menu that opened it is the floor; when it is gone, the menu is left as it is.
void closeMenuSheet(const QPointer<QWidget>& floor, QWidget* sheet) {
    if (floor) Navigation::closeView(sheet);
}

// buildMenu decides which of these a table offers and runMenuEntry carries them out; a new value
// needs both a tile and a case.
enum class MenuEntry { makeOrder, reserve, group, free, ungroup };

// One entry's effect. A coroutine of its own, with its arguments by value: the menu that started
// it may be gone by the time it resumes.
QCoro::Task<> runMenuEntry(MenuEntry entry, TablesScreenDeps deps, QPointer<QWidget> floor,
                           QPointer<QWidget> self, TablePtr table) {
    // Built before any wait, so the notice names the table as it was at the click. The trailing
    // space separates it from the message.
    const QString title = TableFloorRules::tableTitle(table->number) + QLatin1Char(' ');
    switch (entry) {
        case MenuEntry::makeOrder:
            closeMenuSheet(floor, self);
            TableFloorActions::openTableOrder(deps, table);
            break;
        case MenuEntry::reserve:
            // Only the id goes out, so the controller chooses the status the table gets. The menu
            // stays open during the wait; should the call throw, neither the closing nor the
            // notice is reached.
            if (deps.tables) {
                auto step1 = deps.tables->updateTableStatus(table->id);
                co_await std::move(step1);
            }
            closeMenuSheet(floor, self);
            showFloorNotice(title + Messages::text(QStringLiteral("reserved_success")),
                            TableFloorRules::reservedColour, MaterialIcons::bookmarkAdded);
            break;
        case MenuEntry::group: {
            auto step2 = TableFloorActions::grant(deps, floor, TableAction::group);
            // A refusal ends here with the menu still on screen and the table unchanged, so
            // another entry can be picked.
            if (!co_await std::move(step2)) co_return;
            closeMenuSheet(floor, self);
            // The grant may have waited for a supervisor, so the floor is tested again before
            // another sheet opens on its behalf.
            if (floor) {
                auto step3 = TableGroupSheets::openGrouping(deps, floor, table);
                co_await std::move(step3);
            }
            break;
        }
        case MenuEntry::free:
            // Same order as for reserving: controller first, then the closing, then the notice. No
            // grant is asked for here, unlike grouping and ungrouping.
            if (deps.tables) {
                auto step4 = deps.tables->freeTable(table->id);
                co_await std::move(step4);
            }
            closeMenuSheet(floor, self);
            showFloorNotice(title + Messages::text(QStringLiteral("freed_success")),
                            TableFloorRules::freeColour, MaterialIcons::eventAvailable);
            break;
        case MenuEntry::ungroup: {
            auto step5 = TableFloorActions::grant(deps, floor, TableAction::ungroup);
            if (!co_await std::move(step5)) co_return;
            // Ungroups straight from the menu with the leader's id, while the member sheet goes
            // through TableGroupSheets::openUngrouping.
            if (deps.tables) {
                auto step6 = deps.tables->ungroupTables(table->id);
                co_await std::move(step6);
            }
            closeMenuSheet(floor, self);
            showFloorNotice(title + Messages::text(QStringLiteral("ungrouped_success")),
                            TableFloorRules::ungroupColour, MaterialIcons::linkOff);
            break;
        }
    }
}

// Reads the status once, while building. A free table gets order, reserve and group; a reserved
// one gets order, group and free, plus ungroup when it leads a group. The view is created without
// a parent and returned through the factory to Navigation.
QWidget* buildMenu(TablesScreenDeps deps, QPointer<QWidget> floor, TablePtr table) {
    auto* view = new QWidget;
    QVBoxLayout* column = floorSheet(view, "freeTableMenu");
    const quint32 colour = TableFloorRules::statusColour(table->status);
    menuHeader(column, view, MaterialIcons::tableRestaurant, colour,
               TableFloorRules::tableTitle(table->number),
               TableFloorRules::statusLabel(table->status), true);
    // A coroutine started by a tile can outlive the view; this pointer turns null then, where a
    // raw one would dangle.
    const QPointer<QWidget> self(view);
    // Capturing by reference works because add is called only inside this function. The click
    // handler in it copies its values instead, since it runs after buildMenu has returned.
    auto add = [&](MenuEntry kind, quint32 tint, const QString& icon, const QString& label,
                   const char* name) {
        QPushButton* tile = quickActionTile(tint, icon, label, name, view);
        QObject::connect(tile, &QPushButton::clicked, view, [kind, deps, floor, self, table] {
            runDetached(runMenuEntry(kind, deps, floor, self, table),
                        QStringLiteral("menu da mesa"));
        });
        column->addWidget(tile);
    };
    add(MenuEntry::makeOrder, FloorColours::themePrimary, MaterialIcons::receiptLong,
        Messages::text(QStringLiteral("make_order")), "menuMakeOrder");
    if (table->status == TableStatus::free)
        add(MenuEntry::reserve, TableFloorRules::reservedColour, MaterialIcons::bookmarkAdded,
            Messages::text(QStringLiteral("reserve_table")), "menuReserve");
    add(MenuEntry::group, TableFloorRules::groupColour, MaterialIcons::link,
        Messages::text(QStringLiteral("group_tables")), "menuGroup");
    if (table->status == TableStatus::reserved)
        add(MenuEntry::free, TableFloorRules::freeColour, MaterialIcons::eventAvailable,
            Messages::text(QStringLiteral("free_table")), "menuFree");
    if (table->status == TableStatus::reserved && table->isGroupLeader())
        add(MenuEntry::ungroup, TableFloorRules::ungroupColour, MaterialIcons::linkOff,
            Messages::text(QStringLiteral("ungroup_tables")), "menuUngroup");
    return view;
}

// One table of the group: a star for the leader, a link for a member; "you" under the table
// the sheet is about.
QWidget* groupTableChip(bool isCurrent, bool isLeader, qint64 number, QWidget* parent) {
    const quint32 colour = isLeader ? TableFloorRules::groupColour : 0xFFCE93D8;
    auto* chip = new QFrame(parent);
    chip->setObjectName(QStringLiteral("groupTableChip"));
    // QColor::name() writes the colour as #rrggbb and drops the alpha, so 0xFFCE93D8 becomes
    // #ce93d8. The border is 2px for the current table and 0px, thus not drawn, for the others.
    // The id selector keeps the rule off the labels inside the chip.
    chip->setStyleSheet(QStringLiteral("#groupTableChip { background: %1; border-radius: 8px; "
                                       "border: %2px solid #4A148C; }")
                            .arg(QColor::fromRgba(colour).name(), isCurrent ? "2" : "0"));
    auto* column = new QVBoxLayout(chip);
    column->setContentsMargins(10, 6, 10, 6);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(
        floorGlyph(isLeader ? MaterialIcons::star : MaterialIcons::link, 0xFFFFFFFF, 14, chip));
    QLabel* text = floorGlyph(QString::number(number), 0xFFFFFFFF, 14, chip);
    // Replaces the glyph helper's font, because this label holds digits and not an icon.
    text->setFont(robotoBold(14));
    row->addWidget(text);
    column->addLayout(row);
    if (isCurrent) {
        QLabel* you = floorGlyph(Messages::text(QStringLiteral("you")), 0xFFFFFFFF, 10, chip);
        you->setFont(robotoRegular(10));
        you->setAlignment(Qt::AlignCenter);
        column->addWidget(you);
    }
    return chip;
}

// Draws the leader first and then one chip for each number, in the order given. With leader 3,
// numbers 5 and 7 and member 5, the row shows 3 with a star, 5 with a link, a border and "you",
// and 7 with a link alone.
QWidget* groupBox(const RestaurantTableModel& member, const RestaurantTableModel& leader,
                  const QList<qint64>& numbers, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("groupOverview"));
    box->setStyleSheet(
        QStringLiteral("#groupOverview { background: rgba(156, 39, 176, 25); "
                       "border-radius: 10px; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    column->addWidget(themedLabel(Messages::text(QStringLiteral("group_overview")),
                                  {"bodyText", 14, QFont::Bold, TextWrap::words}, box),
                      0, Qt::AlignHCenter);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    chips->addStretch(1);
    // The leader gets its chip here, outside the loop, so its number must not be in the list as
    // well or it would be drawn twice. It is not marked as current, because the sheet is about a
    // member.
    chips->addWidget(groupTableChip(false, true, leader.number, box));
    for (qint64 n : numbers) chips->addWidget(groupTableChip(member.number == n, false, n, box));
    chips->addStretch(1);
    column->addLayout(chips);
    auto* legend = new QHBoxLayout;
    legend->addStretch(1);
    legend->addWidget(floorGlyph(QStringLiteral("■"), TableFloorRules::groupColour, 14, box));
    legend->addWidget(themedLabel(Messages::text(QStringLiteral("main_table")),
                                  {"hint", 12, QFont::Normal, TextWrap::words}, box));
    legend->addSpacing(12);
    // Has to stay equal to the member colour in groupTableChip, which is written out there
    // separately; changing one alone would make the legend disagree with the chips.
    legend->addWidget(floorGlyph(QStringLiteral("■"), 0xFFCE93D8, 14, box));
    legend->addWidget(themedLabel(Messages::text(QStringLiteral("grouped")),
                                  {"hint", 12, QFont::Normal, TextWrap::words}, box));
    legend->addStretch(1);
    column->addLayout(legend);
    // The total is that of the leader's order, not of the member's. Without a current order on the
    // leader the line is left out.
    if (leader.currentOrder) {
        QLabel* total =
            themedLabel(Messages::text(QStringLiteral("total_amount")) + QStringLiteral(": ") +
                            PriceConverter::convertPrice(leader.currentOrder->total),
                        {"bodyText", 15, QFont::Bold, TextWrap::words}, box);
        total->setObjectName(QStringLiteral("groupOverviewTotal"));
        total->setLayoutDirection(Qt::LeftToRight);
        total->setAlignment(Qt::AlignCenter);
        column->addWidget(total);
    }
    return box;
}

QWidget* buildMemberSheet(TablesScreenDeps deps, QPointer<QWidget> floor, TablePtr member) {
    auto* view = new QWidget;
    QVBoxLayout* column = floorSheet(view, "groupMemberSheet");
    menuHeader(column, view, MaterialIcons::link, TableFloorRules::groupColour,
               TableFloorRules::tableTitle(member->number),
               Messages::text(QStringLiteral("grouped_with_table")), false);
    // A table without a group id falls back to 0. When no leader comes back, or there is no
    // controller, the group box is left out and the buttons still work on their own.
    const qint64 leaderId = member->groupedWithTableId.value_or(0);
    const TablePtr leader = deps.tables ? deps.tables->getTable(leaderId) : nullptr;
    // A leader can only be found through deps.tables, so inside this branch the controller is
    // known to be set.
    if (leader)
        column->addWidget(
            groupBox(*member, *leader, deps.tables->getGroupedTableNumbers(leaderId), view));
    QPushButton* ungroup =
        floorColourButton(MaterialIcons::linkOff, Messages::text(QStringLiteral("ungroup_tables")),
                          "memberUngroup", TableFloorRules::ungroupColour, true, view);
    const QPointer<QWidget> self(view);
    QObject::connect(ungroup, &QPushButton::clicked, view, [deps, floor, self, member, leaderId] {
        // The inner lambda captures nothing and takes its values as parameters. Parameters are
        // copied into the coroutine frame, while captures would sit in a temporary closure that is
        // gone when the coroutine resumes.
        runDetached(
            [](TablesScreenDeps d, QPointer<QWidget> f, QPointer<QWidget> sheet, TablePtr m,
               qint64 leader) -> QCoro::Task<> {
                auto step7 = TableFloorActions::grant(d, f, TableAction::ungroup);
                if (!co_await std::move(step7)) co_return;
                // Closed only once the grant has passed. Sheet and floor are tested apart, as
                // either may have gone during the wait; the next sheet then gets the leader's id
                // and this member's id.
                if (sheet) Navigation::closeView(sheet);
                if (f) {
                    auto step8 = TableGroupSheets::openUngrouping(d, f, leader, m->id);
                    co_await std::move(step8);
                }
            }(deps, floor, self, member, leaderId),
            QStringLiteral("desagrupar mesa"));
    });
    column->addWidget(ungroup);
    auto* close = new QPushButton(Messages::text(QStringLiteral("close")), view);
    close->setObjectName(QStringLiteral("memberClose"));
    close->setProperty("themeRole", QStringLiteral("outlinedButton"));
    close->setMinimumHeight(42);
    QObject::connect(close, &QPushButton::clicked, view, [self] {
        if (self) Navigation::closeView(self);
    });
    column->addWidget(close);
    return view;
}

}  // namespace

// A null table ends the call before a view is built, since buildMenu reads the table unchecked.
// The factory holds a share in the table, and the click handlers take their own, which keeps the
// model alive for as long as they need it.
QCoro::Task<> FreeTableMenu::open(TablesScreenDeps deps, QPointer<QWidget> floor, TablePtr table) {
    if (!table) co_return;
    ViewFactory factory = [deps, floor, table] { return buildMenu(deps, floor, table); };
    auto step9 = Navigation::showView(ViewKind::bottomSheet, std::move(factory));
    co_await std::move(step9);
}

// Takes the same path as open. The table should be one whose groupedWithTableId is set, which tap
// and longPress test before they look at the status.
QCoro::Task<> FreeTableMenu::openGroupMember(TablesScreenDeps deps, QPointer<QWidget> floor,
                                             TablePtr member) {
    if (!member) co_return;
    ViewFactory factory = [deps, floor, member] { return buildMemberSheet(deps, floor, member); };
    auto step10 = Navigation::showView(ViewKind::bottomSheet, std::move(factory));
    co_await std::move(step10);
}
