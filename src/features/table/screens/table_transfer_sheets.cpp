/*
 * Runs the transfer of a table's order as a chain of awaited steps: choose a destination, tick the
 * lines to move, confirm, then call the tables controller and show a notice with the outcome. Each
 * sheet closes with a QVariant, and the code awaiting it checks the type, so any other result
 * counts as a dismissal and ends the flow before anything is moved. The source table is read again
 * after the first sheet, while the destination is looked up among the candidates fetched at the
 * start. Line choices leave their sheet as indexes and are turned back into items by the coroutine
 * that opened it.
 */
#include "features/table/screens/table_transfer_sheets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/themed_label.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/helpers/table_floor_rules.h"
#include "features/table/screens/table_floor_dialogs.h"
#include "features/table/widgets/floor_colour_button.h"
#include "features/table/widgets/floor_glyph.h"
#include "features/table/widgets/floor_notice.h"
#include "features/table/widgets/floor_sheet.h"
#include "features/table/widgets/selectable_table_tile.h"
#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

using TablePtr = std::shared_ptr<RestaurantTableModel>;
using ItemPtr = std::shared_ptr<TableOrderItem>;

void transferHeader(QVBoxLayout* column, QWidget* view, const QString& icon, const QString& title,
                    const QString& subtitle) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(floorGlyph(icon, TableFloorRules::reservedColour, 28, view));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* heading = themedLabel(title, {"bodyText", 18, QFont::Bold, TextWrap::words}, view);
    heading->setObjectName(QStringLiteral("floorSheetTitle"));
    texts->addWidget(heading);
    QLabel* line =
        themedLabel(subtitle, {"secondaryText", 13, QFont::Normal, TextWrap::words}, view);
    line->setObjectName(QStringLiteral("floorSheetSubtitle"));
    texts->addWidget(line);
    // The stretch gives the texts all the width the icon leaves, so long titles wrap within it.
    row->addLayout(texts, 1);
    column->addLayout(row);
}

// The destination's id, or none when the sheet was closed without a choice.
QCoro::Task<std::optional<qint64>> askDestination(TablePtr source, QList<TablePtr> candidates) {
    // The factory owns copies of the source and the candidates, so it does not depend on this
    // coroutine's locals when showView runs it.
    ViewFactory factory = [source, candidates] {
        auto* view = new QWidget;
        QVBoxLayout* column = floorSheet(view, "transferDestinationSheet");
        transferHeader(column, view, MaterialIcons::swapHoriz,
                       Messages::text(QStringLiteral("transfer_order")),
                       Messages::text(QStringLiteral("from_table")) + QLatin1Char(' ') +
                           QString::number(source->number));
        column->addWidget(themedLabel(Messages::text(QStringLiteral("select_destination_table")),
                                      {"hint", 13, QFont::Normal, TextWrap::words}, view));
        auto* grid = new QGridLayout;
        grid->setSpacing(10);
        // The tiles stand from the left; the room past the last column stays empty.
        grid->setColumnStretch(selectionGridColumns, 1);
        // Fills the grid row by row: the quotient is the row and the remainder the column. With
        // three columns, index 4 would land in row 1, column 1.
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            const TablePtr& table = candidates[i];
            QPushButton* tile = selectableTableTile(TableFloorRules::freeColour, table->number,
                                                    false, "transferDestination", view);
            // The id must stay a qint64: QVariant stores it as LongLong, the type tested once the
            // sheet has closed. Another integer type would make a valid choice look like a
            // dismissal.
            const qint64 id = table->id;
            QObject::connect(tile, &QPushButton::clicked, view,
                             [view, id] { Navigation::closeView(view, QVariant(id)); });
            grid->addWidget(tile, int(i / selectionGridColumns), int(i % selectionGridColumns));
        }
        column->addLayout(grid);
        column->addStretch(1);
        return view;
    };
    auto step1 = Navigation::showView(ViewKind::bottomSheet, std::move(factory));
    const QVariant chosen = co_await std::move(step1);
    // A sheet closed without a choice does not yield a LongLong, so it ends as nullopt and not as
    // id 0.
    if (chosen.typeId() != QMetaType::LongLong) co_return std::nullopt;
    co_return chosen.toLongLong();
}

// Quantity 2 of "Suco" reads "2x Suco".
QString lineTitle(const TableOrderItem& line) {
    return QString::number(line.quantity) + QStringLiteral("x ") + line.productName;
}

// Joins variations, add-ons and the quoted note in that order. Variation "Grande", add-on "Queijo"
// and note "sem sal" give: Grande • Queijo • "sem sal". A line with none of them gives an empty
// string, and the sheet then adds no subtitle label.
QString lineSubtitle(const TableOrderItem& line) {
    QStringList parts = line.variationNames;
    parts += line.addOnNames;
    if (!line.note.isEmpty()) parts.append(QLatin1Char('"') + line.note + QLatin1Char('"'));
    return parts.join(QStringLiteral(" • "));
}

