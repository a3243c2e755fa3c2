/*
 * Builds the fee page and keeps it in step with the controller. The follower calls _refresh, which
 * rewrites the form's captions and rebuilds the rows from feeList(). User actions go the other
 * way, as coroutines started with runDetached that call the controller. _editingId is the state
 * shared by the form's methods: startEdit sets it, clearForm drops it, and submit reads it to
 * choose between adding and updating. A coroutine may resume after the page is gone, so code
 * behind a wait must not touch members unchecked.
 */
#include "features/delivery_fee/screens/delivery_fee_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/text_input_editor.h"
#include "common/widgets/themed_label.h"
#include "common/widgets/toggle_switch.h"
#include "features/pos/widgets/cart_sheet_parts.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/money_input_formatter.h"
#include "util/money_text.h"

namespace {

// The glyph is set as the button's text, so it needs the icon font to show as a picture. The role
// is kept as a property for the theme to select on, and the parent owns the button.
QToolButton* rowButton(const QString& glyph, const char* role, const QString& name,
                       const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setProperty("themeRole", QString::fromLatin1(role));
    button->setText(glyph);
    button->setFont(AppFonts::iconFont(22));
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

DeliveryFeeScreen::DeliveryFeeScreen(DeliveryFeeController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("deliveryFeeScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(QStringLiteral("Taxas de Entrega por Bairro"), true, {},
                                           nullptr, this));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setProperty("themeRole", QStringLiteral("scaffold"));
    content->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // _form() creates its widget under the page; adding it to this column moves it under content,
    // so the form scrolls together with the list.
    column->addWidget(_form());
    column->addWidget(horizontalDivider(content));
    CustomTextFieldWidget::Options search;
    search.hintText = QStringLiteral("Buscar por bairro");
    search.prefixIcon = MaterialIcons::search;
    search.inputAction = TextInputAction::search;
    // Hands over the field's whole text and filters nothing here: the rows change only when the
    // controller's list does.
    search.onChanged = [this](const QString& text) {
        runDetached(_controller.getFeeList(text), QStringLiteral("taxas de entrega"));
    };
    _search = new CustomTextFieldWidget(std::move(search), content);
    _search->setObjectName(QStringLiteral("deliveryFeeSearch"));
    column->addWidget(_search);
    auto* list = new QWidget(content);
    list->setObjectName(QStringLiteral("deliveryFeeList"));
    _list = new QVBoxLayout(list);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(0);
    column->addWidget(list);
    column->addStretch(1);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);

    // Must come after the form and the list are built, because _refresh uses _formTitle, _submit,
    // _submitSpinner and _list without a null check.
    _follower = new ControllerFollower(this, {&_controller}, [this] { _refresh(); });
    _refresh();
    // The search kept from an earlier visit applies, although the field starts empty.
    runDetached(_controller.getFeeList(), QStringLiteral("taxas de entrega"));
}

DeliveryFeeScreen::~DeliveryFeeScreen() = default;

// Builds the form once. The title and the submit label start empty and get their texts from the
// first _refresh, so the wording for adding and editing is not chosen here.
QWidget* DeliveryFeeScreen::_form() {
    auto* form = new QWidget(this);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    _formTitle = themedLabel(QString(), {"bodyText", 18, QFont::Bold, TextWrap::words}, form);
    _formTitle->setObjectName(QStringLiteral("deliveryFeeFormTitle"));
    layout->addWidget(_formTitle);
    CustomTextFieldWidget::Options neighborhood;
    neighborhood.titleText = QStringLiteral("Bairro");
    neighborhood.showTitle = true;
    neighborhood.hintText = QStringLiteral("Ex.: Centro");
    _neighborhood = new CustomTextFieldWidget(std::move(neighborhood), form);
    _neighborhood->setObjectName(QStringLiteral("deliveryFeeNeighborhood"));
    layout->addWidget(_neighborhood);
    CustomTextFieldWidget::Options fee;
    fee.titleText = QStringLiteral("Taxa de Entrega (R$)");
    fee.showTitle = true;
    fee.hintText = QStringLiteral("Ex.: 5,00");
    fee.inputType = TextInputType::number;
    fee.inputAction = TextInputAction::done;
    fee.inputFormatters = {std::make_shared<MoneyInputFormatter>()};
    // This path bypasses the button, so disabling the button does not block it; the isLoading()
    // check inside submit() does.
    fee.onSubmit = [this](const QString&) { runDetached(submit(), QStringLiteral("taxa")); };
    _fee = new CustomTextFieldWidget(std::move(fee), form);
    _fee->setObjectName(QStringLiteral("deliveryFeeValue"));
    // Has to wait until _fee exists, since the focus goes to that field's inner edit widget.
    _neighborhood->setNextFocus(_fee->editor()->editWidget());
    layout->addWidget(_fee);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* clear = new QPushButton(QStringLiteral("Limpar"), form);
    clear->setObjectName(QStringLiteral("deliveryFeeClear"));
    clear->setProperty("themeRole", QStringLiteral("outlinedButton"));
    clear->setMinimumHeight(45);
    connect(clear, &QPushButton::clicked, this, &DeliveryFeeScreen::clearForm);
    buttons->addWidget(clear, 1);
    _submit = new CustomButtonWidget(
        QString(), [this] { runDetached(submit(), QStringLiteral("taxa")); }, form);
    _submit->setObjectName(QStringLiteral("deliveryFeeSubmit"));
    buttons->addWidget(_submit, 1);
    // The spinner lies in a layout on the button itself. _refresh empties the label whenever it
    // shows the spinner, so the two are not drawn over each other.
    auto* inside = new QHBoxLayout(_submit);
    inside->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new CircularProgressWidget(_submit);
    spinner->setObjectName(QStringLiteral("deliveryFeeSaving"));
    spinner->setColor(Qt::white);
    spinner->setFixedSize(20, 20);
    inside->addWidget(spinner, 0, Qt::AlignCenter);
    _submitSpinner = spinner;
    layout->addLayout(buttons);
    return form;
}

