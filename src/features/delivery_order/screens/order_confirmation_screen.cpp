/*
 * Shows an order for a last check, settles its delivery fee and sends it through the operation
 * passed in. Cart lines and the loading flag are read afresh from the POS controller, while _fee
 * holds the state of the fee. A fee that is looked up, typed or picked goes into _fee first, and
 * then _refreshFee() and _refreshCart() redraw the fee card, the summary and the button from it.
 * The coroutines check after each wait that the screen still exists before touching it. The picker
 * sheet reports a choice as an index into the list it was given.
 */
#include "features/delivery_order/screens/order_confirmation_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

#include "common/controller_follower.h"
#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/delivery_order/screens/customer_form_sheets.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/widgets/cart_sheet_parts.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"

namespace {

// Returns the frame and hands its layout back through the reference for the caller to fill. The
// constructor passes the member _summary, which lets _refreshCart() refill that card later.
QFrame* card(const QString& name, QWidget* parent, QVBoxLayout*& layout) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setProperty("themeRole", QStringLiteral("card"));
    layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);
    return frame;
}

}  // namespace

OrderConfirmationScreen::OrderConfirmationScreen(OrderConfirmationDeps deps, OrderCustomerData data,
                                                 DeliveryOrderPlacing::Operation placing,
                                                 QWidget* parent)
    : QWidget(parent), _deps(deps), _data(std::move(data)), _placing(std::move(placing)) {
    setObjectName(QStringLiteral("orderConfirmationScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(QStringLiteral("Confirmar Pedido"), true, {}, nullptr, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(
        _sectionHeader(MaterialIcons::shoppingBag, QStringLiteral("Itens do pedido")));
    // Stays empty here, like the summary card below, until _refreshCart() fills both.
    _items = new QVBoxLayout;
    _items->setSpacing(8);
    column->addLayout(_items);
    column->addWidget(card(QStringLiteral("confirmSummary"), body, _summary));
    column->addWidget(_sectionHeader(MaterialIcons::person, QStringLiteral("Cliente")));
    column->addWidget(_customerCard());
    // The fee widgets are created only for a delivery, which is why _refreshFee() and
    // _showFeeInput() test a pointer before using them.
    if (OrderConfirmationRules::isDelivery(_data)) {
        column->addWidget(
            _sectionHeader(MaterialIcons::deliveryDining, QStringLiteral("Taxa de entrega")));
        column->addWidget(_feeCard());
    }
    column->addWidget(_sectionHeader(MaterialIcons::info, QStringLiteral("Detalhes")));
    column->addWidget(_detailsCard());
    column->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    auto* bar = new QWidget(this);
    bar->setProperty("themeRole", QStringLiteral("bottomAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(16, 8, 16, 12);
    // The label starts empty because it carries the total; _refreshButton() writes it.
    _send = new CustomButtonWidget(
        QString(), [this] { runDetached(confirm(), QStringLiteral("enviar pedido delivery")); },
        bar);
    _send->setObjectName(QStringLiteral("confirmSend"));
    barLayout->addWidget(_send);
    page->addWidget(bar);

    // The cart and the placing flag are the POS controller's: the lines as they are now, and the
    // button held while an order is on its way.
    new ControllerFollower(this, {_deps.pos}, [this] { _refreshCart(); });
    // These refreshes come after the page is built, since they write to _items, _summary, _send
    // and the fee widgets.
    _refreshCart();
    _refreshFee();
    // A QCoro task starts at once, so lookupFee() runs up to its first real wait inside this
    // constructor. The widgets it refreshes must exist by now.
    if (OrderConfirmationRules::isDelivery(_data))
        runDetached(lookupFee(), QStringLiteral("taxa do bairro"));
}

OrderConfirmationScreen::~OrderConfirmationScreen() = default;

// Without a POS controller the amounts are a default CartAmounts, and without a profile controller
// the cart is worked out with no restaurant.
CartAmounts OrderConfirmationScreen::_amounts() const {
    std::optional<Restaurant> restaurant;
    if (_deps.profile) restaurant = _deps.profile->currentRestaurant();
    return _deps.pos ? CartAmounts::of(_deps.pos->cartList(), restaurant) : CartAmounts{};
}

// Worked out on each call and not stored, so the summary and the button, which both ask for it,
// follow the cart and the fee as they are at that moment.
double OrderConfirmationScreen::total() const {
    return OrderConfirmationRules::total(_amounts(), _data, _fee.fee);
}

// The row starts as a child of the screen and moves under the scrolled body when the column takes
// it in, because a Qt layout reparents the widgets added to it. The other builders that pass this
// as parent rely on the same.
QWidget* OrderConfirmationScreen::_sectionHeader(const QString& icon, const QString& title) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 8, 2, 0);
    layout->setSpacing(8);
    layout->addWidget(glyphLabel(icon, "accentIcon", 18, row, Qt::AlignLeft | Qt::AlignVCenter));
    layout->addWidget(themedLabel(title, {"bodyText", 15, QFont::Bold, TextWrap::words}, row), 1);
    return row;
}

QWidget* OrderConfirmationScreen::_infoRow(const QString& icon, const QString& text) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    layout->addWidget(glyphLabel(icon, "hint", 16, row, Qt::AlignLeft | Qt::AlignVCenter), 0,
                      Qt::AlignTop);
    layout->addWidget(themedLabel(text, {"bodyText", 14, QFont::Normal, TextWrap::words}, row), 1,
                      Qt::AlignTop);
    return row;
}

