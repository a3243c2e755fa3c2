#pragma once

#include <QDate>
#include <QFrame>
#include <QList>
#include <QPair>
#include <QVariant>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/reports/helpers/date_range_selection.h"
#include "interface/date_range_picker.h"

class DateBasisToggle;
class DateRangeMonthPager;
class QLabel;
class QPushButton;
class QToolButton;
class PeriodPresetChip;

// The period sheet every report chooses its period with: the range as text, the date basis when
// the report filters by one, four quick periods, the month pages and "Confirmar". It talks to
// nobody: it closes with the chosen first and last day, or with nothing.
class DateRangePickerSheet final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateRangePickerSheet)

public:
    static constexpr double heightShare = 0.78;
    static constexpr int presetTurnMs = 300;
    static constexpr int chevronTurnMs = 250;

    // Only the calendar dates of start and end count.
    DateRangePickerSheet(QDate start, QDate end, DateRangePickerOptions options,
                         QWidget* parent = nullptr);
    ~DateRangePickerSheet() override;

    const DateRangeSelection& selection() const { return _selection; }
    std::optional<DateBasis> basis() const { return _basis; }
    DateRangeMonthPager* pager() const { return _pager; }

    // The result the sheet closes with, and back.
    static QVariant resultOf(QDate from, QDate to);
    static std::optional<QPair<QDate, QDate>> rangeOf(const QVariant& result);

    // As tall as its share of the window; the navigator places it at the bottom.
    QSize sizeHint() const override;

private:
    static QDate today();
    QWidget* buildHeader();
    QWidget* buildRangeBand();
    QWidget* buildPresets();
    QWidget* buildWeekdays();
    QWidget* buildBottomBar();
    void applyPreset(DatePreset preset);
    void tapDay(QDate day);
    void turn(int step);
    void confirm();
    // Brings the texts, the chips and the bottom bar in line with the selection.
    void refresh();

    DateRangePickerOptions _options;
    DateRangeSelection _selection;
    std::optional<DateBasis> _basis;
    DateRangeMonthPager* _pager = nullptr;
    DateBasisToggle* _basisToggle = nullptr;
    QLabel* _rangeText = nullptr;
    QLabel* _awaitingEnd = nullptr;
    QList<QPair<DatePreset, PeriodPresetChip*>> _chips;
    QToolButton* _previous = nullptr;
    QToolButton* _next = nullptr;
    QLabel* _month = nullptr;
};

// Opens the period sheet over the current page and completes with the chosen first and last day
// (at 00:00), or with nothing when it is cancelled or dismissed; then the basis callback has run
// only on a confirmation.
QCoro::Task<std::optional<QPair<QDate, QDate>>> showCustomDateRangePicker(
    QDate start, QDate end, DateRangePickerOptions options = {});
