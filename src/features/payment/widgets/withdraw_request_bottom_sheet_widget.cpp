/*
 * Builds a withdrawal form around state that lives in the controller: the chosen method, its
 * fields and the loading flag. The title, amount, button and spinner are made once in the
 * constructor, while the method choice and its inputs are rebuilt by refresh when the controller's
 * method generation moves on. Choosing a method goes to the controller and comes back through
 * refresh. Pressing the button gathers the texts, lets WalletRules judge them and starts the
 * request without waiting for it.
 */
#include "features/payment/widgets/withdraw_request_bottom_sheet_widget.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/text_input_editor.h"
#include "common/widgets/themed_label.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/payment/helpers/wallet_rules.h"
#include "features/payment/widgets/method_field_inputs.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/date_converter_helper.h"
#include "platform/date_picker.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/clock.h"
#include "util/messages.h"

namespace {

QString sheetText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

QWidget* boldEntry(const QString& text) {
    return themedLabel(text, {"bodyText", 14, QFont::Bold}, nullptr);
}

// A coroutine with the body as its own value and no reference to the sheet, so the request can go
// on after the sheet is gone. The controller must outlive it.
QCoro::Task<> sendWithdraw(PaymentController* controller, Json body) {
    co_await controller->requestWithdraw(std::move(body));
}

}  // namespace

