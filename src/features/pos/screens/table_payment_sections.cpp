/*
 * Builds the informative parts of the payment sheet: the sold items, the order totals with their
 * fees, the history of partial payments and the paid or owed summary. Each builder reads _model,
 * leaves calculations to it or to TablePaymentRules, and returns a widget for the caller to place.
 * Input goes back to the model from two places, the fee check boxes and the reverse buttons of the
 * history. The items pane also sets _totalsHost, so it has to be built before anything is put into
 * that layout.
 */
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/card_frame.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/payment_method_controller.h"
#include "features/pos/screens/table_payment_sheet.h"
#include "features/pos/widgets/table_payment_parts.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

const QColor green(0xFF4CAF50);
const QColor cashGreen(0xFF43A047);
const QColor dueRed(0xFFF44336);
const QColor blue(0xFF1E88E5);
const QColor orange(0xFFFF9800);
const QColor blueGrey(0xFF607D8B);

// One caption and value line, shared by the totals and the paid box. Bold raises the size from 14
// to 17 and moves the caption from the secondary to the body role. The object name goes on the
// value label, not on the row, so a lookup by name yields the amount. Without a colour both labels
// keep that of their theme role.
QWidget* totalRow(const QString& label, const QString& value, std::optional<QColor> color,
                  bool bold, const QString& name, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    const int size = bold ? 17 : 14;
    QLabel* caption = themedLabel(
        label, {bold ? "bodyText" : "secondaryText", size, bold ? QFont::Bold : QFont::Normal},
        row);
    QLabel* amount =
        themedLabel(value, {"bodyText", size, bold ? QFont::Bold : QFont::Normal}, row);
    amount->setObjectName(name);
    if (color) {
        setLabelColour(caption, *color);
        setLabelColour(amount, *color);
    }
    layout->addWidget(caption, 1);
    layout->addWidget(amount);
    return row;
}

}  // namespace

// Stacks the title, the item list or an empty notice, and a slot for the totals. The list takes
// the spare height and scrolls, so the totals stay visible below it however many items there are.
QWidget* TablePaymentSheet::itemsPane(QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("tablePaymentItems"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    const auto items = TablePaymentRules::itemsConsidered(_model->order());
    auto* title = new QHBoxLayout;
    title->addWidget(
        themedLabel(QStringLiteral("Itens vendidos"), {"bodyText", 16, QFont::Bold}, pane), 1);
    if (!items.isEmpty()) {
        // The badge counts units, not lines: two items with quantities 2 and 3 give 5. It is left
        // out when there are no items.
        qint64 units = 0;
        for (const auto& item : items) units += item->quantity;
        QLabel* badge =
            themedLabel(TablePaymentRules::unitsBadge(units), {"bodyText", 12, QFont::Bold}, pane);
        badge->setObjectName(QStringLiteral("tablePaymentUnits"));
        badge->setStyleSheet(
            QStringLiteral("background: rgba(30,136,229,0.15); color: #1E88E5; "
                           "border-radius: 9px; padding: 2px 8px;"));
        title->addWidget(badge);
    }
    column->addLayout(title);
    if (items.isEmpty()) {
        column->addStretch(1);
        QLabel* icon = glyphLabel(MaterialIcons::receipt, "secondaryText", 40, pane);
        column->addWidget(icon);
        QLabel* none = themedLabel(QStringLiteral("Sem itens"), {"secondaryText", 14}, pane);
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
        column->addStretch(1);
    } else {
        auto* scroll = new QScrollArea(pane);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->viewport()->setAutoFillBackground(false);
        auto* list = new QWidget(scroll);
        list->setAutoFillBackground(false);
        // The rows are laid out before the widget is handed to the scroll area, because Qt does
        // not show a widget whose layout is added after setWidget. The closing stretch keeps a few
        // cards at the top instead of spreading them over the height.
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 4, 0);
        for (const auto& item : items) rows->addWidget(itemCard(*item, list));
        rows->addStretch(1);
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
    }
    // This slot stays empty here. The layout belongs to the holder and is destroyed with the pane,
    // so the member has to be set anew with each pane, and a pointer to it must not be kept across
    // a rebuild.
    auto* holder = new QWidget(pane);
    _totalsHost = new QVBoxLayout(holder);
    _totalsHost->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder);
    return pane;
}

