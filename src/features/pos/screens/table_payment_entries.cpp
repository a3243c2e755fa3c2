/*
 * Builds the entry cards, method tiles, waiter banner and foot buttons of the payment sheet from
 * what _model holds at that moment. Taps and typed amounts go back to _model, which adds, edits,
 * charges, queues or removes entries; its coroutines are started through runDetached, so a click
 * handler does not wait for them. The builders copy state into widgets and nothing here refreshes
 * those widgets later, so a change in the model needs the piece built again. Handlers capture
 * entries, methods and lists by value, because the locals and parameters they come from are gone
 * when a tap arrives.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/filled_colour_button.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/line_edit_formatting.h"
#include "common/widgets/tap_area.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/payment_method_controller.h"
#include "features/payment/widgets/terminal_charge_button.h"
#include "features/pos/screens/table_payment_sheet.h"
#include "features/pos/widgets/table_payment_parts.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/money_input_formatter.h"

namespace {

// Each literal reaches the QRgb constructor of QColor, which ignores the leading FF and makes the
// colour opaque. A translucent colour needs its alpha given separately, as methodTile does.
const QColor pickOrange(0xFFF57C00);
const QColor creditRed(0xFFE53935);
const QColor finishBlue(0xFF1E88E5);
const QColor saveOrange(0xFFFF9800);

// The alpha comes first in this form, as Qt style sheets expect with eight digits: pickOrange
// gives "#fff57c00".
QString entryHex(const QColor& color) {
    return color.name(QColor::HexArgb);
}

// Glyph and caption form one string, so they wrap and take a colour together. That string starts
// with an icon glyph, which is why the label's font has to pass through withIconMarks.
QLabel* marked(const QString& glyph, const QString& caption, int size, QWidget* parent,
               const char* role = "bodyText") {
    QLabel* label = themedLabel(glyph + QLatin1Char(' ') + caption, {role, size}, parent);
    label->setFont(AppFonts::withIconMarks(label->font()));
    return label;
}

}  // namespace

// Lays out one entry: a first row with icon, label, terminal buttons for card methods, amount and
// remove button, then whatever entryCardExtras appends to the same column. The card itself is the
// tap target for the note, so an entry without a note can still be given one.
QWidget* TablePaymentSheet::entryCard(const TablePaymentModel::EntryPtr& entry, QWidget* parent) {
    auto* card = new PressableCard(
        [this, entry] { runDetached(editEntryNote(entry), QStringLiteral("observação")); }, parent);
    card->setObjectName(QStringLiteral("payEntry_") + entry->method.key);
    card->setProperty("themeRole", QStringLiteral("card"));
    // The type selector keeps the border on the card. A sheet without a selector would cascade to
    // the child widgets and draw the same border around the labels inside.
    card->setStyleSheet(
        QStringLiteral("PressableCard { border: 1px solid %1; border-radius: 10px; }")
            .arg(entryHex(entry->method.color)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(10, 8, 8, 8);
    column->setSpacing(6);
    auto* first = new QHBoxLayout;
    QLabel* icon = glyphLabel(entry->method.icon, "accentIcon", 20, card);
    setLabelColour(icon, entry->method.color);
    first->addWidget(icon);
    QLabel* label = themedLabel(entry->method.label, {"bodyText", 14, QFont::Bold}, card);
    label->setObjectName(QStringLiteral("payEntryLabel"));
    first->addWidget(label, 1);
    const QString& key = entry->method.key;
    // The choice rests on the method's key, not on its label, so a method with another key gets
    // neither the charge nor the queue button, whatever it is called on screen.
    if (key == QStringLiteral("credito") || key == QStringLiteral("debito")) {
        QPushButton* charge =
            terminalChargeButton(MaterialIcons::contactless, QStringLiteral("Maquininha"), card);
        charge->setObjectName(QStringLiteral("payEntryCharge"));
        // An approved charge locks the button, so the same entry cannot be sent to the terminal
        // again from this card. Other charge states leave it enabled and allow another attempt.
        charge->setEnabled(entry->charge != TablePayEntry::Charge::approved);
        connect(charge, &QPushButton::clicked, this, [this, entry] {
            runDetached(_model->passarNaMaquininha(entry), QStringLiteral("maquininha"));
        });
        first->addWidget(charge);
        QToolButton* queue = squareGlyphButton(
            entry->inQueue ? MaterialIcons::checkBox : MaterialIcons::addBox,
            QStringLiteral("payEntryQueue"), card, [this, entry] {
                runDetached(_model->enviarParaFila(entry), QStringLiteral("pré-venda"));
            });
        queue->setToolTip(entry->inQueue
                              ? QStringLiteral("Já está na fila da maquininha")
                              : QStringLiteral("Enviar pra fila — não trava a tela, qualquer "
                                               "operador com a maquininha finaliza depois"));
        // Either condition is enough to lock the queue button: an entry already queued is not sent
        // twice, and one with an approved charge has nothing left to collect. An entry that is
        // unqueued and not approved can be sent.
        queue->setEnabled(!entry->inQueue && entry->charge != TablePayEntry::Charge::approved);
        first->addWidget(queue);
    }
    // The stored text goes in through the constructor and the mask is attached before textChanged
    // is connected, so building the card does not write the amount back to the model. Connecting
    // earlier would let a rewrite by the mask count as typing.
    auto* field = new QLineEdit(entry->amountText, card);
    field->setObjectName(QStringLiteral("payEntryAmount"));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFixedWidth(130);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setProperty("themeRole", QStringLiteral("textField"));
    field->setStyleSheet(QStringLiteral("QLineEdit:focus { border: 1px solid %1; }")
                             .arg(entryHex(entry->method.color)));
    field->setPlaceholderText(QStringLiteral("0,00"));
    auto* prefixed = new QHBoxLayout;
    prefixed->setSpacing(4);
    prefixed->addWidget(themedLabel(QStringLiteral("R$ "), {"secondaryText", 13}, card));
    prefixed->addWidget(field);
    first->addLayout(prefixed);
    LineEditFormatting::attach(
        field, {std::make_shared<MoneyInputFormatter>(MoneyInputFormatter::kPaymentDigits)});
    // The mask rewrites the text inside the edit, so the signal of the raw keystroke can arrive
    // after the masked text: the field's own text is the one that counts.
    connect(field, &QLineEdit::textChanged, this,
            [this, entry, field] { _model->setEntryText(entry, field->text()); });
    QToolButton* remove =
        squareGlyphButton(MaterialIcons::removeCircleOutline, QStringLiteral("payEntryRemove"),
                          card, [this, entry] { _model->removeEntry(entry); });
    remove->setStyleSheet(QStringLiteral("color: #9E9E9E;"));
    first->addWidget(remove);
    column->addLayout(first);
    entryCardExtras(entry, column, card);
    return card;
}

// Appends the parts that depend on the entry: the note line, then the customer line of a crediario
// entry. Both go into the column that entryCard has already started, so their order here is their
// order on the card.
void TablePaymentSheet::entryCardExtras(const TablePaymentModel::EntryPtr& entry,
                                        QVBoxLayout* column, QWidget* card) {
    // Presence decides here, not content: a note that is set but empty would still get its divider
    // and line.
    if (entry->note) {
        column->addWidget(horizontalDivider(card));
        auto* line = new TapArea(
            [this, entry] { runDetached(editEntryNote(entry), QStringLiteral("observação")); },
            card);
        line->setObjectName(QStringLiteral("payEntryNote"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        QLabel* note = marked(MaterialIcons::note, *entry->note, 12, line, "secondaryText");
        note->setWordWrap(true);
        // Caps the wrapped note at two lines plus two pixels, so a long note cannot stretch the
        // card. With a line spacing of 15 the limit is 32 pixels, and text beyond that is cut off.
        note->setMaximumHeight(note->fontMetrics().lineSpacing() * 2 + 2);
        row->addWidget(note, 1);
        column->addWidget(line);
    }
    // From here on the rows belong to crediario entries alone. Anything meant for every entry has
    // to be added above this return.
    if (entry->method.key != QStringLiteral("crediario")) return;
    column->addWidget(horizontalDivider(card));
    auto* line = new TapArea(
        [this, entry] {
            runDetached(_model->selectCrediarioClient(entry), QStringLiteral("cliente crediário"));
        },
        card);
    line->setObjectName(QStringLiteral("payEntryCustomer"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    // One flag drives icon, text and colour, so the three cannot disagree: a chosen client shows
    // the name in red, otherwise the prompt shows in orange. The tap runs the selection in both
    // cases, so a chosen client can be replaced.
    const bool chosen = entry->crediarioCliente.has_value();
    QLabel* who = marked(
        chosen ? MaterialIcons::person : MaterialIcons::personAdd,
        chosen ? entry->crediarioCliente->nome : QStringLiteral("Selecionar cliente crediário"), 13,
        line);
    who->setObjectName(QStringLiteral("payEntryCustomerText"));
    setLabelColour(who, chosen ? creditRed : pickOrange);
    row->addWidget(who, 1);
    column->addWidget(line);
}

// Stacks glyph, caption and an optional amount, all centred and in the method's colour. Without an
// amount the third label is not created at all, so the tile holds two labels and no blank line.
QWidget* TablePaymentSheet::methodTile(const QString& caption, const QString& icon,
                                       const QColor& color, std::function<void()> onTap, bool large,
                                       std::optional<double> amount, QWidget* parent) {
    auto* tile = new TapArea(std::move(onTap), parent);
    // The background is the tile colour at alpha 28 of 255, about 11 percent, with an opaque
    // border. For the grey 0xFF757575 that gives "#1c757575" behind "#ff757575".
    tile->setStyleSheet(
        QStringLiteral("TapArea { background: %1; border: 1px solid %2; "
                       "border-radius: 10px; }")
            .arg(QColor(color.red(), color.green(), color.blue(), 28).name(QColor::HexArgb),
                 entryHex(color)));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    QLabel* glyph = glyphLabel(icon, "accentIcon", large ? 26 : 22, tile);
    QLabel* label = themedLabel(caption, {"bodyText", large ? 14 : 12, QFont::Bold}, tile);
    label->setObjectName(QStringLiteral("tileCaption"));
    QList<QLabel*> parts{glyph, label};
    if (amount) {
        QLabel* hint =
            themedLabel(PriceConverter::convertPrice(*amount), {"bodyText", large ? 13 : 11}, tile);
        hint->setObjectName(QStringLiteral("tileAmount"));
        parts.append(hint);
    }
    for (QLabel* part : parts) {
        setLabelColour(part, color);
        part->setAlignment(Qt::AlignCenter);
        column->addWidget(part);
    }
    return tile;
}

// Offers either the configured methods with an overflow tile or the fixed set, as the offer's
// configured flag says. Without a method controller a default-built offer is used, and its flag
// picks the branch in the same way. The amount hint is read once, so the tiles of one build agree
// on it.
QWidget* TablePaymentSheet::methodTiles(QWidget* parent) {
    const std::optional<double> hint = _model->amountHint();
    const TablePayOffer offer =
        _methods ? TablePaymentRules::offer(_methods->moduleEnabled(), _methods->enabledMethods())
                 : TablePayOffer{};
    QList<QWidget*> tiles;
    // Cleared first because only the fixed branch sets it. Otherwise a switch to configured
    // methods would leave it referring to a tile from an earlier build.
    _cardTile = nullptr;
    if (offer.configured) {
        for (const PaymentMethodModel& method : offer.tiles) {
            // The handler takes its own copy of the method, since the offer it is derived from is
            // destroyed when this function returns.
            const TablePayMethod adds = TablePaymentRules::configured(method);
            QWidget* tile = methodTile(
                method.displayLabel(), method.icon(), method.color(),
                [this, adds] { _model->addEntry(adds); }, true, hint, parent);
            tile->setObjectName(QStringLiteral("tile_") + method.method_key);
            tiles.append(tile);
        }
        // Methods that do not fit as tiles share one further tile. It shows no amount itself but
        // hands the hint on, so the list it opens uses the same figure as the tiles beside it.
        if (!offer.overflow.isEmpty()) {
            const QList<PaymentMethodModel> rest = offer.overflow;
            QWidget* more = methodTile(
                QStringLiteral("Mais"), MaterialIcons::moreVert, QColor(0xFF757575),
                [this, rest, hint] {
                    runDetached(showOtherMethods(rest, hint), QStringLiteral("outras formas"));
                },
                true, std::nullopt, parent);
            more->setObjectName(QStringLiteral("tile_more"));
            tiles.append(more);
        }
    } else {
        for (const TableFixedTile& fixed : TablePaymentRules::fixedTiles()) {
            // The card menu is the default action, replaced when the fixed tile names a method to
            // add. A tile without one gets the name "tile_cartao" and is the one kept in
            // _cardTile.
            std::function<void()> onTap = [this] { openCardMenu(); };
            if (fixed.adds) onTap = [this, adds = *fixed.adds] { _model->addEntry(adds); };
            QWidget* tile = methodTile(fixed.caption, fixed.icon, fixed.color, std::move(onTap),
                                       true, hint, parent);
            tile->setObjectName(QStringLiteral("tile_") +
                                (fixed.adds ? fixed.adds->key : QStringLiteral("cartao")));
            if (!fixed.adds) _cardTile = tile;
            tiles.append(tile);
        }
    }
    auto* grid = new TileGrid(tiles, offer.configured ? 0 : wideBodyWidth, parent);
    grid->setObjectName(QStringLiteral("tablePaymentTiles"));
    return grid;
}

// Call this only while the model holds a waiter note, because the note is dereferenced at once.
// The reference serves to build the text; the button's handler goes through the model and does not
// hold on to it.
QWidget* TablePaymentSheet::waiterBanner(QWidget* parent) {
    const WaiterPaymentNoteModel& note = *_model->waiterNote();
    auto* banner = new QFrame(parent);
    banner->setObjectName(QStringLiteral("waiterBanner"));
    banner->setStyleSheet(
        QStringLiteral("#waiterBanner { background: #607D8B; border-radius: 8px; }"));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(10, 8, 10, 8);
    QLabel* icon = glyphLabel(MaterialIcons::info, "accentIcon", 18, banner);
    setLabelColour(icon, Qt::white);
    row->addWidget(icon);
    // Name and total are both optional in the note: a missing name leaves its place in the
    // sentence empty, and a missing total is shown as a price of 0.
    QLabel* message =
        themedLabel(QStringLiteral("Garçom ") + note.employee_name.value_or(QString()) +
                        QStringLiteral(" salvou pagamento (") +
                        PriceConverter::convertPrice(note.total_amount.value_or(0)) +
                        QStringLiteral(") - já preenchido abaixo. Confira antes de finalizar."),
                    {"bodyText", 13}, banner);
    message->setObjectName(QStringLiteral("waiterBannerText"));
    message->setWordWrap(true);
    setLabelColour(message, Qt::white);
    row->addWidget(message, 1);
    // One entry taken from the note is enough to leave the button out. With a typed entry and one
    // from the note, the banner stays as information but no longer offers to bring the values in.
    const bool used = std::any_of(_model->entries().cbegin(), _model->entries().cend(),
                                  [](const auto& entry) { return entry->fromWaiterNote; });
    if (!used) {
        auto* use = new QPushButton(QStringLiteral("Usar valores"), banner);
        use->setObjectName(QStringLiteral("waiterBannerUse"));
        use->setCursor(Qt::PointingHandCursor);
        use->setStyleSheet(
            QStringLiteral("QPushButton { color: white; border: none; "
                           "background: transparent; font-weight: bold; }"));
        connect(use, &QPushButton::clicked, this, [this] { _model->useWaiterNoteValues(); });
        row->addWidget(use);
    }
    return banner;
}

// A waiter gets a single save button and the function returns early; a cashier gets partial save
// and finish side by side. The enabled states are read from the model while building, and the
// model's saving flags also choose the captions.
QWidget* TablePaymentSheet::footButtons(QWidget* parent) {
    auto* foot = new QWidget(parent);
    auto* row = new QHBoxLayout(foot);
    row->setContentsMargins(0, 4, 0, 0);
    if (!_model->isCashier()) {
        const bool saving = _model->savingForGarcom();
        QPushButton* save = filledColourButton(
            (saving ? QStringLiteral("…") : MaterialIcons::save) + QLatin1Char(' ') +
                (saving ? QStringLiteral("Salvando…") : QStringLiteral("Salvar")),
            finishBlue, foot);
        save->setObjectName(QStringLiteral("waiterSave"));
        save->setFont(AppFonts::withIconMarks(save->font()));
        save->setEnabled(_model->canSaveForWaiter());
        connect(save, &QPushButton::clicked, this, [this] {
            runDetached(_model->saveForGarcom(), QStringLiteral("pagamento do garçom"));
        });
        row->addWidget(save, 1);
        return foot;
    }
    const bool saving = _model->savingPartial();
    auto* partial = new QPushButton(
        (saving ? QStringLiteral("…") : MaterialIcons::save) + QLatin1Char(' ') +
            (saving ? QStringLiteral("Salvando…") : QStringLiteral("Salvar parcial")),
        foot);
    partial->setObjectName(QStringLiteral("savePartial"));
    partial->setFont(AppFonts::withIconMarks(robotoBold(14)));
    partial->setMinimumHeight(46);
    partial->setCursor(Qt::PointingHandCursor);
    partial->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; "
                                          "border-radius: 8px; background: transparent; } "
                                          "QPushButton:disabled { color: #BDBDBD; "
                                          "border-color: #E0E0E0; }")
                               .arg(entryHex(saveOrange)));
    partial->setEnabled(_model->canSavePartial());
    // The model is passed as a parameter, not captured: a coroutine copies its parameters into its
    // own frame, while captures live in the lambda object, which is gone after this statement. The
    // shared pointer in the frame also keeps the model alive until the save ends, even if the
    // sheet is closed first.
    connect(partial, &QPushButton::clicked, this, [this] {
        runDetached(
            [](std::shared_ptr<TablePaymentModel> model) -> QCoro::Task<> {
                co_await model->savePartial();
            }(_model),
            QStringLiteral("parcial da mesa"));
    });
    row->addWidget(partial, 1);
    // False while a finalization is running as well as when the model is not ready, so a button
    // built during the closing cannot start a second one.
    const bool ready = _model->readyToFinish() && !_model->finalizing();
    QPushButton* finish = filledColourButton(
        ready ? QStringLiteral("Finalizar") : QStringLiteral("Preencha o valor"), finishBlue, foot);
    // Setting a style sheet replaces the button's own one as a whole, so border and radius are
    // given here again along with the grey colours.
    if (!ready)
        finish->setStyleSheet(
            QStringLiteral("QPushButton { background: #E0E0E0; color: #757575; "
                           "border: none; border-radius: 8px; }"));
    finish->setObjectName(QStringLiteral("finalizeTable"));
    finish->setEnabled(ready);
    connect(finish, &QPushButton::clicked, this,
            [this] { runDetached(_model->finalize(), QStringLiteral("fechamento da mesa")); });
    row->addWidget(finish, 1);
    return foot;
}
