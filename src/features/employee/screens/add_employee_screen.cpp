/*
 * Builds the employee form once and then keeps it in step with the employee controller. Typed text
 * lives in the fields, while the picked photo, role and commission type live in the controller; a
 * tap changes the controller, whose changed signal runs refresh(), and that redraws the photo,
 * role picker, access-control section, commission buttons and save bar. The constructor builds the
 * widgets before the first refresh(), which uses them unchecked, and puts off resetting the
 * controller's choices to the event loop. save() gathers the fields into one input and hands it to
 * a detached task.
 */
#include "features/employee/screens/add_employee_screen.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/save_bar_widget.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/employee/helpers/employee_form.h"
#include "features/employee/widgets/employee_access_control_section.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/character_filter_formatter.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"
#include "util/phone_mask_formatter.h"

namespace {

// Size of the photo box in pixels. The stored photo, the picked one, the veil and the crop share
// these two values, so the layers cover each other exactly.
constexpr int employeePhotoWidth = 150;
constexpr int employeePhotoHeight = 120;

QString employeeText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// The photo's veil: a tap anywhere picks a new photo.
class EmployeePhotoVeil final : public QWidget {
public:
    EmployeePhotoVeil(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("employeePhotoVeil"));
        setProperty("themeRole", QStringLiteral("photoVeil"));
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        auto* centre = new QVBoxLayout(this);
        auto* camera = new QLabel(MaterialIcons::cameraAlt, this);
        camera->setProperty("themeRole", QStringLiteral("photoVeilIcon"));
        camera->setFont(AppFonts::iconFont(22));
        camera->setFixedSize(40, 40);
        camera->setAlignment(Qt::AlignCenter);
        // The icon lets the mouse through, so a tap on it reaches the veil beneath.
        camera->setAttribute(Qt::WA_TransparentForMouseEvents);
        centre->addWidget(camera, 0, Qt::AlignCenter);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press that is dragged off the photo and released outside counts as no tap; the widget
        // that took the press also gets the release, hence the test of the position.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            _onTap)
            _onTap();
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> _onTap;
};

// A one-line field of the form.
CustomTextFormFieldWidget* employeeField(CustomTextFormFieldWidget::Options options,
                                         const char* name, QWidget* parent) {
    options.maxLines = 1;
    auto* field = new CustomTextFormFieldWidget(std::move(options), parent);
    // field() finds the widget by this name.
    field->setObjectName(QLatin1String(name));
    return field;
}

QLabel* employeeSmallLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoMedium(14));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The picked file cropped to fill the photo's box.
QPixmap employeeCoverPixmap(const QString& path) {
    const QImage image(path);
    // A file that cannot be read as an image gives a null pixmap, on which refreshPhoto() falls
    // back to the stored photo.
    if (image.isNull()) return {};
    // Scales until both sides reach the box, then cuts the surplus evenly from both ends. A
    // 400x200 picture becomes 240x120, and the crop starts at x = (240 - 150) / 2 = 45, y = 0.
    const QImage scaled = image.scaled(employeePhotoWidth, employeePhotoHeight,
                                       Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect crop((scaled.width() - employeePhotoWidth) / 2,
                     (scaled.height() - employeePhotoHeight) / 2, employeePhotoWidth,
                     employeePhotoHeight);
    return QPixmap::fromImage(scaled.copy(crop));
}

}  // namespace

