/*
 * Edits a placed order through a form held by a shared model. The section builders create the
 * cards and write what the user enters into the form; the model's changed signal queues one
 * refresh(), which brings the form's state back to the widgets. The model must exist before the
 * sections, and the sections before the first refresh(), which uses their widgets unchecked. Item
 * cards are kept from one refresh to the next, keyed by the line they show.
 */
#include "features/delivery_order/screens/edit_delivery_order_screen.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/themed_label.h"
#include "features/delivery_order/screens/edit_item_options_sheet.h"
#include "features/delivery_order/screens/order_confirmation_screen.h"
#include "features/delivery_order/widgets/edit_item_card_widget.h"
#include "features/order/widgets/available_delivery_man_bottom_sheet_widget.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "util/debounce_timer.h"

namespace {

// Gives the model its ways to open pickers and sheets and to close the screen, so that it needs no
// widget of its own for them.
EditDeliveryOrderPrompts editorPrompts(QWidget* screen, OrderScreenDeps courier) {
    EditDeliveryOrderPrompts prompts;
    prompts.pickFee = [](DeliveryFeeController::FeeList fees) {
        return DeliveryFeePickerSheet::pick(std::move(fees));
    };
    // This lambda is itself a coroutine and reads courier from the stored closure, so the prompts
    // must live as long as the task runs.
    prompts.courierSheet = [courier](qint64 orderId, qint64 current) -> QCoro::Task<> {
        co_await AvailableDeliveryManBottomSheet::show(courier, orderId, current);
    };
    prompts.optionsSheet = [](EditDeliveryOrderForm::ItemPtr line) {
        return EditItemOptionsSheet::open(std::move(line));
    };
    // A save can finish after the screen is destroyed; the guarded pointer is then null and
    // nothing is closed.
    QPointer<QWidget> view(screen);
    prompts.close = [view] {
        if (view) Navigation::closeView(view, true);
    };
    return prompts;
}

}  // namespace

