#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

// The quick periods of the period picker.
enum class DatePreset { hoje, estaSemana, esteMes, mesPassado };

// How one day of a month page is drawn.
struct DayCellLook final {
    // The number's colour: white on the filled circle, the accent inside the range, light grey
    // for a day still to come, else the text colour.
    enum class Number { endpoint, inRange, future, plain };
    enum class Circle { none, filled, todayRing };
    // The tint behind the circle: the start's right half, the end's left half, or the whole cell.
    enum class Band { none, start, end, between };

    Number number = Number::plain;
    Circle circle = Circle::none;
    Band band = Band::none;
    bool tappable = false;

    bool operator==(const DayCellLook&) const = default;
};

// The range being built in the period picker, with its month pages (page 0 is January 2020, the
// last the month the picker opened in). "Today" is passed in by every call that needs it, so the
// presets and the marks follow the clock while the pages stay as they were at opening.
class DateRangeSelection final {
public:
    static constexpr int firstYear = 2020;

    DateRangeSelection(QDate start, QDate end, QDate today);

    QDate from() const { return _from; }
    QDate to() const { return _to; }
    bool awaitingEnd() const { return _awaitingEnd; }
    int maxPage() const { return _maxPage; }
    int currentPage() const { return _currentPage; }
    // Clamped to the pages there are.
    void setCurrentPage(int page);
    bool canGoBack() const { return _currentPage >= 1; }
    bool canGoForward() const { return _currentPage < _maxPage; }

    // Takes the preset's range and answers the page to show: its start's month.
    int applyPreset(DatePreset preset, QDate today);
    // A day up to today starts a range or ends the one awaiting its end; a later day does nothing
    // (false).
    bool tapDay(QDate day, QDate today);
    bool isPresetSelected(DatePreset preset, QDate today) const;
    DayCellLook look(QDate day, QDate today) const;
    // "05 mar. 2026", or "05 mar. 2026  →  12 mar. 2026" for more than one day.
    QString rangeText() const;

    static int pageOf(QDate date);
    // The 1st of the page's month (pages count from 0).
    static QDate monthOfPage(int page);
    static QList<DatePreset> presets();
    static QString presetLabel(DatePreset preset);
    static QPair<QDate, QDate> presetRange(DatePreset preset, QDate today);
    // The empty cells before the 1st, Sunday first.
    static int leadingBlanks(QDate month);
    static int rowCount(QDate month);

private:
    int clampedPage(int page) const;

    QDate _from;
    QDate _to;
    bool _awaitingEnd = false;
    int _maxPage = 0;
    int _currentPage = 0;
};