// The selection is kept in the order the lines were ticked: a line ticked again goes last.
struct LineSelection {
    // Not changed after the sheet is built, because the indexes in chosen refer to it.
    QList<ItemPtr> lines;
    // Indexes into lines, each present at most once, so comparing the two sizes is enough to tell
    // whether everything is ticked.
    QList<int> chosen;
};

// Builds the sheet with every line ticked. The selection lives in a shared state held by the
// signal handlers, so it lasts as long as their connections to the view. Closing through the next
// button returns the chosen indexes, not the items.
QWidget* buildLineSheet(TablePtr source, TablePtr destination, QList<ItemPtr> lines) {
    auto state = std::make_shared<LineSelection>();
    state->lines = lines;
    // Must agree with the boxes, which are all created checked below.
    for (int i = 0; i < lines.size(); ++i) state->chosen.append(i);
    auto* view = new QWidget;
    QVBoxLayout* column = floorSheet(view, "transferLinesSheet");
    auto* head = new QHBoxLayout;
    auto* headerColumn = new QVBoxLayout;
    transferHeader(headerColumn, view, MaterialIcons::checklist,
                   Messages::text(QStringLiteral("select_items_to_transfer")),
                   TableFloorRules::tableTitle(source->number) + QStringLiteral(" → ") +
                       TableFloorRules::tableTitle(destination->number));
    head->addLayout(headerColumn, 1);
    auto* toggle = new QPushButton(view);
    toggle->setObjectName(QStringLiteral("transferToggleAll"));
    toggle->setProperty("themeRole", QStringLiteral("textButton"));
    head->addWidget(toggle, 0, Qt::AlignTop);
    column->addLayout(head);
    QList<QCheckBox*> boxes;
    auto* list = new QVBoxLayout;
    for (int i = 0; i < lines.size(); ++i) {
        auto* box = new QCheckBox(lineTitle(*lines[i]), view);
        box->setObjectName(QStringLiteral("transferLine"));
        // Set before the toggled handler is connected, so the initial tick does not reach the
        // selection.
        box->setChecked(true);
        box->setFont(robotoMedium(14));
        list->addWidget(box);
        const QString subtitle = lineSubtitle(*lines[i]);
        if (!subtitle.isEmpty()) {
            QLabel* sub = themedLabel(subtitle, {"hint", 12, QFont::Normal, TextWrap::words}, view);
            sub->setObjectName(QStringLiteral("transferLineSubtitle"));
            sub->setContentsMargins(26, 0, 0, 4);
            list->addWidget(sub);
        }
        // A box's position here equals its line's index, which the toggled handler relies on.
        boxes.append(box);
    }
    auto* scroll = new QScrollArea(view);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    // The layout has to be in place before setWidget, or the scroll area would not show the body.
    // Setting it also makes the boxes and subtitles children of the body.
    body->setLayout(list);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    QPushButton* next = floorColourButton(QString(), QString(), "transferNext",
                                          TableFloorRules::reservedColour, true, view);
    column->addWidget(next);
    // Looked up by object name, so it is null if the button has no label called exactly this;
    // refresh then updates only the accessible name.
    auto* caption = next->findChild<QLabel*>(QStringLiteral("transferNextCaption"));
    // Brings the toggle text and the next button in line with the selection; every handler that
    // changes the selection calls it last. With 3 of 5 lines ticked the counter shows (3/5) and
    // the toggle offers to select all. With none ticked the next button is disabled, so an empty
    // choice cannot be submitted.
    auto refresh = [state, toggle, next, caption] {
        const bool all = state->chosen.size() == state->lines.size();
        toggle->setText(Messages::text(all ? QStringLiteral("deselect_all_items")
                                           : QStringLiteral("select_all_items")));
        const QString text = Messages::text(QStringLiteral("next")) + QStringLiteral(" (") +
                             QString::number(state->chosen.size()) + QLatin1Char('/') +
                             QString::number(state->lines.size()) + QLatin1Char(')');
        if (caption) caption->setText(text);
        next->setAccessibleName(text);
        next->setEnabled(!state->chosen.isEmpty());
    };
    for (int i = 0; i < boxes.size(); ++i)
        QObject::connect(boxes[i], &QCheckBox::toggled, view, [state, refresh, i](bool on) {
            // Removing first keeps the index unique and moves a line ticked again to the end: from
            // 0, 1, 2, unticking and reticking 0 gives 1, 2, 0.
            state->chosen.removeAll(i);
            if (on) state->chosen.append(i);
            refresh();
        });
    QObject::connect(toggle, &QPushButton::clicked, view, [state, boxes, refresh] {
        // A partial selection counts as not all, so the first click completes it and only the next
        // one clears it.
        const bool all = state->chosen.size() == state->lines.size();
        for (QCheckBox* box : boxes) {
            // Without the blocker each setChecked would run the toggled handler, changing the
            // selection and refreshing once per box. The selection is rebuilt in one go below
            // instead.
            const QSignalBlocker block(box);
            box->setChecked(!all);
        }
        // Starting from empty also puts the indexes back in list order, whatever order they were
        // ticked in.
        state->chosen.clear();
        if (!all)
            for (int i = 0; i < state->lines.size(); ++i) state->chosen.append(i);
        refresh();
    });
    QObject::connect(next, &QPushButton::clicked, view, [view, state] {
        QVariantList picked;
        for (int i : state->chosen) picked.append(i);
        Navigation::closeView(view, QVariant(picked));
    });
    // Sets the texts and the enabled state once before any click, since no handler has run yet.
    refresh();
    return view;
}

