/*
 * Builds the widgets of the customer form and wires their signals; the handlers that react to them
 * and fill the fields are in the class's other source file. The constructor picks add or edit mode
 * from whether a customer was passed, lays out a scrolling body section by section, then loads the
 * initial values and brings the changing parts up to date. The build order matters, because later
 * sections link keyboard focus to fields that earlier ones created. Asynchronous work such as
 * saving or picking a photo is started from the signal handlers through runDetached.
 */
#include "features/customer_register/screens/add_customer_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/text_input_editor.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/customer/domain/services/address_search_service.h"
#include "features/customer_register/helpers/add_customer_rules.h"
#include "features/customer_register/widgets/address_suggestion_field.h"
#include "features/customer_register/widgets/customer_photo_widget.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/debounce_timer.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"
#include "util/phone_mask_formatter.h"

namespace {

// Uses the timer factory from the dependencies when there is one and it yields a timer, and a
// QtDebounceTimer otherwise, so the result is never null. The form calls this twice, which gives
// the phone lookup and the address suggestions separate timers: typing in one field does not
// restart the wait of the other.
std::unique_ptr<DebounceTimer> customerTimer(const AddCustomerScreenDeps& deps) {
    if (deps.timers) {
        if (std::unique_ptr<DebounceTimer> timer = deps.timers()) return timer;
    }
    return std::make_unique<QtDebounceTimer>();
}

// The object name is what style sheets and findChild can use to reach the field. The parent owns
// the returned widget, so callers keep a plain pointer.
CustomTextFieldWidget* customerField(CustomTextFieldWidget::Options options, const char* name,
                                     QWidget* parent) {
    auto* field = new CustomTextFieldWidget(std::move(options), parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

QLabel* customerHeading(const QString& text, QWidget* parent) {
    return themedLabel(text, {"bodyText", 16, QFont::Bold, TextWrap::words}, parent);
}

}  // namespace

// The parameters are moved into members before the body runs, so isEdit() already gives the right
// answer while the sections are built. The credit controller in deps must not be null, since its
// signal is connected and its state read here; the customer lookup, address search and image
// picker may be null.
AddCustomerScreen::AddCustomerScreen(AddCustomerScreenDeps deps,
                                     std::optional<CrediarioCliente> cliente, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _cliente(std::move(cliente)) {
    setObjectName(QStringLiteral("addCustomerScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // Made before any field exists, so that a phone change handler always finds a timer to
    // restart.
    _lookupTimer = customerTimer(_deps);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(Messages::text(isEdit() ? QStringLiteral("update_customer")
                                                       : QStringLiteral("add_customer")),
                               true, {}, nullptr, this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("addCustomerScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    auto* body = new QWidget;
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(12);
    column->addWidget(buildPhoto(body), 0, Qt::AlignHCenter);
    // Identity comes before address and address before reference points: buildAddress uses _limit,
    // and buildReferencePoints uses _address.
    buildIdentity(body, column);
    buildAddress(body, column);
    buildReferencePoints(body, column);
    if (isEdit()) buildDeliveryAddresses(body, column);
    column->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);
    // Added to the page rather than to the scrolling body, so the save button stays in view
    // however far the form is scrolled.
    page->addWidget(buildBottomBar());

    // Needs all the fields built above. The refreshes come after it because the nickname and
    // reference chips are drawn from the values in the form.
    fillFromCliente();
    // With this as the context object, Qt drops the connection when the form is destroyed, so a
    // later change of the controller cannot call into a dead form.
    connect(_deps.crediario, &Controller::changed, this, [this] { refreshBottomBar(); });
    refreshBottomBar();
    refreshPhoneStatus();
    refreshNicknameChips();
    refreshReferenceChips();
}

// Cancels a lookup still waiting for its delay, so the timer does not fire for a form that is
// going away.
AddCustomerScreen::~AddCustomerScreen() {
    _lookupTimer->cancel();
}

QWidget* AddCustomerScreen::buildPhoto(QWidget* body) {
    auto* box = new QWidget(body);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(themedLabel(QStringLiteral("Foto do cliente"), {"secondaryText", 13}, box), 0,
                      Qt::AlignHCenter);
    _photoView = new CustomerPhotoWidget(box);
    // The pick runs detached because a click handler cannot wait for a coroutine; pickImage itself
    // checks that the form is still there when the picture arrives.
    connect(_photoView, &CustomerPhotoWidget::clicked, this,
            [this] { runDetached(pickImage(), QStringLiteral("foto do cliente")); });
    column->addWidget(_photoView, 0, Qt::AlignHCenter);
    return box;
}

// Creates the name, e-mail, phone and limit fields, with an initially empty holder between phone
// and limit. refreshPhoneStatus later puts the progress row or the found badge into that holder,
// so the other fields need not be rebuilt.
void AddCustomerScreen::buildIdentity(QWidget* body, QVBoxLayout* column) {
    CustomTextFieldWidget::Options name;
    name.hintText = QStringLiteral("Nome completo");
    name.inputType = TextInputType::name;
    name.capitalization = TextCapitalization::words;
    _name = customerField(std::move(name), "customerName", body);
    column->addWidget(_name);

    CustomTextFieldWidget::Options email;
    email.hintText = Messages::text(QStringLiteral("email"));
    email.inputType = TextInputType::emailAddress;
    _email = customerField(std::move(email), "customerEmail", body);
    column->addWidget(_email);

    CustomTextFieldWidget::Options phone;
    phone.hintText = Messages::text(QStringLiteral("phone"));
    phone.inputType = TextInputType::phone;
    phone.inputFormatters = {std::make_shared<PhoneMaskFormatter>()};
    // Edit mode never looks up: the customer is the register's already.
    if (!isEdit()) phone.onChanged = [this](const QString&) { onTelefoneChanged(); };
    _phone = customerField(std::move(phone), "customerPhone", body);
    column->addWidget(_phone);

    _phoneStatus = new QWidget(body);
    _phoneStatus->setObjectName(QStringLiteral("customerPhoneStatus"));
    auto* status = new QVBoxLayout(_phoneStatus);
    status->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_phoneStatus);

    CustomTextFieldWidget::Options limit;
    limit.hintText = QStringLiteral("Limite de crédito (ex: 500,00)");
    limit.inputType = TextInputType::number;
    limit.inputFormatters = {std::make_shared<MoneyInputFormatter>()};
    _limit = customerField(std::move(limit), "customerLimit", body);
    column->addWidget(_limit);

    // Focus runs name, e-mail, phone, limit. The links are set at the end because each one needs
    // its target field to exist.
    _name->setNextFocus(_email->editor()->editWidget());
    _email->setNextFocus(_phone->editor()->editWidget());
    _phone->setNextFocus(_limit->editor()->editWidget());
}

// Builds the nickname chips, the nickname field and the address field. The chips and the text
// field edit one value, the field's text; the checked state of a chip is derived from it and never
// read back.
void AddCustomerScreen::buildAddress(QWidget* body, QVBoxLayout* column) {
    column->addWidget(customerHeading(QStringLiteral("Endereço"), body));
    column->addWidget(themedLabel(QStringLiteral("Apelido deste endereço (opcional)"),
                                  {"secondaryText", 13}, body));
    auto* chips = new QWidget(body);
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const QString& text : AddCustomerRules::nicknameChips) {
        auto* chip = new QPushButton(text, chips);
        chip->setObjectName(QStringLiteral("nicknameChip_") + text);
        chip->setProperty("themeRole", QStringLiteral("filterChip"));
        chip->setCheckable(true);
        chip->setFont(robotoMedium(13));
        chip->setCursor(Qt::PointingHandCursor);
        // The text is captured by value, since the loop variable is a reference that is gone when
        // the click comes.
        connect(chip, &QPushButton::clicked, this, [this, text] { chooseNickname(text); });
        _nicknameChips.append(chip);
        row->addWidget(chip);
    }
    row->addStretch(1);
    column->addWidget(chips);

    CustomTextFieldWidget::Options nickname;
    nickname.hintText = QStringLiteral("Ex: Casa principal, Depósito...");
    // Typing "Casa" by hand checks the chip of that name, and one more letter unchecks it again.
    nickname.onChanged = [this](const QString&) { refreshNicknameChips(); };
    _nickname = customerField(std::move(nickname), "customerNickname", body);
    column->addWidget(_nickname);

    // Stays an empty function when there is no search service. Otherwise it captures the service
    // pointer and not the form, so the service must outlive the address field.
    AddressSuggestionField::Suggest suggest;
    if (AddressSearchService* search = _deps.addressSearch)
        suggest = [search](QString text) { return search->registerSuggestions(std::move(text)); };
    _address = new AddressSuggestionField(std::move(suggest), customerTimer(_deps), body);
    column->addWidget(_address);
    // Both limit and nickname lead to the address, so moving on from the limit passes over the
    // optional nickname.
    _limit->setNextFocus(_address->field()->editor()->editWidget());
    _nickname->setNextFocus(_address->field()->editor()->editWidget());
}

void AddCustomerScreen::buildReferencePoints(QWidget* body, QVBoxLayout* column) {
    column->addWidget(customerHeading(QStringLiteral("Pontos de referência"), body));
    auto* entry = new QWidget(body);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    CustomTextFieldWidget::Options reference;
    reference.hintText = QStringLiteral("Ex: Próximo ao mercado...");
    reference.inputAction = TextInputAction::done;
    // Submitting the field and clicking the add button go through the same method, so both trim
    // the text and ignore an empty entry.
    reference.onSubmit = [this](const QString&) { addReferencePoint(); };
    _reference = customerField(std::move(reference), "customerReferenceEntry", entry);
    row->addWidget(_reference, 1);
    auto* add = new QPushButton(MaterialIcons::add, entry);
    add->setObjectName(QStringLiteral("customerReferenceAdd"));
    add->setProperty("themeRole", QStringLiteral("fabButton"));
    add->setFont(AppFonts::iconFont(24));
    add->setFixedSize(48, 48);
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QPushButton::clicked, this, [this] { addReferencePoint(); });
    row->addWidget(add);
    column->addWidget(entry);
    _address->setNextFocus(_reference->editor()->editWidget());

    // Holds one row per reference point. refreshReferenceChips empties and refills its layout,
    // which therefore has to be set here first.
    _referenceChips = new QWidget(body);
    _referenceChips->setObjectName(QStringLiteral("customerReferenceChips"));
    auto* chips = new QVBoxLayout(_referenceChips);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    column->addWidget(_referenceChips);
}

// Called in edit mode only, because it reads _cliente without checking it.
void AddCustomerScreen::buildDeliveryAddresses(QWidget* body, QVBoxLayout* column) {
    column->addWidget(customerHeading(QStringLiteral("Endereços de entrega"), body));
    // The count is taken once, while the form is built: 3 stored addresses give "Gerenciar
    // endereços (3)", and none gives the invitation to add some.
    const qsizetype count = _cliente->enderecos.size();
    const QString label = count == 0 ? QStringLiteral("Adicionar endereços de entrega")
                                     : QStringLiteral("Gerenciar endereços (") +
                                           QString::number(count) + QLatin1Char(')');
    auto* button = new QPushButton(MaterialIcons::locationOn + QLatin1Char(' ') + label, body);
    button->setObjectName(QStringLiteral("customerDeliveryAddresses"));
    button->setProperty("themeRole", QStringLiteral("outlinedButton"));
    button->setFont(robotoMedium(14));
    button->setMinimumHeight(45);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this] { openDeliveryAddresses(); });
    column->addWidget(button);
}

// Puts the save button and the spinner in the same row; refreshBottomBar shows one and hides the
// other, depending on whether the controller is saving.
QWidget* AddCustomerScreen::buildBottomBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("addCustomerBottomBar"));
    bar->setProperty("themeRole", QStringLiteral("card"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    _saveButton = new CustomButtonWidget(
        Messages::text(isEdit() ? QStringLiteral("update") : QStringLiteral("add_customer")),
        [this] { runDetached(save(), QStringLiteral("salvar cliente")); }, bar);
    _saveButton->setObjectName(QStringLiteral("customerSaveButton"));
    row->addWidget(_saveButton);
    _saveSpinner = new CircularProgressWidget(bar);
    _saveSpinner->setObjectName(QStringLiteral("customerSaveSpinner"));
    row->addWidget(_saveSpinner, 0, Qt::AlignCenter);
    return bar;
}