WithdrawRequestBottomSheetWidget::WithdrawRequestBottomSheetWidget(PaymentController* controller,
                                                                   DatePicker* datePicker,
                                                                   QWidget* parent)
    : QWidget(parent), _controller(controller), _datePicker(datePicker) {
    setObjectName(QStringLiteral("withdrawRequestSheet"));
    // The inputs of the method chosen last time, empty, without telling any screen.
    _controller->setMethod(false);
    BottomSheetLook look;
    look.margins = QMargins(20, 8, 20, 20);
    look.spacing = 12;
    const BottomSheetPanel sheet =
        setUpBottomSheet(this, QStringLiteral("withdrawSheetPanel"), look);
    QVBoxLayout* column = sheet.column;

    column->addWidget(themedLabel(sheetText("withdraw"), {"bodyText", 18, QFont::Bold}, this,
                                  QStringLiteral("withdrawTitle")),
                      0, Qt::AlignHCenter);
    const QPixmap bank(AppAssets::path(bankAsset));
    QLabel* picture = nullptr;
    // An image that can't be loaded gives a null pixmap, and a glyph takes its place, so the sheet
    // has a picture either way.
    if (bank.isNull()) {
        picture = glyphLabel(MaterialIcons::accountBalance, "primaryText", 30, this);
    } else {
        picture = new QLabel(this);
        picture->setPixmap(bank.scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    picture->setObjectName(QStringLiteral("withdrawBankImage"));
    // Scaling keeps the aspect ratio, so a wide image of 60 by 40 becomes 30 by 20; the fixed size
    // keeps the same 30 by 30 space for it.
    picture->setFixedSize(30, 30);
    column->addWidget(picture, 0, Qt::AlignHCenter);

    // A layout of its own for the method's widgets, so that buildMethodInputs can clear it without
    // touching the title above or the amount below.
    _methodColumn = new QVBoxLayout;
    _methodColumn->setSpacing(12);
    column->addLayout(_methodColumn);

    CustomTextFormFieldWidget::Options amount;
    amount.hintText = sheetText("enter_amount");
    amount.titleName = sheetText("enter_amount");
    amount.isRequired = true;
    amount.inputType = TextInputType::number;
    amount.inputAction = TextInputAction::done;
    _amount = new CustomTextFormFieldWidget(std::move(amount), this);
    _amount->setObjectName(QStringLiteral("withdrawAmount"));
    column->addWidget(_amount);

    _button = new CustomButtonWidget(
        sheetText("withdraw"), [this] { pressWithdraw(); }, this);
    _button->setObjectName(QStringLiteral("withdrawButton"));
    column->addWidget(_button);
    _spinner = new CircularProgressWidget(this);
    _spinner->setObjectName(QStringLiteral("withdrawSpinner"));
    column->addWidget(_spinner, 0, Qt::AlignHCenter);

    new ControllerFollower(this, {_controller}, [this] { refresh(); });
    // Called once by hand so that the inputs and the button or spinner are right before the
    // controller reports a change. It must come after _amount, _button and _spinner are made,
    // because refresh uses them.
    refresh();
}

WithdrawRequestBottomSheetWidget::~WithdrawRequestBottomSheetWidget() = default;

bool WithdrawRequestBottomSheetWidget::showsSpinner() const {
    // Asks whether the spinner was hidden explicitly. isVisible would also be false while the
    // sheet itself is not on screen.
    return !_spinner->isHidden();
}

void WithdrawRequestBottomSheetWidget::refresh() {
    // Inputs are made anew only when the controller rebuilt them; any other change (the loading
    // flag, a list reloaded) keeps what was typed.
    if (_builtGeneration != _controller->methodGeneration()) buildMethodInputs();
    const bool busy = _controller->isLoading();
    _button->setVisible(!busy);
    _spinner->setVisible(busy);
}

void WithdrawRequestBottomSheetWidget::buildMethodInputs() {
    // Noted before building, so later refreshes at the same generation leave these inputs, and
    // what is typed in them, alone.
    _builtGeneration = _controller->methodGeneration();
    clearLayout(_methodColumn);
    // The old pointers refer to widgets of the layout just cleared, so they are dropped before new
    // ones are made.
    _fields.clear();
    _choice = nullptr;

    QList<DropdownItem> items;
    const QStringList& names = _controller->methodList();
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names.at(i);
        // The item's value is the method's position in the list, which chooseMethod hands back to
        // the controller. The name is captured by copy because the entry is built on demand, after
        // this loop variable is gone.
        items.append({i, [name] { return boldEntry(name); }});
    }
    _choice = new CustomDropdownWidget(
        items, boldEntry(QString()), [this](int value, int) { chooseMethod(value); }, {}, {},
        std::nullopt, this);
    _choice->setObjectName(QStringLiteral("withdrawMethodChoice"));
    // With no methods loaded, index 0 is not below size 0, so nothing is shown as picked.
    if (_controller->methodIndex() < names.size()) _choice->showPicked(_controller->methodIndex());
    _methodColumn->addWidget(_choice);

    _fields = MethodFieldInputs::build(
        _methodColumn, this, _controller->methodFields(),
        {QStringLiteral("withdrawField_%1"), QStringLiteral("withdrawDate_%1")},
        [this](int field) { pickDate(field); });
    // Links the method's last input to the amount, which outlives rebuilds and so has to be linked
    // again to the new last input. A method without fields has nothing to link.
    if (!_fields.isEmpty()) _fields.last()->setNextFocus(_amount);
}

void WithdrawRequestBottomSheetWidget::chooseMethod(int index) {
    // The index is stored first because setMethod is given none. New inputs appear when refresh
    // sees a changed generation, not from here.
    _controller->setMethodIndex(index);
    _controller->setMethod();
}

void WithdrawRequestBottomSheetWidget::pickDate(int field) {
    // The method is public and the number of fields changes with the method, so a position outside
    // the present list is ignored.
    if (field < 0 || field >= _fields.size()) return;
    MethodFieldInputs::pickDate(_fields.at(field), _datePicker,
                                QStringLiteral("escolher a data do saque"));
}

void WithdrawRequestBottomSheetWidget::pressWithdraw() {
    const auto& methods = _controller->widthDrawMethods();
    const int index = _controller->methodIndex();
    // Without a loaded list or a valid choice there is nothing to send, and the press does
    // nothing. With three methods, indexes 0 to 2 pass.
    if (!methods || index < 0 || index >= methods->size()) return;
    QStringList texts;
    for (int i = 0; i < _fields.size(); ++i) {
        texts.append(_fields.at(i)->text());
        // The text is stored in the controller under the same position, so _fields must keep the
        // order of methodFields.
        _controller->setFieldText(i, _fields.at(i)->text());
    }
    const WalletRules::WithdrawBody built = WalletRules::withdrawBody(
        methods->at(index), _controller->methodFields(), texts, _amount->text());
    // A key here means the input was rejected: its message is shown, no request starts and the
    // inputs keep their text.
    if (!built.errorKey.isEmpty()) {
        showCustomSnackBar(Messages::text(built.errorKey), true);
        return;
    }
    // Returns at once. The button gives way to the spinner when the controller reports loading and
    // refresh runs.
    runDetached(sendWithdraw(_controller, built.body), QStringLiteral("pedir o saque"));
}
