/*
 * Wraps the store's own day row in its catalogue look and passes the calls on to it. The wrapper
 * keeps no opening periods of its own, so what it returns is the state of the inner row, which is
 * created in the constructor and lives as long as the wrapper, being its child.
 */
#include "features/catalogo_online/widgets/catalogo_online_daily_time_widget.h"

#include <QVBoxLayout>

#include "features/restaurant/widgets/daily_time_widget.h"

CatalogoOnlineDailyTimeWidget::CatalogoOnlineDailyTimeWidget(qint64 day,
                                                             StoreSettingsController& controller,
                                                             TimePicker* picker, QWidget* parent)
    : QWidget(parent) {
    // The day is part of the object name, so the rows of a week can be told apart: day 3 becomes
    // "catalogoOnlineDay3".
    setObjectName(QStringLiteral("catalogoOnlineDay") + QString::number(day));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _row = new DailyTimeWidget(day, controller, picker, this, DailyTimeWidget::Look::catalogue);
    layout->addWidget(_row);
}

CatalogoOnlineDailyTimeWidget::~CatalogoOnlineDailyTimeWidget() = default;

qint64 CatalogoOnlineDailyTimeWidget::day() const {
    return _row->day();
}

QLabel* CatalogoOnlineDailyTimeWidget::dayLabel() const {
    return _row->dayLabel();
}

const QList<QWidget*>& CatalogoOnlineDailyTimeWidget::tiles() const {
    return _row->chips();
}

QPushButton* CatalogoOnlineDailyTimeWidget::addTile() const {
    return _row->addButton();
}