// The amount label is named after the row with Value added, so confirmTotal contains
// confirmTotalValue. A bold row is also larger, 18 against 14.
QWidget* OrderConfirmationScreen::_summaryRow(const QString& text, const QString& value,
                                              const char* role, bool isBold, const QString& name) {
    auto* row = new QWidget(this);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    const int size = isBold ? 18 : 14;
    layout->addWidget(
        themedLabel(text, {role, size, isBold ? QFont::Bold : QFont::Normal, TextWrap::words}, row),
        1);
    QLabel* amount = themedLabel(
        value, {role, size, isBold ? QFont::Bold : QFont::Normal, TextWrap::words}, row);
    amount->setObjectName(name + QStringLiteral("Value"));
    // The label was made with wrapping on. Turning it off keeps the amount on one line and leaves
    // the wrapping to the text beside it.
    amount->setWordWrap(false);
    layout->addWidget(amount);
    return row;
}

// index only makes the card's name unique. The quantity and price labels have the same names on
// each card, so a lookup has to start from the card.
QWidget* OrderConfirmationScreen::_itemCard(const CartModel& line, int index) {
    // This local hides the card() helper above for the rest of the function.
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("confirmItem_") + QString::number(index));
    card->setProperty("themeRole", QStringLiteral("card"));
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    QLabel* quantity = themedLabel(QString::number(line.quantity) + QLatin1Char('x'),
                                   {"accentBadge", 13, QFont::Bold, TextWrap::words}, card);
    quantity->setObjectName(QStringLiteral("confirmItemQuantity"));
    quantity->setFixedSize(34, 34);
    quantity->setAlignment(Qt::AlignCenter);
    quantity->setWordWrap(false);
    layout->addWidget(quantity, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(themedLabel(line.product.name.value_or(QString()),
                                 {"bodyText", 14, QFont::Bold, TextWrap::words}, card));
    if (!line.variation.isEmpty()) {
        QStringList options;
        // The option texts are joined in the order of the entries: types A and B read as "A, B".
        for (const Variation& entry : line.variation)
            options.append(entry.type.value_or(QString()));
        texts->addWidget(themedLabel(options.join(QStringLiteral(", ")),
                                     {"secondaryText", 12, QFont::Normal, TextWrap::words}, card));
    }
    layout->addLayout(texts, 1);
    // The price covers the whole line at the discounted unit price: 3 units at 12.50 come to
    // 37.50.
    QLabel* price = themedLabel(PriceConverter::convertPrice(line.discounted_price * line.quantity),
                                {"bodyText", 14, QFont::Bold, TextWrap::words}, card);
    price->setObjectName(QStringLiteral("confirmItemPrice"));
    price->setWordWrap(false);
    layout->addWidget(price, 0, Qt::AlignTop);
    return card;
}

