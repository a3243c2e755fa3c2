/*
 * Shows the draft's lines as a table when wide and as a compact list when narrow, with the count,
 * the total and the costs button around them. refresh() is the way in: it compares the draft with
 * a snapshot of what was last drawn and calls fillRows() only when they or the arrangement differ.
 * fillRows() either fills the compact list or brings the table up to date through followLines(),
 * making the rows again if that fails. Remove buttons only tell the controller; the row goes at
 * the next refresh().
 */
#include "features/stock/widgets/manual_entry_lines_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/widgets/manual_entry_card_parts.h"
#include "features/stock/widgets/stock_elided_label.h"
#include "features/stock/widgets/stock_icon_button.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/money_text.h"

namespace {

// The widths of the table's number columns, the same in the header and the rows.
constexpr int entryQtyWidth = 80;
constexpr int entryMoneyWidth = 110;
constexpr int entryRemoveWidth = 36;

// A width above 0 makes a fixed, right-aligned number column; 0 leaves the label free to take its
// natural size or the layout's stretch.
QLabel* entryCell(const QString& text, const char* role, QFont font, QWidget* parent,
                  int width = 0) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    if (width > 0) {
        label->setFixedWidth(width);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return label;
}

QString entryQuantity(qint64 quantity) {
    return QString::number(quantity) + QStringLiteral(" UN");
}

}  // namespace

ManualEntryLinesCard::ManualEntryLinesCard(ManualEntryController& entries,
                                           std::function<void()> onCosts, QWidget* parent)
    : QWidget(parent), _entries(entries), _onCosts(std::move(onCosts)) {
    setObjectName(QStringLiteral("manualEntryLinesCard"));
    QVBoxLayout* column = ManualEntryCardParts::card(this);
    _badge = new QLabel(QStringLiteral("0"), this);
    _badge->setObjectName(QStringLiteral("manualEntryLineCount"));
    _badge->setProperty("themeRole", QStringLiteral("accentBadge"));
    _badge->setFont(robotoBold(12));
    _badge->setAlignment(Qt::AlignCenter);
    _badge->setMinimumSize(26, 18);
    _badge->setContentsMargins(6, 0, 6, 0);
    QHBoxLayout* header =
        ManualEntryCardParts::header(QString(), QStringLiteral("Produtos"), nullptr, this);
    // With no trailing widget the header ends in a stretch, so count() - 1 puts the badge between
    // the title and that stretch.
    header->insertWidget(header->count() - 1, _badge);
    column->addLayout(header);

    auto* body = new QWidget(this);
    _pages = new QStackedLayout(body);
    // The order of adding fixes the page numbers refresh() uses: 0 for the empty text, 1 for the
    // table, 2 for the compact list.
    _pages->addWidget(buildEmpty());
    _pages->addWidget(buildTable());
    _compactRows = new StockLineRows(this);
    StockLineDelegate::RowAction remove{removeAction, MaterialIcons::close,
                                        QStringLiteral("Remover")};
    EntityGridView::Options compact;
    // The narrow page scrolls the lines with the cards above them.
    compact.growsWithContent = true;
    _compact = new EntityGridView(
        _compactRows, std::make_unique<StockLineDelegate>(*_compactRows, std::move(remove)),
        compact, body);
    _compact->setObjectName(QStringLiteral("manualEntryCompactLines"));
    connect(_compact, &EntityGridView::triggered, this,
            [this](int row, const QString& action, const QRect&) {
                // fillRows() adds one compact row per draft line in the same order, so the row
                // number is also the line's index. It is checked against the draft as it is now,
                // which may have become shorter since the rows were filled.
                if (action != removeAction || row < 0 || row >= _entries.draftLines().size())
                    return;
                _entries.removeLine(_entries.draftLines().at(row).product.itemId);
            });
    _pages->addWidget(_compact);
    column->addWidget(body, 1);
    column->addWidget(ManualEntryCardParts::divider(this));
    column->addWidget(buildFooter());
    // Comes last because refresh() writes to the badge, the pages and the footer, which must exist
    // by then.
    refresh();
}

