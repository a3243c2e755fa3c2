/*
 * Builds the order's customer step and keeps the form in step with its state. Handlers change
 * members such as the order type, payment and linked account, then call _refresh, which redraws
 * the dependent parts from those members. A typed phone number passes through its mask and a delay
 * to a lookup of the platform's customer, whose answer is shown under the field. Going on checks
 * the form, obtains a platform customer and saves the account where asked, then hands one data
 * object to the callback. Work that waits holds a guarded pointer, since the screen can be gone
 * when it resumes.
 */
#include "features/delivery_order/screens/customer_form_screen.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/form_section_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/line_edit_formatting.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/customer/controllers/customer_controller.h"
#include "features/delivery_order/helpers/customer_step_rules.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/cart_amounts.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/pix_payment_sheet.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/brazil_phone_mask_formatter.h"
#include "util/debounce_timer.h"
#include "util/messages.h"

namespace {

// The object name is more than a label for styling: _refresh finds the chosen order type and
// payment by comparing it with a prefix and the current key.
QPushButton* choiceChip(const QString& text, const QString& name, QWidget* parent) {
    auto* chip = new QPushButton(text, parent);
    chip->setObjectName(name);
    chip->setProperty("themeRole", QStringLiteral("filterChip"));
    chip->setCheckable(true);
    chip->setMinimumHeight(36);
    return chip;
}

QLineEdit* field(const QString& label, const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setProperty("themeRole", QStringLiteral("fieldInput"));
    edit->setPlaceholderText(label);
    edit->setMinimumHeight(40);
    return edit;
}

// Hands back two things: the box as the result and its layout through the reference, so the caller
// can add rows without a cast.
QWidget* column(QWidget* parent, QVBoxLayout*& layout) {
    auto* box = new QWidget(parent);
    layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return box;
}

}  // namespace

