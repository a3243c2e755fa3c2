/*
 * Builds the form for adding a courier or editing a stored one and sends the result to the
 * controller. Text lives in the fields, while the picked photo, the picked documents and the
 * identity type live in the controller and come back to the widgets through its changed signal and
 * refresh. Saving runs from save through runSave to DeliveryManForm::prepare, and a record that
 * passes goes on to the controller. Both coroutines hold a QPointer to the screen, because it may
 * be gone when they resume.
 */
#include "features/deliveryman/screens/add_delivery_man_screen.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/save_bar_widget.h"
#include "common/widgets/tap_area.h"
#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/deliveryman/helpers/delivery_man_form.h"
#include "features/deliveryman/helpers/delivery_man_image.h"
#include "features/deliveryman/widgets/identity_image_strip_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// Size of the photo box; the stored photo, the picked photo and the veil are all laid out to it.
constexpr int courierPhotoWidth = 150;
constexpr int courierPhotoHeight = 120;

// Looks up a translation for a key written as a plain literal in the code.
QString formText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// Plain text format keeps a translation with "<" or "&" in it from being read as rich text.
QLabel* formLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoMedium(14));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The object name is what field() searches for, so it has to be unique within the screen.
CustomTextFieldWidget* formField(CustomTextFieldWidget::Options o, const char* name,
                                 QWidget* parent) {
    auto* field = new CustomTextFieldWidget(std::move(o), parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

CustomTextFieldWidget::Options formOptions(const QString& hint, TextInputType type,
                                           TextCapitalization caps = TextCapitalization::none) {
    CustomTextFieldWidget::Options o;
    o.hintText = hint;
    o.inputType = type;
    o.capitalization = caps;
    return o;
}

// Fills the photo box without distortion: scales until both sides are covered, then cuts the
// middle out. A 600 by 300 picture becomes 240 by 120, and the cut starts at x 45, y 0.
QPixmap courierCover(const QString& path) {
    const QImage image(path);
    // A file that does not load gives a null pixmap, which refresh takes as no picked photo.
    if (image.isNull()) return {};
    const QImage scaled = image.scaled(courierPhotoWidth, courierPhotoHeight,
                                       Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return QPixmap::fromImage(scaled.copy((scaled.width() - courierPhotoWidth) / 2,
                                          (scaled.height() - courierPhotoHeight) / 2,
                                          courierPhotoWidth, courierPhotoHeight));
}

}  // namespace

// A record passed in makes this an update; without one the screen works on an empty record. The
// order below matters: the dialling code is set before buildFields uses it, and the fields exist
// before the record fills them.
AddDeliveryManScreen::AddDeliveryManScreen(DeliveryManScreenDeps deps,
                                           std::optional<DeliveryManModel> deliveryMan,
                                           QWidget* parent)
    : QWidget(parent),
      _controller(*deps.controller),
      _isUpdate(deliveryMan.has_value()),
      _man(deliveryMan.value_or(DeliveryManModel())) {
    setObjectName(QStringLiteral("addDeliveryManScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    const ConfigModel* config = ServerConfig::current();
    // Without a configuration or a country in it, dialCodeOf falls back by itself. For an update
    // this is only the starting value, until the stored phone has been split.
    _dialCode = DeliveryManForm::dialCodeOf(config ? config->country : std::nullopt);
    // The files picked on an earlier visit are not this courier's.
    runDetached(_controller.pickImage(false, true), QStringLiteral("entregador: limpar fotos"));
    // A new courier starts with a passport; for an update fillFromRecord sets the type of the
    // record instead.
    if (!_isUpdate) _controller.setIdentityTypeIndex(QStringLiteral("passport"), false);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(
        formText(_isUpdate ? "update_delivery_man" : "add_delivery_man"), true, {}, nullptr, this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("addDeliveryManBody"));
    // The body takes the width of the viewport, which is why the horizontal bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(14);
    auto* imageLabel = new QLabel(formText("delivery_man_image"), body);
    imageLabel->setProperty("themeRole", QStringLiteral("secondaryText"));
    imageLabel->setFont(robotoRegular(12));
    column->addWidget(imageLabel);
    column->addWidget(buildPhoto(body), 0, Qt::AlignHCenter);
    buildFields(body, column);
    buildIdentity(body, column);
    // Takes up spare height, so the fields stay together at the top on a tall window.
    column->addStretch(1);
    // Handed over once its layout is filled, since QScrollArea needs the layout in place first.
    // The area owns the body from here.
    scroll->setWidget(body);
    page->addWidget(scroll, 1);
    page->addWidget(buildBottomBar());

    fillFromRecord();
    // Connected after the widgets are built, because refresh uses them without a null test. The
    // direct call that follows shows the controller's state from before the connection. With the
    // screen as context, the connection ends when the screen does.
    connect(&_controller, &Controller::changed, this, [this] { refresh(); });
    refresh();
}

AddDeliveryManScreen::~AddDeliveryManScreen() = default;

// Stacks three layers of the same size: the stored photo, the picked one and the tappable veil. Qt
// puts later children on top, so the veil has to be created last to stay above both pictures.
QWidget* AddDeliveryManScreen::buildPhoto(QWidget* body) {
    auto* photo = new QWidget(body);
    photo->setObjectName(QStringLiteral("deliveryManPhotoBox"));
    photo->setFixedSize(courierPhotoWidth, courierPhotoHeight);
    _storedPhoto = new CustomImageWidget(DeliveryManImage::address(_man.image), courierPhotoWidth,
                                         courierPhotoHeight, BoxFit::cover,
                                         CustomImageWidget::defaultPlaceholder, photo);
    _storedPhoto->setObjectName(QStringLiteral("deliveryManStoredPhoto"));
    _pickedPhoto = new QLabel(photo);
    _pickedPhoto->setObjectName(QStringLiteral("deliveryManPickedPhoto"));
    _pickedPhoto->setFixedSize(courierPhotoWidth, courierPhotoHeight);
    // Hidden until refresh has a picked picture that loads.
    _pickedPhoto->hide();
    // The tap handler captures the controller instead of the screen, as picking needs nothing from
    // the screen; the new photo shows up through changed.
    DeliveryManController* owner = &_controller;
    auto* veil = new TapArea(
        [owner] {
            runDetached(owner->pickImage(true, false), QStringLiteral("foto do entregador"));
        },
        photo);
    veil->setObjectName(QStringLiteral("deliveryManPhotoVeil"));
    veil->setProperty("themeRole", QStringLiteral("photoVeil"));
    veil->setAttribute(Qt::WA_StyledBackground);
    veil->setGeometry(0, 0, courierPhotoWidth, courierPhotoHeight);
    auto* centre = new QVBoxLayout(veil);
    auto* camera = new QLabel(MaterialIcons::cameraAlt, veil);
    camera->setProperty("themeRole", QStringLiteral("photoVeilIcon"));
    camera->setFont(AppFonts::iconFont(22));
    camera->setAlignment(Qt::AlignCenter);
    // Lets a tap on the icon reach the veil under it, so the whole box opens the picker.
    camera->setAttribute(Qt::WA_TransparentForMouseEvents);
    centre->addWidget(camera, 0, Qt::AlignCenter);
    return photo;
}

// Creates the name, email, phone and password fields and chains their focus. The link from the
// password to the identity number is made in buildIdentity, where that field first exists.
void AddDeliveryManScreen::buildFields(QWidget* body, QVBoxLayout* column) {
    auto* names = new QHBoxLayout;
    names->setSpacing(12);
    _firstName = formField(
        formOptions(formText("first_name"), TextInputType::name, TextCapitalization::words),
        "deliveryManFirstName", body);
    _lastName = formField(
        formOptions(formText("last_name"), TextInputType::name, TextCapitalization::words),
        "deliveryManLastName", body);
    names->addWidget(_firstName, 1);
    names->addWidget(_lastName, 1);
    column->addLayout(names);
    _email = formField(formOptions(formText("email"), TextInputType::emailAddress),
                       "deliveryManEmail", body);
    column->addWidget(_email);
    CustomTextFieldWidget::Options phone = formOptions(formText("phone"), TextInputType::phone);
    phone.showCodePicker = true;
    phone.dialCode = _dialCode;
    // Keeps the member in step with the picker, because runSave takes the code from _dialCode and
    // not from the field.
    phone.onCodeChanged = [this](const CountryCode& country) { _dialCode = country.dialCode; };
    _phone = formField(std::move(phone), "deliveryManPhone", body);
    column->addWidget(_phone);
    CustomTextFieldWidget::Options password =
        formOptions(formText("password"), TextInputType::text);
    password.isPassword = true;
    _password = formField(std::move(password), "deliveryManPassword", body);
    column->addWidget(_password);
    _firstName->setNextFocus(_lastName);
    _lastName->setNextFocus(_email);
    _email->setNextFocus(_phone);
    _phone->setNextFocus(_password);
}

// Adds the identity type and number, then the document pictures. It must run after buildFields,
// since it links the focus on from the password field.
void AddDeliveryManScreen::buildIdentity(QWidget* body, QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* typeColumn = new QVBoxLayout;
    typeColumn->setSpacing(6);
    typeColumn->addWidget(formLabel(formText("identity_type"), body));
    QList<DropdownItem> items;
    const QStringList& types = DeliveryManController::identityTypeList();
    // The value of an item is its position in identityTypeList, and the callback turns it back
    // into the type's text. Labels are translated, but the controller gets the untranslated one.
    for (int i = 0; i < types.size(); ++i)
        items.append(DropdownItem::text(i, Messages::text(types.at(i))));
    DeliveryManController* owner = &_controller;
    // The first type serves as the label the dropdown is built with, so the type list must not be
    // empty; refresh then shows the controller's choice.
    _identityType = new CustomDropdownWidget(
        items, formLabel(Messages::text(types.first()), body),
        [owner](int value, int) {
            owner->setIdentityTypeIndex(DeliveryManController::identityTypeList().value(value),
                                        true);
        },
        {}, {}, std::nullopt, body);
    _identityType->setObjectName(QStringLiteral("deliveryManIdentityType"));
    typeColumn->addWidget(_identityType);
    row->addLayout(typeColumn, 1);
    CustomTextFieldWidget::Options number =
        formOptions(formText("identity_number"), TextInputType::text);
    number.inputAction = TextInputAction::done;
    _identityNumber = formField(std::move(number), "deliveryManIdentityNumber", body);
    row->addWidget(_identityNumber, 1, Qt::AlignBottom);
    column->addLayout(row);
    _password->setNextFocus(_identityNumber);

    // Stored documents appear only for an update, in a strip of their own above the newly picked
    // ones.
    if (_isUpdate) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        line->addWidget(formLabel(formText("identity_images"), body));
        auto* previously = new QLabel(
            QStringLiteral("(") + formText("previously_added") + QStringLiteral(")"), body);
        previously->setObjectName(QStringLiteral("previouslyAdded"));
        previously->setProperty("themeRole", QStringLiteral("primaryText"));
        previously->setFont(robotoRegular(12));
        line->addWidget(previously);
        line->addStretch(1);
        column->addLayout(line);
        // Built without actions, so nothing done in this strip reaches the controller: stored
        // pictures are for viewing here.
        auto* stored = new IdentityImageStripWidget({}, body);
        stored->setObjectName(QStringLiteral("storedIdentityImages"));
        // The record holds file names, while the strip is given full addresses.
        QStringList addresses;
        for (const QString& file : _man.identityImage.value_or(QStringList()))
            addresses.append(DeliveryManImage::address(file));
        stored->setImages(addresses);
        column->addWidget(stored);
    }
    column->addWidget(formLabel(formText("identity_images"), body));
    IdentityImageStripWidget::Actions actions;
    // The index counts within the controller's picked pictures, since refresh hands that same list
    // to the strip in the same order.
    actions.onRemove = [owner](int index) { owner->removeIdentityImage(index); };
    actions.onAdd = [owner] {
        runDetached(owner->pickImage(false, false), QStringLiteral("documento do entregador"));
    };
    // Starts without pictures; refresh fills it from the controller.
    _picked = new IdentityImageStripWidget(std::move(actions), body);
    _picked->setObjectName(QStringLiteral("pickedIdentityImages"));
    column->addWidget(_picked);
}

// The caption follows the mode, and the button is taken from the bar so that the screen can reach
// it directly.
QWidget* AddDeliveryManScreen::buildBottomBar() {
    _saveBar = new SaveBarWidget(
        formText(_isUpdate ? "update" : "add"), [this] { save(); }, QStringLiteral("deliveryMan"),
        this);
    _saveButton = _saveBar->button();
    return _saveBar;
}

// Puts the stored values into the fields, an absent one as empty text. The password is not part of
// the record and stays blank, and prepare refuses a blank one for updates too.
void AddDeliveryManScreen::fillFromRecord() {
    if (!_isUpdate) {
        // A new courier has no stored number to split, so the phone counts as ready at once.
        _phoneReady = true;
        return;
    }
    _firstName->setText(_man.fName.value_or(QString()));
    _lastName->setText(_man.lName.value_or(QString()));
    _email->setText(_man.email.value_or(QString()));
    // The whole number is shown at first; splitStoredPhone replaces it with the part after the
    // code once the check has answered.
    _phone->setText(_man.phone.value_or(QString()));
    _identityNumber->setText(_man.identityNumber.value_or(QString()));
    _controller.setIdentityTypeIndex(_man.identityType.value_or(QString()), false);
    runDetached(splitStoredPhone(), QStringLiteral("telefone do entregador"));
}

// Parts the stored number into picker code and field text after the asynchronous phone check.
QCoro::Task<> AddDeliveryManScreen::splitStoredPhone() {
    // The screen may be closed during the await, so the pointer is tested before a member is
    // touched again.
    QPointer<AddDeliveryManScreen> self(this);
    const DeliveryManPhoneSplit split =
        co_await DeliveryManForm::splitPhone(_man.phone.value_or(QString()));
    if (!self) co_return;
    // The member and the picker are both set, as a save reads the member. A number that does not
    // read gives an empty code and its whole text, so joining the two on saving yields the stored
    // number again.
    _dialCode = split.dialCode;
    _phone->setDialCode(split.dialCode);
    _phone->setText(split.phone);
    _phoneReady = true;
}

// Searches the children at all depths by object name and returns null when no text field has it.
CustomTextFieldWidget* AddDeliveryManScreen::field(const QString& name) const {
    return findChild<CustomTextFieldWidget*>(name);
}

// Two flags cover one save: _checking while prepare runs, and the controller's isLoading after
// that.
void AddDeliveryManScreen::save() {
    // A save already on its way is never sent a second time.
    if (_checking || _controller.isLoading()) return;
    runDetached(runSave(), QStringLiteral("salvar entregador"));
}

QCoro::Task<> AddDeliveryManScreen::runSave() {
    QPointer<AddDeliveryManScreen> self(this);
    // The fields are read before the first await, so typing during the phone check does not change
    // what is being saved.
    DeliveryManFormInput input;
    input.firstName = _firstName->text();
    input.lastName = _lastName->text();
    input.email = _email->text();
    input.dialCode = _dialCode;
    input.phone = _phone->text();
    input.password = _password->text();
    input.identityNumber = _identityNumber->text();
    // Set before the await, so a second tap during the check ends in save.
    _checking = true;
    // Receives a copy of the record, so a failed check leaves _man as it was. The photo counts
    // only when picked on this screen, which prepare demands for a new courier alone.
    DeliveryManForm::Prepared prepared =
        co_await DeliveryManForm::prepare(_man, std::move(input), _controller.identityType(),
                                          !_isUpdate, _controller.pickedImage().has_value());
    if (!self) co_return;
    // Cleared before the error exit; otherwise a refused form could not be saved again after
    // correction.
    _checking = false;
    if (prepared.errorKey) {
        showCustomSnackBar(Messages::text(*prepared.errorKey), true);
        co_return;
    }
    // The pictures are not passed along, as the controller holds them itself. Nothing of the
    // screen is used after this await, so no further test of self is needed.
    DeliveryManController* controller = &_controller;
    co_await controller->addDeliveryMan(std::move(prepared.deliveryMan),
                                        std::move(prepared.password), !_isUpdate);
}

// Brings the widgets in line with the controller, at construction and on each changed signal.
// Typed text is not touched, so it is unaffected by picking a picture or a type.
void AddDeliveryManScreen::refresh() {
    const std::optional<QString>& picked = _controller.pickedImage();
    // The file is read and scaled anew on every call, not only when the picked photo changes.
    const QPixmap pixmap = picked ? courierCover(*picked) : QPixmap();
    _pickedPhoto->setPixmap(pixmap);
    // Exactly one of the two photos is set visible; a picked file that does not load leaves the
    // stored one in place.
    _pickedPhoto->setVisible(!pixmap.isNull());
    _storedPhoto->setVisible(pixmap.isNull());
    _identityType->showPicked(_controller.identityTypeIndex());
    _picked->setImages(_controller.pickedIdentities());
    // The bar follows the controller's loading state only; the phone check before it does not mark
    // the bar busy.
    const bool loading = _controller.isLoading();
    _saveBar->setBusy(loading);
}
