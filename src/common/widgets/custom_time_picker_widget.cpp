/*
 * Shows a time in a titled box and, on a tap, runs a coroutine that awaits the picker's dialog. A
 * valid answer is stored in _time as "HH:mm", shown through refresh and then handed to the
 * callback; a cancelled dialog changes nothing. The text and its style role are both derived from
 * _time, so code that changes _time has to call refresh afterwards. The box and the title have no
 * layout of their own and get their places in resizeEvent.
 */
#include "common/widgets/custom_time_picker_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTime>

#include "helper/runtime/detached_task.h"
#include "helper/text/date_converter_helper.h"
#include "interface/server_config.h"
#include "platform/time_picker.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/clock.h"
#include "util/messages.h"

CustomTimePickerWidget::CustomTimePickerWidget(const QString& title,
                                               const std::optional<QString>& time,
                                               std::function<void(const QString&)> onTimeChanged,
                                               TimePicker* picker, QWidget* parent)
    : QWidget(parent), _onTimeChanged(std::move(onTimeChanged)), _time(time), _picker(picker) {
    setObjectName(QStringLiteral("customTimePicker"));
    setCursor(Qt::PointingHandCursor);
    // Room above the box for the title that stands on its border.
    setContentsMargins(0, 15, 0, 0);
    // Box and title room together, 50 + 15 = 65, because no layout reports a height for the box.
    setMinimumHeight(boxHeight + 15);
    _box = new QWidget(this);
    _box->setObjectName(QStringLiteral("timeBox"));
    _box->setProperty("themeRole", QStringLiteral("timeBox"));
    _box->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(_box);
    row->setContentsMargins(15, 0, 10, 0);
    _text = new QLabel(_box);
    _text->setObjectName(QStringLiteral("timeText"));
    _text->setFont(robotoRegular(14));
    row->addWidget(_text, 1);
    auto* clock = new QLabel(MaterialIcons::accessTimeFilled, _box);
    clock->setObjectName(QStringLiteral("timeIcon"));
    clock->setProperty("themeRole", QStringLiteral("accentIcon"));
    clock->setFont(AppFonts::iconFont(20));
    row->addWidget(clock);
    _title = new QLabel(title, this);
    _title->setObjectName(QStringLiteral("timeTitle"));
    _title->setProperty("themeRole", QStringLiteral("borderTitle"));
    _title->setFont(robotoRegular(12));
    _title->setContentsMargins(5, 0, 5, 0);
    _title->setAttribute(Qt::WA_StyledBackground);
    refresh();
}

CustomTimePickerWidget::~CustomTimePickerWidget() = default;

QString CustomTimePickerWidget::shownText() const {
    if (!_time) return QStringLiteral(" - -  : - - ") + Messages::text(QStringLiteral("min"));
    return DateConverter::convertStringTimeToTime(*_time);
}

void CustomTimePickerWidget::refresh() {
    _text->setText(shownText());
    _text->setProperty("themeRole",
                       _time ? QStringLiteral("bodyText") : QStringLiteral("disabledText"));
    // Style sheet rules that select on a property are matched when a widget is polished, so
    // without this pair the text would keep the look of its former role.
    _text->style()->unpolish(_text);
    _text->style()->polish(_text);
}

void CustomTimePickerWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The box below the title's half; the title on its top border, 10 from the left.
    _box->setGeometry(0, 15, width(), boxHeight);
    // The title is centred on the box's top edge at y 15: one 16 high goes to y 7. Raising it
    // keeps the border from being drawn over it.
    _title->adjustSize();
    _title->move(10, 15 - _title->height() / 2);
    _title->raise();
}

QCoro::Task<> CustomTimePickerWidget::pickTime() {
    TimePicker* picker = _picker;
    // _asking stays true while a dialog is open, so a second tap then ends here and opens no
    // second one.
    if (!picker || _asking) co_return;
    _asking = true;
    // The widget may be destroyed while the dialog is open. After the await, no member may be
    // touched until this pointer has been tested.
    QPointer<CustomTimePickerWidget> self(this);
    const ConfigModel* config = ServerConfig::current();
    const bool use24 = config && config->timeformat == QStringLiteral("24");
    // The dialog starts at the present time, whatever the box shows.
    const QTime now = Clock::now().time();
    const std::optional<QTime> chosen =
        co_await picker->pickTime(QTime(now.hour(), now.minute()), use24);
    if (!self) co_return;
    _asking = false;
    if (!chosen || !chosen->isValid()) co_return;
    _time = chosen->toString(QStringLiteral("HH:mm"));
    refresh();
    // The callback gets a local copy, which stays valid even if the call changes _time.
    const QString text = *_time;
    if (_onTimeChanged) _onTimeChanged(text);
}

void CustomTimePickerWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged out of the widget before release does not count as a tap.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    runDetached(pickTime(), QStringLiteral("horário"));
}