// The cards are built first, then the phone is given its prefix, then the signals are joined, and
// _refresh runs last, because it reaches into widgets of nearly every card.
CustomerFormScreen::CustomerFormScreen(CustomerFormDeps deps, NextAction next, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _next(std::move(next)) {
    setObjectName(QStringLiteral("customerFormScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    // The dependencies may supply their own timer; without a factory a Qt timer is used, so
    // _lookupTimer is set before a phone change can reach it.
    _lookupTimer = _deps.timers ? _deps.timers() : std::make_unique<QtDebounceTimer>();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QToolButton* findAccount = glyphToolButton(MaterialIcons::personSearch, "iconButton", 22, this,
                                               "customerFormFindAccount");
    findAccount->setToolTip(QStringLiteral("Buscar cliente cadastrado"));
    connect(findAccount, &QToolButton::clicked, this, [this] {
        runDetached(showCustomerPickerSheet(), QStringLiteral("selecionar cliente"));
    });
    outer->addWidget(
        new CustomAppBarWidget(QStringLiteral("Dados do Pedido"), true, {}, findAccount, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* cards = new QVBoxLayout(body);
    cards->setContentsMargins(12, 12, 12, 12);
    cards->setSpacing(12);
    cards->addWidget(_phoneCard());
    _linkedCard = new QWidget(body);
    new QVBoxLayout(_linkedCard);
    _linkedCard->layout()->setContentsMargins(0, 0, 0, 0);
    cards->addWidget(_linkedCard);
    cards->addWidget(_nameCard());
    cards->addWidget(_addressCard());
    cards->addWidget(_noteCard());
    cards->addWidget(_paymentCard());
    cards->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    outer->addWidget(_bottomBar());
    // The prefix is set before textChanged is connected, so filling it in does not count as the
    // user's change.
    _phone->setText(BrazilPhoneMaskFormatter::prefix);
    connect(_phone, &QLineEdit::textChanged, this, &CustomerFormScreen::_onPhoneChanged);
    // Accounts can arrive after the user has begun to type; redrawing on the controller's change
    // makes them appear without another key press.
    if (_deps.crediario)
        connect(_deps.crediario, &Controller::changed, this,
                &CustomerFormScreen::_refreshSuggestions);
    // The accounts are at hand for the suggestions; a failed load leaves none and says nothing.
    if (_deps.crediario)
        runDetached(_deps.crediario->loadClientes(std::nullopt, true), QStringLiteral("clientes"));
    _refresh();
}

CustomerFormScreen::~CustomerFormScreen() {
    // A pending lookup must not fire for a screen that is going away.
    if (_lookupTimer) _lookupTimer->cancel();
}

// The suggestions and the lookup status get a box each below the field, because they are redrawn
// at different times and each redraw clears its whole box.
QWidget* CustomerFormScreen::_phoneCard() {
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(this, layout);
    _phone = field(QStringLiteral("Telefone"), QStringLiteral("customerPhone"), box);
    _phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    LineEditFormatting::attach(_phone, {std::make_shared<BrazilPhoneMaskFormatter>()});
    // QLineEdit has no signal for gaining or losing the focus, so eventFilter watches for it and
    // shows or hides the suggestions.
    _phone->installEventFilter(this);
    connect(_phone, &QLineEdit::returnPressed, this, [this] { _name->setFocus(); });
    layout->addWidget(_phone);
    _suggestions = new QWidget(box);
    _suggestions->setObjectName(QStringLiteral("customerSuggestions"));
    new QVBoxLayout(_suggestions);
    _suggestions->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_suggestions);
    _phoneStatus = new QWidget(box);
    new QVBoxLayout(_phoneStatus);
    _phoneStatus->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_phoneStatus);
    return new FormSectionWidget(MaterialIcons::phone, QStringLiteral("Telefone"), box);
}

// Holds the name and also the order type, with the eat-in question that _refresh shows only for
// take-away orders.
QWidget* CustomerFormScreen::_nameCard() {
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(this, layout);
    _name = field(QStringLiteral("Nome *"), QStringLiteral("customerName"), box);
    connect(_name, &QLineEdit::returnPressed, this, [this] { _address->setFocus(); });
    layout->addWidget(_name);
    layout->addWidget(themedLabel(QStringLiteral("Tipo de pedido"),
                                  {"bodyText", 14, QFont::Bold, TextWrap::words}, box));
    auto* types = new QHBoxLayout;
    for (const QString& key : {CustomerStepRules::delivery, CustomerStepRules::takeAway}) {
        QPushButton* chip =
            choiceChip(Messages::text(key), QStringLiteral("orderType_") + key, box);
        // The key is captured by value, as the loop variable is gone when the chip is tapped.
        // _refresh then sets all chips from _orderType, so tapping the chosen chip again, which
        // would uncheck it, leaves it checked.
        connect(chip, &QPushButton::clicked, this, [this, key] {
            _orderType = key;
            _refresh();
        });
        types->addWidget(chip, 1);
        _typeChips.append(chip);
    }
    layout->addLayout(types);
    _eatInRow = new QWidget(box);
    auto* eatIn = new QVBoxLayout(_eatInRow);
    eatIn->setContentsMargins(0, 0, 0, 0);
    eatIn->addWidget(themedLabel(QStringLiteral("Comer no local ou levar?"),
                                 {"bodyText", 14, QFont::Bold, TextWrap::words}, box));
    auto* choices = new QHBoxLayout;
    // The order matters: _refresh takes the first chip as eating here and the second as taking
    // away.
    for (const bool here : {true, false}) {
        QPushButton* chip =
            choiceChip(here ? QStringLiteral("Comer no local") : QStringLiteral("Para levar"),
                       here ? QStringLiteral("eatInHere") : QStringLiteral("eatInTakeAway"), box);
        connect(chip, &QPushButton::clicked, this, [this, here] {
            _eatIn = here;
            _refresh();
        });
        choices->addWidget(chip, 1);
        _eatInChips.append(chip);
    }
    eatIn->addLayout(choices);
    layout->addWidget(_eatInRow);
    return new FormSectionWidget(MaterialIcons::person, QStringLiteral("Nome do cliente *"), box);
}

QWidget* CustomerFormScreen::_noteCard() {
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(this, layout);
    _note = new QPlainTextEdit(box);
    _note->setObjectName(QStringLiteral("customerNote"));
    _note->setProperty("themeRole", QStringLiteral("fieldInput"));
    _note->setPlaceholderText(QStringLiteral("Observações (opcional)"));
    _note->setFixedHeight(60);
    layout->addWidget(_note);
    return new FormSectionWidget(MaterialIcons::note, QStringLiteral("Observação"), box);
}

// The chips are built from pairs of shown text and key. The key is what goes into _payment and
// later into the order data, so changing a label does not alter the order.
QWidget* CustomerFormScreen::_paymentCard() {
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(this, layout);
    auto* row = new QHBoxLayout;
    const QList<std::pair<QString, QString>> methods{
        {Messages::text(QStringLiteral("payment_cash")), QStringLiteral("dinheiro")},
        {Messages::text(QStringLiteral("payment_pix")), QStringLiteral("pix")},
        {Messages::text(QStringLiteral("payment_credit")), QStringLiteral("credito")},
        {Messages::text(QStringLiteral("payment_debit")), QStringLiteral("debito")},
        {QStringLiteral("Crediário"), CustomerStepRules::crediario}};
    for (const auto& [text, key] : methods) {
        QPushButton* chip = choiceChip(text, QStringLiteral("payment_") + key, box);
        // The key is copied into the handler because the list of methods is local to this
        // function.
        connect(chip, &QPushButton::clicked, this, [this, key = key] { _choosePayment(key); });
        row->addWidget(chip);
        _paymentChips.append(chip);
    }
    row->addStretch(1);
    layout->addLayout(row);
    return new FormSectionWidget(MaterialIcons::payments, QStringLiteral("Forma de pagamento"),
                                 box);
}

QWidget* CustomerFormScreen::_bottomBar() {
    auto* bar = new QWidget(this);
    bar->setProperty("themeRole", QStringLiteral("bottomAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(12, 6, 12, 10);
    _saveBox = new QCheckBox(QStringLiteral("Salvar dados do cliente"), bar);
    _saveBox->setObjectName(QStringLiteral("customerSave"));
    _saveBox->setProperty("themeRole", QStringLiteral("checkBox"));
    _saveBox->setChecked(_saveCustomer);
    // Only the member is updated; onNext reads it when the user goes on, so ticking the box saves
    // nothing by itself.
    connect(_saveBox, &QCheckBox::toggled, this, [this](bool on) { _saveCustomer = on; });
    layout->addWidget(_saveBox);
    auto* next = new CustomButtonWidget(
        QStringLiteral("Próximo  →"),
        [this] { runDetached(onNext(), QStringLiteral("dados do cliente")); }, bar);
    next->setObjectName(QStringLiteral("customerNext"));
    layout->addWidget(next);
    return bar;
}

// Sets each state-dependent part from the members, so a handler needs only to change a member and
// call this. It writes to no text field, which is why it can run at any time without losing input.
void CustomerFormScreen::_refresh() {
    for (QPushButton* chip : _typeChips)
        chip->setChecked(chip->objectName() == QStringLiteral("orderType_") + _orderType);
    _eatInRow->setVisible(_orderType == CustomerStepRules::takeAway);
    _eatInChips[0]->setChecked(_eatIn == true);
    _eatInChips[1]->setChecked(_eatIn == false);
    _addressCardBox->setVisible(_orderType == CustomerStepRules::delivery);
    for (QPushButton* chip : _paymentChips)
        chip->setChecked(chip->objectName() == QStringLiteral("payment_") + _payment);
    _refreshPhoneStatus();
    _refreshLinked();
    _refreshAddressExtras();
    _refreshSuggestions();
}

// Shows one of three states: the spinner during a lookup, the box offering the found customer's
// data, or nothing. The lookup comes first and returns, so an earlier result is not shown beside
// the spinner.
void CustomerFormScreen::_refreshPhoneStatus() {
    clearLayout(_phoneStatus->layout());
    if (_lookingUp) {
        auto* box = new QWidget(_phoneStatus);
        box->setObjectName(QStringLiteral("customerLookingUp"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto* spinner = new CircularProgressWidget(box);
        spinner->setFixedSize(16, 16);
        row->addWidget(spinner);
        row->addWidget(themedLabel(QStringLiteral("Verificando..."),
                                   {"secondaryText", 12, QFont::Normal, TextWrap::words}, box));
        row->addStretch(1);
        _phoneStatus->layout()->addWidget(box);
        return;
    }
    // With an account linked, the offer to pull data stays hidden, though the found customer is
    // kept and the offer returns after unlinking.
    if (!_found || _linked) return;
    auto* box = new QWidget(_phoneStatus);
    box->setObjectName(QStringLiteral("customerFoundBox"));
    box->setProperty("themeRole", QStringLiteral("successBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(box);
    row->addWidget(glyphLabel(MaterialIcons::verifiedUser, "successText", 20, box,
                              Qt::AlignLeft | Qt::AlignVCenter));
    row->addWidget(themedLabel(QStringLiteral("Cliente já cadastrado no app de delivery"),
                               {"successText", 13, QFont::Normal, TextWrap::words}, box),
                   1);
    auto* pull = new QPushButton(QStringLiteral("Puxar dados"), box);
    pull->setObjectName(QStringLiteral("customerPullData"));
    pull->setProperty("themeRole", QStringLiteral("textButton"));
    connect(pull, &QPushButton::clicked, this, &CustomerFormScreen::pullExternalCustomerData);
    row->addWidget(pull);
    _phoneStatus->layout()->addWidget(box);
}

// Runs on each change of the phone text. A number with enough digits schedules a lookup, a shorter
// one drops an earlier result, and the suggestions are redrawn in both cases.
void CustomerFormScreen::_onPhoneChanged() {
    // The field shows the typed text for a moment before the mask rewrites it: only the masked
    // text is a change of the phone. A number put in from an account keeps its plain digits.
    const QString text = _phone->text();
    if (text != BrazilPhoneMaskFormatter::mask(text) && !_settingPhone) return;
    const QString digits = BrazilPhoneMaskFormatter::digitsOf(text);
    if (digits.size() >= CustomerStepRules::lookupDigits) {
        QPointer<CustomerFormScreen> self(this);
        // The digits are captured as they are now, so the lookup asks for the number that started
        // the delay. The guarded pointer keeps the callback from using a destroyed screen.
        _lookupTimer->restart(CustomerStepRules::lookupDelayMs, [self, digits] {
            if (self) runDetached(self->_performPhoneLookup(digits), QStringLiteral("telefone"));
        });
    } else if (_found || _platformCustomerId) {
        _found = false;
        _platformCustomerId.reset();
        _refreshPhoneStatus();
    }
    _refreshSuggestions();
}

// Asks the platform whether the number belongs to a customer and leaves the answer in _found,
// _foundCustomer and _platformCustomerId. The digits are taken by value, so they stay valid across
// the wait.
QCoro::Task<> CustomerFormScreen::_performPhoneLookup(QString digits) {
    QPointer<CustomerFormScreen> self(this);
    _lookingUp = true;
    // The earlier answer is dropped before the wait, so the data of another number cannot be
    // pulled while this one is being looked up.
    _found = false;
    _platformCustomerId.reset();
    _foundCustomer.reset();
    _refreshPhoneStatus();
    std::optional<Json> answer;
    try {
        if (_deps.customers) answer = co_await _deps.customers->lookupCustomer(digits);
    } catch (const std::exception&) {
        answer.reset();
    }
    if (!self) co_return;
    if (CustomerController::isFound(answer)) {
        const auto customer = answer->find("customer");
        // The answer counts as found only with a customer object in it; a missing key or a null
        // value there does not.
        if (customer != answer->end() && customer->is_object()) {
            _foundCustomer = *customer;
            const auto id = customer->find("id");
            // The id is optional. A customer object with a name but no whole-number id still sets
            // _found and can fill the form, but leaves _platformCustomerId empty, so onNext will
            // try to obtain one.
            if (id != customer->end() && id->is_number_integer())
                _platformCustomerId = id->get<qint64>();
            _found = true;
        }
    }
    if (!_found) {
        _platformCustomerId.reset();
        _foundCustomer.reset();
    }
    _lookingUp = false;
    _refreshPhoneStatus();
}

// Copies the name from the last found customer into the form. It neither links an account nor
// changes the phone or address.
void CustomerFormScreen::pullExternalCustomerData() {
    if (!_foundCustomer) return;
    // A missing key or a value that is not a string gives an empty part, so the JSON accessors are
    // not asked for a type that is not there.
    const auto part = [this](const char* key) {
        const auto it = _foundCustomer->find(key);
        return it != _foundCustomer->end() && it->is_string()
                   ? QString::fromStdString(it->get<std::string>())
                   : QString();
    };
    // Trimming removes the joining space when one part is absent: "Ana" without a last name gives
    // "Ana", and two empty parts give an empty text, which does not overwrite the field.
    const QString name = (part("f_name") + QLatin1Char(' ') + part("l_name")).trimmed();
    if (!name.isEmpty()) _name->setText(name);
    showCustomSnackBar(QStringLiteral("Dados do cliente preenchidos a partir do app"), false);
}

// The choice is stored and drawn before any sheet opens, so it stands even if the sheet is closed
// without a result.
void CustomerFormScreen::_choosePayment(const QString& key) {
    _payment = key;
    _refresh();
    if (key == QStringLiteral("pix") && _deps.pix) _deps.pix->showPixQrSheet(calculateTotal());
    // This payment needs a linked account, so the picker opens at once if there is none. Leaving
    // it without a choice keeps the payment, and onNext passes the missing link to the refusal
    // rules.
    if (key == CustomerStepRules::crediario && !_linked)
        runDetached(showCustomerPickerSheet(), QStringLiteral("selecionar cliente"));
}

// Computed from the cart at each call, so the Pix sheet gets the total at the moment of the tap.
// Without a cart controller it is 0; without a profile the amounts are worked out with no
// restaurant.
double CustomerFormScreen::calculateTotal() const {
    std::optional<Restaurant> restaurant;
    if (_deps.profile && _deps.profile->profileModel())
        restaurant = _deps.profile->profileModel()->currentRestaurant();
    return _deps.pos ? CartAmounts::of(_deps.pos->cartList(), restaurant).total() : 0;
}

// Takes the form to the next step in a fixed order: check, platform customer, account save, then
// the callback. The later steps rely on the earlier ones, as the data is read from members they
// may have set.
QCoro::Task<> CustomerFormScreen::onNext() {
    // A second tap while the requests are under way is ignored, so one order does not create the
    // customer twice or call _next twice.
    if (_going) co_return;
    QPointer<CustomerFormScreen> self(this);
    const QString name = _name->text().trimmed();
    const QString phone = _phone->text().trimmed();
    const QString address = _address->text().trimmed();
    const std::optional<QString> refused = CustomerStepRules::refusal(
        {name, phone, address, _orderType, _payment, _linked.has_value()});
    if (refused) {
        showCustomSnackBar(*refused);
        co_return;
    }
    // Raised only after the refusal check, so a refused form can be sent again once corrected.
    _going = true;
    const QString digits = BrazilPhoneMaskFormatter::digitsOf(phone);
    // A customer already found by the lookup is reused. A new one is requested only for a number
    // long enough, and only where the controller is present.
    if (!_platformCustomerId && digits.size() >= CustomerStepRules::lookupDigits &&
        _deps.customers) {
        std::optional<qint64> created;
        try {
            created = co_await _deps.customers->createCustomerAndGetId(name, digits);
        } catch (const std::exception&) {
            // No account is no stop: the order goes on without the platform's customer.
            created.reset();
        }
        if (!self) co_return;
        if (created) _platformCustomerId = created;
    }
    if (_saveCustomer) co_await _saveAccount();
    // The screen can be destroyed during the save too, so it is asked again before the members
    // below are read.
    if (!self) co_return;
    // Lowered before the callback, so coming back from the next step finds the button working.
    _going = false;
    OrderCustomerData data;
    data.customerName = name;
    data.customerPhone = phone;
    data.address = address;
    data.paymentMethod = _payment;
    data.orderNote = _note->toPlainText().trimmed();
    data.orderType = _orderType;
    // Read after the save, which may have found or created the account and linked it just now.
    data.linkedCustomer = _linked;
    if (_linked) data.linkedCustomerId = _linked->id;
    data.posCustomerUserId = _platformCustomerId;
    // For other order types the field keeps its default, so an answer given before switching from
    // take-away to delivery does not travel with the order.
    if (_orderType == CustomerStepRules::takeAway) data.eatIn = _eatIn;
    if (_next) _next(data);
}

// Only observes: the event goes on to the base class, so the phone field still handles its own
// focus change.
bool CustomerFormScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _phone &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        _refreshSuggestions();
    return QWidget::eventFilter(watched, event);
}