// deps.employees is dereferenced at once and kept as a reference, so it must not be null and must
// outlive the screen. Without an employee, _employee is an empty model, which lets the builders
// read it the same way in both modes.
AddEmployeeScreen::AddEmployeeScreen(EmployeeScreenDeps deps, std::optional<EmployeeModel> employee,
                                     QWidget* parent)
    : QWidget(parent),
      _controller(*deps.employees),
      _accessControl(deps.accessControl),
      _isUpdate(employee.has_value()),
      _employee(employee.value_or(EmployeeModel())) {
    setObjectName(QStringLiteral("addEmployeeScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass needs this attribute for its style sheet background to be painted.
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(
        employeeText(_isUpdate ? "update_employee" : "add_employee"), true, {}, nullptr, this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("addEmployeeBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(14);

    auto* imageLabel =
        new QLabel(employeeText("employee_image") + QStringLiteral(" (opcional)"), body);
    imageLabel->setObjectName(QStringLiteral("employeeImageLabel"));
    imageLabel->setProperty("themeRole", QStringLiteral("secondaryText"));
    imageLabel->setFont(robotoRegular(12));
    column->addWidget(imageLabel);
    column->addWidget(buildPhoto(body), 0, Qt::AlignHCenter);
    buildIdentityFields(body, column);

    column->addWidget(employeeSmallLabel(employeeText("role"), body));
    // An empty layout that holds the picker's place in the column: rebuildRolePicker() can swap
    // the widget without touching the order of the fields. The section below gets a holder for the
    // same reason.
    _roleHolder = new QVBoxLayout;
    _roleHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_roleHolder);

    _sectionHolder = new QVBoxLayout;
    _sectionHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_sectionHolder);

    buildCommission(body, column);
    column->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);
    page->addWidget(buildBottomBar());

    fillFromRecord(employee);
    // With the screen as context, the connection ends when the screen is destroyed.
    connect(&_controller, &Controller::changed, this, [this] { refresh(); });
    // Draws the controller's present state at once, before anything signals a change. It needs the
    // commission buttons, the holders and the save bar to exist.
    refresh();
    // Runs once control is back in the event loop, and not at all if the screen is gone by then.
    // The choices live in the controller and could be left from an earlier form, so the photo is
    // dropped and role and type are set from the record, or to none for a new employee.
    QTimer::singleShot(0, this, [this] {
        _controller.clearPickedImage();
        runDetached(_controller.getRoleList(), QStringLiteral("employee form roles"));
        _controller.setSelectedRole(_isUpdate ? _employee.employeeRoleId : std::nullopt);
        _controller.setSelectedCommissionType(_isUpdate ? _employee.commissionType : std::nullopt);
    });
}

QWidget* AddEmployeeScreen::buildPhoto(QWidget* body) {
    auto* photo = new QWidget(body);
    photo->setObjectName(QStringLiteral("employeePhoto"));
    photo->setFixedSize(employeePhotoWidth, employeePhotoHeight);
    QString address;
    if (_employee.image) {
        const ConfigModel* config = ServerConfig::current();
        if (config && config->baseUrls && config->baseUrls->vendorImageUrl)
            address = *config->baseUrls->vendorImageUrl;
        address += QLatin1Char('/') + *_employee.image;
    }
    // The three layers are placed by hand, without a layout. Later siblings lie on top, so the
    // veil, created last, covers whichever photo is shown and gets the taps.
    _storedPhoto =
        new CustomImageWidget(address, employeePhotoWidth, employeePhotoHeight, BoxFit::cover,
                              CustomImageWidget::defaultPlaceholder, photo);
    _storedPhoto->setObjectName(QStringLiteral("employeeStoredPhoto"));
    _pickedPhoto = new QLabel(photo);
    _pickedPhoto->setObjectName(QStringLiteral("employeePickedPhoto"));
    _pickedPhoto->setFixedSize(employeePhotoWidth, employeePhotoHeight);
    _pickedPhoto->hide();
    EmployeeController* owner = &_controller;
    auto* veil = new EmployeePhotoVeil(
        [owner] { runDetached(owner->pickImage(), QStringLiteral("employee photo pick")); }, photo);
    veil->setGeometry(0, 0, employeePhotoWidth, employeePhotoHeight);
    return photo;
}

void AddEmployeeScreen::buildIdentityFields(QWidget* body, QVBoxLayout* column) {
    const auto textField = [body](const QString& hint, TextInputType type, TextCapitalization caps,
                                  const char* name) {
        CustomTextFormFieldWidget::Options o;
        o.hintText = hint;
        o.inputType = type;
        o.capitalization = caps;
        return employeeField(std::move(o), name, body);
    };
    auto* names = new QHBoxLayout;
    names->setSpacing(12);
    _firstName = textField(employeeText("first_name"), TextInputType::name,
                           TextCapitalization::words, "employeeFirstName");
    _lastName = textField(employeeText("last_name"), TextInputType::name, TextCapitalization::words,
                          "employeeLastName");
    names->addWidget(_firstName, 1);
    names->addWidget(_lastName, 1);
    column->addLayout(names);
    _email = textField(employeeText("email"), TextInputType::emailAddress, TextCapitalization::none,
                       "employeeEmail");
    column->addWidget(_email);

    CustomTextFormFieldWidget::Options phone;
    phone.hintText = employeeText("phone") + QStringLiteral(" (opcional)");
    phone.inputType = TextInputType::phone;
    phone.inputFormatters = {std::make_shared<PhoneMaskFormatter>()};
    _phone = employeeField(std::move(phone), "employeePhone", body);
    column->addWidget(_phone);

    CustomTextFormFieldWidget::Options password;
    // The stored password is not shown; the field starts empty in both modes.
    password.hintText = employeeText(_isUpdate ? "new_password_optional" : "password");
    password.isPassword = true;
    password.inputAction = TextInputAction::done;
    _password = employeeField(std::move(password), "employeePassword", body);
    column->addWidget(_password);

    // Links the fields in the order they appear, so they must all exist by now. The password ends
    // the chain, which is why its action is done.
    _firstName->setNextFocus(_lastName);
    _lastName->setNextFocus(_email);
    _email->setNextFocus(_phone);
    _phone->setNextFocus(_password);
}

// Makes a button that acts as a switch: a tap on the chosen type clears the choice, a tap on the
// other one selects it. type is captured by value, as the handler runs long after this call.
QPushButton* AddEmployeeScreen::commissionTypeButton(const QString& text, const QString& type,
                                                     const char* name, QWidget* body) {
    auto* button = new QPushButton(text, body);
    button->setObjectName(QLatin1String(name));
    button->setProperty("themeRole", QStringLiteral("choiceButton"));
    button->setFont(robotoMedium(14));
    button->setFixedHeight(42);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this, type] {
        // isHidden() tells whether the field itself was hidden, not whether the whole screen is on
        // view. The text is read and copied before the controller changes, because refresh() then
        // swaps the fields. With 5,00 in the percentage field, a tap on the fixed type puts 5,00
        // there first.
        const bool chosen = _controller.selectedCommissionType() == type;
        // The typed value follows to the other type's field.
        const QString typed =
            _percentageValue->isHidden() ? _fixedValue->text() : _percentageValue->text();
        if (!chosen) {
            CustomTextFormFieldWidget* next =
                type == EmployeeModel::percentageCommission ? _percentageValue : _fixedValue;
            if (next->text() != typed) next->setText(typed);
        }
        _controller.setSelectedCommissionType(chosen ? std::nullopt : std::optional<QString>(type));
    });
    return button;
}

