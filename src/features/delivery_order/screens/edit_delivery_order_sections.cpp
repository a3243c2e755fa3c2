// The cards of the delivery order editor, top to bottom.

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/line_edit_formatting.h"
#include "common/widgets/themed_label.h"
#include "features/delivery_order/screens/edit_delivery_order_screen.h"
#include "features/delivery_order/widgets/product_search_field.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/debounce_timer.h"
#include "util/money_input_formatter.h"

namespace {

// Returns a box without a parent and hands its layout back through the reference. The caller
// passes the box to section(), which gives it an owner.
QWidget* column(QVBoxLayout*& layout) {
    auto* box = new QWidget;
    layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return box;
}

// The text is set in the constructor, before a caller can connect to textChanged, so the initial
// value does not come back as an edit.
QLineEdit* lineField(const QString& hint, const QString& objectName, const QString& text) {
    auto* field = new QLineEdit(text);
    field->setObjectName(objectName);
    field->setProperty("themeRole", QStringLiteral("fieldInput"));
    field->setPlaceholderText(hint);
    return field;
}

// A text of three lines.
QPlainTextEdit* areaField(const QString& hint, const QString& objectName, const QString& text) {
    auto* field = new QPlainTextEdit(text);
    field->setObjectName(objectName);
    field->setProperty("themeRole", QStringLiteral("fieldInput"));
    field->setPlaceholderText(hint);
    // Tab moves on to the next field instead of inserting a tab character.
    field->setTabChangesFocus(true);
    // With a line spacing of 17 this gives 3 * 17 + 24 = 75 pixels.
    field->setFixedHeight(3 * field->fontMetrics().lineSpacing() + 24);
    return field;
}

// The icon is a glyph inside the button's text, which is why the font has to cover both icons and
// letters. An empty icon leaves the text alone, without the two-space gap.
QPushButton* choiceButton(const QString& icon, const QString& text, const QString& objectName,
                          QWidget* parent) {
    auto* button =
        new QPushButton(icon.isEmpty() ? text : icon + QStringLiteral("  ") + text, parent);
    button->setObjectName(objectName);
    // The button is not checkable. A click only changes the form, and refresh() sets the selected
    // look through markSelected(), so the highlight follows the form and not the mouse.
    button->setProperty("themeRole", QStringLiteral("segment"));
    button->setFont(AppFonts::withIconMarks(robotoRegular(14)));
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Unlike choiceButton(), this puts the gap in unconditionally, so it expects an icon.
QPushButton* textButton(const QString& icon, const QString& text, const QString& objectName,
                        QWidget* parent) {
    auto* button = new QPushButton(icon + QStringLiteral("  ") + text, parent);
    button->setObjectName(objectName);
    button->setProperty("themeRole", QStringLiteral("textButton"));
    button->setFont(AppFonts::withIconMarks(robotoRegular(14)));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

QWidget* EditDeliveryOrderScreen::customerSection() {
    EditDeliveryOrderForm& form = _model->form();
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(layout);
    _name = lineField(QStringLiteral("Nome"), QStringLiteral("editOrderName"), form.name);
    // Name and phone are stored without notifying the model: refresh() draws nothing from them, so
    // a keystroke needs no redraw.
    connect(_name, &QLineEdit::textChanged, this,
            [this](const QString& text) { _model->form().name = text; });
    layout->addWidget(_name);
    _phone = lineField(QStringLiteral("Telefone"), QStringLiteral("editOrderPhone"), form.phone);
    // A hint for on-screen keyboards, not a check; other characters can still be typed or pasted
    // and reach the form.
    _phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    connect(_phone, &QLineEdit::textChanged, this,
            [this](const QString& text) { _model->form().phone = text; });
    layout->addWidget(_phone);
    // Created unchecked. The first refresh() takes the state from the form, and the toggled
    // handler then stores the same value again.
    _saveCustomer = new QCheckBox(QStringLiteral("Salvar dados do cliente no crediário"), box);
    _saveCustomer->setObjectName(QStringLiteral("editOrderSaveCustomer"));
    _saveCustomer->setProperty("themeRole", QStringLiteral("checkBox"));
    connect(_saveCustomer, &QCheckBox::toggled, this,
            [this](bool on) { _model->form().saveCustomerData = on; });
    layout->addWidget(_saveCustomer);
    return section(QStringLiteral("Cliente"), QStringLiteral("editOrderCustomerCard"), box);
}

QWidget* EditDeliveryOrderScreen::typeSection() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    _delivery = choiceButton(MaterialIcons::deliveryDining, QStringLiteral("Entrega"),
                             QStringLiteral("editOrderTypeDelivery"), box);
    _takeAway = choiceButton(MaterialIcons::storefront, QStringLiteral("Retirada"),
                             QStringLiteral("editOrderTypeTakeAway"), box);
    // The type is set and signalled before the address lookup starts, so the delivery cards can
    // appear without waiting for it. The lookup runs on its own, and the click handler returns at
    // once.
    connect(_delivery, &QPushButton::clicked, this, [this] {
        _model->form().orderType = QStringLiteral("delivery");
        _model->notifyChanged();
        runDetached(_model->maybeAutoFillAddress(), QStringLiteral("endereço do cliente"));
    });
    // Only the type changes here. refresh() hides the address, fee and courier cards, while this
    // handler leaves their values in the form, ready for a switch back to delivery.
    connect(_takeAway, &QPushButton::clicked, this, [this] {
        _model->form().orderType = QStringLiteral("take_away");
        _model->notifyChanged();
    });
    row->addWidget(_delivery, 1);
    row->addWidget(_takeAway, 1);
    return section(QStringLiteral("Tipo de pedido"), QStringLiteral("editOrderTypeCard"), box);
}

// Asked for take-away orders only: the card is kept in _eatInCard so that refresh() can hide it
// for a delivery.
QWidget* EditDeliveryOrderScreen::eatInSection() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _eatHere = choiceButton(QString(), QStringLiteral("Comer no local"),
                            QStringLiteral("editOrderEatIn"), box);
    _toGo =
        choiceButton(QString(), QStringLiteral("Para levar"), QStringLiteral("editOrderToGo"), box);
    // Both answers notify the model, because the highlight of the two buttons is drawn by
    // refresh().
    connect(_eatHere, &QPushButton::clicked, this, [this] {
        _model->form().eatIn = true;
        _model->notifyChanged();
    });
    connect(_toGo, &QPushButton::clicked, this, [this] {
        _model->form().eatIn = false;
        _model->notifyChanged();
    });
    row->addWidget(_eatHere, 1);
    row->addWidget(_toGo, 1);
    _eatInCard = section(QStringLiteral("Comer no local ou levar?"),
                         QStringLiteral("editOrderEatInCard"), box);
    return _eatInCard;
}

QWidget* EditDeliveryOrderScreen::addressSection() {
    _address = areaField(QStringLiteral("Endereço completo"), QStringLiteral("editOrderAddress"),
                         _model->form().address);
    // The signal carries no text, so it is read from the editor. When refresh() writes an address
    // from the form, this stores the same text back, and as nothing is notified no further refresh
    // follows.
    connect(_address, &QPlainTextEdit::textChanged, this,
            [this] { _model->form().address = _address->toPlainText(); });
    // The editor is the card's whole content and goes into section() directly, without a box
    // around it.
    _addressCard = section(QStringLiteral("Endereço de entrega"),
                           QStringLiteral("editOrderAddressCard"), _address);
    return _addressCard;
}

QWidget* EditDeliveryOrderScreen::feeSection() {
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(layout);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(themedLabel(QStringLiteral("R$ "), {"bodyText", 15, QFont::Normal}, box));
    _fee =
        lineField(QStringLiteral("0,00"), QStringLiteral("editOrderFee"), _model->form().feeInput);
    _fee->setInputMethodHints(Qt::ImhDigitsOnly);
    LineEditFormatting::attach(_fee, {std::make_shared<MoneyInputFormatter>()});
    // The program's own texts are the form's already; only what is typed changes the fee.
    connect(_fee, &QLineEdit::textChanged, this, [this](const QString& text) {
        // If the form's input becomes 5,00 through a lookup, refresh() sets that text, this
        // handler finds it equal and stops. Without the test the value would pass through
        // typeFee() as if typed and signal another change.
        if (text == _model->form().feeInput) return;
        _model->form().typeFee(text);
        // Unlike the name or the note, a typed fee is signalled, since the neighbourhood line
        // below the field is drawn from the form by refresh().
        _model->notifyChanged();
    });
    row->addWidget(_fee, 1);
    QToolButton* search = glyphToolButton(MaterialIcons::search, "iconButton", 22, box,
                                          QStringLiteral("editOrderFeeSearch"),
                                          QStringLiteral("Buscar taxa pelo endereço"));
    // Neither this button nor the neighbourhood one writes to the field. Each starts a task on the
    // model, and a new fee reaches the screen through the form and refresh().
    connect(search, &QToolButton::clicked, this, [this] {
        runDetached(_model->findFeeForAddress(), QStringLiteral("taxa pelo endereço"));
    });
    row->addWidget(search);
    QPushButton* pick = textButton(MaterialIcons::map, QStringLiteral("Bairro"),
                                   QStringLiteral("editOrderFeePick"), box);
    connect(pick, &QPushButton::clicked, this,
            [this] { runDetached(_model->pickNeighborhood(), QStringLiteral("escolher bairro")); });
    row->addWidget(pick);
    layout->addLayout(row);
    // Starts empty; refresh() fills in the matched neighbourhood or the text saying that none was
    // identified.
    _neighborhood = themedLabel(QString(), {"secondaryText", 13, QFont::Normal, TextWrap::words},
                                box, QStringLiteral("editOrderNeighborhood"));
    layout->addWidget(_neighborhood);
    _feeCard = section(QStringLiteral("Taxa de entrega"), QStringLiteral("editOrderFeeCard"), box);
    return _feeCard;
}

QWidget* EditDeliveryOrderScreen::paymentSection() {
    const QList<QPair<QString, QString>> choices = EditDeliveryOrderForm::paymentChoices();
    QList<DropdownItem> items;
    // Position of the form's label among the choices: a match at index 2 shows the third entry,
    // and a label that matches none shows the first. The list must not be empty, because
    // choices[shown] is read without a check.
    int shown = 0;
    for (int i = 0; i < choices.size(); ++i) {
        // The dropdown works with positions as values, and the callback turns them back into
        // labels. It captures its own copy of the choices because the local list ends with this
        // method.
        items.append(DropdownItem::text(i, choices[i].second));
        if (choices[i].first == _model->form().paymentMethodLabel) shown = i;
    }
    _payment = new CustomDropdownWidget(
        items, themedLabel(choices[shown].second, {"bodyText", 14}, nullptr),
        [this, choices](int value, int) {
            // A value outside the list, such as -1, stores dinheiro, so the index is never used
            // unchecked.
            _model->form().paymentMethodLabel = value >= 0 && value < choices.size()
                                                    ? choices[value].first
                                                    : QStringLiteral("dinheiro");
        });
    _payment->setObjectName(QStringLiteral("editOrderPayment"));
    _payment->showPicked(shown);
    return section(QStringLiteral("Forma de pagamento"), QStringLiteral("editOrderPaymentCard"),
                   _payment);
}

QWidget* EditDeliveryOrderScreen::notesSection() {
    _note = areaField(QStringLiteral("Observações para a cozinha / entregador"),
                      QStringLiteral("editOrderNote"), _model->form().note);
    // Goes one way, from editor to form, and without a notification, as refresh() shows the note
    // nowhere.
    connect(_note, &QPlainTextEdit::textChanged, this,
            [this] { _model->form().note = _note->toPlainText(); });
    return section(QStringLiteral("Observações"), QStringLiteral("editOrderNoteCard"), _note);
}

QWidget* EditDeliveryOrderScreen::courierSection() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Left empty here: refresh() takes the text from the model's order, not from the form as with
    // the other fields.
    _courier = themedLabel(QString(), {"bodyText", 14, QFont::Normal, TextWrap::words}, box,
                           QStringLiteral("editOrderCourier"));
    row->addWidget(_courier, 1);
    QPushButton* change = textButton(MaterialIcons::deliveryDining, QStringLiteral("Alterar"),
                                     QStringLiteral("editOrderCourierChange"), box);
    // The sheet is opened by the model through the prompt set in editorPrompts(), and the task
    // runs detached, so the click does not wait for the sheet to close.
    connect(change, &QPushButton::clicked, this, [this] {
        runDetached(_model->openCourierSheet(), QStringLiteral("entregador do pedido"));
    });
    row->addWidget(change);
    _courierCard =
        section(QStringLiteral("Entregador"), QStringLiteral("editOrderCourierCard"), box);
    return _courierCard;
}

