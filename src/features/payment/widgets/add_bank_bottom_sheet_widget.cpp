/*
 * Collects the four bank values, has BankInfoRules check them against the ones the sheet was
 * opened with, and sends the resulting body through the controller in a detached coroutine. Both
 * the confirm button and submitting the number field end in pressConfirm(). The controller's
 * loading flag is the one busy state: refresh() swaps button and spinner by it, and pressConfirm()
 * refuses to run while it is set. One index ties together a field's look, its given value, its
 * input and its object name.
 */
#include "features/payment/widgets/add_bank_bottom_sheet_widget.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/payment/widgets/bank_field_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

struct BankSheetFieldLook final {
    const char* key;
    TextInputAction action;
    TextCapitalization capitalization;
    bool isNumber;
};

// The order matters: entry i is filled from _given[i] and read back into inputs[i], so it must
// match the order BankInfoRules uses. Entry 0 is also the value that decides the button's label.
constexpr BankSheetFieldLook bankSheetFieldLooks[] = {
    {"bank_name", TextInputAction::next, TextCapitalization::words, false},
    {"branch_name", TextInputAction::next, TextCapitalization::words, false},
    {"holder_name", TextInputAction::next, TextCapitalization::words, false},
    {"account_no", TextInputAction::done, TextCapitalization::none, true},
};

// A free coroutine that holds the controller and its own copy of the body, but nothing of the
// sheet, since the sheet may be closed while the update is still running.
QCoro::Task<> sendBankInfo(PaymentController* controller, BankInfoBodyModel body) {
    co_await controller->updateBankInfo(std::move(body));
}

}  // namespace

AddBankBottomSheetWidget::AddBankBottomSheetWidget(PaymentController* controller,
                                                   BankInfoRules::Values given, QWidget* parent)
    : QWidget(parent), _controller(controller), _given(std::move(given)) {
    setObjectName(QStringLiteral("addBankSheet"));
    BottomSheetLook look;
    look.margins = QMargins(20, 4, 20, 20);
    look.spacing = 12;
    const BottomSheetPanel sheet = setUpBottomSheet(this, QStringLiteral("bankSheetPanel"), look);
    QVBoxLayout* column = sheet.column;
    // The sheet's own handle is the arrow below, which closes it when tapped.
    if (QLayoutItem* grip = column->itemAt(0); grip && grip->widget()) grip->widget()->hide();

    auto* handle = new QToolButton(this);
    handle->setObjectName(QStringLiteral("bankSheetHandle"));
    handle->setProperty("themeRole", QStringLiteral("iconButton"));
    handle->setText(MaterialIcons::keyboardArrowDown);
    handle->setFont(AppFonts::iconFont(28));
    handle->setCursor(Qt::PointingHandCursor);
    connect(handle, &QToolButton::clicked, this, [] { Navigation::back(); });
    column->addWidget(handle, 0, Qt::AlignHCenter);

    for (std::size_t i = 0; i < std::size(bankSheetFieldLooks); ++i) {
        const BankSheetFieldLook& look = bankSheetFieldLooks[i];
        auto* field = new BankFieldWidget(
            Messages::text(QString::fromLatin1(look.key)), _given[i].value_or(QString()),
            look.action, look.capitalization, look.isNumber,
            look.isNumber ? std::function<void()>([this] { pressConfirm(); })
                          : std::function<void()>(),
            this);
        field->setObjectName(QStringLiteral("bankField_%1").arg(i));
        // Each field is linked once its successor exists: 0 to 1, 1 to 2, 2 to 3. The last has no
        // successor and submits instead.
        if (!_fields.isEmpty()) _fields.last()->setNextFocus(field->lineEdit());
        _fields.append(field);
        column->addWidget(field);
    }

    // Only the presence of the first value counts. A bank name that is set but empty still gives
    // "update".
    const bool adding = !_given[0].has_value();
    _button = new CustomButtonWidget(
        Messages::text(adding ? QStringLiteral("add_bank") : QStringLiteral("update")),
        [this] { pressConfirm(); }, this);
    _button->setObjectName(QStringLiteral("bankSheetButton"));
    column->addWidget(_button);
    _spinner = new CircularProgressWidget(this);
    _spinner->setObjectName(QStringLiteral("bankSheetSpinner"));
    column->addWidget(_spinner, 0, Qt::AlignHCenter);

    // The direct call to refresh() sets button and spinner right away, so the sheet is also
    // correct when it opens during a running request.
    new ControllerFollower(this, {_controller}, [this] { refresh(); });
    refresh();
}

AddBankBottomSheetWidget::~AddBankBottomSheetWidget() = default;

bool AddBankBottomSheetWidget::showsSpinner() const {
    // isHidden() reports the widget's own flag, so the answer holds even while the sheet itself is
    // not on screen, where isVisible() would be false.
    return !_spinner->isHidden();
}

void AddBankBottomSheetWidget::refresh() {
    const bool busy = _controller->isLoading();
    _button->setVisible(!busy);
    _spinner->setVisible(busy);
}

void AddBankBottomSheetWidget::pressConfirm() {
    // The button is hidden while loading, but the number field can still submit, so this check
    // keeps a second update from starting.
    if (_controller->isLoading()) return;
    BankInfoRules::Inputs inputs;
    for (qsizetype i = 0; i < _fields.size(); ++i) inputs[std::size_t(i)] = _fields.at(i)->text();
    BankInfoRules::Outcome outcome = BankInfoRules::check(_given, inputs);
    // An empty key means the inputs passed. Otherwise the message is shown and nothing is sent.
    if (!outcome.errorKey.isEmpty()) {
        showCustomSnackBar(Messages::text(outcome.errorKey), true);
        return;
    }
    // The press returns without waiting for the result; the outcome's body is moved out, so it
    // must not be read after this.
    runDetached(sendBankInfo(_controller, std::move(outcome.body)),
                QStringLiteral("gravar os dados bancários"));
}