// Rebuilds the item cards and the summary, then updates the button. It runs when the POS
// controller reports a change and also after a change of the fee, because the fee is part of the
// summary. The fee field lies outside both cleared layouts, so it isn't recreated while someone
// types in it.
void OrderConfirmationScreen::_refreshCart() {
    clearLayout(_items, ClearedWidgets::takenOutAtOnce);
    if (_deps.pos) {
        const auto& cart = _deps.pos->cartList();
        for (int i = 0; i < cart.size(); ++i) _items->addWidget(_itemCard(*cart[i], i));
    }
    clearLayout(_summary, ClearedWidgets::takenOutAtOnce);
    const CartAmounts amounts = _amounts();
    // Discount, tax and delivery fee get a row only when above zero; the total is always shown.
    if (amounts.discount > 0)
        _summary->addWidget(
            _summaryRow(Messages::text(QStringLiteral("discount")),
                        QStringLiteral("- ") + PriceConverter::convertPrice(amounts.discount),
                        "successText", false, QStringLiteral("confirmDiscount")));
    if (amounts.tax > 0)
        _summary->addWidget(_summaryRow(Messages::text(QStringLiteral("tax")),
                                        PriceConverter::convertPrice(amounts.tax), "bodyText",
                                        false, QStringLiteral("confirmTax")));
    if (OrderConfirmationRules::isDelivery(_data) && _fee.fee > 0)
        _summary->addWidget(_summaryRow(QStringLiteral("Taxa de entrega"),
                                        PriceConverter::convertPrice(_fee.fee), "bodyText", false,
                                        QStringLiteral("confirmFee")));
    _summary->addWidget(_summaryRow(Messages::text(QStringLiteral("total_amount")),
                                    PriceConverter::convertPrice(total()), "primaryText", true,
                                    QStringLiteral("confirmTotal")));
    _refreshButton();
}

void OrderConfirmationScreen::_refreshButton() {
    _send->setLabel(QStringLiteral("Confirmar e Enviar  -  ") +
                    PriceConverter::convertPrice(total()));
    // Either flag holds the button: the controller's loading flag or _sending, which this screen
    // sets itself around the wait in confirm(). With no POS controller only _sending counts.
    _send->setEnabled(!(_deps.pos && _deps.pos->isLoading()) && !_sending);
}

// Built once and not refreshed later, unlike the items and the summary. A linked customer adds a
// header on top, but the name row below still shows customerName, which is a separate field from
// the linked customer's own name.
QWidget* OrderConfirmationScreen::_customerCard() {
    QVBoxLayout* layout = nullptr;
    QFrame* box = card(QStringLiteral("confirmCustomer"), this, layout);
    if (_data.linkedCustomer) {
        auto* linked = new QWidget(box);
        linked->setObjectName(QStringLiteral("confirmLinked"));
        auto* row = new QHBoxLayout(linked);
        row->setContentsMargins(0, 0, 0, 4);
        row->addWidget(CustomerFormParts::avatar(*_data.linkedCustomer, linked));
        row->addWidget(themedLabel(_data.linkedCustomer->nome.value_or(QString()),
                                   {"bodyText", 15, QFont::Bold, TextWrap::words}, linked),
                       1);
        QLabel* tag = themedLabel(QStringLiteral("Vinculado"),
                                  {"primaryTag", 11, QFont::Bold, TextWrap::words}, linked);
        tag->setWordWrap(false);
        row->addWidget(tag, 0, Qt::AlignVCenter);
        layout->addWidget(linked);
    }
    layout->addWidget(_infoRow(MaterialIcons::person, _data.customerName));
    if (!_data.customerPhone.isEmpty())
        layout->addWidget(_infoRow(MaterialIcons::phone, _data.customerPhone));
    if (OrderConfirmationRules::isDelivery(_data))
        layout->addWidget(_infoRow(MaterialIcons::locationOn, _data.address));
    if (!_data.orderNote.isEmpty())
        layout->addWidget(_infoRow(MaterialIcons::note, _data.orderNote));
    return box;
}