// Derives every caption from _editingId and isLoading(). With an edit open and a request running,
// the label is empty, the button disabled and the spinner visible; once loading ends, the label is
// "Salvar" again. The list is rebuilt on each call, so no pointer to a row may be kept across one.
// The text fields are left alone, which keeps what the user is typing.
void DeliveryFeeScreen::_refresh() {
    _formTitle->setText(_editingId ? QStringLiteral("Editando taxa") : QStringLiteral("Nova taxa"));
    const bool loading = _controller.isLoading();
    _submit->setLabel(loading ? QString()
                              : (_editingId ? QStringLiteral("Salvar") : QStringLiteral("Enviar")));
    _submit->setEnabled(!loading);
    _submitSpinner->setVisible(loading);
    _refreshList();
}

// Starts from an empty layout each time and fills it with one of three things: a spinner, the
// empty notice or the rows.
void DeliveryFeeScreen::_refreshList() {
    clearLayout(_list, ClearedWidgets::takenOutAtOnce);
    QWidget* box = _list->parentWidget();
    const std::optional<DeliveryFeeController::FeeList>& fees = _controller.feeList();
    // No list at all is different from an empty one: the first shows the spinner, the second the
    // notice below.
    if (!fees) {
        auto* spinner = new CircularProgressWidget(box);
        spinner->setObjectName(QStringLiteral("deliveryFeeLoading"));
        spinner->setFixedSize(32, 32);
        _list->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    if (fees->isEmpty()) {
        QLabel* empty = themedLabel(QStringLiteral("Nenhum dado encontrado"),
                                    {"hint", 14, QFont::Normal, TextWrap::words}, box);
        empty->setObjectName(QStringLiteral("deliveryFeeEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        _list->addWidget(empty);
        return;
    }
    for (int i = 0; i < fees->size(); ++i) {
        // Dividers go only between rows: three fees get two, a single fee none.
        if (i > 0) _list->addWidget(horizontalDivider(box));
        _list->addWidget(_feeRow(fees->at(i), i));
    }
}

// The index serves only the object names, so the first row is "deliveryFeeRow_0". The handlers
// capture the fee itself, by value: the reference parameter is not theirs to keep, and a position
// could mean another fee after a reload.
QWidget* DeliveryFeeScreen::_feeRow(const DeliveryFeeController::FeePtr& fee, int index) {
    auto* row = new QWidget(_list->parentWidget());
    const QString n = QString::number(index);
    row->setObjectName(QStringLiteral("deliveryFeeRow_") + n);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 8, 4, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        themedLabel(fee->neighborhood, {"bodyText", 15, QFont::Bold, TextWrap::words}, row));
    texts->addWidget(themedLabel(pointMoney(fee->deliveryFee),
                                 {"secondaryText", 13, QFont::Normal, TextWrap::words}, row));
    layout->addLayout(texts, 1);
    auto* status = new ToggleSwitch(fee->status, row);
    status->setObjectName(QStringLiteral("deliveryFeeStatus_") + n);
    // Passes on the record, not the switch's new position, so the controller decides the status to
    // send.
    connect(status, &ToggleSwitch::clicked, this, [this, fee] {
        runDetached(_controller.toggleStatus(fee), QStringLiteral("status da taxa"));
    });
    layout->addWidget(status);
    QToolButton* edit =
        rowButton(MaterialIcons::edit, "productEditIcon", QStringLiteral("deliveryFeeEdit_") + n,
                  QStringLiteral("Editar"), row);
    connect(edit, &QToolButton::clicked, this, [this, fee] { startEdit(fee); });
    layout->addWidget(edit);
    QToolButton* remove =
        rowButton(MaterialIcons::bin, "destructiveIconButton",
                  QStringLiteral("deliveryFeeDelete_") + n, QStringLiteral("Excluir"), row);
    connect(remove, &QToolButton::clicked, this,
            [this, fee] { runDetached(confirmDelete(fee), QStringLiteral("excluir taxa")); });
    layout->addWidget(remove);
    return row;
}

// Copies the record into the form and leaves the record itself untouched; changes reach the server
// only through submit().
void DeliveryFeeScreen::startEdit(const DeliveryFeeController::FeePtr& fee) {
    if (!fee) return;
    _neighborhood->setText(fee->neighborhood);
    _fee->setText(MoneyInputFormatter::format(fee->deliveryFee));
    // From here on submit() updates this id instead of adding a fee.
    _editingId = fee->id;
    // Only the form changes: the row whose button was pressed stays where it is.
    _formTitle->setText(QStringLiteral("Editando taxa"));
    // While a request runs, the label must stay empty under the spinner. The next _refresh after
    // loading writes "Salvar", because _editingId is already set.
    if (!_controller.isLoading()) _submit->setLabel(QStringLiteral("Salvar"));
}

// Empties the fields and also ends an edit: without the reset of _editingId, the next submit would
// overwrite the fee edited before. Like startEdit, it changes the captions directly and so does
// not rebuild the rows.
void DeliveryFeeScreen::clearForm() {
    _neighborhood->setText(QString());
    _fee->setText(QString());
    _editingId.reset();
    _formTitle->setText(QStringLiteral("Nova taxa"));
    if (!_controller.isLoading()) _submit->setLabel(QStringLiteral("Enviar"));
}

// Checks the form, sends one addition or update, and reports how it ended. The checks run in the
// order of the fields and stop at the first failure, so only one message appears at a time.
QCoro::Task<> DeliveryFeeScreen::submit() {
    if (_controller.isLoading()) co_return;
    // Trimmed before the check, so a name of blanks alone is refused and outer blanks are not
    // sent.
    const QString neighborhood = _neighborhood->text().trimmed();
    if (neighborhood.isEmpty()) {
        showCustomSnackBar(QStringLiteral("Informe o nome do bairro."));
        co_return;
    }
    const QString feeText = _fee->text().trimmed();
    if (feeText.isEmpty()) {
        showCustomSnackBar(QStringLiteral("Informe um valor de taxa válido."));
        co_return;
    }
    const double fee = MoneyInputFormatter::parse(feeText);
    // Copied before the wait: "Limpar" or another row's edit button can change _editingId while
    // the request runs, and the closing message has to match what was sent.
    const std::optional<qint64> editing = _editingId;
    // Becomes null if the page is destroyed during the wait, which a plain this would not show.
    QPointer<DeliveryFeeScreen> self(this);
    QCoro::Task<DeliveryFeeSaveResult> saving =
        editing ? _controller.updateFee(*editing, neighborhood, fee)
                : _controller.addFee(neighborhood, fee);
    // The task cannot be copied, so it is moved into the wait.
    const DeliveryFeeSaveResult result = co_await std::move(saving);
    // A refusal leaves the fields and _editingId as they are, so the user can correct the entry
    // and send it again.
    if (!result.success) {
        showCustomSnackBar(result.message.value_or(QString()));
        co_return;
    }
    // Needs only locals, so the success is told even when the page has been closed meanwhile.
    showCustomSnackBar(editing ? QStringLiteral("Taxa de entrega atualizada com sucesso.")
                               : QStringLiteral("Taxa de entrega adicionada com sucesso."),
                       false);
    // The only step after the wait that touches the page, hence the check.
    if (self) clearForm();
}

// Asks first and deletes only from the question's onYes. A fee without an id has nothing to name
// it to the server, so no question is shown for it.
QCoro::Task<> DeliveryFeeScreen::confirmDelete(DeliveryFeeController::FeePtr fee) {
    if (!fee || !fee->id) co_return;
    const qint64 id = *fee->id;
    // The answer's handler captures this pointer and the id instead of the page, so a deletion
    // under way does not depend on the page staying open. The controller has to outlive the
    // request.
    DeliveryFeeController* controller = &_controller;
    ConfirmationDialogWidget::Options question;
    question.icon = QStringLiteral("assets/image/warning.png");
    question.description =
        QStringLiteral("Deseja excluir a taxa de \"") + fee->neighborhood + QStringLiteral("\"?");
    question.onYes = [controller, id] {
        // Goes back before the request starts, so the question does not stay up while the server
        // answers.
        Navigation::back();
        // The coroutine lambda captures nothing and takes its values as parameters. Parameters are
        // copied into the coroutine's frame, while captures would live in the lambda object, which
        // is gone once this statement ends and the coroutine may still be waiting.
        runDetached(
            [](DeliveryFeeController* fees, qint64 feeId) -> QCoro::Task<> {
                const bool deleted = co_await fees->deleteFee(feeId);
                if (deleted)
                    showCustomSnackBar(QStringLiteral("Taxa de entrega excluída."), false);
                else
                    showCustomSnackBar(QStringLiteral("Não foi possível excluir a taxa."));
            }(controller, id),
            QStringLiteral("excluir taxa"));
    };
    co_await ConfirmationDialogWidget::show(std::move(question));
}

// Passes no text, as the constructor does, so reloading does not replace the search in use.
void DeliveryFeeScreen::reload() {
    runDetached(_controller.getFeeList(), QStringLiteral("taxas de entrega"));
}

// F5 stops here; other keys go to the base class, which ignores them and so lets the parent widget
// have them.
void DeliveryFeeScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        reload();
        return;
    }
    QWidget::keyPressEvent(event);
}
