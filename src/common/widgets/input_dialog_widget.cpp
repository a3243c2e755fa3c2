/*
 * Builds a column of picture, title, description and number field, with either a button row or a
 * spinner below. The submit button, and Enter through it, lead to submit(), which trims the text
 * and passes it to the caller's callback. Cancel and Escape close the view through Navigation
 * instead. refreshBusy() runs at the end of construction and on each busyChanged signal to pick
 * which of the two bottom widgets shows, and the handling of Enter depends on that choice.
 */
#include "common/widgets/input_dialog_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/dialog_frame.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/busy_source_registry.h"
#include "theme/app_theme.h"
#include "util/messages.h"

InputDialogWidget::InputDialogWidget(Options options, BusySourceRegistry* busy, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _busy(busy) {
    QVBoxLayout* column = DialogFrame::setUp(this, "inputDialog");
    auto* pictureRow = new QHBoxLayout;
    pictureRow->setContentsMargins(20, 20, 20, 20);
    pictureRow->addWidget(DialogFrame::picture(this, _options.icon), 0, Qt::AlignCenter);
    column->addLayout(pictureRow);
    column->addWidget(DialogFrame::title(this, _options.title));
    column->addWidget(DialogFrame::description(this, _options.description));
    column->addSpacing(20);

    CustomTextFieldWidget::Options field;
    field.hintText = Messages::text(QStringLiteral("enter_processing_time"));
    field.inputType = TextInputType::number;
    field.inputAction = TextInputAction::done;
    field.maxLines = 1;
    _input = new CustomTextFieldWidget(std::move(field), this);
    _input->setObjectName(QStringLiteral("processingTimeInput"));
    column->addWidget(_input);
    column->addSpacing(20);

    _buttons = new QWidget(this);
    _buttons->setObjectName(QStringLiteral("dialogButtons"));
    auto* row = new QHBoxLayout(_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    CustomButtonWidget::Options filled;
    filled.width = 0;
    filled.height = 40;
    filled.radius = 5;
    _submit = new CustomButtonWidget(
        Messages::text(QStringLiteral("submit")), [this] { submit(); }, filled, _buttons);
    _submit->setObjectName(QStringLiteral("dialogSubmitButton"));
    _cancel = new QPushButton(Messages::text(QStringLiteral("cancel")), _buttons);
    _cancel->setObjectName(QStringLiteral("dialogCancelButton"));
    _cancel->setProperty("themeRole", QStringLiteral("greyButton"));
    _cancel->setFont(robotoBold(14));
    _cancel->setFixedHeight(40);
    _cancel->setCursor(Qt::PointingHandCursor);
    connect(_cancel, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    row->addWidget(_submit, 1);
    row->addWidget(_cancel, 1);
    column->addWidget(_buttons);

    _spinner = new QWidget(this);
    _spinner->setObjectName(QStringLiteral("dialogSpinner"));
    auto* spinnerRow = new QHBoxLayout(_spinner);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(new CircularProgressWidget(_spinner), 0, Qt::AlignCenter);
    column->addWidget(_spinner);

    // Without a registry nothing is connected, yet the direct refreshBusy() call is still needed:
    // it hides one of the two bottom widgets, which must both exist by now.
    if (_busy) connect(_busy, &BusySourceRegistry::busyChanged, this, [this] { refreshBusy(); });
    refreshBusy();
}

InputDialogWidget::~InputDialogWidget() = default;

QCoro::Task<QVariant> InputDialogWidget::show(Options options, BusySourceRegistry* busy,
                                              bool barrierDismissible) {
    // Captured by value, so the factory does not depend on this call's parameters and each run
    // builds a dialog with its own copy of the options.
    ViewFactory factory = [options, busy, barrierDismissible]() -> QWidget* {
        auto* dialog = new InputDialogWidget(options, busy);
        // Stored as a dynamic property because keyPressEvent() and the navigator host's shade both
        // look it up by name.
        dialog->setProperty("barrierDismissible", barrierDismissible);
        return dialog;
    };
    QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    co_return answer;
}

void InputDialogWidget::submit() {
    // Input of " 15 " is handed on as "15", while one of spaces alone becomes empty and is
    // refused.
    const QString text = _input->text().trimmed();
    if (text.isEmpty()) {
        showCustomSnackBar(Messages::text(QStringLiteral("please_provide_processing_time")));
        return;
    }
    if (_options.onSubmit) _options.onSubmit(text);
}

// isHidden() reads the spinner's own flag, so the answer is right even while the dialog itself is
// not on screen, when isVisible() would be false.
bool InputDialogWidget::showsSpinner() const {
    return !_spinner->isHidden();
}

void InputDialogWidget::refreshBusy() {
    // A registry that has been destroyed reads as null through the QPointer and counts as not
    // busy.
    const bool busy = _busy && _busy->isAnyBusy();
    _buttons->setVisible(!busy);
    _spinner->setVisible(busy);
}

void InputDialogWidget::keyPressEvent(QKeyEvent* event) {
    const QVariant dismissible = property("barrierDismissible");
    // A property that was never set counts as dismissible; only a value of false sends Escape on
    // to the base class.
    if (event->key() == Qt::Key_Escape && (!dismissible.isValid() || dismissible.toBool())) {
        Navigation::closeView(this);
        return;
    }
    // Enter sends what was typed, as the dialog's filled button does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !_buttons->isHidden()) {
        // Enter is consumed even when the button is disabled, so it does not travel on to a parent
        // widget.
        if (_submit->isEnabled()) _submit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QSize InputDialogWidget::sizeHint() const {
    // Wrapped text makes the height depend on the width, so the layout is asked for its height at
    // dialogWidth.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(dialogWidth)
                                                     : layout()->totalSizeHint().height();
    return {dialogWidth, height};
}