// Holds two parts that take turns: a waiting row during the lookup and the entry with field,
// neighbourhood and hint. Nothing is hidden here, so _refreshFee() has to run before the card is
// first seen.
QWidget* OrderConfirmationScreen::_feeCard() {
    QVBoxLayout* layout = nullptr;
    QFrame* box = card(QStringLiteral("confirmFeeCard"), this, layout);
    _feeLookingUp = new QWidget(box);
    _feeLookingUp->setObjectName(QStringLiteral("confirmFeeLookingUp"));
    auto* waiting = new QHBoxLayout(_feeLookingUp);
    waiting->setContentsMargins(0, 4, 0, 4);
    auto* spinner = new CircularProgressWidget(_feeLookingUp);
    spinner->setFixedSize(18, 18);
    waiting->addWidget(spinner);
    waiting->addWidget(
        themedLabel(QStringLiteral("Buscando taxa do bairro..."),
                    {"secondaryText", 13, QFont::Normal, TextWrap::words}, _feeLookingUp),
        1);
    layout->addWidget(_feeLookingUp);

    _feeEntry = new QWidget(box);
    auto* entry = new QVBoxLayout(_feeEntry);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->setSpacing(6);
    auto* inputRow = new QHBoxLayout;
    CustomTextFieldWidget::Options input;
    input.titleText = QStringLiteral("Valor da taxa (R$)");
    input.showTitle = true;
    input.inputType = TextInputType::number;
    input.inputAction = TextInputAction::done;
    input.inputFormatters = {std::make_shared<MoneyInputFormatter>()};
    // The text goes into _fee first because both refreshes read from there. The field isn't
    // written back, as it already holds what was typed.
    input.onChanged = [this](const QString& text) {
        _fee.typed(text);
        _refreshFee();
        _refreshCart();
    };
    _feeInput = new CustomTextFieldWidget(std::move(input), _feeEntry);
    _feeInput->setObjectName(QStringLiteral("confirmFeeInput"));
    _feeInput->setText(_fee.input);
    inputRow->addWidget(_feeInput, 1);
    QToolButton* pick =
        glyphToolButton(MaterialIcons::list, "iconButton", 22, _feeEntry, "confirmFeePick");
    pick->setToolTip(QStringLiteral("Selecionar bairro"));
    connect(pick, &QToolButton::clicked, this,
            [this] { runDetached(pickFeeFromList(), QStringLiteral("selecionar bairro")); });
    inputRow->addWidget(pick, 0, Qt::AlignBottom);
    entry->addLayout(inputRow);
    _feeNeighborhood =
        themedLabel(QString(), {"bodyText", 13, QFont::Normal, TextWrap::words}, _feeEntry);
    _feeNeighborhood->setObjectName(QStringLiteral("confirmFeeNeighborhood"));
    entry->addWidget(_feeNeighborhood);
    // The hint starts with a check mark and no text; _refreshFee() sets its icon, role and
    // wording.
    _feeHint = new QWidget(_feeEntry);
    _feeHint->setObjectName(QStringLiteral("confirmFeeHint"));
    auto* hint = new QHBoxLayout(_feeHint);
    hint->setContentsMargins(0, 0, 0, 0);
    hint->setSpacing(6);
    _feeHintIcon = glyphLabel(MaterialIcons::checkCircle, "successText", 16, _feeHint,
                              Qt::AlignLeft | Qt::AlignVCenter);
    hint->addWidget(_feeHintIcon, 0, Qt::AlignTop);
    _feeHintText =
        themedLabel(QString(), {"secondaryText", 12, QFont::Normal, TextWrap::words}, _feeHint);
    _feeHintText->setObjectName(QStringLiteral("confirmFeeHintText"));
    hint->addWidget(_feeHintText, 1);
    entry->addWidget(_feeHint);
    layout->addWidget(_feeEntry);
    return box;
}

QWidget* OrderConfirmationScreen::_detailsCard() {
    QVBoxLayout* layout = nullptr;
    QFrame* box = card(QStringLiteral("confirmDetails"), this, layout);
    // One test picks both the icon and the wording, so the two can't disagree.
    const bool delivery = OrderConfirmationRules::isDelivery(_data);
    layout->addWidget(_infoRow(
        delivery ? MaterialIcons::deliveryDining : MaterialIcons::storefront,
        Messages::text(delivery ? QStringLiteral("delivery") : QStringLiteral("take_away"))));
    layout->addWidget(_infoRow(MaterialIcons::payment,
                               OrderConfirmationRules::paymentLabel(_data.paymentMethod)));
    return box;
}

