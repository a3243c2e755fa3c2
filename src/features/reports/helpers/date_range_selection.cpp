/*
 * Keeps a start and end day consistent while taps and presets change them, and maps dates to the
 * month pages of a calendar grid. Taps work in two steps through the shared awaiting-end flag: the
 * first sets a one-day range, the second may stretch it. A preset replaces both days at once and
 * clears that flag. Page numbers are plain month counts, and those kept or answered as the page to
 * show pass through one clamp.
 */
#include "features/reports/helpers/date_range_selection.h"

#include <QPair>

#include <algorithm>

#include "helper/text/pt_br_dates.h"

// The last page is fixed here and kept at 0 or more, since std::clamp needs its upper bound not to
// be below its lower one. It must be set before the body clamps the start's page.
DateRangeSelection::DateRangeSelection(QDate start, QDate end, QDate today)
    : _from(start), _to(end), _maxPage(std::max(0, pageOf(today))) {
    // A start before the first page (or after the last) opens on the nearest page there is.
    _currentPage = clampedPage(pageOf(_from));
}

void DateRangeSelection::setCurrentPage(int page) {
    _currentPage = clampedPage(page);
}

int DateRangeSelection::clampedPage(int page) const {
    return std::clamp(page, 0, _maxPage);
}

// Only the range changes here: the current page stays put until the caller hands the answered page
// to setCurrentPage.
int DateRangeSelection::applyPreset(DatePreset preset, QDate today) {
    const QPair<QDate, QDate> range = presetRange(preset, today);
    _from = range.first;
    _to = range.second;
    _awaitingEnd = false;
    return clampedPage(pageOf(_from));
}

bool DateRangeSelection::tapDay(QDate day, QDate today) {
    if (!day.isValid() || day > today) return false;
    // With the start on the 10th, a tap on the 15th closes the range at 10 to 15, and a second tap
    // on the 10th closes it as one day. A tap on the 8th starts over from the 8th, so the start
    // never passes the end.
    if (_awaitingEnd && day >= _from) {
        _to = day;
        _awaitingEnd = false;
    } else {
        _from = day;
        _to = day;
        _awaitingEnd = true;
    }
    return true;
}

bool DateRangeSelection::isPresetSelected(DatePreset preset, QDate today) const {
    const QPair<QDate, QDate> range = presetRange(preset, today);
    // More than one preset can match at once: on the 1st of a month today and this month are the
    // same range.
    return _from == range.first && _to == range.second;
}

DayCellLook DateRangeSelection::look(QDate day, QDate today) const {
    DayCellLook cell;
    const bool endpoint = day == _from || day == _to;
    const bool between = day > _from && day < _to;
    const bool future = day > today;
    // The order decides: an endpoint keeps its look even when it lies in the future, and a future
    // day inside the range gets the future number but still the band.
    if (endpoint)
        cell.number = DayCellLook::Number::endpoint;
    else if (between && !future)
        cell.number = DayCellLook::Number::inRange;
    else if (future)
        cell.number = DayCellLook::Number::future;
    if (endpoint)
        cell.circle = DayCellLook::Circle::filled;
    else if (day == today)
        cell.circle = DayCellLook::Circle::todayRing;
    // A one-day range has no band, as there is nothing to join its circle to.
    if (_from != _to) {
        if (day == _from)
            cell.band = DayCellLook::Band::start;
        else if (day == _to)
            cell.band = DayCellLook::Band::end;
        else if (between)
            cell.band = DayCellLook::Band::between;
    }
    cell.tappable = !future;
    return cell;
}

QString DateRangeSelection::rangeText() const {
    if (_from == _to) return PtBrDates::dayShortMonthYear(_from);
    return PtBrDates::dayShortMonthYear(_from) + QStringLiteral("  →  ") +
           PtBrDates::dayShortMonthYear(_to);
}

int DateRangeSelection::pageOf(QDate date) {
    // March 2026 gives 6 * 12 + 2 = 74. Dates before the first year come out negative, December
    // 2019 as -1, so callers clamp before showing a page.
    return (date.year() - firstYear) * 12 + (date.month() - 1);
}

QDate DateRangeSelection::monthOfPage(int page) {
    // Undoes pageOf for pages from 0 up: 74 / 12 is 6 and 74 % 12 is 2, so 1 March 2026. A
    // negative page would give no valid month.
    return QDate(firstYear + page / 12, page % 12 + 1, 1);
}

QList<DatePreset> DateRangeSelection::presets() {
    return {DatePreset::hoje, DatePreset::estaSemana, DatePreset::esteMes, DatePreset::mesPassado};
}

QString DateRangeSelection::presetLabel(DatePreset preset) {
    switch (preset) {
        case DatePreset::hoje:
            return QStringLiteral("Hoje");
        case DatePreset::estaSemana:
            return QStringLiteral("Esta semana");
        case DatePreset::esteMes:
            return QStringLiteral("Este mês");
        case DatePreset::mesPassado:
            return QStringLiteral("Mês passado");
    }
    return {};
}

QPair<QDate, QDate> DateRangeSelection::presetRange(DatePreset preset, QDate today) {
    switch (preset) {
        case DatePreset::hoje:
            return {today, today};
        case DatePreset::estaSemana:
            // Weeks begin on Sunday: Monday is 1 and Sunday 7, so Sunday goes back no day.
            return {today.addDays(-(today.dayOfWeek() % 7)), today};
        case DatePreset::esteMes:
            return {QDate(today.year(), today.month(), 1), today};
        case DatePreset::mesPassado: {
            // Both ends are counted from the 1st, so month lengths and the turn of the year need
            // no special case: from 15 March 2026 it gives 1 to 28 February.
            const QDate thisMonth(today.year(), today.month(), 1);
            return {thisMonth.addMonths(-1), thisMonth.addDays(-1)};
        }
    }
    return {today, today};
}

int DateRangeSelection::leadingBlanks(QDate month) {
    return QDate(month.year(), month.month(), 1).dayOfWeek() % 7;
}

int DateRangeSelection::rowCount(QDate month) {
    const int cells = leadingBlanks(month) + month.daysInMonth();
    // Adding 6 rounds up to whole weeks: August 2026 starts on a Saturday, so 6 blanks + 31 days =
    // 37 cells, and 43 / 7 gives 6 rows.
    return (cells + 6) / 7;
}