// Shows quantity, name, line value and unit price, then variations, add-ons and note, each only if
// the item has them. Both prices come from TablePaymentRules, so a change in how an item is valued
// belongs there and not in this layout.
QWidget* TablePaymentSheet::itemCard(const TableOrderItem& item, QWidget* parent) {
    QWidget* card = cardFrame(parent);
    card->setObjectName(QStringLiteral("tablePaymentItem"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(10, 8, 10, 8);
    // The line break puts the count above the unit inside the fixed 40 by 40 square: a quantity of
    // 3 reads "3" over "UN".
    QLabel* badge = themedLabel(QString::number(item.quantity) + QStringLiteral("\nUN"),
                                {"bodyText", 12, QFont::Bold}, card);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(40, 40);
    badge->setStyleSheet(
        QStringLiteral("background: rgba(30,136,229,0.12); color: #1E88E5; "
                       "border-radius: 8px;"));
    row->addWidget(badge, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* first = new QHBoxLayout;
    QLabel* name = themedLabel(item.productName, {"bodyText", 14, QFont::Bold}, card);
    name->setWordWrap(true);
    first->addWidget(name, 1);
    first->addWidget(themedLabel(PriceConverter::convertPrice(TablePaymentRules::itemValue(item)),
                                 {"bodyText", 14, QFont::Bold}, card));
    column->addLayout(first);
    column->addWidget(themedLabel(
        PriceConverter::convertPrice(TablePaymentRules::unitPrice(item)) + QStringLiteral(" cada"),
        {"secondaryText", 12}, card));
    // The chips sit in one row that does not wrap, and the stretch after them keeps them at their
    // natural width on the left.
    if (!item.variationNames.isEmpty()) {
        auto* chips = new QHBoxLayout;
        for (const QString& variation : item.variationNames) {
            QLabel* chip = themedLabel(variation, {"bodyText", 11}, card);
            chip->setStyleSheet(
                QStringLiteral("background: rgba(255,152,0,0.15); color: #E65100; "
                               "border-radius: 6px; padding: 1px 6px;"));
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        column->addLayout(chips);
    }
    if (!item.addOnNames.isEmpty()) {
        QLabel* addOns = themedLabel(MaterialIcons::addCircle + QLatin1Char(' ') +
                                         item.addOnNames.join(QStringLiteral(", ")),
                                     {"bodyText", 12}, card);
        addOns->setFont(AppFonts::withIconMarks(addOns->font()));
        addOns->setWordWrap(true);
        setLabelColour(addOns, blue);
        column->addWidget(addOns);
    }
    if (!item.note.isEmpty()) {
        QLabel* note = themedLabel(MaterialIcons::note + QLatin1Char(' ') + item.note,
                                   {"secondaryText", 12}, card);
        QFont font = AppFonts::withIconMarks(note->font());
        font.setItalic(true);
        note->setFont(font);
        note->setWordWrap(true);
        column->addWidget(note);
    }
    row->addLayout(column, 1);
    return card;
}

// Lists subtotal, discount, tax and fees above the divider and the total below it. The total is
// the model's own figure, not a sum of the rows, so a row added here does not change what is
// charged.
QWidget* TablePaymentSheet::totalsBox(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("tablePaymentTotals"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    // There may be no order. The subtotal then shows as 0, the discount and tax rows are skipped,
    // and fees and total still come from the model.
    const TableOrderData* order = _model->order();
    column->addWidget(totalRow(QStringLiteral("Subtotal"),
                               PriceConverter::convertPrice(order ? order->subtotal : 0),
                               std::nullopt, false, QStringLiteral("totalSubtotal"), box));
    // Only a positive discount gets a row. The minus sign is put in front of the text, since the
    // stored value is the positive amount: 5 is shown as a price of 5 after "- ".
    if (order && order->discount > 0)
        column->addWidget(
            totalRow(QStringLiteral("Desconto na venda"),
                     QStringLiteral("- ") + PriceConverter::convertPrice(order->discount), green,
                     false, QStringLiteral("totalDiscount"), box));
    if (order && order->tax > 0)
        column->addWidget(totalRow(QStringLiteral("Taxa"), PriceConverter::convertPrice(order->tax),
                                   std::nullopt, false, QStringLiteral("totalTax"), box));
    feeRows(column, box);
    column->addWidget(horizontalDivider(box));
    column->addWidget(totalRow(QStringLiteral("Total"),
                               PriceConverter::convertPrice(_model->orderTotal()), std::nullopt,
                               true, QStringLiteral("totalOrder"), box));
    return box;
}

// Adds one row per fee to the layout of the totals box. A fee that is switched off keeps its row,
// so it can be switched on again and its amount remains readable.
void TablePaymentSheet::feeRows(QVBoxLayout* into, QWidget* parent) {
    for (const TableFee& fee : _model->fees()) {
        const bool on = _model->feeEnabled(fee.id);
        auto* row = new QWidget(parent);
        row->setObjectName(QStringLiteral("feeRow_") + fee.id);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 2, 0, 2);
        // A required fee gets a lock in place of the check box, so this sheet gives no way to turn
        // it off.
        if (fee.required) {
            QLabel* lock = glyphLabel(MaterialIcons::lock, "accentIcon", 16, row);
            setLabelColour(lock, orange);
            layout->addWidget(lock);
        } else {
            auto* box = new QCheckBox(row);
            box->setObjectName(QStringLiteral("feeSwitch_") + fee.id);
            // The box is set before its signal is connected. In the other order, building the row
            // of an enabled fee would emit toggled and write the state back to the model in the
            // middle of the build.
            box->setChecked(on);
            // The handler needs its own copy of the id, because the fee is only a reference into
            // the list being walked and may be gone when the box is clicked.
            const QString id = fee.id;
            connect(box, &QCheckBox::toggled, this,
                    [this, id](bool value) { _model->setFeeEnabled(id, value); });
            layout->addWidget(box);
        }
        QLabel* caption = themedLabel(TablePaymentRules::feeCaption(fee), {"bodyText", 14}, row);
        // Each fee is worked out on the same base total, not on a running sum: with a base of 100
        // the second fee is also given 100, without the first fee added.
        QLabel* amount = themedLabel(PriceConverter::convertPrice(TablePaymentRules::feeAmount(
                                         fee, _model->baseOrderTotal())),
                                     {"bodyText", 14}, row);
        amount->setObjectName(QStringLiteral("feeAmount_") + fee.id);
        // Caption and amount change together: darker grey when the fee applies, pale and struck
        // through when it does not. Starting from the label's current font keeps its size and
        // weight.
        for (QLabel* label : {caption, amount}) {
            setLabelColour(label, on ? QColor(0xFF757575) : QColor(0xFFBDBDBD));
            QFont font = label->font();
            font.setStrikeOut(!on);
            label->setFont(font);
        }
        layout->addWidget(caption, 1);
        layout->addWidget(amount);
        into->addWidget(row);
    }
}

// Returns null when there is no summary or it lists no payments, so the caller has to check before
// adding the result to a layout.
QWidget* TablePaymentSheet::partialHistory(QWidget* parent) {
    const auto& summary = _model->partialSummary();
    if (!summary || summary->payments.isEmpty()) return nullptr;
    QWidget* panel = cardFrame(parent);
    panel->setObjectName(QStringLiteral("partialHistory"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(10, 8, 10, 8);
    auto* head = new QHBoxLayout;
    head->addWidget(glyphLabel(MaterialIcons::history, "accentIcon", 18, panel));
    head->addWidget(themedLabel(QStringLiteral("Pagamentos já registrados"),
                                {"bodyText", 14, QFont::Bold}, panel),
                    1);
    // The paid figure is the summary's total, not a sum of the rows below, which also list
    // reversed payments.
    QLabel* paid =
        themedLabel(QStringLiteral("Pago: ") + PriceConverter::convertPrice(summary->total_paid),
                    {"bodyText", 14, QFont::Bold}, panel);
    paid->setObjectName(QStringLiteral("partialHistoryPaid"));
    setLabelColour(paid, cashGreen);
    head->addWidget(paid);
    column->addLayout(head);
    for (const PartialPayment& payment : summary->payments)
        column->addWidget(historyRow(payment, panel));
    return panel;
}

// A reversed payment stays in the list but looks and is named differently: grey, its line struck
// through, a cancel icon, and "partialReversed" as the object name. The amount turns grey without
// being struck, so it stays easy to read.
QWidget* TablePaymentSheet::historyRow(const PartialPayment& payment, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(payment.active ? QStringLiteral("partialActive")
                                      : QStringLiteral("partialReversed"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    const QColor grey(0xFF9E9E9E);
    QLabel* icon = glyphLabel(payment.active ? MaterialIcons::payments : MaterialIcons::cancel,
                              "accentIcon", 16, row);
    if (!payment.active) setLabelColour(icon, grey);
    layout->addWidget(icon);
    auto* texts = new QVBoxLayout;
    QLabel* line = themedLabel(TablePaymentRules::summaryLine(payment), {"bodyText", 13}, row);
    line->setObjectName(QStringLiteral("partialLine"));
    QLabel* amount = themedLabel(PriceConverter::convertPrice(payment.amount),
                                 {"bodyText", 13, QFont::Bold}, row);
    if (!payment.active) {
        QFont font = line->font();
        font.setStrikeOut(true);
        line->setFont(font);
        setLabelColour(line, grey);
        setLabelColour(amount, grey);
    }
    texts->addWidget(line);
    // The note must be both set and not empty, or the row would carry a blank line. It is grey for
    // active and reversed payments alike.
    if (payment.note && !payment.note->isEmpty()) {
        QLabel* note = themedLabel(*payment.note, {"bodyText", 12}, row);
        setLabelColour(note, grey);
        texts->addWidget(note);
    }
    layout->addLayout(texts, 1);
    layout->addWidget(amount);
    // Reversing needs a payment that is still active and has an id, and the id also makes the
    // button's name unique: payment 7 gives "reversePartial_7". The handler holds a copy of the
    // payment, because the summary it came from may be replaced before the tap or while the
    // reversal runs.
    if (payment.active && payment.id) {
        QToolButton* reverse = squareGlyphButton(
            MaterialIcons::bin, QStringLiteral("reversePartial_%1").arg(*payment.id), row,
            [this, payment] {
                runDetached(_model->confirmReversePartial(payment),
                            QStringLiteral("estorno de parcial"));
            });
        reverse->setToolTip(QStringLiteral("Estornar"));
        reverse->setStyleSheet(QStringLiteral("color: #E53935;"));
        layout->addWidget(reverse);
    }
    return row;
}

// Shows what has been paid and then exactly one of two lines, the change due or the amount still
// missing, so the box has the same number of rows in either case.
QWidget* TablePaymentSheet::paidBox(QWidget* parent) {
    QWidget* box = cardFrame(parent);
    box->setObjectName(QStringLiteral("tablePaymentPaid"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(0);
    column->addWidget(totalRow(QStringLiteral("Total pago"),
                               PriceConverter::convertPrice(_model->paidSoFar()), std::nullopt,
                               false, QStringLiteral("paidSoFar"), box));
    // Differences up to the tolerance do not count as change, which keeps rounding remainders of
    // the sums from showing up as money to hand back.
    if (_model->change() > TablePaymentRules::tolerance) {
        column->addWidget(totalRow(QStringLiteral("Troco"),
                                   PriceConverter::convertPrice(_model->change()), cashGreen, true,
                                   QStringLiteral("paidChange"), box));
    } else {
        const double left = _model->remaining();
        // The red marks a real debt only: at 0 left, or any rest within the tolerance, the row
        // stays in its normal colour. The explicit optional is needed because a plain QColor and
        // nullopt have no common type for the conditional.
        column->addWidget(totalRow(
            QStringLiteral("Falta pagar"), PriceConverter::convertPrice(left),
            left > TablePaymentRules::tolerance ? std::optional<QColor>(dueRed) : std::nullopt,
            true, QStringLiteral("paidRemaining"), box));
    }
    return box;
}
