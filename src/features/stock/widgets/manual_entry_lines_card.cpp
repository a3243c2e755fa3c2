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
    header->insertWidget(header->count() - 1, _badge);
    column->addLayout(header);

    auto* body = new QWidget(this);
    _pages = new QStackedLayout(body);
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
                if (action != removeAction || row < 0 || row >= _entries.draftLines().size())
                    return;
                _entries.removeLine(_entries.draftLines().at(row).product.itemId);
            });
    _pages->addWidget(_compact);
    column->addWidget(body, 1);
    column->addWidget(ManualEntryCardParts::divider(this));
    column->addWidget(buildFooter());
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
    header->addSpacing(entryRemoveWidth);
    column->addLayout(header);
    column->addWidget(ManualEntryCardParts::divider(_table));
    _tableScroll =
        ManualEntryCardParts::scrollColumn(_table, "manualEntryTableScroll", "card", _tableColumn);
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
    _costs = new CustomButtonWidget(QStringLiteral("Gerência de custos"), {}, footer);
    _costs->setObjectName(QStringLiteral("manualEntryCostsButton"));
    column->addWidget(_costs);
    return footer;
}

QWidget* ManualEntryLinesCard::tableRow(int index) {
    const ManualEntryLine& line = _entries.draftLines().at(index);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("manualEntryRow_") + QString::number(index));
    auto* outer = new QVBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(8);
    outer->addLayout(layout);
    if (index + 1 < _entries.draftLines().size())
        outer->addWidget(ManualEntryCardParts::divider(row));
    auto* name = new StockElidedLabel(line.product.name, 1, row);
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    name->setFont(robotoRegular(14));
    layout->addWidget(name, 1);
    const QFont regular = robotoRegular(14);
    layout->addWidget(
        entryCell(entryQuantity(line.quantity), "bodyText", regular, row, entryQtyWidth));
    layout->addWidget(
        entryCell(brazilianMoney(line.unitCost), "bodyText", regular, row, entryMoneyWidth));
    layout->addWidget(entryCell(brazilianMoney(line.subtotal()), "bodyText", robotoBold(14), row,
                                entryMoneyWidth));
    QToolButton* remove = stockIconButton(MaterialIcons::bin, QStringLiteral("Remover"),
                                          "manualEntryRemove", row, entryRemoveWidth);
    remove->setProperty("themeRole", QStringLiteral("errorIconButton"));
    remove->setFont(AppFonts::iconFont(20));
    const qint64 id = line.product.itemId;
    connect(remove, &QToolButton::clicked, this, [this, id] { _entries.removeLine(id); });
    layout->addWidget(remove);
    return row;
}

void ManualEntryLinesCard::setWide(bool wide) {
    if (_wide == wide) return;
    _wide = wide;
    refresh();
}

void ManualEntryLinesCard::fillRows() {
    ++_rebuilds;
    const QList<ManualEntryLine>& lines = _entries.draftLines();
    // Only the arrangement shown holds rows: the stack is as tall as its tallest page, and the
    // compact list is as tall as its rows.
    for (QWidget* row : _tableRows) {
        row->hide();
        row->deleteLater();
    }
    _tableRows.clear();
    _compactRows->setRows({});
    if (_wide) {
        for (int i = 0; i < lines.size(); ++i) {
            QWidget* row = tableRow(i);
            _tableColumn->insertWidget(_tableColumn->count() - 1, row);
            _tableRows.append(row);
        }
        return;
    }
    QList<StockLine> rows;
    rows.reserve(lines.size());
    for (const ManualEntryLine& line : lines) {
        StockLine row;
        row.title = line.product.name;
        row.subtitle = QString::number(line.quantity) + QStringLiteral(" UN x ") +
                       brazilianMoney(line.unitCost);
        row.value = brazilianMoney(line.subtotal());
        row.valueBold = true;
        rows.append(std::move(row));
    }
    _compactRows->setRows(std::move(rows));
}

void ManualEntryLinesCard::refresh() {
    const QList<ManualEntryLine>& lines = _entries.draftLines();
    Shown shown;
    shown.reserve(lines.size());
    for (const ManualEntryLine& line : lines)
        shown.append({line.product.itemId, line.product.name, line.quantity, line.unitCost});
    if (!_hasShown || shown != _shown || _shownWide != _wide) {
        _shown = std::move(shown);
        _shownWide = _wide;
        _hasShown = true;
        fillRows();
    }
    _badge->setText(QString::number(lines.size()));
    _emptyHint->setVisible(_wide);
    _pages->setCurrentIndex(lines.isEmpty() ? 0 : (_wide ? 1 : 2));
    _items->setVisible(!lines.isEmpty());
    _items->setText(lines.size() == 1 ? QStringLiteral("1 item")
                                      : QString::number(lines.size()) + QStringLiteral(" itens"));
    _total->setText(brazilianMoney(_entries.draftTotal()));
    _costs->setLabel(_entries.editingEntryId() ? QStringLiteral("Revisar custos e salvar")
                                               : QStringLiteral("Gerência de custos"));
    if (lines.isEmpty())
        _costs->setOnPressed({});
    else
        _costs->setOnPressed([this] {
            if (_onCosts) _onCosts();
        });
}