ManualEntryLinesCard::~ManualEntryLinesCard() = default;

QWidget* ManualEntryLinesCard::buildEmpty() {
    _empty = new QWidget(this);
    _empty->setObjectName(QStringLiteral("manualEntryNoLines"));
    auto* column = new QVBoxLayout(_empty);
    column->setContentsMargins(0, 24, 0, 24);
    column->setSpacing(6);
    column->addStretch(1);
    auto* icon = new QLabel(MaterialIcons::shoppingCart, _empty);
    icon->setProperty("themeRole", QStringLiteral("hint"));
    icon->setFont(AppFonts::iconFont(48));
    column->addWidget(icon, 0, Qt::AlignCenter);
    column->addWidget(entryCell(QStringLiteral("Nenhum produto adicionado"), "secondaryText",
                                robotoMedium(15), _empty),
                      0, Qt::AlignCenter);
    // The text speaks of the panel beside the card, so refresh() shows it only in the wide
    // arrangement.
    _emptyHint =
        entryCell(QStringLiteral("Busque um produto no painel ao lado e toque em Adicionar"),
                  "hint", robotoRegular(13), _empty);
    _emptyHint->setWordWrap(true);
    _emptyHint->setAlignment(Qt::AlignCenter);
    column->addWidget(_emptyHint);
    column->addStretch(1);
    return _empty;
}

QWidget* ManualEntryLinesCard::buildTable() {
    _table = new QWidget(this);
    _table->setObjectName(QStringLiteral("manualEntryTable"));
    auto* column = new QVBoxLayout(_table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 4, 0, 8);
    header->setSpacing(8);
    const QFont bold = robotoBold(13);
    header->addWidget(entryCell(QStringLiteral("Produto"), "secondaryText", bold, _table), 1);
    header->addWidget(
        entryCell(QStringLiteral("Qtd"), "secondaryText", bold, _table, entryQtyWidth));
    header->addWidget(
        entryCell(QStringLiteral("Custo unit."), "secondaryText", bold, _table, entryMoneyWidth));
    header->addWidget(
        entryCell(QStringLiteral("Subtotal"), "secondaryText", bold, _table, entryMoneyWidth));
    // Holds the place of the rows' remove button, which has no title of its own.
    header->addSpacing(entryRemoveWidth);
    column->addLayout(header);
    column->addWidget(ManualEntryCardParts::divider(_table));
    _tableScroll =
        ManualEntryCardParts::scrollColumn(_table, "manualEntryTableScroll", "card", _tableColumn);
    // This stretch keeps the rows at the top and must stay the last item: new rows are inserted at
    // count() - 1, just before it.
    _tableColumn->addStretch(1);
    column->addWidget(_tableScroll, 1);
    return _table;
}

QWidget* ManualEntryLinesCard::buildFooter() {
    auto* footer = new QWidget(this);
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(10);
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(entryCell(QStringLiteral("Total"), "bodyText", robotoBold(15), footer));
    _items = entryCell(QString(), "hint", robotoRegular(12), footer);
    _items->setObjectName(QStringLiteral("manualEntryItemCount"));
    texts->addWidget(_items);
    row->addLayout(texts, 1);
    _total = entryCell(QString(), "primaryText", robotoBold(18), footer);
    _total->setObjectName(QStringLiteral("manualEntryTotal"));
    row->addWidget(_total);
    column->addLayout(row);
    // Made without a handler; refresh() sets one according to whether the draft has lines.
    _costs = new CustomButtonWidget(QStringLiteral("Gerência de custos"), {}, footer);
    _costs->setObjectName(QStringLiteral("manualEntryCostsButton"));
    column->addWidget(_costs);
    return footer;
}

