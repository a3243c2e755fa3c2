/*
 * Shows one table's state, note, order and totals in a bottom sheet and starts the actions on
 * them. The constructor creates empty layouts in a fixed order, and rebuild() clears and refills
 * them at the start and whenever the follower calls it. The builders and click handlers get the
 * table through currentTable(), which asks the controller first and falls back to the model the
 * sheet was opened with. Changes to the note or to order lines are passed to TableFloorActions as
 * detached tasks. The group banner stands apart, being built once from the data present at
 * opening.
 */
#include "features/table/screens/table_summary_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/helpers/table_floor_rules.h"
#include "features/table/screens/table_floor_actions.h"
#include "features/table/widgets/floor_chip.h"
#include "features/table/widgets/floor_colours.h"
#include "features/table/widgets/floor_glyph.h"
#include "features/table/widgets/floor_sheet.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/clock.h"
#include "util/messages.h"
#include "util/money_rounding.h"

namespace {

constexpr quint32 noteAmber = 0xFFFFA000;

QLabel* summaryLabel(const QString& value, const char* role, int size, QWidget* parent,
                     bool bold = false) {
    return themedLabel(value, {role, size, bold ? QFont::Bold : QFont::Normal, TextWrap::words},
                       parent);
}

// Starts from a normal label and lays a colour over its theme role with a style sheet. Wrapping is
// switched off, so a caller with long text has to turn it on again, as groupBanner does.
QLabel* summaryColoured(const QString& value, quint32 colour, int size, QWidget* parent,
                        bool struck = false, bool bold = false) {
    QLabel* label = summaryLabel(value, "bodyText", size, parent, bold);
    label->setWordWrap(false);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(FloorColours::css(colour)));
    if (struck) {
        // The font is read back from the label and changed, which keeps the size and weight set by
        // the theme helper while adding the strike.
        QFont f = label->font();
        f.setStrikeOut(true);
        label->setFont(f);
    }
    return label;
}

// One totals row: the label at the left, the value at the right, always left to right.
QWidget* summaryTotalRow(const QString& label, const QString& value, std::optional<quint32> colour,
                         QWidget* parent, bool emphasised = false) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("summaryTotalRow"));
    row->setLayoutDirection(Qt::LeftToRight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    QLabel* left = summaryLabel(label, "bodyText", emphasised ? 16 : 14, row, emphasised);
    left->setObjectName(QStringLiteral("summaryTotalLabel"));
    QLabel* right =
        colour ? summaryColoured(value, *colour, emphasised ? 16 : 14, row, false, emphasised)
               : summaryLabel(value, "bodyText", emphasised ? 16 : 14, row, emphasised);
    right->setObjectName(QStringLiteral("summaryTotalValue"));
    right->setWordWrap(false);
    // The label takes the spare width, which pushes the value to the right edge and lines up the
    // amounts of successive rows.
    line->addWidget(left, 1);
    line->addWidget(right);
    return row;
}

