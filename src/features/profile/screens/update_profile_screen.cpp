/*
 * Builds the page where a person edits name, phone and photo, and sends the edits through the
 * shared ProfileController. The input widgets and the button are created once, in the constructor;
 * rebuild() runs at each changed signal of the controller, throws away the page around them and
 * puts them into a new one. fillOnce() copies the stored data into the fields, and update() reads
 * them back, checks them and starts the request. Picking a photo and updating run as detached
 * coroutines, and the page learns of them from the controller's state.
 */
#include "features/profile/screens/update_profile_screen.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/helpers/profile_edit_form.h"
#include "features/profile/screens/profile_screen.h"
#include "features/profile/widgets/profile_bg_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The picture of the editor: the picked photo or the network one, under a translucent dark veil
// with a camera; a tap picks another photo.
class EditablePicture final : public QWidget {
public:
    EditablePicture(QWidget* picture, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("editPicture"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(ProfileBgWidget::pictureSide, ProfileBgWidget::pictureSide);
        auto* fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
        picture->setParent(this);
        // The picture and the veil both let the mouse through, so a tap on them arrives at this
        // widget's own release handler.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        fill->addWidget(picture);
        auto* veil = new QLabel(MaterialIcons::cameraAlt, this);
        veil->setObjectName(QStringLiteral("cameraVeil"));
        veil->setFont(AppFonts::iconFont(32));
        veil->setAlignment(Qt::AlignCenter);
        veil->setProperty("themeRole", QStringLiteral("cameraVeil"));
        veil->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The veil lies outside the layout, which holds only the picture, so it is sized by hand;
        // the fixed size set above already makes rect() final.
        veil->setGeometry(rect());
        veil->raise();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release counts only inside the square, so dragging off the picture before letting go
        // cancels the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

// A photo read from its file, cut to fill the square.
class PickedPhoto final : public QWidget {
public:
    PickedPhoto(const QString& file, QWidget* parent) : QWidget(parent), _image(file) {
        setObjectName(QStringLiteral("pickedPhoto"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (_image.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(CustomImageWidget::placement(_image.size(), rect(), BoxFit::cover), _image);
    }

private:
    QImage _image;
};

CustomTextFormFieldWidget* profileField(const char* objectName, const char* key, TextInputType type,
                                        TextInputAction action, TextCapitalization capitalization,
                                        bool editable, QWidget* parent) {
    CustomTextFormFieldWidget::Options options;
    options.hintText = Messages::text(QLatin1String(key));
    options.titleName = options.hintText;
    options.inputType = type;
    options.inputAction = action;
    options.capitalization = capitalization;
    options.isEnabled = editable;
    options.readOnly = !editable;
    auto* field = new CustomTextFormFieldWidget(options, parent);
    field->setObjectName(QLatin1String(objectName));
    return field;
}

}  // namespace

UpdateProfileScreen::UpdateProfileScreen(ProfileScreenDeps deps, QWidget* parent)
    : QWidget(parent), _profile(*deps.profile), _auth(deps.auth), _config(deps.config) {
    setObjectName(QStringLiteral("updateProfileScreen"));
    setProperty("themeRole", QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground);
    _page = new QVBoxLayout(this);
    _page->setContentsMargins(0, 0, 0, 0);

    // A photo picked on an earlier visit is not this visit's.
    _profile.initData();
    if (!_profile.profileModel()) runDetached(_profile.getProfile(), QStringLiteral("perfil"));

    _firstName = profileField("firstNameField", "first_name", TextInputType::name,
                              TextInputAction::next, TextCapitalization::words, true, this);
    _lastName = profileField("lastNameField", "last_name", TextInputType::name,
                             TextInputAction::next, TextCapitalization::words, true, this);
    _phone = profileField("phoneField", "phone", TextInputType::phone, TextInputAction::done,
                          TextCapitalization::none, true, this);
    _email = profileField("emailField", "email", TextInputType::emailAddress, TextInputAction::done,
                          TextCapitalization::none, false, this);
    // The chain ends at the phone, the last field that can be edited; the e-mail is disabled and
    // left out.
    _firstName->setNextFocus(_lastName);
    _lastName->setNextFocus(_phone);
    _update = new CustomButtonWidget(
        Messages::text(QStringLiteral("update")), [this] { update(); }, this);
    _update->setObjectName(QStringLiteral("updateButton"));
    _updating = new CircularProgressWidget(this);
    _updating->setObjectName(QStringLiteral("updateProgress"));
    // Until rebuild() lays them out, these would lie unplaced over the page's corner, so they
    // start hidden; they stay so while the page only shows its progress.
    for (QWidget* w : {static_cast<QWidget*>(_firstName), static_cast<QWidget*>(_lastName),
                       static_cast<QWidget*>(_phone), static_cast<QWidget*>(_email),
                       static_cast<QWidget*>(_update), static_cast<QWidget*>(_updating)})
        w->hide();

    // Connected after the fields exist, because rebuild() uses them all; a change before this
    // point is caught by the direct call that follows.
    connect(&_profile, &Controller::changed, this, &UpdateProfileScreen::rebuild);
    rebuild();
}

UpdateProfileScreen::~UpdateProfileScreen() = default;

bool UpdateProfileScreen::isEmployee() const {
    return _auth && _auth->isEmployee();
}

bool UpdateProfileScreen::showsPageProgress() const {
    // _shown is either the waiting widget, given this name in rebuild(), or the full page, so the
    // name tells them apart.
    return _shown && _shown->objectName() == QLatin1String("updateProfileProgress");
}

bool UpdateProfileScreen::showsButtonProgress() const {
    return _profile.isLoading();
}

void UpdateProfileScreen::fillOnce() {
    // Filled while the e-mail is still empty, so what was typed survives later rebuilds.
    if (!_email->text().isEmpty()) return;
    ProfileEditFields fields;
    if (isEmployee()) {
        // The order is that of the struct, e-mail before phone, not that of the fields on the
        // screen.
        fields = {_auth->getEmployeeFirstName(), _auth->getEmployeeLastName(),
                  _auth->getEmployeeEmail(), _auth->getEmployeePhone()};
    } else if (_profile.profileModel()) {
        fields = ProfileEditForm::fromProfile(*_profile.profileModel());
    }
    _firstName->setText(fields.firstName);
    _lastName->setText(fields.lastName);
    _phone->setText(fields.phone);
    _email->setText(fields.email);
}

// Deleting _shown deletes its children, so the kept widgets have to move back to this screen
// first. setParent() also hides them, which is why each is made visible again once it is placed.
void UpdateProfileScreen::rebuild() {
    // The fields outlive the page around them: they keep what was typed.
    for (QWidget* w : {static_cast<QWidget*>(_firstName), static_cast<QWidget*>(_lastName),
                       static_cast<QWidget*>(_phone), static_cast<QWidget*>(_email),
                       static_cast<QWidget*>(_update), static_cast<QWidget*>(_updating)})
        w->setParent(this);
    if (_shown) {
        _page->removeWidget(_shown);
        _shown->hide();
        // Deletion is deferred because a change may be signalled while a handler of the old page,
        // such as the picture's tap, is still on the stack.
        _shown->deleteLater();
        _shown = nullptr;
    }
    // An employee's data come from _auth, so only an owner has to wait for the profile. Past this
    // check a non-employee has a model, which the photo lookup below relies on.
    if (!isEmployee() && !_profile.profileModel()) {
        auto* waiting = new QWidget(this);
        waiting->setObjectName(QStringLiteral("updateProfileProgress"));
        auto* centre = new QVBoxLayout(waiting);
        centre->addWidget(new CircularProgressWidget(waiting), 0, Qt::AlignCenter);
        _shown = waiting;
        _page->addWidget(_shown, 1);
        return;
    }
    fillOnce();

    QWidget* photo = nullptr;
    if (const std::optional<QString>& picked = _profile.pickedFile()) {
        photo = new PickedPhoto(*picked, nullptr);
    } else {
        const QString name = isEmployee() ? _auth->getEmployeeImage()
                                          : _profile.profileModel()->image.value_or(QString());
        photo = profilePhoto(vendorImageAddress(_config, name));
    }
    // The tap holds a guarded pointer to the controller and nothing of this screen; once the
    // controller is gone, a tap does nothing.
    const QPointer<ProfileController> profile(&_profile);
    auto* picture = new EditablePicture(
        photo,
        [profile] {
            if (profile) runDetached(profile->pickImage(), QStringLiteral("foto do perfil"));
        },
        nullptr);

    auto* content = new QWidget;
    auto* centre = new QHBoxLayout(content);
    centre->setContentsMargins(16, 0, 16, 16);
    auto* scroll = new QScrollArea(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QWidget(scroll);
    column->setMaximumWidth(maxContentWidth);
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(14);
    for (QWidget* field : {static_cast<QWidget*>(_firstName), static_cast<QWidget*>(_lastName),
                           static_cast<QWidget*>(_phone), static_cast<QWidget*>(_email)}) {
        field->setParent(column);
        rows->addWidget(field);
        field->show();
    }
    rows->addStretch(1);
    scroll->setWidget(column);
    auto* stack = new QVBoxLayout;
    // The scroll area takes the spare height, so the button stays below it and does not scroll
    // away with the fields.
    stack->addWidget(scroll, 1);
    // Exactly one of button and progress is visible, and a hidden widget takes no room in the
    // layout, so while loading the progress stands where the button was.
    const bool loading = _profile.isLoading();
    _update->setParent(content);
    _updating->setParent(content);
    stack->addWidget(_update);
    stack->addWidget(_updating, 0, Qt::AlignCenter);
    _update->setVisible(!loading);
    _updating->setVisible(loading);
    centre->addLayout(stack, 1);

    _shown = new ProfileBgWidget(roundProfilePicture(picture), content, true, this);
    _page->addWidget(_shown, 1);
}

void UpdateProfileScreen::update() {
    const ProfileEditFields typed =
        ProfileEditFields{_firstName->text(), _lastName->text(), _email->text(), _phone->text()}
            .trimmed();
    // The result is the message key of the first failed check, or nothing when the edit may be
    // sent. The check also gets the stored profile and whether a photo was picked, as neither can
    // be told from the typed text.
    const std::optional<QString> problem = ProfileEditForm::firstProblem(
        typed, _profile.profileModel(), _profile.pickedFile().has_value());
    if (problem) {
        showCustomSnackBar(Messages::text(*problem));
        return;
    }
    ProfileModel edited;
    edited.fName = typed.firstName;
    edited.lName = typed.lastName;
    edited.phone = typed.phone;
    edited.email = typed.email;
    const QPointer<ProfileController> profile(&_profile);
    // The lambda captures nothing and takes its data as parameters: a coroutine keeps its
    // parameters in its own frame, while captures would die with the temporary lambda at the end
    // of this statement. It does not use the screen, which may close meanwhile.
    runDetached(
        [](ProfileModel model, QPointer<ProfileController> owner) -> QCoro::Task<> {
            if (!owner) co_return;
            ProfileController& controller = *owner;
            const bool updated = co_await controller.updateUserInfo(std::move(model));
            // The controller may be destroyed during the wait, so owner is asked again before use;
            // a failed update skips the reload.
            if (updated && owner) co_await controller.getProfile();
        }(std::move(edited), profile),
        QStringLiteral("atualizar perfil"));
}
