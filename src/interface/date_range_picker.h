#pragma once

#include <QColor>
#include <QDate>
#include <QPair>

#include <optional>

#include <qcoro/qcorotask.h>

// The shared period picker of the reports, as the fiscal pages open it. The reports register it;
// where none is registered the period stays as it is.
class DateRangePicker {
public:
    virtual ~DateRangePicker() = default;
    // The chosen first and last day; none when the picker is closed without a choice.
    virtual QCoro::Task<std::optional<QPair<QDate, QDate>>> pickRange(QDate start, QDate end,
                                                                      QColor accent) = 0;
};
