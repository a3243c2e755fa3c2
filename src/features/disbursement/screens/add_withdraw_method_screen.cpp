/*
 * Shows the form that adds a payout method: a choice of kinds, the inputs of the chosen kind and a
 * submit button. The controller holds the kinds, the chosen index and the field definitions; the
 * screen rebuilds its inputs when the controller's generation number changes and otherwise just
 * follows its loading state. On submit the typed texts are copied back to the controller, the
 * rules helper checks them and builds the body, and the controller's store call runs detached.
 */
#include "features/disbursement/screens/add_withdraw_method_screen.h"

#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/disbursement/controllers/disbursement_controller.h"
#include "features/disbursement/helpers/withdraw_method_rules.h"
#include "features/payment/widgets/method_field_inputs.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "util/messages.h"

namespace {

QWidget* methodKindEntry(const QString& text) {
    return themedLabel(text, {"bodyText", 14, QFont::Medium}, nullptr);
}

// The preparation tells no screen, so the form that asked builds itself once it is done.
QCoro::Task<> prepareMethodKinds(DisbursementController* controller,
                                 QPointer<AddWithDrawMethodScreen> form) {
    co_await controller->setMethod(true, false);
    // The QPointer turns null when the form is destroyed, so closing the screen during the await
    // skips the refresh instead of touching a dead widget.
    if (form) form->refresh();
}

QCoro::Task<> rebuildMethodKind(DisbursementController* controller) {
    // No form is passed here: the screen hears of the rebuilt inputs through the
    // ControllerFollower set up in its constructor.
    co_await controller->setMethod();
}

}  // namespace

