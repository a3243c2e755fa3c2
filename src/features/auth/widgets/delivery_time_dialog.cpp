/*
 * Lets the user set a delivery time on three wheels and shows the result as one line of text. A
 * turned wheel passes its entry's text to the controller, which holds the values; the dialog keeps
 * no copy. When the controller signals a change, refresh() writes the summary from it, and save()
 * checks those same stored values. The wheels are not moved by the controller, so at opening they
 * can differ from the summary.
 */
#include "features/auth/widgets/delivery_time_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/custom_button_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/models/registration_checks.h"
#include "features/auth/widgets/min_max_time_picker_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace {

QString deliveryText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// A heading over a wheel: 70 wide, centred, in the disabled colour.
QLabel* titleText(const QString& title, QWidget* parent) {
    auto* label = new QLabel(title, parent);
    label->setFixedWidth(70);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(robotoRegular(16));
    label->setProperty("themeRole", QStringLiteral("disabledText"));
    return label;
}

// The entries run from "1" to "60", so the entry at index i reads i + 1: index 0 is "1" and index
// 59 is "60".
QStringList minutesList() {
    QStringList out;
    for (int i = 1; i <= 60; ++i) out.append(QString::number(i));
    return out;
}

}  // namespace

DeliveryTimeDialog::DeliveryTimeDialog(AuthController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("deliveryTimeDialog"));
    setProperty("themeRole", QStringLiteral("dialog"));
    // A QWidget subclass does not paint its style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#deliveryTimeDialog { border-radius: 20px; }"));
    setFixedWidth(dialogWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    auto* heading = new QLabel(deliveryText("estimated_delivery_time"), this);
    heading->setFont(robotoMedium(16));
    heading->setProperty("themeRole", QStringLiteral("bodyText"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* note = new QLabel(deliveryText("this_item_will_be_shown_in_the_user_app_website"), this);
    note->setFont(robotoRegular(16));
    note->setProperty("themeRole", QStringLiteral("disabledText"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    column->addWidget(note);

    auto* titles = new QHBoxLayout;
    titles->addStretch(1);
    titles->addWidget(titleText(deliveryText("minimum"), this));
    // An empty heading, as wide as the colon below it, keeps "maximum" and "unit" above their own
    // wheels.
    titles->addWidget(titleText(QString(), this));
    titles->addWidget(titleText(deliveryText("maximum"), this));
    titles->addWidget(titleText(deliveryText("unit"), this));
    titles->addStretch(1);
    column->addLayout(titles);

    const QStringList minutes = minutesList();
    // These texts are handed to the controller as they are and also shown on the wheel, so a
    // change here changes the stored unit.
    const QStringList units{QStringLiteral("minute"), QStringLiteral("hours"),
                            QStringLiteral("days")};
    auto* wheels = new QHBoxLayout;
    wheels->addStretch(1);
    // The wheels start at these entries whatever the controller holds; only a turn stores one.
    _minimum = new MinMaxTimePickerWidget(
        minutes, [this, minutes](int i) { _controller.minTimeChange(minutes[i]); }, 10, this);
    _minimum->setObjectName(QStringLiteral("deliveryTimeMinimum"));
    wheels->addWidget(_minimum);
    // As wide as a wheel and a heading, so the two rows line up column by column.
    auto* colon = new QLabel(QStringLiteral(":"), this);
    colon->setFixedWidth(70);
    colon->setAlignment(Qt::AlignCenter);
    colon->setFont(robotoBold(16));
    wheels->addWidget(colon);
    _maximum = new MinMaxTimePickerWidget(
        minutes, [this, minutes](int i) { _controller.maxTimeChange(minutes[i]); }, 10, this);
    _maximum->setObjectName(QStringLiteral("deliveryTimeMaximum"));
    wheels->addWidget(_maximum);
    // Index 1 starts the unit wheel at "hours".
    _unit = new MinMaxTimePickerWidget(
        units, [this, units](int i) { _controller.timeUnitChange(units[i]); }, 1, this);
    _unit->setObjectName(QStringLiteral("deliveryTimeUnit"));
    wheels->addWidget(_unit);
    wheels->addStretch(1);
    column->addLayout(wheels);

    _summary = new QLabel(this);
    _summary->setObjectName(QStringLiteral("deliveryTimeSummary"));
    _summary->setFont(robotoBold(18));
    _summary->setProperty("themeRole", QStringLiteral("bodyText"));
    _summary->setAlignment(Qt::AlignCenter);
    column->addWidget(_summary);
    auto* saveButton = new CustomButtonWidget(
        deliveryText("save"), [this] { save(); }, this);
    saveButton->setObjectName(QStringLiteral("deliveryTimeSave"));
    saveButton->setFixedWidth(200);
    column->addWidget(saveButton, 0, Qt::AlignHCenter);

    // Connected once the summary label exists, as refresh() writes to it. With this as the
    // receiver, Qt drops the connection when the dialog is destroyed.
    connect(&_controller, &Controller::changed, this, &DeliveryTimeDialog::refresh);
    // No change has been signalled yet, so the first summary has to be written by hand.
    refresh();
}

DeliveryTimeDialog::~DeliveryTimeDialog() = default;

// Returns the text on show, which is that of the last refresh().
QString DeliveryTimeDialog::summary() const {
    return _summary->text();
}

// Joins the stored texts: "10", "30" and "minute" give "10 - 30 minute".
void DeliveryTimeDialog::refresh() {
    _summary->setText(_controller.storeMinTime() + QStringLiteral(" - ") +
                      _controller.storeMaxTime() + QLatin1Char(' ') + _controller.storeTimeUnit());
}

// Closes the dialog or explains why it stays open. There is nothing to write here, since turning a
// wheel has already stored its value; closing the dialog another way does not undo that.
void DeliveryTimeDialog::save() {
    // Judges the controller's values, not the wheels' positions, so a wheel that was never turned
    // does not count with the entry it shows. The unit plays no part, being shared by both times.
    if (deliveryTimesSavable(_controller.storeMinTime(), _controller.storeMaxTime())) {
        Navigation::closeView(this);
        return;
    }
    showCustomSnackBar(
        deliveryText("maximum_delivery_time_can_not_be_smaller_then_minimum_delivery_time"));
}