// Builds a row without a parent; inserting it into _tableColumn gives it one. The number cells use
// the header's widths so that the columns line up, and stay empty until showRow() writes them.
ManualEntryLinesCard::TableRow ManualEntryLinesCard::tableRow(const ManualEntryLine& line) {
    TableRow made;
    made.id = line.product.itemId;
    made.row = new QWidget;
    QWidget* row = made.row;
    row->setObjectName(QStringLiteral("manualEntryRow"));
    auto* outer = new QVBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    made.divider = ManualEntryCardParts::divider(row);
    outer->addWidget(made.divider);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(8);
    outer->addLayout(layout);
    made.name = new StockElidedLabel(line.product.name, 1, row);
    made.name->setProperty("themeRole", QStringLiteral("bodyText"));
    made.name->setFont(robotoRegular(14));
    layout->addWidget(made.name, 1);
    const QFont regular = robotoRegular(14);
    made.quantity = entryCell(QString(), "bodyText", regular, row, entryQtyWidth);
    made.cost = entryCell(QString(), "bodyText", regular, row, entryMoneyWidth);
    made.subtotal = entryCell(QString(), "bodyText", robotoBold(14), row, entryMoneyWidth);
    for (QLabel* cell : {made.quantity, made.cost, made.subtotal}) layout->addWidget(cell);
    QToolButton* remove = stockIconButton(MaterialIcons::bin, QStringLiteral("Remover"),
                                          "manualEntryRemove", row, entryRemoveWidth);
    remove->setProperty("themeRole", QStringLiteral("errorIconButton"));
    remove->setFont(AppFonts::iconFont(20));
    // The handler keeps the product's id and not its position, because positions shift when an
    // earlier line is removed.
    const qint64 id = made.id;
    connect(remove, &QToolButton::clicked, this, [this, id] { _entries.removeLine(id); });
    layout->addWidget(remove);
    showRow(made, line);
    return made;
}

// Writes what can change in a line whose product stays the same. The divider depends on the row's
// position, so fillRows() sets it.
void ManualEntryLinesCard::showRow(const TableRow& row, const ManualEntryLine& line) {
    row.name->setFullText(line.product.name);
    row.quantity->setText(entryQuantity(line.quantity));
    row.cost->setText(brazilianMoney(line.unitCost));
    row.subtotal->setText(brazilianMoney(line.subtotal()));
}

QList<QWidget*> ManualEntryLinesCard::tableRows() const {
    QList<QWidget*> rows;
    for (const TableRow& row : _tableLines) rows.append(row.row);
    return rows;
}

// refresh() notices the new arrangement by comparing _wide with _shownWide, and so fills the rows
// even though the lines are unchanged.
void ManualEntryLinesCard::setWide(bool wide) {
    if (_wide == wide) return;
    _wide = wide;
    refresh();
}

void ManualEntryLinesCard::dropTableRows() {
    for (const TableRow& row : _tableLines) {
        // deleteLater() waits for the event loop, so the row is hidden now to free its place at
        // once. Deleting it directly could destroy a remove button whose click is still being
        // handled. Until then the hidden row stays in the layout, before the stretch, so inserting
        // at count() - 1 still works.
        row.row->hide();
        row.row->deleteLater();
    }
    _tableLines.clear();
}

// The table follows the draft by product: a line changed is written again in its row, a line
// added gets a row at the end, a line removed loses its own; only another change (a discarded or
// loaded draft) makes every row again, so a receipt of many lines answers at once.
bool ManualEntryLinesCard::followLines() {
    const QList<ManualEntryLine>& lines = _entries.draftLines();
    if (lines.size() + 1 == _tableLines.size()) {
        qsizetype gone = 0;
        while (gone < lines.size() && lines.at(gone).product.itemId == _tableLines.at(gone).id)
            ++gone;
        for (qsizetype i = gone; i < lines.size(); ++i)
            if (lines.at(i).product.itemId != _tableLines.at(i + 1).id) return false;
        _tableLines.at(gone).row->hide();
        _tableLines.at(gone).row->deleteLater();
        _tableLines.removeAt(gone);
    }
    if (lines.size() < _tableLines.size()) return false;
    for (qsizetype i = 0; i < _tableLines.size(); ++i)
        if (lines.at(i).product.itemId != _tableLines.at(i).id) return false;
    // Existing rows are rewritten in place, and lines beyond them get a new row before the
    // stretch.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i < _tableLines.size()) {
            showRow(_tableLines.at(i), lines.at(i));
            continue;
        }
        TableRow row = tableRow(lines.at(i));
        _tableColumn->insertWidget(_tableColumn->count() - 1, row.row);
        _tableLines.append(row);
    }
    return true;
}