// Brings the fee card in line with _fee, and does nothing when the order has no such card. It
// leaves the input text and the totals alone, so a caller that changes the amount must also call
// _refreshCart().
void OrderConfirmationScreen::_refreshFee() {
    if (!_feeEntry) return;
    // Both parts follow the same flag with opposite values, so one is hidden whenever the other is
    // shown.
    _feeLookingUp->setVisible(_fee.lookingUp);
    _feeEntry->setVisible(!_fee.lookingUp);
    _feeNeighborhood->setVisible(_fee.neighborhood.has_value());
    _feeNeighborhood->setText(QStringLiteral("Bairro: ") + _fee.neighborhood.value_or(QString()));
    // The hint stays hidden until lookupFinished is set, so no warning appears while there is no
    // result to report. fromTable then chooses between the matched and the unmatched look.
    _feeHint->setVisible(_fee.lookupFinished);
    _feeHintIcon->setText(_fee.fromTable ? MaterialIcons::checkCircle : MaterialIcons::warning);
    _feeHintIcon->setProperty("themeRole", _fee.fromTable ? QStringLiteral("successText")
                                                          : QStringLiteral("warningIcon"));
    // Qt doesn't apply style sheet rules again when a property they match on changes. Without
    // unpolish and polish the icon would keep the look of its former role.
    _feeHintIcon->style()->unpolish(_feeHintIcon);
    _feeHintIcon->style()->polish(_feeHintIcon);
    _feeHintText->setText(_fee.fromTable ? OrderConfirmationRules::matchedHint
                                         : OrderConfirmationRules::unmatchedHint);
}

// For a fee that didn't come from typing, such as one looked up or picked: copies _fee.input into
// the field, then redraws what depends on the fee.
void OrderConfirmationScreen::_showFeeInput() {
    if (_feeInput) _feeInput->setText(_fee.input);
    _refreshFee();
    _refreshCart();
}

// Loads the fees and fills in the one that fits the address, with the waiting row shown meanwhile.
// Without a fee controller there is nothing to wait for, and the search ends as unmatched.
QCoro::Task<> OrderConfirmationScreen::lookupFee() {
    // A QPointer becomes null when the screen is destroyed, so it tells after a wait whether this
    // may still be used. It has to be made before the first co_await.
    QPointer<OrderConfirmationScreen> self(this);
    DeliveryFeeController* fees = _deps.fees;
    _fee.lookingUp = true;
    _refreshFee();
    try {
        if (fees) co_await fees->ensureLoaded();
    } catch (...) {
        // A failed load must end the waiting state too, or the entry would stay hidden and no fee
        // could be typed. The exception then travels on to whoever runs the task.
        if (self) {
            _fee.lookingUp = false;
            _refreshFee();
        }
        throw;
    }
    if (!self) co_return;
    const DeliveryFeeController::FeePtr match =
        fees ? fees->findFeeForAddress(_data.address) : nullptr;
    // A null match is handed over as well, so _fee is told about a search that found nothing.
    _fee.matched(match.get());
    // Must come before _showFeeInput(), which decides from this flag whether the entry is visible.
    _fee.lookingUp = false;
    _showFeeInput();
    if (!match) showCustomSnackBar(OrderConfirmationRules::unmatchedSnackbar);
}

// Lets the person choose among the active fees. It waits twice, for the load and for the sheet,
// and checks the screen after each. When the list is empty or nothing is chosen, _fee stays as it
// was.
QCoro::Task<> OrderConfirmationScreen::pickFeeFromList() {
    QPointer<OrderConfirmationScreen> self(this);
    DeliveryFeeController* fees = _deps.fees;
    if (fees) co_await fees->ensureLoaded();
    if (!self) co_return;
    DeliveryFeeController::FeeList active =
        fees ? fees->activeFeesByNeighborhood() : DeliveryFeeController::FeeList();
    if (active.isEmpty()) {
        showCustomSnackBar(OrderConfirmationRules::noFeesText);
        co_return;
    }
    // The list is moved into the sheet's task because it isn't needed here again; the chosen fee
    // comes back as a pointer of its own.
    const DeliveryFeeController::FeePtr chosen =
        co_await DeliveryFeePickerSheet::pick(std::move(active));
    if (!chosen || !self) co_return;
    _fee.picked(*chosen);
    _showFeeInput();
}

