/*
 * Shows the opening periods of one weekday as chips and lets the user add or remove them. The
 * widget does not edit the periods itself: the add button opens OpeningPeriodDialog, and a chip's
 * mark asks first and then has the controller delete the period. Changes come back through the
 * follower, which calls refresh. That picks the periods of _day from the controller's full list
 * and replaces the chips only when their texts or ids differ from those in _shown.
 */
#include "features/restaurant/widgets/daily_time_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "common/controller_follower.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "features/restaurant/helpers/opening_periods.h"
#include "features/restaurant/widgets/opening_period_dialog.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The options are taken by value so that they live in the coroutine, which can still be waiting
// for an answer after askToRemove has returned.
QCoro::Task<> askedOnce(ConfirmationDialogWidget::Options options) {
    co_await ConfirmationDialogWidget::show(std::move(options), /*barrierDismissible=*/false);
}

}  // namespace

DailyTimeWidget::DailyTimeWidget(qint64 day, StoreSettingsController& controller,
                                 TimePicker* picker, QWidget* parent, Look look)
    : QWidget(parent), _day(day), _look(look), _controller(controller), _picker(picker) {
    // Adds the day so that the rows of a week can be told apart: day 3 is "dailyTime3".
    setObjectName(QStringLiteral("dailyTime") + QString::number(day));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);
    _label = new QLabel(Messages::text(OpeningPeriods::dayKey(day)) + QLatin1Char(':'), this);
    _label->setObjectName(QStringLiteral("dailyTimeDay"));
    _label->setProperty("themeRole", QStringLiteral("bodyText"));
    _label->setFont(robotoMedium(14));
    // The same width on each row makes the chips of all days start at one line.
    _label->setFixedWidth(110);
    outer->addWidget(_label);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Chips and add button are 40 high, so the row keeps its height whether it has periods or not.
    scroll->setFixedHeight(50);
    auto* strip = new QWidget(scroll);
    _row = new QHBoxLayout(strip);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(10);
    if (_look == Look::catalogue) {
        _add = new QPushButton(QStringLiteral("Salvar horário"), strip);
        _add->setProperty("themeRole", QStringLiteral("primaryButton"));
        _add->setFont(robotoMedium(13));
        _add->setFixedHeight(40);
    } else {
        _add = new QPushButton(MaterialIcons::add, strip);
        _add->setProperty("themeRole", QStringLiteral("outlinedButton"));
        _add->setFont(AppFonts::iconFont(20));
        _add->setFixedSize(40, 40);
    }
    _add->setObjectName(QStringLiteral("dailyTimeAdd"));
    _add->setCursor(Qt::PointingHandCursor);
    // The button and the stretch go in first and refresh inserts chips before them. With two
    // periods the row reads chip, chip, button, stretch.
    _row->addWidget(_add);
    _row->addStretch(1);
    scroll->setWidget(strip);
    // The row shows the card it stands on, not a box of its own.
    scroll->viewport()->setAutoFillBackground(false);
    // This has to come after setWidget, which turns the automatic background of the widget on.
    strip->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
    connect(_add, &QPushButton::clicked, this,
            [this] { OpeningPeriodDialog::open(_day, _controller, _picker); });

    new ControllerFollower(this, {&_controller}, [this] { refresh(); });
    refresh();
}

DailyTimeWidget::~DailyTimeWidget() = default;

QWidget* DailyTimeWidget::chip(const QString& text, qint64 periodId) {
    // The parent is the strip inside the scroll area, so the chip scrolls with the row.
    auto* box = new QWidget(_row->parentWidget());
    box->setObjectName(QStringLiteral("dailyTimeChip"));
    box->setProperty("themeRole", QStringLiteral("pickerRow"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setFixedHeight(40);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 4, 0);
    row->setSpacing(4);
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("dailyTimeChipText"));
    label->setFont(robotoRegular(14));
    row->addWidget(label);
    auto* remove = new QToolButton(box);
    remove->setObjectName(QStringLiteral("dailyTimeChipRemove"));
    remove->setProperty("themeRole", QStringLiteral("errorIconButton"));
    remove->setText(MaterialIcons::cancel);
    remove->setFont(AppFonts::iconFont(18));
    remove->setCursor(Qt::PointingHandCursor);
    row->addWidget(remove);
    // The id is copied into the handler, so the mark removes its own period even if the list has
    // since changed order.
    connect(remove, &QToolButton::clicked, this, [this, periodId] { askToRemove(periodId); });
    return box;
}

void DailyTimeWidget::askToRemove(qint64 periodId) {
    ConfirmationDialogWidget::Options options;
    options.icon = QStringLiteral("assets/image/warning.png");
    options.description = Messages::text(QStringLiteral("are_you_sure_to_delete_this_schedule"));
    StoreSettingsController* store = &_controller;
    // The handler holds the controller and not this row, so the answer still works if the row has
    // gone in the meantime. The controller must outlive the question.
    options.onYes = [store, periodId] {
        runDetached(store->deleteSchedule(periodId), QStringLiteral("remover horário"));
    };
    runDetached(askedOnce(std::move(options)), QStringLiteral("remover horário"));
}

void DailyTimeWidget::refresh() {
    QList<Schedules> periods;
    QStringList texts;
    // A list that is absent counts as empty, so the day then shows only its add button.
    for (const Schedules& period : _controller.scheduleList().value_or(QList<Schedules>())) {
        if (period.day != _day) continue;
        periods.append(period);
        // The id is part of the comparison: a period with id 12 adds "#12" after its text. If a
        // period is replaced by one with the same hours and a new id, the chip is made anew and
        // its mark carries the right id. A missing id is written as -1.
        texts.append(OpeningPeriods::periodText(period) + QLatin1Char('#') +
                     QString::number(period.id.value_or(-1)));
    }
    // The same periods keep their chips: the whole form refreshes on every change it follows.
    if (texts == _shown) return;
    _shown = texts;
    for (QWidget* old : _chips) {
        _row->removeWidget(old);
        // The chip is hidden at once but deleted later, since the refresh may have been set off
        // from a click that is still running in its own mark.
        old->hide();
        old->deleteLater();
    }
    _chips.clear();
    for (qsizetype i = 0; i < periods.size(); ++i) {
        QWidget* c = chip(OpeningPeriods::periodText(periods.at(i)), periods.at(i).id.value_or(-1));
        // Inserting at the index keeps the order of the periods and pushes the add button to the
        // right.
        _row->insertWidget(static_cast<int>(i), c);
        _chips.append(c);
    }
}