QWidget* EditDeliveryOrderScreen::itemsSection(std::unique_ptr<DebounceTimer> searchTimer) {
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(layout);
    // Holds nothing but item cards, because refreshLines() compares layout positions with cart
    // positions. Another widget in it would shift the indexes, so the search field and the
    // subtotal go into the outer layout.
    _lines = new QVBoxLayout;
    _lines->setSpacing(8);
    layout->addLayout(_lines);
    // Held weakly by the search, so that the field does not keep the model alive.
    const std::weak_ptr<EditDeliveryOrderModel> model = _model;
    _search = new ProductSearchField(
        [model](QString text) -> QCoro::Task<QList<Product>> {
            const auto held = model.lock();
            // With the model gone the search yields no products. Otherwise held is a local of the
            // coroutine and keeps the model alive until the results are in.
            if (!held) co_return QList<Product>();
            co_return co_await held->searchProducts(std::move(text));
        },
        [this](const Product& product) {
            // _search is read through this when a product is picked, by which time the assignment
            // around this lambda is complete.
            _search->clear();
            // The new line needs no drawing here: its card is created by refreshLines() once the
            // model signals the change.
            runDetached(_model->addProduct(product), QStringLiteral("adicionar item"));
        },
        std::move(searchTimer), box);
    layout->addWidget(_search);
    auto* total = new QHBoxLayout;
    total->addWidget(themedLabel(QStringLiteral("Subtotal estimado"),
                                 {"bodyText", 14, QFont::Bold, TextWrap::none}, box),
                     1);
    // Filled by refresh() from the form's subtotal on each pass, so quantity changes made on the
    // cards show up here as well.
    _subtotal = themedLabel(QString(), {"primaryText", 15, QFont::Bold, TextWrap::none}, box,
                            QStringLiteral("editOrderSubtotal"));
    total->addWidget(_subtotal);
    layout->addLayout(total);
    layout->addWidget(themedLabel(
        QStringLiteral("Observação: itens com variações (ex: tamanho) preservam só a que já estava "
                       "no pedido — pra trocar a variação, cancele e crie um novo pedido."),
        {"secondaryText", 12, QFont::Normal, TextWrap::words}, box,
        QStringLiteral("editOrderVariationNote")));
    return section(QStringLiteral("Itens do pedido"), QStringLiteral("editOrderItemsCard"), box);
}