// Creates both value fields up front; refresh() shows the one that fits the chosen type, or
// neither.
void AddEmployeeScreen::buildCommission(QWidget* body, QVBoxLayout* column) {
    column->addWidget(employeeSmallLabel(QStringLiteral("Taxa de Comissão"), body));
    auto* types = new QHBoxLayout;
    types->setSpacing(12);
    _percentage =
        commissionTypeButton(QStringLiteral("% Percentual"), EmployeeModel::percentageCommission,
                             "commissionPercentage", body);
    _fixed = commissionTypeButton(QStringLiteral("R$ Valor fixo"), EmployeeModel::fixedCommission,
                                  "commissionFixed", body);
    types->addWidget(_percentage, 1);
    types->addWidget(_fixed, 1);
    column->addLayout(types);

    // The commission's value, in the field of the type chosen.
    const auto valueField = [body](const QString& hint,
                                   std::shared_ptr<const InputFormatter> formatter,
                                   const char* name) {
        CustomTextFormFieldWidget::Options o;
        o.hintText = hint;
        o.inputType = TextInputType::numberDecimal;
        o.inputFormatters = {std::move(formatter)};
        return employeeField(std::move(o), name, body);
    };
    _percentageValue =
        valueField(QStringLiteral("Ex: 5,00 (5%)"),
                   std::make_shared<CharacterFilterFormatter>(QStringLiteral("[0-9,.]")),
                   "commissionPercentageValue");
    column->addWidget(_percentageValue);
    _fixedValue = valueField(QStringLiteral("Ex: 10,00 (R$)"),
                             std::make_shared<MoneyInputFormatter>(), "commissionFixedValue");
    column->addWidget(_fixedValue);
}

