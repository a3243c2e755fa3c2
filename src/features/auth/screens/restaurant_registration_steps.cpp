/*
 * Builds the store step and the owner step of the registration form and keeps their changing parts
 * in line with the controllers. Each step builder lays one column on a step widget that must
 * already exist and stores the fields it makes in members. The refresh methods touch only widgets
 * the builders made, so a builder has to run before its refresh. Chosen pictures and the password
 * rules are read from the auth controller, while the location view waits for the location
 * controller's zones.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/models/language.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/cuisine_picker.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/search_chip_picker.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/screens/restaurant_registration_screen.h"
#include "features/auth/widgets/additional_data_section_widget.h"
#include "features/auth/widgets/pass_view_widget.h"
#include "features/location/controllers/location_controller.h"
#include "features/location/widgets/select_location_view_widget.h"
#include "helper/responsive_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/cuisine_selection.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The keys passed in this file are plain ASCII literals, so the Latin-1 conversion loses nothing.
QString stepText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// Covers only fields that need a hint, a keyboard type and capitalisation. A field with more to
// set, such as a dial code, several lines or a change handler, fills its own Options instead. The
// parent owns the result.
CustomTextFieldWidget* field(const QString& hint, TextInputType type, TextCapitalization caps,
                             const char* name, QWidget* parent) {
    CustomTextFieldWidget::Options options;
    options.hintText = hint;
    options.inputType = type;
    options.capitalization = caps;
    auto* input = new CustomTextFieldWidget(std::move(options), parent);
    input->setObjectName(QString::fromLatin1(name));
    return input;
}

// A picture box of the store step: dashed, in the accent colour, showing the camera and its
// prompt until a picture is chosen.
QPushButton* imageBox(const char* name, QWidget* parent) {
    auto* box = new QPushButton(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedHeight(120);
    box->setCursor(Qt::PointingHandCursor);
    // palette(highlight) takes the border colour from the button's palette, so it follows a
    // palette change without a new style sheet.
    box->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px dashed palette(highlight); border-radius: 5px; }"));
    return box;
}

}  // namespace

// Both boxes get children with the same object names. That works because refreshImages searches
// inside one box at a time; renaming "imageBoxText" here without changing it there would leave
// that search with a null label.
void RestaurantRegistrationScreen::buildImages(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    _logoBox = imageBox("registrationLogo", _storeStep);
    _coverBox = imageBox("registrationCover", _storeStep);
    // Both members must be set before this loop, since comparing with _logoBox is what tells the
    // two boxes apart.
    for (QPushButton* box : {_logoBox, _coverBox}) {
        auto* inside = new QVBoxLayout(box);
        auto* icon = new QLabel(MaterialIcons::cameraAlt, box);
        icon->setObjectName(QStringLiteral("imageBoxIcon"));
        icon->setFont(AppFonts::iconFont(38));
        icon->setAlignment(Qt::AlignCenter);
        icon->setProperty("themeRole", QStringLiteral("accentIcon"));
        // Mouse events pass through the labels to the button beneath, so a press on the icon or
        // the prompt counts as a click on the box.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* text = new QLabel(
            stepText(box == _logoBox ? "select_restaurant_logo" : "select_restaurant_cover_photo"),
            box);
        text->setObjectName(QStringLiteral("imageBoxText"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        text->setProperty("themeRole", QStringLiteral("bodyText"));
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(icon);
        inside->addWidget(text);
        const bool logo = box == _logoBox;
        // The flag is captured by value because the handler runs long after the loop has ended:
        // true asks for the logo, false for the cover.
        connect(box, &QPushButton::clicked, this, [this, logo] {
            runDetached(_d.auth->pickImageForRegistration(logo),
                        QStringLiteral("registration image"));
        });
    }
    // The stretches split the row 4 to 6: with 500 pixels to share, the logo gets about 200 and
    // the cover about 300, unless a minimum width gets in the way.
    row->addWidget(_logoBox, 4);
    row->addWidget(_coverBox, 6);
    column->addLayout(row);
}

// Can be called again and again: each call sets icon and prompt afresh from the controller's
// files, so a file that is gone brings the prompt back.
void RestaurantRegistrationScreen::refreshImages() {
    const auto show = [](QPushButton* box, const std::optional<QString>& file, int width) {
        auto* text = box->findChild<QLabel*>(QStringLiteral("imageBoxText"));
        if (file) {
            const QPixmap picture(*file);
            box->setIcon(QIcon(picture.scaled(width, 118, Qt::KeepAspectRatioByExpanding,
                                              Qt::SmoothTransformation)));
            // 118 is the box's fixed height of 120 less the one-pixel border at the top and at the
            // bottom.
            box->setIconSize(QSize(width, 118));
        } else {
            box->setIcon(QIcon());
        }
        text->setVisible(!file);
    };
    show(_logoBox, _d.auth->logoFile(), 150);
    // The cover uses the width its box has at this moment, so a later resize has no effect on the
    // picture until this runs again. The logo uses a fixed 150.
    show(_coverBox, _d.auth->coverFile(), _coverBox->width());
}

// The order of the calls is the order on the page. _languages must be filled before, and _names
// and _addresses follow its order, so entry i of each belongs to _languages[i]. Both lists are
// only appended to here, so a second run would double them.
void RestaurantRegistrationScreen::buildStoreStep() {
    auto* column = new QVBoxLayout(_storeStep);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);
    buildImages(column);
    for (qsizetype i = 0; i < _languages.size(); ++i) {
        // A language without a value becomes an empty string, which leaves an empty pair of
        // brackets in the hint.
        const QString language = _languages[i].value.value_or(QString());
        CustomTextFieldWidget* name =
            field(stepText("restaurant_name") + QStringLiteral(" (") + language + QLatin1Char(')'),
                  TextInputType::name, TextCapitalization::words, "registrationName", _storeStep);
        // Replaces the shared name given a moment ago, so that each field can be found by itself:
        // registrationName_0, registrationName_1 and so on.
        name->setObjectName(QStringLiteral("registrationName_%1").arg(i));
        _names.append(name);
        column->addWidget(name);
    }
    // The slot holds the place between the names and the addresses. The location view is created
    // later, and added straight to the column it would land at the bottom.
    _locationSlot = new QVBoxLayout;
    _locationSpinner = new CircularProgressWidget(_storeStep);
    _locationSpinner->setFixedSize(36, 36);
    _locationSlot->addWidget(_locationSpinner, 0, Qt::AlignHCenter);
    column->addLayout(_locationSlot);
    for (qsizetype i = 0; i < _languages.size(); ++i) {
        const QString language = _languages[i].value.value_or(QString());
        // Addresses take up to three lines, which field() has no parameter for.
        CustomTextFieldWidget::Options options;
        options.hintText =
            stepText("restaurant_address") + QStringLiteral(" (") + language + QLatin1Char(')');
        options.maxLines = 3;
        options.inputType = TextInputType::streetAddress;
        options.capitalization = TextCapitalization::sentences;
        auto* address = new CustomTextFieldWidget(std::move(options), _storeStep);
        address->setObjectName(QStringLiteral("registrationAddress_%1").arg(i));
        _addresses.append(address);
        column->addWidget(address);
    }
    CustomTextFieldWidget::Options vat;
    vat.hintText = stepText("vat_tax");
    vat.inputType = TextInputType::number;
    vat.isNumber = true;
    vat.inputAction = TextInputAction::done;
    _vat = new CustomTextFieldWidget(std::move(vat), _storeStep);
    _vat->setObjectName(QStringLiteral("registrationVat"));
    column->addWidget(_vat);
    // Enter walks the names, then the addresses, then the VAT.
    QList<CustomTextFieldWidget*> order = _names + _addresses;
    order.append(_vat);
    // With two languages the order is name 0, name 1, address 0, address 1, VAT: five fields and
    // four links. Testing i + 1 keeps the last field from reaching past the end.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) order[i]->setNextFocus(order[i + 1]);
    buildCuisines(column);
    buildDeliveryTime(column);
}

// The view is made once, on the first call that finds a zone list, and an empty list counts as
// well because only its presence is tested. Later calls just switch the spinner; the view stays
// even if the list goes away.
void RestaurantRegistrationScreen::refreshLocation() {
    const bool held = _d.location->zoneList().has_value();
    _locationSpinner->setVisible(!held);
    if (held && !_locationView) {
        _locationView = new SelectLocationViewWidget(*_d.location, *_d.tiles, true, {}, _storeStep);
        _locationSlot->addWidget(_locationView);
    }
}

void RestaurantRegistrationScreen::buildCuisines(QVBoxLayout* column) {
    _cuisinePicker = makeCuisinePicker(*_d.store, stepText("cuisines"),
                                       QStringLiteral("registrationCuisine"), _storeStep);
    column->addWidget(_cuisinePicker);
}

// Asks the picker rather than the store, so the keys match what is on offer right now, in the
// picker's order. It needs buildCuisines to have run, and gives an empty list when there are no
// offers.
QList<int> RestaurantRegistrationScreen::offeredCuisines() const {
    QList<int> out;
    for (const SearchChipPicker::Offer& offer : _cuisinePicker->currentOffers())
        out.append(offer.key);
    return out;
}

// The label is left without text here; this method only places it and ties the whole row to
// openDeliveryTime.
void RestaurantRegistrationScreen::buildDeliveryTime(QVBoxLayout* column) {
    auto* box = new QPushButton(_storeStep);
    box->setObjectName(QStringLiteral("registrationDeliveryTime"));
    box->setFixedHeight(50);
    box->setProperty("themeRole", QStringLiteral("outlinedButton"));
    auto* row = new QHBoxLayout(box);
    _deliveryTime = new QLabel(box);
    _deliveryTime->setObjectName(QStringLiteral("registrationDeliveryTimeText"));
    _deliveryTime->setProperty("themeRole", QStringLiteral("bodyText"));
    _deliveryTime->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* clock = new QLabel(MaterialIcons::accessTime, box);
    clock->setFont(AppFonts::iconFont(20));
    clock->setProperty("themeRole", QStringLiteral("accentIcon"));
    clock->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label takes all the spare width, which pushes the clock to the far edge.
    row->addWidget(_deliveryTime, 1);
    row->addWidget(clock);
    connect(box, &QPushButton::clicked, this, &RestaurantRegistrationScreen::openDeliveryTime);
    column->addWidget(box);
}

void RestaurantRegistrationScreen::buildOwnerStep() {
    auto* column = new QVBoxLayout(_ownerStep);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);
    auto* names = new QHBoxLayout;
    _firstName = field(stepText("first_name"), TextInputType::name, TextCapitalization::words,
                       "registrationFirstName", _ownerStep);
    _lastName = field(stepText("last_name"), TextInputType::name, TextCapitalization::words,
                      "registrationLastName", _ownerStep);
    names->addWidget(_firstName);
    names->addWidget(_lastName);
    column->addLayout(names);
    CustomTextFieldWidget::Options phone;
    // The width is read once, while building, so resizing the window later does not switch the
    // phone field between its two looks.
    const bool desktop = ResponsiveHelper::isDesktop(window()->width());
    phone.hintText = desktop ? stepText("phone") : stepText("enter_phone_number");
    if (desktop) {
        phone.titleText = stepText("phone");
        phone.showTitle = true;
    }
    phone.inputType = TextInputType::phone;
    phone.showCodePicker = true;
    // The code picker starts from _countryDialCode and writes each choice back to it, so the
    // member holds the code chosen last.
    phone.dialCode = _countryDialCode;
    phone.onCodeChanged = [this](const CountryCode& country) {
        _countryDialCode = country.dialCode;
    };
    _phone = new CustomTextFieldWidget(std::move(phone), _ownerStep);
    _phone->setObjectName(QStringLiteral("registrationPhone"));
    column->addWidget(_phone);
    _email = field(stepText("email"), TextInputType::emailAddress, TextCapitalization::none,
                   "registrationEmail", _ownerStep);
    column->addWidget(_email);
    CustomTextFieldWidget::Options password;
    password.hintText = stepText("password");
    password.isPassword = true;
    password.onChanged = [this](const QString& text) { passwordChanged(text); };
    _password = new CustomTextFieldWidget(std::move(password), _ownerStep);
    _password->setObjectName(QStringLiteral("registrationPassword"));
    column->addWidget(_password);
    _passView = new PassViewWidget(*_d.auth, _ownerStep);
    column->addWidget(_passView);
    CustomTextFieldWidget::Options confirm;
    confirm.hintText = stepText("confirm_password");
    confirm.isPassword = true;
    confirm.inputAction = TextInputAction::done;
    _confirmPassword = new CustomTextFieldWidget(std::move(confirm), _ownerStep);
    _confirmPassword->setObjectName(QStringLiteral("registrationConfirmPassword"));
    column->addWidget(_confirmPassword);
    _firstName->setNextFocus(_lastName);
    _lastName->setNextFocus(_phone);
    _phone->setNextFocus(_email);
    _email->setNextFocus(_password);
    _password->setNextFocus(_confirmPassword);
    _additional = new AdditionalDataSectionWidget(*_d.auth, _ownerStep);
    column->addWidget(_additional);
    // Connected only after _passView and _additional exist, because the handler uses both. With
    // _passView as the context, the connection ends when that view is destroyed.
    connect(_d.auth, &Controller::changed, _passView, [this] {
        _passView->setVisible(_d.auth->showPassRules());
        _passView->refresh();
        _additional->refresh();
    });
    // The handler above runs only on a later change, so the first visibility has to be set by
    // hand.
    _passView->setVisible(_d.auth->showPassRules());
}

// showHidePass works as a switch, so it is called only when the current state is the wrong one.
// Typing "a" into an empty field shows the rules and checks the text, going on to "ab" only checks
// it, and clearing the field hides the rules again.
void RestaurantRegistrationScreen::passwordChanged(const QString& text) {
    if (!text.isEmpty()) {
        if (!_d.auth->showPassRules()) _d.auth->showHidePass();
        _d.auth->validPassCheck(text);
    } else if (_d.auth->showPassRules()) {
        _d.auth->showHidePass();
    }
}