// The options, add-ons and note of a line under its top row.
void addLineDetails(QVBoxLayout* column, const TableOrderItem& line, QWidget* card) {
    auto section = [&](const QString& title, const QStringList& entries, quint32 mark) {
        // An empty list drops the title as well, so a line without options or add-ons gets no bare
        // heading.
        if (entries.isEmpty()) return;
        column->addWidget(summaryLabel(title + QStringLiteral(": "), "hint", 12, card, true));
        for (const QString& entry : entries) {
            // On a removed line the section's own colour is ignored: each entry is struck through
            // in the same colour as the line's name, so the whole card reads as cancelled.
            QLabel* bullet = line.removed
                                 ? summaryColoured(QStringLiteral("• ") + entry,
                                                   TableFloorRules::occupiedColour, 12, card, true)
                                 : summaryColoured(QStringLiteral("• ") + entry, mark, 12, card);
            bullet->setObjectName(QStringLiteral("summaryLineDetail"));
            column->addWidget(bullet);
        }
    };
    section(Messages::text(QStringLiteral("options")), line.variationNames, 0xFFFF9800);
    section(Messages::text(QStringLiteral("addons")), line.addOnNames,
            TableFloorRules::reservedColour);
    if (!line.note.isEmpty()) {
        column->addWidget(
            summaryLabel(Messages::text(QStringLiteral("item_note")) + QStringLiteral(": "), "hint",
                         12, card, true));
        QLabel* note =
            summaryLabel(QLatin1Char('"') + line.note + QLatin1Char('"'), "bodyText", 12, card);
        QFont f = note->font();
        f.setItalic(true);
        // The note is always italic, and the strike simply follows the removed flag; unlike the
        // entries above, it keeps the normal text colour.
        f.setStrikeOut(line.removed);
        note->setFont(f);
        note->setObjectName(QStringLiteral("summaryLineNote"));
        column->addWidget(note);
    }
}

}  // namespace