QWidget* AddEmployeeScreen::buildBottomBar() {
    _saveBar = new SaveBarWidget(
        employeeText(_isUpdate ? "update" : "add_employee"), [this] { save(); },
        QStringLiteral("employee"), this);
    _saveButton = _saveBar->button();
    return _saveBar;
}

// Runs once, after the build methods whose fields it fills, so a later refresh() does not
// overwrite what was typed.
void AddEmployeeScreen::fillFromRecord(const std::optional<EmployeeModel>& employee) {
    // The fields start from the record; the form's choices in the controller start over.
    if (_isUpdate) {
        _firstName->setText(_employee.fName.value_or(QString()));
        _lastName->setText(_employee.lName.value_or(QString()));
        _email->setText(_employee.email.value_or(QString()));
    }
    _phone->setText(EmployeeForm::initialPhone(_isUpdate ? employee : std::nullopt));
    // Both fields get the same text, so the value is there whichever type is shown.
    const QString commission = EmployeeForm::initialCommissionText(_employee);
    _percentageValue->setText(commission);
    _fixedValue->setText(commission);
}

AddEmployeeScreen::~AddEmployeeScreen() = default;

// Searches the whole widget tree below the screen by object name, such as "employeeEmail", and
// gives null when no such field exists.
CustomTextFormFieldWidget* AddEmployeeScreen::field(const QString& name) const {
    return findChild<CustomTextFormFieldWidget*>(name);
}

QPushButton* AddEmployeeScreen::commissionButton(const QString& type) const {
    return type == EmployeeModel::percentageCommission ? _percentage : _fixed;
}

void AddEmployeeScreen::save() {
    // Ignores a tap while the controller is still busy with earlier work.
    if (_controller.isLoading()) return;
    const std::optional<QString> type = _controller.selectedCommissionType();
    EmployeeFormInput input;
    input.firstName = _firstName->text();
    input.lastName = _lastName->text();
    input.email = _email->text();
    input.phone = _phone->text();
    input.password = _password->text();
    // With no type chosen, the percentage field's text is the one passed on.
    if (type == EmployeeModel::fixedCommission)
        input.commissionValue = _fixedValue->text();
    else
        input.commissionValue = _percentageValue->text();
    // The lambda captures nothing, because its object dies at the end of this statement, while the
    // coroutine's parameters are copied into its frame. The record and the typed input so live
    // through the wait even if the screen closes; the controller is passed as a pointer and must
    // outlive the task.
    runDetached(
        [](EmployeeController* controller, EmployeeModel employee, EmployeeFormInput typed,
           bool isAdd) -> QCoro::Task<> {
            co_await EmployeeForm::save(controller, employee, typed, isAdd);
        }(&_controller, _employee, input, !_isUpdate),
        QStringLiteral("employee save"));
}

void AddEmployeeScreen::refresh() {
    refreshPhoto();
    rebuildRolePicker();
    refreshAccessControlSection();
    const std::optional<QString> type = _controller.selectedCommissionType();
    for (QPushButton* button : {_percentage, _fixed}) {
        // An empty choice equals neither type, so both buttons are then unmarked and both value
        // fields hidden below.
        const bool selected = type == (button == _percentage ? EmployeeModel::percentageCommission
                                                             : EmployeeModel::fixedCommission);
        if (button->property("selected").toBool() != selected) {
            button->setProperty("selected", selected);
            // Qt does not match style sheet property selectors again when a property changes;
            // removing and reapplying the style makes the new look show. Done just for a button
            // whose state changed.
            button->style()->unpolish(button);
            button->style()->polish(button);
        }
    }
    _percentageValue->setVisible(type == EmployeeModel::percentageCommission);
    _fixedValue->setVisible(type == EmployeeModel::fixedCommission);
    const bool loading = _controller.isLoading();
    _saveBar->setBusy(loading);
}