void ManualEntryLinesCard::fillRows() {
    const QList<ManualEntryLine>& lines = _entries.draftLines();
    // Only the arrangement shown holds rows: the stack is as tall as its tallest page, and the
    // compact list is as tall as its rows.
    if (!_wide) {
        // Leaves _tableLines empty, so on the way back to wide followLines() appends a row per
        // line and succeeds without a rebuild.
        dropTableRows();
        QList<StockLine> rows;
        rows.reserve(lines.size());
        for (const ManualEntryLine& line : lines) {
            StockLine row;
            row.title = line.product.name;
            // A line of 3 units reads "3 UN x " and the unit cost, with the subtotal as the bold
            // value.
            row.subtitle = QString::number(line.quantity) + QStringLiteral(" UN x ") +
                           brazilianMoney(line.unitCost);
            row.value = brazilianMoney(line.subtotal());
            row.valueBold = true;
            rows.append(std::move(row));
        }
        _compactRows->setRows(std::move(rows));
        return;
    }
    if (_compactRows->rowCount() > 0) _compactRows->setRows({});
    if (!followLines()) {
        // Counts only the times followLines() could not adapt the table, not rows added, removed
        // or rewritten in place.
        ++_rebuilds;
        dropTableRows();
        for (const ManualEntryLine& line : lines) {
            TableRow row = tableRow(line);
            _tableColumn->insertWidget(_tableColumn->count() - 1, row.row);
            _tableLines.append(row);
        }
    }
    // The first row needs no divider, as the table's header already ends in one. This runs over
    // the whole table because removing the first row makes the second one first.
    for (qsizetype i = 0; i < _tableLines.size(); ++i) _tableLines.at(i).divider->setVisible(i > 0);
}

void ManualEntryLinesCard::refresh() {
    const QList<ManualEntryLine>& lines = _entries.draftLines();
    Shown shown;
    shown.reserve(lines.size());
    // The snapshot holds the line's fields that the rows are drawn from. If a row comes to show
    // another field, it has to be added here too, or a change in it alone would not be drawn.
    for (const ManualEntryLine& line : lines)
        shown.append({line.product.itemId, line.product.name, line.quantity, line.unitCost});
    // _hasShown makes the first call fill the rows even for an empty draft, whose snapshot equals
    // the initial empty _shown.
    if (!_hasShown || shown != _shown || _shownWide != _wide) {
        _shown = std::move(shown);
        _shownWide = _wide;
        _hasShown = true;
        fillRows();
    }
    // From here on the steps run at each call, since the total and the entry being edited are not
    // in the snapshot and can change without it.
    _badge->setText(QString::number(lines.size()));
    _emptyHint->setVisible(_wide);
    // An empty draft shows page 0 in both arrangements; otherwise the width chooses the table or
    // the compact list.
    _pages->setCurrentIndex(lines.isEmpty() ? 0 : (_wide ? 1 : 2));
    _items->setVisible(!lines.isEmpty());
    _items->setText(lines.size() == 1 ? QStringLiteral("1 item")
                                      : QString::number(lines.size()) + QStringLiteral(" itens"));
    _total->setText(brazilianMoney(_entries.draftTotal()));
    _costs->setLabel(_entries.editingEntryId() ? QStringLiteral("Revisar custos e salvar")
                                               : QStringLiteral("Gerência de custos"));
    // With no lines the button gets an empty handler, so _onCosts is reached only for a draft that
    // has something to cost.
    if (lines.isEmpty())
        _costs->setOnPressed({});
    else
        _costs->setOnPressed([this] {
            if (_onCosts) _onCosts();
        });
}
