/*
 * Draws the body of the payment sheet: the sold items with their totals, the payment entries, the
 * note, the summary, the method buttons and the finalise button. The functions build fresh widgets
 * from the model's current state and hold on to little else than the two hosts that
 * refreshFigures() fills and the card button the menu opens over. Input goes straight to the
 * model, and its signals lead back to a rebuild or a refresh, so a handler here has no need to
 * update widgets itself. Work that takes time, such as charging a card, queueing or finalising, is
 * started as a detached task. Amounts of half a cent or less are treated as zero when rows and
 * colours are chosen.
 */
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/filled_colour_button.h"
#include "common/widgets/flow_layout.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/line_edit_formatting.h"
#include "common/widgets/tap_area.h"
#include "common/widgets/themed_label.h"
#include "features/payment/widgets/payment_sheet.h"
#include "features/payment/widgets/terminal_charge_button.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/money_input_formatter.h"

namespace {

// Written as alpha, red, green, blue. QColor's constructor from such a number ignores the alpha
// byte and makes the colour opaque, so a translucent one would need QColor::fromRgba().
const QColor discountGreen(0xFF2E7D32);
const QColor missingRed(0xFFE53935);
const QColor finalizeGreen(0xFF1B5E20);
const QColor waitingGrey(0xFF9E9E9E);

// Gives the colour in the "#AARRGGBB" form that Qt style sheets accept, alpha first: finalizeGreen
// becomes "#ff1b5e20".
QString hex(const QColor& color) {
    return color.name(QColor::HexArgb);
}

QWidget* chip(const QString& text, QWidget* parent) {
    QLabel* label = themedLabel(text, {"secondaryText", 11}, parent);
    label->setProperty("themeRole", QStringLiteral("chip"));
    label->setContentsMargins(6, 2, 6, 2);
    label->setStyleSheet(
        QStringLiteral("border: 1px solid rgba(128, 128, 128, 0.45); "
                       "border-radius: 8px;"));
    return label;
}

// The names an item card shows under its price: the chosen values' labels, then the older
// entries' types, empty ones left out.
QStringList variationChips(const OrderDetailsModel& line) {
    // Order is kept and duplicates stay. Option labels "Grande" and "" followed by an older entry
    // of type "Sabor" give "Grande", "Sabor".
    QStringList out;
    for (const Variation& v : line.variation) {
        // The values may be unset, which is not the same as an empty list, and must be tested
        // before they are dereferenced.
        if (!v.variationValues) continue;
        for (const VariationOption& option : *v.variationValues)
            if (option.label && !option.label->isEmpty()) out.append(*option.label);
    }
    for (const OldVariation& v : line.oldVariation)
        if (v.type && !v.type->isEmpty()) out.append(*v.type);
    return out;
}

// A text with its own style, so that one row can show caption and figure in different sizes, as
// summary() does with 15 and 16.
struct Figure final {
    QString text;
    LabelStyle style;
};

// A caption at the left and its figure at the right, both in the colour given.
QHBoxLayout* figureRow(const Figure& caption, const Figure& value, const QString& name,
                       const std::optional<QColor>& color, QWidget* parent) {
    // The layout is returned without a parent, so the caller has to add it to one of its own; the
    // labels already belong to the parent widget. The object name goes to the figure only, and
    // without a colour both labels keep that of their style.
    auto* line = new QHBoxLayout;
    QLabel* left = themedLabel(caption.text, caption.style, parent);
    QLabel* right = themedLabel(value.text, value.style, parent, name);
    if (color) {
        setLabelColour(left, *color);
        setLabelColour(right, *color);
    }
    line->addWidget(left, 1);
    line->addWidget(right);
    return line;
}

// Unset add-ons and add-ons without a name both leave nothing in the list, and itemCard() then
// draws no add-on line at all.
QStringList addOnNames(const OrderDetailsModel& line) {
    QStringList out;
    if (!line.addOns) return out;
    for (const AddOn& a : *line.addOns)
        if (a.name && !a.name->isEmpty()) out.append(*a.name);
    return out;
}

}  // namespace