void AddEmployeeScreen::refreshPhoto() {
    const std::optional<QString>& picked = _controller.pickedImage();
    if (picked) {
        const QPixmap pixmap = employeeCoverPixmap(*picked);
        _pickedPhoto->setPixmap(pixmap);
        // The picked photo replaces the stored one if it could be read; exactly one of the two is
        // shown.
        _pickedPhoto->setVisible(!pixmap.isNull());
        _storedPhoto->setVisible(pixmap.isNull());
    } else {
        _pickedPhoto->hide();
        _storedPhoto->show();
    }
}

// roleList() has three states: no list gives a spinner, an empty list a message, and a filled one
// the dropdown.
void AddEmployeeScreen::rebuildRolePicker() {
    const auto& roles = _controller.roleList();
    const std::optional<qint64> selected = _controller.selectedRoleId();
    // Sums up in one string what the picker shows. Roles 1 Garçom and 2 Caixa with 2 selected give
    // "2|1:Garçom|2:Caixa#2"; no list and no selection give "none#".
    QString signature = roles ? QString::number(roles->size()) : QStringLiteral("none");
    if (roles)
        for (const EmployeeRoleModel& role : *roles)
            signature += QLatin1Char('|') + QString::number(role.id.value_or(0)) +
                         QLatin1Char(':') + role.name.value_or(QString());
    signature += QStringLiteral("#") + (selected ? QString::number(*selected) : QString());
    // A change of photo or commission type leaves the signature equal, and the picker stays as it
    // is.
    if (signature == _roleSignature && _rolePicker) return;
    _roleSignature = signature;
    delete _rolePicker;
    _rolePicker = nullptr;
    QWidget* parent = _percentage->parentWidget();
    if (!roles) {
        auto* spinner = new CircularProgressWidget(parent);
        _rolePicker = spinner;
    } else if (roles->isEmpty()) {
        auto* none = new QLabel(employeeText("no_roles_found"), parent);
        none->setProperty("themeRole", QStringLiteral("error"));
        none->setFont(robotoRegular(14));
        _rolePicker = none;
    } else {
        QList<DropdownItem> items;
        QWidget* shown = nullptr;
        for (const EmployeeRoleModel& role : *roles) {
            const int id = static_cast<int>(role.id.value_or(0));
            items.append(DropdownItem::text(id, role.name.value_or(QString())));
            // The test for a selection comes first because two empty optionals compare equal: a
            // role without an id would otherwise pass for the chosen one when none is chosen.
            if (!shown && selected && role.id == selected) shown = items.last().child();
        }
        // Reached with no selection, or with one whose role is not in the list.
        if (!shown) {
            auto* hint = new QLabel(employeeText("select_role"));
            hint->setProperty("themeRole", QStringLiteral("hint"));
            hint->setFont(robotoRegular(14));
            shown = hint;
        }
        EmployeeController* owner = &_controller;
        _rolePicker = new CustomDropdownWidget(
            items, shown, [owner](int value, int) { owner->setSelectedRole(value); }, {}, {},
            std::nullopt, parent);
    }
    _rolePicker->setObjectName(QStringLiteral("employeeRolePicker"));
    // The spinner keeps its own size at the left; the message and the dropdown fill the width.
    _roleHolder->addWidget(_rolePicker, 0, roles ? Qt::Alignment() : Qt::AlignLeft);
}

// Depends on the roles and the selected id in the controller, so the answer can change with each
// refresh(). Without an access-control controller the section is never built.
void AddEmployeeScreen::refreshAccessControlSection() {
    const bool shows = _accessControl && EmployeeForm::showsAccessControlSection(
                                             _isUpdate, _employee, _controller.roleList(),
                                             _controller.selectedRoleId());
    // An existing section is left alone, so notifications do not rebuild it.
    if (shows && !_section) {
        _section = new EmployeeAccessControlSection(*_accessControl, _employee.id.value_or(0),
                                                    _percentage->parentWidget());
        _sectionHolder->addWidget(_section);
    } else if (!shows && _section) {
        // Shown again later, it is built anew and loads again.
        delete _section;
        _section = nullptr;
    }
}