EditDeliveryOrderScreen::EditDeliveryOrderScreen(EditDeliveryOrderScreenDeps deps, OrderModel order,
                                                 std::unique_ptr<DebounceTimer> searchTimer,
                                                 QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("editDeliveryOrderScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // Built before the order is moved into the model. An order without an id shows as #0.
    const QString title = QStringLiteral("Editar pedido #") + QString::number(order.id.value_or(0));
    _model = std::make_shared<EditDeliveryOrderModel>(std::move(order), _deps.model,
                                                      editorPrompts(this, _deps.courier));
    // Comes before the sections, which take their initial texts from the form.
    _model->start();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* appBar = new CustomAppBarWidget(title, true, {}, nullptr, this);
    appBar->setObjectName(QStringLiteral("editOrderAppBar"));
    page->addWidget(appBar);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("editOrderScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(customerSection());
    column->addWidget(typeSection());
    column->addWidget(eatInSection());
    column->addWidget(addressSection());
    column->addWidget(feeSection());
    column->addWidget(paymentSection());
    column->addWidget(notesSection());
    column->addWidget(courierSection());
    column->addWidget(itemsSection(std::move(searchTimer)));
    column->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);
    page->addWidget(saveBar());

    // Connected only now, so changes signalled during start() go unheard; the direct refresh()
    // below shows their outcome.
    connect(_model.get(), &EditDeliveryOrderModel::changed, this,
            &EditDeliveryOrderScreen::refreshSoon);
    refresh();
}

EditDeliveryOrderScreen::~EditDeliveryOrderScreen() {
    // A running save holds its own reference, so the model can outlive the screen and has to be
    // told that the screen is going.
    _model->detach();
}

// Wraps the content in a titled card and takes it over as a child. The builders may therefore
// create their boxes without a parent.
QFrame* EditDeliveryOrderScreen::section(const QString& title, const QString& objectName,
                                         QWidget* content) {
    auto* frame = new QFrame(this);
    frame->setObjectName(objectName);
    frame->setProperty("themeRole", QStringLiteral("card"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    layout->addWidget(themedLabel(title, {"bodyText", 15, QFont::Bold, TextWrap::words}, frame));
    content->setParent(frame);
    layout->addWidget(content);
    return frame;
}

QWidget* EditDeliveryOrderScreen::saveBar() {
    auto* bar = new QWidget(this);
    bar->setProperty("themeRole", QStringLiteral("bottomAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(16, 8, 16, 12);
    // The button holds the model weakly, but the task started by a click gets a shared pointer as
    // its parameter, which keeps the model alive until save() ends even if the screen closes
    // first.
    const std::weak_ptr<EditDeliveryOrderModel> model = _model;
    _saveButton = new CustomButtonWidget(
        QString(),
        [model] {
            if (const auto held = model.lock())
                runDetached(
                    [](std::shared_ptr<EditDeliveryOrderModel> m) -> QCoro::Task<> {
                        co_await m->save();
                    }(held),
                    QStringLiteral("salvar edição do pedido"));
        },
        bar);
    _saveButton->setObjectName(QStringLiteral("editOrderSave"));
    layout->addWidget(_saveButton);
    return bar;
}

void EditDeliveryOrderScreen::markSelected(QPushButton* button, bool selected) {
    // An unset property also reads as false, so without the validity test a first call with false
    // would return early and leave the property unset.
    if (button->property("selected").toBool() == selected && button->property("selected").isValid())
        return;
    button->setProperty("selected", selected);
    // Qt does not reapply style sheet rules when a dynamic property changes; unpolishing and
    // polishing makes the new state visible.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void EditDeliveryOrderScreen::refreshSoon() {
    // Three changes in one turn queue a single refresh: the first sets the flag and the other two
    // return here.
    if (_refreshQueued) return;
    _refreshQueued = true;
    QMetaObject::invokeMethod(this, &EditDeliveryOrderScreen::refresh, Qt::QueuedConnection);
}

void EditDeliveryOrderScreen::refresh() {
    // Cleared first, so that a change signalled while refreshing queues another pass instead of
    // being lost.
    _refreshQueued = false;
    const EditDeliveryOrderForm& form = _model->form();
    const bool delivery = form.isDelivery();
    markSelected(_delivery, delivery);
    markSelected(_takeAway, !delivery);
    _eatInCard->setVisible(!delivery);
    markSelected(_eatHere, form.eatIn == true);
    markSelected(_toGo, form.eatIn == false);
    _addressCard->setVisible(delivery);
    _feeCard->setVisible(delivery);
    _courierCard->setVisible(delivery);
    // Written only when different, because setting the text moves the cursor and drops the undo
    // history while the user types. Name, phone, payment and note are not written here: they go
    // one way, from widget to form.
    if (_address->toPlainText() != form.address) _address->setPlainText(form.address);
    if (_fee->text() != form.feeInput) _fee->setText(form.feeInput);
    _neighborhood->setText(form.matchedNeighborhood
                               ? QStringLiteral("Bairro: ") + *form.matchedNeighborhood
                               : QStringLiteral("Bairro não identificado"));
    _courier->setText(EditDeliveryOrderForm::courierText(_model->order().deliveryMan));
    if (_saveCustomer->isChecked() != form.saveCustomerData)
        _saveCustomer->setChecked(form.saveCustomerData);
    refreshLines();
    _subtotal->setText(PriceConverter::convertPrice(form.subtotal()));
    // Saving takes precedence over loading items in the label, and either one disables the button.
    _saveButton->setLabel(form.saving           ? QStringLiteral("Salvando...")
                          : form.anyResolving() ? QStringLiteral("Carregando itens...")
                                                : QStringLiteral("Salvar alterações"));
    _saveButton->setEnabled(!form.saving && !form.anyResolving());
}

// Returns the line's card, creating it on first use. A new card is not in the layout yet;
// refreshLines() puts it there.
EditItemCardWidget* EditDeliveryOrderScreen::cardFor(const EditDeliveryOrderForm::ItemPtr& line) {
    if (EditItemCardWidget* held = _cards.value(line.get())) return held;
    const std::weak_ptr<EditDeliveryOrderModel> model = _model;
    const std::weak_ptr<EditItem> item = line;
    EditItemCardWidget::Actions actions;
    // Shared by the card's buttons: runs one step on the form and signals the change. The weak
    // pointers make a click do nothing once the model or the line is gone.
    const auto change = [model, item](auto step) {
        const auto held = model.lock();
        const auto one = item.lock();
        if (!held || !one) return;
        step(held->form(), one);
        held->notifyChanged();
    };
    actions.minus = [change] { change([](auto& form, const auto& one) { form.decrease(one); }); };
    actions.plus = [change] { change([](auto&, const auto& one) { ++one->quantity; }); };
    actions.remove = [change] { change([](auto& form, const auto& one) { form.remove(one); }); };
    actions.editOptions = [model, item] {
        const auto held = model.lock();
        const auto one = item.lock();
        if (held && one) runDetached(held->openOptions(one), QStringLiteral("opções do item"));
    };
    auto* card = new EditItemCardWidget(line, std::move(actions), this);
    _cards.insert(line.get(), card);
    return card;
}

// Matches the cards to the cart in two passes: first drop the cards whose line has left, then put
// the rest in cart order and refresh them.
void EditDeliveryOrderScreen::refreshLines() {
    const QList<EditDeliveryOrderForm::ItemPtr>& cart = _model->form().cart;
    QSet<const EditItem*> kept;
    for (const EditDeliveryOrderForm::ItemPtr& line : cart) kept.insert(line.get());
    for (auto it = _cards.begin(); it != _cards.end();) {
        if (kept.contains(it.key())) {
            ++it;
            continue;
        }
        _lines->removeWidget(it.value());
        // Hidden at once because deleteLater() waits for the event loop, and a card out of the
        // layout would otherwise stay painted at its old place.
        it.value()->hide();
        it.value()->deleteLater();
        it = _cards.erase(it);
    }
    for (int i = 0; i < cart.size(); ++i) {
        EditItemCardWidget* card = cardFor(cart[i]);
        // A new card has index -1 and is inserted. With lines A, B, C and B removed, the first
        // pass has already moved C to index 1, so it stays untouched.
        if (_lines->indexOf(card) != i) {
            _lines->removeWidget(card);
            _lines->insertWidget(i, card);
        }
        card->refresh();
    }
}