// The heading and the totals are drawn in every state; between them stands the spinner, the "Sem
// itens" notice, the plain cards or the scrolling list. Narrow, rebuild() has already put this
// panel in a scroll area, so it adds none of its own.
QWidget* DeliveryPaymentSheet::itemsPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("deliveryItemsPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->addWidget(
        themedLabel(QStringLiteral("Itens vendidos"), {"bodyText", 16, QFont::Bold}, panel));
    heading->addStretch(1);
    const QList<OrderDetailsModel>& lines = _model->items();
    if (!lines.isEmpty()) {
        // Units and lines are counted apart: three lines with quantities 2, 1 and 3 pass 6 units
        // and 3 lines to the chip. A line without a quantity adds nothing.
        qint64 units = 0;
        for (const OrderDetailsModel& line : lines) units += line.quantity.value_or(0);
        QWidget* count = chip(DeliveryPaymentRules::unitsChip(units, lines.size()), panel);
        count->setObjectName(QStringLiteral("deliveryItemsCount"));
        heading->addWidget(count);
    }
    column->addLayout(heading);
    // Tested before the lines, so that neither the cards nor the empty notice appear while the
    // items are still being loaded.
    if (_model->loading()) {
        auto* progress = new CircularProgressWidget(panel);
        progress->setObjectName(QStringLiteral("deliveryItemsLoading"));
        column->addWidget(progress, 0, Qt::AlignHCenter);
    } else if (lines.isEmpty()) {
        column->addWidget(glyphLabel(MaterialIcons::receipt, "secondaryText", 36, panel));
        column->addWidget(themedLabel(QStringLiteral("Sem itens"), {"secondaryText", 14}, panel,
                                      QStringLiteral("deliveryNoItems")),
                          0, Qt::AlignHCenter);
    } else if (!_wide) {
        // Narrow, the whole panel scrolls in the upper area.
        for (const OrderDetailsModel& line : lines) column->addWidget(itemCard(line, panel));
    } else {
        // Wide, the cards scroll on their own, which keeps the heading and the totals in view
        // however many lines there are.
        auto* scroll = new QScrollArea(panel);
        scroll->setObjectName(QStringLiteral("deliveryItemsList"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->viewport()->setAutoFillBackground(false);
        auto* list = new QWidget(scroll);
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        for (const OrderDetailsModel& line : lines) rows->addWidget(itemCard(line, list));
        // Takes up the spare height, so that a few cards stay at the top at their own height
        // instead of being spread out.
        rows->addStretch(1);
        scroll->setWidget(list);
        // Has to follow setWidget(), which turns the background fill on.
        list->setAutoFillBackground(false);
        column->addWidget(scroll, 1);
    }
    // The wide list already takes the spare height through its own stretch; an empty or narrow
    // panel needs this one to hold the totals at the bottom.
    if (lines.isEmpty() || !_wide) column->addStretch(1);
    column->addWidget(totalsBox(panel));
    return panel;
}

// Lays out one order line: the quantity box at the left, then name and line total, unit price,
// variation chips and add-ons stacked beside it. The last two are left out when they have nothing
// to show, so no gap remains in their place.
QWidget* DeliveryPaymentSheet::itemCard(const OrderDetailsModel& line, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("deliveryItemCard"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    // A missing quantity is shown and charged as one unit.
    const qint64 quantity = line.quantity.value_or(1);
    auto* box = new QFrame(card);
    box->setFixedSize(44, 44);
    box->setStyleSheet(
        QStringLiteral("border: 1px solid rgba(128, 128, 128, 0.45); "
                       "border-radius: 6px;"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 2, 0, 2);
    boxColumn->setSpacing(0);
    QLabel* qty = themedLabel(QString::number(quantity), {"bodyText", 15, QFont::Bold}, box);
    qty->setAlignment(Qt::AlignCenter);
    boxColumn->addWidget(qty);
    QLabel* un = themedLabel(QStringLiteral("UN"), {"secondaryText", 10}, box);
    un->setAlignment(Qt::AlignCenter);
    boxColumn->addWidget(un);
    // Kept at the top, so the box stays level with the name when chips or a long add-on text make
    // the card tall.
    row->addWidget(box, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* first = new QHBoxLayout;
    // The fallback covers missing details and a missing name; a name that is present but empty is
    // shown as it is.
    const QString name = line.foodDetails && line.foodDetails->name ? *line.foodDetails->name
                                                                    : QStringLiteral("Item");
    QLabel* title = themedLabel(name, {"bodyText", 14, QFont::Bold, TextWrap::words}, card,
                                QStringLiteral("deliveryItemName"));
    first->addWidget(title, 1);
    const double price = line.price.value_or(0);
    // Only price and quantity enter the figure: 12.50 and 3 give 37.50 here, with 12.50 per unit
    // on the line below. Add-ons are listed further down without an amount of their own. The top
    // alignment holds the figure beside the first line of a name that wraps.
    first->addWidget(
        themedLabel(PriceConverter::convertPrice(price * double(quantity)),
                    {"bodyText", 14, QFont::Bold}, card, QStringLiteral("deliveryItemTotal")),
        0, Qt::AlignTop);
    texts->addLayout(first);
    texts->addWidget(themedLabel(PriceConverter::convertPrice(price) + QStringLiteral(" cada"),
                                 {"secondaryText", 12}, card));
    if (const QStringList chips = variationChips(line); !chips.isEmpty()) {
        auto* flow = new FlowLayout(4, 4);
        for (const QString& text : chips) flow->addWidget(chip(text, card));
        texts->addLayout(flow);
    }
    if (const QStringList addOns = addOnNames(line); !addOns.isEmpty()) {
        // Glyph and names share one label: "Bacon" and "Queijo" give the plus sign, a space and
        // "Bacon, Queijo". That mix is why the label's font is replaced just below.
        QLabel* extra =
            themedLabel(MaterialIcons::add + QLatin1Char(' ') + addOns.join(QStringLiteral(", ")),
                        {"secondaryText", 12, QFont::Normal, TextWrap::words}, card,
                        QStringLiteral("deliveryItemAddOns"));
        extra->setFont(AppFonts::withIconMarks(extra->font()));
        texts->addWidget(extra);
    }
    row->addLayout(texts, 1);
    return card;
}

// Subtotal and total are shown at all times; discount, tax and delivery fee get a row only when
// there is something to show.
QWidget* DeliveryPaymentSheet::totalsBox(QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("deliveryTotals"));
    box->setProperty("themeRole", QStringLiteral("card"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    const OrderModel& order = _model->order();
    // Bold also picks the larger size, 16 against 14, so it marks out the total in both ways.
    const auto row = [&](const QString& caption, const QString& value, bool bold,
                         std::optional<QColor> color, const QString& name) {
        const int size = bold ? 16 : 14;
        const QFont::Weight weight = bold ? QFont::Bold : QFont::Normal;
        column->addLayout(figureRow({caption, {"bodyText", size, weight}},
                                    {value, {"bodyText", size, weight}}, name, color, box));
    };
    row(QStringLiteral("Subtotal"),
        PriceConverter::convertPrice(DeliveryPaymentRules::subtotal(order)), false, std::nullopt,
        QStringLiteral("deliverySubtotal"));
    // Amounts are doubles, so a remainder of a calculation can be tiny without being zero. With
    // the limit at half a cent 0.004 draws no row, while 0.01 does. The amount is positive, and
    // the minus sign is only put in front of its text.
    if (const double off = DeliveryPaymentRules::discount(order); off > 0.005)
        row(QStringLiteral("Desconto na venda"),
            QStringLiteral("- ") + PriceConverter::convertPrice(off), false, discountGreen,
            QStringLiteral("deliveryDiscount"));
    // An unset amount counts as zero here and for the fee below, and so draws no row.
    if (const double tax = order.totalTaxAmount.value_or(0); tax > 0.005)
        row(QStringLiteral("Taxa"), PriceConverter::convertPrice(tax), false, std::nullopt,
            QStringLiteral("deliveryTax"));
    if (const double fee = order.deliveryCharge.value_or(0); fee > 0.005)
        row(QStringLiteral("Entrega"), PriceConverter::convertPrice(fee), false, std::nullopt,
            QStringLiteral("deliveryFee"));
    column->addWidget(horizontalDivider(box));
    // Taken from the model and not added up from the rows above, so a row left out for being tiny
    // does not alter it.
    row(QStringLiteral("Total"), PriceConverter::convertPrice(_model->total()), true, std::nullopt,
        QStringLiteral("deliveryTotal"));
    return box;
}

// Stacks the parts in the order in which they are added. The summary and the finalise button get
// only an empty host each, because they are redrawn as amounts are typed while the fields above
// them must stay; refreshFigures() has to run afterwards, as rebuild() makes it do.
QWidget* DeliveryPaymentSheet::paymentPanel(QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("deliveryPaymentPane"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);
    // The argument is a reference to the member pointer, so calling this sets _summaryHost or
    // _finalizeHost to the new layout.
    const auto host = [&](QVBoxLayout*& into) {
        auto* holder = new QWidget(pane);
        into = new QVBoxLayout(holder);
        into->setContentsMargins(0, 0, 0, 0);
        column->addWidget(holder);
    };
    // Wide, the entries take the spare height and scroll within it; narrow, that height belongs to
    // the items above, so they get no stretch.
    column->addWidget(entriesList(pane), _wide ? 1 : 0);
    column->addWidget(noteField(pane));
    host(_summaryHost);
    column->addWidget(methodButtons(pane));
    host(_finalizeHost);
    return pane;
}

// Returns one of three widgets: a centred hint when there are no entries, the bare list when
// narrow, or the list inside a scroll area when wide.
QWidget* DeliveryPaymentSheet::entriesList(QWidget* parent) {
    if (_model->entries().isEmpty()) {
        QLabel* hint =
            themedLabel(QStringLiteral("Selecione uma forma de pagamento"), {"secondaryText", 14},
                        parent, QStringLiteral("deliveryNoEntries"));
        hint->setAlignment(Qt::AlignCenter);
        hint->setMinimumHeight(60);
        return hint;
    }
    auto* list = new QWidget(parent);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    for (const auto& entry : _model->entries()) rows->addWidget(entryCard(entry, list));
    rows->addStretch(1);
    // Narrow, the entries are listed in full; wide, they scroll beside the items.
    if (!_wide) return list;
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("deliveryEntries"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    // The scroll area takes the list over from its first parent and turns the background fill on,
    // which the next line undoes.
    scroll->setWidget(list);
    list->setAutoFillBackground(false);
    return scroll;
}

// Draws one payment entry in the colour of its kind: icon, label, amount field and remove button,
// then the terminal row for a card and a notice for a card that was not approved.
QWidget* DeliveryPaymentSheet::entryCard(const DeliveryPaymentModel::EntryPtr& entry,
                                         QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("deliveryPayEntry"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps the border on the card itself; without it the labels and
    // the amount field inside would be framed as well.
    card->setStyleSheet(QStringLiteral("#deliveryPayEntry { border: 1px solid %1; "
                                       "border-radius: 10px; }")
                            .arg(hex(entry->kind.color)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(10, 8, 8, 8);
    column->setSpacing(6);
    auto* first = new QHBoxLayout;
    QLabel* icon = glyphLabel(entry->kind.icon, "accentIcon", 20, card);
    setLabelColour(icon, entry->kind.color);
    first->addWidget(icon);
    QLabel* label = themedLabel(entry->kind.label, {"bodyText", 14, QFont::Bold}, card,
                                QStringLiteral("deliveryPayEntryLabel"));
    setLabelColour(label, entry->kind.color);
    first->addWidget(label, 1);
    first->addWidget(themedLabel(QStringLiteral("R$ "), {"secondaryText", 13}, card));
    // The text is given before textChanged is connected, so drawing a card does not report an edit
    // to the model.
    auto* field = new QLineEdit(entry->amountText, card);
    field->setObjectName(QStringLiteral("deliveryPayAmount"));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFixedWidth(130);
    // A hint for on-screen keyboards; it does not restrict what a hardware keyboard can type.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setProperty("themeRole", QStringLiteral("textField"));
    field->setPlaceholderText(QStringLiteral("0,00"));
    // The charged amount is what was paid: an approved card entry is not typed over.
    field->setReadOnly(entry->charge == DeliveryPayEntry::Charge::approved);
    LineEditFormatting::attach(
        field, {std::make_shared<MoneyInputFormatter>(MoneyInputFormatter::kPaymentDigits)});
    // The mask rewrites the text inside the edit: the field's own text is the one that counts.
    connect(field, &QLineEdit::textChanged, this,
            [this, entry, field] { _model->setEntryText(entry, field->text()); });
    first->addWidget(field);
    // The handlers carry the entry pointer and not its position, so they still mean the same entry
    // after others have been added or removed.
    QToolButton* remove =
        squareGlyphButton(MaterialIcons::close, QStringLiteral("deliveryPayRemove"), card,
                          [this, entry] { _model->removeEntry(entry); });
    first->addWidget(remove);
    column->addLayout(first);
    if (entry->isCard()) column->addWidget(cardTerminalRow(entry, card));
    // The message offers a new charge because the button in the row above is disabled by approval
    // alone and can be pressed again.
    if (entry->unpaid()) {
        QLabel* refused = themedLabel(
            QStringLiteral("Cartão não aprovado — cobre de novo ou remova a forma de pagamento."),
            {"bodyText", 12, QFont::Normal, TextWrap::words}, card,
            QStringLiteral("deliveryPayDeclined"));
        setLabelColour(refused, missingRed);
        column->addWidget(refused);
    }
    return card;
}

// Offers the two ways to have a card entry paid on a terminal: charge it now, or put it in the
// queue for somebody else to finish.
QWidget* DeliveryPaymentSheet::cardTerminalRow(const DeliveryPaymentModel::EntryPtr& entry,
                                               QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    // The left inset moves the row in past the 20 pixel icon of the line above.
    layout->setContentsMargins(28, 0, 0, 0);
    // Approval settles the icon, the caption and whether either button of the row can still be
    // pressed.
    const bool approved = entry->charge == DeliveryPayEntry::Charge::approved;
    QPushButton* charge = terminalChargeButton(
        approved ? MaterialIcons::checkCircle : MaterialIcons::contactless,
        approved ? QStringLiteral("Aprovado") : QStringLiteral("Maquininha"), row);
    charge->setObjectName(QStringLiteral("deliveryPayCharge"));
    charge->setEnabled(!approved);
    // A click handler cannot await, so the task is handed to runDetached() with a name. The entry
    // is captured by copy because the parameter is a reference that is no longer valid when the
    // click comes.
    connect(charge, &QPushButton::clicked, this, [this, entry] {
        runDetached(_model->passarNaMaquininha(entry), QStringLiteral("maquininha"));
    });
    layout->addWidget(charge);
    QToolButton* queue = squareGlyphButton(
        entry->queued ? MaterialIcons::checkBox : MaterialIcons::addBox,
        QStringLiteral("deliveryPayQueue"), row, [this, entry] {
            runDetached(_model->enviarParaFila(entry), QStringLiteral("pré-venda delivery"));
        });
    queue->setToolTip(entry->queued ? QStringLiteral("Já está na fila da maquininha")
                                    : QStringLiteral("Enviar pra fila — não trava a tela, qualquer "
                                                     "operador com a maquininha finaliza depois"));
    // Can be pressed only while none of the three holds: already queued, a queueing request still
    // running, or the charge approved. The middle one stops a second press from sending the entry
    // twice.
    queue->setEnabled(!entry->queued && !entry->queueing && !approved);
    layout->addWidget(queue);
    layout->addStretch(1);
    return row;
}

QWidget* DeliveryPaymentSheet::noteField(QWidget* parent) {
    // The stored note goes in through the constructor, before the signal is connected, so a
    // rebuild does not write it back to the model.
    auto* field = new QPlainTextEdit(_model->note(), parent);
    field->setObjectName(QStringLiteral("deliveryPaymentNote"));
    field->setPlaceholderText(QStringLiteral("Observação (opcional)"));
    field->setProperty("themeRole", QStringLiteral("textField"));
    field->setFont(robotoRegular(14));
    // Room for two lines of text plus 18 pixels for frame and margins: a line spacing of 17 gives
    // 17 * 2 + 18 = 52. It is measured after setFont(), since the metrics come from the field's
    // font. Longer notes scroll inside the field.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 2 + 18);
    // This signal carries no text, unlike that of QLineEdit, so the note is read from the field.
    connect(field, &QPlainTextEdit::textChanged, this,
            [this, field] { _model->setNote(field->toPlainText()); });
    return field;
}

// Built anew by refreshFigures() whenever the amounts change, so it must hold nothing the user
// types into.
QWidget* DeliveryPaymentSheet::summary(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("deliverySummary"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    const auto row = [&](const QString& caption, const QString& value, const QString& name,
                         std::optional<QColor> color) {
        column->addLayout(figureRow({caption, {"bodyText", 15, QFont::Medium}},
                                    {value, {"bodyText", 16, QFont::Bold}}, name, color, box));
    };
    row(QStringLiteral("Total pago"), PriceConverter::convertPrice(_model->totalPaid()),
        QStringLiteral("deliveryPaid"), std::nullopt);
    const double change = _model->change();
    // Change and missing amount share one place, so exactly one of them is shown. A change of 10
    // gives a green "Troco"; no change with 20 remaining gives a red "Falta pagar"; with both at
    // zero "Falta pagar" stays, showing zero in the normal colour.
    if (change > 0.005) {
        row(QStringLiteral("Troco"), PriceConverter::convertPrice(change),
            QStringLiteral("deliveryChange"), discountGreen);
    } else {
        const double left = _model->remaining();
        row(QStringLiteral("Falta pagar"), PriceConverter::convertPrice(left),
            QStringLiteral("deliveryMissing"),
            left > 0.005 ? std::optional<QColor>(missingRed) : std::nullopt);
    }
    return box;
}

// Cash, store credit and Pix add an entry at once. The card button opens a menu instead, because
// the kind of card has to be chosen before there is an entry to add.
QWidget* DeliveryPaymentSheet::methodButtons(QWidget* parent) {
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("deliveryMethods"));
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    // The kinds are local copies, and the handlers below copy them again, since they run long
    // after this function has returned.
    const DeliveryPayKind cash = DeliveryPaymentRules::dinheiro();
    const DeliveryPayKind credit = DeliveryPaymentRules::crediario();
    const DeliveryPayKind pix = DeliveryPaymentRules::pix();
    QList<QWidget*> buttons{
        methodBtn(
            QStringLiteral("D – Dinheiro"), cash.icon, cash.color,
            [this, cash] { _model->addEntry(cash); }, QStringLiteral("deliveryMethodCash"), area),
        methodBtn(
            QStringLiteral("C – Cartão"), MaterialIcons::creditCard, QColor(0xFF1E88E5),
            [this] { openCardMenu(); }, QStringLiteral("deliveryMethodCard"), area),
        methodBtn(
            QStringLiteral("N – Crediário"), credit.icon, credit.color,
            [this, credit] { _model->addEntry(credit); }, QStringLiteral("deliveryMethodCrediario"),
            area),
        methodBtn(
            QStringLiteral("P – Pix"), pix.icon, pix.color, [this, pix] { _model->addEntry(pix); },
            QStringLiteral("deliveryMethodPix"), area)};
    // Tied to the order of the list above: the card button must stay second, or the menu would
    // open over another button and take its width.
    _cardButton = buttons[1];
    // Wide, the four stand in one row; narrow, they form two rows of two, where index 3 lands in
    // row 3 / 2 = 1, column 3 % 2 = 1.
    for (int i = 0; i < buttons.size(); ++i) {
        if (_wide)
            grid->addWidget(buttons[i], 0, i);
        else
            grid->addWidget(buttons[i], i / 2, i % 2);
    }
    return area;
}

// Builds a button from a tap area holding two labels, which places the glyph above the caption.
// The tap action is moved into the area.
QWidget* DeliveryPaymentSheet::methodBtn(const QString& caption, const QString& icon,
                                         const QColor& color, std::function<void()> onTap,
                                         const QString& objectName, QWidget* parent) {
    auto* button = new TapArea(std::move(onTap), parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(64);
    // Lets the style sheet paint the border of a custom widget class.
    button->setAttribute(Qt::WA_StyledBackground);
    // The type selector limits the border to the area and keeps it off the two labels inside.
    button->setStyleSheet(
        QStringLiteral("TapArea { border: 1px solid %1; border-radius: 10px; }").arg(hex(color)));
    auto* column = new QVBoxLayout(button);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(2);
    QLabel* glyph = glyphLabel(icon, "accentIcon", 22, button);
    setLabelColour(glyph, color);
    column->addWidget(glyph);
    QLabel* text = themedLabel(caption, {"bodyText", 13, QFont::Bold}, button);
    text->setAlignment(Qt::AlignCenter);
    setLabelColour(text, color);
    column->addWidget(text);
    return button;
}

// Has three faces: a spinner while the order is being sent, a grey disabled button asking for the
// amount, and the green button that finalises. refreshFigures() replaces it as amounts are typed,
// so the face follows the model without a rebuild.
QWidget* DeliveryPaymentSheet::finalizeButton(QWidget* parent) {
    if (_model->submitting()) {
        // A plain frame stands in for the button, so there is nothing to press a second time while
        // the order is being sent. It matches the button's 48 pixel minimum height to keep the
        // layout from jumping.
        auto* busy = new QFrame(parent);
        busy->setObjectName(QStringLiteral("deliveryFinalizing"));
        busy->setFixedHeight(48);
        busy->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 8px;").arg(hex(finalizeGreen)));
        auto* row = new QHBoxLayout(busy);
        auto* spinner = new CircularProgressWidget(busy);
        spinner->setFixedSize(22, 22);
        spinner->setColor(Qt::white);
        row->addWidget(spinner, 0, Qt::AlignCenter);
        return busy;
    }
    // Read once, so that caption, colour and enabled state cannot disagree.
    const bool active = _model->canFinalize();
    QPushButton* button = filledColourButton(
        active ? QStringLiteral("Finalizar pedido") : QStringLiteral("Preencha o valor"),
        active ? finalizeGreen : waitingGrey, parent);
    button->setObjectName(QStringLiteral("deliveryFinalize"));
    button->setMinimumHeight(48);
    button->setEnabled(active);
    // Connected in both states, as a disabled button emits no clicked signal.
    connect(button, &QPushButton::clicked, this, [this] {
        runDetached(_model->finalize(), QStringLiteral("finalizar pedido delivery"));
    });
    return button;
}
