/*
 * Asks for an opening and a closing time for one weekday and hands the new period to the
 * controller. The two time fields write into _opening and _closing; add checks them against the
 * existing periods, shows a message if they are refused, and otherwise starts the request as a
 * detached task. While the controller reports that it is loading, the follower has the buttons
 * replaced by a spinner. open is the way in: it shows the dialog through Navigation, and the
 * cancel button closes it the same way.
 */
#include "features/restaurant/widgets/opening_period_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_time_picker_widget.h"
#include "common/widgets/dialog_frame.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/helpers/opening_periods.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace {

QString key(const QString& name) {
    return Messages::text(name);
}

QPushButton* dialogButton(const QString& text, const char* name, const char* role,
                          QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("themeRole", QLatin1String(role));
    button->setFont(robotoBold(14));
    button->setFixedHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Turns the showing of a view into a task of its own that ends with the view, which is the form
// runDetached needs.
QCoro::Task<> shownUntilClosed(ViewFactory factory) {
    co_await Navigation::showView(ViewKind::dialog, std::move(factory));
}

}  // namespace

OpeningPeriodDialog::OpeningPeriodDialog(qint64 day, StoreSettingsController& controller,
                                         TimePicker* picker, QWidget* parent)
    : QWidget(parent), _day(day), _controller(controller) {
    // The frame supplies the column that the rest of the constructor fills, so this call has to
    // come first.
    QVBoxLayout* column = DialogFrame::setUp(this, "openingPeriodDialog");
    setProperty("barrierDismissible", false);
    auto* title = new QLabel(
        key(QStringLiteral("schedule_for")) + QLatin1Char(' ') + key(OpeningPeriods::dayKey(day)),
        this);
    title->setObjectName(QStringLiteral("openingPeriodTitle"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoMedium(16));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(20);

    auto* times = new QHBoxLayout;
    times->setSpacing(20);
    // Both fields start without a time. _opening and _closing are written only by these callbacks,
    // so a field left alone gives add nothing to send.
    _openingField = new CustomTimePickerWidget(
        key(QStringLiteral("open_time")), std::nullopt,
        [this](const QString& time) { _opening = time; }, picker, this);
    _openingField->setObjectName(QStringLiteral("openingTimeField"));
    _closingField = new CustomTimePickerWidget(
        key(QStringLiteral("close_time")), std::nullopt,
        [this](const QString& time) { _closing = time; }, picker, this);
    _closingField->setObjectName(QStringLiteral("closingTimeField"));
    times->addWidget(_openingField, 1);
    times->addWidget(_closingField, 1);
    column->addLayout(times);
    column->addSpacing(30);

    // Both buttons share one holder so that refreshBusy can hide them in one step.
    _buttons = new QWidget(this);
    auto* row = new QHBoxLayout(_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    _cancel =
        dialogButton(key(QStringLiteral("cancel")), "openingPeriodCancel", "greyButton", _buttons);
    _add = dialogButton(key(QStringLiteral("add")), "openingPeriodAdd", "primaryButton", _buttons);
    row->addWidget(_cancel, 1);
    row->addWidget(_add, 1);
    column->addWidget(_buttons);
    connect(_cancel, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    connect(_add, &QPushButton::clicked, this, &OpeningPeriodDialog::add);

    _spinner = new QWidget(this);
    _spinner->setObjectName(QStringLiteral("openingPeriodSpinner"));
    auto* spinnerRow = new QHBoxLayout(_spinner);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(new CircularProgressWidget(_spinner), 0, Qt::AlignCenter);
    column->addWidget(_spinner);

    new ControllerFollower(this, {&_controller}, [this] { refreshBusy(); });
    // Buttons and spinner are both in the column at this point; this first call hides one of them
    // before the dialog is shown.
    refreshBusy();
}

OpeningPeriodDialog::~OpeningPeriodDialog() = default;

void OpeningPeriodDialog::open(qint64 day, StoreSettingsController& controller,
                               TimePicker* picker) {
    // The factory keeps a pointer and not the reference parameter, as it may run when open has
    // already returned. The controller and the picker must outlive the dialog.
    StoreSettingsController* store = &controller;
    runDetached(shownUntilClosed([day, store, picker]() -> QWidget* {
                    return new OpeningPeriodDialog(day, *store, picker);
                }),
                QStringLiteral("horário de funcionamento"));
}

bool OpeningPeriodDialog::showsSpinner() const {
    // isHidden looks at the spinner's own state. isVisible would also be false whenever the dialog
    // itself is not on the screen.
    return !_spinner->isHidden();
}

void OpeningPeriodDialog::add() {
    // The check covers the day, both times and the periods already there; a list that is absent is
    // treated as having none.
    const std::optional<QString> refusal = OpeningPeriods::refusal(
        _controller.scheduleList().value_or(QList<Schedules>()), _day, _opening, _closing);
    if (refusal) {
        // The dialog stays open with the chosen times, so the user can correct them and try again.
        showCustomSnackBar(key(*refusal), true);
        return;
    }
    Schedules period;
    period.day = _day;
    // Keeps hours and minutes: "09:30:00" becomes "09:30", and a text of five characters or fewer
    // is unchanged. Both times are dereferenced without a test, which relies on refusal giving a
    // message when either is missing.
    period.openingTime = _opening->left(5);
    period.closingTime = _closing->left(5);
    // Returns without waiting for the server. What the user sees of the progress comes from
    // scheduleLoading through refreshBusy.
    runDetached(_controller.addSchedule(period), QStringLiteral("adicionar horário"));
}

void OpeningPeriodDialog::refreshBusy() {
    // The flag belongs to the controller and not to this dialog, so another schedule request that
    // sets it shows the spinner here too.
    const bool busy = _controller.scheduleLoading();
    _buttons->setVisible(!busy);
    _spinner->setVisible(busy);
}

QSize OpeningPeriodDialog::sizeHint() const {
    // Wrapped text needs more height when it is narrow, so the height is worked out for the fixed
    // dialogWidth. The plain size hint serves when nothing in the layout depends on the width.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(dialogWidth)
                                                     : layout()->totalSizeHint().height();
    return {dialogWidth, height};
}