// The table must not be null, because its id is read straight away; open() makes sure of that. The
// floor widget is held weakly, since it belongs to another view and may disappear while the sheet
// is open.
TableSummarySheet::TableSummarySheet(TablesScreenDeps deps,
                                     std::shared_ptr<RestaurantTableModel> table,
                                     QPointer<QWidget> floor, QWidget* parent)
    : QWidget(parent), _deps(deps), _opened(std::move(table)), _floor(std::move(floor)) {
    QVBoxLayout* column = floorSheet(this, "tableSummarySheet");
    // Has to be read before groupBanner() and rebuild(), which both use these numbers. Without a
    // controller the list stays empty and no banner appears.
    if (_deps.tables) _memberNumbers = _deps.tables->getGroupedTableNumbers(_opened->id);
    // The header and the note each get a layout of their own as a fixed slot. Clearing and
    // refilling a slot leaves its place above the banner, divider and order unchanged.
    _header = new QVBoxLayout;
    column->addLayout(_header);
    _note = new QVBoxLayout;
    column->addLayout(_note);
    if (QWidget* banner = groupBanner()) column->addWidget(banner);
    auto* divider = new QFrame(this);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    column->addWidget(divider);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("summaryOrderScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("summaryOrder"));
    _order = new QVBoxLayout(body);
    _order->setContentsMargins(0, 0, 6, 0);
    _order->setSpacing(8);
    scroll->setWidget(body);
    // Only the order scrolls and takes the spare height, so the header above and the actions below
    // remain visible with a long order.
    column->addWidget(scroll, 1);
    buildActions(column);
    // The follower needs a controller to watch. Without one the sheet is still filled once by the
    // call below, from the model it was opened with.
    if (_deps.tables) {
        auto* follower = new ControllerFollower(this, {_deps.tables}, [this] { rebuild(); });
        Q_UNUSED(follower);
    }
    rebuild();
}

TableSummarySheet::~TableSummarySheet() = default;

QCoro::Task<> TableSummarySheet::open(TablesScreenDeps deps,
                                      std::shared_ptr<RestaurantTableModel> table,
                                      QPointer<QWidget> floor) {
    // With no table there is nothing to show, so the call finishes at once without opening a view.
    if (!table) co_return;
    // The factory holds a shared pointer to the table, which keeps the model alive until the sheet
    // has taken its own share.
    ViewFactory factory = [deps, table, floor] {
        return new TableSummarySheet(deps, table, floor);
    };
    auto step1 = Navigation::showView(ViewKind::bottomSheet, std::move(factory));
    co_await std::move(step1);
}

// Asks for nine tenths of the parent's height whatever the content: a parent of 1000 gives 900.
// The fixed 640 serves only while there is no parent. The width is left to the layout.
QSize TableSummarySheet::sizeHint() const {
    const int height = parentWidget() ? int(parentWidget()->height() * 0.9) : 640;
    return {QWidget::sizeHint().width(), height};
}

// Looks the table up by id every time, because the controller may have replaced its model object
// since the sheet was opened. If the table is no longer there, or there is no controller, the
// opening model is returned, so callers need not test for null.
std::shared_ptr<RestaurantTableModel> TableSummarySheet::currentTable() const {
    if (_deps.tables)
        if (auto now = _deps.tables->getTable(_opened->id)) return now;
    return _opened;
}

void TableSummarySheet::rebuild() {
    buildHeader();
    buildNote();
    buildOrder();
}

void TableSummarySheet::buildHeader() {
    // Runs at each redraw, so the previous widgets have to go first or the rows would pile up.
    clearLayout(_header, ClearedWidgets::takenOutAtOnce);
    const auto table = currentTable();
    const quint32 colour = TableFloorRules::statusColour(table->status);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(floorGlyph(MaterialIcons::tableRestaurant, colour, 30, this));
    QLabel* title = summaryLabel(
        Messages::text(QStringLiteral("table")) + QLatin1Char(' ') + QString::number(table->number),
        "bodyText", 20, this, true);
    title->setObjectName(QStringLiteral("summaryTitle"));
    title->setWordWrap(false);
    top->addWidget(title);
    if (table->isGroupLeader()) {
        // The numbers cover the other tables of the group, and the one added stands for the
        // leader: with members 5 and 7 the chip shows 3.
        QLabel* size = floorChip(
            MaterialIcons::link + QLatin1Char(' ') + QString::number(_memberNumbers.size() + 1),
            TableFloorRules::groupColour, true, this);
        size->setObjectName(QStringLiteral("summaryGroupSize"));
        top->addWidget(size);
    }
    top->addStretch(1);
    _header->addLayout(top);
    auto* state = new QHBoxLayout;
    state->setSpacing(8);
    QLabel* status = floorChip(TableFloorRules::statusLabel(table->status), colour, true, this);
    status->setObjectName(QStringLiteral("summaryStatus"));
    state->addWidget(status);
    // The elapsed time exists only with an order, since it is measured from the order's creation.
    if (table->currentOrder) {
        state->addWidget(floorGlyph(MaterialIcons::accessTime, 0xFF9E9E9E, 16, this));
        // msecsTo gives milliseconds while summaryDuration is handed microseconds, hence the
        // factor: an order created 90 seconds ago gives 90,000 and then 90,000,000. The value is
        // worked out at each redraw.
        const qint64 micros = table->currentOrder->createdAt.dateTime.msecsTo(Clock::now()) * 1000;
        QLabel* elapsed = summaryLabel(TableFloorRules::summaryDuration(micros), "hint", 13, this);
        elapsed->setObjectName(QStringLiteral("summaryElapsed"));
        state->addWidget(elapsed);
    }
    state->addStretch(1);
    _header->addLayout(state);
}

void TableSummarySheet::buildNote() {
    clearLayout(_note, ClearedWidgets::takenOutAtOnce);
    const auto table = currentTable();
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("summaryNoteBox"));
    // The selector names the box itself, so the border and background are not inherited by the
    // labels and the button inside it.
    box->setStyleSheet(
        QStringLiteral("#summaryNoteBox { background: rgba(255, 193, 7, 40); "
                       "border: 1px solid rgba(255, 160, 0, 120); border-radius: 8px; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 4, 8);
    row->addWidget(floorGlyph(MaterialIcons::note, noteAmber, 18, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        summaryLabel(Messages::text(QStringLiteral("table_note")), "bodyText", 13, box, true));
    // The box is shown even without a note, because it carries the edit button; a placeholder in
    // the hint role and in italics then stands in for the text.
    QLabel* note = table->tableNote.isEmpty()
                       ? summaryLabel(QStringLiteral("Nenhuma observação"), "hint", 13, box)
                       : summaryLabel(table->tableNote, "bodyText", 13, box);
    note->setObjectName(QStringLiteral("summaryNote"));
    if (table->tableNote.isEmpty()) {
        QFont f = note->font();
        f.setItalic(true);
        note->setFont(f);
    }
    texts->addWidget(note);
    row->addLayout(texts, 1);
    QToolButton* edit =
        glyphToolButton(MaterialIcons::edit, "iconButton", 22, box, "summaryEditNote");
    edit->setFont(AppFonts::iconFont(18));
    connect(edit, &QToolButton::clicked, this, [this] {
        // The table is looked up when the button is pressed, so the editor starts from the current
        // model and not from the one that was drawn.
        runDetached(TableFloorActions::editNote(_deps, currentTable()),
                    QStringLiteral("observação da mesa"));
    });
    row->addWidget(edit, 0, Qt::AlignTop);
    _note->addWidget(box);
}

// Returns null when the table leads no group or when no member numbers were found, and the
// constructor then adds nothing. Both tests are needed, as the ids come from the model and the
// numbers from the controller. Members 5 and 7 are joined into one text, separated by a comma.
QWidget* TableSummarySheet::groupBanner() {
    if (_opened->groupedTableIds.isEmpty() || _memberNumbers.isEmpty()) return nullptr;
    QStringList names;
    for (qint64 n : _memberNumbers)
        names.append(Messages::text(QStringLiteral("table")) + QLatin1Char(' ') +
                     QString::number(n));
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("summaryGroupBanner"));
    box->setStyleSheet(
        QStringLiteral("#summaryGroupBanner { background: rgba(156, 39, 176, 30); "
                       "border-radius: 8px; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(floorGlyph(MaterialIcons::link, TableFloorRules::groupColour, 18, box));
    QLabel* label = summaryColoured(Messages::text(QStringLiteral("grouped_with")) +
                                        QStringLiteral(": ") + names.join(QStringLiteral(", ")),
                                    TableFloorRules::groupColour, 13, box);
    label->setObjectName(QStringLiteral("summaryGroupText"));
    // A large group makes a long text, so the wrapping that summaryColoured turned off is
    // restored.
    label->setWordWrap(true);
    row->addWidget(label, 1);
    return box;
}

void TableSummarySheet::buildOrder() {
    clearLayout(_order, ClearedWidgets::takenOutAtOnce);
    const auto table = currentTable();
    if (!table->currentOrder) {
        auto* empty = new QVBoxLayout;
        QLabel* icon = floorGlyph(MaterialIcons::receiptLong, 0xFFBDBDBD, 56, this);
        icon->setAlignment(Qt::AlignCenter);
        QLabel* none =
            summaryLabel(Messages::text(QStringLiteral("no_order_data")), "hint", 15, this);
        none->setObjectName(QStringLiteral("summaryNoOrder"));
        none->setAlignment(Qt::AlignCenter);
        // Equal stretches before and after the icon and text centre them vertically in the scroll
        // area.
        empty->addStretch(1);
        empty->addWidget(icon);
        empty->addWidget(none);
        empty->addStretch(1);
        _order->addLayout(empty);
        return;
    }
    // This reference points into the table, and the local shared pointer above keeps that table
    // alive while the cards are built.
    const TableOrderData& order = *table->currentOrder;
    auto* heading = new QHBoxLayout;
    // Two different counts share this row: totalItems() goes in the brackets, while the label at
    // the right gives the number of entries in the list.
    QLabel* items =
        summaryLabel(Messages::text(QStringLiteral("order_items")) + QStringLiteral(" (") +
                         QString::number(order.totalItems()) + QLatin1Char(')'),
                     "bodyText", 15, this, true);
    items->setObjectName(QStringLiteral("summaryItemsHeading"));
    QLabel* count = summaryLabel(
        QString::number(order.items.size()) + TableFloorRules::productCountText(order.items.size()),
        "hint", 13, this);
    count->setObjectName(QStringLiteral("summaryProductCount"));
    count->setWordWrap(false);
    heading->addWidget(items, 1);
    heading->addWidget(count);
    _order->addLayout(heading);
    // While the table awaits payment, its lines show a lock in place of the remove button.
    const bool locked = table->status == TableStatus::awaitingPayment;
    // The index passed on is the position in the order's full list, removed lines included, and is
    // later given to removeLine. Skipping entries without keeping their original index would make
    // the buttons act on the wrong line.
    for (int i = 0; i < order.items.size(); ++i)
        _order->addWidget(lineCard(*order.items[i], i, locked));
    _order->addWidget(totalsBox());
    _order->addStretch(1);
}

// Draws one order line: quantity, name and prices, then the remove button or lock, and the line
// total. A line flagged as removed still gets a card, with its name, unit price and total struck
// through.
QWidget* TableSummarySheet::lineCard(const TableOrderItem& line, int position, bool locked) {
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("summaryLine"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setProperty("removed", line.removed);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(10, 8, 8, 8);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    QLabel* qty =
        floorChip(QString::number(line.quantity) + QLatin1Char('x'),
                  line.removed ? TableFloorRules::occupiedColour : TableFloorRules::reservedColour,
                  false, card);
    top->addWidget(qty, 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    QLabel* name = line.removed ? summaryColoured(line.productName, TableFloorRules::occupiedColour,
                                                  14, card, true, true)
                                : summaryLabel(line.productName, "bodyText", 14, card, true);
    name->setObjectName(QStringLiteral("summaryLineName"));
    middle->addWidget(name);
    auto* prices = new QHBoxLayout;
    prices->setSpacing(6);
    // The original price appears, struck through, only when it differs from the price charged.
    // With a price of 12.00 and a discounted price of 10.00, the card shows 12.00 struck and then
    // 10.00 each; with equal prices it shows just the one.
    const bool discounted = line.discountedPrice != line.price;
    if (discounted) {
        QLabel* was =
            summaryColoured(PriceConverter::convertPrice(line.price), 0xFF9E9E9E, 11, card, true);
        was->setObjectName(QStringLiteral("summaryLinePrice"));
        prices->addWidget(was);
    }
    // Removal outranks the discount: a discounted line that was removed takes the removed colour,
    // and grey is left for the ordinary case.
    const quint32 unitColour = line.removed ? TableFloorRules::occupiedColour
                               : discounted ? TableFloorRules::freeColour
                                            : 0xFF9E9E9E;
    QLabel* unit = summaryColoured(PriceConverter::convertPrice(line.discountedPrice) +
                                       QLatin1Char(' ') + Messages::text(QStringLiteral("each")),
                                   unitColour, 12, card, line.removed);
    unit->setObjectName(QStringLiteral("summaryLineUnit"));
    prices->addWidget(unit);
    prices->addWidget(floorGlyph(MaterialIcons::accessTime, 0xFF9E9E9E, 12, card));
    prices->addWidget(summaryColoured(line.addedAt.dateTime.toString(QStringLiteral("HH:mm:ss")),
                                      0xFF9E9E9E, 11, card));
    prices->addStretch(1);
    middle->addLayout(prices);
    top->addLayout(middle, 1);
    if (locked) {
        top->addWidget(floorGlyph(MaterialIcons::lock, 0xFF9E9E9E, 18, card), 0, Qt::AlignVCenter);
    } else {
        QToolButton* remove =
            glyphToolButton(MaterialIcons::bin, "iconButton", 22, card, "summaryRemoveLine");
        remove->setToolTip(QStringLiteral("Excluir item"));
        remove->setStyleSheet(
            QStringLiteral("color: %1;").arg(FloorColours::css(TableFloorRules::occupiedColour)));
        remove->setFont(AppFonts::iconFont(20));
        connect(remove, &QToolButton::clicked, this, [this, position] {
            // The position is fixed when the card is built, while the table is fetched at the
            // click. The two match only as long as the cards are redrawn after the order's list
            // changes, which is the follower's task.
            runDetached(TableFloorActions::removeLine(_deps, _floor, currentTable(), position),
                        QStringLiteral("remoção de item da mesa"));
        });
        top->addWidget(remove, 0, Qt::AlignVCenter);
    }
    // The units at their price: the add-ons are listed below, not counted here.
    QLabel* sum =
        line.removed
            ? summaryColoured(
                  PriceConverter::convertPrice(roundToCents(line.quantity * line.discountedPrice)),
                  TableFloorRules::occupiedColour, 14, card, true, true)
            : summaryLabel(
                  PriceConverter::convertPrice(roundToCents(line.quantity * line.discountedPrice)),
                  "bodyText", 14, card, true);
    sum->setObjectName(QStringLiteral("summaryLineTotal"));
    sum->setWordWrap(false);
    top->addWidget(sum, 0, Qt::AlignVCenter);
    column->addLayout(top);
    // The chip appears only on a line that carries the number of the table it came from.
    if (line.transferredFromTable) {
        QLabel* from = floorChip(MaterialIcons::swapHoriz + QLatin1Char(' ') +
                                     Messages::text(QStringLiteral("came_from_table")) +
                                     QLatin1Char(' ') + QString::number(*line.transferredFromTable),
                                 TableFloorRules::reservedColour, false, card);
        from->setObjectName(QStringLiteral("summaryLineFrom"));
        column->addWidget(from, 0, Qt::AlignLeft);
    }
    addLineDetails(column, line, card);
    return card;
}

// May be called only while the table has an order, as it is dereferenced untested; buildOrder
// returns earlier when there is none.
QWidget* TableSummarySheet::totalsBox() {
    const auto table = currentTable();
    const TableOrderData& order = *table->currentOrder;
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("summaryTotals"));
    box->setProperty("themeRole", QStringLiteral("card"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(2);
    column->addWidget(summaryTotalRow(Messages::text(QStringLiteral("subtotal")),
                                      PriceConverter::convertPrice(order.subtotal), std::nullopt,
                                      box));
    // Discount and tax get a row only when above zero, while the subtotal is always listed. The
    // discount is a positive number, so the minus sign is added to the text.
    if (order.discount > 0)
        column->addWidget(
            summaryTotalRow(Messages::text(QStringLiteral("discount")),
                            QStringLiteral("- ") + PriceConverter::convertPrice(order.discount),
                            TableFloorRules::freeColour, box));
    if (order.tax > 0)
        column->addWidget(summaryTotalRow(Messages::text(QStringLiteral("vat_tax")),
                                          PriceConverter::convertPrice(order.tax), 0xFF9E9E9E,
                                          box));
    double fees = 0;
    // Fees come from the controller's configuration and not from the order, so a change to them
    // shows at the next redraw. Without a controller there are no fee rows and the sum stays zero.
    const QList<TableFee> configured = _deps.tables ? _deps.tables->tableFees() : QList<TableFee>();
    for (const TableFee& fee : configured) {
        // Each fee is worked out from the subtotal, before discount and tax, and fees do not build
        // on one another.
        const double amount = TableFloorRules::feeRowAmount(fee, order.subtotal);
        fees += amount;
        column->addWidget(summaryTotalRow(TableFloorRules::feeRowLabel(fee),
                                          PriceConverter::convertPrice(amount), std::nullopt, box));
    }
    auto* divider = new QFrame(box);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    column->addWidget(divider);
    // The fees are added here on top of the order's own total. With an order total of 90 and fee
    // rows of 5 and 10, the last row shows 105.
    column->addWidget(summaryTotalRow(Messages::text(QStringLiteral("total_amount")),
                                      PriceConverter::convertPrice(order.total + fees),
                                      std::nullopt, box, true));
    return box;
}