AddWithDrawMethodScreen::AddWithDrawMethodScreen(AddWithDrawMethodScreenDeps deps, QWidget* parent)
    : QWidget(parent), _d(deps) {
    setObjectName(QStringLiteral("addWithDrawMethodScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // Without this attribute a QWidget subclass may not paint the background its style sheet gives
    // it.
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("add_withdraw_method"))));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("addMethodScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent, as setWidget below hands it to the scroll area, which then owns it.
    auto* form = new QWidget;
    auto* formOuter = new QVBoxLayout(form);
    formOuter->setContentsMargins(20, 20, 20, 20);
    formOuter->setSpacing(12);
    formOuter->addWidget(themedLabel(Messages::text(QStringLiteral("payment_method")),
                                     {"bodyText", 15, QFont::Bold}, form,
                                     QStringLiteral("addMethodKindLabel")));
    // Holds just the part that buildInputs replaces. The label above and the stretch below sit in
    // the outer layout, so clearing this column leaves them in place.
    _formColumn = new QVBoxLayout;
    _formColumn->setSpacing(12);
    formOuter->addLayout(_formColumn);
    formOuter->addStretch(1);
    scroll->setWidget(form);
    // The stretch factor gives the spare height to the scroll area, which keeps the bar at the
    // bottom edge.
    outer->addWidget(scroll, 1);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("addMethodBar"));
    bar->setProperty("themeRole", QStringLiteral("bottomAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(20, 12, 20, 12);
    _button = new CustomButtonWidget(
        Messages::text(QStringLiteral("add_method")), [this] { pressAdd(); }, bar);
    _button->setObjectName(QStringLiteral("addMethodSubmit"));
    barColumn->addWidget(_button);
    _spinner = new CircularProgressWidget(bar);
    _spinner->setObjectName(QStringLiteral("addMethodSpinner"));
    barColumn->addWidget(_spinner, 0, Qt::AlignHCenter);
    outer->addWidget(bar);

    // Set up after the form column, the button and the spinner exist, because refresh uses all
    // three.
    new ControllerFollower(this, {_d.disbursement}, [this] { refresh(); });
    // The first kind and its inputs, told to no screen; this one builds once they are in place.
    refresh();
    runDetached(prepareMethodKinds(_d.disbursement, this),
                QStringLiteral("preparar os tipos de método"));
}

AddWithDrawMethodScreen::~AddWithDrawMethodScreen() = default;

bool AddWithDrawMethodScreen::showsSpinner() const {
    // Asks for the spinner's own hidden flag. isVisible would also be false while the screen
    // itself is not shown, even with a load running.
    return !_spinner->isHidden();
}

void AddWithDrawMethodScreen::refresh() {
    // Inputs are made anew only when the controller rebuilt them; any other change keeps what
    // was typed.
    if (_builtGeneration != _d.disbursement->methodGeneration()) buildInputs();
    // Button and spinner take turns, so the form cannot be submitted again by the button while the
    // controller is loading.
    const bool busy = _d.disbursement->isLoading();
    _button->setVisible(!busy);
    _spinner->setVisible(busy);
}

void AddWithDrawMethodScreen::buildInputs() {
    // Remembered so that the next refresh with the same number leaves these inputs, and what is
    // typed in them, alone.
    _builtGeneration = _d.disbursement->methodGeneration();
    clearLayout(_formColumn);
    // The entries refer to inputs of the column just cleared, so they are dropped before the new
    // ones are built.
    _fields.clear();
    QList<DropdownItem> items;
    const QStringList& names = _d.disbursement->methodList();
    for (int i = 0; i < int(names.size()); ++i) {
        const QString name = names.at(i);
        // The name is captured by value, since the dropdown may build an entry after this loop,
        // and the list it came from, have moved on. The entry's value is its index, which
        // chooseKind receives.
        items.append({i, [name] { return methodKindEntry(name); }});
    }
    const QString shown =
        names.isEmpty() ? Messages::text(QStringLiteral("select_payment_method")) : names.first();
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("methodKindBox"));
    box->setProperty("themeRole", QStringLiteral("kindChoiceBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(8, 0, 8, 0);
    _choice = new CustomDropdownWidget(
        items, methodKindEntry(shown), [this](int value, int) { chooseKind(value); }, {}, {},
        std::nullopt, box);
    _choice->setObjectName(QStringLiteral("methodKindChoice"));
    const int selected = _d.disbursement->selectedMethodIndex();
    // The first name is already on show, so index 0 needs no pick. With three names, 1 and 2 are
    // picked, while 3 is out of range and is skipped.
    if (selected > 0 && selected < names.size()) _choice->showPicked(selected);
    boxLayout->addWidget(_choice);
    _formColumn->addWidget(box);
    // The callback hands over an index instead of an input, so a date pick looks the input up in
    // the current _fields.
    _fields = MethodFieldInputs::build(
        _formColumn, this, _d.disbursement->methodFields(),
        {QStringLiteral("methodField_%1"), QStringLiteral("methodDate_%1")},
        [this](int field) { pickDate(field); });
}

void AddWithDrawMethodScreen::chooseKind(int index) {
    // The index is stored before the rebuild starts, so that the rebuild finds the new choice.
    _d.disbursement->setMethodId(index);
    runDetached(rebuildMethodKind(_d.disbursement), QStringLiteral("trocar o tipo de método"));
}

void AddWithDrawMethodScreen::pickDate(int field) {
    // Guards the lookup below, as the index comes from a callback and the list is refilled on each
    // rebuild.
    if (field < 0 || field >= _fields.size()) return;
    MethodFieldInputs::pickDate(_fields.at(field), _d.datePicker,
                                QStringLiteral("escolher a data do método"));
}

void AddWithDrawMethodScreen::pressAdd() {
    const std::optional<QList<WidthDrawMethodModel>>& kinds = _d.disbursement->methods();
    const int index = _d.disbursement->selectedMethodIndex();
    // With no kinds loaded, or an index outside them, the press does nothing; kinds->at(index)
    // below relies on this.
    if (!kinds || index < 0 || index >= kinds->size()) return;
    QStringList texts;
    // Texts are gathered in the order of _fields, which were built from methodFields(), so the
    // text at place i belongs to the field at place i when addBody pairs them. The controller gets
    // the same text.
    for (int i = 0; i < int(_fields.size()); ++i) {
        texts.append(_fields.at(i)->text());
        _d.disbursement->setFieldText(i, _fields.at(i)->text());
    }
    const WithdrawMethodRules::AddBody built =
        WithdrawMethodRules::addBody(kinds->at(index), _d.disbursement->methodFields(), texts);
    // A refusal ends here with the message shown: no request is sent and the inputs keep their
    // text.
    if (!built.errorKey.isEmpty()) {
        showCustomSnackBar(Messages::text(built.errorKey), true);
        return;
    }
    // Not awaited; progress shows through the controller's loading state, which refresh turns into
    // the spinner.
    runDetached(_d.disbursement->addWithdrawMethod(built.body),
                QStringLiteral("gravar o método de repasse"));
}
