// The summary's rows of actions, laid out once from the table's state when the sheet opened.

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/table/controllers/table_controller.h"
#include "features/table/helpers/table_floor_rules.h"
#include "features/table/screens/table_floor_actions.h"
#include "features/table/screens/table_summary_sheet.h"
#include "features/table/widgets/floor_colour_button.h"
#include "features/table/widgets/floor_colours.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"
#include "util/messages.h"

// Creates one coloured button, puts it into the given row and records its caption under the same
// row index. The action is stored as a function rather than a started task, so every click calls
// it again and gets a fresh task, which runs detached from the click handler.
void TableSummarySheet::addAction(QLayout* row, int rowIndex, const QString& glyph,
                                  const QString& text, const char* name, quint32 colour,
                                  bool filled, std::function<QCoro::Task<>()> action) {
    QPushButton* button = floorColourButton(glyph, text, name, colour, filled, this);
    connect(button, &QPushButton::clicked, this,
            [action] { runDetached(action(), QStringLiteral("ação da mesa")); });
    row->addWidget(button);
    while (_actionCaptions.size() <= rowIndex) _actionCaptions.append(QStringList());
    // The list is padded up to rowIndex first, so a skipped row leaves an empty entry instead of
    // an index out of range. For a free table the first caption goes to row 1, which makes entry 0
    // an empty list until buildActions drops it.
    _actionCaptions[rowIndex].append(text);
}

void TableSummarySheet::buildActions(QVBoxLayout* column) {
    // State is read from the table as it was given to the sheet, not from currentTable().
    const TableStatus status = _opened->status;
    const bool leader = _opened->isGroupLeader();
    const auto deps = _deps;
    const QPointer<QWidget> floor = _floor;
    // QPointer turns null once its widget is deleted, so an action that outlives the sheet or the
    // floor can notice that they are gone.
    const QPointer<QWidget> self(this);
    const auto table = _opened;
    using Action = QCoro::Task<> (*)(TablesScreenDeps, QPointer<QWidget>, QPointer<QWidget>,
                                     TableFloorActions::TablePtr);
    // Adapts an action taking four arguments to the argument-free form addAction expects.
    // Everything is captured by value, so each button holds its own shared reference to the table.
    auto bound = [deps, floor, self, table](Action action) {
        return [=]() { return action(deps, floor, self, table); };
    };
    const quint32 primary = FloorColours::themePrimary;

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    if (status == TableStatus::cancelled) {
        addAction(first, 0, MaterialIcons::cleaningServices, QStringLiteral("Limpar Mesa"),
                  "summaryClearTable", TableFloorRules::cancelledColour, true, [deps, self, table] {
                      return TableFloorActions::clearCancelled(deps, self, table);
                  });
    } else if (status == TableStatus::occupied) {
        addAction(first, 0, MaterialIcons::add, Messages::text(QStringLiteral("add_items")),
                  "summaryAddItems", primary, true, bound(&TableFloorActions::addItems));
        addAction(first, 0, MaterialIcons::payment,
                  Messages::text(QStringLiteral("request_payment")), "summaryRequestPayment",
                  TableFloorRules::awaitingColour, true, bound(&TableFloorActions::requestPayment));
    } else if (status == TableStatus::awaitingPayment) {
        addAction(first, 0, MaterialIcons::lockOpen, QStringLiteral("Reabrir Mesa"),
                  "summaryReopen", primary, false, bound(&TableFloorActions::reopen));
        addAction(first, 0, MaterialIcons::check,
                  Messages::text(QStringLiteral("complete_payment")), "summaryCompletePayment",
                  TableFloorRules::freeColour, true, bound(&TableFloorActions::completePayment));
    }
    // A layout has no owner until addLayout takes it, so an unused one has to be deleted by hand.
    // A free table matches none of the branches above and ends up here.
    if (first->count() > 0)
        column->addLayout(first);
    else
        delete first;

    auto* second = new QHBoxLayout;
    second->setSpacing(8);
    if (status != TableStatus::free && status != TableStatus::awaitingPayment)
        addAction(second, 1, MaterialIcons::swapHoriz,
                  Messages::text(QStringLiteral("transfer_order")), "summaryTransfer", primary,
                  false, bound(&TableFloorActions::transfer));
    // Grouping is offered in every state but awaiting payment. This row is therefore empty only
    // for a table awaiting payment, since transfer and ungroup are excluded there too.
    if (status != TableStatus::awaitingPayment)
        addAction(second, 1, MaterialIcons::link, Messages::text(QStringLiteral("group")),
                  "summaryGroup", TableFloorRules::groupColour, false,
                  bound(&TableFloorActions::group));
    if (leader && status != TableStatus::awaitingPayment)
        addAction(second, 1, MaterialIcons::linkOff, Messages::text(QStringLiteral("ungroup")),
                  "summaryUngroup", TableFloorRules::ungroupColour, false,
                  bound(&TableFloorActions::ungroup));
    if (second->count() > 0)
        column->addLayout(second);
    else
        delete second;

    auto* third = new QHBoxLayout;
    third->setSpacing(8);
    // Reprint is offered in every state, so the third row always has a button and needs no empty
    // check before it is added.
    addAction(third, 2, MaterialIcons::print, QStringLiteral("Reimprimir"), "summaryReprint",
              TableFloorRules::reservedColour, false, bound(&TableFloorActions::reprint));
    if (status != TableStatus::free && status != TableStatus::cancelled)
        addAction(third, 2, MaterialIcons::bin, Messages::text(QStringLiteral("delete_order")),
                  "summaryDelete", TableFloorRules::deleteColour, false,
                  bound(&TableFloorActions::deleteOrder));
    column->addLayout(third);
    // Rows that hold nothing are not shown: keep the captions list aligned with what is shown.
    _actionCaptions.removeAll(QStringList());
}