QCoro::Task<> OrderConfirmationScreen::confirm() {
    // Nothing happens while an order is on its way or when there is no operation to run. The task
    // runs at once up to its first wait, so _sending is already true when the click handler
    // returns or, at the latest, when the operation begins to wait, and a second click stops here.
    if (_sending || (_deps.pos && _deps.pos->isLoading()) || !_placing) co_return;
    QPointer<OrderConfirmationScreen> self(this);
    // The placing outlives this screen when it succeeds: it runs on its own copy.
    const DeliveryOrderPlacing::Operation placing = _placing;
    _sending = true;
    _refreshButton();
    co_await placing(OrderConfirmationRules::request(_data, _fee));
    // If the screen is gone, its members must not be touched. If it is still there, the button is
    // released and the order can be sent again.
    if (!self) co_return;
    _sending = false;
    _refreshButton();
}

// Row i closes the sheet with i as its result, and pick() uses that number as an index into its
// own copy of the list. Sorting or filtering the rows here would therefore return a different fee
// from the one tapped.
DeliveryFeePickerSheet::DeliveryFeePickerSheet(DeliveryFeeController::FeeList fees, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("deliveryFeePicker"));
    const BottomSheetPanel sheetPanel =
        setUpBottomSheet(this, QStringLiteral("deliveryFeePickerPanel"));
    QVBoxLayout* column = sheetPanel.column;
    _panel = sheetPanel.panel;
    auto* title = new QHBoxLayout;
    title->addWidget(
        glyphLabel(MaterialIcons::map, "accentIcon", 22, _panel, Qt::AlignLeft | Qt::AlignVCenter));
    title->addWidget(themedLabel(QStringLiteral("Selecionar bairro"),
                                 {"bodyText", 17, QFont::Bold, TextWrap::words}, _panel),
                     1);
    column->addLayout(title);
    auto* scroll = new QScrollArea(_panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < fees.size(); ++i) {
        // Dividers go only between rows, so three fees get two of them.
        if (i > 0) rows->addWidget(horizontalDivider(list));
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(4, 8, 4, 8);
        row->addWidget(glyphLabel(MaterialIcons::locationOn, "accentIcon", 20, content,
                                  Qt::AlignLeft | Qt::AlignVCenter));
        QLabel* name = themedLabel(fees[i]->neighborhood,
                                   {"bodyText", 15, QFont::Normal, TextWrap::words}, content);
        name->setObjectName(QStringLiteral("deliveryFeePickName"));
        row->addWidget(name, 1);
        QLabel* price = themedLabel(PriceConverter::convertPrice(fees[i]->deliveryFee),
                                    {"bodyText", 15, QFont::Bold, TextWrap::words}, content);
        price->setWordWrap(false);
        row->addWidget(price);
        QPushButton* button =
            CustomerFormParts::tappable(content, QStringLiteral("deliveryFeePick_%1").arg(i), list);
        // i is captured by value, so each button keeps its own index after the loop has moved on.
        connect(button, &QPushButton::clicked, this, [this, i] { Navigation::closeView(this, i); });
        rows->addWidget(button);
    }
    // Keeps a short list at the top instead of spreading its rows over the height.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

DeliveryFeePickerSheet::~DeliveryFeePickerSheet() = default;

// Caps the panel at seven tenths of the sheet's height whenever the size changes, dropping the
// fraction: a height of 805 gives 563. A longer list scrolls inside the panel.
void DeliveryFeePickerSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _panel->setMaximumHeight(static_cast<int>(height() * 0.7));
}

QCoro::Task<DeliveryFeeController::FeePtr> DeliveryFeePickerSheet::pick(
    DeliveryFeeController::FeeList fees) {
    // The factory takes a copy of the list, so fees is still whole for the lookup after the wait.
    const ViewFactory factory = [fees] { return new DeliveryFeePickerSheet(fees); };
    const QVariant chosen = co_await Navigation::showView(ViewKind::bottomSheet, factory);
    // Only an int inside the list counts as a choice. With three fees, 2 gives the third one,
    // while 3, -1 or an empty QVariant gives a null pointer, which pickFeeFromList() treats as no
    // choice.
    if (chosen.typeId() != QMetaType::Int || chosen.toInt() < 0 || chosen.toInt() >= fees.size())
        co_return DeliveryFeeController::FeePtr();
    co_return fees[chosen.toInt()];
}
