/*
 * Builds a two-button question and turns clicks and keys into the callbacks of its options.
 * yesOnLeft decides which button means yes, and the labels, the click handlers and the Enter key
 * all follow it. The busy registry's signal drives refreshBusy(), which swaps the button row for a
 * spinner and back. show() creates the dialog through the navigator and waits for its answer,
 * while open() runs the same task detached.
 */
#include "common/widgets/confirmation_dialog_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/dialog_frame.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/busy_source_registry.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "util/messages.h"

ConfirmationDialogWidget::ConfirmationDialogWidget(Options options, BusySourceRegistry* busy,
                                                   QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _busy(busy) {
    QVBoxLayout* column = DialogFrame::setUp(this, "confirmationDialog");
    if (!_options.icon.isEmpty()) {
        auto* picture = DialogFrame::picture(this, _options.icon);
        auto* pictureRow = new QHBoxLayout;
        pictureRow->setContentsMargins(20, 20, 20, 20);
        pictureRow->addWidget(picture, 0, Qt::AlignCenter);
        column->addLayout(pictureRow);
    }
    if (_options.title) column->addWidget(DialogFrame::title(this, *_options.title));
    column->addWidget(DialogFrame::description(this, _options.description));
    column->addSpacing(20);

    // The default labels follow the roles: with yesOnLeft false the left reads "no" and the right
    // "yes", otherwise the reverse. A text given in the options replaces the label but not what
    // the button does.
    const bool yesLeft = _options.yesOnLeft;
    const QString leftText = _options.leftButtonText.value_or(
        Messages::text(yesLeft ? QStringLiteral("yes") : QStringLiteral("no")));
    const QString rightText = _options.rightButtonText.value_or(
        Messages::text(yesLeft ? QStringLiteral("no") : QStringLiteral("yes")));

    _buttons = new QWidget(this);
    _buttons->setObjectName(QStringLiteral("dialogButtons"));
    auto* row = new QHBoxLayout(_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    _left = new QPushButton(leftText, _buttons);
    _left->setObjectName(QStringLiteral("dialogLeftButton"));
    _left->setProperty("themeRole", QStringLiteral("greyButton"));
    _left->setFont(robotoBold(14));
    _left->setFixedHeight(40);
    _left->setCursor(Qt::PointingHandCursor);
    // As "yes" the button runs onYes and leaves the dialog open; as the refusal it runs onNo, or
    // closes the dialog when there is none.
    connect(_left, &QPushButton::clicked, this, [this] {
        if (_options.yesOnLeft) {
            if (_options.onYes) _options.onYes();
        } else if (_options.onNo) {
            _options.onNo();
        } else {
            closeWithoutAnswer();
        }
    });
    CustomButtonWidget::Options filled;
    filled.width = 0;
    filled.height = 40;
    filled.radius = 5;
    filled.color = _options.rightButtonColor;
    _right = new CustomButtonWidget(
        rightText,
        [this] {
            if (_options.yesOnLeft) {
                closeWithoutAnswer();
            } else if (_options.onYes) {
                _options.onYes();
            }
        },
        filled, _buttons);
    _right->setObjectName(QStringLiteral("dialogRightButton"));
    row->addWidget(_left, 1);
    row->addWidget(_right, 1);
    column->addWidget(_buttons);

    _spinner = new QWidget(this);
    _spinner->setObjectName(QStringLiteral("dialogSpinner"));
    auto* spinnerRow = new QHBoxLayout(_spinner);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(new CircularProgressWidget(_spinner), 0, Qt::AlignCenter);
    column->addWidget(_spinner);

    if (_busy) connect(_busy, &BusySourceRegistry::busyChanged, this, [this] { refreshBusy(); });
    // Sets the starting state, since a source may already be busy before any signal arrives; it
    // also hides the spinner when none is.
    refreshBusy();
}

ConfirmationDialogWidget::~ConfirmationDialogWidget() = default;

QCoro::Task<QVariant> ConfirmationDialogWidget::show(Options options, bool barrierDismissible) {
    BusySourceRegistry* busy = BusySourceRegistry::current();
    // The factory holds its own copy of the options, so the dialog does not depend on the
    // caller's. The property is set on the dialog before the navigator receives it, and
    // keyPressEvent reads it for Escape.
    ViewFactory factory = [options, busy, barrierDismissible]() -> QWidget* {
        auto* dialog = new ConfirmationDialogWidget(options, busy);
        dialog->setProperty("barrierDismissible", barrierDismissible);
        return dialog;
    };
    QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    co_return answer;
}

void ConfirmationDialogWidget::open(Options options, const QString& what) {
    runDetached(show(std::move(options)), what);
}

// Asks for the spinner's own hidden flag: isVisible() would also be false whenever the dialog
// itself is not on screen.
bool ConfirmationDialogWidget::showsSpinner() const {
    return !_spinner->isHidden();
}

// Buttons and spinner are switched together, so one of them stands there at a time. Without a
// registry, or once it has been destroyed, the QPointer is null and the buttons show.
void ConfirmationDialogWidget::refreshBusy() {
    const bool busy = _busy && _busy->isAnyBusy();
    _buttons->setVisible(!busy);
    _spinner->setVisible(busy);
}

void ConfirmationDialogWidget::closeWithoutAnswer() {
    Navigation::closeView(this);
}

void ConfirmationDialogWidget::keyPressEvent(QKeyEvent* event) {
    // A dialog built without show() has no such property; the invalid value counts as dismissible,
    // so Escape closes it.
    const QVariant dismissible = property("barrierDismissible");
    if (event->key() == Qt::Key_Escape && (!dismissible.isValid() || dismissible.toBool()))
        return closeWithoutAnswer();
    // Enter takes the dialog's default, its "yes", as a desktop dialog does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !_buttons->isHidden()) {
        // Goes through click(), so Enter runs the same handler as the mouse. The check on the
        // button row above keeps Enter from starting the command again while the spinner stands
        // there.
        QAbstractButton* yes = _options.yesOnLeft ? static_cast<QAbstractButton*>(_left) : _right;
        if (yes->isEnabled()) yes->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QSize ConfirmationDialogWidget::sizeHint() const {
    // The height is worked out for the fixed width of 500, since wrapped text needs more lines the
    // narrower it is.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(dialogWidth)
                                                     : layout()->totalSizeHint().height();
    return {dialogWidth, height};
}
