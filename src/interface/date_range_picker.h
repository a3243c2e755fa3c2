#pragma once

#include <QColor>
#include <QDate>
#include <QPair>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "helper/text/date_basis.h"

// How a report opens the shared period picker.
struct DateRangePickerOptions final {
    // The colour of the sheet's selections, buttons and range band; each report passes its own.
    QColor accentColor = QColor::fromRgba(0xFF7B1FA2);
    // With a basis the sheet shows the date-basis toggle, starting on it.
    std::optional<DateBasis> initialDateBasis;
    // Told the sheet's basis when the user confirms (only when a basis was given); never on a
    // cancel.
    std::function<void(DateBasis)> onDateBasisChanged;
};

// The shared period picker of the reports, as features that cannot include the reports' screens
// reach it. The reports register it; where none is registered the period stays as it is.
class DateRangePicker {
public:
    virtual ~DateRangePicker() = default;
    // The chosen first and last day; none when the picker is closed without a choice.
    virtual QCoro::Task<std::optional<QPair<QDate, QDate>>> pickRange(
        QDate start, QDate end, DateRangePickerOptions options) = 0;
};
