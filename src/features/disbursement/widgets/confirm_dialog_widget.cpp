/*
 * Asks for confirmation and starts the deletion of one method, whose id is fixed when the dialog
 * is made. The busy state is not kept here: refresh() reads it from DisbursementController and
 * swaps the button row for the spinner or back.
 */
#include "features/disbursement/widgets/confirm_dialog_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/dialog_frame.h"
#include "common/widgets/glyph_label.h"
#include "features/disbursement/controllers/disbursement_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

constexpr int deleteDialogWidth = 400;

// Gives both buttons the same font, height and cursor, so they differ only in text and theme role.
QPushButton* deleteDialogButton(const QString& text, const char* role, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setProperty("themeRole", QLatin1String(role));
    button->setFont(robotoBold(14));
    button->setFixedHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

ConfirmDialogWidget::ConfirmDialogWidget(DisbursementController* controller, qint64 id,
                                         QWidget* parent)
    : QWidget(parent), _controller(controller), _id(id) {
    QVBoxLayout* column = DialogFrame::setUp(this, "confirmDeleteMethodDialog");
    column->setSpacing(20);
    column->addWidget(glyphLabel(MaterialIcons::error, "error", 50, this), 0, Qt::AlignHCenter);
    column->addWidget(DialogFrame::description(
        this, Messages::text(QStringLiteral("are_you_sure_to_delete_this_method"))));

    // The buttons share one container, so refresh() can hide or show both with a single call.
    _buttons = new QWidget(this);
    auto* row = new QHBoxLayout(_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    _cancel = deleteDialogButton(Messages::text(QStringLiteral("cancel")), "greyButton", _buttons);
    _cancel->setObjectName(QStringLiteral("confirmCancel"));
    connect(_cancel, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    _ok = deleteDialogButton(Messages::text(QStringLiteral("ok")), "primaryButton", _buttons);
    _ok->setObjectName(QStringLiteral("confirmOk"));
    // Starts the deletion and returns at once; the dialog is not closed from here, unlike with
    // cancel.
    connect(_ok, &QPushButton::clicked, this, [this] {
        runDetached(_controller->deleteMethod(_id), QStringLiteral("excluir o método de repasse"));
    });
    row->addWidget(_cancel, 1);
    row->addWidget(_ok, 1);
    column->addWidget(_buttons);

    _spinner = new QWidget(this);
    _spinner->setObjectName(QStringLiteral("confirmSpinner"));
    auto* spinnerRow = new QHBoxLayout(_spinner);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(new CircularProgressWidget(_spinner), 0, Qt::AlignCenter);
    column->addWidget(_spinner);

    // Comes after both containers exist, because refresh() uses them. The direct call sets the
    // first state, so a deletion already running shows the spinner from the start.
    new ControllerFollower(this, {_controller}, [this] { refresh(); });
    refresh();
}

ConfirmDialogWidget::~ConfirmDialogWidget() = default;

// Asks isHidden() and not isVisible(), which would be false for as long as the dialog itself is
// not on screen, even with the spinner switched on.
bool ConfirmDialogWidget::showsSpinner() const {
    return !_spinner->isHidden();
}

// Fixes the preferred width at 400 and leaves the height to the layout.
QSize ConfirmDialogWidget::sizeHint() const {
    return {deleteDialogWidth, QWidget::sizeHint().height()};
}

// Sets the two from one flag in opposite ways, so either the buttons or the spinner is switched
// on, but not both.
void ConfirmDialogWidget::refresh() {
    const bool busy = _controller->isDeleting();
    _buttons->setVisible(!busy);
    _spinner->setVisible(busy);
}