QCoro::Task<std::optional<QList<ItemPtr>>> askLines(TablePtr source, TablePtr destination,
                                                    QList<ItemPtr> lines) {
    ViewFactory factory = [source, destination, lines] {
        return buildLineSheet(source, destination, lines);
    };
    auto step2 = Navigation::showView(ViewKind::bottomSheet, std::move(factory));
    const QVariant picked = co_await std::move(step2);
    // Dismissing the sheet gives nullopt, which the caller treats as cancelling the whole
    // transfer.
    if (picked.typeId() != QMetaType::QVariantList) co_return std::nullopt;
    QList<ItemPtr> chosen;
    // Maps the indexes back to items in the order they were ticked. They come from a sheet built
    // on this same list, so both must keep the same order.
    for (const QVariant& index : picked.toList()) chosen.append(lines.value(index.toInt()));
    co_return chosen;
}

// The table number is used only by the refused notice, which names the table the order went back
// to.
void showOutcome(TransferOutcome outcome, qint64 sourceNumber) {
    switch (outcome) {
        case TransferOutcome::moved:
            showFloorNotice(Messages::text(QStringLiteral("order_transferred")),
                            TableFloorRules::freeColour, MaterialIcons::checkCircle);
            break;
        case TransferOutcome::notPossible:
            showFloorNotice(Messages::text(QStringLiteral("target_table_no_longer_free")),
                            TableFloorRules::occupiedColour, MaterialIcons::error);
            break;
        case TransferOutcome::refused:
            showFloorNotice(
                QStringLiteral("A transferência não chegou ao servidor — o pedido voltou para a "
                               "mesa ") +
                    QString::number(sourceNumber) + QLatin1Char('.'),
                TableFloorRules::occupiedColour, MaterialIcons::error);
            break;
    }
}

}  // namespace

QCoro::Task<> TableTransferSheets::start(TablesScreenDeps deps, QPointer<QWidget> floor,
                                         TablePtr source) {
    if (!deps.tables || !source) co_return;
    // Fetched once; the tiles and the later lookup by id both use this list.
    const QList<TablePtr> candidates = deps.tables->availableTablesForTransfer();
    if (candidates.isEmpty()) {
        showFloorNotice(Messages::text(QStringLiteral("no_free_tables")),
                        TableFloorRules::awaitingColour, MaterialIcons::warning);
        co_return;
    }
    auto step3 = askDestination(source, candidates);
    const std::optional<qint64> destinationId = co_await std::move(step3);
    // The floor may have been destroyed while the sheet was awaited, so it is checked again after
    // the wait.
    if (!destinationId || !floor) co_return;
    TablePtr destination;
    for (const TablePtr& table : candidates)
        if (table->id == *destinationId) destination = table;
    if (!destination) co_return;
    // The lines as they stand now: the floor may have changed while the sheet was open.
    const TablePtr now = deps.tables->getTable(source->id);
    // Falls back to the table passed in when the controller no longer returns one for this id.
    // From here on only this copy is used, for the lines, the numbers and the transfer itself.
    const TablePtr from = now ? now : source;
    QList<ItemPtr> lines;
    if (from->currentOrder)
        for (const ItemPtr& line : from->currentOrder->items)
            if (!line->removed) lines.append(line);
    // Stays nullopt when the order has no lines left to offer, in which case the line sheet is
    // skipped. The dialog and transferOrder receive that nullopt, which is distinct from a list of
    // chosen lines.
    std::optional<QList<ItemPtr>> chosen;
    if (!lines.isEmpty()) {
        auto step4 = askLines(from, destination, lines);
        chosen = co_await std::move(step4);
        // Here nullopt can only mean that the line sheet was dismissed, because this check runs
        // only after the sheet was shown.
        if (!chosen || !floor) co_return;
    }
    auto step5 = TableFloorDialogs::confirmTransfer(
        from->number, destination->number,
        chosen ? std::optional<qsizetype>(chosen->size()) : std::nullopt);
    const bool confirmed = co_await std::move(step5);
    // Nothing has been changed up to this point, so declining needs no undo.
    if (!confirmed) co_return;
    auto step6 = deps.tables->transferOrder(from->id, destination->id, chosen);
    const TransferOutcome outcome = co_await std::move(step6);
    showOutcome(outcome, from->number);
}
