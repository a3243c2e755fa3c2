/*
 * Holds the behaviour of the customer form: filling it, redrawing its changing parts, looking the
 * phone up, picking a photo and saving. State lives in a few members (_lookingUp, _found,
 * _referencePoints, _photo) and in the text of the fields; a method that changes what a status row
 * or chip shows calls the matching refresh afterwards. The coroutines may outlive the form, so
 * they hold a QPointer to it and test that after an await before touching a member again.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/widgets/crediario_screen_deps.h"
#include "features/crediario/widgets/crediario_sheets.h"
#include "features/customer/controllers/customer_controller.h"
#include "features/customer_register/controllers/add_customer_save.h"
#include "features/customer_register/helpers/add_customer_rules.h"
#include "features/customer_register/screens/add_customer_screen.h"
#include "features/customer_register/widgets/address_suggestion_field.h"
#include "features/customer_register/widgets/customer_photo_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "platform/image_picker.h"
#include "platform/image_quality.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/debounce_timer.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"

namespace {

constexpr int customerPhotoQuality = 70;

// The picked picture as the form keeps it, made smaller as the pickers' pictures are.
QString customerPhotoAtQuality(const QString& picked) {
    // Static, so one folder serves all forms and is removed when the program ends, not when a form
    // closes. If it could not be created, the picked file is used as it is.
    static QTemporaryDir folder;
    if (!folder.isValid()) return picked;
    const QStringList saved = saveImagesAtQuality({picked}, customerPhotoQuality, folder.path());
    // An empty list means nothing was written, and the original picture is kept instead.
    return saved.isEmpty() ? picked : saved.first();
}

}  // namespace

// Runs once from the constructor, after the fields exist. Optional values that are missing become
// empty text.
void AddCustomerScreen::fillFromCliente() {
    if (!_cliente) {
        // A new customer's phone starts with the country prefix, which readInputs treats as no
        // phone if nothing is added.
        _phone->setText(QStringLiteral("+55"));
        return;
    }
    _name->setText(_cliente->nome.value_or(QString()));
    _email->setText(_cliente->email.value_or(QString()));
    _phone->setText(_cliente->telefone.value_or(QString()));
    _address->setText(_cliente->endereco.value_or(QString()));
    // A limit of 0 leaves the field blank instead of showing a formatted zero.
    if (_cliente->limite() > 0) _limit->setText(MoneyInputFormatter::format(_cliente->limite()));
    // Only sets the list; the constructor draws the chips afterwards with refreshReferenceChips.
    _referencePoints = _cliente->pontosReferencia.value_or(QStringList());
}

// Called once at construction and again on each change the controller signals, so the button
// returns when the saving state ends, whether the save worked or not.
void AddCustomerScreen::refreshBottomBar() {
    const bool saving = _deps.crediario->isSaving();
    _saveButton->setVisible(!saving);
    _saveSpinner->setVisible(saving);
}

// Rebuilds the row below the phone from two flags. _lookingUp wins over _found, and with neither
// set the holder is hidden so that it takes no room.
void AddCustomerScreen::refreshPhoneStatus() {
    clearLayout(_phoneStatus->layout());
    if (!_lookingUp && !_found) {
        _phoneStatus->hide();
        return;
    }
    auto* box = new QWidget(_phoneStatus);
    auto* row = new QHBoxLayout(box);
    row->setSpacing(8);
    if (_lookingUp) {
        box->setObjectName(QStringLiteral("customerLookingUp"));
        row->setContentsMargins(0, 0, 0, 0);
        auto* spinner = new CircularProgressWidget(box);
        spinner->setFixedSize(16, 16);
        row->addWidget(spinner);
        row->addWidget(themedLabel(QStringLiteral("Verificando..."), {"secondaryText", 12}, box,
                                   QStringLiteral("customerLookingUpText")));
    } else {
        box->setObjectName(QStringLiteral("customerFoundBadge"));
        box->setProperty("themeRole", QStringLiteral("successBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        row->setContentsMargins(10, 6, 10, 6);
        row->addWidget(glyphLabel(MaterialIcons::verifiedUser, "successText", 18, box));
        row->addWidget(themedLabel(QStringLiteral("Já existe conta no app — dados preenchidos"),
                                   {"successText", 13, QFont::Medium, TextWrap::words}, box,
                                   QStringLiteral("customerFoundText")),
                       1);
    }
    row->addStretch(0);
    _phoneStatus->layout()->addWidget(box);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    box->show();
    _phoneStatus->show();
}

// Checks the chip whose label equals the typed nickname exactly, case included. setChecked does
// not emit clicked, so this cannot call chooseNickname again.
void AddCustomerScreen::refreshNicknameChips() {
    const QString nickname = _nickname->text();
    for (QPushButton* chip : _nicknameChips) chip->setChecked(chip->text() == nickname);
}

// Redraws all the chips instead of adding or removing one, because each remove button remembers
// its position. After the first of three is removed, the other two are rebuilt with positions 0
// and 1.
void AddCustomerScreen::refreshReferenceChips() {
    clearLayout(_referenceChips->layout());
    _referenceChips->setVisible(!_referencePoints.isEmpty());
    for (int i = 0; i < _referencePoints.size(); ++i) {
        auto* chip = new QWidget(_referenceChips);
        chip->setObjectName(QStringLiteral("referenceChip_") + QString::number(i));
        chip->setProperty("themeRole", QStringLiteral("tintedBox"));
        chip->setAttribute(Qt::WA_StyledBackground);
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(10, 4, 4, 4);
        row->setSpacing(6);
        row->addWidget(glyphLabel(MaterialIcons::place, "primaryText", 16, chip));
        row->addWidget(
            themedLabel(_referencePoints.at(i), {"bodyText", 13, QFont::Normal, TextWrap::words},
                        chip, QStringLiteral("referenceChipText")),
            1);
        auto* remove = new QPushButton(MaterialIcons::close, chip);
        remove->setObjectName(QStringLiteral("referenceChipRemove"));
        remove->setProperty("themeRole", QStringLiteral("textButton"));
        remove->setFont(AppFonts::iconFont(16));
        remove->setFixedSize(28, 28);
        remove->setCursor(Qt::PointingHandCursor);
        connect(remove, &QPushButton::clicked, this, [this, i] { removeReferencePoint(i); });
        row->addWidget(remove);
        _referenceChips->layout()->addWidget(chip);
        chip->show();
    }
}

// A checkable button flips its own state when clicked, so the chips are refreshed from the text
// afterwards: choosing "Casa" twice leaves the field empty and no chip checked.
void AddCustomerScreen::chooseNickname(const QString& chip) {
    _nickname->setText(AddCustomerRules::nicknameAfterChip(_nickname->text(), chip));
    refreshNicknameChips();
}

void AddCustomerScreen::addReferencePoint() {
    const QString text = _reference->text().trimmed();
    // Blank input is ignored and left in the field. Duplicates are not filtered out, so the same
    // text can be added twice.
    if (text.isEmpty()) return;
    _referencePoints.append(text);
    _reference->setText(QString());
    refreshReferenceChips();
}

void AddCustomerScreen::removeReferencePoint(int index) {
    // A position outside the list is ignored, since removeAt must not be given one.
    if (index < 0 || index >= _referencePoints.size()) return;
    _referencePoints.removeAt(index);
    refreshReferenceChips();
}

// Works on the digits alone, so the signs added by the phone mask do not count towards the 10 that
// start a lookup.
void AddCustomerScreen::onTelefoneChanged() {
    const QString digits = AddCustomerRules::digitsOf(_phone->text());
    if (digits.size() >= AddCustomerRules::lookupDigits) {
        QPointer<AddCustomerScreen> self(this);
        // The digits are copied into the callback, so the lookup asks for the number as it stood
        // at this change; self is tested because the callback runs later.
        _lookupTimer->restart(AddCustomerRules::lookupDelayMs, [self, digits] {
            if (self)
                runDetached(self->performLookup(digits), QStringLiteral("consulta do telefone"));
        });
    } else if (_found) {
        // With fewer than 10 digits the badge no longer belongs to the number in the field, so it
        // is withdrawn.
        _found = false;
        refreshPhoneStatus();
    }
}

// Shows the progress row, asks the customer controller and applies the answer. digits is taken by
// value so that the coroutine keeps its own copy while suspended.
QCoro::Task<> AddCustomerScreen::performLookup(QString digits) {
    if (!_deps.customers) co_return;
    QPointer<AddCustomerScreen> self(this);
    _lookingUp = true;
    _found = false;
    refreshPhoneStatus();
    // Copied to a local so that the code after the await reaches the controller without going
    // through the form.
    CustomerController* customers = _deps.customers;
    std::optional<Json> answer;
    try {
        QCoro::Task<std::optional<Json>> asking = customers->lookupCustomer(digits);
        answer = co_await std::move(asking);
    } catch (const std::exception&) {
        // A lookup that throws counts as no answer: the form shows no badge and stays usable for
        // typing by hand.
        answer.reset();
    }
    if (!self) co_return;
    // The name and e-mail are read after the await, so text typed while the lookup was running is
    // seen and not overwritten.
    const AddCustomerRules::LookupFill fill = AddCustomerRules::lookupFill(
        answer, _name->text(), _email->text(),
        [customers](const QString& email) { return customers->isQuickAccountEmail(email); });
    _found = fill.found;
    if (fill.name) _name->setText(*fill.name);
    if (fill.email) _email->setText(*fill.email);
    // Cleared before the refresh, which would otherwise go on showing the progress row instead of
    // the badge.
    _lookingUp = false;
    refreshPhoneStatus();
}

QCoro::Task<> AddCustomerScreen::pickImage() {
    if (!_deps.imagePicker) co_return;
    QPointer<AddCustomerScreen> self(this);
    QCoro::Task<std::optional<QString>> picking =
        _deps.imagePicker->pickImage(ImageSource::gallery);
    const std::optional<QString> picked = co_await std::move(picking);
    // Covers both a form closed while the picker was open and a pick that was cancelled; in the
    // second case the earlier photo stays.
    if (!self || !picked) co_return;
    _photo = customerPhotoAtQuality(*picked);
    _photoView->setPhoto(_photo);
}

// Reads everything it needs from the form before the await and afterwards uses only locals and the
// guarded pointer. The message about the outcome is therefore shown even if the form was closed in
// the meantime.
QCoro::Task<> AddCustomerScreen::save() {
    QPointer<AddCustomerScreen> self(this);
    const AddCustomerRules::SaveInputs inputs =
        AddCustomerRules::readInputs(_name->text(), _phone->text(), _email->text(), _limit->text(),
                                     _address->text(), _referencePoints, _nickname->text());
    const std::optional<qint64> editingId = _cliente ? _cliente->id : std::nullopt;
    QCoro::Task<AddCustomerSave::Result> saving =
        AddCustomerSave::run(_deps.crediario, inputs, editingId);
    const AddCustomerSave::Result result = co_await std::move(saving);
    // Nothing was stored, so the form stays open with its values and the user can correct them or
    // try again.
    if (!result.stored) {
        if (result.error) showCustomSnackBar(*result.error);
        co_return;
    }
    const bool edit = editingId.has_value();
    // The customer exists: the form closes whatever became of its limit and address.
    if (self) Navigation::closeView(self);
    // A partial failure takes the place of the success message, so one message is shown per save.
    if (result.error) {
        showCustomSnackBar(*result.error);
    } else {
        showCustomSnackBar(Messages::text(edit ? QStringLiteral("customer_updated_successfully")
                                               : QStringLiteral("customer_added_successfully")),
                           false);
    }
}

// Does nothing for a new customer. The sheet gets the form's own credit controller; the other
// dependencies keep their defaults.
void AddCustomerScreen::openDeliveryAddresses() {
    if (!_cliente) return;
    CrediarioScreenDeps deps;
    deps.crediario = _deps.crediario;
    CrediarioSheets::openEnderecos(deps, *_cliente);
}
